// The desktop program as a shell starts it, in the environments users start it from:
// what reaches its terminal is Portuguese, never a line of the toolkit's own.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

class ProgramTest : public QObject {
    Q_OBJECT
private slots:
    void startsWithoutEnglish_data();
    void startsWithoutEnglish();
};

void ProgramTest::startsWithoutEnglish_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("runtimeDir");
    QTest::addColumn<int>("exitCode");  // -1: still running, closed by the test
    QTest::addColumn<QString>("says");
    // ssh, cron, a service: no session, so no runtime folder.
    QTest::newRow("sem XDG_RUNTIME_DIR") << "offscreen" << false << -1 << "";
    // A desktop's QT_QPA_PLATFORM carried into a shell that has no display.
    QTest::newRow("xcb sem tela") << "xcb" << true << 1 << "ERRO: não foi possível abrir a janela";
}

void ProgramTest::startsWithoutEnglish() {
    QFETCH(QString, platform);
    QFETCH(bool, runtimeDir);
    QFETCH(int, exitCode);
    QFETCH(QString, says);
    QTemporaryDir tmp;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", platform);
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.insert("TMPDIR", tmp.path());
    env.insert("HOME", tmp.path());
    if (runtimeDir) {
        QDir(tmp.path()).mkdir("run");
        QFile::setPermissions(tmp.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert("XDG_RUNTIME_DIR", tmp.filePath("run"));
    } else {
        env.remove("XDG_RUNTIME_DIR");
    }
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QUANT_DESKTOP_EXE, {});
    QVERIFY(p.waitForStarted());
    if (exitCode < 0) {
        QVERIFY2(!p.waitForFinished(3000), "the program ended by itself");
        p.terminate();
        QVERIFY(p.waitForFinished(5000));
    } else {
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);  // not an abort
        QCOMPARE(p.exitCode(), exitCode);
    }
    const QString err = QString::fromUtf8(p.readAllStandardError());
    if (!says.isEmpty()) QVERIFY2(err.startsWith(says), qPrintable(err));
    for (const char* english : {"XDG_RUNTIME_DIR", "qt.", "Qt ", "plugin", "This "})
        QVERIFY2(!err.contains(QLatin1String(english)), qPrintable(err));
}

QTEST_GUILESS_MAIN(ProgramTest)
#include "tst_program.moc"
