#include "batch/OutputTargets.h"

#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "engine/catalogue/BudgetConfiguration.h"
#include "reports/ReportRegistry.h"

namespace batch {
namespace {

struct Input {
    std::string what;  // "o arquivo de alinhamento" ...
    std::string path;
};

struct Output {
    const char* option;
    std::string path;
    bool mayReplaceDrawing = false;
};

// The same file, links followed: same device and inode. A file that does not exist
// is nobody's input.
bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    if (a.empty() || b.empty() || ::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

std::string OutputOverInput(const engine::CommandLine& cmd, const engine::Session& session) {
    const engine::ProjectModel& project = session.project;
    std::vector<Input> inputs = {
        {"o arquivo de alinhamento", cmd.alignmentFile},
        {"o arquivo de seções", project.ProjectFileName()},
        {"o desenho aberto com --desenho", cmd.drawingFile},
        {"a configuração do orçamento (--config)", cmd.configFile},
        {"a configuração de lombadas (--clb)", cmd.speedBumpConfig},
        {"o cronograma (--cronograma)", cmd.scheduleFile},
        {"a configuração padrão do orçamento", engine::DefaultConfigurationPath(session.suiteDir)},
        {"o arquivo de configurações do sistema", session.suiteDir + "/dorvan.ini"},
    };
    std::vector<Output> outputs;
    if (!cmd.xlsxFile.empty()) outputs.push_back({"--xlsx", cmd.xlsxFile});
    if (cmd.saveDrawingFile) outputs.push_back({"--salvar-desenho", *cmd.saveDrawingFile, true});
    if (!cmd.gridsDir.empty()) {
        for (const engine::Grid* g : session.Grids()) outputs.push_back({"--grids", cmd.gridsDir + "/" + g->Name() + ".tsv"});
        outputs.push_back({"--grids", cmd.gridsDir + "/campos.tsv"});
    }
    if (!cmd.pdfDir.empty())
        for (const reports::ReportInfo& r : reports::AllReports())
            outputs.push_back({"--pdf", (std::filesystem::path(cmd.pdfDir) / r.pdfFile).string()});

    for (const Output& out : outputs)
        for (const Input& in : inputs) {
            if (out.mayReplaceDrawing && in.path == cmd.drawingFile) continue;
            if (SameFile(out.path, in.path))
                return std::string(out.option) + ": o destino " + out.path + " é " + in.what +
                       " que esta execução lê; gravar ali o destruiria. Escolha outro destino. Nada foi executado.";
        }
    return {};
}

}  // namespace batch
