#include "engine/calc/SpeedBumps.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Errors.h"
#include "engine/cad/CadBridge.h"
#include "engine/calc/Drainage.h"
#include "engine/calc/GridNumbers.h"
#include "engine/calc/ProfileRun.h"
#include "engine/interaction/StepOutcome.h"
#include "engine/session/CountedRows.h"
#include "engine/text/NumberText.h"
#include "engine/text/ValueNotes.h"

namespace engine {
namespace {

constexpr long double kMaxBumpSteps = 99999;

std::string Fixed(long double v, int width, int decimals) {
    return FormatNumberText(NumberToText(v), width, kNoFill, decimals);
}

// A value in a cell of `width` characters. When the cell cannot hold it and what it
// keeps reads as another number ("110.250" kept as "110.2"; not "35.000" as "35.00"),
// the place and the whole value go into the notes.
template <class Place>
std::string Kept(long double v, int width, int decimals, ValueNotes* notes, Place place) {
    const std::string text = Fixed(v, width, decimals);
    if (notes) {
        const std::string whole = FixedText(v, decimals);
        if (ParseNumber(text) != ParseNumber(whole)) notes->Add(ValueChange::Cut, place() + ": " + whole + " ficou " + text);
    }
    return text;
}

// Chainage and grade elevation of stations 1 .. L (index 0 unused).
struct GradeLine {
    std::vector<long double> s, z;
    int L = 0;
    bool ascending = true;  // chainages never fall: the start of a walk is found by bisection

    explicit GradeLine(const Grid& est) : L(std::max(est.RowCount() - 1, 0)) {
        s.resize(L + 1);
        z.resize(L + 1);
        for (int r = 1; r <= L; ++r) {
            s[r] = CellNumber(est, kStationChainage, r);
            z[r] = CellNumber(est, kStationGradeElevation, r);
            if (r > 1 && s[r] < s[r - 1]) ascending = false;
        }
    }

    // How many times H fits into the climbs and drops of the whole grade line.
    long double StepsOf(long double H) const {
        long double steps = 0;
        for (int r = 1; r < L; ++r) steps += std::fabs(z[r + 1] - z[r]) / H;
        return steps;
    }

    // The segment (a, a+1) holds the elevation: beyond z(a), not beyond z(a+1).
    std::optional<long double> Crossing(int a, long double zt) const {
        const int b = a + 1;
        if ((zt < z[a] && zt >= z[b]) || (zt > z[a] && zt <= z[b]))
            return s[a] + (zt - z[a]) * (s[b] - s[a]) / (z[b] - z[a]);
        return std::nullopt;
    }

    std::optional<long double> Find(WalkDirection direction, long double s0, long double zt) const {
        if (direction == WalkDirection::Forward) {
            // From the segment that holds s0 on towards the last station.
            int j = 0;
            if (ascending) j = static_cast<int>(std::upper_bound(s.begin() + 1, s.end(), s0) - s.begin()) - 1;
            else
                while (j + 1 <= L && s[j + 1] <= s0) ++j;
            for (int a = std::max(j, 1); a <= L - 1; ++a)
                if (auto x = Crossing(a, zt)) return x;
        } else {
            // From the segment that ends at or beyond s0 back towards the first station.
            int m = 1;
            if (ascending) m = static_cast<int>(std::lower_bound(s.begin() + 1, s.end(), s0) - s.begin());
            else
                while (m <= L && s[m] < s0) ++m;
            for (int b = std::min(m, L); b >= 2; --b)
                if (auto x = Crossing(b - 1, zt)) return x;
        }
        return std::nullopt;
    }

    // The interval row of a chainage: the last station not beyond it (0 when none).
    int IntervalRow(long double x) const {
        int row = 0;
        while (row + 1 <= L && s[row + 1] <= x) ++row;
        return row;
    }
};

struct BumpRun {
    Session& s;
    Grid& g;
    const Grid& nota;
    const GradeLine& line;
    long double H, Dmin, A, Vout;
    ValueNotes* notes;

    bool IsStructure(int r) const { return nota.Cell(kNoteLeftOffsetElevation, r) == kStructureRow; }

    void PlaceBump(long double x) {
        const int r = line.IntervalRow(x);
        // A bump cannot stand on a bridge: that target is passed over.
        if (r < 1 || r >= g.RowCount() || IsStructure(r)) return;
        g.SetCell(kBumpCount, r, Fixed(CellNumber(g, kBumpCount, r) + 1, 5, 0));
        // Each bump is 1 m longer than the platform is wide.
        g.SetCell(kBumpVolume, r, Kept(CellNumber(g, kBumpVolume, r) + (CellNumber(g, kBumpWidth, r) + 1) * A, 5, 3, notes,
                                       [&] { return CellPlace(g, kBumpVolume, r); }));
        // Only where the symbol is drawn: above 1000 m the decimals go, as the cell always kept it.
        g.SetCell(kBumpChainage, r, Fixed(x, 5, 3));
        g.SetCell(kBumpOneOutletVolume, r, Kept(Vout, 5, 3, notes, [&] {
                      return "estaca " + Trim(g.Cell(kBumpStation, r)) + ", volume de um bigode (Vol.)";
                  }));
    }

