#include "desktop/dialogs/BudgetConfigurationDialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "desktop/dialogs/ServiceCatalogueDialog.h"
#include "desktop/widgets/GridView.h"
#include "engine/budget/BudgetConfigurationCommands.h"
#include "engine/catalogue/BudgetConfiguration.h"
#include "engine/catalogue/ServiceCatalogue.h"

namespace desktop {

BudgetConfigurationDialog::BudgetConfigurationDialog(engine::Session& session, engine::Interaction& ui, HandlerHost& host, QWidget* parent)
    : QDialog(parent), session_(session), ui_(ui), host_(host) {
    setObjectName("Form5");
    setWindowTitle(QString::fromUtf8("Configuração do Orçamento"));
    setModal(true);
    engine::BudgetConfiguration& cfg = session_.config;

    auto* title = new QLabel(QString::fromUtf8("Relação de Serviços Configurados"), this);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() + 2);
    title->setFont(bold);
    Label3 = new QLabel(this);
    Label3->setObjectName("Label3");
    Label3->setTextInteractionFlags(Qt::TextSelectableByMouse);

    Button2 = MakeButton("Button2", "Inserir Serviço do Sistema");
    Button9 = MakeButton("Button9", "Inserir Serviço do Usuário");
    Button10 = MakeButton("Button10", "Apagar Seviço");
    Button6 = MakeButton("Button6", "Abrir Configuração");
    Button7 = MakeButton("Button7", "Salvar Configuração");
    Button3 = MakeButton("Button3", "Salvar Como");
    Button8 = MakeButton("Button8", "Usar como Padrão");
    Button1 = MakeButton("Button1", "Sair");
    connect(Button2, &QPushButton::clicked, this, &BudgetConfigurationDialog::Button2Click);
    connect(Button9, &QPushButton::clicked, this, &BudgetConfigurationDialog::Button9Click);
    connect(Button10, &QPushButton::clicked, this, &BudgetConfigurationDialog::Button10Click);
    connect(Button6, &QPushButton::clicked, this, &BudgetConfigurationDialog::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &BudgetConfigurationDialog::Button7Click);
    connect(Button3, &QPushButton::clicked, this, &BudgetConfigurationDialog::Button3Click);
    connect(Button8, &QPushButton::clicked, this, &BudgetConfigurationDialog::Button8Click);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);

    // Day and month of two digits, year of four: dd/mm/yyyy.
    edit14 = new QLineEdit(this);
    edit14->setObjectName("edit14");
    edit14->setInputMask("00/00/9999;_");
    edit14->setMaxLength(10);
    edit14->setFixedWidth(fontMetrics().horizontalAdvance("00/00/00000") + 16);
    connect(edit14, &QLineEdit::textEdited, this, &BudgetConfigurationDialog::edit14Change);
    auto* dateLabel = new QLabel(QString::fromUtf8("Data Base Valores"), this);
    dateLabel->setBuddy(edit14);

    // Percentage over the total cost; blank for none. A comma is the decimal point too.
    edtBdi = new QLineEdit(this);
    edtBdi->setObjectName("edtBdi");
    edtBdi->setMaxLength(8);
    edtBdi->setFixedWidth(fontMetrics().horizontalAdvance("000,00") + 16);
    edtBdi->setAlignment(Qt::AlignRight);
    edtBdi->setValidator(new QRegularExpressionValidator(QRegularExpression(R"(\d{0,3}([.,]\d{0,2})?)"), edtBdi));
    edtBdi->setToolTip(QString::fromUtf8("Benefícios e Despesas Indiretas, em % sobre o custo total; vazio: sem BDI"));
    connect(edtBdi, &QLineEdit::textEdited, this, &BudgetConfigurationDialog::edtBdiChange);
    auto* bdiLabel = new QLabel(QString::fromUtf8("BDI (%)"), this);
    bdiLabel->setBuddy(edtBdi);

    auto* top = new QFrame(this);
    top->setFrameShape(QFrame::StyledPanel);
    auto* tl = new QVBoxLayout(top);
    tl->addWidget(title);
    auto* file = new QHBoxLayout;
    file->addWidget(new QLabel(QString::fromUtf8("Arquivo:"), this));
    file->addWidget(Label3, 1);
    tl->addLayout(file);
    auto* edits = new QHBoxLayout;
    edits->addWidget(Button2);
    edits->addWidget(Button9);
    edits->addWidget(Button10);
    edits->addStretch(1);
    edits->addWidget(dateLabel);
    edits->addWidget(edit14);
    edits->addSpacing(12);
    edits->addWidget(bdiLabel);
    edits->addWidget(edtBdi);
    tl->addLayout(edits);

    sgcf_ = new GridView(cfg.sgcf, this);
    sgcf_->setObjectName("sgcf");
    sgcf_->SetInteraction(&ui_, &session_);
    connect(sgcf_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& cur) {
                if (cur.isValid()) session_.config.Row = sgcf_->Model()->GridRow(cur.row());
            });

    auto* bottom = new QFrame(this);
    bottom->setFrameShape(QFrame::StyledPanel);
    auto* bl = new QHBoxLayout(bottom);
    for (QPushButton* b : {Button6, Button7, Button3, Button8}) bl->addWidget(b);
    bl->addStretch(1);
    bl->addWidget(Button1);

    auto* page = new QVBoxLayout(this);
    page->addWidget(top);
    page->addWidget(sgcf_, 1);
    page->addWidget(bottom);

    int width = 60;
    for (int c = 0; c < engine::kServiceColumns; ++c) width += cfg.sgcf.Column(c).width;
    resize(width, 520);

    form6_ = new ServiceCatalogueDialog(cfg, this);
    ReadConfig();
}

