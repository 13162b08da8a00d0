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
#include "framework/controls/data_set_model.h"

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
    std::string formato{};  // display format of numbers, such as "##,###,##0.00"
};

// A column chosen from a fixed list of values, each shown by its text.
struct ListaFixa {
    std::string campo;
    std::vector<framework::ItemLista> itens;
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
    // The company column new rows take; empty for tables shared by all companies.
    std::string colunaEmpresa = "CODIGO_EMPRESA";
    std::vector<std::string> colunasMarcar{};  // flag columns shown as check boxes (1/0)
    std::vector<ListaFixa> listas{};           // columns chosen from a fixed list
    // A click on a column title re-sorts the list by that column (the base form's title
    // sort); `sql` then ends with the line "/* Clausula ORDER BY */" and its ORDER BY line.
    bool ordenaPeloTitulo = false;
    // The confirmation before a row is removed and written (ExcluiAplicando).
    std::string perguntaExclusao = "Deseja excluir registro?";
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
    // Hides (or shows again) one of the grid's columns, also across reopens.
    void OcultaColuna(const std::string& campo, bool oculta);

    // The instance's checks before a post; a failing check shows its message and aborts.
    std::function<void(db::Query&)> ChecagensAntesDeGravar;
    // Further defaults of a new row, after the id and the company.
    std::function<void(db::Query&)> PadroesDepoisDeInserir;
    // The small detail dialog of sub-dialog editing; created when first needed.
    std::function<framework::TCF_DetailGridXE*()> Dialogo;

    // Makes this grid the detail of `mestre`: it lists the rows whose `coluna` holds the
    // master's current `coluna` (the query's parameter of that name), is read again when the
    // master moves or opens, closed when the master closes, and its new rows take the
    // master's value.
    void LigaAoMestre(GradeCompanheiraLigada& mestre, std::string coluna);

    void Reabre();
    // Opens with the company parameter set explicitly (grids the show reloads).
    void ReabreComEmpresa();
    // User permission grids: a user chosen among those not yet present is added and written.
    void AdicionaUsuario();
    // Removes the current row after "Deseja excluir registro?" (No aborts), writes, reopens.
    // A failed write leaves the row in the list and nothing pending.
    void ExcluiUsuario();
    // Removes the current row after the confirmation "Deseja excluir registro?" and writes
    // the deletion at once, on its own: the screen's record and its pending edits are left
    // as they are. A failed write brings the row back. False when nothing was removed.
    bool ExcluiAplicando();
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
    void reabreDetalhes();
    void aplicaColunasOcultas();
    void fechaDetalhes();

    GradeCompanheira instancia_;
    RegistroDetalhe& registro_;
    framework::DBGrid* grade_ = nullptr;
    GradeCompanheiraLigada* mestre_ = nullptr;
    std::string colunaMestre_;
    std::vector<GradeCompanheiraLigada*> detalhes_;
    std::vector<std::string> ocultasPelaTela_;
};

}  // namespace korva::parametros
