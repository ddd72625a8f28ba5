#pragma once
// Where the user guide lies: beside the installed program (the package puts it under
// share/quantitativos/manual, next to bin/), else in the source tree the program was
// built from, so a program run from its build folder shows the guide too.
#include <QString>
#include <QStringList>

namespace desktop {

// The guide's first page; every other page is linked from it.
inline constexpr const char* kManualIndexPage = "index.html";

// The folders looked at, in order, for a program whose executable lies in appDir.
QStringList ManualCandidates(const QString& appDir);

// The first of those folders that holds the index page; empty when none does.
QString FindManualDirectory(const QString& appDir);

}  // namespace desktop
