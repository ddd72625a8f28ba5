#pragma once
// What the main window holds: the project and one plain struct per tab, with the
// tab's grid and its edit boxes, check boxes and labels under their component names.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/catalogue/BudgetConfiguration.h"
#include "engine/session/PieSlice.h"
#include "engine/cad/CadRecords.h"
#include "engine/session/DistributionResult.h"
#include "engine/grid/Grid.h"
#include "engine/project/ProjectModel.h"
#include "engine/interaction/Fields.h"

namespace engine {

// Columns of sgnt. E and D are the left and right side; CN and CE the north and east
// coordinates of the same point. Two columns beyond the visible ones keep the
// platform edges (offsets of the last -5 and 5 points) that crown and drawing read.
enum ServiceNoteColumn : int {
    kNoteStation = 0,
    kNoteLeftOffsetElevation = 1,  // a structure row holds its name here
    kNoteLeftOffsetDistance = 2,
    kNoteLeftEdgeElevation = 3,
    kNoteLeftEdgeDistance = 4,
    kNoteGroundElevation = 5,
    kNoteGradeElevation = 6,
    kNoteCutFill = 7,
    kNoteRightEdgeElevation = 8,
    kNoteRightEdgeDistance = 9,
    kNoteRightOffsetElevation = 10,
    kNoteRightOffsetDistance = 11,
    kNoteLeftOffsetNorth = 12,
    kNoteLeftOffsetEast = 13,
    kNoteLeftEdgeNorth = 14,
    kNoteLeftEdgeEast = 15,
    kNoteAxisNorth = 16,
    kNoteAxisEast = 17,
    kNoteRightEdgeNorth = 18,
    kNoteRightEdgeEast = 19,
    kNoteRightOffsetNorth = 20,
    kNoteRightOffsetEast = 21,
    kNoteLeftPlatformEdge = 22,
    kNoteRightPlatformEdge = 23,
};
inline constexpr std::array<const char*, 22> kServiceNoteTitles = {
    "Estaca", "Cota Offset E", "Dist. Offset E", "Cota Bordo E", "Dist. Bordo E", "Cota Ter. Eixo",
    "Cota Greide Eixo", "CV Eixo", "Cota Bordo D", "Dist. Bordo D", "Cota Offset D", "Dist Offset D", "Offset E (CN)",
    "Offset E (CE)", "Bordo E (CN)", "Bordo E (CE)", "Eixo (CN)", "Eixo (CE)", "Bordo D (CN)", "Bordo D (CE)",
    "Offset D (CN)", "Offset D (CE)"};

// "Nota de Serviço"
struct ServiceNoteTab : FieldSet {
    ServiceNoteTab();
    Grid sgnt;  // staking table: 22 visible columns plus the hidden platform edges 22 and 23
};

// Columns of sgab: the station's widths and areas, the interval's length and volume.
enum CrownColumn : int {
    kCrownStation = 0,
    kCrownLength = 1,  // to the next station; a structure row holds its name here
    kCrownPlatformWidth = 2,
    kCrownArea = 3,
    kCrownSurfacingWidth = 4,
    kCrownSurfacingArea = 5,
    kCrownSurfacingVolume = 6,
};
inline constexpr std::array<const char*, 7> kCrownTitles = {
    "Estaca", "Dist. Estaca", "Largura Plataforma", "Área de Abaulamento", "Larg. Revest.", "Área Revest.",
    "Vol. Revest."};

// Columns of sgdist: one row per haul, from where to where, how much, how far, at what cost.
enum DistributionColumn : int {
    kDistOrigin = 0,       // station the soil is cut at, or "Empréstimo"
    kDistDestination = 1,  // station it fills, or "Bota-fora"
    kDistVolume = 2,
    kDistHaulDistance = 3,  // DMT, m; empty for borrow and waste
    kDistMoment = 4,
    kDistBand = 5,  // the haul band of the budget configuration that prices it
    kDistCost = 6,
};
// "Distribuição de Terraplenagem"
inline constexpr std::array<const char*, 7> kDistributionTitles = {
    "Origem", "Destino", "Volume (m³)", "DMT (m)", "Momento (m³·km)", "Faixa", "Custo (R$)"};
struct DistributionTab : FieldSet {
    DistributionTab();
    Grid sgdist;                         // one row per haul, borrow and waste included
    TextField edist1 = Edit("edist1");   // volume hauled, m3
    TextField edist2 = Edit("edist2");   // total moment, m3 km
    TextField edist3 = Edit("edist3");   // mean haul distance, m
    TextField edist4 = Edit("edist4");   // borrow, m3
    TextField edist5 = Edit("edist5");   // waste, m3
    TextField edist6 = Edit("edist6");   // total cost, R$
    DistributionResult result;           // hauls and band volumes of the last run
};

// "Abaulamento do Leito e Revestimento Primário"
struct CrownTab : FieldSet {
    CrownTab();
    Grid sgab;
    TextField edit1 = Number("edit1", "Esp. do Revestimento");         // surfacing thickness of the last typical section read
    TextField edi = Number("edi", "Inclinação da Seção", "3.0");   // crossfall of the section, % (stored, not computed with)
    TextField edit2 = Number("edit2", "Total da área de abaulamento");         // total crown area, m2
    TextField edit3 = Number("edit3", "Total de volume de revestimento");         // total surfacing volume, m3
    TextField eao = Number("eao", "Total área de Offset a Offset");           // plan area from offset to offset, m2
};

// Columns of sglimp.
enum ClearingColumn : int {
    kClearingStation = 0,
    kClearingLength = 1,  // to the next station; a structure row holds its name here
    kClearingWidth = 2,
    kClearingCultivatedArea = 3,
    kClearingBushArea = 4,
    kClearingTrees = 5,
};
inline constexpr std::array<const char*, 6> kClearingTitles = {
    "Estaca", "Dist. Estaca", "Largura", "Área Limp Cultura", "Área Limpeza Mato", "Destocamento"};

// "Limpeza e Destocamento"
struct ClearingTab : FieldSet {
    ClearingTab();
    Grid sglimp;
    TextField Edit4 = Edit("Edit4", "ARVORE");  // layer of the tree points
    TextField Edit7 = Edit("Edit7", "MATA");    // layer of the bush outlines
    TextField edit12 = Edit("edit12", "BORDO");  // layer of the existing road edge
    TextField lped = Number("lped", "Comprimento da Linha de Pesquisa", "40");       // length of each search line, m
    CheckField cb1 = Check("cb1", false);              // draw the tree-search cells (never shown)
    CheckField cb2 = Check("cb2", false);              // draw the clearing search lines (never shown)
    CheckField cb3 = Check("cb3", false);              // draw the strip polygons (never shown)
    TextField AlignEdit6 = Number("AlignEdit6", "Área Limp Cultura (m2)");        // total cultivated-land clearing area, m2
    TextField edit5 = Number("edit5", "Área Limpeza Mato (m2)");             // total bush clearing area, m2
    TextField edit6 = Number("edit6", "Destocamento");             // total number of trees
    // What the last reads of the drawing gave, numbered from 1: a read that the CAD
    // application refuses leaves its list as it was for the next run.
    std::vector<cad::MarkPoint> trees;
    int treeCount = 0;
    std::vector<cad::PolylineRecord> edgePolylines;  // EdgePolylines (edit12)
    int edgePolylineCount = 0;
    std::vector<cad::PolylineRecord> bushPolylines;  // ClearingPolylines (Edit7)
    int bushPolylineCount = 0;
};

// Columns of sglomb. Two columns beyond the visible ones keep, per interval, where
// the last bump stands and the volume of one outlet there, for the drawing.
enum SpeedBumpColumn : int {
    kBumpStation = 0,
    kBumpLength = 1,  // to the next station; a structure row holds its name here
    kBumpWidth = 2,
    kBumpGrade = 3,
    kBumpDistance = 4,  // hidden
    kBumpCount = 5,
    kBumpVolume = 6,
    kBumpBoxCount = 7,
    kBumpBoxVolume = 8,
    kBumpOutletCount = 9,
    kBumpOutletVolume = 10,
    kBumpChainage = 11,
    kBumpOneOutletVolume = 13,
};
inline constexpr std::array<const char*, 11> kSpeedBumpTitles = {
    "Estaca", "Dist. Estaca", "Largura Projetada", "Rampa (%)", "Distância", "Qtde Lombadas", "Volume Lombadas",
    "Cx Ret Qtde", "Cx. Ret. Volume", "Big. Qtde", "Big. Volume"};

// "Lombadas, Caixas de Retenção e  Bigodes"
struct SpeedBumpTab : FieldSet {
    SpeedBumpTab();
    Grid sglomb;
    TextField AlignEdit1 = Number("AlignEdit1", "Desnível Padrão", "2.00");   // standard elevation difference between bumps, m
    TextField AlignEdit2 = Number("AlignEdit2", "Distância Mínima", "35.00");  // minimum distance to the low end of a stretch, m
    TextField AlignEdit3 = Number("AlignEdit3", "Área da lombada", "3.50");   // cross-section area of a bump, m2
    TextField AlignEdit4 = Number("AlignEdit4", "Vol. da caixa de retenção", "2.00");   // volume of one retention box, m3
    TextField AlignEdit5 = Number("AlignEdit5", "Vol. do bigode", "35.00");  // volume of one outlet, m3
    CheckField CheckBox1 = Check("CheckBox1", true);             // count the bumps
    CheckField CheckBox2 = Check("CheckBox2", true);             // count the retention boxes
    CheckField CheckBox3 = Check("CheckBox3", true);             // count the outlets
    TextField Edit13 = Edit("Edit13", "LOMBADA");    // block of the bump symbol on the profile
    TextField Edit15 = Edit("Edit15", "CXDIR");      // block names kept in the report file only
    TextField Edit16 = Edit("Edit16", "CXESQ");
    TextField Edit17 = Edit("Edit17", "BIGDIR");
    TextField Edit18 = Edit("Edit18", "BIGESQ");
    // bumps: count, volume
    TextField ed1 = Number("ed1", "Lombadas: Qte");
    TextField ed2 = Number("ed2", "Lombadas: Vol");
    // retention boxes: count, volume
    TextField ed3 = Number("ed3", "Caixas: Qte");
    TextField ed4 = Number("ed4", "Caixas: Vol");
    // outlets: count, volume
    TextField ed5 = Number("ed5", "Bigodes: Qte");
    TextField ed6 = Number("ed6", "Bigodes: Vol");
};

// Columns of sgdren.
enum DrainageColumn : int {
    kDrainStation = 0,
    kDrainLength = 1,  // to the next station; a structure row holds its name here
    kDrainProjectedLength = 2,
    kDrainGrade = 3,
    kDrainPipes40 = 4,
    kDrainPipes60 = 5,
    kDrainExcavation = 6,
    kDrainBackfill = 7,
    kDrainDitch = 8,
};
inline constexpr std::array<const char*, 9> kDrainageTitles = {
    "Estaca", "Dist Estaca", "Comprimento Projetado", "Rampa (%)", "BSTC 0.40", "BSTC 0.60", "Vol. Esc. Bueiros",
    "Vol. Reaterro", "Vol. Vala Lat"};

// "Drenagem"
struct DrainageTab : FieldSet {
    DrainageTab();
    Grid sgdren;
    TextField b4 = Edit("b4", "BUEIRO2");  // layer of the plan points of 0.40 m culverts
    TextField b6 = Edit("b6", "BUEIRO");   // layer of the plan points of 0.60 m culverts
    TextField bl4 = Edit("bl4", "BSTC40");  // block of the 0.40 m culvert on the profile
    TextField bl6 = Edit("bl6", "BSTC60");  // block of the 0.60 m culvert on the profile
    TextField tb4 = Number("tb4", "BSTC 0.40 (m)");             // total metres of 0.40 m pipe
    TextField tb6 = Number("tb6", "BSTC 0.60 (m)");             // total metres of 0.60 m pipe
    TextField tvb = Number("tvb", "Vol. Esc. Bueiros (m3)");             // total culvert excavation, m3
    TextField tvr = Number("tvr", "Vol. Reaterro (m3)");             // total culvert backfill, m3
    TextField tvv = Number("tvv", "Vol. Vala Lat (m3)");             // total lateral-ditch volume, m3
};

// Columns of sgorc.
enum BudgetColumn : int {
    kColCodigo = 0,
    kColDescricao = 1,
    kColUnidade = 2,
    kColValorUnitario = 3,
    kColQuantidade = 4,
    kColExecutar = 5,
    kColValorTotal = 6,
};
inline constexpr std::array<const char*, 7> kBudgetTitles = {
    "Código", "Descrição dos Serviços", "Unidade", "Valor Unitário", "Quantidade", "a Executar %", "Valor Total"};
inline constexpr int kBudgetColumnCount = static_cast<int>(kBudgetTitles.size());

// "Orçamento"
struct BudgetTab : FieldSet {
    BudgetTab();
    Grid sgorc;
    TextField Edit8 = Edit("Edit8");                  // municipality ("Município:")
    TextField Edit9 = Edit("Edit9");                  // micro-basin ("Microbacia:")
    TextField Edit10 = Edit("Edit10");                 // road stretch ("Trecho:")
    TextField edit11 = Number("edit11", "Extensão (km)");                 // extension of the road, km
    TextField edit14 = Edit("edit14", "01/11/1999");  // base date of the prices (mirror of the configuration)
    TextField Label63 = Label("Label63");                // name of the default configuration ("Padrão:")
    CheckField cbcult = Check("cbcult", true);                 // clearing: count cultivated land
    CheckField cbmato = Check("cbmato", true);                 // clearing: count bush
    CheckField CheckBox4 = Check("CheckBox4", true);              // smoothing: count accumulated cut
    CheckField CheckBox5 = Check("CheckBox5", false);             // smoothing: count accumulated fill
    TextField Label26 = Label("Label26", "CUSTO TOTAL DA OBRA: ");
    TextField Label43 = Label("Label43");                // total cost of the work
    // Per-km analysis, groups 1 to 9: name label and value label.
    TextField Label27 = Label("Label27");
    TextField Label35 = Label("Label35");
    TextField Label28 = Label("Label28");
    TextField Label36 = Label("Label36");
    TextField Label29 = Label("Label29");
    TextField Label37 = Label("Label37");
    TextField Label30 = Label("Label30");
    TextField Label38 = Label("Label38");
    TextField Label31 = Label("Label31");
    TextField Label39 = Label("Label39");
    TextField Label64 = Label("Label64");
    TextField Label65 = Label("Label65");
    TextField Label68 = Label("Label68");
    TextField Label69 = Label("Label69");
    TextField Label70 = Label("Label70");
    TextField Label71 = Label("Label71");
    TextField Label72 = Label("Label72");
    TextField Label73 = Label("Label73");
    TextField Label32 = Label("Label32", "TOTAL POR KM");
    TextField Label40 = Label("Label40", "    ");       // total per km; blank until a budget is computed
    // With a BDI: its line, the price with it and that price per km; captions and
    // values all empty when the budget carries no BDI.
    TextField lblBdi = Label("lblBdi");                  // "BDI (25 %)"
    TextField lblBdiValor = Label("lblBdiValor");        // the BDI's value
    TextField lblTotalBdi = Label("lblTotalBdi");        // "PREÇO TOTAL COM BDI"
    TextField lblTotalComBdi = Label("lblTotalComBdi");  // total cost x (1 + BDI/100), to the cent
    TextField lblKmBdi = Label("lblKmBdi");              // "TOTAL POR KM COM BDI"
    TextField lblKmComBdi = Label("lblKmComBdi");        // that price per km
    std::string bdi;                    // the BDI (%) the budget was priced with, from the configuration
    std::string bdiComposition;         // its composition ("AC=4.01;..."), empty when it was typed
    std::vector<PieSlice> c1;           // pie chart: one slice per group, in group order
    // Set by a quantity report file that restored edit14: showing the tab then keeps
    // that date instead of the default configuration's (cleared when the user sets one).
    bool baseDateFromReport = false;
    // Each row's "Valor Unitário", "Quantidade" and "a Executar %" as "Calcular
    // Orçamento" (or the report file) wrote them: a cell that differs now was typed
    // into the grid by the user. Rows beyond it were never written by either.
    std::vector<std::array<std::string, 3>> built;

