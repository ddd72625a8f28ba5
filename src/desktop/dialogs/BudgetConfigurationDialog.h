#pragma once
// "Configuração do Orçamento": the services the budget prices, in order, by group;
// the file they are kept in and the base date of their prices. Its state lives in
// the session (session.config), so it is kept while the window is hidden and the
// batch runner prices the same configuration.
#include <array>

#include <QDialog>

#include "desktop/HandlerHost.h"
#include "engine/interaction/Interaction.h"
#include "engine/session/Session.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace desktop {

class GridView;
class ServiceCatalogueDialog;

class BudgetConfigurationDialog : public QDialog {
    Q_OBJECT
public:
    BudgetConfigurationDialog(engine::Session& session, engine::Interaction& ui, HandlerHost& host, QWidget* parent = nullptr);

    // Shows the configuration of the session again (after it was loaded elsewhere).
    void ReadConfig();

    GridView* sgcf() const { return sgcf_; }
    ServiceCatalogueDialog* Form6() const { return form6_; }
    QLabel* Label3;          // configuration name
    QLineEdit* edit14;       // "Data Base Valores"
    QLineEdit* edtBdi;       // "BDI (%)": typed, or read-only showing the composed BDI
    // "Composição do BDI": AC, S, R, G, DF, L, PIS, COFINS, ISS, CPRB (engine::BdiTerm order)
    std::array<QLineEdit*, engine::kBdiTerms> bdiTerms;
    QLabel* lblBdiTaxes;     // "I = 5,65 %"
    QLabel* lblBdiWarnings;  // the terms outside their reference range, one to a line
    // The printed budget's signature block.
    QLineEdit* edtResponsavel;  // "Responsável Técnico"
    QLineEdit* edtCrea;         // "CREA"
    QLineEdit* edtArt;          // "ART"
    QLineEdit* edtLocal;        // "Local"
    QPushButton* Button2;    // "Inserir Serviço do Sistema"
    QPushButton* Button9;    // "Inserir Serviço do Usuário"
    QPushButton* Button10;   // "Apagar Seviço"
    QPushButton* Button6;    // "Abrir Configuração"
    QPushButton* Button7;    // "Salvar Configuração"
    QPushButton* Button3;    // "Salvar Como"
    QPushButton* Button8;    // "Usar como Padrão"
    QPushButton* Button1;    // "Sair"

public slots:
    void Button2Click();
    void Button9Click();
    void Button10Click();
    void Button6Click();
    void Button7Click();
    void Button3Click();
    void Button8Click();
    void edit14Change(const QString& text);
    void edtBdiChange(const QString& text);
    void bdiTermChange(int term, const QString& text);

private:
    // Runs an operation on the current row of sgcf through the main window's error
    // handling, then shows the configuration again.
    void Run(const std::function<void()>& work);
    QPushButton* MakeButton(const char* name, const char* caption);
    QWidget* MakeBdiComposition();
    QWidget* MakeSignature();
    // The composed BDI, the taxes and the warnings as the terms stand.
    void ShowBdiComposition();

    engine::Session& session_;
    engine::Interaction& ui_;
    HandlerHost& host_;
    GridView* sgcf_;
    ServiceCatalogueDialog* form6_;
};

}  // namespace desktop
