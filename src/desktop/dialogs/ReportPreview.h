#pragma once
// The print preview of a report: the pages built once from the session as it is now,
// drawn by the report's one page painter for the screen and the printer, and a
// "Salvar PDF..." action beside printing.
#include <QImage>
#include <QPrintPreviewDialog>

#include "engine/session/Session.h"
#include "reports/ReportRegistry.h"

class QAction;

namespace desktop {

inline constexpr const char* kSavePdfCaption = "Salvar PDF...";

class ReportPreview : public QPrintPreviewDialog {
    Q_OBJECT
public:
    ReportPreview(reports::ReportDocument doc, QString pdfName, QWidget* parent = nullptr);
    ~ReportPreview() override;

    const reports::ReportDocument& Document() const { return doc_; }
    // The folder "Salvar PDF..." opens in (the project's); the user's home by default.
    void SetFolder(const QString& folder) { folder_ = folder; }
    QAction* SavePdfAction() const { return savePdf_; }
    // Writes the PDF through a temporary file renamed over `path`; a failure is shown
    // in a message box naming the file and leaves any earlier file as it was.
    bool SavePdf(const QString& path);

private slots:
    void paintPages(QPrinter* printer);
    void askAndSavePdf();

private:
    reports::ReportDocument doc_;
    QString pdfName_;
    QString folder_;
    QAction* savePdf_ = nullptr;
};

// What a print button does after its sequence check: builds the report from the
// session and shows its preview modally until the user closes it. The budget
// report's chart picture is also left on the clipboard.
void OpenReportPreview(QWidget* parent, const reports::ReportInfo& report, const engine::Session& session,
                       const QImage& chart = {});

}  // namespace desktop
