/*
 * Answers lookups on the report model and converts paper and number style to and from the names
 * the user types. Lookups scan in order and return the first match, or null. Page::Bands and
 * ReportDocument::Details return pointers into the bands' vectors, which hold only while those
 * vectors are unchanged. The page functions derive the body's size from the paper: layout uses
 * Letter's body width, and A4 is scaled down to it. ApplyNumberStyle rewrites the texts that carry
 * numbers in place.
 */
#include "reports/Band.h"

#include <algorithm>

#include "engine/text/BrazilianNumbers.h"

namespace reports {

const TextItem* Band::Find(const std::string& name) const {
    for (const TextItem& t : texts)
        if (t.name == name) return &t;
    return nullptr;
}

QString Band::Text(const std::string& name) const {
    const TextItem* t = Find(name);
    return t ? t->text : QString();
}

const FillItem* Band::FindFill(const std::string& name) const {
    for (const FillItem& f : fills)
        if (f.name == name) return &f;
    return nullptr;
}

std::vector<const Band*> Page::Bands(BandKind kind) const {
    std::vector<const Band*> out;
    for (const Band& b : bands)
        if (b.kind == kind) out.push_back(&b);
    return out;
}

namespace page {

QSizeF PaperSize(Paper paper, bool landscape) {
    // A4 is 210 × 297 mm, about 595.3 × 841.9 points.
    const QSizeF portrait = paper == Paper::A4 ? QSizeF(210 * kMm, 297 * kMm) : QSizeF(kWidth, kHeight);
    return landscape ? portrait.transposed() : portrait;
}

double BodyWidth(bool landscape) { return landscape ? kHeight - kLeft - kRight : kBodyWidth; }

// Letter's portrait body is 612 − 99.2 = 512.8 points, so its scale is 1. A4's body is 595.3 −
// 99.2 = 496.1 points, giving a scale of about 0.967. Turned A4 gives 742.7 / 692.8, which min
// caps at 1.
double BodyScale(Paper paper, bool landscape) {
    const double body = PaperSize(paper, landscape).width() - kLeft - kRight;
    return std::min(1.0, body / BodyWidth(landscape));
}

double BodyHeight(Paper paper, bool landscape) {
    // Dividing by the scale gives A4 portrait (841.9 − 56.7) / 0.967 ≈ 812 layout points, against
    // Letter's 735.3, so A4 holds more rows.
    return (PaperSize(paper, landscape).height() - kTop - kBottom) / BodyScale(paper, landscape);
}

}  // namespace page

const char* PaperName(Paper paper) { return paper == Paper::A4 ? "A4" : "carta"; }

std::optional<Paper> PaperFromName(const QString& name) {
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("a4")) return Paper::A4;
    if (n == QLatin1String("carta") || n == QLatin1String("letter")) return Paper::Letter;
    return std::nullopt;
}

void ApplyNumberStyle(ReportDocument& doc, NumberStyle style) {
    // The Point style leaves every text exactly as the program holds it.
    if (style == NumberStyle::Point) return;
    for (Page& p : doc.pages)
        for (Band& b : p.bands) {
            if (b.kind == BandKind::ColumnHeader) continue;  // titles hold no figures
            for (TextItem& t : b.texts) {
                if (t.kind == TextKind::Plain) continue;
                if (t.kind == TextKind::Money) {
                    // A blank money text stays blank instead of becoming a lone "R$".
                    const QString value = t.text.trimmed();
                    if (!value.isEmpty())
                        t.text = QStringLiteral("R$ ") +
                                 QString::fromStdString(engine::WithBrazilianNumbers(value.toStdString(), false));
                    continue;
                }
                // A text of kind Numbers is passed through WithBrazilianNumbers whole.
                t.text = QString::fromStdString(engine::WithBrazilianNumbers(t.text.toStdString()));
            }
        }
}

const char* NumberStyleName(NumberStyle style) { return style == NumberStyle::Point ? "ponto" : "brasileiro"; }

std::optional<NumberStyle> NumberStyleFromName(const QString& name) {
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("brasileiro")) return NumberStyle::Brazilian;
    if (n == QLatin1String("ponto")) return NumberStyle::Point;
    return std::nullopt;
}

std::vector<const Band*> ReportDocument::Details() const {
    std::vector<const Band*> out;
    for (const Page& p : pages)
        for (const Band& b : p.bands)
            if (b.kind == BandKind::Detail) out.push_back(&b);
    return out;
}

}  // namespace reports
