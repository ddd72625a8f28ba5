/*
 * A modal dialog that asks for a profile's initial elevation, initial chainage and exaggeration;
 * Ask runs it and returns the three texts as typed. Nothing cancels it: closing the window goes to
 * accept and Escape is ignored. accept keeps the dialog open until each box parses with
 * ParseTypedNumber. Texts given to SetInitialTexts are put into the elevation and chainage boxes
 * on each non-spontaneous show, over the defaults.
 */
#include "desktop/dialogs/ProfileDataDialog.h"

#include <algorithm>

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "engine/text/TypedNumber.h"

namespace desktop {

namespace {

constexpr int kClientWidth = 277;
constexpr int kClientHeight = 177;

QLabel* BoldLabel(const char* name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QLabel* PlainLabel(const char* name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QLineEdit* Edit(const char* name, const QString& text, QWidget* parent) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

}  // namespace

ProfileDataDialog::ProfileDataDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TForm2"));
    setWindowTitle(QString::fromUtf8(engine::kProfileDialogCaption));
    setModal(true);

    Label4 = BoldLabel("Label4", QString::fromUtf8("A polilinha selecionada não estava"), this);
    Label5 = BoldLabel("Label5", QString::fromUtf8("referenciada a um perfil do sistema."), this);
    Label6 = BoldLabel("Label6", QString::fromUtf8(" Por favor entre com os dados do perfil:"), this);
    Label2 = PlainLabel("Label2", QString::fromUtf8(engine::kInitialElevationLabel) + ':', this);
    Label1 = PlainLabel("Label1", QString::fromUtf8(engine::kInitialChainageLabel) + ':', this);
    Label3 = PlainLabel("Label3", QString::fromUtf8(engine::kExaggerationLabel), this);
    // The elevation starts blank, the chainage at "0" and the exaggeration at "10". The first two
    // may be overwritten by the initial texts when the dialog shows.
    Edit2 = Edit("Edit2", QString(), this);
    Edit1 = Edit("Edit1", QStringLiteral("0"), this);
    Edit3 = Edit("Edit3", QStringLiteral("10"), this);
    Label2->setBuddy(Edit2);
    Label1->setBuddy(Edit1);
    Label3->setBuddy(Edit3);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(6);
    fields->setVerticalSpacing(4);
    fields->addWidget(Label2, 0, 0);
    fields->addWidget(Edit2, 0, 1);
    fields->addWidget(Label1, 1, 0);
    fields->addWidget(Edit1, 1, 1);
    fields->addWidget(Label3, 2, 0);
    fields->addWidget(Edit3, 2, 1);
    fields->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addStretch(1);

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(8, 6, 8, 6);
    top->setSpacing(0);
    top->addWidget(Label4);
    top->addWidget(Label5);
    top->addSpacing(4);
    top->addWidget(Label6);
    top->addSpacing(4);
    top->addLayout(fields);
    top->addStretch(1);
    top->addLayout(buttons);

    // The button comes first: Enter right away confirms the proposed values.
    setTabOrder(Button1, Edit1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    Button1->setFocus();

    // A fixed client area of 277 x 177; where the texts do not fit at the font in use
    // (larger fonts than the dialog was drawn for), the area grows in the same
    // proportions.
    QSize need = top->totalMinimumSize();
    // The scale is at least 1 and large enough for both sides. A need of 300 x 177 gives 300 / 277
    // ≈ 1.083, and the +0.999 rounds up, so the size becomes 300 x 192.
    double scale = std::max({1.0, double(need.width()) / kClientWidth, double(need.height()) / kClientHeight});
    setFixedSize(int(kClientWidth * scale + 0.999), int(kClientHeight * scale + 0.999));
}

void ProfileDataDialog::SetInitialTexts(const engine::ProfileDialogTexts& initial) {
    // Only stored here. The boxes get these texts in FormShow, so the call has to come before the
    // dialog is shown.
    initial_ = initial;
    hasInitial_ = true;
}

engine::ProfileDialogTexts ProfileDataDialog::Texts() const {
    engine::ProfileDialogTexts t;
    t.initialElevation = Edit2->text().toStdString();
    t.initialChainage = Edit1->text().toStdString();
    t.exaggeration = Edit3->text().toStdString();
    return t;
}

engine::ProfileDialogTexts ProfileDataDialog::Ask(QWidget* parent, const engine::ProfileDialogTexts& initial) {
    ProfileDataDialog dialog(parent);
    dialog.SetInitialTexts(initial);
    dialog.exec();  // every way out counts as OK
    // The texts are read after exec returns, whatever it returned.
    return dialog.Texts();
}

// Closing the window rejects, so routing reject to accept puts that path through the number check
// too.
void ProfileDataDialog::reject() { accept(); }

void ProfileDataDialog::keyPressEvent(QKeyEvent* e) {
    // Escape does not close the dialog: there is nothing to cancel, only OK.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void ProfileDataDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Shows sent by the window system are skipped, so a restore does not put the initial texts
    // back over what was typed.
    if (!e->spontaneous()) FormShow();
}

void ProfileDataDialog::FormShow() {
    // A minimised program would leave the dialog floating over nothing the user knows.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w) && w->isVisible() && w->isMinimized()) w->showNormal();
    if (hasInitial_) {
        Edit2->setText(QString::fromStdString(initial_.initialElevation));
        Edit1->setText(QString::fromStdString(initial_.initialChainage));
    }
    // Falls back to the primary screen. The whole frame, title bar included, is centred on the
    // available area.
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
    Button1->setFocus();
}

void ProfileDataDialog::accept() {
    // A box that holds no number keeps the dialog open with a word about it: the
    // drawing would otherwise be tagged with a profile that cannot be used.
    struct Box {
        QLineEdit* edit;
        const char* label;
    };
    for (const Box& b : {Box{Edit2, engine::kInitialElevationLabel}, Box{Edit1, engine::kInitialChainageLabel},
                         Box{Edit3, engine::kExaggerationLabel}}) {
        const std::string typed = b.edit->text().toStdString();
        // Boxes are checked in the order elevation, chainage, exaggeration, and only the first one
        // that fails is reported.
        if (engine::ParseTypedNumber(typed)) continue;
        // The refusal names the field as "caption, label".
        const std::string field = std::string(engine::kProfileDialogCaption) + ", " + b.label;
        QMessageBox box(QMessageBox::Warning, QString::fromUtf8(engine::kRefusedValueCaption),
                        QString::fromStdString(engine::TypedNumberRefusal(typed, field)), QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("ValorInvalido"));
        box.exec();
        b.edit->setFocus();
        // Focused and selected, so typing replaces the refused text.
        b.edit->selectAll();
        return;
    }
    QDialog::accept();
}

// The OK button goes through the same check as every other way out.
void ProfileDataDialog::Button1Click() { accept(); }

}  // namespace desktop
