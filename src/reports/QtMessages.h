#pragma once
// Qt's own messages (its plugins' warnings, fonts, the runtime folder) are English
// texts for developers; the user of the programs reads Portuguese only.
#include <string>

namespace reports {

// Called before the application object is made, and again whenever what a fatal
// failure means changes. Qt's warnings and notes are not shown, unless a developer
// asks Qt for them (QT_LOGGING_RULES or QT_DEBUG_PLUGINS set). A fatal one (Qt
// cannot start, as when there is no display for the windows) ends the program with
// status 1 and "ERRO: " + `whenFatal` on the standard error, the temporary files of
// saves and the private runtime folder removed, instead of Qt's English and an abort.
void KeepQtMessagesFromUser(const std::string& whenFatal);

}  // namespace reports
