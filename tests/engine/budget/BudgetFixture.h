#pragma once
// A session whose calculators have left their totals, for budget tests.
#include <filesystem>
#include <string>

#include "engine/budget/Budget.h"
#include "engine/catalogue/BudgetConfiguration.h"
#include "engine/catalogue/ServiceCatalogue.h"
#include "engine/session/Session.h"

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

}  // namespace budgettest
