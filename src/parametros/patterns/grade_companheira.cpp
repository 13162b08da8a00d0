/*
 * Runs one companion grid of a record: a named query with cached updates over one table and key,
 * shown in a DBGrid. The query's events fill the company parameter, label and hide columns, give
 * new rows their id, company and master key, and reopen or close detail grids. Immediate grids
 * write each posted row; the others wait for Aplica at the screen's save. LigaAoMestre chains
 * grids, and the add, remove and dialog helpers write their changes and reopen the list.
 */
#include "parametros/patterns/grade_companheira.h"

#include <QApplication>
#include <QHeaderView>
#include <QStringList>
#include <stdexcept>

#include "db/abort.h"
#include "db/connection.h"
#include "db/field.h"
#include "framework/column_flags.h"
#include "framework/controls/db_grid.h"
#include "framework/forms/detail_grid.h"
#include "framework/forms/ordenacao_titulo.h"
#include "framework/lookup/pesquisa_global.h"
#include "framework/message_box.h"
#include "framework/sql_lines.h"
#include "module/routines.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// The removal question of the permission grids is a warning with Yes and No; closing the box
// is no consent.
bool ConfirmaExclusao() {
    // The box goes over the open modal dialog, if any, else over the active window.
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent) parent = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Warning, framework::kTituloModulo,
                    QStringLiteral("Deseja excluir registro?"), QMessageBox::Yes | QMessageBox::No,
                    parent);
    // No is the default, so Enter does not delete.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace

GradeCompanheiraLigada::GradeCompanheiraLigada(const GradeCompanheira& instancia,
                                               RegistroDetalhe& registro, QObject* parent)
    : QObject(parent),
      Query(registro.Registro().GetConnection()),
      Fonte(&Query),
      instancia_(instancia),
      registro_(registro) {
    setObjectName(QString::fromStdString(instancia.query));
    Query.SetName(instancia.query);
    Query.SetSQLText(instancia.sql);
    // A missing ordering section fails when the grid is built, not at the first sort.
    if (instancia.ordenaPeloTitulo &&
        framework::UltimaLinhaCom(Query.SQL(), framework::kMarcaOrderBy, 1) < 0) {
        // Without its ordering section the title sort would add a second ORDER BY.
        throw std::logic_error(instancia.query + ": ordenação pelo título sem a seção ORDER BY");
    }
    Query.SetCachedUpdates(true);
    Query.UpdateOptions().UpdateTableName = instancia.tabela;
    Query.UpdateOptions().KeyFields = instancia.colunaId;
    if (!instancia.parametroEmpresa.empty()) {
        // LigaAoMestre replaces this handler, so a detail grid takes its master's key instead of
        // the company.
        Query.BeforeOpen = [this](db::Query& q) { AntesDeAbrir(q); };
    }
    // Detail grids follow the master on every open and scroll and close with it.
    Query.AfterOpen = [this](db::Query& q) {
        DepoisDeAbrir(q);
        reabreDetalhes();
    };
    Query.AfterScroll = [this](db::Query&) { reabreDetalhes(); };
    Query.AfterClose = [this](db::Query&) { fechaDetalhes(); };
    Query.AfterInsert = [this](db::Query& q) { DepoisDeInserir(q); };
    Query.BeforePost = [this](db::Query& q) { AntesDeGravar(q); };
    // Only immediate grids write each posted row at once; the others keep it cached until Aplica.
    if (instancia.aplicacao == AplicacaoGrade::Imediata) {
        Query.AfterPost = [this](db::Query& q) { DepoisDeGravar(q); };
    }
}

GradeCompanheiraLigada::~GradeCompanheiraLigada() {
    // The grid may outlive this object, so it lets go of the data source here.
    if (grade_) grade_->SetDataSource(nullptr);
}

framework::DBGrid* GradeCompanheiraLigada::CriaGrade(QWidget* parent, const QString& objectName) {
    grade_ = new framework::DBGrid(parent);
    grade_->setObjectName(objectName);
    // No editable column makes the whole grid read-only.
    grade_->SetReadOnly(instancia_.colunasEditaveis.empty());
    QStringList editaveis;
    for (const std::string& coluna : instancia_.colunasEditaveis) {
        editaveis << QString::fromStdString(coluna);
    }
    grade_->SetEditableFields(editaveis);
    QStringList marcar;
    for (const std::string& coluna : instancia_.colunasMarcar) {
        marcar << QString::fromStdString(coluna);
    }
    grade_->SetCheckFields(marcar);
    for (const ListaFixa& lista : instancia_.listas) {
        grade_->SetPickList(QString::fromStdString(lista.campo), lista.itens);
    }
    grade_->horizontalHeader()->setStretchLastSection(true);
    grade_->SetDataSource(&Fonte);
    if (instancia_.ordenaPeloTitulo) framework::LigaOrdenacaoPeloTitulo(*grade_);
    return grade_;
}

