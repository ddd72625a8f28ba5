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

    const int numberWidth = CharsWide(9);
    // Placement rule and unit values; each device's check box sits on its own line.
    QGridLayout* cg = nullptr;
    QGroupBox* config = MakeGroup("Configuração", cg);
    QLineEdit* e1 = BindEdit("AlignEdit1", EditKind::Number);
    QLineEdit* e2 = BindEdit("AlignEdit2", EditKind::Number);
    QLineEdit* e3 = BindEdit("AlignEdit3", EditKind::Number);
    QLineEdit* e4 = BindEdit("AlignEdit4", EditKind::Number);
    QLineEdit* e5 = BindEdit("AlignEdit5", EditKind::Number);
    for (QLineEdit* e : {e1, e2, e3, e4, e5}) e->setFixedWidth(numberWidth);
    auto addLine = [cg](int row, QWidget* lead, const char* label, QLineEdit* box, const char* unit) {
        if (lead) cg->addWidget(lead, row, 0);
        auto* l = new QLabel(QString::fromUtf8(label));
        l->setBuddy(box);
        cg->addWidget(l, row, lead ? 1 : 0, 1, lead ? 1 : 2);
        cg->addWidget(box, row, 2);
        cg->addWidget(new QLabel(QString::fromUtf8(unit)), row, 3);
    };
    addLine(0, nullptr, "Desnível Padrão", e1, "m");
    addLine(1, nullptr, "Distância Mínima", e2, "m");
    addLine(2, BindCheck("CheckBox1", "Calcular Lombadas"), "Área", e3, "m2");
    addLine(3, BindCheck("CheckBox2", "Calcular Cx Retenção "), "Vol.", e4, "m3");
    addLine(4, BindCheck("CheckBox3", "Calcular Bigodes"), "Vol.", e5, "m3");

    QGridLayout* bg = nullptr;
    QGroupBox* blocks = MakeGroup("Blocos", bg);
    AddNameChoice(bg, 0, "Lombada", "Edit13", DrawingName::Block, 10);
    AddNameChoice(bg, 1, "Cx Dir", "Edit15", DrawingName::Block, 10);
    AddNameChoice(bg, 2, "Cx Esq", "Edit16", DrawingName::Block, 10);
    AddNameChoice(bg, 3, "Big Dir", "Edit17", DrawingName::Block, 10);
    AddNameChoice(bg, 4, "Big Esq", "Edit18", DrawingName::Block, 10);

    QGridLayout* tg = nullptr;
    QGroupBox* totals = MakeGroup("Totais", tg);
    struct Total {
        const char* label;
        const char* count;
        const char* volume;
    };
    const Total totalFields[3] = {
        {"Lombadas: Qte", "ed1", "ed2"}, {"Caixas: Qte", "ed3", "ed4"}, {"Bigodes: Qte", "ed5", "ed6"}};
    for (int i = 0; i < 3; ++i) {
        QLineEdit* count = BindEdit(totalFields[i].count, EditKind::Number);
        QLineEdit* volume = BindEdit(totalFields[i].volume, EditKind::Number);
        count->setFixedWidth(CharsWide(8));
        volume->setFixedWidth(CharsWide(12));
        auto* l = new QLabel(QString::fromUtf8(totalFields[i].label));
        l->setBuddy(count);
        tg->addWidget(l, i, 0);
        tg->addWidget(count, i, 1);
        tg->addWidget(new QLabel("Vol"), i, 2);
        tg->addWidget(volume, i, 3);
        tg->addWidget(new QLabel("m3"), i, 4);
    }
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
