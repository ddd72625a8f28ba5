#pragma once
// "Manual": the user guide (HTML pages with their pictures) in a window of its own,
// beside the main window, with back, forward and the table of contents.
#include <QMainWindow>
#include <QString>

class QAction;
class QTextBrowser;

namespace desktop {

inline constexpr const char* kHelpCaption = "Manual do Quantitativos e Orçamento";

class HelpWindow : public QMainWindow {
    Q_OBJECT
public:
    // manualDir: the folder of the guide (FindManualDirectory).
    explicit HelpWindow(const QString& manualDir, QWidget* parent = nullptr);

    // Shows the window, raised, at the table of contents.
    void ShowIndex();

    QTextBrowser* Browser() const { return browser_; }
    const QString& ManualDir() const { return dir_; }

private:
    void updateTitle();

    QString dir_;
    QTextBrowser* browser_;
    QAction* back_;
    QAction* forward_;
};

}  // namespace desktop
