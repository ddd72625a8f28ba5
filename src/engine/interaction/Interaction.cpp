/*
 * Helpers shared by both programs: error reporting through an Interaction, the profile dialog's
 * texts converted for storage, and counted nouns.
 */
#include "engine/interaction/Interaction.h"

#include "engine/Errors.h"
#include "engine/text/TypedNumber.h"

namespace engine {

void ReportError(Interaction& ui, const std::exception& error, bool ownedByMainWindow) {
    ui.ShowMessage(kErrorCaption, DescribeException(error), MessageIcon::Error, ownedByMainWindow);
}

ProfileDialogTexts StoredProfileTexts(const ProfileDialogTexts& typed) {
    // Each box's refusal names the dialog and the box, as in "Dados do Perfil, Cota Inicial".
    const std::string dialog = std::string(kProfileDialogCaption) + ", ";
    ProfileDialogTexts stored;
    stored.initialElevation = StoredNumberText(typed.initialElevation, dialog + kInitialElevationLabel);
    stored.initialChainage = StoredNumberText(typed.initialChainage, dialog + kInitialChainageLabel);
    stored.exaggeration = StoredNumberText(typed.exaggeration, dialog + kExaggerationLabel);
    return stored;
}

std::string CountOf(long long n, const char* singular, const char* plural) {
    // Only 1 and -1 take the singular, so CountOf(0, ...) gives "0 lombadas".
    return std::to_string(n) + " " + (n == 1 || n == -1 ? singular : plural);
}

}  // namespace engine
