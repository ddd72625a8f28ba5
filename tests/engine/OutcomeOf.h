#pragma once
// How a run function ended, as RunStep would report it: done, or the outcome a
// StepStopped carried. Engine errors go through, as they go through to RunStep.
#include "engine/interaction/StepOutcome.h"

namespace engine {

template <class F>
StepOutcome OutcomeOf(F&& run) {
    try {
        run();
    } catch (const StepStopped& stop) {
        return stop.Outcome();
    }
    return StepOutcome::Done();
}

// The message text of an outcome, empty when it has none.
inline std::string MessageOf(const StepOutcome& outcome) { return outcome.message ? outcome.message->text : ""; }

}  // namespace engine
