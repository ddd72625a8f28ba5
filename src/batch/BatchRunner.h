#pragma once
// quantitativos-lote as a library: the whole run of one command line, without a
// window. main() only hands it the arguments and the standard streams; the tests
// call it in-process.
#include <iosfwd>
#include <string>
#include <vector>

namespace batch {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // a failed sequence check, an error in a step or in a save
inline constexpr int kExitUsage = 2;    // a wrong command line or a missing file

// Loads the project, runs the steps of --run in the order given, then writes what was
// asked. Messages go to `err`, the help to `out`. Returns the exit code.
int RunBatch(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace batch