void GradeCompanheiraLigada::AntesDeAbrir(db::Query& query) {
    query.ParamByName(instancia_.parametroEmpresa).SetValue(registro_.CodigoEmpresa());
}

void GradeCompanheiraLigada::DepoisDeAbrir(db::Query& query) {
    // The id is flagged as the key; description columns get no flags, so they are never written.
    framework::SetFlagKey(query, {instancia_.colunaId});
    if (!instancia_.colunasDescricao.empty()) {
        framework::SetFlagField(query, instancia_.colunasDescricao, framework::kSemFlags);
    }
    for (db::Field* field : query.Fields()) {
        // Only declared columns get a title and, when given, a display format.
        for (const ColunaGrade& coluna : instancia_.colunas) {
            if (coluna.campo != field->FieldName()) continue;
            field->SetDisplayLabel(coluna.titulo);
            if (!coluna.formato.empty()) field->SetDisplayFormat(coluna.formato);
        }
    }
    aplicaColunasOcultas();
}

void GradeCompanheiraLigada::aplicaColunasOcultas() {
    if (!grade_ || !Query.Active()) return;
    // With no declared columns and no screen hiding, the grid keeps its hidden list as it is.
    if (instancia_.colunas.empty() && ocultasPelaTela_.empty()) return;
    QStringList ocultas;
    for (db::Field* field : Query.Fields()) {
        // Declared columns stay visible, and with none declared every column does; screen hiding
        // wins. Columns A,B declared, query A,B,C, screen hides B: B and C are hidden.
        bool visivel = instancia_.colunas.empty();
        for (const ColunaGrade& coluna : instancia_.colunas) {
            if (coluna.campo == field->FieldName()) visivel = true;
        }
        for (const std::string& campo : ocultasPelaTela_) {
            if (campo == field->FieldName()) visivel = false;
        }
        if (!visivel) ocultas << QString::fromStdString(field->FieldName());
    }
    grade_->SetHiddenFields(ocultas);
}

void GradeCompanheiraLigada::OcultaColuna(const std::string& campo, bool oculta) {
    // Removing first keeps one entry per column, however often it is hidden.
    std::erase(ocultasPelaTela_, campo);
    if (oculta) ocultasPelaTela_.push_back(campo);
    aplicaColunasOcultas();
}

void GradeCompanheiraLigada::DepoisDeInserir(db::Query& query) {
    // Tables keyed by company and user take no id of a sequence.
    if (!instancia_.sequencia.empty()) {
        query.FieldByName(instancia_.colunaId)
            .SetAsFloat(module::RetornaSequencia(instancia_.sequencia));
    }
    if (!instancia_.colunaEmpresa.empty()) {
        query.FieldByName(instancia_.colunaEmpresa).SetAsVariant(registro_.CodigoEmpresa());
    }
    if (mestre_) {
        // With the master closed or empty, the row gets a null master key.
        const db::Field* chave = mestre_->Query.Active() && !mestre_->Query.IsEmpty()
                                     ? mestre_->Query.FindField(colunaMestre_)
                                     : nullptr;
        query.FieldByName(colunaMestre_).SetAsVariant(chave ? chave->AsVariant() : db::Value{});
    }
    // Page defaults run last and may overwrite the values set above.
    if (PadroesDepoisDeInserir) PadroesDepoisDeInserir(query);
}

void GradeCompanheiraLigada::AntesDeGravar(db::Query& query) {
    if (ChecagensAntesDeGravar) ChecagensAntesDeGravar(query);
}

void GradeCompanheiraLigada::DepoisDeGravar(db::Query& query) {
    query.ApplyUpdates();
    query.CommitUpdates();
}

void GradeCompanheiraLigada::Aplica() {
    // A row still being typed is posted before the write, so it is not lost.
    if (Query.State() == db::DataSetState::Edit || Query.State() == db::DataSetState::Insert) {
        Query.Post();
    }
    // Nothing cached means nothing to write.
    if (!Query.UpdatesPending()) return;
    Query.ApplyUpdates();
    Query.CommitUpdates();
}

void GradeCompanheiraLigada::Reabre() {
    // Grids without a before-open handler take the record's company as it is now (a new
    // record gets its company after the show loaded the grid).
    if (instancia_.parametroEmpresa.empty()) {
        ReabreComEmpresa();
        return;
    }
    // Close and Open run the before-open handler, which sets the parameter.
    Query.Close();
    Query.Open();
}

