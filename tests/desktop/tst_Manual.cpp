// The user guide: F1 and "Ajuda > Manual" open it at its table of contents; the
// installed guide is found beside the installed program; every page, link, anchor and
// picture of the guide is there.
#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtTest>

#include "desktop/MainWindow.h"
#include "desktop/help/HelpWindow.h"
#include "desktop/help/ManualLocation.h"
#include "doubles/RecordingInteraction.h"

namespace {

const QString kManualDir = QStringLiteral(QUANT_SOURCE_DIR "/docs/manual");

QString ReadUtf8(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// The targets of every href and src of a page, as written.
QStringList Targets(const QString& html) {
    static const QRegularExpression kAttr(QStringLiteral("(?:href|src)\\s*=\\s*\"([^\"]*)\""));
    QStringList out;
    for (auto m = kAttr.globalMatch(html); m.hasNext();) out << m.next().captured(1);
    return out;
}

// The anchors a page offers to links: what the help browser can scroll to.
QSet<QString> Anchors(const QString& html) {
    QTextDocument doc;
    doc.setHtml(html);
    QSet<QString> names;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            for (const QString& n : it.fragment().charFormat().anchorNames()) names.insert(n);
    return names;
}

}  // namespace

class ManualTest : public QObject {
    Q_OBJECT
private slots:
    void opensAtTheIndex_data();
    void opensAtTheIndex();
    void installedGuideFoundBesideTheProgram();
    void everyLinkAnchorAndPictureResolves();
    void everyPageReachableFromTheIndex();
    void guideSaysWhatTheProgramDoes_data();
    void guideSaysWhatTheProgramDoes();
};

void ManualTest::opensAtTheIndex_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Ajuda > Manual") << false;
    QTest::newRow("F1") << true;
}

void ManualTest::opensAtTheIndex() {
    QFETCH(bool, byKey);
    engine::Session s;
    engine::RecordingInteraction ui;
    desktop::MainWindow form(s, ui);
    auto* manual = form.findChild<QAction*>(QStringLiteral("Manual1"));
    QVERIFY(manual);
    auto* menu = qobject_cast<QMenu*>(manual->parent());
    QVERIFY(menu);
    QCOMPARE(menu->title().remove(QLatin1Char('&')), QString::fromUtf8("Ajuda"));
    QCOMPARE(manual->shortcut(), QKeySequence(Qt::Key_F1));
    QVERIFY(!form.Help());

    if (byKey) {
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(&form, Qt::Key_F1);
    } else {
        manual->trigger();
    }
    desktop::HelpWindow* help = form.Help();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QCOMPARE(QDir(help->ManualDir()).canonicalPath(), QDir(kManualDir).canonicalPath());
    QCOMPARE(help->Browser()->source().fileName(), QStringLiteral("index.html"));
    QCOMPARE(help->Browser()->documentTitle(), QString::fromUtf8("Manual do Quantitativos e Orçamento"));
    QVERIFY(help->Browser()->toPlainText().contains(QString::fromUtf8("Sumário")));

    // Elsewhere in the guide, asking again brings back the table of contents, same window.
    help->Browser()->setSource(QUrl(QStringLiteral("lote.html")));
    QCOMPARE(help->Browser()->source().fileName(), QStringLiteral("lote.html"));
    manual->trigger();
    QCOMPARE(form.Help(), help);
    QCOMPARE(help->Browser()->source().fileName(), QStringLiteral("index.html"));
}

