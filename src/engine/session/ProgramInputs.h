#pragma once
// The files the program reads for a project, in one list for both programs: nothing
// either of them writes (a spreadsheet, a grid, a PDF, a report file, a drawing, a
// configuration) may land on one of them, by name or through a link, or the project
// it came from would be destroyed.
#include <optional>
#include <string>
#include <vector>

#include "engine/interaction/Interaction.h"
#include "engine/session/Session.h"

namespace engine {

struct InputFile {
    std::string what;  // to follow "é" in a sentence: "o arquivo de alinhamento do projeto"
    std::string path;
};

// Every file a session of the open project reads or may read: the alignment file and,
// beside it, the sections file and the quantity report file; the drawing open; the
// budget configuration in use; the suite's settings file, default configuration,
// typical sections (secao_tipo/) and block symbols (simbolos/). Files that are not
// there are left out: writing a new file destroys nothing.
std::vector<InputFile> SessionInputs(const Session& session);

// Whether two paths name one file: the same file on disk, links followed, or, where
// nothing is there yet, the same place.
bool SameFile(const std::string& a, const std::string& b);

// When `output` is one of `inputs`, the sentence that refuses it, "o destino X é o
// arquivo de alinhamento do projeto, que o programa lê; gravar ali o destruiria.";
// empty otherwise. The files of `mayReplace` are the output's own (the drawing that a
// drawing save replaces, the configuration a configuration save replaces) and are no
// clash.
std::string OutputOverInput(const std::vector<InputFile>& inputs, const std::string& output,
                            const std::vector<std::string>& mayReplace = {});

// The message box's text for a save the user chose that OutputOverInput refuses
// ("O destino ... Nada foi gravado; escolha outro nome."); empty when it is no clash.
std::string SaveRefusal(const std::vector<InputFile>& inputs, const std::string& output,
                        const std::vector<std::string>& mayReplace = {});

// Asks where to write (ChooseSaveFile). A choice that is one of the session's inputs
// (other than `mayReplace`) is refused in a message box captioned by the question:
// nullopt then, as when the user cancels.
std::optional<std::string> ChooseOutputFile(Interaction& ui, const FileQuestion& q, const Session& session,
                                            const std::vector<std::string>& mayReplace = {});

}  // namespace engine
