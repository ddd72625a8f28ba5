#pragma once
// The program's own file of results (".rpr" beside the alignment file): every grid
// and setting of a project, saved by "Salvar" and reloaded at the next start.
//
// Windows-1252 text, one record per line, CR LF. A header of one value per line
// (version line, the calculators' totals and settings, then the budget block), then
// one fixed-column record per grid row: "NTSV" (sgnt), "SGAB" (sgab), "SGLI"
// (sglimp), "SGLO" (sglomb), "SGDR" (sgdren) and "SGOR" (sgorc). Other programs of
// the suite read these files, so the byte layout is kept as it has always been. The
// schedule's term and shares go beside it, in the ".crn" of the same name
// (engine/budget/ScheduleFiles.h), written and read with it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/interaction/Interaction.h"
#include "engine/session/Session.h"
#include "engine/session/WorkItems.h"

namespace engine {

// Writes the file of the project (QuantityReportFileName) from the session's grids
// and fields, atomically: on failure the earlier file is untouched and FileError
// names the file. Marks the session as saved, and the file as whole again
// (Session::reportDamage: the callers ask first). Returns what the user should hear of
// values the file could not hold as they were (characters outside Windows-1252, cuts
// to a field's width, line breaks), naming each field or cell; empty when none.
std::string SaveQuantityReport(Session& session);

// "Salvar Como...": the same bytes into another file, atomically (FileError naming it).
// The project's own file is not written, so the session is not marked as saved.
// Returns the notes on values the file could not hold as they were, as SaveQuantityReport.
std::string SaveQuantityReportAs(Session& session, const std::string& path);

// Reloads the quantity report file of the project, when one exists; the last step
// of loading a project. A file that ends inside its header, or whose header holds a
// grid record, raises FileError naming the file and line; what was read stays. A
// damaged last line is told as a warning. Either way Session::reportDamage keeps what
// was told, so that the file is not saved over without the user's word.
void LoadQuantityReport(Session& session, Interaction& ui);

class ValueNotes;

// The file's bytes for the session, as SaveQuantityReport writes them; what had to
// change in a value goes into `notes` when given.
std::string QuantityReportBytes(Session& session, ValueNotes* notes = nullptr);

// Reads the bytes of a quantity report file into the session (fileName names it in
// messages), then derives what the file does not hold (see BudgetRestore.h). A file an
// editor re-encoded as UTF-8 is read as written. A file that is no quantity report
// (binary, UTF-16, a first line that is neither the title nor a number) raises
// FileError before anything changes. Returns, in Portuguese, which line is damaged
// when the file ends in the middle of one (a record cut short is not loaded); empty
// when the file is sound.
std::string ReadQuantityReport(Session& session, std::string_view bytes, const std::string& fileName);

// Layout of one grid record: its tag, its grid and the width of each stored cell.
struct ReportRecordLayout {
    const char* tag;
    WorkItemId item;  // whose grid the records hold; messages name it by its caption
    std::vector<int> widths;
    // 1-based character position of each cell on the line.
    std::vector<int> Positions() const;
};

// The six record layouts, in the order the file holds them.
const std::vector<ReportRecordLayout>& ReportRecordLayouts();

}  // namespace engine
