/*
 * Fills the two-line detail band of a station report one grid row at a time. BeforePrint must run
 * before the first NeedData: it reads the header texts, lets a subclass read its totals through
 * ReadSummary, and resets the row counter. Each NeedData call then moves to the next grid row to
 * print and lays out its station line and its interval line. Row 0 is never printed, because the
 * counter is incremented before it is read. AddTotal and AddTotalCaptions are helpers for the
 * summary bands of subclasses.
 */
#include "reports/StationReport.h"

#include "engine/text/NumberText.h"

namespace reports {
namespace {

const QColor kSilver(192, 192, 192);
// Every grid printed here holds the station in its first column; a result grid
// holds a structure's name in the second, where the interval length would be.
constexpr int kStationColumn = 0;
constexpr int kStructureColumn = 1;

}  // namespace

QString ZeroText(int decimals) {
    // Negative decimals are treated like zero. AllTestedZero compares texts, so a zero that Number
    // formats any other way counts as non-zero.
    return decimals <= 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimals, QLatin1Char('0'));
}

StationReport::StationReport(const ReportContext& ctx, const engine::Grid& grid, StationLayout layout)
    : BandedReport(ctx.paper, ctx.numbers),
      ctx_(ctx), grid_(grid), layout_(std::move(layout)) {}

void StationReport::BeforePrint() {
    header_ = ReadHeaderTexts(ctx_);
    ReadSummary();
    // Starting from 0 makes the first NeedData call read grid row 1. Without this reset, a second
    // print run would start past the last row and print nothing.
    row_ = 0;
}

Band StationReport::PageHeader(int pageNumber) const { return MakePageHeader(header_, layout_.title, pageNumber); }

Band StationReport::PageFooter() const { return MakePageFooter(header_); }

bool StationReport::IsStructure(int row) const {
    // With structures off, column 1 is never read, so no row is a structure whatever that column
    // holds.
    return layout_.structures && engine::Trim(grid_.Cell(kStructureColumn, row)) == kStructure;
}

bool StationReport::AllTestedZero(int row) const {
    // Station fields are checked first, then interval fields; the first tested field whose text
    // differs from ZeroText keeps the row. If a layout has no tested fields, every row counts as
    // all zero, so with skipTest on only structure rows would print.
    for (const auto* fields : {&layout_.station, &layout_.interval})
        for (const StationField& f : *fields)
            if (f.tested && Number(grid_.Cell(f.column, row), f.width, f.decimals).trimmed() != ZeroText(f.decimals))
                return false;
    return true;
}

QString StationReport::FieldText(const StationField& f, int row) const {
    const std::string& cell = grid_.Cell(f.column, row);
    return f.decimals == 0 ? Count(cell, f.width) : Number(cell, f.width, f.decimals);
}

bool StationReport::NeedData(Band& detail) {
    const int rows = grid_.RowCount();
    int k = 0;
    for (;;) {
        // row_ always holds the last row handed out, so a skipped row is never visited again and
        // the next call resumes after it.
        k = ++row_;
        // The rows end at the grid's last row; nothing past it is read.
        if (k >= rows) return false;
        // IsStructure is checked first, so a structure row is printed even when all its tested
        // fields are zero.
        if (layout_.skipTest && !IsStructure(k) && AllTestedZero(k)) continue;
        break;
    }

    detail.height = kStationRowHeight;
    const double line = LineHeight(kDetailFont.size);
    AddText(detail, "station", QString::fromStdString(grid_.Cell(kStationColumn, k)), 0, 0, X(11), kDetailFont);

    const bool structure = IsStructure(k);
    // A structure carries no figures of its own: its name stands where they would.
    if (structure) {
        // The structure name starts where the first station field's text starts: its right cell
        // minus its width. For example, right 21 and width 9 give cell 12. With no station fields
        // it also starts at cell 12.
        const double from = layout_.station.empty() ? 12 : layout_.station.front().right - layout_.station.front().width;
        AddText(detail, "structure", QString::fromUtf8(kStructure), X(from), 0, X(20), kDetailFont);
    } else {
        for (const StationField& f : layout_.station)
            AddRightText(detail, f.name, FieldText(f, k), f.right, 0, kDetailFont);
    }

    // Only the grid's last row opens no interval. With 7 rows, rows 1 to 5 get a silver bar and
    // row 6 gets a white one.
    const bool interval = k < rows - 1;
    detail.fills.push_back({"interval", QRectF(0, line, page::kBodyWidth, line), interval ? kSilver : QColor(Qt::white)});
    for (const StationField& f : layout_.interval) {
        QString text;
        // A structure keeps its silver bar but leaves its interval texts empty, just as the last
        // row does.
        if (interval && !structure) text = FieldText(f, k);
        TextItem& t = AddRightText(detail, f.name, text, f.right, line, kDetailBold);
        if (text.isEmpty()) {
            // Keep the field's place so readers of the band find it, empty.
            t.rect.setLeft(X(f.right) - f.width * kCell);
        }
        // On the last row the texts are white on a white bar; every other row has black texts on
        // silver.
        t.color = interval ? QColor(Qt::black) : QColor(Qt::white);
    }
    return true;
}

}  // namespace reports

namespace reports {

void AddTotal(Band& band, std::string name, const QString& text, double right, double y, bool ruled) {
    TextItem& t = AddRightText(band, std::move(name), text, right, y, kSummaryFont);
    // The rule takes the left and right edges of the total's text rectangle and a y 1.5 above the
    // text, so its length follows the formatted total.
    if (ruled) AddRule(band, t.rect.left(), y - 1.5, t.rect.right(), 2);
}

double AddTotalCaptions(Band& band, const std::vector<TotalCaption>& captions, double y) {
    AddText(band, "totalsCaption", QStringLiteral("TOTAIS"), 0, y, X(10), kSummaryFont);
    const double below = y + LineHeight(kSummaryFont.size);
    for (const TotalCaption& c : captions)
        AddRightText(band, c.name, QString::fromUtf8(c.text), c.right, below, kDetailFont);
    // The height covers the totals line, the caption line and 4 more below them.
    return below + LineHeight(kDetailFont.size) + 4;
}

}  // namespace reports
