/*
 * Edits session.config in place. Every box and button hands its work to the handler host, and the
 * widgets are then refilled from the session by ReadConfig, so the screen shows what the engine
 * kept. The service grid is bound to cfg.sgcf, and its current cell is written back to cfg.Row.
 * The BDI terms, when they give a composition or fail to convert, make the typed BDI box read-only
 * and fill it from the session. The catalogue dialog (form6_) is built once in the constructor and
 * reopened by Button2 each time.
 */
#include "desktop/dialogs/BudgetConfigurationDialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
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
#include "engine/Errors.h"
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
    // "Sair" only rejects: every edit has already gone to the session, so there is nothing left to
    // save or drop here.
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);

    // Day and month of two digits, year of four: dd/mm/yyyy.
    edit14 = new QLineEdit(this);
    edit14->setObjectName("edit14");
    // In the mask, 0 demands a digit and 9 allows one, so the day and month must be filled while
    // the year digits may stay blank; '_' marks the empty places.
    edit14->setInputMask("00/00/9999;_");
    edit14->setMaxLength(10);
    // Room for one digit more than the ten-character mask, plus 16 px for the frame.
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
    // Up to three integer digits, then optionally '.' or ',' with up to two decimals: "125,5" and
    // "" pass, "1000" and "12,345" are refused.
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

    // The grid works on the session's own table (cfg.sgcf), so a refresh shows whatever the engine
    // commands changed there.
    sgcf_ = new GridView(cfg.sgcf, this);
    sgcf_->setObjectName("sgcf");
    sgcf_->SetInteraction(&ui_, &session_);
    connect(sgcf_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& cur) {
                // The view row is translated through the model's GridRow before it is kept as
                // config.Row.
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
    page->addWidget(MakeBdiComposition());
    page->addWidget(MakeSignature());
    page->addWidget(sgcf_, 1);
    page->addWidget(bottom);

    // 60 px of margin plus every service column's width: columns of 100, 200 and 300 give a window
    // 660 px wide and 520 high.
    int width = 60;
    for (int c = 0; c < engine::kServiceColumns; ++c) width += cfg.sgcf.Column(c).width;
    resize(width, 520);

    // Parented to this dialog so it lives and dies with it. ReadConfig must come last, because it
    // touches the BDI term boxes and signature boxes built above.
    form6_ = new ServiceCatalogueDialog(cfg, this);
    ReadConfig();
}

// The terms of the BDI in two rows (indirect costs and profit; taxes), the taxes'
// sum beside them and the reference-range warnings under them.
QWidget* BudgetConfigurationDialog::MakeBdiComposition() {
    auto* box = new QGroupBox(QString::fromUtf8("Composição do BDI (%) — Acórdão TCU 2622/2013; vazia: BDI digitado"), this);
    box->setObjectName("gbBdiComposicao");
    auto* grid = new QGridLayout(box);
    const auto& infos = engine::BdiTermInfos();
    // Each term's key names its box ("edtBdi" + key) and its label, and its caption becomes the
    // tooltip of both.
    for (int t = 0; t < engine::kBdiTerms; ++t) {
        auto* edit = new QLineEdit(box);
        edit->setObjectName(QStringLiteral("edtBdi") + QString::fromUtf8(infos[t].key));
        edit->setMaxLength(6);
        edit->setFixedWidth(fontMetrics().horizontalAdvance("00,00") + 16);
        edit->setAlignment(Qt::AlignRight);
        // Two integer digits and two decimals at most, so the largest term is "99,99".
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(R"(\d{0,2}([.,]\d{0,2})?)"), edit));
        edit->setToolTip(QString::fromUtf8(infos[t].caption));
        // t is captured by value, so each box reports its own term to bdiTermChange.
        connect(edit, &QLineEdit::textEdited, this, [this, t](const QString& text) { bdiTermChange(t, text); });
        auto* label = new QLabel(QString::fromUtf8(infos[t].key), box);
        label->setBuddy(edit);
        label->setToolTip(edit->toolTip());
        // Terms before kBdiPIS fill row 0 and the taxes fill row 1, each taking a label column and
        // an edit column. With PIS at index 6, CPRB (t = 9) lands in columns 6 and 7, so
        // lblBdiTaxes starts at column 8. Row 0's last term (t = 5) ends at column 11, which is
        // why column 12 stretches and the warnings span 13 columns.
        const bool tax = t >= engine::kBdiPIS;
        const int col = 2 * (tax ? t - engine::kBdiPIS : t);
        grid->addWidget(label, tax ? 1 : 0, col, Qt::AlignRight);
        grid->addWidget(edit, tax ? 1 : 0, col + 1);
        bdiTerms[t] = edit;
    }
    lblBdiTaxes = new QLabel(box);
    lblBdiTaxes->setObjectName("lblBdiTaxes");
    grid->addWidget(lblBdiTaxes, 1, 8, 1, 4);
    grid->setColumnStretch(12, 1);
    lblBdiWarnings = new QLabel(box);
    lblBdiWarnings->setObjectName("lblBdiWarnings");
    lblBdiWarnings->setStyleSheet("color: #a05000;");
    lblBdiWarnings->setWordWrap(true);
    grid->addWidget(lblBdiWarnings, 2, 0, 1, 13);
    return box;
}

