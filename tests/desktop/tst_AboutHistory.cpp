// The About box and the update history reached from the "Sobre" menu.
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include "ModalCloser.h"
#include "desktop/MainWindow.h"
#include "desktop/dialogs/AboutDialog.h"
#include "desktop/dialogs/HistoryDialog.h"
#include "doubles/RecordingInteraction.h"

// QtTest runs the private slots in the order they are declared, and the _data slot feeds its rows
// to versionText.
class AboutHistoryTest : public QObject {
    Q_OBJECT
private slots:
    void versionText_data();
    void versionText();
    void memoryInKilobytes();
    void aboutBoxShowsTheSameTextsEachTime();
    void historyKeepsWhatWasTypedWithinARun();
};

void AboutHistoryTest::versionText_data() {
    QTest::addColumn<QString>("build");
    QTest::addColumn<QString>("shown");
    QTest::newRow("four numbers") << "4.0.4.10" << "4.0.4.10";
    QTest::newRow("two numbers") << "0.1" << "0.1.0.0";
    QTest::newRow("leading zero") << "1.02" << "1.2.0.0";
    QTest::newRow("none") << "" << "sem versão";
    QTest::newRow("not numbers") << "1.2-beta" << "sem versão";
    QTest::newRow("empty part") << "1..2" << "sem versão";
    QTest::newRow("five numbers") << "1.2.3.4.5" << "sem versão";
}

void AboutHistoryTest::versionText() {
    QFETCH(QString, build);
    QFETCH(QString, shown);
    QCOMPARE(QString::fromStdString(desktop::VersionText(build.toStdString())), shown);
}

// Bytes are truncated to whole kilobytes: 16 GiB plus 1023 bytes is 17179869184 + 1023 bytes, and
// dividing by 1024 and dropping the rest gives 16777216 KB; 1023 bytes gives 0 KB.
void AboutHistoryTest::memoryInKilobytes() {
    QCOMPARE(desktop::MemoryText(16ull * 1024 * 1024 * 1024 + 1023), std::string("16777216 KB"));
    QCOMPARE(desktop::MemoryText(1023), std::string("0 KB"));
    QVERIFY(desktop::TotalPhysicalMemory() > 0);
}

void AboutHistoryTest::aboutBoxShowsTheSameTextsEachTime() {
    engine::Session s;
    engine::RecordingInteraction ui;
    desktop::MainWindow form(s, ui);
    QStringList first, second;
    // The box is opened twice. CloseNextModal is armed before each Sobre1Click because the modal
    // box blocks the call until it closes.
    for (QStringList* texts : {&first, &second}) {
        desktoptest::CloseNextModal([texts, &form](QWidget* w) {
            // The program's one name, as the main window's title gives it.
            QCOMPARE(w->windowTitle(), form.windowTitle());
            // The labels are read in this fixed order so the list can be compared entry by entry
            // with expected.
            for (const char* name : {"Label12", "versao", "Label6", "Label1", "Label2", "Label5", "Label3", "Label8",
                                     "Label10"})
                *texts << w->findChild<QLabel*>(name)->text();
            QCOMPARE(w->findChild<QLabel*>("Image1")->pixmap().size(), QSize(383, 326));
            QVERIFY(w->findChild<QLabel*>("LinkLabel1")->text().contains(desktop::ProductPage()));
            QCOMPARE(w->findChild<QPushButton*>("Button2")->text(), QString("OK"));
        });
        form.Sobre1Click();
    }
    // Both openings must show identical texts, so opening the box a second time changes nothing.
    QCOMPARE(first, second);
    const QStringList expected = {"Versão",
                                  QString::fromStdString(desktop::BuildVersion()),
                                  "Quantitativos e Orçamento",
                                  "CALCULO DE QUANTITATIVOS E ORÇAMENTO ",
                                  "DE PROJETO VIÁRIO DO SISTEMA TELMIRA",
                                  "PARA ADEQUAÇÃO DE ESTRADAS RURAIS",
                                  "PADRÃO VOZ-OV",
                                  "Memória Disponível:",
                                  QString::fromStdString(desktop::MemoryText(desktop::TotalPhysicalMemory()))};
    QCOMPARE(first, expected);
    // This build's own version, from the project.
    QCOMPARE(first[1], QString("4.1.0.0"));
}

void AboutHistoryTest::historyKeepsWhatWasTypedWithinARun() {
    engine::Session s;
    engine::RecordingInteraction ui;
    desktop::MainWindow form(s, ui);
    QString before, after;
    // Histrico1Click does not return until the modal closes, so before is filled by the time the
    // second opening starts.
    desktoptest::CloseNextModal([&before](QWidget* w) {
        QCOMPARE(w->windowTitle(), QString("Histórico de Atualizações"));
        auto* text = w->findChild<QTextEdit*>("WPRichText1");
        before = text->toPlainText();
        // The cursor is moved to the end first, so the typed note is appended; endsWith then finds
        // it.
        QTextCursor c = text->textCursor();
        c.movePosition(QTextCursor::End);
        text->setTextCursor(c);
        QTest::keyClicks(text, "nota minha");
        QCOMPARE(w->findChild<QPushButton*>("Button1")->text(), QString("Fechar"));
    });
    form.Histrico1Click();
    desktoptest::CloseNextModal(
        [&after](QWidget* w) { after = w->findChild<QTextEdit*>("WPRichText1")->toPlainText(); });
    form.Histrico1Click();

    // Newest first, each version with its date and changes; the newest is this build,
    // under the version the About box shows.
    const int current = before.indexOf("12/12/2026"), newer = before.indexOf("30/06/2023"),
              older = before.indexOf("18/02/2021");
    // The positions of the three entries' dates must increase from top to bottom, which means the
    // newest entry comes first.
    QVERIFY(current >= 0 && newer > current && older > newer);
    const int version = before.indexOf(QString::fromStdString(desktop::BuildVersion()));
    QVERIFY(version > current && version < newer);
    QVERIFY(before.indexOf("4.0.4.10") > newer);
    QVERIFY(before.contains("Adicionado suporte para utilizar o GstarCAD como ferramenta de desenho."));
    QVERIFY(before.contains("Implantação deste histórico de alterações"));
    QCOMPARE(before.count("DATA"), 3);
    QCOMPARE(before.count("VERSÃO"), 3);
    QCOMPARE(before.count("ALTERAÇÕES"), 4);
    QCOMPARE(before.count(QString(60, '=')), 4);  // one above each entry, one closing the list
    QVERIFY(after.endsWith("nota minha"));
    // Only the first 40 characters are compared, so the earlier text stays in place ahead of the
    // typed note.
    QVERIFY(after.startsWith(before.left(40)));
}

// QTEST_MAIN creates the QApplication that the widgets need and that CloseNextModal's timer uses
// as its parent, through qApp.
QTEST_MAIN(AboutHistoryTest)
#include "tst_AboutHistory.moc"
