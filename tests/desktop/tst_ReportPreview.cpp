// Print buttons: after their check, the preview of their own report, with the pages
// built from the session and a "Salvar PDF..." action that writes the file whole.
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QPrinter>
#include <QStandardPaths>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include "ModalCloser.h"
#include "desktop/MainWindow.h"
#include "desktop/dialogs/ReportPreview.h"
#include "doubles/RecordingInteraction.h"

namespace {

// Every sequence check passes: ten stations, every grid computed, the budget done.
void EverythingComputed(engine::Session& s) {
    // Row 0 of each grid is left alone; rows 1 to 10 get stations 0 to 9 in column 0 and "1.5" in
    // columns 1 to 11.
    s.project.companyText = "Prefeitura de Teste";
    for (engine::Grid* g : {&s.project.volgrid, &s.nota.sgnt, &s.crown.sgab, &s.clearing.sglimp, &s.bumps.sglomb,
                            &s.drainage.sgdren}) {
        g->SetRowCount(11);
        for (int r = 1; r <= 10; ++r) {
            g->SetCell(0, r, std::to_string(r - 1));
            for (int c = 1; c < 12; ++c) g->SetCell(c, r, "1.5");
        }
    }
    s.budget.sgorc.SetRowCount(3);
    s.budget.sgorc.SetCell(1, 1, "TERRAPLENAGEM");
    s.budget.Label40 = "1234.56";
}

}  // namespace

class ReportPreviewTest : public QObject {
    Q_OBJECT
private slots:
    void printButtonOpensItsReport_data();
    void printButtonOpensItsReport();
    // Runs before the other slots; test mode sends the standard locations to test folders instead
    // of the user's.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void savePdfWritesTheWholeFile();
    void paperChoiceLaysThePagesOutAgainAndIsRemembered();
};

void ReportPreviewTest::printButtonOpensItsReport_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("details");
    // The title each preview's document must carry and its detail count: ten for the per-station
    // reports, matching the ten filled stations, two for "orc" and "qtt".
    QTest::newRow("rv") << "Button12" << "RELATÓRIO DE VOLUMES (SUAVIZAÇÃO DE GREIDE)" << 10;
    QTest::newRow("nt") << "Button11" << "NOTAS DE SERVIÇO" << 10;
    QTest::newRow("ab") << "Button6" << "ABAULAMENTO DO LEITO E REVESTIMENTO PRIMÁRIO" << 10;
    QTest::newRow("lp") << "Button3" << "DESMATAMENTO, LIMPEZA E DESTOCAMENTO" << 10;
    QTest::newRow("lb") << "Button7" << "LOMBADAS, CAIXAS DE RETENÇÃO E BIGODES/SANGRADOUROS" << 10;
    QTest::newRow("dr") << "Button9" << "DRENAGEM" << 10;
    QTest::newRow("orc") << "Button16" << "ORÇAMENTO" << 2;
    QTest::newRow("qtt") << "Button17" << "QUANTITATIVOS" << 2;
}

void ReportPreviewTest::printButtonOpensItsReport() {
    QFETCH(QString, button);
    QFETCH(QString, title);
    QFETCH(int, details);
    engine::Session s;
    EverythingComputed(s);
    engine::RecordingInteraction ui;
    desktop::MainWindow form(s, ui);
    QString seenTitle;
    int seenDetails = -1;
    bool hasSave = false;
    // The preview is read inside the callback and its values kept in locals, which are compared
    // once click() has returned.
    desktoptest::CloseNextModal([&](QWidget* w) {
        auto* p = qobject_cast<desktop::ReportPreview*>(w);
        // Any other modal leaves seenTitle empty, so the comparison below fails.
        if (!p) return;
        seenTitle = p->Document().title;
        seenDetails = static_cast<int>(p->Document().Details().size());
        auto* bar = p->findChild<QToolBar*>();
        hasSave = bar && bar->actions().contains(p->SavePdfAction()) &&
                  p->SavePdfAction()->text() == QString("Salvar PDF...");
    });
    form.findChild<QPushButton*>(button)->click();
    // No recorded messages means every check before the preview passed.
    QVERIFY(ui.calls.empty());
    QCOMPARE(seenTitle, title);
    QCOMPARE(seenDetails, details);
    QVERIFY(hasSave);
}

