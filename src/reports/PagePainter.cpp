/*
 * Turns laid-out report pages into painted output. PaintPage maps a page's point coordinates onto
 * any painter's device: it scales to the device's logical resolution, moves to the page margins
 * and applies the body scale. It then draws each band's fills, drawings, rules and texts in that
 * order, so texts lie over everything else. PrintDocument and RenderPdf both loop over the pages
 * through PaintPage, starting a new sheet before every page but the first. WritePdf hands
 * RenderPdf's bytes to an atomic file write.
 */
#include "reports/PagePainter.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "engine/text/AtomicFile.h"

namespace reports {
namespace {

// PaintPage scales by the device's own resolution, so this value changes the precision of the
// output, not the printed size.
constexpr int kPdfResolution = 1200;

// Fonts of a page come from a handful of font descriptions; building each QFont once per page
// keeps long reports fast.
class FontCache {
public:
    explicit FontCache(double dpi) : dpi_(dpi) {}
    // A linear search over the styles already seen. A font is built only for a style that equals
    // none of them.
    const QFont& Get(const FontStyle& style) {
        for (auto& [s, f] : fonts_)
            if (s == style) return f;
        fonts_.emplace_back(style, MakeFont(style, dpi_));
        return fonts_.back().second;
    }

private:
    double dpi_;
    std::vector<std::pair<FontStyle, QFont>> fonts_;
};

}  // namespace

QFont MakeFont(const FontStyle& style, double dpi) {
    QFont f(style.family == FontStyle::Serif ? QStringLiteral("Liberation Serif") : QStringLiteral("Liberation Mono"));
    f.setStyleHint(style.family == FontStyle::Serif ? QFont::Serif : QFont::TypeWriter);
    // The painter draws in points scaled to the device; the font's own size is turned
    // into device pixels by the device's resolution too, so it is given in the
    // proportion that leaves the printed size right.
    f.setPointSizeF(style.size * 72.0 / dpi);
    f.setBold(style.bold);
    f.setItalic(style.italic);
    f.setKerning(false);
    return f;
}

void PaintPage(QPainter& painter, const Page& page, Paper paper, bool landscape) {
    QPaintDevice* device = painter.device();
    // Without a device, 72 dpi makes the first scale 1, so the drawing is in plain points.
    const double dpiX = device ? device->logicalDpiX() : 72.0;
    const double dpiY = device ? device->logicalDpiY() : 72.0;
    const double scale = page::BodyScale(paper, landscape);
    painter.save();
    // The order of these steps matters. The device scale comes first so that the margins are given
    // in points, and the body scale applies only inside the margins.
    painter.scale(dpiX / 72.0, dpiY / 72.0);
    painter.translate(page::kLeft, page::kTop);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing, false);
    FontCache fonts(dpiY);
    for (const Band& band : page.bands) {
        painter.save();
        painter.translate(0, band.top);
        for (const FillItem& f : band.fills) painter.fillRect(f.rect, f.color);
        for (const DrawingItem& d : band.drawings) {
            painter.save();
            // Each drawing callback is wrapped in save and restore, so its pen, brush or transform
            // cannot leak into later items.
            d.paint(painter, d.rect);
            painter.restore();
        }
        for (const RuleItem& r : band.rules) {
            painter.setPen(QPen(QBrush(r.color), r.width, r.style));
            painter.drawLine(r.line);
        }
        for (const TextItem& t : band.texts) {
            // Empty texts are skipped, so they never select a font.
            if (t.text.isEmpty()) continue;
            painter.setFont(fonts.Get(t.font));
            painter.setPen(t.color);
            // Unless the item asks for clipping, TextDontClip lets the text run past its
            // rectangle.
            painter.drawText(t.rect, t.clip ? t.align : t.align | Qt::TextDontClip, t.text);
        }
        painter.restore();
    }
    painter.restore();
}

QPageLayout SheetLayout(Paper paper, bool landscape) {
    return QPageLayout(QPageSize(paper == Paper::A4 ? QPageSize::A4 : QPageSize::Letter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

void PrintDocument(QPrinter& printer, const ReportDocument& doc, const std::function<void(int page)>& progress) {
    // The full-page mode puts the origin at the sheet's corner, which PaintPage's own margins
    // expect.
    printer.setFullPage(true);
    QPainter painter(&printer);
    int first = 1, last = static_cast<int>(doc.pages.size());
    // The printer's range is used only for a page range that starts above 0. A "to" page of 0
    // means the last page, and both ends are kept within the document. For example, with 10 pages,
    // a range of 3 to 20 prints pages 3 to 10.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage());
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    for (int n = first; n <= last; ++n) {
        if (n > first) printer.newPage();
        PaintPage(painter, doc.pages[n - 1], doc.paper, doc.landscape);
        if (progress) progress(n);
    }
}

QByteArray RenderPdf(const ReportDocument& doc) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfResolution);
        writer.setPageLayout(SheetLayout(doc.paper, doc.landscape));
        writer.setTitle(doc.title);
        writer.setCreator(QStringLiteral("Sistema Telmira - Quantitativos"));
        QPainter painter(&writer);
        for (std::size_t i = 0; i < doc.pages.size(); ++i) {
            if (i > 0) writer.newPage();
            PaintPage(painter, doc.pages[i], doc.paper, doc.landscape);
        }
    }
    return bytes;
}

void WritePdf(const ReportDocument& doc, const std::string& path) {
    const QByteArray bytes = RenderPdf(doc);
    // The array's bytes are passed as a view with their exact size.
    engine::WriteFileAtomically(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace reports
