/*
 * Decides whether the work a button depends on has been done, by reading the session's grids and
 * labels instead of keeping flags, and turns the first unmet prerequisite into a message. Each
 * predicate inspects one tab: a row count compared with volgrid's, a non-blank label, the
 * distribution result's flag, or the schedule's first total row. SequenceFailure maps a
 * SequenceStep to a short chain of these predicates. CheckSequence shows that message and returns
 * false, so a handler calls it before it touches any data.
 */
#include "engine/session/Sequence.h"

#include "engine/session/WorkItems.h"
#include "engine/text/NumberText.h"

namespace engine {

bool ServiceNoteComputed(const Session& s) {
    return s.nota.sgnt.RowCount() == s.project.volgrid.RowCount();
}

bool AllQuantitiesComputed(const Session& s) {
    const int rows = s.project.volgrid.RowCount();
    for (const WorkItem& w : WorkItems())
        if (w.budgetNeedsIt && w.grid(const_cast<Session&>(s)).RowCount() != rows) return false;
    return true;
}

bool BudgetComputed(const Session& s) { return !Trim(s.budget.Label40).empty(); }

bool DistributionComputed(const Session& s) { return s.distribution.result.computed; }

bool ScheduleComputed(const Session& s) {
    const Grid& g = s.schedule.sgcron;
    // The four total rows close the grid, so RowCount minus 4 is the first of them. With one group
    // the rows are the title, "%", "R$" and four totals: 7 - 4 = 3, the "Total do mês" row.
    const int totals = g.RowCount() - 4;  // "Total do mês" holds the whole value in column 1
    // Requiring at least 1 rejects a grid too short to hold the totals. Checking the label
    // confirms that row really is the month total, and a blank value there means nothing was
    // computed.
    return totals >= 1 && g.Cell(kCronGroup, totals) == kMonthTotalRow && !Trim(g.Cell(kCronValue, totals)).empty();
}

namespace {
bool StationGridComputed(const Session& s, const Grid& g) {
    // More than one row means at least one data row below the title. The row count must also still
    // match volgrid, so a project whose stations changed counts as not computed.
    return g.RowCount() == s.project.volgrid.RowCount() && g.RowCount() > 1 && !Trim(g.Cell(1, 1)).empty();
}
}  // namespace

bool DrainageComputed(const Session& s) { return StationGridComputed(s, s.drainage.sgdren); }

bool SpeedBumpsComputed(const Session& s) { return StationGridComputed(s, s.bumps.sglomb); }

std::optional<std::string> SequenceFailure(const Session& s, SequenceStep step) {
    switch (step) {
        case SequenceStep::None:
            return std::nullopt;
        case SequenceStep::ServiceNote:
            if (!ServiceNoteComputed(s)) return kNeedServiceNote;
            return std::nullopt;
        case SequenceStep::QuantitiesForBudget:
            if (!AllQuantitiesComputed(s)) return kNeedQuantitiesForBudget;
            return std::nullopt;
        // Checks run in order and the first failure's message wins, so missing quantities are
        // reported before a missing budget.
        case SequenceStep::QuantitiesThenBudget:
            if (!AllQuantitiesComputed(s)) return kNeedQuantitiesForPrint;
            if (!BudgetComputed(s)) return kNeedBudget;
            return std::nullopt;
        case SequenceStep::Distribution:
            if (!DistributionComputed(s)) return kNeedDistribution;
            return std::nullopt;
        case SequenceStep::Drainage:
            if (!DrainageComputed(s)) return kNeedDrainage;
            return std::nullopt;
        case SequenceStep::SpeedBumps:
            if (!SpeedBumpsComputed(s)) return kNeedSpeedBumps;
            return std::nullopt;
        case SequenceStep::Budget:
            if (!BudgetComputed(s)) return kNeedBudgetForSchedule;
            return std::nullopt;
        case SequenceStep::Memo:
            if (!BudgetComputed(s)) return kNeedBudgetForMemo;
            return std::nullopt;
        case SequenceStep::Schedule:
            if (!BudgetComputed(s)) return kNeedBudget;
            if (!ScheduleComputed(s)) return kNeedSchedule;
            return std::nullopt;
    }
    // Reached only by a value outside the listed enumerators, which then passes unchecked.
    return std::nullopt;
}

bool CheckSequence(const Session& s, SequenceStep step, Interaction& ui) {
    if (auto msg = SequenceFailure(s, step)) {
        ui.ShowMessage(kSequenceCaption, *msg, MessageIcon::None, false);
        return false;
    }
    return true;
}

}  // namespace engine
