/*
 * Gathers every file a batch command line will write, each with the option that asks for it, and
 * checks them in two passes. First each output is compared with the run's inputs: the session's
 * files plus the budget configuration, the speed-bump configuration and the schedule. Then each
 * pair of outputs is compared with each other. The first clash found ends the check with a
 * Portuguese message that names the option.
 */
#include "batch/OutputTargets.h"

#include <filesystem>
#include <vector>

#include "engine/session/ProgramInputs.h"
#include "reports/ReportRegistry.h"

namespace batch {
namespace {

// One file the run will write: the option that asks for it, its path, and the one input that
// writing it counts as saving rather than destroying.
struct Output {
    const char* option;
    std::string path;
    std::string own;  // the input this output replaces in its own right, if any
};

// Builds the list in option order. --grids yields one file per session grid plus campos.tsv, so a
// grid named campos meets the fields file in the pairwise pass. --pdf yields one file per
// registered report.
std::vector<Output> Outputs(const engine::CommandLine& cmd, const engine::Session& session) {
    std::vector<Output> outputs;
    if (!cmd.xlsxFile.empty()) outputs.push_back({"--xlsx", cmd.xlsxFile, {}});
    if (cmd.saveReport) {
        const std::string rpr = session.project.QuantityReportFileName();
        // --salvar writes the project's own report file, so that file is its own input and
        // replacing it is a save.
        outputs.push_back({"--salvar", rpr, rpr});
    }
    // The drawing save may replace only the drawing opened with it (cmd.drawingFile). Any other
    // input is still a clash.
    if (cmd.saveDrawingFile) outputs.push_back({"--salvar-desenho", *cmd.saveDrawingFile, cmd.drawingFile});
    if (!cmd.gridsDir.empty()) {
        for (const engine::Grid* g : session.Grids())
            outputs.push_back({"--grids", cmd.gridsDir + "/" + g->Name() + ".tsv", {}});
        outputs.push_back({"--grids", cmd.gridsDir + "/campos.tsv", {}});
    }
    if (!cmd.pdfDir.empty())
        for (const reports::ReportInfo& r : reports::AllReports())
            outputs.push_back({"--pdf", (std::filesystem::path(cmd.pdfDir) / r.pdfFile).string(), {}});
    return outputs;
}

}  // namespace

std::string OutputOverInput(const engine::CommandLine& cmd, const engine::Session& session) {
    std::vector<engine::InputFile> inputs = engine::SessionInputs(session);
    if (!cmd.configFile.empty()) inputs.push_back({"a configuração do orçamento (--config)", cmd.configFile});
    if (!cmd.speedBumpConfig.empty()) inputs.push_back({"a configuração de lombadas (--clb)", cmd.speedBumpConfig});
    if (!cmd.scheduleFile.empty()) inputs.push_back({"o cronograma (--cronograma)", cmd.scheduleFile});
    const std::vector<Output> outputs = Outputs(cmd, session);
    const std::string nothing = " Escolha outro destino. Nada foi executado.";
    for (const Output& out : outputs) {
        std::vector<std::string> own;
        if (!out.own.empty()) own.push_back(out.own);
        // Only the output's own input is exempted, passed as a one-element list. Outputs without
        // one pass an empty list.
        if (std::string clash = engine::OutputOverInput(inputs, out.path, own); !clash.empty())
            return std::string(out.option) + ": " + clash + nothing;
    }
    // Every pair is tried once. The message quotes the path of the later output of the pair.
    for (std::size_t i = 0; i < outputs.size(); ++i)
        for (std::size_t j = i + 1; j < outputs.size(); ++j)
            if (engine::SameFile(outputs[i].path, outputs[j].path))
                return std::string(outputs[i].option) + " e " + outputs[j].option + " gravariam o mesmo arquivo " +
                       outputs[j].path + "; um apagaria o outro." + nothing;
    return {};
}

}  // namespace batch
