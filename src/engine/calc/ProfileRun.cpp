#include "engine/calc/ProfileRun.h"

#include "engine/cad/ProfileBinding.h"
#include "engine/cad/ReferenceProfile.h"

namespace engine {

bool BindProfileForRun(CalcContext& ctx) {
    if (!cad::BindReferenceProfile(ctx.cad, ctx.session.project)) return false;
    const cad::ReferenceProfile& p = ctx.cad.Profile;
    (void)p.P();
    (void)p.Z0();
    (void)p.VE();
    return true;
}

ProgressBar::ProgressBar(Interaction& ui, std::string name, int maximum) : ui_(ui), name_(std::move(name)) {
    ui_.ProgressShow(name_, maximum);
}

ProgressBar::~ProgressBar() { ui_.ProgressHide(name_); }

}  // namespace engine
