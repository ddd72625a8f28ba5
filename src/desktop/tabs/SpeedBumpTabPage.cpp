/*
 * Builds the speed-bump tab. Five buttons with a progress bar sit beside three groups: five
 * configuration number fields (three led by a device's check box), five block-name choices, and
 * totals with a count and a volume for each of three devices. The bump grid sits below them.
 * Labels and units come from each field's declaration. Any cell edited in the grid recomputes the
 * totals through the host.
 */
#include "desktop/tabs/SpeedBumpTabPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "desktop/widgets/GridView.h"
#include "engine/calc/SpeedBumps.h"

namespace desktop {

SpeedBumpTabPage::SpeedBumpTabPage(engine::Session& session, engine::Interaction& ui, HandlerHost& host,
                                   QWidget* parent)
    : TabPage(engine::WorkItemId::SpeedBumps, session, ui, host, parent) {
    auto& t = session.bumps;
    QPushButton* b19 = MakeButton("Button19");
    QPushButton* b18 = MakeButton("Button18");
    QPushButton* b20 = MakeButton("Button20");
    QPushButton* b21 = MakeButton("Button21");
    QPushButton* b7 = MakeButton("Button7");
    auto* buttons = ButtonColumn({b19, b18, b20, b21, b7});
    buttons->addStretch(1);
    buttons->addWidget(MakeProgressBar());

    // A width of nine characters, shared by every configuration box so that they line up in column
    // 2.
    const int numberWidth = CharsWide(9);
    // Placement rule and unit values; each device's check box sits on its own line.
    QGridLayout* cg = nullptr;
    QGroupBox* config = MakeGroup("Configuração", cg);
    // Lays out one configuration line in four columns: an optional lead widget in column 0, the
    // label, the box in column 2 and the unit in column 3. Without a lead the label spans columns
    // 0 and 1.
    auto addLine = [this, cg, numberWidth](int row, QWidget* lead, const char* name) {
        QLineEdit* box = BindEdit(name, EditKind::Number);
        box->setFixedWidth(numberWidth);
        const engine::FieldDeclaration& declaration = Declaration(name);
        if (lead) cg->addWidget(lead, row, 0);
        auto* l = new QLabel(QString::fromUtf8(declaration.FormLabel()));
        // As buddy, the box takes the focus when the label's mnemonic, if it has one, is used.
        l->setBuddy(box);
        cg->addWidget(l, row, lead ? 1 : 0, 1, lead ? 1 : 2);
        cg->addWidget(box, row, 2);
        cg->addWidget(new QLabel(QString::fromUtf8(declaration.Unit())), row, 3);
    };
    addLine(0, nullptr, "AlignEdit1");
    addLine(1, nullptr, "AlignEdit2");
    addLine(2, BindCheck("CheckBox1"), "AlignEdit3");
    addLine(3, BindCheck("CheckBox2"), "AlignEdit4");
    addLine(4, BindCheck("CheckBox3"), "AlignEdit5");

    QGridLayout* bg = nullptr;
    QGroupBox* blocks = MakeGroup("Blocos", bg);
    int row = 0;
    for (const char* name : {"Edit13", "Edit15", "Edit16", "Edit17", "Edit18"}) AddNameChoice(bg, row++, name, 10);

    QGridLayout* tg = nullptr;
    QGroupBox* totals = MakeGroup("Totais", tg);
    // Each device's count and volume on one line.
    const std::pair<const char*, const char*> totalFields[3] = {{"ed1", "ed2"}, {"ed3", "ed4"}, {"ed5", "ed6"}};
    for (int i = 0; i < 3; ++i) {
        const auto [countName, volumeName] = totalFields[i];
        QLineEdit* count = BindEdit(countName, EditKind::Number);
        QLineEdit* volume = BindEdit(volumeName, EditKind::Number);
        count->setFixedWidth(CharsWide(8));
        volume->setFixedWidth(CharsWide(12));
        auto* l = new QLabel(QString::fromUtf8(Declaration(countName).FormLabel()));
        l->setBuddy(count);
        tg->addWidget(l, i, 0);
        tg->addWidget(count, i, 1);
        // The volume's label sits between the two boxes, and the volume's unit closes the line in
        // column 4.
        tg->addWidget(new QLabel(QString::fromUtf8(Declaration(volumeName).FormLabel())), i, 2);
        tg->addWidget(volume, i, 3);
        tg->addWidget(new QLabel(QString::fromUtf8(Declaration(volumeName).Unit())), i, 4);
    }
    // Row 3, after the three device rows, takes the spare height so the lines stay at the top.
    tg->setRowStretch(3, 1);

    auto* top = new QHBoxLayout;
    top->addLayout(buttons);
    top->addSpacing(8);
    top->addWidget(config);
    top->addWidget(blocks);
    top->addWidget(totals);
    top->addStretch(1);

    sglomb_ = MakeGrid(t.sglomb);
    connect(sglomb_->Model(), &GridModel::CellEdited, this, &SpeedBumpTabPage::sglombValidateEdit);
    auto* page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addWidget(sglomb_, 1);
}

// A value typed into the grid updates the totals at once.
void SpeedBumpTabPage::sglombValidateEdit(int, int) {
    host_.RunHandler([this] { engine::SpeedBumpTotals(session_); });
}

}  // namespace desktop