QPushButton* BudgetConfigurationDialog::MakeButton(const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

void BudgetConfigurationDialog::ReadConfig() {
    const engine::BudgetConfiguration& cfg = session_.config;
    sgcf_->Refresh();
    Label3->setText(QString::fromStdString(cfg.Label3));
    const QString date = QString::fromStdString(cfg.edit14);
    if (edit14->text() != date) edit14->setText(date);
    // What the user is typing stays as typed ("12," on its way to "12,5").
    const QString bdi = QString::fromStdString(cfg.edtBdi);
    if (QString(edtBdi->text()).replace(',', '.') != bdi) edtBdi->setText(bdi);
    const QModelIndex cur = sgcf_->currentIndex();
    sgcf_->SelectCell(cur.isValid() ? cur.column() : 0, cfg.Row);
}

void BudgetConfigurationDialog::Run(const std::function<void()>& work) {
    host_.RunHandler(work);
    ReadConfig();
}

void BudgetConfigurationDialog::Button2Click() {
    form6_->sgsis()->Refresh();
    form6_->exec();
    ReadConfig();
}

void BudgetConfigurationDialog::Button9Click() {
    Run([this] { engine::InsertUserService(session_.config); });
}

void BudgetConfigurationDialog::Button10Click() {
    Run([this] { engine::DeleteCurrentService(session_.config); });
}

void BudgetConfigurationDialog::Button6Click() {
    Run([this] { engine::AbrirConfiguracao(session_, ui_); });
}

void BudgetConfigurationDialog::Button7Click() {
    Run([this] { engine::SalvarConfiguracao(session_, ui_); });
}

void BudgetConfigurationDialog::Button3Click() {
    Run([this] { engine::SalvaConfiguracaoComo(session_, ui_); });
}

// SalvarValoresComoPadro1Click of the main window: the main window's "Padrão:"
// follows, since the handler host shows the session again.
void BudgetConfigurationDialog::Button8Click() {
    Run([this] { engine::SalvarValoresComoPadrao(session_); });
}

void BudgetConfigurationDialog::edtBdiChange(const QString& text) {
    host_.RunHandler([this, text] { engine::SetBdi(session_, text.toStdString()); });
}

void BudgetConfigurationDialog::edit14Change(const QString& text) {
    host_.RunHandler([this, text] { engine::SetBaseDate(session_, text.toStdString()); });
}

}  // namespace desktop
