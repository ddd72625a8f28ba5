#pragma once
// A box for a layer or block name of the drawing: an editable combo box whose list
// offers the names the open drawing has, read anew each time the list opens. What the
// user types stays what the box holds, also when it is no name of the drawing (the
// calculation then says so); choosing from the list types the name.
#include <functional>

#include <QComboBox>
#include <QStringList>

namespace desktop {

class NameChoiceBox : public QComboBox {
    Q_OBJECT
public:
    using NameSource = std::function<QStringList()>;
    // `edit` becomes the box's line edit (the box owns it).
    NameChoiceBox(QLineEdit* edit, NameSource names, QWidget* parent = nullptr);

    // Fills the list from the drawing, leaving the text as it was.
    void Refill();
    void showPopup() override;

private:
    NameSource names_;
};

}  // namespace desktop
