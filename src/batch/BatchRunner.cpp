#include "batch/BatchRunner.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "batch/ConsoleInteraction.h"
#include "batch/ProfileOption.h"
#include "engine/Errors.h"
#include "engine/budget/BudgetConfigurationCommands.h"
#include "engine/catalogue/BudgetConfiguration.h"
#include "engine/budget/BudgetSpreadsheet.h"
#include "engine/calc/Calculators.h"
#include "engine/calc/SpeedBumpConfig.h"
#include "engine/cad/NoWindowSystem.h"
#include "engine/cad/workspace/WorkspaceCad.h"
#include "engine/startup/ProjectReader.h"
#include "engine/reportfile/QuantityReportFile.h"
#include "engine/startup/CommandLine.h"
#include "engine/session/Sequence.h"
#include "engine/session/Session.h"
#include "engine/session/SessionExport.h"
#include "engine/startup/SuiteFolder.h"
#include "engine/text/AtomicFile.h"
#include "reports/PdfExport.h"

namespace batch {
namespace {

namespace fs = std::filesystem;

// What is wrong with a path the command line names as a file to read, or empty.
std::string CheckInputFile(const std::string& path, const char* what) {
    if (std::string why = engine::RegularFileProblem(path); !why.empty()) return std::string(what) + " " + path + " " + why + ".";
    return {};
}

}  // namespace

int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    auto usage = [&err](const std::string& message) {
        err << "quantitativos-lote: " << message << "\n";
        return kExitUsage;
    };
    const engine::CommandLine cmd = engine::ParseCommandLine(args, engine::Program::Batch);
    if (!cmd.error.empty()) return usage(cmd.error);
    if (cmd.help) {
        out << engine::BatchUsage();
        return kExitSuccess;
    }
    if (cmd.alignmentFile.empty()) return usage("Informe o arquivo de alinhamento. Use --help para ver as opções.");
    if (auto e = CheckInputFile(cmd.alignmentFile, "O arquivo de alinhamento"); !e.empty()) return usage(e);
    if (!cmd.suiteDir.empty() && !fs::is_directory(cmd.suiteDir))
        return usage("A pasta do sistema " + cmd.suiteDir + " não existe.");
    std::optional<engine::ProfileDialogTexts> profile;
    if (cmd.profile) {
        std::string error;
        if (!(profile = ParseProfileOption(*cmd.profile, error))) return usage(error);
    }
    if (!cmd.speedBumpConfig.empty())
        if (auto e = CheckInputFile(cmd.speedBumpConfig, "A configuração de lombadas"); !e.empty()) return usage(e);
    if (cmd.saveDrawingFile && cmd.drawingFile.empty())
        return usage("A opção --salvar-desenho precisa de um desenho aberto com --desenho.");
    if (!cmd.drawingFile.empty())
        if (auto e = CheckInputFile(cmd.drawingFile, "O desenho"); !e.empty()) return usage(e);
    if (!cmd.configFile.empty())
        if (auto e = CheckInputFile(cmd.configFile, "A configuração do orçamento"); !e.empty()) return usage(e);
    const bool budget = std::find(cmd.steps.begin(), cmd.steps.end(), "orcamento") != cmd.steps.end();

    engine::Session session;
    session.suiteDir = engine::ResolveSuiteDir(cmd.suiteDir);
    session.project.AlignmentFileName = cmd.alignmentFile;
    // Field names and check-box values are tried on a scratch session before anything
    // runs, so a misspelt one costs nothing.
    {
        engine::Session scratch;
        for (const auto& [name, value] : cmd.fields) {
            try {
                engine::SetFieldText(scratch, name, value);
            } catch (const engine::EngineError& e) {
                return usage(std::string("--campo: ") + e.what() + " Nada foi executado.");
            }
        }
    }

