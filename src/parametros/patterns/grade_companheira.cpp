#include "parametros/patterns/grade_companheira.h"

#include <QApplication>
#include <QHeaderView>
#include <QStringList>

#include "db/abort.h"
#include "db/connection.h"
#include "db/field.h"
#include "framework/column_flags.h"
#include "framework/controls/db_grid.h"
#include "framework/forms/detail_grid.h"
#include "framework/lookup/pesquisa_global.h"
#include "framework/message_box.h"
#include "module/routines.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// The removal question of the permission grids is a warning with Yes and No; closing the box
// is no consent.
bool ConfirmaExclusao() {
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent) parent = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Warning, framework::kTituloModulo,
                    QStringLiteral("Deseja excluir registro?"), QMessageBox::Yes | QMessageBox::No,
                    parent);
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
    Query.SetCachedUpdates(true);
    Query.UpdateOptions().UpdateTableName = instancia.tabela;
    Query.UpdateOptions().KeyFields = instancia.colunaId;
    if (!instancia.parametroEmpresa.empty()) {
        Query.BeforeOpen = [this](db::Query& q) { AntesDeAbrir(q); };
    }
    Query.AfterOpen = [this](db::Query& q) { DepoisDeAbrir(q); };
    Query.AfterInsert = [this](db::Query& q) { DepoisDeInserir(q); };
    Query.BeforePost = [this](db::Query& q) { AntesDeGravar(q); };
    if (instancia.aplicacao == AplicacaoGrade::Imediata) {
        Query.AfterPost = [this](db::Query& q) { DepoisDeGravar(q); };
    }
}

GradeCompanheiraLigada::~GradeCompanheiraLigada() {
    if (grade_) grade_->SetDataSource(nullptr);
}

framework::DBGrid* GradeCompanheiraLigada::CriaGrade(QWidget* parent, const QString& objectName) {
    grade_ = new framework::DBGrid(parent);
    grade_->setObjectName(objectName);
    grade_->SetReadOnly(instancia_.colunasEditaveis.empty());
    QStringList editaveis;
    for (const std::string& coluna : instancia_.colunasEditaveis) {
        editaveis << QString::fromStdString(coluna);
    }
    grade_->SetEditableFields(editaveis);
    grade_->horizontalHeader()->setStretchLastSection(true);
    grade_->SetDataSource(&Fonte);
    return grade_;
}

void GradeCompanheiraLigada::AntesDeAbrir(db::Query& query) {
    query.ParamByName(instancia_.parametroEmpresa).SetValue(registro_.CodigoEmpresa());
}

void GradeCompanheiraLigada::DepoisDeAbrir(db::Query& query) {
    framework::SetFlagKey(query, {instancia_.colunaId});
    if (!instancia_.colunasDescricao.empty()) {
        framework::SetFlagField(query, instancia_.colunasDescricao, framework::kSemFlags);
    }
    if (instancia_.colunas.empty()) return;
    QStringList ocultas;
    for (db::Field* field : query.Fields()) {
        bool visivel = false;
        for (const ColunaGrade& coluna : instancia_.colunas) {
            if (coluna.campo == field->FieldName()) {
                field->SetDisplayLabel(coluna.titulo);
                visivel = true;
            }
        }
        if (!visivel) ocultas << QString::fromStdString(field->FieldName());
    }
    if (grade_) grade_->SetHiddenFields(ocultas);
}

void GradeCompanheiraLigada::DepoisDeInserir(db::Query& query) {
    if (!instancia_.sequencia.empty()) {
        query.FieldByName(instancia_.colunaId)
            .SetAsFloat(module::RetornaSequencia(instancia_.sequencia));
    }
    query.FieldByName("CODIGO_EMPRESA").SetAsVariant(registro_.CodigoEmpresa());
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
    if (Query.State() == db::DataSetState::Edit || Query.State() == db::DataSetState::Insert) {
        Query.Post();
    }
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
    Query.Close();
    Query.Open();
}

void GradeCompanheiraLigada::ReabreComEmpresa() {
    Query.Close();
    Query.ParamByName("CODIGO_EMPRESA").SetValue(registro_.CodigoEmpresa());
    Query.Open();
}

void GradeCompanheiraLigada::AdicionaUsuario() {
    const std::string sql = instancia_.textoAdicionaUsuario + registro_.CodigoEmpresaTexto() + ")";
    const db::Value usuario = registro_.Pesquisa().Open(sql, 1, 1, 1, framework::pgWordSearch);
    if (usuario.isNull()) return;
    if (!Query.Active()) Query.Open();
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

bool GradeCompanheiraLigada::idAtual() const {
    if (!Query.Active() || Query.IsEmpty()) return false;
    const db::Field* id = Query.FindField(instancia_.colunaId);
    return id && !id->IsNull();
}

void GradeCompanheiraLigada::ExcluiUsuario() {
    if (!idAtual()) return;
    if (!ConfirmaExclusao()) db::Abort();
    Query.Delete();
    if (Query.UpdatesPending()) {
        Query.ApplyUpdates();
        Query.CommitUpdates();
    }
    Reabre();
}

void GradeCompanheiraLigada::IncluiPorDialogo() {
    if (!Dialogo) return;
    if (!Query.Active()) Query.Open();
    Dialogo()->NovoRegistro(Query);
}

void GradeCompanheiraLigada::AlteraPorDialogo() {
    if (!Dialogo || !idAtual()) return;
    Dialogo()->AlteraRegistro(Query);
}

void GradeCompanheiraLigada::ExcluiPorDialogo() {
    if (!Dialogo || !idAtual()) return;
    Dialogo()->ExcluiRegistro(Query, true);
}

}  // namespace korva::parametros
