#pragma once

// The page "Expedição" of the detail screen: the company's dispatch settings in one vertical
// property grid bound to the record (rows and categories declared in a table), the rules by
// which some rows govern others, and the three button rows that open the exempt products
// and the allowed workstations, whose lists the rows show as ";"-joined texts.

#include <QObject>
#include <QString>

#include "db/data_source.h"
#include "db/query.h"

class QPushButton;
class QWidget;

namespace korva::framework {
class DBPropertyGrid;
class PropertyGridRow;
}  // namespace korva::framework

namespace korva::parametros {

class RegistroDetalhe;
class SequenciaPassos;

// The kinds of workstation permission, one flag column each.
enum class TipoEstacaoExpedicao { Caixaria, CarneComOsso };

class PaginaExpedicao : public QObject {
    Q_OBJECT
  public:
    // Builds the page inside `folha` (the screen's TabSheetExp).
    PaginaExpedicao(QWidget& folha, RegistroDetalhe& registro);
    ~PaginaExpedicao() override;

    framework::DBPropertyGrid* cxDBVerticalGrid1;
    QPushButton* btnExpandir;
    QPushButton* btnRetrair;

    // Lists behind the lookup rows.
    db::Query Q_LayoutEtiqueta, Q_LayoutEtiquetaClienteOsso, Q_AutoTexto, Q_TipoMovimentacao,
        Q_Camaras, Q_Layout;
    db::DataSource DS_LayoutEtiqueta, DS_LayoutEtiquetaClienteOsso, DS_AutoTexto,
        DS_TipoMovimentacao, DS_Camaras, DS_Layout;
    // The exempt products of the company, for the text of the "Exceções" row.
    db::Query Q_ExcecoesExpedicao;

    // The text of the "Exceções" row: the exempt products of the record's company.
    QString TextoExcecoesExpedicao;

    // The editable or read-only state of the governed rows for the record as loaded, without
    // clearing anything.
    void HabilitaDesabilitaSubNiveisExpedicao();
    // Reloads the exceptions text and the two workstation texts for the record's company.
    void CarregaTextos();

    // The button rows.
    void VG_EXCECOESButtonClick();
    void EstacoesTrabalhoButtonClick(TipoEstacaoExpedicao tipo);

    // The client label layout check of the save and of the close: false (after the message,
    // with the layout row focused) when a print mode asks for a layout and none is chosen.
    bool LayoutEtiquetaClienteInformado();
    // Save check: a separation area needs its chamber.
    void VerificaCamaraSeparacao();

    // The page's shares of the screen's show and save.
    void ContribuiExibicao(SequenciaPassos& passos);
    void ContribuiGravacao(SequenciaPassos& passos);
    // What the screen does when this page becomes the current one.
    void AoMostrarPagina() const;

    // Makes this page the current one of the screen's page set.
    void Ativa() const;

  private:
    void reabreListas(std::initializer_list<db::Query*> listas);
    void aplicaRegra(const framework::PropertyGridRow& linha);
    QString textoJunto(const char* sql, const char* coluna1, const char* coluna2);

    QWidget& folha_;
    RegistroDetalhe& registro_;
};

}  // namespace korva::parametros
