/*
 * Binds the reference profile for a run and reads its three parameters once, tells the user how
 * many stations a drawing run left undrawn, and keeps a named progress bar shown from construction
 * until destruction.
 */
#include "engine/calc/ProfileRun.h"

#include "engine/cad/ProfileBinding.h"
#include "engine/cad/ReferenceProfile.h"

namespace engine {

void BindProfileForRun(CalcContext& ctx) {
    cad::BindReferenceProfile(ctx.cad, ctx.session.project);
    // The three results are discarded; each is read only for the check the read performs.
    const cad::ReferenceProfile& p = ctx.cad.Profile;
    (void)p.P();
    (void)p.Z0();
    (void)p.VE();
}

void TellStationsLeftOut(Interaction& ui, int stations, const std::string& why) {
    if (stations == 0) return;
    const std::string count = stations == 1 ? "1 estaca ficou" : std::to_string(stations) + " estacas ficaram";
    ui.ShowMessage("Desenho no Perfil", count + " sem desenho: " + why, MessageIcon::Information, true);
}

ProgressBar::ProgressBar(Interaction& ui, std::string name, int maximum) : ui_(ui), name_(std::move(name)) {
    ui_.ProgressShow(name_, maximum);
}

ProgressBar::~ProgressBar() { ui_.ProgressHide(name_); }

}  // namespace engine
