/*
 * Turns the three stored profile texts into numbers and maps a chainage and elevation to a drawing
 * position. Each accessor parses its text again on every call, so a bad text fails wherever it is
 * first used.
 */
#include "engine/cad/ReferenceProfile.h"

#include "engine/Errors.h"
#include "engine/text/NumberText.h"

namespace engine::cad {

namespace {

// Rethrows a failed conversion with the profile and field name in front, so the user sees which
// parameter is wrong.
long double ProfileNumber(const std::string& text, const char* field) {
    try {
        return TextToNumber(text);
    } catch (const ConversionError& e) {
        throw ConversionError(std::string("Perfil de referência, ") + field + ": " + e.what());
    }
}

}  // namespace

long double ReferenceProfile::VE() const { return ProfileNumber(ExaggerationText, "deformação vertical"); }
long double ReferenceProfile::Z0() const { return ProfileNumber(InitialElevationText, "cota inicial"); }
long double ReferenceProfile::P() const { return ProfileNumber(InitialChainageText, "progressiva inicial"); }

void ReferenceProfile::Check() const {
    Z0();
    P();
    if (!(VE() > 0))
        throw ConversionError("Perfil de referência, deformação vertical: \"" + VisibleText(ExaggerationText) +
                              "\" deve ser um número maior que zero. O perfil não foi vinculado.");
}

MarkPoint ProfilePoint(const ReferenceProfile& profile, long double chainage, long double elevation) {
    // For example, X0 100, P 1000, chainage 1020 gives x 120; Y0 50, Z0 10, elevation 12 and VE 10
    // give y 70.
    return {profile.X0 + (chainage - profile.P()), profile.Y0 + (elevation - profile.Z0()) * profile.VE()};
}

}  // namespace engine::cad
