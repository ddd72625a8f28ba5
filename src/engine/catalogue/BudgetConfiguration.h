#pragma once
// The budget configuration: the ordered services of the configuration window
// ("Configuração do Orçamento"), its name and the base date of the prices, and the
// ".cfo" files they are kept in. Each line of such a file holds six cells, each
// followed by a TAB; the last line is the trailer "$$ARQUIVO", recorded name, base
// date, BDI, BDI composition, signature. The BDI sits in the fourth cell, its
// composition ("AC=4.01;S=0.40;...") in the fifth and the printed budget's signature
// ("RT=...;CREA=...;ART=...;LOCAL=...") in the sixth, which older files leave empty
// and the suite's other programs never read; with a composition the fourth cell is
// the BDI computed from it. The default configuration of the suite folder is loaded the first time
// the budget tab is shown.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/catalogue/BdiComposition.h"
#include "engine/grid/Grid.h"
#include "engine/interaction/Interaction.h"

namespace engine {

inline constexpr const char* kDefaultConfigurationName = "Orcamento Rural Padrão.cfo";
inline constexpr const char* kTrailerMark = "$$ARQUIVO";
inline constexpr const char* kInitialBaseDate = "01/11/1999";

// Who signs the printed budget, and where; blank fields print lines to fill by hand.
struct BudgetSignature {
    std::string responsible;  // "Responsável Técnico"
    std::string crea;         // "CREA"
    std::string art;          // "ART"
    std::string place;        // the place before the date: "Curitiba - PR"
    bool operator==(const BudgetSignature&) const = default;
};

// What the configuration window holds for as long as the program runs.
struct BudgetConfiguration {
    BudgetConfiguration();
    Grid sgcf;                          // titles and one row per configured service
    int Row = 1;                        // current row of sgcf
    std::string Label3;                 // configuration name: the file in use, or empty
    std::string edit14 = kInitialBaseDate;  // base date of the prices, dd/mm/yyyy
    std::string edtBdi;                 // "BDI (%)": percentage over the total cost; blank for none
    // The BDI's terms in %, as typed (point decimals); all blank: the BDI is typed in
    // edtBdi, else edtBdi is the BDI composed from them.
    std::array<std::string, kBdiTerms> bdiTerms;
    BudgetSignature signature;
    // A configuration was read or set up (a file, the default, the system's services):
    // the budget and the distribution price with it as it stands, whatever it lists, and
    // showing the budget tab again does not replace it.
    bool loaded = false;
};

// The composition of the window's terms; nullopt when they are all blank. A term that
// is no number raises ConversionError naming its box.
std::optional<BdiComposition> ComposedBdi(const BudgetConfiguration& cfg);
// Puts a composition's terms in the window (blank for none) and, with one, its BDI in
// edtBdi.
void ShowBdiComposition(BudgetConfiguration& cfg, const std::optional<BdiComposition>& composition);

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
    std::string recordedComposition;           // the fifth cell, as written
    std::optional<BdiComposition> composition;  // read from it by ReadConfigurationInto
    std::string recordedSignature;              // the sixth cell, as written
    BudgetSignature signature;                  // read from it by ReadConfigurationInto
};

// The signature as the sixth cell keeps it: "RT=...;CREA=...;ART=...;LOCAL=...", empty
// when every field is blank. The fields hold no ";" (SignatureFieldText).
std::string SignatureText(const BudgetSignature& signature);
// Reads that text: fields in any order, a missing one blank. A key that is none of
// RT, CREA, ART and LOCAL raises ConversionError naming it.
BudgetSignature ParseSignature(std::string_view text);
// A field as typed, with what the file cannot keep (";", TAB, line breaks) made spaces.
std::string SignatureFieldText(std::string_view typed);

// The bytes of a file (Windows-1252, CR LF) holding rows 0.. of the grid, columns
// 0 to 5, then the trailer row with the given name, base date, BDI and composition.
std::string ConfigurationFileBytes(const Grid& sgcf, const std::string& recordedName, const std::string& baseDate,
                                   const std::string& bdi = {}, const std::optional<BdiComposition>& composition = {},
                                   const BudgetSignature& signature = {});
// The same for the window's configuration: its BDI, composed or typed, and signature.
std::string ConfigurationFileBytes(const BudgetConfiguration& cfg, const std::string& recordedName);
// Splits a file's bytes into rows and cells. The last line is the trailer only when
// it starts with "$$ARQUIVO": a file without one keeps its last service.
ConfigurationFileContent ParseConfigurationFile(std::string_view bytes);
// Whether the content lists any service: a row after the titles with a cell that is
// not blank.
bool HasServices(const ConfigurationFileContent& content);
// Replaces the grid's rows by the content's (titles and one data row at least).
void LoadConfigurationRows(BudgetConfiguration& cfg, const ConfigurationFileContent& content);
// The BDI as a percentage: blank is 0. A comma is taken as the decimal point. Raises
// ConversionError when the text is not a number of 0 or more.
long double BdiPercent(const std::string& text);
// Reads the file at path into the grid, replacing its rows; the grid is unchanged
// when the file cannot be read or records a BDI, a composition or a signature that
// is not valid (FileError naming the file and the cell). Returns what the file
// recorded, the BDI computed again from the composition when there is one.
ConfigurationFileContent ReadConfigurationInto(BudgetConfiguration& cfg, const std::string& path);

// The default configuration of the suite folder.
std::string DefaultConfigurationPath(const std::string& suiteDir);

}  // namespace engine
