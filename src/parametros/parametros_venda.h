#pragma once

// TF_ParametrosVenda: the list of the companies' sales parameters, owner of the record
// query MainTable that the detail screen and all its pages edit.

#include <QPointer>
#include <string>

#include "db/data_source.h"
#include "db/query.h"
#include "framework/forms/entry_grid.h"
#include "parametros/registro/telas.h"

class QLabel;

namespace korva::framework {
class DBGrid;
}

namespace korva::parametros {

class TF_ParametrosVendaDetalhe;

inline constexpr const char* kCaptionParametrosVenda = "Parâmetros Módulo de Vendas";

class TF_ParametrosVenda : public framework::TCF_EntryGridXE, public TelaLista {
    Q_OBJECT
  public:
    // Without a connection, the module's main connection.
    explicit TF_ParametrosVenda(db::Connection* connection = nullptr, QWidget* parent = nullptr);
    ~TF_ParametrosVenda() override;

    // The grid: a container and its table view. The two column descriptions are objects of
    // their own (properties "caption" and "fieldName") so the columns can be found by name.
    QWidget* cxGridParametros;
    framework::DBGrid* cxGridParametrosDBTV;
    QObject* cxGridParametrosDBTVCODIGO_EMPRESA;
    QObject* cxGridParametrosDBTVRAZAO_SOCIAL;
    // How many companies the list shows.
    QLabel* lblTotalEmpresas;

    // The detail screen while one is open (new, alter or delete); null otherwise. The rules
    // of MainTable and the pages reach its controls through it.
    QPointer<TF_ParametrosVendaDetalhe> F_ParametrosVendaDetalhe;

    // TelaLista: what the save validation and the jobs reach (the note and job queries are
    // its members).
    db::Query& Registro() override { return MainTable; }
    TelaDetalhe* DetalheAberto() const override;

    // True when the ERP bills by method M.
    bool Fn_CalculoFaturamentoMetodoM();

    // The toolbar's rules, public so the host's keyboard shortcuts and tests reach them.
    void btnNovoClick() override;
    void btnAlteraClick() override;
    void btnExcluiClick() override;
    void btnLocalizaClick() override;

  protected:
    // The record's save validation and completion, with the job synchronisation between its
    // rule blocks (validacao/blocos.h).
    void MainTableBeforePost(db::Query& dataSet);
    void MainTableAfterOpen(db::Query& dataSet) override;
    void MainTableAfterPost(db::Query& dataSet) override;
    void MainTableAfterDelete(db::Query& dataSet) override;
    void showEvent(QShowEvent* event) override;

  private:
    // Runs one operation of a freshly created detail screen and releases it afterwards,
    // whatever happened; `reopen` closes and reopens MainTable after it too.
    template <typename Operation>
    void comDetalhe(Operation&& operation, bool reopen);
    void reabreMainTable();
    void ajustaColunas();
    void mostraTotal();
};

// The list screen that is open, or null: the detail screen's rules reach MainTable through
// it.
TF_ParametrosVenda* F_ParametrosVenda();

}  // namespace korva::parametros
