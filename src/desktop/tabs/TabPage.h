#pragma once
// What every tab of the main window shares: its buttons run their work through the
// main window after the sequence check; its edit boxes, check boxes and labels are
// bound to the session fields of the same component name; its grids are views over
// the session's grids.
#include <functional>
#include <string>
#include <vector>

#include <QWidget>

#include "desktop/HandlerHost.h"
#include "engine/interaction/Interaction.h"
#include "engine/session/Session.h"
#include "engine/session/WorkItems.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace desktop {

class GridView;

class TabPage : public QWidget {
    Q_OBJECT
public:
    // The page of a work item: its component name is the item's tab name.
    TabPage(engine::WorkItemId item, engine::Session& session, engine::Interaction& ui, HandlerHost& host,
            QWidget* parent = nullptr);

    const engine::WorkItem& Item() const { return item_; }

    // Shows the session again: every bound box and label, every grid.
    virtual void ReadSession();

    // A box still being typed in counts as typed: closing, saving or opening another
    // project right after typing neither loses the value nor skips the question.
    void CommitPendingEdits();

    // The tab's result grid (the first it made), or nullptr: where Ctrl+F looks.
    GridView* MainGrid() const { return grids_.empty() ? nullptr : grids_.front(); }

protected:
    // Text boxes take what is typed; a number box (a number field of the session,
    // declared with its label) reads it as a typed number; read-only boxes show.
    enum class EditKind { Text, Number, ReadOnly };

    // After the user changed a field (typed, ticked, or undone): what the tab derives
    // from its fields follows. Nothing by default.
    virtual void FieldEdited() {}
    // A button of the calculation table was clicked: false when the user, asked
    // first, chose not to run it. Nothing is asked by default.
    virtual bool ConfirmRun(const std::string& button) {
        (void)button;
        return true;
    }

    // A button of the calculation table, with its caption there: a click runs its row
    // (sequence check, then the calculation or the report preview).
    QPushButton* MakeButton(const char* name);
    // Runs the table row of a button through the main window, then shows why it was
    // cancelled or failed, if it was. An unknown name is a programming error.
    void RunButton(const std::string& button);

    // An edit box whose text is the session field of the same component name: typing
    // writes it back at once. An unknown name is a programming error.
    QLineEdit* BindEdit(const char* name, EditKind kind = EditKind::Text);
    // A check box captioned with the field's label on the form.
    QCheckBox* BindCheck(const char* name);
    // A label that shows a session field (written by the engine only).
    QLabel* BindLabel(const char* name);
    // The item's progress bar, hidden while idle; keeps its place in the layout so
    // nothing moves when it shows.
    QProgressBar* MakeProgressBar();
    GridView* MakeGrid(engine::Grid& grid);

    // A titled box with a label / box / unit grid inside.
    static QGroupBox* MakeGroup(const char* title, QGridLayout*& grid);
    // One line "label [box] unit" of such a grid.
    static void AddField(QGridLayout* grid, int row, const char* label, QWidget* box, const char* unit = nullptr);
    // Such a line whose box is bound to a session field and is `chars` characters wide,
    // with the label and unit the field's declaration gives the form.
    QLineEdit* AddBoundField(QGridLayout* grid, int row, const char* name, EditKind kind, int chars);
    // The declaration of an edit box's field; std::logic_error when there is none.
    const engine::FieldDeclaration& Declaration(const char* name) const;
    // Such a line for a field that names a layer or a block of the drawing (as its
    // declaration says): the bound box inside an editable combo box whose list offers
    // the open drawing's layers or blocks.
    QComboBox* AddNameChoice(QGridLayout* grid, int row, const char* name, int chars);
    // A column of buttons of equal width.
    static QVBoxLayout* ButtonColumn(std::initializer_list<QPushButton*> buttons);
    // Width of n average characters of this tab's font.
    int CharsWide(int n) const;

    engine::Session& session_;
    engine::Interaction& ui_;
    HandlerHost& host_;

private:
    const engine::WorkItem& item_;
    // The session field of that name and kind; std::logic_error when there is none.
    engine::FieldRef Field(const char* name, engine::FieldKind kind) const;

    struct EditBinding {
        QLineEdit* edit;
        engine::FieldRef field;
        std::string committed;  // the field's text after the last commit or read
    };
    // The box lost focus or Enter was pressed: a number is checked (a refusal is told
    // and the box shows the field again), and a change goes on the edit history.
    void commitEdit(std::size_t binding);
    // Sets a field and its box as the user's edit (and its undo) does.
    void setEditField(std::size_t binding, const std::string& text);
    struct CheckBinding {
        QCheckBox* box;
        bool* field;
    };
    struct LabelBinding {
        QLabel* label;
        std::string* field;
    };
    std::vector<EditBinding> edits_;
    std::vector<CheckBinding> checks_;
    std::vector<LabelBinding> labels_;
    std::vector<GridView*> grids_;
};

}  // namespace desktop
