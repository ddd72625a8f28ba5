#pragma once
// The work items: one per tab of the main window, each declared once here with what
// the rest of the program derives from it. The session's grids and fields, the
// sequence check before the budget, the tabs of the main window (their order, names,
// captions and progress bars), the report registry with its titles and PDF names, and
// the batch runner's --help and --pdf all walk this table. The buttons of a tab are the
// rows of the calculation table (engine/calc/Calculators.cpp) that name its item.
//
// How to add a work item (say "Distribuição de Terraplenagem", grid sgdist):
//   1. here: a WorkItemId, and a ReportDeclaration if it prints a report;
//   2. WorkItems.cpp: its row (tab name, caption, fields, grid, budget, progress bar,
//      reports), in tab order;
//   3. Session.h/.cpp: the tab's struct (a FieldSet with its fields and its grid, the
//      grid's titles) and the Session member;
//   4. engine/calc: its run function, and its rows (buttons) in Calculators.cpp; a
//      calculator moves the bar it finds in ctx.progressBar;
//   5. desktop/tabs: its page (a TabPage), and its case in TabPages.cpp;
//   6. reports: its render function and its row in ReportRegistry.cpp, if it prints one.
// The quantity report file (QuantityReportFile.cpp) and the budget's variables
// (Budget.cpp) are touched only when the grid is saved or its totals are priced.
#include <string_view>
#include <vector>

#include "engine/grid/Grid.h"
#include "engine/interaction/Fields.h"

namespace engine {

struct Session;

// A report printed from a tab: its id (what the print button names), the title
// centred in its page header, and the file name of the batch runner's --pdf.
struct ReportDeclaration {
    const char* id;
    const char* title;
    const char* pdfFile;
};

inline constexpr ReportDeclaration kVolumeReport{"rv", "RELATÓRIO DE VOLUMES (SUAVIZAÇÃO DE GREIDE)", "volumes.pdf"};
inline constexpr ReportDeclaration kDistributionReport{"dist", "QUADRO DE DISTRIBUIÇÃO DE TERRAPLENAGEM",
                                                       "distribuicao.pdf"};
inline constexpr ReportDeclaration kServiceNoteReport{"nt", "NOTAS DE SERVIÇO", "nota-de-servico.pdf"};
inline constexpr ReportDeclaration kCrownReport{"ab", "ABAULAMENTO DO LEITO E REVESTIMENTO PRIMÁRIO", "abaulamento.pdf"};
inline constexpr ReportDeclaration kClearingReport{"lp", "DESMATAMENTO, LIMPEZA E DESTOCAMENTO", "limpeza.pdf"};
inline constexpr ReportDeclaration kSpeedBumpReport{"lb", "LOMBADAS, CAIXAS DE RETENÇÃO E BIGODES/SANGRADOUROS",
                                                    "lombadas.pdf"};
inline constexpr ReportDeclaration kDrainageReport{"dr", "DRENAGEM", "drenagem.pdf"};
inline constexpr ReportDeclaration kBudgetReport{"orc", "ORÇAMENTO", "orcamento.pdf"};
inline constexpr ReportDeclaration kQuantitiesReport{"qtt", "QUANTITATIVOS", "quantitativos.pdf"};
inline constexpr ReportDeclaration kMemoReport{"mem", "MEMÓRIA DE CÁLCULO", "memoria.pdf"};
inline constexpr ReportDeclaration kScheduleReport{"cron", "CRONOGRAMA FÍSICO-FINANCEIRO", "cronograma.pdf"};

enum class WorkItemId { ServiceNote, Volumes, Distribution, Crown, Clearing, SpeedBumps, Drainage, Budget, Memo, Schedule };

struct WorkItem {
    WorkItemId id;
    const char* tab;      // component name of the tab: "tsabau"
    const char* caption;  // the tab's caption
    // Its edit boxes, check boxes and labels (nullptr: it has none), and its result grid.
    FieldSet* (*fields)(Session&);
    Grid& (*grid)(Session&);
    bool budgetNeedsIt;       // the grid is filled for every station before the budget runs
    const char* progressBar;  // component name of its progress bar; nullptr when it has none
    std::vector<const ReportDeclaration*> reports;  // printed from the tab, in button order
};

// In the order of the tabs.
const std::vector<WorkItem>& WorkItems();
const WorkItem& WorkItemOf(WorkItemId id);
// The item of a tab's component name, or nullptr.
const WorkItem* FindWorkItem(std::string_view tab);

// Every report of every item, in the order of the tabs.
std::vector<const ReportDeclaration*> ReportDeclarations();
const ReportDeclaration* FindReportDeclaration(std::string_view id);

}  // namespace engine