void ReportPreviewTest::savePdfWritesTheWholeFile() {
    engine::Session s;
    EverythingComputed(s);
    // Renders the "nt" report for a given paper with a fixed date, so the pages depend only on the
    // session and the paper.
    desktop::ReportPreview preview(
        [&s](reports::Paper paper) {
            return reports::FindReport("nt")->render(reports::ReportContext{s, QDate(2024, 5, 1), paper}, {});
        },
        "nota-de-servico.pdf");
    QTemporaryDir dir;
    const QString path = dir.filePath("nota.pdf");
    QVERIFY(preview.SavePdf(path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The PDF header and the trailing %%EOF show the file was written to its end.
    QVERIFY(bytes.startsWith("%PDF"));
    QVERIFY(bytes.trimmed().endsWith("%%EOF"));
    // Nothing is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"nota.pdf"}));

    // A folder that does not exist: the error names the file, nothing is written.
    QString shown;
    desktoptest::CloseNextModal([&shown](QWidget* w) { shown = w->findChild<QLabel*>("qt_msgbox_label")->text(); });
    // A missing subfolder: SavePdf returns false and the message box text holds the path.
    QVERIFY(!preview.SavePdf(dir.filePath("falta/nota.pdf")));
    QVERIFY(shown.contains("falta/nota.pdf"));

    // One of the project's files is refused and left as it was.
    const QString alg = dir.filePath("Estrada.alg");
    QVERIFY(QFile::copy(QUANT_FIXTURES_DIR "/projeto/Estrada-Teste.alg", alg));
    s.project.AlignmentFileName = alg.toStdString();
    // Hands the preview the session's input files, so saving over one of them can be refused.
    preview.SetInputs(engine::SessionInputs(s));
    desktoptest::CloseNextModal([&shown](QWidget* w) { shown = w->findChild<QLabel*>("qt_msgbox_label")->text(); });
    QVERIFY(!preview.SavePdf(alg));
    QVERIFY2(shown.contains("arquivo de alinhamento"), qPrintable(shown));
    // Same size as the fixture: the alignment file was not overwritten.
    QVERIFY(QFile(alg).size() == QFile(QUANT_FIXTURES_DIR "/projeto/Estrada-Teste.alg").size());
}

// "Papel": A4 lays the pages out again on the taller sheet, sets the printer's page
// and is what the next preview starts with.
void ReportPreviewTest::paperChoiceLaysThePagesOutAgainAndIsRemembered() {
    engine::Session s;
    EverythingComputed(s);
    // 200 stations, rows 1 to 200, replace the ten filled above.
    s.nota.sgnt.SetRowCount(201);  // enough rows for several pages
    for (int r = 1; r <= 200; ++r) s.nota.sgnt.SetCell(0, r, std::to_string(r - 1));
    auto layout = [&s](reports::Paper paper) {
        return reports::FindReport("nt")->render(reports::ReportContext{s, QDate(2024, 5, 1), paper}, {});
    };
    // Starts from a known stored paper, whatever an earlier run left.
    desktop::SavePaper(reports::Paper::Letter);
    desktop::ReportPreview preview(layout, "nota.pdf");
    QCOMPARE(preview.PaperChoice()->currentText(), QString("Carta"));
    QCOMPARE(preview.printer()->pageLayout().pageSize().id(), QPageSize::Letter);
    const std::size_t letterPages = preview.Document().pages.size();

    preview.SetPaper(reports::Paper::A4);
    QCOMPARE(preview.Document().paper, reports::Paper::A4);
    QCOMPARE(preview.PaperChoice()->currentText(), QString("A4"));
    QCOMPARE(preview.printer()->pageLayout().pageSize().id(), QPageSize::A4);
    // The taller A4 body holds more rows, so the same 200 rows need fewer pages.
    QVERIFY(preview.Document().pages.size() < letterPages);  // more rows on each taller body
    // The paper changes the layout only; all 200 detail rows remain.
    QCOMPARE(preview.Document().Details().size(), std::size_t(200));

    // A new preview starts from the paper chosen last, not from the stored Letter.
    desktop::ReportPreview next(layout, "nota.pdf");
    QCOMPARE(next.Document().paper, reports::Paper::A4);
    QCOMPARE(next.PaperChoice()->currentText(), QString("A4"));
    // Stores Letter again, so later runs start as this one did.
    desktop::SavePaper(reports::Paper::Letter);
}

// Same entry point as the other test files: runs each private slot in order, initTestCase first.
QTEST_MAIN(ReportPreviewTest)
#include "tst_ReportPreview.moc"
