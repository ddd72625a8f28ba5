/*
 * Builds the physical-financial schedule grid from the budget. ScheduleGroups reads each group's
 * value in cents, and PlanOf turns a group's typed or equal shares into hundredths of a percent.
 * RefreshSchedule writes the group rows, the month values and the four total rows. Rounding goes
 * through RoundDiv, and the last month with a share and the last group absorb the remainders, so
 * all sums close to the cent. TakeTypedShares reads the % rows back into the tab's typed shares
 * for the next refresh, and ReadScheduleTotals relies on the total rows being the grid's last
 * four.
 */
#include "engine/budget/Schedule.h"

#include <algorithm>
#include <cmath>

#include "engine/Errors.h"
#include "engine/budget/Budget.h"
#include "engine/catalogue/BudgetConfiguration.h"
#include "engine/distribution/Distribution.h"
#include "engine/session/Sequence.h"
#include "engine/text/NumberText.h"
#include "engine/text/TypedNumber.h"

namespace engine {
namespace {

constexpr long long kWhole = 10000;  // 100.00 % in hundredths of a percent
// Gray for the % cells of a group spread in equal shares, to set them apart from typed ones.
constexpr Rgb kAutomaticShare{110, 110, 110};

// num / den rounded half away from zero, without overflow for any value in cents.
long long RoundDiv(long long num, long long mul, long long den) {
    const __int128 n = static_cast<__int128>(num) * mul;
    const __int128 q = n / den, r = n % den;
    // Twice the remainder against the divisor decides the rounding. RoundDiv(10000, 1, 6) is 1666
    // with remainder 4, and 8 ≥ 6 gives 1667; RoundDiv(10000, 1, 3) leaves remainder 1 and gives
    // 3333.
    const bool away = 2 * (r < 0 ? -r : r) >= (den < 0 ? -den : den);
    if (!away) return static_cast<long long>(q);
    // Away from zero means one step down when exactly one of n and den is negative.
    return static_cast<long long>(q + (((n < 0) != (den < 0)) ? -1 : 1));
}

std::string Money(long long cents) { return Decimal(cents, 2); }

// Whole cents of a money value: 12.34 gives 1234.
long long CentsOf(long double value) { return std::llround(value * 100); }

// Resets the grid to its titles with `months` month columns; nothing of a longer
// schedule stays beyond them.
void ResetGrid(Grid& g, int months) {
    // Cutting to no rows before the title row drops the rows of an earlier, longer schedule; with
    // months 0 only the fixed columns remain.
    g.SetRowCount(0);
    g.SetRowCount(1);
    g.SetColCount(kCronFirstMonth + months);
    for (int c = 0; c < static_cast<int>(kScheduleTitles.size()); ++c) g.SetCell(c, 0, kScheduleTitles[c]);
    for (int m = 0; m < months; ++m) {
        const int c = kCronFirstMonth + m;
        g.SetCell(c, 0, "Mês " + std::to_string(m + 1));
        ColumnFormat& f = g.Column(c);
        f.number = true;
        f.align = CellAlign::Right;
        f.width = 92;
    }
}

// Locks the row's cells from fromCol to the last column.
void Lock(Grid& g, int row, int fromCol) {
    for (int c = fromCol; c < g.ColCount(); ++c) g.Style(c, row).locked = true;
}

// The shares of one group, in hundredths, month by month; the refusal when they do not
// add up to 100.00 or one is no share.
struct GroupPlan {
    // One share per month, in hundredths of a percent; 0 for a blank or refused month.
    std::vector<long long> shares;
    std::vector<std::string> shown;  // what the "%" row shows: blank, a share, or a text refused
    // True while the group has no typed shares.
    bool automatic = true;
    // The first problem found; empty when the shares may be spread.
    std::string refusal;
};

GroupPlan PlanOf(const ScheduleTab& t, const std::string& group, int months) {
    GroupPlan p;
    // Equal shares are the default, shown as 2-decimal texts: 6 months give 16.67 five times and
    // 16.65 for the last.
    p.shares = EqualShares(months);
    for (long long share : p.shares) p.shown.push_back(Money(share));
    const GroupShares* typed = TypedShares(t, group);
    if (!typed) return p;
    p.automatic = false;
    long double sum = 0;
    for (int m = 0; m < months; ++m) {
        // Months past those typed read as blank, so a shorter typed list leaves 0 in the remaining
        // months.
        const std::string text = m < static_cast<int>(typed->months.size()) ? Trim(typed->months[m]) : "";
        try {
            p.shares[m] = ShareHundredths(text, group, m + 1);
            p.shown[m] = text.empty() ? "" : Money(p.shares[m]);
        } catch (const ConversionError& e) {
            // A refused month keeps its text as typed for the % row and counts 0; only the first
            // refusal is kept.
            p.shares[m] = 0;
            p.shown[m] = text;
            if (p.refusal.empty()) p.refusal = e.what();
            continue;
        }
        // The sum uses the typed values, not the hundredths: 33.333 typed three times sums to
        // 99.999 and passes the 0.005 tolerance below.
        if (!text.empty()) sum += *ParseTypedNumber(text);
    }
    // The sum is checked only when every month held a valid share.
    if (p.refusal.empty() && std::fabs(static_cast<double>(sum - 100)) > 0.005)
        p.refusal = "As parcelas do grupo \"" + group + "\" no cronograma somam " + FixedText(sum, 2) +
                    " %, e não 100.00 %, nos " + std::to_string(months) + " meses do prazo.";
    return p;
}

}  // namespace

std::vector<ScheduleGroup> ScheduleGroups(const Session& s) {
    const BudgetTab& b = s.budget;
    const Grid& g = b.sgorc;
    std::vector<ScheduleGroup> groups;
    for (int row = 1; row < g.RowCount(); ++row) {
        // A header opens a group named by its description; a sub total sets the value of the group
        // opened last, and a sub total above every header is ignored.
        if (IsGroupHeader(g, row)) groups.push_back({g.Cell(kColDescricao, row), 0});
        if (!IsSubTotal(g, row) || groups.empty()) continue;
        const std::optional<long double> v = ParseNumber(g.Cell(kColValorTotal, row));
        if (!v)
            throw ConversionError("O Sub Total do grupo \"" + groups.back().name + "\" no orçamento, \"" +
                                  VisibleText(g.Cell(kColValorTotal, row)) + "\", não é um número.");
        groups.back().cents = CentsOf(*v);
    }
    // With a BDI, the groups add up to the price with it, to the cent.
    const std::string withBdi = Trim(b.lblTotalComBdi);
    // Without a BDI total, or without groups, the sub totals are kept as they are.
    if (withBdi.empty() || groups.empty()) return groups;
    const std::optional<long double> price = ParseNumber(withBdi);
    if (!price) throw ConversionError("O \"PREÇO TOTAL COM BDI\", \"" + VisibleText(withBdi) + "\", não é um número.");
    // The BDI raises each group but the last. For example, 100.00 and 200.00 with 25 % and a price
    // of 375.00 give 12500 cents and 37500 − 12500 = 25000 cents.
    const long double factor = 1 + BdiPercent(b.bdi) / 100;
    long long others = 0;
    for (std::size_t i = 0; i + 1 < groups.size(); ++i) {
        groups[i].cents = std::llround(groups[i].cents * factor);
        others += groups[i].cents;
    }
    groups.back().cents = CentsOf(*price) - others;
    return groups;
}

int ScheduleTerm(const ScheduleTab& t) {
    const std::optional<long long> months = ParseInteger(t.ecron1);
    if (!months || *months < 1 || *months > kMaxScheduleTerm)
        throw ConversionError("O prazo do cronograma (Prazo (meses)) deve ser um número inteiro de 1 a " +
                              std::to_string(kMaxScheduleTerm) + "; recebido: \"" + VisibleText(t.ecron1) + "\".");
    return static_cast<int>(*months);
}

std::vector<long long> EqualShares(int months) {
    // No months, no shares.
    if (months < 1) return {};
    // Every month gets 10000 / months rounded, and the last the remainder: with 7 months, 1429 × 6
    // = 8574, so the last gets 1426.
    std::vector<long long> shares(months, RoundDiv(kWhole, 1, months));
    shares.back() = kWhole - shares.back() * (months - 1);
    return shares;
}

long long ShareHundredths(const std::string& typed, const std::string& group, int month) {
    // Blank gives 0 before parsing; the range check keeps the result within 0 to 10000.
    if (Trim(typed).empty()) return 0;
    const std::optional<long double> v = ParseTypedNumber(typed);
    if (!v || *v < 0 || *v > 100)
        throw ConversionError("Cronograma, grupo \"" + group + "\", mês " + std::to_string(month) + ": \"" +
                              VisibleText(Trim(typed)) + "\" não é uma parcela válida (um número de 0 a 100).");
    return std::llround(*v * 100);
}

const GroupShares* TypedShares(const ScheduleTab& t, const std::string& group) {
    // The first entry of the group is the one used.
    for (const GroupShares& g : t.shares)
        if (g.group == group) return &g;
    return nullptr;
}

void SetTypedShares(ScheduleTab& t, GroupShares shares) {
    // A list with no non-blank month is no typed plan: the group's entry is removed, and the group
    // goes back to equal shares.
    const bool any = std::any_of(shares.months.begin(), shares.months.end(),
                                 [](const std::string& m) { return !Trim(m).empty(); });
    // At most one entry per group is kept: an existing entry is replaced in place, keeping its
    // position.
    auto it = std::find_if(t.shares.begin(), t.shares.end(), [&](const GroupShares& g) { return g.group == shares.group; });
    if (!any) {
        if (it != t.shares.end()) t.shares.erase(it);
    } else if (it != t.shares.end()) {
        *it = std::move(shares);
    } else {
        t.shares.push_back(std::move(shares));
    }
}

std::vector<std::string> RefreshSchedule(Session& s) {
    ScheduleTab& t = s.schedule;
    Grid& g = t.sgcron;
    int months = 0;
    std::vector<ScheduleGroup> groups;
    try {
        months = ScheduleTerm(t);
        ResetGrid(g, months);
        // While the budget is not computed, the grid keeps only its titles and month columns, and
        // no refusal is given.
        if (!BudgetComputed(s)) return {};
        groups = ScheduleGroups(s);
    } catch (const ConversionError& e) {
        // months is still 0 when the term itself failed, so the grid then has no month columns; a
        // failing group sub total keeps the term's months.
        ResetGrid(g, months);
        return {e.what()};
    }

    long long total = 0;
    // total is the sum of the group values and the base of every weight and percent below.
    for (const ScheduleGroup& gr : groups) total += gr.cents;
    std::vector<std::string> refusals;
    std::vector<long long> monthTotals(months, 0);
    int row = 1;
    for (const ScheduleGroup& gr : groups) {
        const GroupPlan plan = PlanOf(t, gr.name, months);
        const int shareRow = row++, valueRow = row++;
        g.SetRowCount(row);
        g.SetCell(kCronGroup, shareRow, gr.name);
        g.SetCell(kCronKind, shareRow, kShareRow);
        g.SetCell(kCronGroup, valueRow, gr.name);
        g.SetCell(kCronKind, valueRow, kValueRow);
        g.SetCell(kCronValue, valueRow, Money(gr.cents));
        // Weight is the group's share of the total in hundredths: 25000 of 37500 cents gives 6667,
        // shown as 66.67.
        g.SetCell(kCronWeight, valueRow, Money(total == 0 ? 0 : RoundDiv(gr.cents, kWhole, total)));
        // From the value column on, only the month cells of the % row stay editable;
        // TakeTypedShares reads them back.
        Lock(g, shareRow, kCronValue);
        for (int c = kCronFirstMonth; c < g.ColCount(); ++c) g.Style(c, shareRow).locked = false;
        Lock(g, valueRow, kCronValue);
        for (int m = 0; m < months; ++m) {
            const int c = kCronFirstMonth + m;
            g.SetCell(c, shareRow, plan.shown[m]);
            if (plan.automatic) g.Style(c, shareRow).fontColor = kAutomaticShare;
        }
        // A refused group keeps its % row and gets a red name and no month values.
        if (!plan.refusal.empty()) {
            refusals.push_back(plan.refusal);
            g.Style(kCronGroup, shareRow).fontColor = colors::kRed;
            continue;
        }
        // Each month its share of the value, the last month with a share the rest.
        int last = -1;
        for (int m = 0; m < months; ++m)
            if (plan.shares[m] > 0) last = m;
        long long given = 0;
        for (int m = 0; m < months; ++m) {
            // Months with no share get no value, not a 0.
            if (plan.shares[m] <= 0) continue;
            const long long cents = m == last ? gr.cents - given : RoundDiv(gr.cents, plan.shares[m], kWhole);
            given += cents;
            monthTotals[m] += cents;
            g.SetCell(kCronFirstMonth + m, valueRow, Money(cents));
        }
    }

    // The four total rows follow the groups, and their kinds alternate between value and share
    // like the group rows.
    const char* totalRows[] = {kMonthTotalRow, kMonthPercentRow, kAccumulatedRow, kAccumulatedPercentRow};
    const char* totalKinds[] = {kValueRow, kShareRow, kValueRow, kShareRow};
    const int first = row;
    g.SetRowCount(row + 4);
    for (int k = 0; k < 4; ++k) {
        g.SetCell(kCronGroup, first + k, totalRows[k]);
        g.SetCell(kCronKind, first + k, totalKinds[k]);
        Lock(g, first + k, kCronValue);
        for (int c = 0; c < g.ColCount(); ++c) g.Style(c, first + k).bold = true;
    }
    // With any refusal the total rows keep their titles only, since the month totals would miss
    // the refused groups.
    if (!refusals.empty()) return refusals;
    g.SetCell(kCronValue, first, Money(total));
    long long accumulated = 0;
    for (int m = 0; m < months; ++m) {
        const int c = kCronFirstMonth + m;
        // The last month's accumulated percent is 100.00 whenever the total is not 0, because
        // every group's months add up to its value.
        accumulated += monthTotals[m];
        const auto percent = [total](long long cents) { return Money(total == 0 ? 0 : RoundDiv(cents, kWhole, total)); };
        g.SetCell(c, first, Money(monthTotals[m]));
        g.SetCell(c, first + 1, percent(monthTotals[m]));
        g.SetCell(c, first + 2, Money(accumulated));
        g.SetCell(c, first + 3, percent(accumulated));
    }
    return {};
}

void ComputeSchedule(Session& s) {
    if (const std::vector<std::string> refusals = RefreshSchedule(s); !refusals.empty())
        throw ConversionError(refusals.front());
}

ScheduleTotals ReadScheduleTotals(const Session& s) {
    ScheduleTotals totals;
    // An uncomputed schedule gives empty lists.
    if (!ScheduleComputed(s)) return totals;
    const Grid& g = s.schedule.sgcron;
    // Reads the last four rows as RefreshSchedule lays them out: the month totals and, three rows
    // further on, the accumulated percent; a cell that is no number reads 0.
    const int first = g.RowCount() - 4;
    for (int c = kCronFirstMonth; c < g.ColCount(); ++c) {
        totals.month.push_back(ParseNumber(g.Cell(c, first)).value_or(0));
        totals.accumulatedPercent.push_back(ParseNumber(g.Cell(c, first + 3)).value_or(0));
    }
    return totals;
}

void TakeTypedShares(ScheduleTab& t) {
    const Grid& g = t.sgcron;
    // The months are the grid's month columns, not the tab's term text.
    const int months = g.ColCount() - kCronFirstMonth;
    const std::vector<long long> equal = EqualShares(months);
    for (int row = 1; row < g.RowCount(); ++row) {
        // A group's "%" row is followed by its "R$" row; the total rows are not the user's.
        const bool groupRow = row + 1 < g.RowCount() && g.Cell(kCronKind, row) == kShareRow &&
                              g.Cell(kCronKind, row + 1) == kValueRow &&
                              g.Cell(kCronGroup, row + 1) == g.Cell(kCronGroup, row);
        if (!groupRow) continue;
        GroupShares typed{g.Cell(kCronGroup, row), {}};
        bool readsEqual = true;
        for (int m = 0; m < months; ++m) {
            std::string text = Trim(g.Cell(kCronFirstMonth + m, row));
            const std::optional<long double> v = ParseTypedNumber(text);
            // A month that is no number, or that rounds to anything but the equal share, makes the
            // row typed.
            readsEqual = readsEqual && v && std::llround(*v * 100) == equal[m];
            typed.months.push_back(std::move(text));
        }
        // A row reading the equal shares is stored as no typed shares, so SetTypedShares removes
        // the group's entry and the group stays automatic.
        if (readsEqual) typed.months.clear();
        SetTypedShares(t, std::move(typed));
    }
}

}  // namespace engine
