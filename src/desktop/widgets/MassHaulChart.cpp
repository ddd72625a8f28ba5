/*
 * Builds the Bruckner diagram from the session: the ordinate line of the mass curve, one
 * horizontal segment per distributed haul drawn at the ordinate of its starting row, and scatter
 * marks for borrow and waste. The legend is made from empty series, one per band a haul uses and
 * one per line-style category, while the real segments hide their markers. Show rebuilds the whole
 * chart and keeps the curve points in curve_, which Hover later indexes by the station nearest the
 * cursor; haulSeries_ counts the segments and mark series that Show attached.
 */
#include "desktop/widgets/MassHaulChart.h"

#include <algorithm>

#include <QChart>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QVBoxLayout>

#include "desktop/widgets/ZoomPanChartView.h"
#include "engine/distribution/Distribution.h"
#include "reports/MassDiagram.h"

namespace desktop {

MassHaulChart::MassHaulChart(QWidget* parent) : CursorChart("bruckner", 220, parent) {}

void MassHaulChart::Show(const engine::Session& s) {
    QChart* chart = NewChart(QString::fromUtf8("Diagrama de Bruckner"), QString::fromUtf8("Ordenada (m³)"), "%.0f");
    chart->legend()->setAlignment(Qt::AlignBottom);
    curve_ = engine::MassCurve(s.project);
    haulSeries_ = 0;

    auto* ordinates = new QLineSeries;
    ordinates->setName(QString::fromUtf8("Ordenadas"));
    ordinates->setPen(QPen(Qt::black, 1.5));
    // Maps a grid row to its ordinate so hauls, which know rows, sit on the curve; rows with no
    // curve point stay at 0, so a haul from such a row is drawn at ordinate 0.
    std::vector<long double> ordinateOfRow(s.project.volgrid.RowCount() + 1, 0);
    for (const auto& p : curve_) {
        ordinates->append(double(p.chainage), double(p.ordinate));
        // AddStation is called once per curve point in curve order, which is why Hover can use the
        // station index directly into curve_.
        AddStation(double(p.chainage), QString::fromStdString(s.project.volgrid.Cell(0, p.row)));
        ordinateOfRow[p.row] = p.ordinate;
    }
    Attach(ordinates);

    const engine::DistributionResult& r = s.distribution.result;
    const int bands = static_cast<int>(r.bands.size());
    // The legend lists the bands used in their order: an empty series of the band's
    // colour carries each entry, the segments themselves carry none.
    std::vector<bool> used(bands, false);
    // Only band indices inside the band list count as used; any other value leaves no legend
    // entry.
    for (const engine::DistributedHaul& h : r.hauls)
        if (h.band >= 0 && h.band < bands) used[h.band] = true;
    for (int b = 0; b < bands; ++b) {
        if (!used[b]) continue;
        auto* entry = new QLineSeries;
        entry->setPen(QPen(reports::HaulBandColour(r, b), 2.5));
        entry->setName(QString::fromStdString(r.bands[b].label));
        Attach(entry);
    }
    // Categories by line style, when more than the 1st was hauled: the entry shows the
    // line itself, so its name is short.
    for (int c : reports::LegendCategories(r)) {
        auto* entry = new QLineSeries;
        entry->setPen(QPen(QBrush(Qt::black), 2, reports::CategoryStyle(c)));
        entry->setName(QString::fromStdString(engine::CategoryName(c)) + QStringLiteral(" cat."));
        Attach(entry);
        // The marker takes the series' dashed or dotted pen, so the category is told by its line
        // style rather than a coloured square.
        for (QLegendMarker* m : chart->legend()->markers(entry)) m->setShape(QLegend::MarkerShapeFromSeries);
    }
    auto* borrow = new QScatterSeries;
    borrow->setName(QString::fromUtf8("Empréstimo"));
    borrow->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
    borrow->setColor(reports::BorrowColour());
    borrow->setMarkerSize(11);
    auto* waste = new QScatterSeries;
    waste->setName(QString::fromUtf8("Bota-fora"));
    waste->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    waste->setColor(reports::WasteColour());
    waste->setMarkerSize(9);
    for (const engine::DistributedHaul& h : r.hauls) {
        // Borrow is marked where the material arrives (to side), waste where it leaves (from
        // side).
        if (h.band == engine::kBorrowBand) {
            borrow->append(double(h.toChainage), double(ordinateOfRow[h.toRow]));
        } else if (h.band == engine::kWasteBand) {
            waste->append(double(h.fromChainage), double(ordinateOfRow[h.fromRow]));
        } else {
            auto* seg = new QLineSeries;
            const double y = double(ordinateOfRow[h.fromRow]);
            seg->append(double(h.fromChainage), y);
            seg->append(double(h.toChainage), y);
            seg->setPen(QPen(QBrush(reports::HaulBandColour(r, h.band)), 2.5, reports::CategoryStyle(h.category)));
            seg->setName(QString::fromStdString(r.bands[h.band].label));
            Attach(seg);
            ++haulSeries_;
            // Every segment carries its band's name but shows no marker, so the legend lists each
            // band once through the empty entries above.
            for (QLegendMarker* m : chart->legend()->markers(seg)) m->setVisible(false);
        }
    }
    // An empty mark series is deleted unattached, so it shows no legend entry and isn't counted in
    // haulSeries_.
    for (QScatterSeries* marks : {borrow, waste}) {
        if (marks->count() == 0) {
            delete marks;
            continue;
        }
        Attach(marks);
        ++haulSeries_;
    }
    // Range is 0..1 with no curve; otherwise 5% padding of at least 1 m³. Example: ordinates
    // -200..800 give pad 50 and a range of -250..850; a flat curve at 300 gives 299..301.
    double low = 0, high = 1;
    if (!curve_.empty()) {
        auto [lo, hi] = std::minmax_element(curve_.begin(), curve_.end(),
                                            [](const auto& a, const auto& b) { return a.ordinate < b.ordinate; });
        const double pad = std::max(1.0, double(hi->ordinate - lo->ordinate) * 0.05);
        low = double(lo->ordinate) - pad;
        high = double(hi->ordinate) + pad;
    }
    ShowChart(low, high);
    // The label gives a notice for an empty curve and is cleared otherwise, removing text left
    // from a previous Show.
    cursor_->setText(curve_.empty() ? QString::fromUtf8("Sem ordenadas de Bruckner.") : QString());
}

void MassHaulChart::Hover(QPointF v) {
    const int i = NearestStation(v.x());
    // A negative index means no station is near enough, or none exists, and the label is left as
    // it was.
    if (i < 0) return;
    const engine::MassCurvePoint& p = curve_[static_cast<std::size_t>(i)];
    cursor_->setText(QString::fromUtf8("Estaca %1   Progressiva %2 m   Ordenada %3 m³   (cursor: %4 m³)")
                         .arg(StationName(i))
                         .arg(double(p.chainage), 0, 'f', 3)
                         .arg(double(p.ordinate), 0, 'f', 3)
                         .arg(v.y(), 0, 'f', 3));
}

}  // namespace desktop
