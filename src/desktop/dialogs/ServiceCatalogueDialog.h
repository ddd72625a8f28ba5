#pragma once
// "Relação de Serviços do Sistema": the 20 services the system knows, to insert one
// or all of them into the budget configuration above its current service.
#include <QDialog>

#include "engine/catalogue/BudgetConfiguration.h"
#include "engine/grid/Grid.h"

class QPushButton;

namespace desktop {

class GridView;

class ServiceCatalogueDialog : public QDialog {
    Q_OBJECT
public:
    explicit ServiceCatalogueDialog(engine::BudgetConfiguration& config, QWidget* parent = nullptr);

    GridView* sgsis() const { return sgsis_; }
    QPushButton* Button2;  // "Inserir ->"
    QPushButton* Button3;  // "Inserir Todos ->>"
    QPushButton* Button5;  // "Fechar"

public slots:
    void Button2Click();
    void Button3Click();

private:
    engine::BudgetConfiguration& config_;
    engine::Grid catalogue_;
    GridView* sgsis_;
};

}  // namespace desktop