// The install rules put the guide where the installed program looks for it: install
// only the guide into a scratch prefix and ask from that prefix's bin/.
void ManualTest::installedGuideFoundBesideTheProgram() {
    QTemporaryDir prefix;
    QVERIFY(prefix.isValid());
    QProcess install;
    install.start(QStringLiteral(QUANT_CMAKE_COMMAND),
                  {QStringLiteral("--install"), QStringLiteral(QUANT_BUILD_DIR), QStringLiteral("--prefix"),
                   prefix.path(), QStringLiteral("--component"), QStringLiteral("manual")});
    QVERIFY(install.waitForFinished(30000));
    QVERIFY2(install.exitCode() == 0, install.readAllStandardError().constData());

    const QString bin = QDir(prefix.path()).filePath(QStringLiteral(QUANT_INSTALL_BINDIR));
    const QString found = desktop::FindManualDirectory(bin);
    QVERIFY2(found.startsWith(prefix.path()), qPrintable(found));
    // Everything the pages use was installed with them.
    for (QDirIterator it(kManualDir, {"*.html", "*.css", "*.png"}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString rel = QDir(kManualDir).relativeFilePath(it.next());
        QVERIFY2(QFileInfo::exists(QDir(found).filePath(rel)), qPrintable(rel));
    }

    // Without an installed guide the program run from its build folder shows the source tree's.
    QTemporaryDir bare;
    QCOMPARE(QDir(desktop::FindManualDirectory(bare.path())).canonicalPath(), QDir(kManualDir).canonicalPath());
}

void ManualTest::everyLinkAnchorAndPictureResolves() {
    const QDir dir(kManualDir);
    const QStringList pages = dir.entryList({"*.html"}, QDir::Files);
    QVERIFY(pages.contains(QStringLiteral("index.html")));
    QStringList broken;
    for (const QString& page : pages) {
        for (const QString& target : Targets(ReadUtf8(dir.filePath(page)))) {
            const QUrl url(target);
            if (!url.scheme().isEmpty()) {
                broken << page + ": " + target + " (o manual não aponta para fora de si)";
                continue;
            }
            const QString file = url.path().isEmpty() ? dir.filePath(page) : dir.filePath(url.path());
            const QFileInfo info(file);
            if (!info.isFile() || !info.canonicalFilePath().startsWith(dir.canonicalPath() + "/")) {
                broken << page + ": " + target;
                continue;
            }
            if (url.hasFragment() && !Anchors(ReadUtf8(file)).contains(url.fragment()))
                broken << page + ": " + target + " (âncora)";
        }
    }
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join('\n')));
}

void ManualTest::everyPageReachableFromTheIndex() {
    const QDir dir(kManualDir);
    QSet<QString> seen{QStringLiteral("index.html")};
    QStringList queue{QStringLiteral("index.html")};
    while (!queue.isEmpty()) {
        const QString page = queue.takeFirst();
        for (const QString& target : Targets(ReadUtf8(dir.filePath(page)))) {
            const QString path = QUrl(target).path();
            if (!path.endsWith(QLatin1String(".html")) || seen.contains(path)) continue;
            seen.insert(path);
            queue << path;
        }
    }
    QStringList orphans;
    for (const QString& page : dir.entryList({"*.html"}, QDir::Files))
        if (!seen.contains(page)) orphans << page;
    QVERIFY2(orphans.isEmpty(), qPrintable(orphans.join(", ")));
}

// What the guide says of the grids' editing, as the engine does it (the budget and
// speed-bump tests hold the behaviour): a percent service ignores "a Executar %", and a
// typed bump count changes the count, not the volume the budget prices.
void ManualTest::guideSaysWhatTheProgramDoes_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("says");
    QTest::addColumn<QString>("never");
    QTest::newRow("serviço %") << "orcamento.html"
                               << QString::fromUtf8("num\nserviço de unidade %, \"a Executar %\" não muda nada")
                               << QString::fromUtf8("\"a Executar %\" conta metade do serviço");
    QTest::newRow("serviço % sem a Executar") << "orcamento.html"
                                             << QString::fromUtf8("O seu Valor Unitário e o seu \"a Executar %\" não entram na conta")
                                             << QString();
    QTest::newRow("Qtde Lombadas") << "lombadas.html"
                                   << QString::fromUtf8("digitar em \"Qtde Lombadas\" muda a contagem")
                                   << QString();
    QTest::newRow("Volume Lombadas") << "lombadas.html"
                                     << QString::fromUtf8("Para mudar o volume, digite também em \"Volume Lombadas\"")
                                     << QString();
}

void ManualTest::guideSaysWhatTheProgramDoes() {
    QFETCH(QString, page);
    QFETCH(QString, says);
    QFETCH(QString, never);
    // Line breaks of the page's source read as blanks.
    const QString text = ReadUtf8(kManualDir + "/" + page).simplified();
    QVERIFY2(text.contains(says.simplified()), qPrintable(says));
    if (!never.isEmpty()) QVERIFY2(!text.contains(never.simplified()), qPrintable(never));
}

QTEST_MAIN(ManualTest)
#include "tst_Manual.moc"
