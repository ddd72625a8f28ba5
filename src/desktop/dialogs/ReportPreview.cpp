#include "desktop/dialogs/ReportPreview.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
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

QPrinter* MakePrinter() {
    auto* p = new QPrinter(QPrinter::HighResolution);
    p->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    p->setFullPage(true);
    return p;
}

}  // namespace

ReportPreview::ReportPreview(reports::ReportDocument doc, QString pdfName, QWidget* parent)
    : QPrintPreviewDialog(MakePrinter(), parent),
      doc_(std::move(doc)),
      pdfName_(std::move(pdfName)),
      folder_(QDir::homePath()) {
    setObjectName("ReportPreview");
    setWindowTitle(doc_.title);
    printer()->setDocName(doc_.title);
    connect(this, &QPrintPreviewDialog::paintRequested, this, &ReportPreview::paintPages);
    savePdf_ = new QAction(QString::fromUtf8(kSavePdfCaption), this);
    savePdf_->setObjectName("SalvarPdf");
    savePdf_->setToolTip(QString::fromUtf8("Grava o relatório num arquivo PDF"));
    connect(savePdf_, &QAction::triggered, this, &ReportPreview::askAndSavePdf);
    if (auto* bar = findChild<QToolBar*>()) {
        bar->addSeparator();
        bar->addAction(savePdf_);
        bar->setToolButtonStyle(Qt::ToolButtonFollowStyle);
    } else {
        addAction(savePdf_);
    }
    resize(900, 760);
}

ReportPreview::~ReportPreview() { delete printer(); }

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

bool ReportPreview::SavePdf(const QString& path) {
    try {
        reports::WritePdf(doc_, path.toStdString());
        return true;
    } catch (const engine::EngineError& e) {
        QMessageBox::critical(this, QString::fromUtf8("Erro"), QString::fromStdString(e.what()));
        return false;
    }
}

void ReportPreview::askAndSavePdf() {
    QString path = QFileDialog::getSaveFileName(this, QString::fromUtf8("Salvar PDF"),
                                                QDir(folder_).filePath(pdfName_),
                                                QString::fromUtf8("Documento PDF (*.pdf)"));
    if (path.isEmpty()) return;
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) path += QLatin1String(".pdf");
    SavePdf(path);
}

void OpenReportPreview(QWidget* parent, const reports::ReportInfo& report, const engine::Session& session,
                       const QImage& chart) {
    if (!chart.isNull()) QGuiApplication::clipboard()->setImage(chart);
    reports::ReportDocument doc;
    {
        struct BusyCursor {
            BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
            ~BusyCursor() { QApplication::restoreOverrideCursor(); }
        } busy;
        doc = report.render(reports::ReportContext{session, QDate::currentDate(), chart}, {});
    }
    ReportPreview preview(std::move(doc), QString::fromUtf8(report.pdfFile), parent);
    preview.SetFolder(ProjectFolder(session));
    preview.exec();
}

}  // namespace desktop
