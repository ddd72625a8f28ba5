#pragma once
// What a report produces before any pixel: pages of bands, each band a list of
// positioned texts, rules, shaded areas and drawings. Tests read these; the page
// painter draws them. Positions and sizes are in points (1/72 inch) of the layout,
// relative to the band's top left corner at the left margin.
#include <functional>
#include <string>
#include <vector>

#include <QColor>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

class QPainter;

namespace reports {

// Courier New is served by Liberation Mono (same metrics), the small serif by
// Liberation Serif.
struct FontStyle {
    enum Family { Mono, Serif };
    Family family = Mono;
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool operator==(const FontStyle&) const = default;
};

// How the numbers of the printed reports are written: "1.234,56" as Brazil writes
// them, or "1234.56" as the program stores them.
enum class NumberStyle { Brazilian, Point };

// What a text is to the number style: text with numbers in it, written in the style;
// plain text left as typed (codes, descriptions, names, item numbers); or money, which
// the Brazilian style writes after "R$".
enum class TextKind { Numbers, Plain, Money };

struct TextItem {
    std::string name;  // what the text is ("station", "title" ...), for readers of the model
    QString text;
    QRectF rect;
    FontStyle font;
    int align = 0x0001 | 0x0080;  // Qt::AlignLeft | Qt::AlignVCenter
    QColor color = Qt::black;
    bool clip = false;  // cut at the rectangle instead of running past it
    TextKind kind = TextKind::Numbers;
};

struct RuleItem {
    QLineF line;
    double width = 0.5;  // points
    QColor color = Qt::black;
};

struct FillItem {
    std::string name;
    QRectF rect;
    QColor color;
};

// A picture drawn by a routine when the page is painted, so that it goes to the
// printer and the PDF as vector graphics, sharp at any zoom.
struct DrawingItem {
    std::string name;
    QRectF rect;
    std::function<void(QPainter&, const QRectF&)> paint;
};

enum class BandKind { PageHeader, ColumnHeader, Detail, Summary, PageFooter };

struct Band {
    BandKind kind = BandKind::Detail;
    double top = 0;     // set when the band is placed on a page, from the top margin
    double height = 0;
    std::vector<FillItem> fills;
    std::vector<DrawingItem> drawings;
    std::vector<RuleItem> rules;
    std::vector<TextItem> texts;

    // The first text of that name, or null.
    const TextItem* Find(const std::string& name) const;
    // Its text; empty when there is none.
    QString Text(const std::string& name) const;
    const FillItem* FindFill(const std::string& name) const;
};

struct Page {
    int number = 0;  // from 1
    std::vector<Band> bands;

    // The bands of one kind, in order from the top.
    std::vector<const Band*> Bands(BandKind kind) const;
};

enum class Paper { Letter, A4 };

struct ReportDocument {
    QString title;
    Paper paper = Paper::Letter;
    bool landscape = false;  // the sheet turned: a wider body, laid out on BodyWidth(true)
    std::vector<Page> pages;

    // Every detail band of every page, in order.
    std::vector<const Band*> Details() const;
};

// Writes the document's numbers in the style: Point leaves every text as it is.
void ApplyNumberStyle(ReportDocument& doc, NumberStyle style);

// The style's name as the user writes it: "brasileiro" or "ponto"; and back.
const char* NumberStyleName(NumberStyle style);
std::optional<NumberStyle> NumberStyleFromName(const QString& name);

// Portrait pages; margins 10 mm top and bottom, 25 mm left, 10 mm right. Reports are
// laid out on the body width of Letter; on a narrower sheet (A4) the body is drawn
// scaled down to its width, so no column is cut, and its taller body takes more rows.
namespace page {
inline constexpr double kWidth = 612.0;  // Letter
inline constexpr double kHeight = 792.0;
inline constexpr double kMm = 72.0 / 25.4;
inline constexpr double kTop = 10 * kMm;
inline constexpr double kBottom = 10 * kMm;
inline constexpr double kLeft = 25 * kMm;
inline constexpr double kRight = 10 * kMm;
inline constexpr double kBodyWidth = kWidth - kLeft - kRight;
inline constexpr double kBodyHeight = kHeight - kTop - kBottom;

// A report too wide for the portrait body turns the sheet: its body is laid out on the
// width of a Letter sheet turned, and drawn scaled to the paper's as a portrait one is.
// The sheet in points.
QSizeF PaperSize(Paper paper, bool landscape = false);
// The body's width in layout points: kBodyWidth, or the turned Letter sheet's.
double BodyWidth(bool landscape);
// Layout points to sheet points: 1 on Letter, below 1 on A4.
double BodyScale(Paper paper, bool landscape = false);
// The body's height in layout points.
double BodyHeight(Paper paper, bool landscape = false);
}  // namespace page

// The paper's name as the user writes it: "carta" or "A4"; and back (nullopt for any
// other text, case ignored).
const char* PaperName(Paper paper);
std::optional<Paper> PaperFromName(const QString& name);

}  // namespace reports
