#include "desktop/tabs/ServiceNoteTabPage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "desktop/widgets/GridView.h"
#include "engine/grid/GridText.h"
#include "engine/calc/ServiceNote.h"

namespace desktop {
namespace {
// The copy stops at the last visible column: the platform-edge columns beyond it
// are working values, not part of the table.
constexpr int kLastCopiedColumn = engine::kNoteRightOffsetEast;
}  // namespace

ServiceNoteTabPage::ServiceNoteTabPage(engine::Session& session, engine::Interaction& ui, HandlerHost& host,
                                       QWidget* parent)
    : TabPage(engine::WorkItemId::ServiceNote, session, ui, host, parent) {
    QPushButton* b10 = MakeButton("Button10");
    QPushButton* b11 = MakeButton("Button11");

    sgnt_ = MakeGrid(session.nota.sgnt);
    // The grid's own menu (copy, paste, export) with the whole-table copy on top.
    popup_ = sgnt_->ContextMenu();
    popup_->setObjectName("PopupMenu1");
    auto* copy = new QAction(QString::fromUtf8("Copiar Planilha &Inteira"), popup_);
    copy->setObjectName("CopiarPlanilhaInteira1");
    connect(copy, &QAction::triggered, this, &ServiceNoteTabPage::CopiarPlanilhaInteira1Click);
    popup_->insertAction(popup_->actions().value(0), copy);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(b10);
    buttons->addWidget(b11);
    buttons->addStretch(1);
    auto* page = new QVBoxLayout(this);
    page->addLayout(buttons);
    page->addWidget(sgnt_, 1);
}

void ServiceNoteTabPage::CopiarPlanilhaInteira1Click() {
    const QPoint topLeft = sgnt_->SelectionTopLeft();
    sgnt_->selectAll();
    const std::string text = engine::ClipboardText(session_.nota.sgnt, 0, kLastCopiedColumn);
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    sgnt_->SelectCell(topLeft.x(), topLeft.y());
}

}  // namespace desktop
