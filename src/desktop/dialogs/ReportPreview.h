#pragma once
// The print preview of a report: the pages built from the session as it is now, drawn
// by the report's one page painter for the screen and the printer, a "Salvar PDF..."
// action beside printing, the paper ("Papel: Carta / A4") and how numbers are written
// ("Números nos relatórios: 1.234,56 / 1234.56"), each of which lays the pages out
// again and is remembered in the user's settings for the next preview.
#include <functional>

#include <QImage>
#include <QPrintPreviewDialog>

#include "engine/session/ProgramInputs.h"
#include "engine/session/Session.h"
#include "reports/ReportRegistry.h"

class QAction;
class QComboBox;

namespace desktop {

inline constexpr const char* kSavePdfCaption = "Salvar PDF...";

// The paper of the last preview, from the user's settings; Carta when none was chosen.
reports::Paper SavedPaper();
void SavePaper(reports::Paper paper);
// The numbers of the last preview, from the user's settings; Brazilian when none was chosen.
reports::NumberStyle SavedNumberStyle();
void SaveNumberStyle(reports::NumberStyle numbers);

class ReportPreview : public QPrintPreviewDialog {
    Q_OBJECT
public:
    // Lays the report out on a paper, with the numbers of SavedNumberStyle(); called
    // again when the user picks another paper or number style.
    using Layout = std::function<reports::ReportDocument(reports::Paper)>;

    ReportPreview(Layout layout, QString pdfName, QWidget* parent = nullptr);
    ~ReportPreview() override;

    const reports::ReportDocument& Document() const { return doc_; }
    // The folder "Salvar PDF..." opens in (the project's); the user's home by default.
    void SetFolder(const QString& folder) { folder_ = folder; }
    // The files of the project the PDF may not replace.
    void SetInputs(std::vector<engine::InputFile> inputs) { inputs_ = std::move(inputs); }
    QAction* SavePdfAction() const { return savePdf_; }
    QComboBox* PaperChoice() const { return paper_; }
    QComboBox* NumberChoice() const { return numbers_; }
    // Lays the pages out on the paper, shows them, and remembers the choice.
    void SetPaper(reports::Paper paper);
    // Remembers how numbers are written and lays the pages out again with it.
    void SetNumberStyle(reports::NumberStyle numbers);
    // Writes the PDF through a temporary file renamed over `path`; a failure is shown
    // in a message box naming the file and leaves any earlier file as it was, and so
    // does a path that is one of the project's files.
    bool SavePdf(const QString& path);

private slots:
    void paintPages(QPrinter* printer);
    void askAndSavePdf();

private:
    Layout layout_;
    reports::ReportDocument doc_;
    QString pdfName_;
    QString folder_;
    std::vector<engine::InputFile> inputs_;
    QAction* savePdf_ = nullptr;
    QComboBox* paper_ = nullptr;
    QComboBox* numbers_ = nullptr;

    void Relayout(reports::Paper paper);
};

// What a print button does after its sequence check: builds the report from the
// session on the paper last chosen and shows its preview modally until the user
// closes it. The clipboard keeps what the user put there.
void OpenReportPreview(QWidget* parent, const reports::ReportInfo& report, const engine::Session& session);

}  // namespace desktop
