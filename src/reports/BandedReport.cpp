#include "reports/BandedReport.h"

namespace reports {

ReportDocument BandedReport::Run(const std::function<void(int page)>& progress) {
    BeforePrint();
    ReportDocument doc;
    doc.title = Title();
    doc.paper = paper_;
    doc.landscape = landscape_;

    const Band footer = PageFooter();
    const Band columns = ColumnHeader();
    const double bodyHeight = page::BodyHeight(paper_, landscape_);
    const double limit = bodyHeight - footer.height;
    double y = 0;
    bool pageHasRows = false;

    auto place = [&y](Page& p, Band b) {
        b.top = y;
        y += b.height;
        p.bands.push_back(std::move(b));
    };
    // The column titles head the pages that hold rows; a page the summary or the
    // appendix runs over to goes without them.
    auto startPage = [&](bool withColumns) {
        Page p;
        p.number = static_cast<int>(doc.pages.size()) + 1;
        y = 0;
        place(p, PageHeader(p.number));
        if (withColumns) place(p, columns);
        doc.pages.push_back(std::move(p));
        pageHasRows = false;
    };
    auto finishPage = [&] {
        Band f = footer;
        f.top = bodyHeight - footer.height;
        doc.pages.back().bands.push_back(std::move(f));
        if (progress) progress(doc.pages.back().number);
    };

    startPage(true);
    for (;;) {
        Band detail;
        detail.kind = BandKind::Detail;
        if (!NeedData(detail)) break;
        // A band that does not fit goes to the next page; a page always takes at
        // least one, however tall.
        if (pageHasRows && y + detail.height > limit) {
            finishPage();
            startPage(true);
        }
        place(doc.pages.back(), std::move(detail));
        pageHasRows = true;
    }
    if (std::optional<Band> summary = Summary()) {
        summary->kind = BandKind::Summary;
        if (pageHasRows && y + summary->height > limit) {
            finishPage();
            startPage(false);
        }
        place(doc.pages.back(), std::move(*summary));
        pageHasRows = true;
    }
    for (Band& band : Appendix()) {
        band.kind = BandKind::Summary;
        if (pageHasRows && y + band.height > limit) {
            finishPage();
            startPage(false);
        }
        place(doc.pages.back(), std::move(band));
        pageHasRows = true;
    }
    finishPage();

    // The page count is known only now; the header's sheet number takes it.
    const int pages = static_cast<int>(doc.pages.size());
    for (Page& p : doc.pages)
        for (Band& b : p.bands)
            if (b.kind == BandKind::PageHeader)
                for (TextItem& t : b.texts)
                    if (t.name == "page") t.text = SheetText(p.number, pages);
    ApplyNumberStyle(doc, numbers_);
    return doc;
}

QString SheetText(int page, int pages) { return QStringLiteral("Folha: %1 de %2").arg(page).arg(pages); }

}  // namespace reports
