// quantitativos: the desktop program the suite starts with a project's alignment file.
#include <QApplication>
#include <QScreen>

#include <iostream>

#include "desktop/QtInteraction.h"
#include "desktop/Startup.h"
#include "desktop/MainWindow.h"
#include "desktop/drawing/DrawingController.h"
#include "engine/session/Session.h"
#include "engine/startup/CommandLine.h"
#include "engine/text/RuntimeFolder.h"
#include "engine/text/TemporaryFiles.h"
#include "reports/QtMessages.h"

int main(int argc, char** argv) {
    // A save interrupted by the end of the session (SIGTERM, SIGHUP) or Ctrl+C leaves no
    // temporary file; a file-size limit fails the save with a message instead of
    // killing the program.
    engine::TemporaryFiles::HandleProcessSignals();
    // --help answers on the terminal before any window system is needed.
    if (engine::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), engine::Program::Desktop).help) {
        std::cout << engine::DesktopUsage();
        return 0;
    }
    // Started outside a desktop session (ssh, a service): a runtime folder of its own.
    const engine::PrivateRuntimeFolder runtime;
    reports::KeepQtMessagesFromUser(
        "não foi possível abrir a janela: nenhuma tela gráfica está disponível (variável DISPLAY ou "
        "WAYLAND_DISPLAY). Abra o programa numa sessão gráfica; o quantitativos-lote calcula e grava os "
        "relatórios sem janela.");
    QApplication app(argc, argv);
    reports::KeepQtMessagesFromUser("erro interno da biblioteca gráfica (Qt); o programa foi encerrado.");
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
