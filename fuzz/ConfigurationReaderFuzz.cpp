// Reads the bytes as a budget configuration file into the configuration grid, writes
// the grid back and reads that again: what we write must read back as the same rows.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/catalogue/BudgetConfiguration.h"
#include "engine/catalogue/ServiceCatalogue.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    BudgetConfiguration cfg;
    LoadConfigurationRows(cfg, ParseConfigurationFile(bytes));
    const ConfigurationFileContent again =
        ParseConfigurationFile(ConfigurationFileBytes(cfg.sgcf, "nome.cfo", "01/11/1999"));
    if (!again.hasTrailer || again.recordedName != "nome.cfo" ||
        static_cast<int>(again.rows.size()) != cfg.sgcf.RowCount())
        std::abort();
    for (int row = 0; row < cfg.sgcf.RowCount(); ++row)
        for (int c = 0; c < kServiceColumns; ++c) {
            const auto& cells = again.rows[row];
            const std::string& read = c < static_cast<int>(cells.size()) ? cells[c] : std::string();
            if (read != cfg.sgcf.Cell(c, row)) std::abort();
        }
    return 0;
}
