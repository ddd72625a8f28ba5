#pragma once
// The engine's user, answered with Qt dialogs: message boxes, the task-modal error
// box, file dialogs, and the progress bars of the main window's tabs.
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "engine/interaction/Interaction.h"
#include "engine/session/Session.h"

class QProgressBar;

namespace desktop {

class QtInteraction : public engine::Interaction {
public:
    // The main window owns the boxes that ask for an owner and holds the progress
    // bars (found by component name among its children).
    void SetMainWindow(QWidget* window) { mainWindow_ = window; }
    // The session whose project folder the file dialogs open in.
    void SetSession(const engine::Session* session) { session_ = session; }

    void ShowMessage(const std::string& caption, const std::string& text, engine::MessageIcon icon,
                     bool ownedByMainWindow) override;
    void ShowErrorBox(const std::string& caption, const std::string& text) override;
    engine::ProfileDialogTexts AskProfileData(const engine::ProfileDialogTexts& initial) override;
    std::optional<std::string> ChooseOpenFile(const engine::FileQuestion& q) override;
    std::optional<std::string> ChooseSaveFile(const engine::FileQuestion& q) override;
    void ProgressShow(const std::string& bar, int maximum) override;
    void ProgressSet(const std::string& bar, int position) override;
    void ProgressHide(const std::string& bar) override;
    bool RaiseMainWindow() override;
    // In the main window's status bar, for a while.
    void ShowStatus(const std::string& text) override;

    // "Descrição (*.ext)|*.ext|..." (description and pattern pairs) as a Qt name
    // filter list: "Descrição (*.ext);;...".
    static QString NameFilters(const std::string& filter);

private:
    // The progress bar of that name in the main window; std::logic_error when there is none.
    QProgressBar* findBar(const std::string& name) const;
    static constexpr int kEventsEveryMs = 50;
    QElapsedTimer sinceEvents_;
    std::optional<std::string> chooseFile(const engine::FileQuestion& q, bool save);

    QPointer<QWidget> mainWindow_;
    const engine::Session* session_ = nullptr;
};

}  // namespace desktop
