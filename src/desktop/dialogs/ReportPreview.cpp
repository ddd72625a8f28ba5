/*
 * Shows a report in a print preview whose pages come from a Layout callback. The callback runs
 * once in the constructor with the saved paper, and Relayout runs it again whenever the user
 * changes the paper or number combo. The laid-out ReportDocument in doc_ is what paintPages draws
 * for the preview and printer, and what SavePdf writes. Both choices are stored in the user's
 * QSettings, so the next preview starts from them. OpenReportPreview builds the callback from a
 * report and a session, then sets the PDF folder and the protected input files before running the
 * dialog modally.
 */
#include "desktop/dialogs/ReportPreview.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QSettings>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrinter>
#include <QProgressDialog>
#include <QToolBar>

#include "desktop/ProjectFolder.h"
#include "engine/Errors.h"
#include "reports/PagePainter.h"

namespace desktop {
namespace {

// Below this many pages drawing the preview takes no noticeable time.
constexpr int kPagesWorthAProgressBar = 12;

// Renaming either key leaves earlier saved choices unread, so previews fall back to Letter and
// Brazilian.
constexpr const char* kPaperKey = "relatorios/papel";
constexpr const char* kNumbersKey = "relatorios/numeros";

// Full page makes coordinates start at the paper's edge rather than the printable area. The dialog
// does not own this printer; ~ReportPreview deletes it.
QPrinter* MakePrinter() {
    auto* p = new QPrinter(QPrinter::HighResolution);
    p->setFullPage(true);
    return p;
}

// A fresh QSettings on each call. Every helper below uses the same two names, so they all read and
// write one store.
QSettings UserSettings() { return QSettings(QStringLiteral("telmira"), QStringLiteral("quantitativos")); }

}  // namespace

// A stored text that PaperFromName does not recognise also falls back to Letter.
reports::Paper SavedPaper() {
    return reports::PaperFromName(UserSettings().value(kPaperKey).toString()).value_or(reports::Paper::Letter);
}

void SavePaper(reports::Paper paper) { UserSettings().setValue(kPaperKey, QString::fromUtf8(reports::PaperName(paper))); }

reports::NumberStyle SavedNumberStyle() {
    return reports::NumberStyleFromName(UserSettings().value(kNumbersKey).toString())
        .value_or(reports::NumberStyle::Brazilian);
}

void SaveNumberStyle(reports::NumberStyle numbers) {
    UserSettings().setValue(kNumbersKey, QString::fromUtf8(reports::NumberStyleName(numbers)));
}

// doc_ must be laid out before the page layout is set, because the orientation comes from
// doc_.landscape. The toolbar is the one QPrintPreviewDialog builds itself, found with findChild.
// If no toolbar is found, the PDF action is only added to the dialog.
ReportPreview::ReportPreview(Layout layout, QString pdfName, QWidget* parent)
    : QPrintPreviewDialog(MakePrinter(), parent), layout_(std::move(layout)),
      pdfName_(std::move(pdfName)),
      folder_(QDir::homePath()) {
    setObjectName("ReportPreview");
    const reports::Paper paper = SavedPaper();
    doc_ = layout_(paper);
    printer()->setPageLayout(reports::SheetLayout(paper, doc_.landscape));
    setWindowTitle(doc_.title);
    printer()->setDocName(doc_.title);
    connect(this, &QPrintPreviewDialog::paintRequested, this, &ReportPreview::paintPages);
    savePdf_ = new QAction(QString::fromUtf8(kSavePdfCaption), this);
    savePdf_->setObjectName("SalvarPdf");
    savePdf_->setToolTip(QString::fromUtf8("Grava o relatório num arquivo PDF"));
    connect(savePdf_, &QAction::triggered, this, &ReportPreview::askAndSavePdf);

    paper_ = new QComboBox(this);
    paper_->setObjectName("Papel");
    paper_->addItem(QStringLiteral("Carta"), static_cast<int>(reports::Paper::Letter));
    paper_->addItem(QStringLiteral("A4"), static_cast<int>(reports::Paper::A4));
    paper_->setCurrentIndex(paper_->findData(static_cast<int>(paper)));
    paper_->setToolTip(QString::fromUtf8("Tamanho do papel das páginas"));
    // activated fires only on a user's choice, not on setCurrentIndex, so SetPaper's own index
    // update does not call it again.
    connect(paper_, &QComboBox::activated, this,
            [this](int index) { SetPaper(static_cast<reports::Paper>(paper_->itemData(index).toInt())); });
    auto* paperLabel = new QLabel(QStringLiteral(" Papel: "), this);
    paperLabel->setBuddy(paper_);

    numbers_ = new QComboBox(this);
    numbers_->setObjectName("Numeros");
    numbers_->addItem(QStringLiteral("1.234,56"), static_cast<int>(reports::NumberStyle::Brazilian));
    numbers_->addItem(QStringLiteral("1234.56"), static_cast<int>(reports::NumberStyle::Point));
    numbers_->setCurrentIndex(numbers_->findData(static_cast<int>(SavedNumberStyle())));
    numbers_->setToolTip(QString::fromUtf8("1.234,56: milhar com ponto, decimais com vírgula e R$ nos valores; "
                                           "1234.56: como os números são gravados nos arquivos"));
    connect(numbers_, &QComboBox::activated, this, [this](int index) {
        SetNumberStyle(static_cast<reports::NumberStyle>(numbers_->itemData(index).toInt()));
    });
    auto* numbersLabel = new QLabel(QString::fromUtf8(" Números nos relatórios: "), this);
    numbersLabel->setBuddy(numbers_);

    if (auto* bar = findChild<QToolBar*>()) {
        bar->addSeparator();
        bar->addWidget(paperLabel);
        bar->addWidget(paper_);
        bar->addWidget(numbersLabel);
        bar->addWidget(numbers_);
        bar->addSeparator();
        bar->addAction(savePdf_);
        bar->setToolButtonStyle(Qt::ToolButtonFollowStyle);
    } else {
        addAction(savePdf_);
    }
    resize(900, 760);
}

// When called from code, the combo is brought in line first. The choice is saved even when it is
// unchanged. The pages are rebuilt only when the paper differs from the one doc_ was laid out on.
void ReportPreview::SetPaper(reports::Paper paper) {
    if (paper_->currentData().toInt() != static_cast<int>(paper))
        paper_->setCurrentIndex(paper_->findData(static_cast<int>(paper)));
    SavePaper(paper);
    if (paper == doc_.paper) return;
    Relayout(paper);
}

// The comparison is with the saved style, not with doc_, because the layout reads
// SavedNumberStyle() itself. The style must be saved before Relayout so the rebuilt pages use it.
// For example, Brazilian to Point: Point is stored, then layout_(doc_.paper) writes 1234.56.
void ReportPreview::SetNumberStyle(reports::NumberStyle numbers) {
    if (numbers_->currentData().toInt() != static_cast<int>(numbers))
        numbers_->setCurrentIndex(numbers_->findData(static_cast<int>(numbers)));
    if (numbers == SavedNumberStyle()) return;
    SaveNumberStyle(numbers);
    Relayout(doc_.paper);
}

// The printer gets the new document's paper and orientation before updatePreview, which emits
// paintRequested and so runs paintPages again on the new doc_.
void ReportPreview::Relayout(reports::Paper paper) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    doc_ = layout_(paper);
    QApplication::restoreOverrideCursor();
    printer()->setPageLayout(reports::SheetLayout(paper, doc_.landscape));
    if (auto* view = findChild<QPrintPreviewWidget*>()) view->updatePreview();
}

