#pragma once
// All the engine knows of the user. The desktop answers with Qt dialogs, the batch
// runner prints to standard error and answers from its options, tests record the
// calls and answer from a script.
#include <exception>
#include <optional>
#include <string>

namespace engine {

enum class MessageIcon { None, Information, Warning, Error };

// Texts of the profile data dialog ("Dados do Perfil"), as typed.
struct ProfileDialogTexts {
    std::string initialElevation;  // Edit2, "Cota Inicial:"
    std::string initialChainage;   // Edit1, "Progressiva Inicial:"
    std::string exaggeration;      // Edit3, "Deformação Vertical"
};

// The labels of the dialog's boxes, which its messages name too.
inline constexpr const char* kProfileDialogCaption = "Dados do Perfil";
inline constexpr const char* kInitialElevationLabel = "Cota Inicial";
inline constexpr const char* kInitialChainageLabel = "Progressiva Inicial";
inline constexpr const char* kExaggerationLabel = "Deformação Vertical";

// The dialog's texts as the drawing keeps them: each a typed number (decimal comma
// taken) written with the point. ConversionError naming the dialog, the box and the
// text for one that is no number.
ProfileDialogTexts StoredProfileTexts(const ProfileDialogTexts& typed);

// A file dialog's question: caption, filter ("Descrição (*.ext)|*.ext"), default
// extension without the dot, whether to ask before overwriting, and the file name a
// save dialog proposes (a name without folder; none when empty).
struct FileQuestion {
    std::string caption;
    std::string filter;
    std::string defaultExtension;
    bool confirmOverwrite = false;
    std::string proposedName = {};
};

class Interaction {
public:
    virtual ~Interaction() = default;

    // A plain message box with the OK button. ownedByMainWindow tells whether the
    // application window owns it (false: no owner).
    virtual void ShowMessage(const std::string& caption, const std::string& text,
                             MessageIcon icon = MessageIcon::None, bool ownedByMainWindow = false) = 0;

    // The task-modal error box: error icon, OK button, no owner.
    virtual void ShowErrorBox(const std::string& caption, const std::string& text) = 0;

    // Shows the profile data dialog modally with the given initial texts and returns
    // what the user left in it (closing it by its close box counts as OK).
    virtual ProfileDialogTexts AskProfileData(const ProfileDialogTexts& initial) = 0;

    // File choice; nullopt when the user cancels.
    virtual std::optional<std::string> ChooseOpenFile(const FileQuestion& q) = 0;
    virtual std::optional<std::string> ChooseSaveFile(const FileQuestion& q) = 0;

    // A progress bar of a tab (by component name, "pb1" ...): shown with a maximum,
    // moved, hidden.
    virtual void ProgressShow(const std::string& bar, int maximum) = 0;
    virtual void ProgressSet(const std::string& bar, int position) = 0;
    virtual void ProgressHide(const std::string& bar) = 0;

    // A line in the status bar saying what a run did ("37 lombadas desenhadas no perfil").
    // Nothing to answer; the batch runner keeps quiet.
    virtual void ShowStatus(const std::string& text) { (void)text; }

    // Brings the program's own main window to the front (before a message of the
    // CAD bridge). Returns whether it is in front afterwards.
    virtual bool RaiseMainWindow() = 0;
};

// Caption of the box that tells of an error no handler caught.
inline constexpr const char* kErrorCaption = "Erro";

// Tells the user of an error that ended a handler, a step or the start-up, the same
// way in both programs: its Portuguese text in a message box captioned "Erro" with the
// error icon (the batch runner prints it on standard error).
void ReportError(Interaction& ui, const std::exception& error, bool ownedByMainWindow = true);

// "1 lombada" / "37 lombadas": a count with the singular or plural of its noun.
std::string CountOf(long long n, const char* singular, const char* plural);

}  // namespace engine