void GradeCompanheiraLigada::ReabreComEmpresa() {
    Query.Close();
    // Tables shared by all companies and detail grids have no company parameter.
    if (db::Param* empresa = Query.FindParam("CODIGO_EMPRESA")) {
        empresa->SetValue(registro_.CodigoEmpresa());
    }
    Query.Open();
}

// The query's parameter has the same name as the master column; the master must outlive this grid.
void GradeCompanheiraLigada::LigaAoMestre(GradeCompanheiraLigada& mestre, std::string coluna) {
    mestre_ = &mestre;
    colunaMestre_ = std::move(coluna);
    mestre.detalhes_.push_back(this);
    Query.BeforeOpen = [this](db::Query& q) {
        const db::Query& doMestre = mestre_->Query;
        const db::Field* chave =
            doMestre.Active() && !doMestre.IsEmpty() ? doMestre.FindField(colunaMestre_) : nullptr;
        q.ParamByName(colunaMestre_).SetValue(chave ? chave->AsVariant() : db::Value{});
    };
}

void GradeCompanheiraLigada::reabreDetalhes() {
    for (GradeCompanheiraLigada* detalhe : detalhes_) {
        // A detail row being typed stays; it is posted or cancelled by its own rules.
        const db::DataSetState estado = detalhe->Query.State();
        // Rows being typed stay; the detail is not reopened under them.
        if (estado == db::DataSetState::Edit || estado == db::DataSetState::Insert) continue;
        detalhe->Query.Close();
        detalhe->Query.Open();
    }
}

void GradeCompanheiraLigada::fechaDetalhes() {
    for (GradeCompanheiraLigada* detalhe : detalhes_) detalhe->Query.Close();
}

void GradeCompanheiraLigada::AdicionaUsuario() {
    // The lookup text is completed with the company code and a closing parenthesis.
    const std::string sql = instancia_.textoAdicionaUsuario + registro_.CodigoEmpresaTexto() + ")";
    const db::Value usuario = registro_.Pesquisa().Open(sql, 1, 1, 1, framework::pgWordSearch);
    // A null choice adds nothing.
    if (usuario.isNull()) return;
    if (!Query.Active()) Query.Open();
    // The insert runs DepoisDeInserir and the post runs the save checks; an immediate grid has
    // already written the row, so nothing is pending.
    Query.Insert();
    Query.FieldByName("USUARIO").SetAsVariant(usuario);
    Query.Post();
    // Grids applied at the screen's save still write an added user at once: the user sees
    // the list as stored.
    if (Query.UpdatesPending()) {
        Query.ApplyUpdates();
        Query.CommitUpdates();
    }
    Reabre();
}

// True only for an open list whose current row has a non-null id.
bool GradeCompanheiraLigada::idAtual() const {
    if (!Query.Active() || Query.IsEmpty()) return false;
    const db::Field* id = Query.FindField(instancia_.colunaId);
    return id && !id->IsNull();
}

void GradeCompanheiraLigada::ExcluiUsuario() {
    if (!idAtual()) return;
    // Declining stops the handler through db::Abort; nothing is deleted.
    if (!ConfirmaExclusao()) db::Abort();
    Query.DeleteAndApply();
    Reabre();
}

// Unlike ExcluiUsuario, declining returns false instead of stopping.
bool GradeCompanheiraLigada::ExcluiAplicando() {
    if (!idAtual()) return false;
    if (framework::Confirma(QString::fromStdString(instancia_.perguntaExclusao)) !=
        QMessageBox::Yes) {
        return false;
    }
    // The deletion is written by itself: the screen's MainTable stays the record, so a later
    // save or close still sees the record's edits.
    Query.DeleteAndApply();
    return true;
}

void GradeCompanheiraLigada::IncluiPorDialogo() {
    if (!Dialogo) return;
    // The dialog always receives an open query to insert into.
    if (!Query.Active()) Query.Open();
    Dialogo()->NovoRegistro(Query);
}

void GradeCompanheiraLigada::AlteraPorDialogo() {
    // Altering and removing need a current row with an id; without a dialog nothing happens.
    if (!Dialogo || !idAtual()) return;
    Dialogo()->AlteraRegistro(Query);
}

void GradeCompanheiraLigada::ExcluiPorDialogo() {
    if (!Dialogo || !idAtual()) return;
    Dialogo()->ExcluiRegistro(Query, true);
}

}  // namespace korva::parametros
