#include "desktop/dialogs/ServiceCatalogueDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include "desktop/widgets/GridView.h"
#include "engine/catalogue/ServiceCatalogue.h"

namespace desktop {

ServiceCatalogueDialog::ServiceCatalogueDialog(engine::BudgetConfiguration& config, QWidget* parent)
    : QDialog(parent), config_(config), catalogue_(engine::MakeCatalogueGrid()) {
    setObjectName("Form6");
    setWindowTitle(QString::fromUtf8("Relação de Serviços do Sistema"));
    setModal(true);

    sgsis_ = new GridView(catalogue_, this);
    sgsis_->setObjectName("sgsis");
    sgsis_->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgsis_->setSelectionMode(QAbstractItemView::SingleSelection);
    sgsis_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Row 0 starts selected. Button2Click skips row 0, so pressing "Inserir" without choosing a
    // row inserts nothing but still closes.
    sgsis_->selectRow(0);
    connect(sgsis_, &QAbstractItemView::doubleClicked, this, &ServiceCatalogueDialog::Button2Click);

    Button2 = new QPushButton(QString::fromUtf8("Inserir ->"), this);
    Button2->setObjectName("Button2");
    Button3 = new QPushButton(QString::fromUtf8("Inserir Todos ->>"), this);
    Button3->setObjectName("Button3");
    Button5 = new QPushButton(QString::fromUtf8("Fechar"), this);
    Button5->setObjectName("Button5");
    // With auto-default off, Enter triggers none of these buttons.
    for (QPushButton* b : {Button2, Button3, Button5}) b->setAutoDefault(false);
    connect(Button2, &QPushButton::clicked, this, &ServiceCatalogueDialog::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &ServiceCatalogueDialog::Button3Click);
    connect(Button5, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    buttons->addStretch(1);
    buttons->addWidget(Button5);
    auto* page = new QVBoxLayout(this);
    page->addWidget(sgsis_, 1);
    page->addLayout(buttons);

    // Width is a 70-pixel margin plus every column's width. Height allows 22 pixels per row for
    // kCatalogueSize rows plus one, plus 90. For example, if kCatalogueSize is 20: 22 * 21 + 90 =
    // 552.
    int width = 70;
    for (int c = 0; c < catalogue_.ColCount(); ++c) width += catalogue_.Column(c).width;
    resize(width, 22 * (engine::kCatalogueSize + 1) + 90);
}

// The row is the top of the selection. accept() runs whether or not anything was inserted.
void ServiceCatalogueDialog::Button2Click() {
    const int row = sgsis_->SelectionTopLeft().y();
    if (row >= 1) engine::InsertCatalogueService(config_, row);
    accept();
}

void ServiceCatalogueDialog::Button3Click() {
    engine::InsertAllCatalogueServices(config_);
    accept();
}

}  // namespace desktop
