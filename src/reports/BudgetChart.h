#pragma once
// The pie chart of the budget, "Análise do Custo da Obra": one slice per group with
// its sub total, in group order; the largest slice pulled out; a legend with each
// group's name and share. The budget tab shows it; the printed budget has it drawn
// by the same chart into the page painter, as vector graphics:
//
//     reports::PaintBudgetChart(painter, QRectF(0, 0, 300, 195), session.budget.c1, NumberStyle::Brazilian);
//
#include <vector>

#include <QChartView>
#include <QImage>
#include <QSize>

#include "engine/session/PieSlice.h"
#include "reports/Band.h"

class QGraphicsSimpleTextItem;
class QPieSeries;

namespace reports {

inline constexpr const char* kBudgetChartTitle = "Análise do Custo da Obra";

// The chart itself: a QChart with one pie series, PieSeries1, and its title drawn at
// the left (a QChart centres its own title).
class BudgetChart : public QChart {
public:
    BudgetChart();

    // Replaces every slice by the given ones, in their order; their shares are written
    // in the number style.
    void SetSlices(const std::vector<engine::PieSlice>& slices, NumberStyle numbers = NumberStyle::Point);

    QPieSeries* PieSeries1() const { return series_; }
    QString TitleText() const;

    // Sizes the title's and the legend's fonts in the chart's own units instead of
    // points, so that they keep their proportion to the chart on any device (a
    // printer's or PDF's points would be turned into device dots a second time).
    void UseChartUnitFonts();

    // The pie alone, over no background: a window that shows the title and the legend
    // as widgets of its own (they get the room they need there).
    void ShowPieOnly();

protected:
    void resizeEvent(QGraphicsSceneResizeEvent* event) override;

private:
    void UpdateLegendWidth();

    QPieSeries* series_;
    QGraphicsSimpleTextItem* title_;
};

// The chart as a widget (c1 of the budget tab).
class BudgetChartView : public QChartView {
public:
    explicit BudgetChartView(QWidget* parent = nullptr);
    BudgetChart* Chart() const { return chart_; }
    void SetSlices(const std::vector<engine::PieSlice>& slices) { chart_->SetSlices(slices); }

private:
    BudgetChart* chart_;
};

// The size the chart is laid out at before it is drawn into a target; its texts keep
// their proportion to it.
inline const QSize kBudgetChartLayoutSize{400, 260};

// Draws the chart of these slices into target (in the painter's units), white behind
// it, through the chart's own painting: on a PDF or printer painter it stays vector
// graphics. The shares are written in the report's number style. Needs a QApplication.
void PaintBudgetChart(QPainter& painter, const QRectF& target, const std::vector<engine::PieSlice>& slices,
                      NumberStyle numbers);

// The chart of these slices as the budget tab shows it (shaded background), drawn into
// an image of the given size, for the clipboard.
QImage RenderBudgetChart(const std::vector<engine::PieSlice>& slices, const QSize& size);

}  // namespace reports
