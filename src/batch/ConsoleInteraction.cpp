#include "batch/ConsoleInteraction.h"

namespace batch {

void ConsoleInteraction::ShowMessage(const std::string& caption, const std::string& text, engine::MessageIcon icon,
                                     bool) {
    ++messagesShown;
    if (icon == engine::MessageIcon::Error) {
        err_ << "ERRO: ";
        if (caption != engine::kErrorCaption) err_ << caption << ": ";
        err_ << text << "\n";
        return;
    }
    err_ << caption << ": " << text << "\n";
}

void ConsoleInteraction::ShowErrorBox(const std::string& caption, const std::string& text) {
    ++errorsShown;
    err_ << "ERRO - " << caption << ": " << text << "\n";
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
