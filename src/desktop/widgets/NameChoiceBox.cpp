#include "desktop/widgets/NameChoiceBox.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace desktop {

NameChoiceBox::NameChoiceBox(QLineEdit* edit, NameSource names, QWidget* parent)
    : QComboBox(parent), names_(std::move(names)) {
    setEditable(true);
    // A typed name is the field's value; it is never added to the drawing's names.
    setInsertPolicy(QComboBox::NoInsert);
    setLineEdit(edit);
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
}

void NameChoiceBox::showPopup() {
    Refill();
    QComboBox::showPopup();
}

}  // namespace desktop
