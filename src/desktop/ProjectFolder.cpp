/*
 * Both functions work from the session's alignment file path; with no path set, the dialogs fall
 * back to the home folder and the bare export name.
 */
#include "desktop/ProjectFolder.h"

#include <QDir>
#include <QFileInfo>

namespace desktop {

QString ProjectFolder(const engine::Session& session) {
    const std::string& file = session.project.AlignmentFileName;
    if (!file.empty()) {
        const QFileInfo info(QString::fromStdString(file));
        // A folder that no longer exists also falls back to the home folder.
        if (info.absoluteDir().exists()) return info.absolutePath();
    }
    return QDir::homePath();
}

std::string ProposedFileName(const engine::Session& session, const std::string& what) {
    const std::string& file = session.project.AlignmentFileName;
    if (file.empty()) return what;
    return QFileInfo(QString::fromStdString(file)).completeBaseName().toStdString() + " - " + what;
}

}  // namespace desktop
