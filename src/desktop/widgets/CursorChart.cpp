#include "desktop/widgets/CursorChart.h"

#include <QChart>
#include <QLabel>
#include <QVBoxLayout>

#include "desktop/widgets/ZoomPanChartView.h"

namespace desktop {

CursorChart::CursorChart(const char* name, int minimumHeight, QWidget* parent) : QWidget(parent) {
    view_ = new ZoomPanChartView(this);
    view_->setObjectName(QString::fromUtf8(name) + "Chart");
    view_->setMinimumHeight(minimumHeight);
    cursor_ = new QLabel(this);
    cursor_->setObjectName(QString::fromUtf8(name) + "Cursor");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_, 1);
    layout->addWidget(cursor_);
    view_->SetHover([this](QPointF v) { Hover(v); });
    view_->setChart(new QChart);
}

}  // namespace desktop
