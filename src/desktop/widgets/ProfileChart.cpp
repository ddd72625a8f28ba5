/*
 * Plots the longitudinal profile read from the session: ground and grade lines against chainage,
 * structure stretches as shaded bands, and speed bumps and culverts as marks on the grade line.
 * The vertical range is fixed from the ground and grade values before the structures are drawn,
 * because each band spans that whole padded range. Show keeps the profile in profile_ so Hover can
 * report the ground and grade of the station nearest the cursor.
 */
#include "desktop/widgets/ProfileChart.h"

#include <algorithm>
#include <limits>

#include <QAreaSeries>
#include <QChart>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QVBoxLayout>

#include "desktop/widgets/ZoomPanChartView.h"
#include "reports/ProfileDiagram.h"

namespace desktop {

// 240 pixels: room for the axis titles and a plot the eye can follow on a 700-pixel screen.
ProfileChart::ProfileChart(QWidget* parent) : CursorChart("profile", 240, parent) {}

void ProfileChart::Show(const engine::Session& s) {
    const reports::ProfilePalette colours;
    profile_ = engine::ReadLongitudinalProfile(s);
    QChart* chart = NewChart(QString::fromUtf8("Perfil Longitudinal"), QString::fromUtf8("Cota (m)"), "%.1f");
    // The legend beside the plot leaves the height to the profile.
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->setMargins(QMargins(4, 4, 4, 4));

    auto* ground = new QLineSeries;
    ground->setName(QString::fromUtf8("Terreno"));
    ground->setPen(QPen(colours.ground, 1.5));
    auto* grade = new QLineSeries;
    grade->setName(QString::fromUtf8("Greide"));
    grade->setPen(QPen(colours.grade, 1.5));
    double lo = std::numeric_limits<double>::max(), hi = std::numeric_limits<double>::lowest();
    for (const auto& st : profile_.stations) {
        AddStation(double(st.chainage), QString::fromStdString(s.project.volgrid.Cell(0, st.row)));
        // A station lacking a ground or grade value adds no point to that line, so the line joins
        // its neighbours straight across it, and it doesn't widen the range.
        for (auto [value, series] : {std::pair{st.ground, ground}, std::pair{st.grade, grade}}) {
            if (!value) continue;
            series->append(double(st.chainage), double(*value));
            lo = std::min(lo, double(*value));
            hi = std::max(hi, double(*value));
        }
    }
    // With no values at all lo is still the largest double, so the range falls back to 0..1.
    if (lo > hi) lo = 0, hi = 1;
    // Padding is 8% of the span, at least 0.5 m. Example: elevations 100..150 give pad 4 and a
    // range of 96..154; a flat profile at 100 gives 99.5..100.5.
    const double pad = std::max(0.5, (hi - lo) * 0.08);
    lo -= pad;
    hi += pad;

    // Structures: a shaded band over the whole height of the stretch.
    bool firstStructure = true;
    for (const auto& [from, to] : profile_.structures) {
        auto* top = new QLineSeries;
        auto* bottom = new QLineSeries;
        top->append(double(from), hi);
        top->append(double(to), hi);
        bottom->append(double(from), lo);
        bottom->append(double(to), lo);
        auto* area = new QAreaSeries(top, bottom);
        area->setName(QString::fromUtf8("Obra de Arte"));
        QColor shade = colours.structure;
        shade.setAlpha(150);
        area->setColor(shade);
        area->setBorderColor(QColor(120, 120, 120));
        Attach(area);
        // Only the first structure keeps its marker, so the legend shows a single "Obra de Arte"
        // entry however many stretches there are.
        for (QLegendMarker* m : chart->legend()->markers(area)) m->setVisible(firstStructure);
        firstStructure = false;
    }
    Attach(ground);
    Attach(grade);

    // Speed bumps and culverts on the grade line.
    auto gradeAt = [&](long double x) {
        for (const auto& st : profile_.stations)
            if (st.chainage == x && st.grade) return double(*st.grade);
        return lo;
    };
    const std::pair<const std::vector<long double>*, const char*> marks[] = {{&profile_.bumps, "Lombadas"},
                                                                             {&profile_.culverts, "Bueiros"}};
    for (const auto& [list, name] : marks) {
        if (list->empty()) continue;
        auto* m = new QScatterSeries;
        m->setName(QString::fromUtf8(name));
        m->setMarkerSize(9);
        // The two mark kinds are told apart by their name, so a change to the name text must be
        // made here too.
        if (std::string(name) == "Bueiros") {
            m->setMarkerShape(QScatterSeries::MarkerShapeCircle);
            m->setColor(colours.culvert);
        } else {
            m->setMarkerShape(QScatterSeries::MarkerShapeTriangle);
            m->setColor(colours.bump);
        }
        for (long double x : *list) m->append(double(x), gradeAt(x));
        Attach(m);
    }
    ShowChart(lo, hi);
    // Clears text left by an earlier hover on a previous profile.
    cursor_->clear();
}

void ProfileChart::Hover(QPointF v) {
    // Stations were added in profile_.stations order, so the index returned points straight into
    // that vector.
    const int i = NearestStation(v.x());
    if (i < 0) return;
    const engine::ProfileStation& st = profile_.stations[static_cast<std::size_t>(i)];
    // A missing elevation is shown as a dash instead of a number.
    auto text = [](const std::optional<long double>& z) {
        return z ? QString::number(double(*z), 'f', 3) : QString::fromUtf8("—");
    };
    cursor_->setText(QString::fromUtf8("Estaca %1   Progressiva %2 m   Terreno %3 m   Greide %4 m")
                         .arg(StationName(i))
                         .arg(double(st.chainage), 0, 'f', 3)
                         .arg(text(st.ground), text(st.grade)));
}

}  // namespace desktop
