#include "desktop/Startup.h"

#include <exception>

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

#include "engine/startup/SuiteFolder.h"
#include "engine/text/NumberText.h"

namespace desktop {

CommandLine ParseCommandLine(const QStringList& args) {
    std::vector<std::string> rest;
    for (qsizetype i = 1; i < args.size(); ++i) rest.push_back(args[i].toStdString());
    return engine::ParseCommandLine(rest, engine::Program::Desktop);
}

StartupResult LoadAtStartup(engine::Session& session, engine::Interaction& ui, const CommandLine& cmd,
                            const ProjectLoader& load) {
    session.suiteDir = engine::ResolveSuiteDir(cmd.suiteDir);
    if (cmd.alignmentFile.empty()) return StartupResult::Empty;
    session.project.AlignmentFileName = cmd.alignmentFile;
    try {
        if (load(session, ui) == engine::LoadOutcome::Rejected) return StartupResult::Rejected;
    } catch (const std::exception& e) {
        engine::ReportError(ui, e, false);
        return StartupResult::LoadFailed;
    }
    return StartupResult::Loaded;
}

void ApplyApplicationLook(QApplication& app) {
    if (QStyle* fusion = QStyleFactory::create("Fusion")) app.setStyle(fusion);
    // Liberation Sans has the metrics of Arial; 9 points reads well on 1366x768 and
    // keeps the 20-pixel grid rows of the original layout.
    QFont font("Liberation Sans", 9);
    font.setStyleHint(QFont::SansSerif);
    app.setFont(font);
}

bool InstallPortuguese(QApplication& app) {
    const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brazil);
    // The application object handed the environment's locale to the C library too;
    // the files the program writes and reads keep the point.
    engine::UsePointForNumbersInCLibrary();
    // qt_pt_BR gathers every module's file (qtbase, ...) the package installed.
    auto* qt = new QTranslator(&app);
    if (!qt->load(brazil, QStringLiteral("qt"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return false;
    }
    return QApplication::installTranslator(qt);
}

}  // namespace desktop