// Who signs the printed budget; the report leaves lines to fill where these are blank.
QWidget* BudgetConfigurationDialog::MakeSignature() {
    auto* box = new QGroupBox(QString::fromUtf8("Assinatura do orçamento impresso"), this);
    box->setObjectName("gbAssinatura");
    auto* row = new QHBoxLayout(box);
    // One pointer-to-member per field lets a single lambda build all four boxes. The pointer is
    // captured into the edit handler to tell SetSignatureField which field to set.
    auto field = [&](const char* name, const char* caption, std::string engine::BudgetSignature::*member, int chars) {
        auto* edit = new QLineEdit(box);
        edit->setObjectName(name);
        edit->setMaxLength(80);
        // About chars average characters wide plus the frame. chars is also the stretch factor, so
        // the longer fields take more of the spare width.
        edit->setMinimumWidth(fontMetrics().averageCharWidth() * chars + 16);
        connect(edit, &QLineEdit::textEdited, this, [this, member](const QString& text) {
            // No ReadConfig after the change, so the box is left exactly as typed.
            host_.RunHandler([this, member, text] { engine::SetSignatureField(session_, member, text.toStdString()); });
        });
        auto* label = new QLabel(QString::fromUtf8(caption), box);
        label->setBuddy(edit);
        row->addWidget(label);
        row->addWidget(edit, chars);
        return edit;
    };
    edtResponsavel = field("edtResponsavel", "Responsável Técnico", &engine::BudgetSignature::responsible, 24);
    edtCrea = field("edtCrea", "CREA", &engine::BudgetSignature::crea, 10);
    edtArt = field("edtArt", "ART", &engine::BudgetSignature::art, 10);
    edtLocal = field("edtLocal", "Local", &engine::BudgetSignature::place, 16);
    return box;
}

