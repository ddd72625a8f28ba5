#include "batch/BatchRunner.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>

#include "batch/ConsoleInteraction.h"
#include "batch/OutputTargets.h"
#include "batch/ProfileOption.h"
#include "engine/Errors.h"
#include "engine/budget/BudgetConfigurationCommands.h"
#include "engine/catalogue/BudgetConfiguration.h"
#include "engine/budget/BudgetSpreadsheet.h"
#include "engine/budget/ScheduleFiles.h"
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

constexpr const char* kBudgetStep = "orcamento";
constexpr const char* kDistributionStep = "distribuicao";
constexpr const char* kScheduleStep = "cronograma";

bool HasStep(const engine::CommandLine& cmd, const char* step) {
    return std::find(cmd.steps.begin(), cmd.steps.end(), step) != cmd.steps.end();
}

// What is wrong with a path the command line names as a file to read, or empty.
std::string CheckInputFile(const std::string& path, const char* what) {
    if (std::string why = engine::RegularFileProblem(path); !why.empty()) return std::string(what) + " " + path + " " + why + ".";
    return {};
}

// The configuration of --config is the one the run prices with, always: one that cannot
// be read, or lists no service, is refused rather than priced as nothing.
std::string CheckConfigurationFile(const std::string& path) {
    const char* what = "A configuração do orçamento";
    if (auto e = CheckInputFile(path, what); !e.empty()) return e;
    engine::ConfigurationFileContent content;
    try {
        content = engine::ParseConfigurationFile(engine::ReadWholeFile(path));
    } catch (const engine::EngineError& e) {
        return std::string(what) + " " + path + " não pôde ser lida: " + e.what();
    }
    if (!engine::HasServices(content))
        return std::string(what) + " " + path + " está vazia: não lista nenhum serviço.";
    return {};
}

// What is wrong with the command line or the files it names, or empty; nothing has
// been read or run yet. The --perfil answer is parsed into `profile`.
std::string CheckCommandLine(const engine::CommandLine& cmd, std::optional<engine::ProfileDialogTexts>& profile) {
    if (cmd.alignmentFile.empty()) return "Informe o arquivo de alinhamento. Use --help para ver as opções.";
    if (auto e = CheckInputFile(cmd.alignmentFile, "O arquivo de alinhamento"); !e.empty()) return e;
    if (!cmd.suiteDir.empty() && !fs::is_directory(cmd.suiteDir))
        return "A pasta do sistema " + cmd.suiteDir + " não existe.";
    if (cmd.profile) {
        std::string error;
        if (!(profile = ParseProfileOption(*cmd.profile, error))) return error;
    }
    if (!cmd.speedBumpConfig.empty())
        if (auto e = CheckInputFile(cmd.speedBumpConfig, "A configuração de lombadas"); !e.empty()) return e;
    if (cmd.saveDrawingFile && cmd.drawingFile.empty())
        return "A opção --salvar-desenho precisa de um desenho aberto com --desenho.";
    if (!cmd.drawingFile.empty())
        if (auto e = CheckInputFile(cmd.drawingFile, "O desenho"); !e.empty()) return e;
    if (!cmd.configFile.empty())
        if (auto e = CheckConfigurationFile(cmd.configFile); !e.empty()) return e;
    if (!cmd.scheduleFile.empty()) {
        if (auto e = CheckInputFile(cmd.scheduleFile, "O cronograma"); !e.empty()) return e;
        if (!HasStep(cmd, kScheduleStep))
            return "A opção --cronograma precisa da etapa cronograma em --run (depois de orcamento).";
    }
    // Field names and check-box values are tried on a scratch session before anything
    // runs, so a misspelt one costs nothing.
    engine::Session scratch;
    for (const auto& [name, value] : cmd.fields) {
        try {
            engine::SetFieldText(scratch, name, value);
        } catch (const engine::EngineError& e) {
            return std::string("--campo: ") + e.what() + " Nada foi executado.";
        }
    }
    return {};
}

