/*
 * Supplies the parts every report band is built from: header texts read from the session, text and
 * rule items placed in points on the detail-cell grid, the standard page header, footer and column
 * header bands, and helpers that wrap, measure and format texts. The Make functions stack items
 * from the top with a running y and set the band's height just below the last item.
 */
#include "reports/ReportFrame.h"

#include <algorithm>

#include <QStringList>

#include "engine/text/Encoding.h"
#include "engine/text/NumberText.h"
#include "reports/BandedReport.h"

namespace reports {
namespace {

constexpr double kThick = 2;
constexpr double kThin = 0.5;
constexpr FontStyle kFooterBold{FontStyle::Mono, 10, true, false};

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Characters of the 10-point header font across the page: a header text is cut to them
// before it is laid out. A line of megabytes (a settings file gone wrong) would cost
// the painter minutes and all memory for a text that shows one line anyway.
constexpr std::size_t kHeaderChars = static_cast<std::size_t>(page::kBodyWidth / (kTextFont.size * 0.6)) + 1;

// The cut happens before conversion, so an overlong setting never reaches QString or the painter
// whole.
QString Fit(const std::string& s) { return Q(engine::LeftChars(s, kHeaderChars)); }

}  // namespace

HeaderTexts ReadHeaderTexts(const ReportContext& ctx) {
    const engine::Session& s = ctx.session;
    HeaderTexts h;
    h.company = Fit(s.project.companyText);
    h.date = ctx.date.toString(QStringLiteral("dd/MM/yyyy"));
    h.municipio = QStringLiteral("Município: ") + Fit(s.budget.Edit8);
    h.microbacia = QStringLiteral("Microbacia: ") + Fit(s.budget.Edit9);
    h.trecho = QStringLiteral("Trecho: ") + Fit(s.budget.Edit10);
    h.arquivo = QStringLiteral("Arquivo: ") + Fit(s.project.AlignmentFileName);
    h.extensao = QStringLiteral("Extensão: ") + Fit(s.budget.edit11) + QStringLiteral(" km");
    return h;
}

// The rectangle is one line of the font tall, and the text is always centred vertically in it
// whatever horizontal alignment is asked for. The returned reference is the item just appended,
// and callers here change it at once.
TextItem& AddText(Band& band, std::string name, QString text, double x, double y, double width, FontStyle font,
                  int align) {
    TextItem t;
    t.name = std::move(name);
    t.text = std::move(text);
    t.rect = QRectF(x, y, width, LineHeight(font.size));
    t.font = font;
    t.align = align | Qt::AlignVCenter;
    band.texts.push_back(std::move(t));
    return band.texts.back();
}

// Width is estimated from the character count at 0.6 em each: a 6-character text in the 8-point
// font is 28.8 points wide, so with right = 22 (105.6 points) it spans 76.8 to 105.6.
TextItem& AddRightText(Band& band, std::string name, QString text, double right, double y, FontStyle font) {
    const double width = text.size() * font.size * 0.6;
    return AddText(band, std::move(name), std::move(text), X(right) - width, y, width, font, Qt::AlignRight);
}

TextItem& AddCentredTitle(Band& band, std::string name, QString text, double from, double to, double y,
                          FontStyle font) {
    return AddText(band, std::move(name), std::move(text), X(from), y, X(to) - X(from), font, Qt::AlignHCenter);
}

void AddRule(Band& band, double x1, double y, double x2, double width) {
    band.rules.push_back({QLineF(x1, y, x2, y), width});
}

Band MakePageHeader(const HeaderTexts& h, const QString& title, int pageNumber, const QString& extra,
                    FontStyle extraFont, double w) {
    Band b;
    b.kind = BandKind::PageHeader;
    // With the 10-point font a line is 12 points, giving rules at 1 and 17, the title at 21, the
    // five project lines from 39.4 and a band height of 103.4.
    const double line = LineHeight(kTextFont.size);
    AddRule(b, 0, 1, w, kThick);
    AddText(b, "company", h.company, 0, 3, w * 0.55, kTextFont).kind = TextKind::Plain;
    AddText(b, "date", QStringLiteral("Data: ") + h.date, w * 0.58, 3, w * 0.25, kTextFont);
    // The page count is filled in when the report's pages are all laid out.
    AddText(b, "page", SheetText(pageNumber, pageNumber), w * 0.75, 3, w * 0.25, kTextFont, Qt::AlignRight);
    AddRule(b, 0, 3 + line + 2, w, kThick);
    double y = 3 + line + 6;
    AddText(b, "title", title, 0, y, w, kTitleFont, Qt::AlignHCenter).kind = TextKind::Plain;
    y += LineHeight(kTitleFont.size) + 4;
    const std::pair<const char*, const QString*> lines[] = {{"municipio", &h.municipio},
                                                            {"microbacia", &h.microbacia},
                                                            {"trecho", &h.trecho},
                                                            {"arquivo", &h.arquivo},
                                                            {"extensao", &h.extensao}};
    // What the user typed stays as typed; the extension is a number.
    for (const auto& [name, text] : lines) {
        AddText(b, name, *text, 0, y, w, kTextFont).kind =
            std::string_view(name) == "extensao" ? TextKind::Numbers : TextKind::Plain;
        y += line;
    }
    if (!extra.isEmpty()) {
        // Right-aligned on the line of "Extensão: ", whatever its own font size.
        TextItem& t = AddText(b, "extra", extra, w * 0.45, y - line, w * 0.55, extraFont, Qt::AlignRight);
        // The rectangle is forced to the header's line height, so a smaller extra font, such as 7
        // points, is still centred on that line.
        t.rect.setHeight(line);
    }
    b.height = y + 4;
    return b;
}

Band MakePageFooter(const HeaderTexts& h, double w) {
    Band b;
    b.kind = BandKind::PageFooter;
    const double line = LineHeight(kTextFont.size);
    AddRule(b, 0, 2, w, kThick);
    AddText(b, "company", h.company, 0, 4, w * 0.7, kTextFont).kind = TextKind::Plain;
    AddText(b, "system", QStringLiteral("SISTEMA TELMIRA"), w * 0.7, 4, w * 0.3, kFooterBold, Qt::AlignRight);
    AddRule(b, 0, 4 + line + 2, w, kThick);
    b.height = 4 + line + 4;
    return b;
}

double ColumnTitleY(int line, bool doubleRules) {
    return (doubleRules ? 4.0 : 2.0) + line * LineHeight(kDetailFont.size);
}

// For 3 lines without double rules, the closing rule is at 31.8 and the band is 33.8 tall; with
// double rules, the rules are at 33.8 and 35.8 and the band is 37.8 tall.
Band MakeColumnHeader(int lines, bool doubleRules, double w) {
    Band b;
    b.kind = BandKind::ColumnHeader;
    const double bottom = ColumnTitleY(lines, doubleRules) + 1;
    AddRule(b, 0, 0.5, w, kThin);
    if (doubleRules) AddRule(b, 0, 2.5, w, kThin);
    AddRule(b, 0, bottom, w, kThin);
    if (doubleRules) AddRule(b, 0, bottom + 2, w, kThin);
    b.height = bottom + (doubleRules ? 4 : 2);
    return b;
}

// Words are split at blanks and empty ones are skipped. For example, "ab cde fghijk" with 4
// columns gives "ab", "cde", "fghi", "jk". A zero or negative width is taken as 1.
QString WrapText(const QString& text, int columns) {
    columns = std::max(columns, 1);
    QStringList lines;
    QString line;
    for (QString word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() <= columns) {
            line += QLatin1Char(' ') + word;
            continue;
        }
        if (!line.isEmpty()) lines << line;
        while (word.size() > columns) {
            lines << word.left(columns);
            word = word.mid(columns);
        }
        line = word;
    }
    // An empty or all-blank text yields a single empty line, which is an empty string.
    if (!line.isEmpty() || lines.isEmpty()) lines << line;
    return lines.join(QLatin1Char('\n'));
}

// The small epsilon keeps an exact fit whole: 96 points in the 8-point font is 20 characters,
// which floating division could leave just under 20 and truncate to 19.
int CharsAcross(double width, const FontStyle& font) { return static_cast<int>(width / (font.size * 0.6) + 1e-6); }

QString Number(const std::string& text, int width, int decimals) {
    return QString::fromStdString(engine::FormatNumberText(text, width, engine::kFillLeft, decimals));
}

// A text that parses as a number is first rewritten with no decimals; any other text, such as a
// label, goes to Number unchanged.
QString Count(const std::string& text, int width) {
    if (const std::optional<long double> v = engine::ParseNumber(text))
        return Number(engine::FixedText(*v, 0), width, 0);
    return Number(text, width, 0);
}

}  // namespace reports
