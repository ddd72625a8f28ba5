#pragma once
// The command lines of both programs, read by one parser over one table of options:
//
//     quantitativos       [--suite DIR] [--desenho DXF] [ALIGNMENT_FILE]
//     quantitativos-lote  ALIGNMENT_FILE [options]
//
// The desktop program takes the options the two share; the batch runner takes them
// all and documents them in its --help, which is written from the same table.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class Program { Desktop, Batch };

struct CommandLine {
    std::string alignmentFile;  // the first argument that is not an option
    std::string suiteDir;       // --suite DIR; empty: $TELMIRA_HOME, else ~/telmira
    std::string drawingFile;    // --desenho DXF: the drawing that stands in for the CAD application's
    // Batch runner only.
    std::vector<std::string> steps;                            // --run STEPS, in the order given
    std::string gridsDir;                                      // --grids DIR
    std::string pdfDir;                                        // --pdf DIR
    std::optional<std::string> saveDrawingFile;                // --salvar-desenho DXF
    std::optional<std::string> profile;                        // --perfil VE,COTA,PROGRESSIVA
    std::string speedBumpConfig;                               // --clb FILE: loaded before --campo and the steps
    std::vector<std::pair<std::string, std::string>> fields;   // --campo NAME=VALUE, in the order given
    bool saveReport = false;                                   // --salvar: the quantity report file after the steps
    std::string configFile;                                    // --config FILE.cfo: the budget configuration
    std::string xlsxFile;                                      // --xlsx FILE: the budget as a spreadsheet
    std::string scheduleFile;                                  // --cronograma FILE.csv: the schedule's shares
    std::string paper = "carta";                               // --papel A4|carta: the PDFs' paper
    std::string numbers = "brasileiro";                        // --numeros brasileiro|ponto: the PDFs' numbers
    bool help = false;                                         // -h, --help
    bool listFields = false;                                   // --campos: list the fields and stop
    std::string error;  // a malformed command line, in Portuguese; empty when it is fine
};

// args without the program name. The desktop program leaves what it does not know
// alone (the suite passes only the alignment file); the batch runner refuses it.
// Step names are checked against the calculation table.
CommandLine ParseCommandLine(const std::vector<std::string>& args, Program program);

// The batch runner's --help: the options and the steps of the calculation table.
std::string BatchUsage();
// The desktop program's --help: the options it shares with the batch runner.
std::string DesktopUsage();

}  // namespace engine