// One run of a checked command line, phase by phase: open the drawing, load the
// project and its settings, run the steps, write what was asked.
class BatchRun {
public:
    BatchRun(const engine::CommandLine& cmd, std::optional<engine::ProfileDialogTexts> profile, std::ostream& err)
        : cmd_(cmd), err_(err), ui_(err), cad_(windows_, ui_), ctx_{session_, ui_, cad_.Bridge()} {
        ui_.profileAnswer = std::move(profile);
        session_.suiteDir = engine::ResolveSuiteDir(cmd.suiteDir);
        session_.project.AlignmentFileName = cmd.alignmentFile;
        session_.drawingFile = cmd.drawingFile;
    }

    int Run() {
        if (!OpenDrawing() || !LoadProject()) return kExitFailure;
        RunSteps();
        if (ui_.errorsShown > 0) status_ = kExitFailure;
        WriteOutputs();
        return status_;
    }

    // What the run would write over a file it reads, or empty.
    std::string OutputClash() const { return OutputOverInput(cmd_, session_); }

private:
    // A drawing that cannot be read is no mistake of the command line: the run fails
    // before anything is computed.
    bool OpenDrawing() {
        if (cmd_.drawingFile.empty()) return true;
        return Attempt([&] { cad_.Workspace()->Open(cmd_.drawingFile); });
    }

    // The project, then the settings over it: the speed-bump configuration after the
    // project's report file (which holds the tab's settings too), the --campo values,
    // and the configuration the budget and the distribution price with (the one given,
    // else the default of the suite folder, as showing the budget tab loads it, else the
    // system's services), loaded before any step so that both price alike.
    // False when the alignment file is refused, which ends the run as it ends the
    // desktop program; any other error fails the run, whose outputs are still written.
    bool LoadProject() {
        bool rejected = false;
        Attempt([&] {
            if (engine::LoadProject(session_, ui_) == engine::LoadOutcome::Rejected) {
                rejected = true;
                return;
            }
            if (!cmd_.speedBumpConfig.empty()) engine::LoadSpeedBumpConfig(session_, cmd_.speedBumpConfig);
            for (const auto& [name, value] : cmd_.fields) engine::SetFieldText(session_, name, value);
            if (HasStep(cmd_, kBudgetStep) || HasStep(cmd_, kDistributionStep) || !cmd_.configFile.empty()) {
                if (!cmd_.configFile.empty())
                    engine::OpenConfiguration(session_, cmd_.configFile);
                else if (!engine::LoadDefaultConfiguration(session_))
                    engine::UseSystemCatalogue(session_.config);
            }
        });
        return !rejected;
    }

    // The steps in the order given, unless loading failed; the first that does not end
    // done stops the run, its message on standard error.
    void RunSteps() {
        if (status_ != kExitSuccess) return;
        for (const auto& step : cmd_.steps) {
            // The shares of --cronograma name the budget's groups: they are read once the
            // budget is there (without it, the step's sequence check says so).
            if (step == kScheduleStep && !cmd_.scheduleFile.empty() && engine::BudgetComputed(session_))
                if (!Attempt([&] { engine::ImportScheduleCsv(session_, cmd_.scheduleFile); })) return;
            engine::StepOutcome outcome;
            if (!Attempt([&] { outcome = engine::RunStep(*engine::FindStep(step), ctx_); })) return;
            if (outcome.IsDone()) continue;
            engine::ShowOutcome(ui_, outcome);
            status_ = kExitFailure;
            return;
        }
    }

