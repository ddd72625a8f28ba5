/*
 * Builds the guide's window: a QTextBrowser rooted at the guide's folder, a fixed toolbar with
 * back, forward and table-of-contents actions, and a status bar showing the hovered link. The
 * browser's history signals enable and disable back and forward, and its sourceChanged signal
 * drives updateTitle, so the caption follows each page's own title. ShowIndex loads the index page
 * and brings the window to the front. It can be called again and again, since closing the window
 * only hides it.
 */
#include "desktop/help/HelpWindow.h"

#include <QAction>
#include <QDir>
#include <QKeySequence>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>

#include "desktop/help/ManualLocation.h"

namespace desktop {

HelpWindow::HelpWindow(const QString& manualDir, QWidget* parent) : QMainWindow(parent), dir_(manualDir) {
    setObjectName(QStringLiteral("HelpWindow"));
    // A window of its own, not a dialog: the user reads while working in the main one.
    setWindowFlag(Qt::Window);
    // Closing does not delete the window, so the same object, with its history, is shown again by
    // ShowIndex.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(980, 720);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("ManualBrowser"));
    // The search path lets relative links and pictures in a page resolve against the guide's
    // folder.
    browser_->setSearchPaths({dir_});
    browser_->document()->setDocumentMargin(12);
    // Links to the outside world go to the system's browser; the guide's own pages stay here.
    browser_->setOpenExternalLinks(true);
    setCentralWidget(browser_);

    QToolBar* bar = addToolBar(QString::fromUtf8("Navegação"));
    bar->setObjectName(QStringLiteral("ManualToolBar"));
    bar->setMovable(false);
    back_ = bar->addAction(QString::fromUtf8("◀ Voltar"), browser_, &QTextBrowser::backward);
    back_->setShortcut(QKeySequence::Back);
    back_->setToolTip(QString::fromUtf8("Volta à página anterior (Alt+Esquerda)"));
    forward_ = bar->addAction(QString::fromUtf8("Avançar ▶"), browser_, &QTextBrowser::forward);
    forward_->setShortcut(QKeySequence::Forward);
    forward_->setToolTip(QString::fromUtf8("Avança para a página seguinte do histórico (Alt+Direita)"));
    QAction* index = bar->addAction(QString::fromUtf8("Sumário"), this, &HelpWindow::ShowIndex);
    index->setObjectName(QStringLiteral("ManualIndex"));
    index->setToolTip(QString::fromUtf8("Mostra o sumário do manual"));
    // Both actions start disabled because the browser reports available history only when it
    // changes, and nothing is loaded yet.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::updateTitle);
    connect(browser_, &QTextBrowser::highlighted, this, [this](const QUrl& link) {
        // An empty link means the pointer left the link, and that clears the message.
        statusBar()->showMessage(link.isEmpty() ? QString() : link.toString(QUrl::PreferLocalFile));
    });
    // No page is loaded yet, so this sets the bare caption.
    updateTitle();
}

void HelpWindow::ShowIndex() {
    const QUrl index = QUrl::fromLocalFile(QDir(dir_).filePath(QString::fromUtf8(kManualIndexPage)));
    // A new page is loaded only when another page is showing; if the index is already there, the
    // next line still brings it back to its top.
    if (browser_->source() != index) browser_->setSource(index);
    browser_->verticalScrollBar()->setValue(0);
    // showNormal restores a minimized window, which show alone would leave minimized; raise and
    // activateWindow then put it above the main window with focus.
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

void HelpWindow::updateTitle() {
    const QString page = browser_->documentTitle();
    const QString caption = QString::fromUtf8(kHelpCaption);
    // A page titled "Medições" gives "Medições — Manual do Quantitativos e Orçamento"; an untitled
    // page, or one titled as the caption itself, gives the caption alone, never repeated.
    setWindowTitle(page.isEmpty() || page == caption ? caption : page + QString::fromUtf8(" — ") + caption);
}

}  // namespace desktop