ReportPreview::~ReportPreview() { delete printer(); }

// For example, a 12-page document gets a bar ranging from 0 to 12. Below 12 pages there is no bar.
// The bar appears only if drawing lasts 300 ms, and it has no cancel button, so drawing always
// runs to the last page.
void ReportPreview::paintPages(QPrinter* printer) {
    // A long report takes a moment to draw: say so and keep the window alive.
    std::unique_ptr<QProgressDialog> progress;
    const int pages = static_cast<int>(doc_.pages.size());
    if (pages >= kPagesWorthAProgressBar) {
        progress = std::make_unique<QProgressDialog>(QString::fromUtf8("Preparando as páginas do relatório..."),
                                                     QString(), 0, pages, this);
        progress->setWindowTitle(doc_.title);
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(300);
        progress->setCancelButton(nullptr);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    reports::PrintDocument(*printer, doc_, [&progress](int page) {
        if (progress) progress->setValue(page);
    });
    QApplication::restoreOverrideCursor();
}

// SaveRefusal returns a non-empty text when the path is one of inputs_. In that case nothing is
// written. Only EngineError is caught here; other exceptions pass to the caller.
bool ReportPreview::SavePdf(const QString& path) {
    if (const std::string refusal = engine::SaveRefusal(inputs_, path.toStdString()); !refusal.empty()) {
        QMessageBox::warning(this, QString::fromUtf8(kSavePdfCaption), QString::fromStdString(refusal));
        return false;
    }
    try {
        reports::WritePdf(doc_, path.toStdString());
        return true;
    } catch (const engine::EngineError& e) {
        QMessageBox::critical(this, QString::fromUtf8("Erro"), QString::fromStdString(e.what()));
        return false;
    }
}

// The suggested file is pdfName_ inside folder_. An extension is added when missing: "resumo"
// becomes "resumo.pdf", while "A.PDF" stays as it is. SavePdf has already shown any failure, so
// its result is not needed.
void ReportPreview::askAndSavePdf() {
    QString path = QFileDialog::getSaveFileName(this, QString::fromUtf8("Salvar PDF"),
                                                QDir(folder_).filePath(pdfName_),
                                                QString::fromUtf8("Documento PDF (*.pdf)"));
    if (path.isEmpty()) return;
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) path += QLatin1String(".pdf");
    SavePdf(path);
}

// The lambda holds report and session by reference, which is valid because exec() returns before
// this function does. It takes the current date on each layout. The wait cursor covers the first
// layout, which happens in the constructor, and is restored before a construction failure is
// rethrown.
void OpenReportPreview(QWidget* parent, const reports::ReportInfo& report, const engine::Session& session) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto layout = [&report, &session](reports::Paper paper) {
        return report.render(reports::ReportContext{session, QDate::currentDate(), paper, SavedNumberStyle()}, {});
    };
    std::unique_ptr<ReportPreview> preview;
    try {
        preview = std::make_unique<ReportPreview>(layout, QString::fromUtf8(report.pdfFile), parent);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    preview->SetFolder(ProjectFolder(session));
    preview->SetInputs(engine::SessionInputs(session));
    preview->exec();
}

}  // namespace desktop
