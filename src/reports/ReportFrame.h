#pragma once
// What the eight reports share: where their data comes from, the page header and
// footer, and the character grid the texts are laid out on.
#include <string>

#include <QDate>

#include "engine/session/Session.h"
#include "reports/Band.h"

namespace reports {

// What a report is built from: the session as the main window holds it, the date
// printed after "Data:", the paper it is laid out on and how its numbers are written.
struct ReportContext {
    const engine::Session& session;
    QDate date = QDate::currentDate();
    Paper paper = Paper::Letter;
    NumberStyle numbers = NumberStyle::Brazilian;
};

// The texts every page header shows, read from the session when a report starts.
struct HeaderTexts {
    QString company;
    QString date;
    QString municipio, microbacia, trecho, arquivo, extensao;
};
HeaderTexts ReadHeaderTexts(const ReportContext& ctx);

// Texts are laid out on the character cells of the 8-point detail font: Courier
// advances 0.6 em, so a cell is 4.8 points wide; a text line of size s takes 1.2 s.
inline constexpr double kCell = 4.8;
inline double X(double cells) { return cells * kCell; }
inline double LineHeight(double size) { return size * 1.2; }

inline constexpr FontStyle kDetailFont{FontStyle::Mono, 8, false, false};
inline constexpr FontStyle kDetailBold{FontStyle::Mono, 8, true, false};
inline constexpr FontStyle kTextFont{FontStyle::Mono, 10, false, false};
inline constexpr FontStyle kSummaryFont{FontStyle::Mono, 10, true, false};
inline constexpr FontStyle kTitleFont{FontStyle::Mono, 12, true, false};

// Adds a text to a band; width in points.
TextItem& AddText(Band& band, std::string name, QString text, double x, double y, double width, FontStyle font,
                  int align = 0x0001 /* left */);
// A text right-aligned so that it ends at character cell `right` of the detail font.
TextItem& AddRightText(Band& band, std::string name, QString text, double right, double y, FontStyle font);
// A title centred over the detail cells [from, to).
TextItem& AddCentredTitle(Band& band, std::string name, QString text, double from, double to, double y,
                          FontStyle font = kDetailFont);
void AddRule(Band& band, double x1, double y, double x2, double width);

// Page header: rules, company, date and sheet number, the title, the five project
// lines; `extra` (when not empty) right-aligned on the "Extensão: " line.
// `width` is the body's (page::BodyWidth of a turned sheet for a landscape report).
Band MakePageHeader(const HeaderTexts& h, const QString& title, int pageNumber, const QString& extra = {},
                    FontStyle extraFont = kTextFont, double width = page::kBodyWidth);
// Page footer: company at the left, "SISTEMA TELMIRA" in bold at the right, between rules.
Band MakePageFooter(const HeaderTexts& h, double width = page::kBodyWidth);
// A column header of `lines` text lines of the detail font between thin rules (two
// thin rules each side when `doubleRules`); the caller adds the titles, line i at
// ColumnTitleY(i).
Band MakeColumnHeader(int lines, bool doubleRules = false, double width = page::kBodyWidth);
double ColumnTitleY(int line, bool doubleRules = false);

// A text broken into lines of at most `columns` characters at its blanks ("\n"
// between them); a word longer than a line is broken within. Nothing is left out.
QString WrapText(const QString& text, int columns);
// How many characters of a font fit across `width` points (monospaced: 0.6 em each).
int CharsAcross(double width, const FontStyle& font);

// FormatNumberText with right alignment, as every report number is printed.
QString Number(const std::string& text, int width, int decimals);
// A count (trees, culverts, bumps ...): a number is printed whole, without decimals,
// right-aligned in width; any other text as Number prints it.
QString Count(const std::string& text, int width);

// The text a calculator leaves in column 1 of a structure row (a bridge or the like).
inline constexpr const char* kStructure = "Obra de Arte";

}  // namespace reports
