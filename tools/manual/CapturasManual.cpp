// capturas-manual: the pictures of the user guide, taken from the program's own
// windows. It opens a project as the program does, presses the buttons of every tab in
// the order of the work, and saves each tab, the drawing, the budget configuration,
// the profile data dialog and two report previews (the budget, the earthwork
// distribution) as PNG files.
//
//     capturas-manual SAIDA ALINHAMENTO PASTA_DO_SISTEMA DESENHO [AJUDA.png [PAGINA.html]]
//
// With AJUDA.png it also opens the guide with F1 and saves the help window there, at
// its table of contents or at the page named.
// Run under a display of 1366 x 768 (scripts/capturas-manual.sh uses Xvfb).
#include <cstdio>
#include <functional>
#include <string>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QtTest/QTest>

#include "desktop/QtInteraction.h"
#include "desktop/Startup.h"
#include "desktop/MainWindow.h"
#include "desktop/dialogs/ProfileDataDialog.h"
#include "desktop/dialogs/BudgetConfigurationDialog.h"
#include "desktop/drawing/DrawingController.h"
#include "desktop/drawing/DrawingWindow.h"
#include "desktop/help/HelpWindow.h"
#include "engine/session/Session.h"

namespace {

// Size of the main window in the pictures, the smallest the program is made for. The
// help browser shows pictures as they are, so wider ones are scaled down smoothly to
// fit its page.
constexpr int kWidth = 1024;
constexpr int kHeight = 680;
constexpr int kPageWidth = 820;

QString outDir;
int failures = 0;

// Lets the windows lay themselves out and paint.
void Settle(int ms = 300) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 50);
}

void Save(QWidget* w, const char* name, bool fitPage = true) {
    Settle();
    const QString path = QDir(outDir).filePath(QString::fromUtf8(name) + ".png");
    QImage picture = w->grab().toImage();
    if (fitPage && picture.width() > kPageWidth)
        picture = picture.scaledToWidth(kPageWidth, Qt::SmoothTransformation);
    if (!picture.save(path)) {
        std::fprintf(stderr, "Não foi possível gravar %s\n", qPrintable(path));
        ++failures;
        return;
    }
    std::printf("%s\n", qPrintable(path));
}

// Modal windows stop the sequence: the one expected (a report preview) is saved and
// closed; any other is a message the sample should not have raised, told and closed.
QString expectedModal;
void WatchModals() {
    auto* timer = new QTimer(qApp);
    timer->setInterval(250);
    QObject::connect(timer, &QTimer::timeout, [] {
        static QPointer<QWidget> seen;
        static QElapsedTimer since;
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return;
        if (w != seen) {
            seen = w;
            since.start();
            return;
        }
        if (!expectedModal.isEmpty()) {
            if (since.elapsed() < 1500) return;  // the pages are drawn once it shows
            Save(w, qPrintable(expectedModal));
            expectedModal.clear();
        } else {
            std::fprintf(stderr, "Janela inesperada: %s\n", qPrintable(w->windowTitle()));
            ++failures;
        }
        w->close();
    });
    timer->start();
}

