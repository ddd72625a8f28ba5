#pragma once
// "Cronograma Físico-Financeiro": the term, the budget's groups spread over its months
// (the "%" rows are the user's), and the chart of the months' totals.
#include "desktop/tabs/TabPage.h"

class QLabel;

namespace desktop {

class ScheduleChart;

class ScheduleTabPage : public TabPage {
    Q_OBJECT
public:
    ScheduleTabPage(engine::Session& session, engine::Interaction& ui, HandlerHost& host, QWidget* parent = nullptr);

    GridView* sgcron() const { return sgcron_; }
    // Why the schedule has no totals (shares that do not add up, a term out of range);
    // empty when it is whole.
    QLabel* Refusal() const { return refusal_; }
    ScheduleChart* Chart() const { return chart_; }

    // The schedule follows the budget and the shares: it is computed again, then shown.
    void ReadSession() override;

protected:
    // The term was typed (or undone): the schedule follows.
    void FieldEdited() override;

private:
    // The user typed, pasted or undid shares.
    void sharesEdited();

    GridView* sgcron_;
    QLabel* refusal_;
    ScheduleChart* chart_;
};

}  // namespace desktop
