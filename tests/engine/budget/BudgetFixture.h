#pragma once
// A session whose calculators have left their totals, for budget tests.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "engine/budget/Budget.h"
#include "engine/catalogue/BudgetConfiguration.h"
#include "engine/catalogue/ServiceCatalogue.h"
#include "engine/calc/Drainage.h"
#include "engine/calc/SpeedBumps.h"
#include "engine/distribution/Distribution.h"
#include "engine/grid/CellNumber.h"
#include "engine/text/NumberText.h"
#include "engine/session/Session.h"
#include "engine/text/AtomicFile.h"

namespace budgettest {

inline void FillTotals(engine::Session& s) {
    auto& p = s.project;
    p.estgrid.SetRowCount(4);
    p.estgrid.SetCell(3, 1, "0.000");
    p.estgrid.SetCell(3, 3, "2487.350");
    p.volgrid.SetRowCount(4);
    p.volgrid.SetCell(30, 2, "5000.125");
    p.volgrid.SetCell(31, 2, "4000.000");
    s.clearing.AlignEdit6 = "1200.500";
    s.clearing.edit5 = "300.250";
    s.clearing.edit6 = "12";
    s.crown.edit2 = "15000.000";
    s.crown.edit3 = "2250.000";
    s.crown.eao = "20000.000";
    s.bumps.ed2 = "30.000";
    s.bumps.ed4 = "8.000";
    s.bumps.ed6 = "70.000";
    s.drainage.tvb = "40.500";
    s.drainage.tvr = "30.250";
    s.drainage.tvv = "100.000";
    s.drainage.tb4 = "24.000";
    s.drainage.tb6 = "12.000";
}

// The totals, and every grid the budget waits for as long as the volume grid: the
// sequence check before the budget passes.
inline void QuantitiesForTheBudget(engine::Session& s) {
    FillTotals(s);
    for (engine::Grid* g : {&s.nota.sgnt, &s.crown.sgab, &s.clearing.sglimp, &s.bumps.sglomb, &s.drainage.sgdren})
        g->SetRowCount(s.project.volgrid.RowCount());
}

// Rows of the configuration grid, replacing what it held.
inline void Configure(engine::Session& s, const std::vector<std::array<std::string, 6>>& rows) {
    engine::Grid& g = s.config.sgcf;
    g.SetRowCount(1);
    g.SetRowCount(static_cast<int>(rows.size()) + 1);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < 6; ++c) g.SetCell(c, r + 1, rows[r][c]);
}

inline void ConfigureCatalogue(engine::Session& s) {
    std::vector<std::array<std::string, 6>> rows;
    for (const auto& sv : engine::SystemServices())
        rows.push_back({sv.grupo, sv.codigo, sv.descricao, sv.unidade, sv.variavel, sv.valor});
    Configure(s, rows);
}

inline long long Milli(const std::string& text) { return std::llroundl(engine::TextToNumber(text) * 1000); }

