/*
 * Replaces Qt's message output: every message except a fatal one is dropped, and a fatal one
 * prints the stored text after "ERRO: ", removes the temporary files and the private runtime
 * folder, and ends the program with status 1.
 */
#include "reports/QtMessages.h"

#include <cstdio>
#include <cstdlib>

#include <QtGlobal>

#include "engine/text/RuntimeFolder.h"
#include "engine/text/TemporaryFiles.h"

namespace reports {
namespace {

std::string& FatalText() {
    static std::string text;
    return text;
}

void Handle(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type != QtFatalMsg) return;
    const std::string line = "ERRO: " + FatalText() + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    engine::TemporaryFiles::RemoveAll();
    engine::PrivateRuntimeFolder::RemoveCurrent();
    // Not exit(): Qt's own objects are half made; nothing more of them runs.
    std::_Exit(1);
}

}  // namespace

void KeepQtMessagesFromUser(const std::string& whenFatal) {
    FatalText() = whenFatal;
    // With either variable set, Qt's own handler stays in place, although the fatal text is still
    // stored.
    if (qEnvironmentVariableIsSet("QT_LOGGING_RULES") || qEnvironmentVariableIsSet("QT_DEBUG_PLUGINS")) return;
    qInstallMessageHandler(Handle);
}

}  // namespace reports
