/*
 * Draws the mass-haul diagram into a report band and supplies the colours, line styles and legend
 * texts that go with it. AddMassDiagram computes the curve from the project and sets the chart's
 * ranges from it. It then draws the zero line and the curve, and places each distributed haul:
 * borrow and waste as triangles, every other haul as a horizontal segment at its origin row's
 * ordinate. Those segments are coloured by HaulBandColour and styled by CategoryStyle. The legend
 * lists the bands that carry volume, then the category line styles from LegendCategories, then
 * borrow and waste when either has volume.
 */
#include "reports/MassDiagram.h"

#include <algorithm>

#include "engine/distribution/MassCurve.h"
#include "reports/ChartFrame.h"
#include "reports/ReportFrame.h"

namespace reports {

QColor HaulBandColour(int band, int count) {
    // From blue through green to orange as the distance grows.
    const double t = count > 1 ? static_cast<double>(band) / (count - 1) : 0;
    return QColor::fromHsvF(0.62 - 0.55 * t, 0.85, 0.8);
}
// place counts the bands of the same category before `band`, and count counts all bands of that
// category, itself included. With categories [1, 1, 2, 1], band 3 gets place 2 of 3 (t = 1), and
// band 2 gets place 0 of 1. A 1st-category band's colour therefore never depends on how many bands
// the other categories have.
QColor HaulBandColour(const engine::DistributionResult& r, int band) {
    int place = 0, count = 0;
    for (int b = 0; b < static_cast<int>(r.bands.size()); ++b) {
        if (r.bands[b].category != r.bands[band].category) continue;
        if (b < band) ++place;
        ++count;
    }
    return HaulBandColour(place, count);
}
// Any value other than 2 or 3 is drawn solid.
Qt::PenStyle CategoryStyle(int category) {
    return category == 2 ? Qt::DashLine : category == 3 ? Qt::DotLine : Qt::SolidLine;
}
QString CategoryLegend(int category) {
    static const char* kLines[] = {"", "1ª categoria: linha cheia", "2ª categoria: tracejada", "3ª categoria: pontilhada"};
    // The clamp maps out-of-range categories onto the 1st or 3rd, so the empty first entry is
    // never returned.
    return QString::fromUtf8(kLines[std::clamp(category, 1, 3)]);
}
// Hauls with a negative band are not counted. When only 1st-category hauls exist, the result is
// empty and no style legend is drawn.
std::vector<int> LegendCategories(const engine::DistributionResult& result) {
    bool hauled[4] = {false, false, false, false};
    for (const engine::DistributedHaul& h : result.hauls)
        if (h.band >= 0) hauled[std::clamp(h.category, 1, 3)] = true;
    std::vector<int> categories;
    if (hauled[2] || hauled[3])
        for (int c = 1; c <= 3; ++c)
            if (hauled[c]) categories.push_back(c);
    return categories;
}
QColor BorrowColour() { return QColor(170, 0, 0); }
QColor WasteColour() { return QColor(110, 70, 20); }

void AddMassDiagram(Band& b, const engine::Session& s, const QRectF& area) {
    const std::vector<engine::MassCurvePoint> curve = engine::MassCurve(s.project);
    const engine::DistributionResult& result = s.distribution.result;
    double x0 = 0, x1 = 1, y0 = 0, y1 = 0;
    // The x range starts at the first chainage so that it fits the curve; with no curve it stays 0
    // to 1. The y range starts at 0, so the zero line is always inside it.
    if (!curve.empty()) x0 = x1 = double(curve.front().chainage);
    for (const auto& p : curve) {
        x0 = std::min(x0, double(p.chainage));
        x1 = std::max(x1, double(p.chainage));
        y0 = std::min(y0, double(p.ordinate));
        y1 = std::max(y1, double(p.ordinate));
    }
    // The padding is 5% of the ordinate span above and below. It is zero when every ordinate is 0.
    const double pad = (y1 - y0) * 0.05;
    ChartFrame f(b, area, x0, x1, y0 - pad, y1 + pad, QStringLiteral("Progressiva (m)"),
                 QStringLiteral("Diagrama de Bruckner - ordenada (m³)"));
    // The frame and axes are drawn even with no curve, so the message appears inside an empty
    // chart.
    if (curve.empty()) {
        AddText(b, "noDiagram", QStringLiteral("Sem ordenadas de Bruckner."), f.Plot().left(), f.Plot().center().y(),
                f.Plot().width(), kTextFont, Qt::AlignHCenter);
        return;
    }
    f.Line(x0, 0, x1, 0, QColor(160, 160, 160), 0.3);
    for (std::size_t i = 1; i < curve.size(); ++i)
        f.Line(curve[i - 1].chainage, curve[i - 1].ordinate, curve[i].chainage, curve[i].ordinate, Qt::black, 0.6);

    // Each haul at the ordinate of its origin, borrow and waste at their stations.
    std::vector<long double> ordinateOfRow(s.project.volgrid.RowCount() + 1, 0);
    // The vector is indexed by grid row and sized RowCount() + 1, so a row equal to RowCount still
    // fits. Rows without a curve point keep the ordinate 0.
    for (const auto& p : curve) ordinateOfRow[p.row] = p.ordinate;
    const int bands = static_cast<int>(result.bands.size());
    for (const engine::DistributedHaul& h : result.hauls) {
        if (h.band == engine::kBorrowBand) {
            f.Triangle(h.toChainage, ordinateOfRow[h.toRow], true, BorrowColour());
        } else if (h.band == engine::kWasteBand) {
            f.Triangle(h.fromChainage, ordinateOfRow[h.fromRow], false, WasteColour());
        } else {
            const double y = ordinateOfRow[h.fromRow];
            f.Line(h.fromChainage, y, h.toChainage, y, HaulBandColour(result, h.band), 1.2, CategoryStyle(h.category));
        }
    }
    // Bands with no volume get no legend entry, but they still count in the colour places of their
    // category.
    for (int i = 0; i < bands; ++i)
        if (result.bands[i].litres > 0) f.Legend(QString::fromStdString(result.bands[i].label), HaulBandColour(result, i));
    for (int c : LegendCategories(result)) f.Legend(CategoryLegend(c), Qt::black);
    if (result.borrowLitres > 0) f.Legend(QStringLiteral("Empréstimo"), BorrowColour());
    if (result.wasteLitres > 0) f.Legend(QStringLiteral("Bota-fora"), WasteColour());
}

}  // namespace reports
