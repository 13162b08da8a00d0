#pragma once

// The two screens as the save validation and the job synchronisation see them, so that those
// build below the screens: the list screen holds the record and the queries the save runs
// beside it; the detail screen, while one is open, is where a failing rule shows its page
// path and focuses its control, and tells what it read at its showing.

#include <optional>
#include <string>

#include "db/data_source.h"
#include "db/query.h"
#include "db/value.h"

class QWidget;

namespace korva::db {
class Connection;
}

namespace korva::parametros {

class ContasIcms;

// The detail screen while it is open.
class TelaDetalhe {
  public:
    virtual ~TelaDetalhe() = default;

    // The screen's widgets: the pages (by objectName, outermost first) a failing rule makes
    // current, and the control it focuses.
    virtual QWidget& Janela() = 0;
    // The pages are built when first shown: a rule that points at a control makes its page
    // exist first. `folha` is the objectName of a main page; null, or a name that is no main
    // page, builds every page.
    virtual void ConstroiPaginas(const char* folha = nullptr) { (void)folha; }
    // The ERP's unified chart-of-accounts flag, as read at the showing.
    virtual int PlanoContasUnificado() const = 0;
    // The ICMS page's accounting accounts and their routines.
    virtual ContasIcms& ContasContabeisIcms() = 0;
    // The company's name as the company chooser lists it; nullopt when it does not list it.
    virtual std::optional<db::Value> NomeEmpresaListada(const db::Value& empresa) = 0;
    // The DANFE additional-data text as the billing page's memo holds it; nullopt while no
    // page shows the memo.
    virtual std::optional<std::string> TextoDadosAdicionaisDanfe() const = 0;
    // The customers active in Safe Trace as the integration page lists them; null while no
    // page lists them.
    virtual const db::Query* ClientesSafeTrace() const { return nullptr; }
};

// The list screen: owner of the record and of the queries the save runs beside it.
class TelaLista {
  public:
    virtual ~TelaLista() = default;

    // The parameters record (the list screen's MainTable).
    virtual db::Query& Registro() = 0;
    // The detail screen while one is open (new, alter or delete); null otherwise.
    virtual TelaDetalhe* DetalheAberto() const = 0;

    // The returns-blocking note of the current company (edited on the returns page).
    db::Query Q_ObservacaoBloqueioDevolucao;
    db::DataSource DS_ObservacaoBloqueioDevolucao;

    // The queries of the scheduled-job rules of the save validation; their texts belong to
    // those rules.
    db::Query Q_ValidaJob;
    db::Query Q_AtualizaParametrosNotificacao;
    db::Query Q_AtualizaParametrosCancelamento;
    db::Query Q_AtualizaParametroPontualidade;
    db::Query Q_AtualizaParametroInatividade;
    db::Query Q_AtualizaParametroMaiorAcumulo;
    db::Query Q_AtualizaParametroInadimplencia;

  protected:
    // The queries run on the record's connection.
    explicit TelaLista(db::Connection* conexao);
};

}  // namespace korva::parametros
