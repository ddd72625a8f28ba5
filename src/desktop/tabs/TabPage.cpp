/*
 * Binds a tab's widgets to session fields and runs its calculation buttons. Each edit box keeps an
 * EditBinding in edits_, addressed by index. textChanged writes the field at once; editingFinished
 * or CommitPendingEdits then checks numbers and pushes one undo command, and undo and redo come
 * back through setEditField. Check boxes push their own undo commands when clicked, while labels
 * and grids are only redrawn, by ReadSession. A button finds its row in the calculation table and
 * runs it inside host_.RunHandler, and the edit history is cleared when the session mark shows the
 * step wrote something.
 */
#include "desktop/tabs/TabPage.h"

#include <algorithm>
#include <stdexcept>

#include <QCheckBox>
#include <QComboBox>
#include <QStyle>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QUndoStack>
#include <QVBoxLayout>

#include "desktop/models/EditCommand.h"
#include "desktop/widgets/NameChoiceBox.h"
#include "desktop/widgets/GridView.h"
#include "engine/Errors.h"
#include "engine/calc/Calculators.h"
#include "engine/session/SessionExport.h"
#include "engine/text/TypedNumber.h"

namespace desktop {
namespace {
// Pixels added to a button's size-hint width in MakeButton; the height gets a fixed 4.
constexpr int kButtonPadding = 20;

// Where the session stands: each grid's revision and each field's text. Equal marks
// before and after a step mean it wrote nothing.
struct SessionMark {
    std::vector<std::uint64_t> grids;
    std::vector<std::string> fields;
    bool operator==(const SessionMark&) const = default;
};

// Lists the revision of each grid and the text of each field, in the order the session gives them.
// Two marks are equal only when those lists match item by item, which is what RunButton compares.
SessionMark MarkOf(const engine::Session& session) {
    SessionMark mark;
    for (const engine::Grid* g : session.Grids()) mark.grids.push_back(g->Revision());
    for (const engine::FieldRef& f : session.Fields()) mark.fields.push_back(engine::FieldText(f));
    return mark;
}

}  // namespace

TabPage::TabPage(engine::WorkItemId item, engine::Session& session, engine::Interaction& ui, HandlerHost& host,
                 QWidget* parent)
    : QWidget(parent), session_(session), ui_(ui), host_(host), item_(engine::WorkItemOf(item)) {
    setObjectName(item_.tab);
}

void TabPage::ReadSession() {
    for (auto& b : edits_) {
        // committed is reset before the comparison, so a box that was only refreshed is not later
        // taken by CommitPendingEdits as a pending edit.
        b.committed = *b.field.text;
        const QString text = QString::fromStdString(*b.field.text);
        // An unchanged box is left alone, which keeps the user's cursor. setText would also fire
        // textChanged and write the same text back into the field.
        if (b.edit->text() == text) continue;
        b.edit->setText(text);
        // Show a long text from its start, as it was typed, not scrolled to its end.
        b.edit->setCursorPosition(0);
    }
    // A programmatic setChecked emits toggled, which writes the same value back, but not clicked,
    // so no undo command is pushed.
    for (auto& b : checks_)
        if (b.box->isChecked() != *b.field) b.box->setChecked(*b.field);
    // Labels have no cursor or edit state to keep, so they are always rewritten.
    for (auto& b : labels_) b.label->setText(QString::fromStdString(*b.field));
    for (GridView* g : grids_) g->Refresh();
}

QPushButton* TabPage::MakeButton(const char* name) {
    const engine::ButtonAction& action = engine::ActionOfButton(name);
    // A name that belongs to another work item throws while the tab is being built, not at click
    // time.
    if (action.item != item_.id) throw engine::InternalError(std::string(name) + " não é botão da aba " + item_.tab + ".");
    auto* b = new QPushButton(QString::fromUtf8(action.caption), this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    // The style's own buttons hug their captions; a little air reads better.
    b->setMinimumSize(b->sizeHint().width() + kButtonPadding, b->sizeHint().height() + 4);
    // Copied into a std::string so that the click handler does not keep the caller's char pointer.
    const std::string button = name;
    connect(b, &QPushButton::clicked, this, [this, button] {
        if (ConfirmRun(button)) RunButton(button);
    });
    return b;
}

void TabPage::RunButton(const std::string& button) {
    const engine::ButtonAction& action = engine::ActionOfButton(button);
    engine::StepOutcome outcome;
    // outcome is filled inside the handler and read after RunHandler returns, so the handler has
    // to have run by then for ShowOutcome to see a result.
    host_.RunHandler([this, &action, &outcome] {
        engine::CalcContext ctx{session_, ui_, host_.Cad()};
        // A calculation that wrote grids or totals anew, even one that stopped midway,
        // takes the edits before it out of reach: they would be taken back over its
        // results. One that stopped before writing anything leaves them undoable.
        const SessionMark before = MarkOf(session_);
        outcome = engine::RunStep(action, ctx);
        if (MarkOf(session_) != before) host_.EditHistory()->clear();
        // The preview opens only for a finished step, and only for rows that name a report.
        if (outcome.IsDone() && action.report) host_.PreviewReport(action.report);
    });
    // Over the tab as the step left it.
    engine::ShowOutcome(ui_, outcome);
}

// An unknown name and a known name of another kind (for example a label asked for as an edit) both
// throw InternalError.
engine::FieldRef TabPage::Field(const char* name, engine::FieldKind kind) const {
    std::optional<engine::FieldRef> f = session_.FindField(name);
    if (!f || f->kind != kind) throw engine::InternalError(std::string("Campo desconhecido: ") + name);
    return *f;
}

// The lambdas capture the binding's index, not a pointer, because later push_backs can move the
// vector's elements.
QLineEdit* TabPage::BindEdit(const char* name, EditKind kind) {
    const engine::FieldRef field = Field(name, engine::FieldKind::Edit);
    // A number box is a number field of the session, a text box a text field; a read-only
    // box shows either.
    if (kind != EditKind::ReadOnly && (kind == EditKind::Number) != field.IsNumber())
        throw engine::InternalError(std::string("Caixa de número sobre campo de texto, ou o contrário: ") + name);
    auto* e = new QLineEdit(QString::fromStdString(*field.text), this);
    e->setObjectName(name);
    // The box starts at position 0 for the same reason as in ReadSession.
    e->setCursorPosition(0);
    if (kind == EditKind::Number) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (kind == EditKind::ReadOnly) e->setReadOnly(true);
    const std::size_t index = edits_.size();
    edits_.push_back({e, field, *field.text});
    // A text is the field at once; a number when it is one (with the point), so that a
    // menu command given while the box still has the focus sees it.
    connect(e, &QLineEdit::textChanged, this, [this, index](const QString& text) {
        const EditBinding& b = edits_[index];
        // A number field is written only when the text parses or is blank. A text that does not
        // parse leaves the field at its last accepted number, and commitEdit refuses it later.
        if (!b.field.IsNumber()) {
            *b.field.text = text.toStdString();
        } else if (engine::ParseTypedNumber(text.toStdString()) || text.trimmed().isEmpty()) {
            *b.field.text = engine::StoredNumberText(text.toStdString(), engine::FieldCaption(b.field));
        }
    });
    // Enter or a loss of focus is the only point where a change becomes an undo step; textChanged
    // alone pushes nothing.
    connect(e, &QLineEdit::editingFinished, this, [this, index] { commitEdit(index); });
    return e;
}

void TabPage::CommitPendingEdits() {
    // Read-only boxes never write their field. A box whose text equals committed has nothing new
    // to record.
    for (std::size_t i = 0; i < edits_.size(); ++i)
        if (!edits_[i].edit->isReadOnly() && edits_[i].edit->text().toStdString() != edits_[i].committed) commitEdit(i);
}

void TabPage::commitEdit(std::size_t index) {
    EditBinding& b = edits_[index];
    // A number goes through SetFieldText, which checks it and stores it. A text field was already
    // written by textChanged, so only the history step is left to do.
    if (b.field.IsNumber()) {
        const std::string typed = b.edit->text().toStdString();
        try {
            engine::SetFieldText(session_, b.field.name, typed);
        } catch (const engine::EngineError& e) {
            // No number, or not one the field takes.
            // The box shows the field again before the message takes the focus away.
            setEditField(index, b.committed);
            ui_.ShowMessage(engine::kRefusedValueCaption, e.what(), engine::MessageIcon::Warning, true);
            return;
        }
        // "99,5" is shown as kept: "99.5".
        const QString stored = QString::fromStdString(*b.field.text);
        // This setText fires textChanged, which writes the same stored text into the field again.
        if (b.edit->text() != stored) b.edit->setText(stored);
    }
    // Copied by value into the undo lambdas, because b.committed changes on the next line. Equal
    // values mean nothing is pushed, for example when focus leaves a box that was not changed.
    const std::string before = b.committed, after = *b.field.text;
    if (before == after) return;
    b.committed = after;
    session_.MarkChanged();
    const QString what = QString::fromUtf8("Alterar ") + QString::fromStdString(engine::FieldCaption(b.field));
    // The field holds the new text already: the first redo changes nothing.
    host_.EditHistory()->push(new EditCommand(
        what, [this, index, before] { setEditField(index, before); }, [this, index, after] { setEditField(index, after); }));
    FieldEdited();
}

void TabPage::setEditField(std::size_t index, const std::string& text) {
    EditBinding& b = edits_[index];
    // Measured before the write: the undo of an edit made on another path still repaints the box
    // but calls no FieldEdited when the text is equal.
    const bool changed = *b.field.text != text;
    *b.field.text = text;
    // Updating committed too keeps CommitPendingEdits from pushing an undone value again as a new
    // edit.
    b.committed = text;
    const QString shown = QString::fromStdString(text);
    if (b.edit->text() != shown) {
        b.edit->setText(shown);
        b.edit->setCursorPosition(0);
    }
    if (changed) {
        session_.MarkChanged();
        FieldEdited();
    }
}

QCheckBox* TabPage::BindCheck(const char* name) {
    const engine::FieldRef ref = Field(name, engine::FieldKind::Check);
    bool& field = *ref.check;
    auto* c = new QCheckBox(QString::fromUtf8(ref.declaration->FormLabel()), this);
    c->setObjectName(name);
    c->setChecked(field);
    bool* target = &field;
    // toggled keeps the field equal to the box on every change, including setChecked from undo or
    // ReadSession. clicked fires only for the user.
    connect(c, &QCheckBox::toggled, this, [target](bool on) { *target = on; });
    connect(c, &QCheckBox::clicked, this, [this, c, target](bool on) {
        session_.MarkChanged();
        // set returns early when the field and the box already hold the value. The redo that push
        // runs at once, set(on), therefore does nothing, because toggled has already written it,
        // so MarkChanged and FieldEdited run once per click.
        auto set = [this, c, target](bool value) {
            if (*target == value && c->isChecked() == value) return;
            *target = value;
            c->setChecked(value);
            session_.MarkChanged();
            FieldEdited();
        };
        host_.EditHistory()->push(new EditCommand(QString::fromUtf8("Marcar ") + c->text(),
                                                  [set, on] { set(!on); }, [set, on] { set(on); }));
        FieldEdited();
    });
    checks_.push_back({c, &field});
    return c;
}

QLabel* TabPage::BindLabel(const char* name) {
    // No signal is connected, so the label changes only when ReadSession runs.
    std::string& field = *Field(name, engine::FieldKind::Label).text;
    auto* l = new QLabel(QString::fromStdString(field), this);
    l->setObjectName(name);
    labels_.push_back({l, &field});
    return l;
}

QProgressBar* TabPage::MakeProgressBar() {
    // The bar takes its object name from the work item and throws when the item declares none.
    // Values run from 0 to 100.
    if (!item_.progressBar) throw engine::InternalError(std::string("A aba ") + item_.tab + " não declara barra de progresso.");
    auto* p = new QProgressBar(this);
    p->setObjectName(item_.progressBar);
    p->setRange(0, 100);
    p->setValue(0);
    QSizePolicy sp = p->sizePolicy();
    sp.setRetainSizeWhenHidden(true);
    p->setSizePolicy(sp);
    p->hide();
    return p;
}

GridView* TabPage::MakeGrid(engine::Grid& grid) {
    auto* g = new GridView(grid, this);
    g->SetInteraction(&ui_, &session_);
    g->SetEditHistory(host_.EditHistory());
    // Grid edits mark the session changed but do not call FieldEdited. They share the tab's edit
    // history, so they undo in the same stack as field edits.
    connect(g->Model(), &GridModel::CellTextChanged, this, [this] { session_.MarkChanged(); });
    connect(g, &GridView::SelectionSummary, this, [this](const QString& text) { ui_.ShowStatus(text.toStdString()); });
    // The first grid made here is the one MainGrid returns.
    grids_.push_back(g);
    return g;
}

QGroupBox* TabPage::MakeGroup(const char* title, QGridLayout*& grid) {
    // The box has no parent until the caller puts it into a layout. grid is an out-parameter owned
    // by the box, where rows go through AddField.
    auto* box = new QGroupBox(QString::fromUtf8(title));
    grid = new QGridLayout(box);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    return box;
}

void TabPage::AddField(QGridLayout* grid, int row, const char* label, QWidget* box, const char* unit) {
    auto* l = new QLabel(QString::fromUtf8(label));
    // setBuddy sends a mnemonic in the label's text to the box. Column 0 holds the label, column 1
    // the box, and column 2 the unit, which is added only when it is non-empty.
    l->setBuddy(box);
    grid->addWidget(l, row, 0);
    grid->addWidget(box, row, 1);
    if (unit && *unit) grid->addWidget(new QLabel(QString::fromUtf8(unit)), row, 2);
}

// Only edit fields are looked up, so a check or label name throws here.
const engine::FieldDeclaration& TabPage::Declaration(const char* name) const { return *Field(name, engine::FieldKind::Edit).declaration; }

QLineEdit* TabPage::AddBoundField(QGridLayout* grid, int row, const char* name, EditKind kind, int chars) {
    QLineEdit* e = BindEdit(name, kind);
    e->setFixedWidth(CharsWide(chars));
    const engine::FieldDeclaration& declaration = Declaration(name);
    AddField(grid, row, declaration.FormLabel(), e, declaration.Unit());
    return e;
}

QComboBox* TabPage::AddNameChoice(QGridLayout* grid, int row, const char* name, int chars) {
    // The bound box is created as a text box and then wrapped; the list's names come from
    // host_.DrawingNames each time the lambda is called.
    QLineEdit* e = BindEdit(name, EditKind::Text);
    const engine::FieldDeclaration& declaration = Declaration(name);
    if (declaration.kind != engine::ValueKind::Layer && declaration.kind != engine::ValueKind::Block)
        throw std::logic_error(std::string("Campo sem nome de layer ou de bloco: ") + name);
    const bool blocks = declaration.kind == engine::ValueKind::Block;
    auto* box = new NameChoiceBox(e, [this, blocks] {
        QStringList names;
        for (const std::string& n : host_.DrawingNames(blocks)) names << QString::fromStdString(n);
        return names;
    }, this);
    box->setObjectName(QString::fromUtf8(name) + QStringLiteral("Lista"));
    box->setMinimumContentsLength(chars);
    // The text width plus the style's scroll bar extent and 8 more pixels, so that the drop-down
    // part does not eat into the chars columns.
    box->setFixedWidth(CharsWide(chars) + box->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8);
    AddField(grid, row, declaration.FormLabel(), box);
    return box;
}

// Every button gets the widest minimum width of the list: minimums of 90 and 120 become 120 for
// both. The layout has no parent until the caller adds it.
QVBoxLayout* TabPage::ButtonColumn(std::initializer_list<QPushButton*> buttons) {
    auto* col = new QVBoxLayout;
    col->setSpacing(4);
    int width = 0;
    for (QPushButton* b : buttons) width = std::max(width, b->minimumWidth());
    for (QPushButton* b : buttons) {
        b->setMinimumWidth(width);
        col->addWidget(b);
    }
    return col;
}

// For example, with an average character 7 px wide and n = 10 this gives 7 * 10 + 12 = 82 px.
int TabPage::CharsWide(int n) const { return fontMetrics().averageCharWidth() * n + 12; }

}  // namespace desktop
