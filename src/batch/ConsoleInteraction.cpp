#include "batch/ConsoleInteraction.h"

#include "engine/Errors.h"

namespace batch {
namespace {

// Message boxes break lines with CR LF (some with a lone CR); on a terminal a CR would
// send the rest of the line over its start, so each becomes a plain line break.
std::string ConsoleText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            out += text[i];
        } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
            out += '\n';
        }
    }
    // A value quoted from a file may hold NUL, ESC or other controls: shown, not obeyed.
    return engine::VisibleMessage(out);
}

}  // namespace

void ConsoleInteraction::ShowMessage(const std::string& caption, const std::string& text, engine::MessageIcon icon,
                                     bool) {
    ++messagesShown;
    if (icon == engine::MessageIcon::Error) {
        err_ << "ERRO: ";
        if (!caption.empty() && caption != engine::kErrorCaption) err_ << caption << ": ";
        err_ << ConsoleText(text) << "\n";
        return;
    }
    // A box without a caption says only its text.
    if (!caption.empty()) err_ << caption << ": ";
    err_ << ConsoleText(text) << "\n";
}

void ConsoleInteraction::ShowErrorBox(const std::string& caption, const std::string& text) {
    ++errorsShown;
    err_ << "ERRO - " << caption << ": " << ConsoleText(text) << "\n";
}

engine::ProfileDialogTexts ConsoleInteraction::AskProfileData(const engine::ProfileDialogTexts& initial) {
    if (profileAnswer) return *profileAnswer;
    err_ << "Dados do Perfil: sem --perfil, valem os valores propostos (cota " << initial.initialElevation
              << ", progressiva " << initial.initialChainage << ", deformação " << initial.exaggeration << ").\n";
    return initial;
}

std::optional<std::string> ConsoleInteraction::ChooseOpenFile(const engine::FileQuestion& q) {
    err_ << q.caption << ": nenhuma escolha de arquivo em lote.\n";
    return std::nullopt;
}

std::optional<std::string> ConsoleInteraction::ChooseSaveFile(const engine::FileQuestion& q) {
    err_ << q.caption << ": nenhuma escolha de arquivo em lote.\n";
    return std::nullopt;
}

}  // namespace batch
