#pragma once
// The two-line detail of the work-item reports: a station line with the station's
// own values, and below it the interval line with the values of the stretch to the
// next station on a silver bar. The last station opens no interval: its bar and
// interval texts are white and empty. Reports with a skip test leave out stations
// whose tested values are all zero.
#include <vector>

#include "reports/BandedReport.h"
#include "reports/ReportFrame.h"

namespace reports {

// One number of a station or interval line: grid column, FormatNumberText width
// and decimals, the detail cell where the text ends, and whether the skip test
// looks at it.
struct StationField {
    const char* name;
    int column;
    int width;
    int decimals;
    double right;
    bool tested = false;
};

struct StationLayout {
    QString title;
    std::vector<StationField> station;   // after the station name
    std::vector<StationField> interval;
    bool skipTest = false;       // leave out stations whose tested fields are all zero
    bool structures = false;     // rows reading "Obra de Arte" in column 1 are structures
};

inline constexpr double kStationRowHeight = 20;

// What a total of a summary is: its caption and unit, printed under it.
struct TotalCaption {
    const char* name;
    const char* text;  // "Cultura (m²)"
    double right;      // the detail cell it ends at, the total's own
};

class StationReport : public BandedReport {
public:
    StationReport(const ReportContext& ctx, const engine::Grid& grid, StationLayout layout);

protected:
    void BeforePrint() override;
    bool NeedData(Band& detail) override;
    Band PageHeader(int pageNumber) const override;
    Band PageFooter() const override;
    QString Title() const override { return layout_.title; }

    // Hook for the summary texts read at BeforePrint.
    virtual void ReadSummary() {}

    const ReportContext& ctx_;
    const engine::Grid& grid_;
    HeaderTexts header_;

private:
    bool AllTestedZero(int row) const;
    QString FieldText(const StationField& f, int row) const;
    bool IsStructure(int row) const;

    StationLayout layout_;
    int row_ = 0;  // the report row counter: the grid row the report is on
};

// The zero text a tested field is compared with: "0" for a count, "0.000" for 3 decimals.
QString ZeroText(int decimals);

}  // namespace reports

namespace reports {

// A total of a summary band: bold 10 pt, ending at detail cell `right`, with a
// thick rule above it when `ruled`.
void AddTotal(Band& band, std::string name, const QString& text, double right, double y, bool ruled = true);
// "TOTAIS" at the left of the totals line at y, and each total's caption with its unit
// in the line below; returns the height the band needs.
double AddTotalCaptions(Band& band, const std::vector<TotalCaption>& captions, double y);

}  // namespace reports
