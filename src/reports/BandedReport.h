#pragma once
// A banded report: page header, column header, detail bands obtained one by one
// through NeedData, an optional summary after the last detail, and a page footer at
// the bottom of every page. Run() lays the bands out on pages of the report's paper,
// then numbers them "Folha: n de N" once their count is known and writes their numbers
// in the report's style; nothing is drawn here.
#include <functional>
#include <optional>
#include <vector>

#include "reports/Band.h"

namespace reports {

class BandedReport {
public:
    explicit BandedReport(Paper paper = Paper::Letter, NumberStyle numbers = NumberStyle::Point)
        : paper_(paper), numbers_(numbers) {}
    virtual ~BandedReport() = default;

    // Builds every page afresh: BeforePrint first, then the rows from the first.
    // progress, when given, hears each finished page.
    ReportDocument Run(const std::function<void(int page)>& progress = {});

protected:
    // Lays the pages out on the turned sheet (before Run).
    void SetLandscape(bool landscape) { landscape_ = landscape; }
    bool Landscape() const { return landscape_; }

    // Fills the header and summary texts and sets the row counter back to 0.
    virtual void BeforePrint() = 0;
    // Loads the next row into `detail` and answers whether there was one.
    virtual bool NeedData(Band& detail) = 0;
    virtual Band PageHeader(int pageNumber) const = 0;
    virtual Band ColumnHeader() const = 0;
    virtual std::optional<Band> Summary() const { return std::nullopt; }
    // Bands after the summary (diagrams): each on the page it fits on, or on the next.
    virtual std::vector<Band> Appendix() const { return {}; }
    virtual Band PageFooter() const = 0;
    virtual QString Title() const = 0;

private:
    Paper paper_;
    NumberStyle numbers_;
    bool landscape_ = false;
};

// The sheet number of a page header: "Folha: 2 de 7".
QString SheetText(int page, int pages);

}  // namespace reports
