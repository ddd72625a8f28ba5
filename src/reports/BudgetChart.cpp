#include "reports/BudgetChart.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLinearGradient>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>

namespace reports {
namespace {

constexpr qreal kStartAngle = 305;       // degrees, where the first slice begins
constexpr qreal kExplodeFactor = 0.20;   // the largest slice, out by 20 % of the radius
constexpr int kTitleGap = 6;

// The automatic colours of the slices, in order: hues far apart, none of them close
// to the pale yellow and green of the background.
const QColor kSliceColors[] = {QColor(229, 57, 53), QColor(30, 136, 229), QColor(253, 216, 53), QColor(142, 36, 170),
                               QColor(251, 140, 0),  QColor(0, 137, 123),  QColor(109, 76, 65), QColor(57, 73, 171),
                               QColor(192, 202, 51), QColor(117, 117, 117)};

QString PercentText(qreal share, NumberStyle numbers) {
    return StyledText(QString::number(share * 100, 'f', 1) + " %", numbers);
}

}  // namespace

BudgetChart::BudgetChart() {
    setObjectName("c1");
    series_ = new QPieSeries(this);
    series_->setObjectName("PieSeries1");
    series_->setPieStartAngle(kStartAngle);
    series_->setPieEndAngle(kStartAngle + 360);
    series_->setPieSize(0.75);
    addSeries(series_);  // a pie has no axes

    QLinearGradient shade(0, 0, 0, 1);
    shade.setCoordinateMode(QGradient::ObjectBoundingMode);
    shade.setColorAt(0, QColor(255, 255, 200));  // light yellow
    shade.setColorAt(1, QColor(200, 255, 200));  // light green
    setBackgroundBrush(shade);
    setBackgroundRoundness(0);

    // QChart centres its title; ours is an item of its own, at the top left.
    title_ = new QGraphicsSimpleTextItem(QString::fromUtf8(kBudgetChartTitle), this);
    QFont f = title_->font();
    f.setBold(true);
    f.setItalic(true);
    f.setPointSizeF(f.pointSizeF() + 1);
    title_->setFont(f);
    title_->setBrush(Qt::blue);
    title_->setPos(2 * kTitleGap, kTitleGap);
    const QMarginsF m = margins();
    setMargins(QMargins(int(m.left()), int(title_->boundingRect().height()) + kTitleGap, int(m.right()),
                        int(m.bottom())));

    legend()->setAlignment(Qt::AlignRight);
    legend()->setBackgroundVisible(false);
    setAnimationOptions(QChart::NoAnimation);
}

QString BudgetChart::TitleText() const { return title_->text(); }

void BudgetChart::UseChartUnitFonts() {
    auto inUnits = [](QFont f) {
        if (f.pointSizeF() > 0) f.setPixelSize(qRound(f.pointSizeF() * 96 / 72));
        return f;
    };
    title_->setFont(inUnits(title_->font()));
    legend()->setFont(inUnits(legend()->font()));
    UpdateLegendWidth();
}

void BudgetChart::ShowPieOnly() {
    title_->hide();
    legend()->hide();
    setBackgroundVisible(false);
    setMargins(QMargins(2, 2, 2, 2));
}

void BudgetChart::resizeEvent(QGraphicsSceneResizeEvent* event) {
    QChart::resizeEvent(event);
    UpdateLegendWidth();
}

// The legend would cut its texts short; it gets the width of its longest text, up to
// two thirds of the chart (the pie keeps the rest).
void BudgetChart::UpdateLegendWidth() {
    const QFontMetricsF fm(legend()->font());
    qreal widest = 0;
    for (const QPieSlice* s : series_->slices()) widest = std::max(widest, fm.horizontalAdvance(s->label()));
    const qreal wanted = widest + fm.height() + 24;  // marker and spacing
    legend()->setMinimumWidth(std::min(wanted, size().width() * 2 / 3));
}

void BudgetChart::SetSlices(const std::vector<engine::PieSlice>& slices, NumberStyle numbers) {
    series_->clear();
    qreal total = 0;
    for (const auto& s : slices) total += static_cast<qreal>(s.value);
    QPieSlice* largest = nullptr;
    for (const auto& s : slices) {
        const qreal v = static_cast<qreal>(s.value);
        const qreal share = total > 0 ? v / total : 0;
        // The legend shows a slice's label: name (as typed) and share of the whole.
        auto* slice = series_->append(QString::fromStdString(s.label) + "  " + PercentText(share, numbers),
                                      std::max<qreal>(v, 0));
        slice->setLabelVisible(false);
        slice->setColor(kSliceColors[(series_->count() - 1) % std::size(kSliceColors)]);
        slice->setBorderColor(Qt::white);
        if (!largest || v > largest->value()) largest = slice;
    }
    if (largest && largest->value() > 0) {
        largest->setExploded(true);
        largest->setExplodeDistanceFactor(kExplodeFactor);
    }
    UpdateLegendWidth();
}

BudgetChartView::BudgetChartView(QWidget* parent) : QChartView(parent) {
    chart_ = new BudgetChart;
    setChart(chart_);
    setRenderHint(QPainter::Antialiasing);
    setObjectName("c1");
}

namespace {

// The chart laid out at `layout` and drawn into target over white. On paper it has no
// shaded background, and its fonts are sized in the chart's units.
void RenderChart(QPainter& painter, const QRectF& target, const QSizeF& layout,
                 const std::vector<engine::PieSlice>& slices, bool onPaper, NumberStyle numbers) {
    QGraphicsScene scene;
    auto* chart = new BudgetChart;
    scene.addItem(chart);
    if (onPaper) {
        chart->setBackgroundVisible(false);
        chart->UseChartUnitFonts();
    }
    chart->setGeometry(QRectF(QPointF(0, 0), layout));
    chart->SetSlices(slices, numbers);
    // The legend lays its new entries out on posted events; no event loop runs here.
    QCoreApplication::sendPostedEvents();
    chart->layout()->activate();
    painter.save();
    painter.fillRect(target, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    scene.render(&painter, target, QRectF(QPointF(0, 0), layout), Qt::KeepAspectRatio);
    painter.restore();
}

}  // namespace

void PaintBudgetChart(QPainter& painter, const QRectF& target, const std::vector<engine::PieSlice>& slices,
                      NumberStyle numbers) {
    RenderChart(painter, target, QSizeF(kBudgetChartLayoutSize), slices, true, numbers);
}

QImage RenderBudgetChart(const std::vector<engine::PieSlice>& slices, const QSize& size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    RenderChart(painter, QRectF(QPointF(0, 0), QSizeF(size)), QSizeF(size), slices, false, NumberStyle::Point);
    return image;
}

}  // namespace reports
