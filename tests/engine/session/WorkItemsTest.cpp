// The work items are declared once and everything that lists tabs, grids, fields,
// buttons, progress bars and reports follows them.
#include <gtest/gtest.h>

#include <set>

#include "engine/calc/Calculators.h"
#include "engine/startup/CommandLine.h"
#include "engine/session/Session.h"
#include "engine/session/WorkItems.h"

using namespace engine;

TEST(WorkItems, EveryNameIsDeclaredOnceAndUsed) {
    Session s;
    std::set<std::string> tabs, captions, grids, bars, reportIds, titles, pdfs;
    const std::string help = BatchUsage();
    for (const WorkItem& w : WorkItems()) {
        SCOPED_TRACE(w.tab);
        EXPECT_EQ(&WorkItemOf(w.id), &w);
        EXPECT_EQ(FindWorkItem(w.tab), &w);
        EXPECT_TRUE(tabs.insert(w.tab).second);
        EXPECT_TRUE(captions.insert(w.caption).second);
        EXPECT_TRUE(grids.insert(w.grid(s).Name()).second);
        if (const FieldSet* f = w.fields(s)) EXPECT_EQ(std::string(f->Tab()), w.tab);

        // Its buttons are rows of the calculation table; a progress bar is moved by one
        // of its calculations.
        const std::vector<const ButtonAction*> buttons = ButtonsOf(w.id);
        EXPECT_FALSE(buttons.empty());
        bool calculates = false;
        for (const ButtonAction* b : buttons) calculates = calculates || b->run;
        if (w.progressBar) {
            EXPECT_TRUE(bars.insert(w.progressBar).second);
            EXPECT_TRUE(calculates);
        }
        // Each report has its one print button, on this tab, and its file in --help.
        for (const ReportDeclaration* r : w.reports) {
            EXPECT_TRUE(reportIds.insert(r->id).second) << r->id;
            EXPECT_TRUE(titles.insert(r->title).second) << r->title;
            EXPECT_TRUE(pdfs.insert(r->pdfFile).second) << r->pdfFile;
            EXPECT_EQ(FindReportDeclaration(r->id), r);
            const ButtonAction* print = FindReportButton(r->id);
            ASSERT_NE(print, nullptr) << r->id;
            EXPECT_EQ(print->item, w.id) << r->id;
            EXPECT_NE(help.find(r->pdfFile), std::string::npos) << r->pdfFile;
        }
    }
    // No print button names a report nobody declares.
    for (const ButtonAction& a : ButtonActions())
        if (a.report) EXPECT_NE(FindReportDeclaration(a.report), nullptr) << a.button;
    EXPECT_EQ(ReportDeclarations().size(), reportIds.size());
    EXPECT_EQ(FindWorkItem("tsaux"), nullptr);
}

TEST(WorkItems, TheSessionsGridsAndFieldsFollowTheItems) {
    Session s;
    const std::vector<Grid*> grids = s.Grids();
    ASSERT_EQ(grids.size(), WorkItems().size() + 1);
    for (std::size_t i = 0; i < WorkItems().size(); ++i) EXPECT_EQ(grids[i], &WorkItems()[i].grid(s));
    EXPECT_EQ(grids.back(), &s.project.estgrid);

    // Fields come tab by tab, in the items' order.
    std::size_t item = 0;
    for (const FieldRef& f : s.Fields()) {
        while (item < WorkItems().size() && f.tab != std::string(WorkItems()[item].tab)) ++item;
        ASSERT_LT(item, WorkItems().size()) << f.name << " of " << f.tab;
    }
}

// The budget waits for the grids of the items that say so, and for no other.
TEST(WorkItems, TheBudgetWaitsForTheItemsThatFeedIt) {
    Session s;
    s.project.volgrid.SetRowCount(4);
    for (const WorkItem& w : WorkItems())
        if (w.budgetNeedsIt) w.grid(s).SetRowCount(4);
    EXPECT_FALSE(SequenceFailure(s, SequenceStep::QuantitiesForBudget));
    for (const WorkItem& w : WorkItems()) {
        if (!w.budgetNeedsIt) continue;
        SCOPED_TRACE(w.tab);
        w.grid(s).SetRowCount(3);
        EXPECT_EQ(SequenceFailure(s, SequenceStep::QuantitiesForBudget), std::string(kNeedQuantitiesForBudget));
        w.grid(s).SetRowCount(4);
    }
}