void BudgetConfigurationDialog::ShowBdiComposition() {
    const engine::BudgetConfiguration& cfg = session_.config;
    std::optional<engine::BdiComposition> composition;
    QString problem;
    // A term that does not convert throws ConversionError. Its message is shown among the warnings
    // rather than leaving the handler.
    try {
        composition = engine::ComposedBdi(cfg);
    } catch (const engine::ConversionError& e) {
        problem = QString::fromStdString(e.what());
    }
    // The typed BDI is used only when there is neither a composition nor an error; either one
    // makes edtBdi read-only.
    const bool composed = composition || !problem.isEmpty();
    edtBdi->setReadOnly(composed);
    edtBdi->setToolTip(QString::fromUtf8(composed ? "BDI calculado da composição abaixo"
                                                  : "Benefícios e Despesas Indiretas, em % sobre o custo total; "
                                                    "vazio: sem BDI"));
    QStringList lines;
    if (!problem.isEmpty()) lines << problem;
    if (composition) {
        // The taxes' sum is shown with a decimal comma, replacing the point in BdiTermText's
        // result.
        lblBdiTaxes->setText(QStringLiteral("I = PIS + COFINS + ISS + CPRB = ") +
                             QString::fromStdString(engine::BdiTermText(composition->Taxes())).replace('.', ',') +
                             QStringLiteral(" %"));
        const std::vector<std::string> warnings = engine::BdiRangeWarnings(*composition);
        // The reference heading is added only when at least one warning follows it.
        if (!warnings.empty())
            lines << QString::fromUtf8("Referência para ") + QString::fromUtf8(engine::kBdiReferenceWork) + ":";
        for (const std::string& w : warnings) lines << QString::fromStdString(w);
    } else {
        lblBdiTaxes->clear();
    }
    // With no lines the label is hidden, so the group box takes no room for it.
    lblBdiWarnings->setText(lines.join('\n'));
    lblBdiWarnings->setVisible(!lines.isEmpty());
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
    // Comparing before setText keeps the cursor where the user is typing, since setText would put
    // it at the end.
    if (edit14->text() != date) edit14->setText(date);
    // What the user is typing stays as typed ("12," on its way to "12,5").
    const QString bdi = QString::fromStdString(cfg.edtBdi);
    // The session keeps a decimal point, so the box's commas are turned into points for the
    // comparison. Typed "12,5" against a stored "12.5" counts as equal, and the comma stays.
    if (QString(edtBdi->text()).replace(',', '.') != bdi) edtBdi->setText(bdi);
    for (int t = 0; t < engine::kBdiTerms; ++t) {
        const QString term = QString::fromStdString(cfg.bdiTerms[t]);
        if (QString(bdiTerms[t]->text()).replace(',', '.') != term) bdiTerms[t]->setText(term);
    }
    ShowBdiComposition();
    // What is being typed stays as typed (a blank at its end on the way to the next word).
    const std::pair<QLineEdit*, const std::string*> signature[] = {{edtResponsavel, &cfg.signature.responsible},
                                                                   {edtCrea, &cfg.signature.crea},
                                                                   {edtArt, &cfg.signature.art},
                                                                   {edtLocal, &cfg.signature.place}};
    for (const auto& [edit, value] : signature)
        if (engine::SignatureFieldText(edit->text().toStdString()) != *value) edit->setText(QString::fromStdString(*value));
    const QModelIndex cur = sgcf_->currentIndex();
    // Keeps the current column, or column 0 when there is no current cell, and moves to cfg.Row,
    // which the last command may have changed.
    sgcf_->SelectCell(cur.isValid() ? cur.column() : 0, cfg.Row);
}

void BudgetConfigurationDialog::Run(const std::function<void()>& work) {
    // Refilling after every command makes inserted or deleted services and opened files show at
    // once.
    host_.RunHandler(work);
    ReadConfig();
}

void BudgetConfigurationDialog::Button2Click() {
    // The catalogue grid is refreshed before the modal run so it opens on current data. ReadConfig
    // afterwards shows what it added to cfg.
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
    // Unlike the buttons, the edit handlers skip ReadConfig, so the text being typed is not
    // rewritten.
    host_.RunHandler([this, text] { engine::SetBdi(session_, text.toStdString()); });
}

void BudgetConfigurationDialog::bdiTermChange(int term, const QString& text) {
    host_.RunHandler([this, term, text] { engine::SetBdiTerm(session_, term, text.toStdString()); });
    // After a term changes, the BDI the session now holds goes straight into edtBdi (read-only
    // while composed), then the composition line and warnings are redrawn.
    const QString bdi = QString::fromStdString(session_.config.edtBdi);
    if (edtBdi->text() != bdi) edtBdi->setText(bdi);
    ShowBdiComposition();
}

void BudgetConfigurationDialog::edit14Change(const QString& text) {
    host_.RunHandler([this, text] { engine::SetBaseDate(session_, text.toStdString()); });
}

}  // namespace desktop
