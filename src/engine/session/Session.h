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
    kDistCategory = 7,  // material category of the cut: "1ª", "2ª", "3ª"; blank for borrow
};
// "Distribuição de Terraplenagem"
inline constexpr std::array<const char*, 8> kDistributionTitles = {
    "Origem", "Destino", "Volume (m³)", "DMT (m)", "Momento (m³·km)", "Faixa", "Custo (R$)", "Categoria"};
struct DistributionTab : FieldSet {
    DistributionTab();
    Grid sgdist;                         // one row per haul, borrow and waste included
    TextField edist1 = Decimal({"edist1", "hauledVolume", "Volume transportado", "m³"});
    TextField edist2 = Decimal({"edist2", "haulMoment", "Momento de transporte", "m³·km"});
    TextField edist3 = Decimal({"edist3", "meanHaulDistance", "DMT média", "m"});
    TextField edist4 = Decimal({"edist4", "borrowVolume", "Empréstimo", "m³"});
    TextField edist5 = Decimal({"edist5", "wasteVolume", "Bota-fora", "m³"});
    TextField edist6 = Decimal({"edist6", "haulCost", "Custo total", "R$"});
    // Cut of each category hauled or wasted.
    TextField edist7 = Decimal({"edist7", "firstCategoryVolume", "Corte de 1ª categoria", "m³", "1ª categoria"});
    TextField edist8 = Decimal({"edist8", "secondCategoryVolume", "Corte de 2ª categoria", "m³", "2ª categoria"});
    TextField edist9 = Decimal({"edist9", "thirdCategoryVolume", "Corte de 3ª categoria", "m³", "3ª categoria"});
    DistributionResult result;           // hauls and band volumes of the last run
};

