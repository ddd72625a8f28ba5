#pragma once
// A session whose calculators have left their totals, for budget tests.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/budget/Budget.h"
#include "engine/catalogue/BudgetConfiguration.h"
#include "engine/catalogue/ServiceCatalogue.h"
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
