/*
 * Draws the longitudinal profile into a report band. Ground and grade are drawn as lines between
 * consecutive stations, structures as full-height shaded spans, and speed bumps and culverts as
 * triangles on the grade. The legend adds structures, bumps and culverts only when there are any.
 */
#include "reports/ProfileDiagram.h"

#include <algorithm>
#include <limits>

#include "engine/calc/LongitudinalProfile.h"
#include "reports/ChartFrame.h"

namespace reports {
void AddProfileDiagram(Band& b, const engine::Session& s, const QRectF& area) {
    const ProfilePalette c;
    const engine::LongitudinalProfile p = engine::ReadLongitudinalProfile(s);
    // lo and hi start inverted, so the first elevation sets both. When no station has an
    // elevation, they fall back to 0 and 1.
    double x0 = 0, x1 = 1, lo = std::numeric_limits<double>::max(), hi = std::numeric_limits<double>::lowest();
    if (!p.stations.empty()) {
        x0 = double(p.stations.front().chainage);
        x1 = double(p.stations.back().chainage);
    }
    for (const auto& st : p.stations)
        for (const auto& z : {st.ground, st.grade})
            if (z) lo = std::min(lo, double(*z)), hi = std::max(hi, double(*z));
    if (lo > hi) lo = 0, hi = 1;
    // The padding is 8% of the span, but at least 0.5. For example, 100 to 110 pads by 0.8, while
    // 100 to 102 pads by 0.5.
    const double pad = std::max(0.5, (hi - lo) * 0.08);
    lo -= pad;
    hi += pad;
    ChartFrame f(b, area, x0, x1, lo, hi, QStringLiteral("Progressiva (m)"),
                 QStringLiteral("Perfil longitudinal - cota (m)"));
    for (const auto& [from, to] : p.structures) {
        // The span runs from hi to lo, covering the whole plot height. It is widened by 1 point on
        // each side so that a very short structure still shows.
        const QPointF a = f.At(double(from), hi), z = f.At(double(to), lo);
        b.fills.push_back({"structure", QRectF(a, z).normalized().adjusted(-1, 0, 1, 0), c.structure});
    }
    // Only a station at exactly the same chainage gives a mark its height. Otherwise the mark sits
    // on the chart's bottom (lo).
    auto gradeAt = [&](long double x) {
        for (const auto& st : p.stations)
            if (st.chainage == x && st.grade) return double(*st.grade);
        return lo;
    };
    for (std::size_t i = 1; i < p.stations.size(); ++i) {
        const auto& a = p.stations[i - 1];
        const auto& z = p.stations[i];
        // A segment is drawn only where both ends have a value, so missing values leave gaps
        // instead of joining across them.
        if (a.ground && z.ground) f.Line(a.chainage, *a.ground, z.chainage, *z.ground, c.ground, 0.6);
        if (a.grade && z.grade) f.Line(a.chainage, *a.grade, z.chainage, *z.grade, c.grade, 0.8);
    }
    for (long double x : p.bumps) f.Triangle(x, gradeAt(x), true, c.bump);
    for (long double x : p.culverts) f.Triangle(x, gradeAt(x), false, c.culvert);
    f.Legend(QStringLiteral("Terreno"), c.ground);
    f.Legend(QStringLiteral("Greide"), c.grade);
    if (!p.structures.empty()) f.Legend(QStringLiteral("Obra de Arte"), c.structure);
    if (!p.bumps.empty()) f.Legend(QStringLiteral("Lombadas"), c.bump);
    if (!p.culverts.empty()) f.Legend(QStringLiteral("Bueiros"), c.culvert);
}

}  // namespace reports