    // Name and value label of analysis line i (1 to 9).
    std::string& AnalysisName(int i);
    std::string& AnalysisValue(int i);
    const std::string& AnalysisName(int i) const { return const_cast<BudgetTab*>(this)->AnalysisName(i); }
    const std::string& AnalysisValue(int i) const { return const_cast<BudgetTab*>(this)->AnalysisValue(i); }
};

// Columns of sgmem: one line per cell a budget quantity adds, then the service's total.
enum MemoColumn : int {
    kMemoCode = 0,       // the service's code
    kMemoService = 1,    // its description
    kMemoVariable = 2,   // the variable of its configuration ("$cascalho"), or the number typed there
    kMemoOrigin = 3,     // the caption of the tab whose grid holds the cell
    kMemoRow = 4,        // the cell's row in that grid (1 = first data row)
    kMemoStation = 5,    // that row's first cell: the station, or the haul's origin
    kMemoColumn = 6,     // the column's title; "Total", "Arredondamento" or why on the other lines
    kMemoValue = 7,      // the cell's text, trimmed
    kMemoFactor = 8,     // the factor the budget applies ("1", "1.2"; "0" when a switch leaves it out)
    kMemoShare = 9,      // value times factor, 3 decimals; on the total line the budget's quantity
};
inline constexpr std::array<const char*, 10> kMemoTitles = {"Código", "Serviço", "Variável", "Origem", "Linha",
                                                            "Estaca", "Coluna", "Valor", "Fator", "Parcela"};

// "Memória de Cálculo": where each quantity of the budget comes from.
struct MemoTab : FieldSet {
    MemoTab();
    Grid sgmem;
};

// Columns of sgcron: the group, its value and weight, what the row holds ("%" or "R$"),
// then one column per month of the term.
enum ScheduleColumn : int {
    kCronGroup = 0,
    kCronValue = 1,
    kCronWeight = 2,
    kCronKind = 3,
    kCronFirstMonth = 4,
};
inline constexpr std::array<const char*, 4> kScheduleTitles = {"Grupo", "Valor (R$)", "Peso (%)", "Tipo"};
// Column "Tipo" of a group's two rows and of the total rows.
inline constexpr const char* kShareRow = "%";
inline constexpr const char* kValueRow = "R$";
// Column 0 of the four total rows, the last of the grid.
inline constexpr const char* kMonthTotalRow = "Total do mês";
inline constexpr const char* kMonthPercentRow = "Total do mês (%)";
inline constexpr const char* kAccumulatedRow = "Acumulado";
inline constexpr const char* kAccumulatedPercentRow = "Acumulado (%)";

// The shares a user typed for one budget group, month by month, with the point ("" is 0).
struct GroupShares {
    std::string group;
    std::vector<std::string> months;
    bool operator==(const GroupShares&) const = default;
};

// "Cronograma Físico-Financeiro"
struct ScheduleTab : FieldSet {
    ScheduleTab();
    Grid sgcron;  // two rows per budget group ("%" and "R$"), then the four total rows
    TextField ecron1 = Number("ecron1", "Prazo (meses)", "3");  // the term, 1 to 60 months
    // The user's work, kept by group name so that it outlives a budget computed again; a
    // group that has none is spread in equal shares.
    std::vector<GroupShares> shares;
};

struct Session {
    Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    std::string suiteDir;    // the suite folder: dorvan.ini, secao_tipo/, simbolos/ ...
    ProjectModel project;
    ServiceNoteTab nota;     // tsnota
    DistributionTab distribution;  // tsdist, after the volume tab
    CrownTab crown;          // tsabau
    ClearingTab clearing;    // tslimp
    SpeedBumpTab bumps;      // tslomb
    DrainageTab drainage;    // tsdren
    BudgetTab budget;        // tsresum
    MemoTab memo;            // tsmem, after the budget
    ScheduleTab schedule;    // tscron, after the budget
    BudgetConfiguration config;  // the configuration window: sgcf, its name and base date
    // The file of the drawing open in place of the CAD application's, empty when none:
    // one more file the program reads. Kept when another project is opened into the
    // session, as the drawing stays open.
    std::string drawingFile;
    // Why the project's quantity report file did not load whole (the warning the user
    // saw), empty when it did: saving over it would lose what the file still holds,
    // so that is not done without the user's word.
    std::string reportDamage;

    // Every grid, in tab order, estgrid last.
    std::vector<Grid*> Grids();
    std::vector<const Grid*> Grids() const;
    Grid* FindGrid(const std::string& name);
    // Every edit box, check box and label, in tab order.
    std::vector<FieldRef> Fields() const;
    // The field of that component name; nullopt when no tab has one.
    std::optional<FieldRef> FindField(const std::string& name) const;

    // Results not yet in the quantity report file: every calculation run and every
    // edit of a cell or field counts a change; saving or loading the file marks the
    // session as saved.
    void MarkChanged() { ++changeCount_; }
    // Back to a session just made (no project, design-time grids, default fields), the
    // suite folder and the open drawing kept: another project is opened into it. Its
    // grids and fields stay where they are in memory, so the views over them remain valid.
    void Reset();
    void MarkSaved() { savedChangeCount_ = changeCount_; }
    bool ChangedSinceSave() const { return changeCount_ != savedChangeCount_; }

private:
    unsigned long changeCount_ = 0;
    unsigned long savedChangeCount_ = 0;
};

}  // namespace engine