// A project of `stations` stations with random quantities in every calculator's grid,
// some intervals a structure's, and each tab's totals the sums of its intervals.
inline void RandomProject(engine::Session& s, unsigned seed, int stations) {
    using namespace engine;
    std::mt19937 rng(seed);
    auto number = [&](int maxThousandths) { return engine::Decimal(std::uniform_int_distribution<int>(0, maxThousandths)(rng), 3); };
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    const int rows = stations + 1;
    auto& p = s.project;
    p.FixedVolumeColumns = kVolFixedColumns;
    p.estgrid.SetRowCount(rows);
    p.volgrid.SetRowCount(rows);
    for (int r = 1; r < rows; ++r) {
        p.estgrid.SetCell(kStationChainage, r, engine::Decimal(20000LL * (r - 1), 3));
        p.volgrid.SetCell(kVolStation, r, std::to_string(r - 1));
    }
    p.volgrid.SetCell(kVolAccumulatedCutVolume, rows - 2, number(90000000));
    p.volgrid.SetCell(kVolAccumulatedFillVolume, rows - 2, number(90000000));

    Grid& crown = s.crown.sgab;
    Grid& clearing = s.clearing.sglimp;
    Grid& drainage = s.drainage.sgdren;
    Grid& bumps = s.bumps.sglomb;
    for (Grid* g : {&crown, &clearing, &drainage, &bumps}) g->SetRowCount(rows);
    long long crownArea = 0, surfacing = 0, cultivated = 0, bush = 0, trees = 0;
    for (int r = 1; r < rows; ++r) {
        for (Grid* g : {&crown, &clearing, &drainage, &bumps}) g->SetCell(0, r, std::to_string(r - 1));
        const bool last = r == rows - 1;
        if (!last && chance(0.15)) {  // a bridge over this interval
            for (Grid* g : {&crown, &clearing, &drainage, &bumps}) g->SetCell(1, r, kStructureRow);
            continue;
        }
        for (Grid* g : {&crown, &clearing, &drainage}) g->SetCell(1, r, last ? "********" : "20.000");
        if (last) continue;
        crown.SetCell(kCrownArea, r, number(200000));
        crown.SetCell(kCrownSurfacingVolume, r, number(40000));
        clearing.SetCell(kClearingCultivatedArea, r, chance(0.3) ? "0.000" : number(300000));
        clearing.SetCell(kClearingBushArea, r, number(100000));
        clearing.SetCell(kClearingTrees, r, std::to_string(std::uniform_int_distribution<int>(0, 5)(rng)));
        crownArea += Milli(crown.Cell(kCrownArea, r));
        surfacing += Milli(crown.Cell(kCrownSurfacingVolume, r));
        cultivated += Milli(clearing.Cell(kClearingCultivatedArea, r));
        bush += Milli(clearing.Cell(kClearingBushArea, r));
        trees += std::stoll(clearing.Cell(kClearingTrees, r));
        const bool pipe = chance(0.3);
        drainage.SetCell(kDrainProjectedLength, r, number(20000));
        drainage.SetCell(kDrainPipes40, r, pipe ? "1" : "0");
        drainage.SetCell(kDrainPipes60, r, "0");
        drainage.SetCell(kDrainDitch, r, number(5000));
        for (int c = kBumpCount; c <= kBumpOutletVolume; ++c)
            bumps.SetCell(c, r, (c - kBumpCount) % 2 ? number(3000) : "1");
    }
    s.crown.edit2 = engine::Decimal(crownArea, 3);
    s.crown.edit3 = engine::Decimal(surfacing, 3);
    s.crown.eao = number(99999999);
    s.clearing.AlignEdit6 = engine::Decimal(cultivated, 3);
    s.clearing.edit5 = engine::Decimal(bush, 3);
    s.clearing.edit6 = std::to_string(trees);
    // The totals of the drainage and the bumps as their calculators leave them: the
    // culverts' totals add the unrounded quantities, as a culvert selection does.
    DrainageTotals(s);
    ComputeCulvertQuantities(s);
    SpeedBumpTotals(s);
    s.budget.cbcult = chance(0.7);
    s.budget.cbmato = chance(0.7);
    s.budget.CheckBox4 = chance(0.5);
    s.budget.CheckBox5 = chance(0.5);
}

// A fresh folder under the test's temporary directory.
inline std::string TempDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("orcamento-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}


// LibreOffice opens the spreadsheet with every cached result zeroed, recalculates it
// (a profile of its own asks for that) and saves a sheet as CSV: the first as shown,
// commas between cells; sheet `sheet` (from 1) beyond it with the values as they are,
// ';' between cells; numbers with the point whatever the user's locale. Empty when
// LibreOffice could not.
inline std::string RecalculatedByLibreOffice(const std::string& xlsx, const std::string& dir, int sheet = 1) {
    using engine::WriteFileAtomically;
    const std::string zeroed = dir + "/zerado.xlsx";
    const std::string py =
        "import re,sys,zipfile\n"
        "a=zipfile.ZipFile(sys.argv[1]); b=zipfile.ZipFile(sys.argv[2],'w',zipfile.ZIP_DEFLATED)\n"
        "for i in a.infolist():\n"
        "    d=a.read(i.filename)\n"
        "    if re.match(r'xl/worksheets/sheet[0-9]+[.]xml$',i.filename): d=re.sub(rb'(</f>)<v>[^<]*</v>',rb'\\1<v>0</v>',d)\n"
        "    b.writestr(i,d)\n"
        "b.close()\n";
    WriteFileAtomically(dir + "/zerar.py", py);
    std::filesystem::create_directories(dir + "/perfil/user");
    WriteFileAtomically(dir + "/perfil/user/registrymodifications.xcu",
                        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<oor:items "
                        "xmlns:oor=\"http://openoffice.org/2001/registry\">\n<item "
                        "oor:path=\"/org.openoffice.Office.Calc/Formula/Load\"><prop oor:name=\"OOXMLRecalcMode\" "
                        "oor:op=\"fuse\"><value>0</value></prop></item>\n</oor:items>\n");
    const std::string filter =
        sheet == 1 ? "csv" : "'csv:Text - txt - csv (StarCalc):59,34,76,1,,0,false,true,false,false,false," +
                                 std::to_string(sheet) + "'";
    const std::string cmd = "/usr/bin/python3 '" + dir + "/zerar.py' '" + xlsx + "' '" + zeroed + "' && cd '" + dir +
                            "' && LC_ALL=C.UTF-8 LANG=C.UTF-8 soffice -env:UserInstallation=file://" + dir + "/perfil --headless --convert-to " +
                            filter + " zerado.xlsx >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return {};
    for (const char* name : {"/zerado.csv", "/zerado-Cronograma.csv"})
        if (std::filesystem::exists(dir + name)) return engine::ReadWholeFile(dir + name);
    return {};
}

}  // namespace budgettest
