/*
 * Picks the suite folder: the given path, else a non-empty TELMIRA_HOME, else telmira under HOME.
 */
#include "engine/startup/SuiteFolder.h"

#include <cstdlib>

namespace engine {

std::string ResolveSuiteDir(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* env = std::getenv("TELMIRA_HOME"); env && *env) return env;
    const char* home = std::getenv("HOME");
    // An unset or empty HOME gives "./telmira".
    return std::string(home && *home ? home : ".") + "/telmira";
}

}  // namespace engine
