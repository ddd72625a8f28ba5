/*
 * Builds the update history as HTML from a fixed list of entries and shows it in a rich-text box
 * with a close button. The dialog is centred on its screen each time it shows. HistoryDocumentHtml
 * is a free function, usable without the dialog.
 */
#include "desktop/dialogs/HistoryDialog.h"

#include <string>
#include <vector>

#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

#include "desktop/dialogs/AboutDialog.h"

namespace desktop {
namespace {

struct HistoryEntry {
    const char* date;
    std::string version;
    std::vector<const char*> changes;
};

// Newest first; the newest is this build, under the version the About box shows.
const std::vector<HistoryEntry>& Entries() {
    // Built once on the first call, so BuildVersion is read then. The newest entry therefore
    // carries the same version the About box shows.
    static const std::vector<HistoryEntry> kEntries = {
        {"12/12/2026",
         BuildVersion(),
         {"Edição para Linux, com o executor em lote quantitativos-lote e o pacote de instalação.",
          "BDI no orçamento, na planilha e no relatório; folhas numeradas \"Folha: n de N\"; gráfico do "
          "orçamento em desenho vetorial; papel Carta ou A4 nos relatórios."}},
        {"30/06/2023", "4.0.4.10", {"Adicionado suporte para utilizar o GstarCAD como ferramenta de desenho."}},
        {"18/02/2021", "4.0.4.9", {"Implantação deste histórico de alterações"}},
    };
    return kEntries;
}

QString RuleRow() {
    // A row of 18 and 60 "=" signs, one run for each column.
    return QStringLiteral("<tr><td>%1</td><td>%2</td></tr>")
        .arg(QString(18, QLatin1Char('=')), QString(60, QLatin1Char('=')));
}

QString Row(const char* label, const QString& value) {
    return QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(QString::fromUtf8(label), value);
}

}  // namespace

QString HistoryDocumentHtml() {
    QString html = QStringLiteral(
        "<html><body style=\"font-family:'Carlito','Calibri'; font-size:11pt\">");
    const auto& entries = Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const HistoryEntry& e = entries[i];
        html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"2\">");
        html += RuleRow();
        html += Row("DATA", QString::fromUtf8(e.date));
        html += Row("VERSÃO", QString::fromStdString(e.version));
        // Each change gets its own "ALTERAÇÕES" row. Its text is HTML-escaped so quotes and '<'
        // show as written.
        for (const char* change : e.changes) html += Row("ALTERAÇÕES", QString::fromUtf8(change).toHtmlEscaped());
        // Every table opens with a rule, so the rules separate the entries. Only the last entry
        // adds a second rule to close the list.
        if (i + 1 == entries.size()) html += RuleRow();
        html += QStringLiteral("</table>");
    }
    html += QStringLiteral("</body></html>");
    return html;
}

HistoryDialog::HistoryDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("aLog");
    setWindowTitle(QString::fromUtf8(kHistoryCaption));
    // Only the close button is asked for, with no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);

    text_ = new QTextEdit(this);
    text_->setObjectName("WPRichText1");
    QFont calibri(QStringLiteral("Carlito"), 11);
    text_->document()->setDefaultFont(calibri);
    text_->setHtml(HistoryDocumentHtml());

    auto* close = new QPushButton(QStringLiteral("Fechar"), this);
    close->setObjectName("Button1");
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* panel = new QWidget(this);
    panel->setObjectName("Panel1");
    auto* bottom = new QHBoxLayout(panel);
    bottom->addStretch();
    bottom->addWidget(close);

    auto* col = new QVBoxLayout(this);
    // No margins, so the text box reaches the window's edges and the button panel sits right under
    // it.
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(text_, 1);
    col->addWidget(panel);
    resize(640, 420);
}

void HistoryDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Centred after the base show on its screen's available area, skipped when no screen is known.
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

}  // namespace desktop
