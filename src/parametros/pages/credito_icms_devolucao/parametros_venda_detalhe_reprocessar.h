#pragma once

// What the two reprocess dialogs of the credit page have in common: one or more dates taken
// from the server's date on show, a customer (0 for every customer) with its lookup, and
// "&Reprocessar", which runs a finance routine that recomputes and commits, behind a waiting
// panel. Each dialog is a declaration of its dates, its routine call and its refusal rule.

#include <QString>
#include <vector>

#include "db/datetime.h"
#include "framework/forms/single_form.h"
#include "module/clock_check.h"

class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;

namespace korva::db {
class Connection;
}

namespace korva::framework {
class TF_PesquisaGlobalXE;
}

namespace korva::parametros {

struct DataReprocessamento {
    const char* nome;       // objectName of the date edit
    const char* rotulo;     // caption before the edit
    const char* parametro;  // its bind variable in the routine call
    const char* descricao;  // how a message names it: "a data inicial do período"
};

struct Reprocessamento {
    const char* classe;   // the dialog's class name, its objectName
    const char* legenda;  // the caption
    std::vector<DataReprocessamento> datas;
    // The routine call and its COMMIT, one block; :CLIENTE and one bind variable per date.
    const char* instrucao;
    // The first value of every date edit, from the server's date (without the time).
    db::DateTime (*dataInicial)(db::DateTime dataServidor);
    // Whether a date may not be reprocessed on the workstation's date `hoje`.
    bool (*recusada)(db::DateTime data, db::DateTime hoje);
    const char* mensagemRecusa;  // an information box
};

inline constexpr const char* kClienteTodos = "<Todos>";
inline constexpr const char* kReprocessamentoConcluido = "Reprocessamento concluído com sucesso!";

class DialogoReprocessamento : public framework::TCF_Single_FormXE {
    Q_OBJECT
  public:
    // `podeAlterar`: the user's alter right (the routine writes computed data). `relogios`:
    // the server's clock (the dates on show) and the workstation's (the refusal rule).
    DialogoReprocessamento(const Reprocessamento& declaracao, db::Connection& conexao,
                           framework::TF_PesquisaGlobalXE& pesquisa, bool podeAlterar,
                           module::Clocks relogios, QWidget* parent);

    QToolButton* B_Reprocessar;
    std::vector<QLineEdit*> edtDatas;  // in the declaration's order
    QLineEdit* edtCliente;
    QToolButton* btnCliente;
    QLabel* lblCliente;
    QFrame* pnlAguarde;  // "Reprocessando, aguarde..."

    // The dates from the server's date, every customer, the button as the right allows.
    void FormShow();
    // Focuses the customer field and looks a customer up; a choice runs the field's exit.
    void btnClienteClick();
    // The customer's trade name, or "<Todos>" for 0; a code without a customer is accepted.
    void edtClienteExit();
    // Checks the dates, then runs the routine behind the waiting panel.
    void B_ReprocessarClick();

    // The customer field read as a number; an empty field is every customer (0).
    std::int64_t Cliente() const;

  protected:
    bool FormKeyPress(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // Each date edit read as a date; an empty or invalid one is refused where it is.
    std::vector<db::DateTime> LeDatas();
    void MostraAguarde(bool visivel);

    const Reprocessamento& declaracao_;
    db::Connection& conexao_;
    framework::TF_PesquisaGlobalXE& pesquisa_;
    bool podeAlterar_;
    module::Clocks relogios_;
    bool exibido_ = false;
};

}  // namespace korva::parametros
