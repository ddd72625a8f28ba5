#pragma once
// "Histórico de Atualizações": the versions of the module and their changes, newest
// first. The user may type into it; nothing is saved, and as the window lives for the
// whole run what was typed stays until the program ends.
#include <QDialog>

class QPushButton;
class QTextEdit;

namespace desktop {

inline constexpr const char* kHistoryCaption = "Histórico de Atualizações";

// The history document: one two-column table per version in Calibri 11 pt (served
// by Carlito), a rule row of "=" above each and one closing the list.
QString HistoryDocumentHtml();

class HistoryDialog : public QDialog {
    Q_OBJECT
public:
    explicit HistoryDialog(QWidget* parent = nullptr);

    QTextEdit* WPRichText1() const { return text_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    QTextEdit* text_;
};

}  // namespace desktop