    ConsoleInteraction ui(err);
    ui.profileAnswer = profile;
    // The drawing of --desenho stands in for the CAD application's open drawing; there
    // is no screen, so no window comes forward and an on-screen pick selects nothing.
    engine::cad::NoWindowSystem windows;
    engine::cad::WorkspaceCad cad(windows, ui);
    engine::CalcContext ctx{session, ui, cad.Bridge()};

    int status = kExitSuccess;
    auto fail = [&](const std::exception& e) {
        engine::ReportError(ui, e);
        status = kExitFailure;
    };
    if (!cmd.drawingFile.empty()) {
        // A drawing that cannot be read is no mistake of the command line: the run
        // fails before anything is computed.
        try {
            cad.Workspace()->Open(cmd.drawingFile);
        } catch (const std::exception& e) {
            engine::ReportError(ui, e);
            return kExitFailure;
        }
    }
    try {
        // A refused alignment file ends the run, as it ends the desktop program.
        if (engine::LoadProject(session, ui) == engine::LoadOutcome::Rejected) return kExitFailure;
        // After the project's report file, which holds the tab's settings too; the
        // --campo values then apply over it.
        if (!cmd.speedBumpConfig.empty()) engine::LoadSpeedBumpConfig(session, cmd.speedBumpConfig);
        for (const auto& [name, value] : cmd.fields) engine::SetFieldText(session, name, value);
        // The configuration the budget prices: the one given, else the default of the
        // suite folder (as showing the budget tab loads it), else the system's services.
        if (budget || !cmd.configFile.empty()) {
            if (!cmd.configFile.empty())
                engine::OpenConfiguration(session, cmd.configFile);
            else if (!engine::LoadDefaultConfiguration(session))
                engine::UseSystemCatalogue(session.config);
        }
        for (const auto& step : cmd.steps) {
            if (!engine::RunButtonAction(*engine::FindStep(step), ctx)) {
                status = kExitFailure;
                break;
            }
        }
    } catch (const std::exception& e) {  // engine errors, and anything else a step lets through
        fail(e);
    }
    if (ui.errorsShown > 0) status = kExitFailure;

    // What the calculations drew is saved whatever became of them, as the grids are.
    if (cmd.saveDrawingFile && cad.Workspace()->IsOpen()) {
        try {
            cad.Workspace()->SaveAs(*cmd.saveDrawingFile);
        } catch (const std::exception& e) {
            fail(e);
        }
    }
    // The report file is what the next run reloads: a run that failed does not replace
    // the earlier file with part of its results.
    if (cmd.saveReport) {
        if (status != kExitSuccess) {
            err << "O relatório de quantitativos não foi gravado porque a execução falhou.\n";
        } else {
            try {
                engine::SaveQuantityReport(session);
            } catch (const std::exception& e) {
                fail(e);
            }
        }
    }
    if (!cmd.xlsxFile.empty()) {
        try {
            if (!engine::BudgetComputed(session))
                throw engine::EngineError("O orçamento não foi calculado; a planilha " + cmd.xlsxFile +
                                          " não foi gravada. Inclua a etapa orcamento em --run.");
            // Its folder is made as --grids makes its own.
            const fs::path folder = fs::path(cmd.xlsxFile).parent_path();
            if (!folder.empty()) fs::create_directories(folder);
            engine::WriteBudgetSpreadsheet(session, cmd.xlsxFile);
        } catch (const std::exception& e) {
            fail(e);
        }
    }
    if (!cmd.gridsDir.empty()) {
        try {
            engine::WriteSessionTsv(session, cmd.gridsDir);
        } catch (const std::exception& e) {
            fail(e);
        }
    }
    if (!cmd.pdfDir.empty()) {
        const reports::Paper paper = reports::PaperFromName(QString::fromStdString(cmd.paper)).value_or(reports::Paper::Letter);
        if (reports::WriteReportPdfsWithoutDisplay(session, cmd.pdfDir, err, paper) > 0) status = kExitFailure;
    }
    return status;
}

}  // namespace batch
