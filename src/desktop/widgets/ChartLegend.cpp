/*
 * Shows a pie legend as plain widgets. The constructor puts stretches above and below lines_ so
 * the lines sit vertically centred. Each Show deletes the previous lines and builds one row per
 * slice. Texts finds the text labels by their object name.
 */
#include "desktop/widgets/ChartLegend.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QVBoxLayout>

namespace desktop {

ChartLegend::ChartLegend(QWidget* parent) : QWidget(parent) {
    setObjectName("legenda");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 4, 0);
    lines_ = new QVBoxLayout;
    lines_->setSpacing(2);
    outer->addStretch(1);
    outer->addLayout(lines_);
    outer->addStretch(1);
}

void ChartLegend::Show(QPieSeries& series) {
    // Each line is a QHBoxLayout: its widgets are deleted first, then the layout item, which also
    // deletes the line's layout.
    while (QLayoutItem* item = lines_->takeAt(0)) {
        if (QLayout* line = item->layout()) {
            while (QLayoutItem* part = line->takeAt(0)) {
                delete part->widget();
                delete part;
            }
        }
        delete item;
    }
    // The colour square is two thirds of a text line high: a 15 px font height gives 10 px.
    const int side = fontMetrics().height() * 2 / 3;
    for (QPieSlice* slice : series.slices()) {
        auto* line = new QHBoxLayout;
        line->setSpacing(6);
        auto* mark = new QLabel(this);
        mark->setFixedSize(side, side);
        mark->setStyleSheet(QString("background: %1;").arg(slice->color().name()));
        auto* text = new QLabel(slice->label(), this);
        text->setObjectName("legenda-texto");
        line->addWidget(mark);
        line->addWidget(text, 1);
        lines_->addLayout(line);
    }
}

QStringList ChartLegend::Texts() const {
    QStringList texts;
    // Labels of earlier lines were deleted by Show, so only the current slices' texts are found,
    // in the order they were created.
    for (const QLabel* l : findChildren<QLabel*>("legenda-texto")) texts << l->text();
    return texts;
}

}  // namespace desktop
