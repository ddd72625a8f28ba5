#include "desktop/help/ManualLocation.h"

#include <QDir>
#include <QFileInfo>

// Both paths come from the build: the installed one relative to the installed
// executable (the same folders the install rules use), the other the source tree's.
#ifndef QUANT_MANUAL_RELATIVE_DIR
#define QUANT_MANUAL_RELATIVE_DIR "../share/quantitativos/manual"
#endif
#ifndef QUANT_MANUAL_SOURCE_DIR
#define QUANT_MANUAL_SOURCE_DIR ""
#endif

namespace desktop {

QStringList ManualCandidates(const QString& appDir) {
    QStringList dirs{QDir::cleanPath(QDir(appDir).filePath(QStringLiteral(QUANT_MANUAL_RELATIVE_DIR)))};
    const QString source = QString::fromUtf8(QUANT_MANUAL_SOURCE_DIR);
    if (!source.isEmpty()) dirs << QDir::cleanPath(source);
    return dirs;
}

QString FindManualDirectory(const QString& appDir) {
    for (const QString& dir : ManualCandidates(appDir))
        if (QFileInfo(QDir(dir).filePath(QString::fromUtf8(kManualIndexPage))).isFile()) return dir;
    return {};
}

}  // namespace desktop