void Click(QWidget& window, const char* button) {
    auto* b = window.findChild<QPushButton*>(QString::fromUtf8(button));
    if (!b) {
        std::fprintf(stderr, "Botão %s não encontrado\n", button);
        ++failures;
        return;
    }
    b->click();
    Settle(100);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("quantitativos");
    desktop::ApplyApplicationLook(app);
    const QStringList args = QApplication::arguments();
    if (args.size() < 5) {
        std::fprintf(stderr, "Uso: capturas-manual SAIDA ALINHAMENTO PASTA_DO_SISTEMA DESENHO [AJUDA.png]\n");
        return 2;
    }
    outDir = args[1];
    QDir().mkpath(outDir);

    const desktop::CommandLine cmd = desktop::ParseCommandLine(
        {QStringLiteral("quantitativos"), QStringLiteral("--suite"), args[3], QStringLiteral("--desenho"), args[4],
         args[2]});
    engine::Session session;
    desktop::QtInteraction ui;
    desktop::MainWindow window(session, ui);
    ui.SetMainWindow(&window);
    WatchModals();
    if (desktop::LoadAtStartup(session, ui, cmd) != desktop::StartupResult::Loaded) {
        std::fprintf(stderr, "O projeto %s não foi carregado\n", qPrintable(args[2]));
        return 1;
    }
    window.ReadSession();
    window.setGeometry(0, 0, kWidth, kHeight);
    window.show();
    Save(&window, "inicio");

    window.Drawing()->OpenAtStartup(cmd.drawingFile, session.project);
    window.raise();
    window.activateWindow();

    // Every calculation, in the order of the tabs.
    QTabWidget* tabs = window.PageControl1();
    for (const char* b :
         {"Button10", "Button22", "Button4", "Button1", "Button19", "Button18", "Button8", "Button2", "Button14"})
        Click(window, b);
    QWidget* budget = tabs->findChild<QWidget*>(QStringLiteral("tsresum"));
    tabs->setCurrentWidget(budget);  // showing it loads the default budget configuration
    Settle();
    Click(window, "Button15");

    // Each tab by its component name, as the guide's pages name their pictures.
    const struct {
        const char* tab;
        const char* picture;
    } pages[] = {{"tsnota", "nota"},         {"tsvol", "volumes"},   {"tsdist", "distribuicao"},
                 {"tsabau", "abaulamento"},  {"tslimp", "limpeza"},  {"tslomb", "lombadas"},
                 {"tsdren", "drenagem"},     {"tsresum", "orcamento"}};
    for (const auto& p : pages) {
        QWidget* tab = tabs->findChild<QWidget*>(QString::fromUtf8(p.tab));
        if (!tab) {
            std::fprintf(stderr, "Aba %s não encontrada\n", p.tab);
            ++failures;
            continue;
        }
        tabs->setCurrentWidget(tab);
        // At this window size the volume tab's profile shares the height with 126
        // stations of grid; the guide shows it with its divider dragged down, as the
        // page says the engineer may, so that its scales can be read.
        if (QString::fromUtf8(p.tab) == QLatin1String("tsvol")) {
            if (auto* split = tab->findChild<QSplitter*>()) {
                Settle(100);
                const int h = split->height();
                split->setSizes({h * 3 / 5, h - h * 3 / 5});
            }
        }
        Save(&window, p.picture);
    }

    if (desktop::DrawingWindow* drawing = window.Drawing()->Window()) {
        drawing->setGeometry(0, 0, kWidth, kHeight);
        drawing->show();
        Settle();
        drawing->ZoomExtents();
        Save(drawing, "desenho");
        drawing->hide();
    }

    desktop::BudgetConfigurationDialog* config = window.Form5();
    config->ReadConfig();
    config->setWindowModality(Qt::NonModal);
    config->show();
    Save(config, "configuracao");
    config->hide();

    desktop::ProfileDataDialog profile(&window);
    profile.setModal(false);  // shown for its picture only, nothing waits for it
    const engine::Grid& est = session.project.estgrid;
    profile.SetInitialTexts({est.Cell(6, 1), est.Cell(3, 1), "10"});
    profile.show();
    Save(&profile, "dados-perfil");
    profile.hide();

    // Report previews: the budget's, and the earthwork distribution's with its diagram.
    for (const auto& [report, picture] : {std::pair{"orc", "relatorio"}, std::pair{"dist", "relatorio-distribuicao"}}) {
        expectedModal = QString::fromUtf8(picture);
        window.PreviewReport(report);
        if (!expectedModal.isEmpty()) {
            std::fprintf(stderr, "A visualização do relatório %s não apareceu\n", report);
            ++failures;
        }
    }

    if (args.size() > 5) {
        // The guide as F1 opens it, for looking at (not a picture of the guide).
        window.activateWindow();
        Settle();
        QTest::keyClick(&window, Qt::Key_F1);
        if (desktop::HelpWindow* help = window.Help()) {
            help->setGeometry(0, 0, 1000, 740);
            if (args.size() > 6) help->Browser()->setSource(QUrl(args[6]));
            Settle();
            const QFileInfo target(args[5]);
            outDir = target.absolutePath();
            Save(help, qPrintable(target.completeBaseName()), false);
        } else {
            std::fprintf(stderr, "F1 não abriu o manual\n");
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
