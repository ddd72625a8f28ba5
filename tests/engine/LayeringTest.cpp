#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSrc = fs::path(QUANT_SOURCE_DIR) / "src";

struct Include {
    fs::path file;  // relative to src/
    int line;
    std::string written;  // as written between the quotes or brackets
    // What it reaches, relative to src/: a quoted name found beside the including file
    // ("../desktop/X.h", "X.h") is that file; any other, the name as written.
    std::string target;
};

// The file a quoted include names when the compiler finds it beside the including one.
std::string Reached(const fs::path& file, const std::string& written, bool quoted) {
    if (!quoted) return written;
    const fs::path beside = (kSrc / file.parent_path() / written).lexically_normal();
    if (!fs::exists(beside)) return written;
    return beside.lexically_relative(kSrc).generic_string();
}

// Every #include of every file under src/<folder>.
std::vector<Include> IncludesUnder(const std::string& folder) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> all;
    for (const auto& e : fs::recursive_directory_iterator(kSrc / folder)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path());
        std::string text;
        int n = 0;
        while (std::getline(in, text)) {
            ++n;
            std::smatch m;
            if (std::regex_search(text, m, include)) {
                const fs::path file = fs::relative(e.path(), kSrc);
                all.push_back({file, n, m[2].str(), Reached(file, m[2].str(), m[1].str() == "\"")});
            }
        }
    }
    return all;
}

std::string Where(const Include& i) { return i.file.string() + ":" + std::to_string(i.line) + " " + i.written; }

// The engine's folders from the bottom up: a file may include its own folder's
// headers and those of folders before it, never one after it. "" is the engine's
// own folder (the error types).
const std::vector<std::string> kEngineOrder = {
    "",             // Errors
    "text",         // encodings, number text, lines, atomic files
    "grid",         // the string grid
    "interaction",  // what the engine knows of the user, the fields of a tab
    "project",      // the project model and the suite's section files
    "cad",          // the CAD object model and bridge
    "cad/dxf",      // the DXF drawing
    "cad/workspace",  // the drawing as the CAD application
    "catalogue",    // the service catalogue and the budget configuration
    "session",      // the tabs, their grids and fields, the order of work
    "distribution",  // the earthwork distribution: mass curve, hauls, their pricing
    "budget",       // pricing the quantities, the spreadsheet, the configuration window's commands
    "calc",         // the calculators and the calculation table
    "reportfile",   // the quantity report file
    "startup",      // command line, suite folder, loading a project with its report file
};

int EngineRank(const fs::path& folder) {
    const auto it = std::find(kEngineOrder.begin(), kEngineOrder.end(), folder.generic_string());
    return it == kEngineOrder.end() ? -1 : static_cast<int>(it - kEngineOrder.begin());
}

}  // namespace

// The engine must build and run without Qt: the batch runner and the tests drive it alone.
TEST(Layering, EngineIncludesNoQt) {
    const std::regex qt(R"(^(Q[A-Za-z]+|Qt[A-Za-z]*/))");
    const std::vector<Include> includes = IncludesUnder("engine");
    std::vector<std::string> offenders;
    for (const Include& i : includes)
        if (std::regex_search(i.target, qt)) offenders.push_back(Where(i));
    EXPECT_GT(includes.size(), 50u);
    EXPECT_TRUE(offenders.empty()) << offenders.front();
}

// engine, then reports, then the two programs: nothing reaches a layer above it, and
// the batch runner and the desktop never reach each other.
TEST(Layering, NoLayerIncludesOneAboveIt) {
    const struct {
        const char* folder;
        std::vector<std::string> forbidden;
    } kLayers[] = {
        {"engine", {"reports/", "desktop/", "batch/", "app/"}},
        {"reports", {"desktop/", "batch/", "app/"}},
        {"batch", {"desktop/", "app/"}},
        {"desktop", {"batch/", "app/"}},
    };
    for (const auto& layer : kLayers) {
        std::vector<std::string> offenders;
        for (const Include& i : IncludesUnder(layer.folder))
            for (const std::string& prefix : layer.forbidden)
                if (i.target.rfind(prefix, 0) == 0) offenders.push_back(Where(i));
        EXPECT_TRUE(offenders.empty()) << layer.folder << ": " << offenders.size() << " includes, the first "
                                       << offenders.front();
    }
}

// The engine's folders form one order without cycles; a new folder takes its place
// in kEngineOrder.
TEST(Layering, EngineFoldersIncludeOnlyThoseBelowThem) {
    std::vector<std::string> offenders;
    for (const Include& i : IncludesUnder("engine")) {
        const fs::path from = i.file.parent_path().lexically_relative("engine");
        const int fromRank = EngineRank(from == "." ? fs::path() : from);
        if (fromRank < 0) {
            offenders.push_back(Where(i) + " (folder " + from.string() + " is not in the order)");
            continue;
        }
        if (i.target.rfind("engine/", 0) != 0) continue;
        const fs::path to = fs::path(i.target).parent_path().lexically_relative("engine");
        const int toRank = EngineRank(to == "." ? fs::path() : to);
        if (toRank < 0 || toRank > fromRank) offenders.push_back(Where(i));
    }
    EXPECT_TRUE(offenders.empty()) << offenders.size() << " includes against the order, the first " << offenders.front();
}

// A relative include is judged by the file it reaches: "../reports/X.h" from the
// engine's own folder is the reports layer, "../budget/X.h" from calc/ the budget folder.
TEST(Layering, RelativeIncludesCountAsTheFileTheyReach) {
    EXPECT_EQ(Reached("engine/Errors.cpp", "../reports/ReportRegistry.h", true), "reports/ReportRegistry.h");
    EXPECT_EQ(Reached("engine/calc/Crown.cpp", "../budget/Budget.h", true), "engine/budget/Budget.h");
    EXPECT_EQ(Reached("engine/calc/Crown.cpp", "Crown.h", true), "engine/calc/Crown.h");
    EXPECT_EQ(Reached("engine/calc/Crown.cpp", "engine/budget/Budget.h", true), "engine/budget/Budget.h");
    EXPECT_EQ(Reached("engine/calc/Crown.cpp", "../budget/Budget.h", false), "../budget/Budget.h");
}
