/*
 * Keeps the list as one string list under a single settings key; List drops missing files only
 * from what it returns, leaving the stored list as it was.
 */
#include "desktop/RecentProjects.h"

#include <QFileInfo>
#include <QSettings>

namespace desktop {
namespace {
constexpr const char* kKey = "projetosRecentes";
}  // namespace

QStringList RecentProjects::List() {
    QStringList out;
    for (const QString& file : QSettings().value(kKey).toStringList())
        if (QFileInfo(file).isFile()) out << file;
    return out;
}

void RecentProjects::Add(const QString& alignmentFile) {
    const QString file = QFileInfo(alignmentFile).absoluteFilePath();
    QSettings settings;
    QStringList list = settings.value(kKey).toStringList();
    // Removing the file first moves a reopened project to the top instead of listing it twice.
    list.removeAll(file);
    list.prepend(file);
    while (list.size() > kMax) list.removeLast();
    settings.setValue(kKey, list);
}

}  // namespace desktop
