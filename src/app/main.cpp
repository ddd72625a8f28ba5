// quantitativos: the desktop program the suite starts with a project's alignment file.
#include <QApplication>
#include <QScreen>

#include "desktop/QtInteraction.h"
#include "desktop/Startup.h"
#include "desktop/MainWindow.h"
#include "desktop/drawing/DrawingController.h"
#include "engine/session/Session.h"
#include "engine/text/TemporaryFiles.h"

int main(int argc, char** argv) {
    // A save interrupted by the end of the session (SIGTERM, SIGHUP) or Ctrl+C leaves no
    // temporary file; a file-size limit fails the save with a message instead of
    // killing the program.
    engine::TemporaryFiles::HandleProcessSignals();
    QApplication app(argc, argv);
    QApplication::setApplicationName("quantitativos");
    QApplication::setOrganizationName("telmira");
    desktop::ApplyApplicationLook(app);
    desktop::InstallPortuguese(app);

    const desktop::CommandLine cmd = desktop::ParseCommandLine(QApplication::arguments());
    engine::Session session;
    desktop::QtInteraction ui;
    desktop::MainWindow window(session, ui);
    ui.SetMainWindow(&window);
    ui.SetSession(&session);
    if (!cmd.error.empty()) {
        ui.ShowMessage(engine::kErrorCaption, cmd.error, engine::MessageIcon::Error, false);
        return 2;
    }

    const desktop::StartupResult loaded = desktop::LoadAtStartup(session, ui, cmd);
    if (loaded == desktop::StartupResult::Rejected) return 1;
    if (loaded == desktop::StartupResult::Loaded)
        window.AddRecentProject(QString::fromStdString(cmd.alignmentFile));
    window.ReadSession();

    // Without a window manager a maximised window keeps its own size; filling the
    // screen first gives the same result either way.
    if (QScreen* screen = window.screen()) window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    // The drawing named on the command line, or the project's own beside it, opens
    // with its window hidden behind "Desenho > Mostrar Desenho".
    window.Drawing()->OpenAtStartup(cmd.drawingFile, session.project);
    return app.exec();
}
