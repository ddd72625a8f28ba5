#pragma once
// The budget configuration: the ordered services of the configuration window
// ("Configuração do Orçamento"), its name and the base date of the prices, and the
// ".cfo" files they are kept in. Each line of such a file holds six cells, each
// followed by a TAB; the last line is the trailer "$$ARQUIVO", recorded name, base
// date, BDI. The BDI sits in the fourth cell, which older files leave empty and the
// suite's other programs never read. The default configuration of the suite folder
// is loaded the first time the budget tab is shown.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/grid/Grid.h"
#include "engine/interaction/Interaction.h"

namespace engine {

inline constexpr const char* kDefaultConfigurationName = "Orcamento Rural Padrão.cfo";
inline constexpr const char* kTrailerMark = "$$ARQUIVO";
inline constexpr const char* kInitialBaseDate = "01/11/1999";

// What the configuration window holds for as long as the program runs.
struct BudgetConfiguration {
    BudgetConfiguration();
    Grid sgcf;                          // titles and one row per configured service
    int Row = 1;                        // current row of sgcf
    std::string Label3;                 // configuration name: the file in use, or empty
    std::string edit14 = kInitialBaseDate;  // base date of the prices, dd/mm/yyyy
    std::string edtBdi;                 // "BDI (%)": percentage over the total cost; blank for none
    // A file was read into it (the default or one the user opened): from then on it is
    // the user's configuration, which showing the budget tab again does not replace.
    bool loaded = false;
};

// --- Editing the service list ----------------------------------------------------

// Inserts an empty row at k (below 1 taken as 1); the current row moves down with
// it when it was k or below, so it stays on the same service.
void InsertServiceRow(BudgetConfiguration& cfg, int k);
// "Inserir Serviço do Usuário": an empty row above the current service.
void InsertUserService(BudgetConfiguration& cfg);
// "Inserir ->": system service `catalogueRow` (1 to 20) above the current service.
void InsertCatalogueService(BudgetConfiguration& cfg, int catalogueRow);
// "Inserir Todos ->>": the 20 system services in order above the current service.
void InsertAllCatalogueServices(BudgetConfiguration& cfg);
// "Apagar Seviço": deletes the current row; the grid always keeps one data row.
void DeleteCurrentService(BudgetConfiguration& cfg);

// The 20 system services as the configuration, in catalogue order.
void UseSystemCatalogue(BudgetConfiguration& cfg);

// --- Files -----------------------------------------------------------------------

// A configuration file's content: rows from the titles on, trailer removed.
struct ConfigurationFileContent {
    std::vector<std::vector<std::string>> rows;  // UTF-8 cells
    bool hasTrailer = false;
    std::string recordedName;
    std::string recordedBaseDate;
    std::string recordedBdi;  // empty in files written before the BDI existed
};

// The bytes of a file (Windows-1252, CR LF) holding rows 0.. of the grid, columns
// 0 to 5, then the trailer row with the given name, base date and BDI.
std::string ConfigurationFileBytes(const Grid& sgcf, const std::string& recordedName,
                                   const std::string& baseDate, const std::string& bdi = {});
// Splits a file's bytes into rows and cells. The last line is the trailer only when
// it starts with "$$ARQUIVO": a file without one keeps its last service.
ConfigurationFileContent ParseConfigurationFile(std::string_view bytes);
// Replaces the grid's rows by the content's (titles and one data row at least).
void LoadConfigurationRows(BudgetConfiguration& cfg, const ConfigurationFileContent& content);
// The BDI as a percentage: blank is 0. A comma is taken as the decimal point. Raises
// ConversionError when the text is not a number of 0 or more.
long double BdiPercent(const std::string& text);
// Reads the file at path into the grid, replacing its rows; the grid is unchanged
// when the file cannot be read or records a BDI that is not a number (FileError
// naming the file). Returns what the file recorded.
ConfigurationFileContent ReadConfigurationInto(BudgetConfiguration& cfg, const std::string& path);

// The default configuration of the suite folder.
std::string DefaultConfigurationPath(const std::string& suiteDir);

}  // namespace engine