// "Abaulamento do Leito e Revestimento Primário"
struct CrownTab : FieldSet {
    CrownTab();
    Grid sgab;
    // The surfacing thickness of the last typical section read.
    TextField edit1 = Decimal({"edit1", "surfacingThickness", "Espessura do revestimento", "m", "Esp. do Revestimento"});
    // The section's crossfall: stored, not computed with.
    TextField edi = Decimal({"edi", "crossfall", "Inclinação da Seção", "%"}, "3.0");
    TextField edit2 = Decimal({"edit2", "crownArea", "Total da área de abaulamento", "m2"});
    TextField edit3 = Decimal({"edit3", "surfacingVolume", "Total de volume de revestimento", "m3"});
    // Plan area of the road from offset to offset.
    TextField eao = Decimal({"eao", "footprintArea", "Total área de Offset a Offset", "m2"});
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
    TextField Edit4 = Layer({"Edit4", "treeLayer", "Layer do Destocamento"}, "ARVORE");  // the tree points
    TextField Edit7 = Layer({"Edit7", "bushLayer", "Layer da Limpeza"}, "MATA");  // the bush outlines
    TextField edit12 = Layer({"edit12", "roadEdgeLayer", "Layer do bordo existente"}, "BORDO");
    TextField lped = Decimal({"lped", "searchLineLength", "Comprimento da Linha de Pesquisa", "m"}, "40", Above(0));
    // Draw the search geometry, to check it in the drawing; never shown.
    CheckField cb1 = Check({"cb1", "drawTreeCells", "Desenhar Área de Pesquisa do Destocamento"}, false);
    CheckField cb2 = Check({"cb2", "drawSearchLines", "Desenhar linha de pesquisa da limpeza"}, false);
    CheckField cb3 = Check({"cb3", "drawCultivationStrips", "Desenhar área de pesquisa da cultura"}, false);
    // The totals, each under the title of the grid column it adds up.
    TextField AlignEdit6 = Decimal({"AlignEdit6", "cultivatedArea", "Área de limpeza de cultura", "m2", "Área Limp Cultura"});
    TextField edit5 = Decimal({"edit5", "bushArea", "Área de limpeza de mato", "m2", "Área Limpeza Mato"});
    TextField edit6 = Whole({"edit6", "treeCount", "Total de árvores a destocar", "árvores", "Destocamento"});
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
    // The elevation difference between bumps along the grade, and how near the low end
    // of a stretch a bump may stand.
    TextField AlignEdit1 = Decimal({"AlignEdit1", "standardDrop", "Desnível Padrão", "m"}, "2.00", Above(0));
    TextField AlignEdit2 = Decimal({"AlignEdit2", "minimumDistance", "Distância Mínima", "m"}, "35.00", AtLeast(0));
    // Cross-section area of a bump; volumes of one retention box and of one outlet.
    TextField AlignEdit3 = Decimal({"AlignEdit3", "bumpArea", "Área da lombada", "m2", "Área"}, "3.50", AtLeast(0));
    TextField AlignEdit4 =
        Decimal({"AlignEdit4", "boxVolume", "Vol. da caixa de retenção", "m3", "Vol."}, "2.00", AtLeast(0));
    TextField AlignEdit5 = Decimal({"AlignEdit5", "outletVolume", "Vol. do bigode", "m3", "Vol."}, "35.00", AtLeast(0));
    // Which devices the quantities count.
    CheckField CheckBox1 = Check({"CheckBox1", "countBumps", "Calcular Lombadas"}, true);
    CheckField CheckBox2 = Check({"CheckBox2", "countBoxes", "Calcular Cx Retenção", "", "Calcular Cx Retenção "}, true);
    CheckField CheckBox3 = Check({"CheckBox3", "countOutlets", "Calcular Bigodes"}, true);
    // The bump symbol drawn on the profile; the other four are kept in the report file only.
    TextField Edit13 = Block({"Edit13", "bumpBlock", "Bloco da lombada", "", "Lombada"}, "LOMBADA");
    TextField Edit15 = Block({"Edit15", "rightBoxBlock", "Bloco da caixa direita", "", "Cx Dir"}, "CXDIR");
    TextField Edit16 = Block({"Edit16", "leftBoxBlock", "Bloco da caixa esquerda", "", "Cx Esq"}, "CXESQ");
    TextField Edit17 = Block({"Edit17", "rightOutletBlock", "Bloco do bigode direito", "", "Big Dir"}, "BIGDIR");
    TextField Edit18 = Block({"Edit18", "leftOutletBlock", "Bloco do bigode esquerdo", "", "Big Esq"}, "BIGESQ");
    // Totals of the bumps, the retention boxes and the outlets: count and volume.
    TextField ed1 = Whole({"ed1", "bumpCount", "Quantidade de lombadas", "", "Lombadas: Qte"});
    TextField ed2 = Decimal({"ed2", "bumpVolume", "Volume das lombadas", "m3", "Vol"});
    TextField ed3 = Whole({"ed3", "boxCount", "Quantidade de caixas de retenção", "", "Caixas: Qte"});
    TextField ed4 = Decimal({"ed4", "boxesVolume", "Volume das caixas de retenção", "m3", "Vol"});
    TextField ed5 = Whole({"ed5", "outletCount", "Quantidade de bigodes", "", "Bigodes: Qte"});
    TextField ed6 = Decimal({"ed6", "outletsVolume", "Volume dos bigodes", "m3", "Vol"});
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
    // Culverts marked by plan points on a layer, or by blocks on the profile, per diameter.
    TextField b4 = Layer({"b4", "pipe40Layer", "Layer dos Pontos BSTC0.40"}, "BUEIRO2");
    TextField b6 = Layer({"b6", "pipe60Layer", "Layer dos Pontos BSTC0.60"}, "BUEIRO");
    TextField bl4 = Block({"bl4", "pipe40Block", "Bloco BSTC0.40"}, "BSTC40");
    TextField bl6 = Block({"bl6", "pipe60Block", "Bloco BSTC0.60"}, "BSTC60");
    // The totals, each named after the grid column it adds up.
    TextField tb4 = Decimal({"tb4", "pipe40Length", "Total de tubos de 0,40 m", "m", "BSTC 0.40"});
    TextField tb6 = Decimal({"tb6", "pipe60Length", "Total de tubos de 0,60 m", "m", "BSTC 0.60"});
    TextField tvb = Decimal({"tvb", "culvertExcavation", "Volume de escavação dos bueiros", "m3", "Vol. Esc. Bueiros"});
    TextField tvr = Decimal({"tvr", "culvertBackfill", "Volume de reaterro dos bueiros", "m3", "Vol. Reaterro"});
    TextField tvv = Decimal({"tvv", "ditchVolume", "Volume das valas laterais", "m3", "Vol. Vala Lat"});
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
    // What every report's header says of the road, and the price base.
    TextField Edit8 = Text({"Edit8", "municipality", "Município", "", "Município:"});
    TextField Edit9 = Text({"Edit9", "microBasin", "Microbacia", "", "Microbacia:"});
    TextField Edit10 = Text({"Edit10", "roadStretch", "Trecho", "", "Trecho:"});
    TextField edit11 = Decimal({"edit11", "extension", "Extensão", "km", "Extensão:"});
    // A mirror of the configuration's base date.
    TextField edit14 = Text({"edit14", "baseDate", "Data base dos preços", "", "Data Base Valores"}, "01/11/1999");
    TextField Label63 = Label({"Label63", "defaultConfiguration", "Configuração padrão", "", "Padrão:"});
    // What the budget counts of the clearing and of the grade smoothing.
    CheckField cbcult = Check({"cbcult", "priceCultivated", "Limpeza a orçar (Cultura)", "", "Cultura"}, true);
    CheckField cbmato = Check({"cbmato", "priceBush", "Limpeza a orçar (Mato)", "", "Mato"}, true);
    CheckField CheckBox4 = Check({"CheckBox4", "priceCut", "Suavização de Greide (Corte)", "", "Corte"}, true);
    CheckField CheckBox5 = Check({"CheckBox5", "priceFill", "Suavização de Greide (Aterro)", "", "Aterro"}, false);
    TextField Label26 = Label({"Label26", "totalCaption", "Título do custo total"}, "CUSTO TOTAL DA OBRA: ");
    TextField Label43 = Label({"Label43", "totalCost", "Custo total da obra", "R$"});
    // Per-km analysis, groups 1 to 9: name label and value label.
    TextField Label27 = Label({"Label27", "groupName1", "Grupo 1 da análise"});
    TextField Label35 = Label({"Label35", "groupCostPerKm1", "Custo por km do grupo 1", "R$/km"});
    TextField Label28 = Label({"Label28", "groupName2", "Grupo 2 da análise"});
    TextField Label36 = Label({"Label36", "groupCostPerKm2", "Custo por km do grupo 2", "R$/km"});
    TextField Label29 = Label({"Label29", "groupName3", "Grupo 3 da análise"});
    TextField Label37 = Label({"Label37", "groupCostPerKm3", "Custo por km do grupo 3", "R$/km"});
    TextField Label30 = Label({"Label30", "groupName4", "Grupo 4 da análise"});
    TextField Label38 = Label({"Label38", "groupCostPerKm4", "Custo por km do grupo 4", "R$/km"});
    TextField Label31 = Label({"Label31", "groupName5", "Grupo 5 da análise"});
    TextField Label39 = Label({"Label39", "groupCostPerKm5", "Custo por km do grupo 5", "R$/km"});
    TextField Label64 = Label({"Label64", "groupName6", "Grupo 6 da análise"});
    TextField Label65 = Label({"Label65", "groupCostPerKm6", "Custo por km do grupo 6", "R$/km"});
    TextField Label68 = Label({"Label68", "groupName7", "Grupo 7 da análise"});
    TextField Label69 = Label({"Label69", "groupCostPerKm7", "Custo por km do grupo 7", "R$/km"});
    TextField Label70 = Label({"Label70", "groupName8", "Grupo 8 da análise"});
    TextField Label71 = Label({"Label71", "groupCostPerKm8", "Custo por km do grupo 8", "R$/km"});
    TextField Label72 = Label({"Label72", "groupName9", "Grupo 9 da análise"});
    TextField Label73 = Label({"Label73", "groupCostPerKm9", "Custo por km do grupo 9", "R$/km"});
    TextField Label32 = Label({"Label32", "perKmCaption", "Título do custo por km"}, "TOTAL POR KM");
    // Blank until a budget is computed.
    TextField Label40 = Label({"Label40", "totalCostPerKm", "Custo total por km", "R$/km"}, "    ");
    // With a BDI: its line, the price with it and that price per km; captions and
    // values all empty when the budget carries no BDI.
    TextField lblBdi = Label({"lblBdi", "bdiCaption", "Título do BDI"});  // "BDI (25 %)"
    TextField lblBdiValor = Label({"lblBdiValor", "bdiValue", "Valor do BDI", "R$"});
    TextField lblTotalBdi = Label({"lblTotalBdi", "totalWithBdiCaption", "Título do preço com BDI"});
    // The total cost x (1 + BDI/100), to the cent.
    TextField lblTotalComBdi = Label({"lblTotalComBdi", "totalWithBdi", "Preço total com BDI", "R$"});
    TextField lblKmBdi = Label({"lblKmBdi", "perKmWithBdiCaption", "Título do preço por km com BDI"});
    TextField lblKmComBdi = Label({"lblKmComBdi", "perKmWithBdi", "Preço por km com BDI", "R$/km"});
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
    // The term in months (the schedule refuses more than its sheets hold).
    TextField ecron1 = Whole({"ecron1", "scheduleTerm", "Prazo da obra", "meses", "Prazo"}, "3", Between(1, 60));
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
