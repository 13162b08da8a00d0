#pragma once

// The page "Recepção de Produtos" of the detail screen: label layouts, automatic
// palletising, the default warehouse and the data asked at reception ("Geral"); the
// handling of physical returns with the automatic blocking of returned labels and its
// observation ("Devolução Entrada Física"); the users allowed to receive products past a
// third of their shelf life ("Permissões", written at once).

#include <QObject>
#include <vector>

class QCheckBox;
class QLabel;
class QTabWidget;
class QToolButton;
class QWidget;

namespace korva::db {
class DataSource;
class Query;
}  // namespace korva::db

namespace korva::framework {
class DBCheckBox;
class DBMemo;
class DBRadioGroup;
}  // namespace korva::framework

namespace korva::parametros {

class CampoCodificadoLigado;
class GradeCompanheiraLigada;
class RegistroDetalhe;
class SequenciaPassos;

class PaginaRecepcaoProdutos : public QObject {
    Q_OBJECT
  public:
    // Builds the page inside `folha` (the screen's TabSheet15). The returns-blocking
    // observation is edited through `observacao` (the list screen's own query).
    PaginaRecepcaoProdutos(QWidget& folha, RegistroDetalhe& registro, db::Query& observacao,
                           db::DataSource& fonteObservacao);
    ~PaginaRecepcaoProdutos() override;

    QTabWidget* pgcRecepcao;
    QWidget* tabRecProdutoGeral;
    QWidget* tabRecProdutoDevEntradaFisica;
    QWidget* tabPermissoesRecepcao;

    framework::DBCheckBox* DbCbPalletizaAutomatico;
    framework::DBCheckBox* ckbUtilizaAlmoxarifadoPadrao;
    framework::DBCheckBox* chbFormaDevolucao;
    framework::DBRadioGroup* rdgFormaDevolucao;
    framework::DBCheckBox* CkB_AtivaBloqueioAutomaticoEtiquetas;
    framework::DBMemo* Memo_ObservacaoBloqueioEtiquetas;
    framework::DBCheckBox* chkUtilizaControleVida;
    QLabel* lblPallet;
    QLabel* lblAlmoxarifadoPadrao;
    QToolButton* btnUsuarioPermissaoPedido;
    QToolButton* btnExcluiUsuarioRecep;
    GradeCompanheiraLigada* Q_PermissoesControleVida;

    // The coded field of a code column (ID_PALLET_RECEPCAO_PRODUTO, CODIGO_SETOR, ...).
    CampoCodificadoLigado* Campo(const char* coluna) const;

    // Exit rules of the custom coded fields.
    void dbPalletRecepcaoPrdExit();
    void Edit_CodigoSetorExit();
    void Edt_CodigoMotivoBloqueioExit();

    // Enabling rules.
    void HabilitaPalletizacaoRecepcao();
    void HabilitaAlmoxarifadoPadraoRecepcao();
    void chbFormaDevolucaoClick();
    void HabilitaBloqueioDevolucao(bool ligado);
    void CkB_AtivaBloqueioAutomaticoEtiquetasClick();

    void btnUsuarioPermissaoPedidoClick();
    void btnExcluiUsuarioRecepClick();

    void ContribuiExibicao(SequenciaPassos& passos);

  private:
    QWidget* criaGeral();
    QWidget* criaDevolucao();
    QWidget* criaPermissoes();
    CampoCodificadoLigado* cria(std::size_t indice, QWidget* pai);

    QWidget& folha_;
    RegistroDetalhe& registro_;
    db::Query& observacao_;
    db::DataSource& fonteObservacao_;
    std::vector<CampoCodificadoLigado*> campos_;
};

}  // namespace korva::parametros
