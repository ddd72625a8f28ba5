#pragma once
// How a step ended: a button's work on the desktop, a step of --run in the batch
// runner. Done; cancelled, because the user's drawing, files or settings do not let it
// go on (no CAD application, a block or a file missing, nothing picked, the sequence
// check); or failed, on an error of the engine (a value that is no number, a file that
// cannot be read). Both programs run a step the same way (RunStep, engine/calc) and
// only differ in what they make of the outcome: the desktop shows its message, the
// batch runner prints it and stops with exit code 1.
#include <exception>
#include <optional>
#include <string>

#include "engine/interaction/Interaction.h"

namespace engine {

// A message box, as the user sees it.
struct UserMessage {
    std::string caption;
    std::string text;
    MessageIcon icon = MessageIcon::None;
    bool ownedByMainWindow = true;
    bool errorBox = false;  // the task-modal error box instead of a plain message
};

enum class StepStatus { Done, Cancelled, Failed };

struct StepOutcome {
    StepStatus status = StepStatus::Done;
    std::optional<UserMessage> message;  // why it was cancelled or failed

    static StepOutcome Done() { return {}; }
    static StepOutcome Cancelled(UserMessage why) { return {StepStatus::Cancelled, std::move(why)}; }
    static StepOutcome Failed(UserMessage why) { return {StepStatus::Failed, std::move(why)}; }
    bool IsDone() const { return status == StepStatus::Done; }
};

// Thrown where a step cannot go on; RunStep turns it into the outcome it carries. It is
// no error of the program: nothing but RunStep catches it.
class StepStopped : public std::exception {
public:
    explicit StepStopped(StepOutcome outcome) : outcome_(std::move(outcome)) {}
    const StepOutcome& Outcome() const { return outcome_; }
    const char* what() const noexcept override {
        return outcome_.message ? outcome_.message->text.c_str() : "etapa interrompida";
    }

private:
    StepOutcome outcome_;
};

// Stops the step as cancelled with this message.
[[noreturn]] inline void CancelStep(UserMessage why) { throw StepStopped(StepOutcome::Cancelled(std::move(why))); }

// The outcome of an engine error: the message ReportError shows.
StepOutcome FailedBy(const std::exception& error);

// Shows the message of an outcome, if it has one, as the box it describes.
void ShowOutcome(Interaction& ui, const StepOutcome& outcome);

}  // namespace engine