    // Bumps at H, 2H, 3H ... below the crest, none nearer than Dmin to the low end.
    // A target the grade line never reaches ends the stretch.
    void Falling(int a, int b) {
        long double q = line.s[a], z = line.z[a];
        const long double limit = line.s[b] - Dmin;
        while (q < limit) {
            z -= H;
            auto found = line.Find(WalkDirection::Forward, q, z);
            // Each target lies further on; a walk that stands still would never end.
            if (!found || !(*found > q)) break;
            q = *found;
            if (q <= limit) PlaceBump(q);
        }
    }

    void Rising(int a, int b) {
        long double q = line.s[b], z = line.z[b];
        const long double limit = line.s[a] + Dmin;
        while (q > limit) {
            z -= H;
            auto found = line.Find(WalkDirection::Backward, q, z);
            if (!found || !(*found < q)) break;
            q = *found;
            if (q >= limit) PlaceBump(q);
        }
    }
};

}  // namespace

std::optional<long double> FindChainageAtElevation(const Grid& estgrid, WalkDirection direction, long double s0,
                                                   long double zt) {
    return GradeLine(estgrid).Find(direction, s0, zt);
}

void RunSpeedBumps(CalcContext& ctx) {
    Session& s = ctx.session;
    SpeedBumpTab& t = s.bumps;
    Grid& g = t.sglomb;
    const Grid& nota = s.nota.sgnt;
    const Grid& est = s.project.estgrid;

    // Everything is read and checked before the grid changes.
    const long double H = FieldNumber(t.AlignEdit1);
    const long double Dmin = FieldNumber(t.AlignEdit2);
    const long double A = FieldNumber(t.AlignEdit3);
    const long double Vbox = FieldNumber(t.AlignEdit4);
    const long double Vout = FieldNumber(t.AlignEdit5);
    const GradeLine line(est);
    // Every step of a walk places at most one bump; a step so small that the grade line
    // holds more of them than the count cells can show (five characters) is no spacing
    // of bumps, and would keep the run going for hours.
    if (line.StepsOf(H) > kMaxBumpSteps)
        throw EngineError(std::string(t.AlignEdit1.Declaration().Label()) + ": o valor \"" + VisibleText(t.AlignEdit1) +
                          "\" é pequeno demais: o greide daria mais de 99999 lombadas. Nada foi calculado.");

    g.SetRowCount(s.project.volgrid.RowCount());
    const int L = g.RowCount() - 1;
    auto structure = [&](int r) { return nota.Cell(kNoteLeftOffsetElevation, r) == kStructureRow; };

    for (int r = 1; r <= L; ++r) {
        g.SetCell(kBumpStation, r, s.project.volgrid.Cell(kVolStation, r));
        if (structure(r)) {
            g.SetCell(kBumpLength, r, kStructureRow);
            continue;
        }
        g.SetCell(kBumpLength, r,
                  r < L ? Fixed(CellNumber(est, kStationChainage, r + 1) - CellNumber(est, kStationChainage, r), 15, 3)
                        : "********");
        g.SetCell(kBumpWidth, r,
                  Fixed(std::fabs(CellNumber(nota, kNoteLeftEdgeDistance, r)) +
                            CellNumber(nota, kNoteRightEdgeDistance, r),
                        15, 3));
        g.SetCell(kBumpGrade, r, r < L ? FormatNumberText(IntervalGradePercent(est, r + 1), 15, kNoFill, 1) : "****");
        g.SetCell(kBumpCount, r, "0");
        g.SetCell(kBumpVolume, r, "0.000");
        g.SetCell(kBumpDistance, r, "0.000");
        g.SetCell(kBumpChainage, r, "0.000");
    }

    // Grade breaks, from the grades as shown (a grade under 0.05 % in size is flat);
    // never at a structure row.
    std::vector<int> breaks{1};
    for (int r = 1; r <= L - 2; ++r) {
        if (structure(r) || structure(r + 1)) continue;
        const long double g1 = CellNumber(g, kBumpGrade, r), g2 = CellNumber(g, kBumpGrade, r + 1);
        if ((g1 < 0 && g2 >= 0) || (g1 > 0 && g2 <= 0) || (g1 == 0 && g2 != 0)) breaks.push_back(r + 1);
    }
    breaks.push_back(L);

    ValueNotes notes;
    BumpRun run{s, g, nota, line, H, Dmin, A, Vout, &notes};
    const int lastStation = std::min(L, line.L);
    for (std::size_t i = 1; i < breaks.size(); ++i) {
        const int a = breaks[i - 1], b = breaks[i];
        if (a < 1 || b > lastStation || a >= b) continue;
        if (line.z[a] > line.z[b]) run.Falling(a, b);
        else if (line.z[a] < line.z[b]) run.Rising(a, b);
    }

    // Boxes and outlets follow the bumps: per bump, a box on each side where the
    // platform edge stands above the offset, an outlet on each other side.
    for (int r = 1; r <= L; ++r) {
        if (structure(r)) continue;
        const long double n = CellNumber(g, kBumpCount, r);
        if (n == 0) {
            g.SetCell(kBumpBoxCount, r, "0");
            g.SetCell(kBumpBoxVolume, r, "0.000");
            g.SetCell(kBumpOutletCount, r, "0");
            g.SetCell(kBumpOutletVolume, r, "0.000");
            continue;
        }
        const int kbox =
            (CellNumber(nota, kNoteLeftEdgeElevation, r) > CellNumber(nota, kNoteLeftOffsetElevation, r) ? 1 : 0) +
            (CellNumber(nota, kNoteRightEdgeElevation, r) > CellNumber(nota, kNoteRightOffsetElevation, r) ? 1 : 0);
        const int kout = 2 - kbox;
        g.SetCell(kBumpBoxCount, r, Fixed(kbox * n, 15, 0));
        g.SetCell(kBumpBoxVolume, r, Fixed(kbox * n * Vbox, 15, 3));
        g.SetCell(kBumpOutletCount, r, Fixed(kout * n, 15, 0));
        g.SetCell(kBumpOutletVolume, r, Fixed(CellNumber(g, kBumpOneOutletVolume, r) * kout * n, 15, 3));
    }

    // Bumps are always placed, since boxes and outlets follow from them; the switches
    // clear only their quantities.
    for (int r = 1; r <= L; ++r) {
        if (!t.CheckBox1) g.SetCell(kBumpCount, r, "0"), g.SetCell(kBumpVolume, r, "0.000");
        if (!t.CheckBox2) g.SetCell(kBumpBoxCount, r, "0"), g.SetCell(kBumpBoxVolume, r, "0.000");
        if (!t.CheckBox3) g.SetCell(kBumpOutletCount, r, "0"), g.SetCell(kBumpOutletVolume, r, "0.000");
    }
    SpeedBumpTotals(s, &notes);
    // The cells keep their widths, as the report file needs, but not silently.
    if (!notes.Empty())
        ctx.ui.ShowMessage("Lombadas",
                           notes.Text("Lombadas calculadas, mas alguns valores não cabem nas colunas e aparecem "
                                      "cortados:"),
                           MessageIcon::Warning, true);
}

void SpeedBumpTotals(Session& s, ValueNotes* notes) {
    SpeedBumpTab& t = s.bumps;
    const Grid& g = t.sglomb;
    long double sum[kBumpOutletVolume - kBumpCount + 1] = {};  // the bumps to the outlets, in column order
    for (int r : CountedRows(s, WorkItemId::SpeedBumps)) {
        for (int c = kBumpCount; c <= kBumpOutletVolume; ++c) sum[c - kBumpCount] += CellNumber(g, c, r);
    }
    // Each total named by its label and box.
    TextField* boxes[6] = {&t.ed1, &t.ed2, &t.ed3, &t.ed4, &t.ed5, &t.ed6};
    for (int i = 0; i < 6; ++i)
        *boxes[i] = Kept(sum[i], 10, i % 2 ? 3 : 0, notes, [&] { return QuotedFieldName(boxes[i]->Declaration()); });
}

void RunDrawSpeedBumps(CalcContext& ctx) {
    Session& s = ctx.session;
    const Grid& g = s.bumps.sglomb;
    const Grid& est = s.project.estgrid;
    ctx.cad.ConnectCad();
    ProgressBar progress(ctx.ui, ctx.progressBar, est.RowCount());
    BindProfileForRun(ctx);

    const std::string block = s.bumps.Edit13;
    // A block the drawing does not define is told before anything is drawn, with the
    // blocks it does define.
    ctx.cad.CheckNameFound("INSERT", block, 0, "Lombada");
    long long drawn = 0;
    int leftOut = 0;
    bool blockMissing = false;
    for (int r = 1; r <= est.RowCount() - 1; ++r) {
        progress.Set(r);
        const std::string count = CellTrimmed(g, kBumpCount, r);
        if (count.empty() || count == "0") continue;
        cad::MarkPoint at;
        try {
            // At the last bump of the interval, on the grade elevation of the station.
            at = cad::ProfilePoint(ctx.cad.Profile, CellNumber(g, kBumpChainage, r),
                                   CellNumber(est, kStationGradeElevation, r));
        } catch (const ConversionError&) {
            ++leftOut;  // a row whose cells hold no position is left out
            continue;
        }
        try {
            ctx.cad.InsertBlockAt(block, static_cast<double>(at.X), static_cast<double>(at.Y));
            ++drawn;
        } catch (const CadError&) {
            blockMissing = true;
            break;
        }
    }
    // What was drawn before a missing block shows all the same.
    ctx.cad.RefreshCad();
    if (blockMissing) CancelStep({"", "Bloco " + block + " não encontrado. Desenho cancelado"});
    ctx.ui.ShowStatus(CountOf(drawn, "lombada desenhada", "lombadas desenhadas") + " no perfil");
    TellStationsLeftOut(ctx.ui, leftOut, "as suas células não dão a posição da lombada no perfil.");
}

}  // namespace engine