    // What the calculations drew is saved whatever became of them, as the grids are.
    // The report file is what the next run reloads: a run that failed does not replace
    // the earlier file with part of its results.
    void WriteOutputs() {
        if (cmd_.saveDrawingFile && cad_.Workspace()->IsOpen())
            Attempt([&] { cad_.Workspace()->SaveAs(*cmd_.saveDrawingFile); });
        if (cmd_.saveReport) {
            if (status_ != kExitSuccess) {
                err_ << "O relatório de quantitativos não foi gravado porque a execução falhou.\n";
            } else if (!session_.reportDamage.empty() && cmd_.steps.empty()) {
                // Without a calculation the run would only write back the part of a
                // damaged file that could be read, and lose the rest.
                err_ << "O relatório de quantitativos " << session_.project.QuantityReportFileName()
                     << " não foi gravado: ele foi carregado danificado, e gravá-lo de novo perderia o que não "
                        "pôde ser lido. Para substituí-lo, calcule os resultados (--run) e grave-os com --salvar.\n";
                status_ = kExitFailure;
            } else
                Attempt([&] {
                    if (const std::string notes = engine::SaveQuantityReport(session_); !notes.empty())
                        ui_.ShowMessage("Relatório de quantitativos", notes, engine::MessageIcon::Warning, false);
                });
        }
        if (!cmd_.xlsxFile.empty()) Attempt([&] { WriteSpreadsheet(); });
        if (!cmd_.gridsDir.empty()) Attempt([&] { engine::WriteSessionTsv(session_, cmd_.gridsDir); });
        if (!cmd_.pdfDir.empty()) {
            const reports::Paper paper =
                reports::PaperFromName(QString::fromStdString(cmd_.paper)).value_or(reports::Paper::Letter);
            const reports::NumberStyle numbers =
                reports::NumberStyleFromName(QString::fromStdString(cmd_.numbers)).value_or(reports::NumberStyle::Brazilian);
            if (reports::WriteReportPdfsWithoutDisplay(session_, cmd_.pdfDir, err_, paper, numbers) > 0)
                status_ = kExitFailure;
        }
    }

    void WriteSpreadsheet() {
        if (!engine::BudgetComputed(session_)) {
            const std::string why = HasStep(cmd_, kBudgetStep) ? " A etapa orcamento não chegou ao fim."
                                                              : " Inclua a etapa orcamento em --run.";
            throw engine::EngineError("O orçamento não foi calculado; a planilha " + cmd_.xlsxFile +
                                      " não foi gravada." + why);
        }
        // Its folder is made as --grids makes its own.
        const fs::path folder = fs::path(cmd_.xlsxFile).parent_path();
        if (!folder.empty()) fs::create_directories(folder);
        engine::WriteBudgetSpreadsheet(session_, cmd_.xlsxFile);
    }

    // Runs one piece of the run; an error is printed and fails the run. False on error.
    // Whatever the engine lets through is caught here, programming errors too: the
    // batch runner's user learns of them as of any other, and the exit code says so.
    template <class F>
    bool Attempt(F&& work) {
        try {
            work();
            return true;
        } catch (const std::exception& e) {
            engine::ReportError(ui_, e);
            status_ = kExitFailure;
            return false;
        }
    }

    const engine::CommandLine& cmd_;
    std::ostream& err_;
    ConsoleInteraction ui_;
    engine::Session session_;
    // The drawing of --desenho stands in for the CAD application's open drawing; there
    // is no screen, so no window comes forward and nothing is picked on screen.
    engine::cad::NoWindowSystem windows_;
    engine::cad::WorkspaceCad cad_;
    engine::CalcContext ctx_;
    int status_ = kExitSuccess;
};

}  // namespace

int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    auto usage = [&err](const std::string& message) {
        err << "quantitativos-lote: " << engine::VisibleMessage(message) << "\n";
        return kExitUsage;
    };
    const engine::CommandLine cmd = engine::ParseCommandLine(args, engine::Program::Batch);
    if (!cmd.error.empty()) return usage(cmd.error);
    if (cmd.help) {
        out << engine::BatchUsage();
        return kExitSuccess;
    }
    if (cmd.listFields) {
        out << engine::FieldListing(engine::Session());
        return kExitSuccess;
    }
    std::optional<engine::ProfileDialogTexts> profile;
    if (std::string problem = CheckCommandLine(cmd, profile); !problem.empty()) return usage(problem);
    BatchRun run(cmd, std::move(profile), err);
    // Nothing is written over a file the run reads.
    if (std::string clash = run.OutputClash(); !clash.empty()) return usage(clash);
    return run.Run();
}

}  // namespace batch
