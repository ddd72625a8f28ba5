#pragma once
// "Projetos Recentes": the alignment files last opened, newest first, kept in the
// user's settings between runs.
#include <QStringList>

namespace desktop {

class RecentProjects {
public:
    static constexpr int kMax = 8;

    // The list as the settings hold it, files no longer there left out.
    static QStringList List();
    // Puts the file (absolute) at the top, without a second entry, keeping kMax.
    static void Add(const QString& alignmentFile);
};

}  // namespace desktop
