/*
 * Builds the record helpers on top of the screen's Registro(). They cover state tests, the company
 * as a value and as lookup text, the write right, a write that enters edit first, and saves that
 * return the record to edit.
 */
#include "parametros/patterns/registro_detalhe.h"

#include "db/field.h"
#include "framework/forms/detail_grid.h"

namespace korva::parametros {

bool RegistroDetalhe::Inserindo() const {
    return Registro().State() == db::DataSetState::Insert;
}

bool RegistroDetalhe::EmEdicao() const {
    const db::DataSetState state = Registro().State();
    return state == db::DataSetState::Insert || state == db::DataSetState::Edit;
}

db::Value RegistroDetalhe::CodigoEmpresa() const {
    const db::Query& registro = Registro();
    if (!registro.Active()) return {};
    const db::Field* field = registro.FindField("CODIGO_EMPRESA");
    return field ? field->AsVariant() : db::Value{};
}

namespace {

// Example: company 12 gives "12", and a null company gives "-1".
std::string textoEmpresa(const db::Value& empresa) {
    // A record without a company yet lists nothing rather than breaking the lookup text.
    return empresa.isNull() ? std::string("-1") : std::to_string(empresa.toInt());
}

}  // namespace

std::string RegistroDetalhe::EmpresaEscolhidaTexto() const {
    return textoEmpresa(EmpresaEscolhida());
}

std::string RegistroDetalhe::CodigoEmpresaTexto() const {
    return textoEmpresa(CodigoEmpresa());
}

// A screen that is no TCF_DetailGridXE has no right to check, so it may write.
bool RegistroDetalhe::PodeAlterar() const {
    // The screen that implements this interface is the detail form holding the rights.
    const auto* form = dynamic_cast<const framework::TCF_DetailGridXE*>(this);
    return !form || !form->NO_Update;
}

void RegistroDetalhe::Escreve(std::string_view column, const db::Value& value) const {
    db::Query& registro = Registro();
    // Only a browsing record is put into edit. An inserting record keeps its state, so a new row
    // stays a new row.
    if (registro.State() == db::DataSetState::Browse) registro.Edit();
    registro.FieldByName(column).SetAsVariant(value);
}

void RegistroDetalhe::GravaEContinuaEditando() {
    GravaTela();
    db::Query& registro = Registro();
    // An empty record stays in browse, since there is no row to edit.
    if (registro.State() == db::DataSetState::Browse && !registro.IsEmpty()) registro.Edit();
}

void RegistroDetalhe::GravaRegistroNovo() {
    // A record already stored is skipped. Only an insert goes through the full screen save.
    if (Inserindo()) GravaEContinuaEditando();
}

}  // namespace korva::parametros
