#pragma once
// One step of the user's edits on the undo stack ("Desfazer", Ctrl+Z): a typed cell,
// a pasted range, a field typed or ticked. It holds how to put the values back and
// how to put them again; both go through the same path as the edit itself, so the
// totals that follow an edit follow its undo too.
#include <functional>

#include <QUndoCommand>

namespace desktop {

class EditCommand : public QUndoCommand {
public:
    EditCommand(const QString& text, std::function<void()> undo, std::function<void()> redo)
        : QUndoCommand(text), undo_(std::move(undo)), redo_(std::move(redo)) {}

    void undo() override { undo_(); }
    void redo() override { redo_(); }

private:
    std::function<void()> undo_;
    std::function<void()> redo_;
};

}  // namespace desktop
