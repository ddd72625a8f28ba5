#include "reports/BandedReport.h"

namespace reports {

ReportDocument BandedReport::Run(const std::function<void(int page)>& progress) {
    BeforePrint();
    ReportDocument doc;
    doc.title = Title();

    const Band footer = PageFooter();
    const Band columns = ColumnHeader();
    const double limit = page::kBodyHeight - footer.height;
    double y = 0;
    bool pageHasRows = false;

    auto place = [&y](Page& p, Band b) {
        b.top = y;
        y += b.height;
        p.bands.push_back(std::move(b));
    };
    auto startPage = [&] {
        Page p;
        p.number = static_cast<int>(doc.pages.size()) + 1;
        y = 0;
        place(p, PageHeader(p.number));
        place(p, columns);
        doc.pages.push_back(std::move(p));
        pageHasRows = false;
    };
    auto finishPage = [&] {
        Band f = footer;
        f.top = page::kBodyHeight - footer.height;
        doc.pages.back().bands.push_back(std::move(f));
        if (progress) progress(doc.pages.back().number);
    };

    startPage();
    for (;;) {
        Band detail;
        detail.kind = BandKind::Detail;
        if (!NeedData(detail)) break;
        // A band that does not fit goes to the next page; a page always takes at
        // least one, however tall.
        if (pageHasRows && y + detail.height > limit) {
            finishPage();
            startPage();
        }
        place(doc.pages.back(), std::move(detail));
        pageHasRows = true;
    }
    if (std::optional<Band> summary = Summary()) {
        summary->kind = BandKind::Summary;
        if (pageHasRows && y + summary->height > limit) {
            finishPage();
            startPage();
        }
        place(doc.pages.back(), std::move(*summary));
    }
    finishPage();
    return doc;
}

}  // namespace reports
