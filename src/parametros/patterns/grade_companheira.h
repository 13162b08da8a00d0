#pragma once

// The companion grid: rows of a companion table of the record's company, shown in a grid
// beside the record and added or removed on their own. Each page declares its instances;
// one generic implementation gives the query its events (company parameter, write flags,
// id from the sequence, checks, apply point) and the add, remove and sub-dialog actions.

#include <QObject>
#include <functional>
#include <string>
#include <vector>

#include "db/data_source.h"
#include "db/query.h"

class QWidget;

namespace korva::framework {
class DBGrid;
class TCF_DetailGridXE;
}  // namespace korva::framework

namespace korva::parametros {

class RegistroDetalhe;

// When the cached changes of the grid reach the database.
enum class AplicacaoGrade {
    Imediata,    // after each post, add or delete; written whether the record is saved or not
    NaGravacao,  // in the detail screen's save
};

struct ColunaGrade {
    std::string campo;
    std::string titulo;
};

struct GradeCompanheira {
    std::string query;                          // name of the query, e.g. "Q_RemocaoPedido"
    std::string sql;                            // select with the company parameter
    std::string tabela;                         // update table
    std::string colunaId;   // the only key of updates and deletes ("A;B" for a table keyed
                            // by its own columns)
    std::string sequencia;  // fills colunaId of a new row; empty: the row brings its key
    std::string parametroEmpresa{};             // set before each open; empty: the show sets it
    std::vector<std::string> colunasDescricao{};  // joined display columns, never written
    std::vector<ColunaGrade> colunas{};         // the grid's columns; others are hidden
    std::vector<std::string> colunasEditaveis{};  // typed in the grid; empty: read-only grid
    AplicacaoGrade aplicacao = AplicacaoGrade::Imediata;
    // Add-user lookup text up to the record's company; the text is closed by ")". Empty for
    // grids without the add-user action.
    std::string textoAdicionaUsuario{};
};

class GradeCompanheiraLigada : public QObject {
    Q_OBJECT
  public:
    GradeCompanheiraLigada(const GradeCompanheira& instancia, RegistroDetalhe& registro,
                           QObject* parent = nullptr);
    ~GradeCompanheiraLigada() override;

    const GradeCompanheira& Instancia() const { return instancia_; }
    db::Query Query;
    db::DataSource Fonte;

    // The grid over the query, as a child of `parent`: read-only but for colunasEditaveis.
    framework::DBGrid* CriaGrade(QWidget* parent, const QString& objectName);
    framework::DBGrid* Grade() const { return grade_; }

    // The instance's checks before a post; a failing check shows its message and aborts.
    std::function<void(db::Query&)> ChecagensAntesDeGravar;
    // Further defaults of a new row, after the id and the company.
    std::function<void(db::Query&)> PadroesDepoisDeInserir;
    // The small detail dialog of sub-dialog editing; created when first needed.
    std::function<framework::TCF_DetailGridXE*()> Dialogo;

    void Reabre();
    // Opens with the company parameter set explicitly (grids the show reloads).
    void ReabreComEmpresa();
    // User permission grids: a user chosen among those not yet present is added and written.
    void AdicionaUsuario();
    // Removes the current row after "Deseja excluir registro?" (No aborts), writes, reopens.
    void ExcluiUsuario();
    // Writes the cached changes (the screen's save for NaGravacao grids).
    void Aplica();

    // Sub-dialog editing through the dialog of Dialogo.
    void IncluiPorDialogo();
    void AlteraPorDialogo();
    void ExcluiPorDialogo();

    // The query's events.
    void AntesDeAbrir(db::Query& query);
    void DepoisDeAbrir(db::Query& query);
    void DepoisDeInserir(db::Query& query);
    void AntesDeGravar(db::Query& query);
    void DepoisDeGravar(db::Query& query);

  private:
    bool idAtual() const;

    GradeCompanheira instancia_;
    RegistroDetalhe& registro_;
    framework::DBGrid* grade_ = nullptr;
};

}  // namespace korva::parametros
