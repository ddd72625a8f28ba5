#pragma once
// The legend of a pie as widgets beside it: a coloured square and the slice's label on
// each line. A chart's own legend gets at most two fifths of the chart's width and cuts
// its texts short beyond that; this one asks the window's layout for the room it needs.
#include <QWidget>

class QPieSeries;
class QVBoxLayout;

namespace desktop {

class ChartLegend : public QWidget {
public:
    explicit ChartLegend(QWidget* parent = nullptr);

    // One line per slice of the series, in its order, in the slice's colour.
    void Show(QPieSeries& series);

    // The labels shown, top to bottom.
    QStringList Texts() const;

private:
    QVBoxLayout* lines_;
};

}  // namespace desktop
