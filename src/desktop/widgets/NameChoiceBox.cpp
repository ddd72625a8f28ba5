#include "desktop/widgets/NameChoiceBox.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QStyle>
#include <QSignalBlocker>

namespace desktop {

NameChoiceBox::NameChoiceBox(QLineEdit* edit, NameSource names, QWidget* parent)
    : QComboBox(parent), names_(std::move(names)) {
    setEditable(true);
    // A typed name is the field's value; it is never added to the drawing's names.
    setInsertPolicy(QComboBox::NoInsert);
    {
        // Taking the line edit writes the (empty) current item into it, which would
        // empty the field it is bound to.
        const QString text = edit->text();
        const QSignalBlocker blockEdit(edit);
        setLineEdit(edit);
        edit->setText(text);
        edit->setCursorPosition(0);
    }
    // The list is the drawing's, not a completion of what is typed.
    setCompleter(nullptr);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // A name picked from the list is a finished edit, as Enter in the box is.
    connect(this, &QComboBox::activated, edit, [edit] { emit edit->editingFinished(); });
}

void NameChoiceBox::Refill() {
    QLineEdit* edit = lineEdit();
    const QString text = edit->text();
    {
        // Filling moves the current item, which would write an item's name into the box.
        const QSignalBlocker blockBox(this);
        const QSignalBlocker blockEdit(edit);
        clear();
        addItems(names_ ? names_() : QStringList());
        setCurrentIndex(findText(text, Qt::MatchFixedString));
        edit->setText(text);
    }
    // A long name shows whole in the list, wider than the box if need be.
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 2 * view()->frameWidth() +
                            style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

void NameChoiceBox::showPopup() {
    Refill();
    QComboBox::showPopup();
}

}  // namespace desktop
