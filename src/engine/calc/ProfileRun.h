#pragma once
// What the runs that read or draw on the longitudinal profile share: the bound
// reference profile with its three parameters as numbers, and a progress bar that is
// hidden again however the run ends.
#include <string>

#include "engine/calc/CalcContext.h"

namespace engine {

// Binds the reference profile into ctx.cad.Profile and checks its three texts once.
// When the binding does not happen (no CAD application, nothing picked) the step is
// cancelled (StepStopped) instead of going on with the profile of an earlier binding.
// A parameter text that is no number raises ConversionError naming it, before
// anything is drawn or counted.
void BindProfileForRun(CalcContext& ctx);

// Tells the user how many stations a drawing run left out (none: nothing is said).
void TellStationsLeftOut(Interaction& ui, int stations, const std::string& why);

// Shows a progress bar for the lifetime of the object.
class ProgressBar {
public:
    ProgressBar(Interaction& ui, std::string name, int maximum);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;
    void Set(int position) { ui_.ProgressSet(name_, position); }

private:
    Interaction& ui_;
    std::string name_;
};

}  // namespace engine
