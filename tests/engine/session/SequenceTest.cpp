/*
 * Tests the rules that hold each button of the calculation table back until the steps before it
 * are computed; a button that may not run yet shows one sequence-error message. Whether a step
 * counts as computed is read from grid row counts compared with the project's volgrid. SetStations
 * and ComputeAll therefore move a session between states only by resizing grids. The button table
 * from ButtonRules.h is first checked against ButtonActions, then every rule is tried on a session
 * where nothing is computed.
 */
#include <gtest/gtest.h>

#include <set>

#include "ButtonRules.h"
#include "doubles/RecordingInteraction.h"
#include "engine/calc/Calculators.h"
#include "engine/session/Sequence.h"
#include "engine/session/WorkItems.h"

using namespace engine;

namespace {

// The volgrid row count is stations + 1. For example, 4 stations give 5 rows.
void SetStations(Session& s, int stations) { s.project.volgrid.SetRowCount(stations + 1); }

// Gives the five calculator grids the volgrid's row count, which the sequence checks read as
// computed quantities.
void ComputeAll(Session& s) {
    int rows = s.project.volgrid.RowCount();
    for (Grid* g : {&s.nota.sgnt, &s.crown.sgab, &s.clearing.sglimp, &s.bumps.sglomb, &s.drainage.sgdren})
        g->SetRowCount(rows);
}

// Every button against three states: nothing computed, quantities computed, budget computed.
TEST(Sequence, EveryButtonShowsItsMessage) {
    // The table holds every button of the calculation table, once.
    std::set<std::string> ruled;
    // The three checks together make the rule table and ButtonActions match one to one: no
    // duplicate rule, no action without a rule, and equal sizes.
    for (const auto& rule : testrules::ButtonRules()) EXPECT_TRUE(ruled.insert(rule.button).second) << rule.button;
    for (const ButtonAction& a : ButtonActions()) EXPECT_TRUE(ruled.count(a.button)) << a.button;
    EXPECT_EQ(ruled.size(), ButtonActions().size());

    Session s;
    SetStations(s, 20);
    // Twenty stations give the volgrid 21 rows against the grids' 5, so this loop sees every
    // button with nothing computed.
    for (const auto& c : testrules::ButtonRules()) {
        const ButtonAction& action = ActionOfButton(c.button);
        EXPECT_STREQ(action.caption, c.caption);
        EXPECT_STREQ(WorkItemOf(action.item).tab, c.tab);
        RecordingInteraction ui;
        bool ok = CheckSequence(s, action.check, ui);
        EXPECT_EQ(ok, c.freshMessage == nullptr) << c.button;
        if (c.freshMessage) {
            ASSERT_EQ(ui.calls.size(), 1u) << c.button;
            EXPECT_EQ(ui.calls[0].caption, "Erro de seqüência...");
            EXPECT_EQ(ui.calls[0].text, c.freshMessage);
            EXPECT_EQ(ui.calls[0].icon, MessageIcon::None);
            EXPECT_FALSE(ui.calls[0].owned);
        } else {
            EXPECT_TRUE(ui.calls.empty()) << c.button;
        }
    }

    ComputeAll(s);
    EXPECT_EQ(SequenceFailure(s, ActionOfButton("Button15").check), std::nullopt);
    EXPECT_EQ(SequenceFailure(s, ActionOfButton("Button16").check), std::string(kNeedBudget));
    EXPECT_EQ(SequenceFailure(s, ActionOfButton("Button17").check), std::string(kNeedBudget));
    // The padded number in Label40 is enough for the budget to count as computed.
    s.budget.Label40 = "  1234.56 ";
    EXPECT_EQ(SequenceFailure(s, ActionOfButton("Button16").check), std::nullopt);
    s.crown.sgab.SetRowCount(3);  // one calculator out of step is enough
    EXPECT_EQ(SequenceFailure(s, ActionOfButton("Button17").check), std::string(kNeedQuantitiesForPrint));
}

// Four stations give 5 volgrid rows, which equals every grid's starting 5 rows. Only that count
// passes at once.
TEST(Sequence, FourStationProjectPassesTheServiceNoteCheckAtOnce) {
    // The state is a row-count comparison and every grid starts with 5 rows.
    for (int stations : {3, 4, 5}) {
        Session s;
        SetStations(s, stations);
        EXPECT_EQ(ServiceNoteComputed(s), stations == 4) << stations;
    }
}

TEST(Sequence, WithoutAProjectNothingButTheFreeButtonsRun) {
    Session s;  // design-time counts: everything equals 5
    EXPECT_TRUE(ServiceNoteComputed(s));
    EXPECT_TRUE(AllQuantitiesComputed(s));
    EXPECT_FALSE(BudgetComputed(s));
}

}  // namespace
