#pragma once
// The shares of the schedule in files: a CSV the batch runner imports (--cronograma), and
// the ".crn" beside the quantity report file that keeps the term and the typed shares.
//
// Both hold one line per group: the group's name as the budget shows it, then its shares
// month by month, separated by ';' (a share with the decimal comma or the point; an
// empty cell is 0). The .crn is Windows-1252 text, CR LF, and starts with two lines of
// its own: its title, and "Prazo (meses);N".
#include <string>
#include <string_view>
#include <vector>

#include "engine/session/Session.h"

namespace engine {

// Replaces the typed shares by those of a CSV file (UTF-8 or Windows-1252). The budget
// must be computed: a group it does not have, a group given twice, a share that is no
// number of 0 to 100 or more shares than months in the term is refused naming the file
// and the line (ConversionError; FileError when it cannot be read), and nothing changes.
// Groups the file leaves out are spread in equal shares.
void ImportScheduleCsv(Session& session, const std::string& path);

// The companion file of a quantity report file: the same name with ".crn".
std::string ScheduleFileName(const std::string& reportPath);

// The .crn's bytes for the term and the typed shares.
std::string ScheduleFileBytes(const ScheduleTab& schedule);

// Reads a .crn's bytes into the term and the typed shares (replacing them). A file that
// is no schedule (its title missing, no term line) raises FileError naming the file,
// and nothing changes.
void ReadScheduleFile(ScheduleTab& schedule, std::string_view bytes, const std::string& fileName);

}  // namespace engine
