#pragma once
// The pie chart of the budget, "Análise do Custo da Obra": one slice per group with
// its sub total, in group order; the largest slice pulled out; a legend with each
// group's name and share. The budget tab shows it; the printed budget draws it as
// an image:
//
//     QImage picture = reports::RenderBudgetChart(session.budget.c1, QSize(600, 400));
//
#include <vector>

#include <QChartView>
#include <QImage>
#include <QSize>

#include "engine/session/PieSlice.h"

namespace engine {
struct Session;
}

class QGraphicsSimpleTextItem;
class QPieSeries;

namespace reports {

inline constexpr const char* kBudgetChartTitle = "Análise do Custo da Obra";

// The chart itself: a QChart with one pie series, PieSeries1, and its title drawn at
// the left (a QChart centres its own title).
class BudgetChart : public QChart {
public:
    BudgetChart();

    // Replaces every slice by the given ones, in their order.
    void SetSlices(const std::vector<engine::PieSlice>& slices);

    QPieSeries* PieSeries1() const { return series_; }
    QString TitleText() const;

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

// The size the printed budget's picture is drawn at.
inline const QSize kBudgetChartPictureSize{400, 260};

// The picture of the session's chart for the printed budget; null when the budget
// has no slices yet.
QImage BudgetChartPicture(const engine::Session& session);

// The chart of these slices drawn into an image of the given size (white behind the
// chart's own background), for reports and the clipboard. Needs a QApplication.
QImage RenderBudgetChart(const std::vector<engine::PieSlice>& slices, const QSize& size);

}  // namespace reports
