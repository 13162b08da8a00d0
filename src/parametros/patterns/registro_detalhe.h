#pragma once

// What the edit patterns and the pages need of the detail screen: the record they edit, its
// data source and the lookup dialog. The screen implements it; the pages never see the
// screen's class, so they build and test on their own.

#include <string_view>

#include "db/data_source.h"
#include "db/query.h"
#include "db/value.h"

namespace korva::framework {
class TF_PesquisaGlobalXE;
}

namespace korva::parametros {

class RegistroDetalhe {
  public:
    virtual ~RegistroDetalhe() = default;

    // The parameters record (the list screen's MainTable) at the time of the call.
    virtual db::Query& Registro() const = 0;
    virtual db::DataSource& FonteRegistro() const = 0;
    // The lookup dialog the buttons open.
    virtual framework::TF_PesquisaGlobalXE& Pesquisa() const = 0;

    bool Inserindo() const;
    // Inserting or editing.
    bool EmEdicao() const;
    // The record's CODIGO_EMPRESA; null while the record is closed or has none.
    db::Value CodigoEmpresa() const;
    // The company as the text some lookup texts end with: an integer, never outside input.
    std::string CodigoEmpresaTexto() const;
    // The company the company-bound lookups go by: the record's; before a new record has
    // one, the company its screen offers for it.
    virtual db::Value EmpresaEscolhida() const { return CodigoEmpresa(); }
    // EmpresaEscolhida as lookup texts end with it ("-1", matching nothing, without one).
    std::string EmpresaEscolhidaTexto() const;
    // Whether the user may write: the detail form's alter right. Rules that write at once
    // on a control's change (not through a button, which a read-only form keeps off) ask it.
    virtual bool PodeAlterar() const;
    // Stores value in the record's column, putting a browsing record into edit first.
    void Escreve(std::string_view column, const db::Value& value) const;
    // The pages are built when first shown; what reads the screen's widgets before then (the
    // tools' catalogue) makes them exist here. `folha` is the objectName of a main page; null,
    // or a name that is no main page, builds every page.
    virtual void ConstroiPaginas(const char* folha = nullptr) { (void)folha; }
    // The screen's full save (its own checks, its companion saves, the record's save with its
    // validation) without closing; the record is left saved, in browse, and a new record
    // goes on as an alteration. A refusal raises. The one save entry point of the pages.
    virtual void GravaTela() = 0;

    // GravaTela, after which the record is back in edit.
    void GravaEContinuaEditando();

    // Before companion rows are written at once: a new record never saved is saved in full
    // (GravaEContinuaEditando). A refused save raises, so the caller adds nothing. Does
    // nothing for a record already saved.
    void GravaRegistroNovo();
};

}  // namespace korva::parametros
