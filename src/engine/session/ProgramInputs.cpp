/*
 * Lists the files a session reads and checks a chosen output path against them, so that no save
 * lands on an input. SessionInputs builds the list, keeping only regular files that exist.
 * SameFile compares paths by device and inode, or by resolved location when neither exists yet.
 * OutputOverInput and SaveRefusal word the clash, and ChooseOutputFile asks for a path and refuses
 * it in a message box.
 */
#include "engine/session/ProgramInputs.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "engine/catalogue/BudgetConfiguration.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// An empty path is never passed to stat and counts as absent; stat follows links, so st describes
// the file a link points to.
bool Exists(const std::string& path, struct stat& st) { return !path.empty() && ::stat(path.c_str(), &st) == 0; }

void AddIfPresent(std::vector<InputFile>& inputs, const char* what, const std::string& path) {
    struct stat st {};
    // Directories, and paths stat cannot reach, are left out.
    if (Exists(path, st) && S_ISREG(st.st_mode)) inputs.push_back({what, path});
}

// Every file of a folder of the suite: which of them a run reads depends on the
// project (its typical sections) and the drawing (its blocks).
void AddFolder(std::vector<InputFile>& inputs, const char* what, const fs::path& folder) {
    std::error_code ec;
    // Errors go into ec instead of throwing: a missing folder adds nothing, and an error while
    // stepping ends the loop, keeping what was added.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        AddIfPresent(inputs, what, it->path().string());
}

}  // namespace

std::vector<InputFile> SessionInputs(const Session& session) {
    std::vector<InputFile> inputs;
    const ProjectModel& project = session.project;
    // All three project files are found through the alignment file's name, so without it none is
    // listed.
    if (!project.AlignmentFileName.empty()) {
        AddIfPresent(inputs, "o arquivo de alinhamento do projeto", project.AlignmentFileName);
        AddIfPresent(inputs, "o arquivo de seções do projeto", project.ProjectFileName());
        AddIfPresent(inputs, "o relatório de quantitativos do projeto", project.QuantityReportFileName());
    }
    AddIfPresent(inputs, "o desenho aberto", session.drawingFile);
    AddIfPresent(inputs, "a configuração do orçamento em uso", session.config.Label3);
    if (!session.suiteDir.empty()) {
        const fs::path suite(session.suiteDir);
        AddIfPresent(inputs, "o arquivo de configurações do sistema", (suite / "dorvan.ini").string());
        AddIfPresent(inputs, "a configuração padrão do orçamento", DefaultConfigurationPath(session.suiteDir));
        AddFolder(inputs, "um arquivo de seção tipo do sistema", suite / "secao_tipo");
        AddFolder(inputs, "um desenho de símbolos do sistema", suite / "simbolos");
    }
    return inputs;
}

bool SameFile(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    struct stat sa {}, sb {};
    const bool hasA = Exists(a, sa), hasB = Exists(b, sb);
    // Both exist: they are one file when device and inode match, which also catches a hard link or
    // a symbolic link to an input.
    if (hasA && hasB) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    // Only one exists, so they cannot be one file.
    if (hasA != hasB) return false;
    std::error_code ea, eb;
    // Neither exists: the two resolved places are compared, and a failure in either resolution
    // makes them different.
    const fs::path pa = fs::weakly_canonical(fs::absolute(a), ea), pb = fs::weakly_canonical(fs::absolute(b), eb);
    return !ea && !eb && pa == pb;
}

std::string OutputOverInput(const std::vector<InputFile>& inputs, const std::string& output,
                            const std::vector<std::string>& mayReplace) {
    // The output's own file is passed over by its name, not by what it is: the same
    // file under another input's name (a report file that links to the alignment file)
    // is still that input.
    auto own = [&](const std::string& path) {
        // Normalised lexically only, without following links, so mayReplace matches by name.
        const fs::path name = fs::absolute(path).lexically_normal();
        return std::any_of(mayReplace.begin(), mayReplace.end(), [&](const std::string& m) {
            return !m.empty() && fs::absolute(m).lexically_normal() == name;
        });
    };
    // The first clashing input, in SessionInputs' order, is named in the sentence.
    for (const InputFile& in : inputs)
        if (!own(in.path) && SameFile(output, in.path))
            return "o destino " + output + " é " + in.what + " (" + in.path +
                   "), que o programa lê; gravar ali o destruiria.";
    return {};
}

std::string SaveRefusal(const std::vector<InputFile>& inputs, const std::string& output,
                        const std::vector<std::string>& mayReplace) {
    std::string clash = OutputOverInput(inputs, output, mayReplace);
    if (clash.empty()) return clash;
    // Capitalises the leading "o" so the sentence can open the message.
    clash[0] = 'O';
    return clash + " Nada foi gravado; escolha outro nome.";
}

std::optional<std::string> ChooseOutputFile(Interaction& ui, const FileQuestion& q, const Session& session,
                                            const std::vector<std::string>& mayReplace) {
    std::optional<std::string> path = ui.ChooseSaveFile(q);
    if (!path) return path;
    const std::string refusal = SaveRefusal(SessionInputs(session), *path, mayReplace);
    if (refusal.empty()) return path;
    ui.ShowMessage(q.caption, refusal, MessageIcon::Warning, true);
    // A refused path looks like a cancel to the caller.
    return std::nullopt;
}

}  // namespace engine
