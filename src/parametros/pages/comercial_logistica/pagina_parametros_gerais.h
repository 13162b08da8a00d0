#pragma once

// The page "Parâmetros Gerais" of the detail screen: exchange limit, default carrier,
// warehouse and price table, commission and discount behaviour, romaneio dating, and the
// bottom page set with the transfer settings, the customer pre-registration requirements
// and the two user permission lists (written at once, beside the record).

#include <QObject>
#include <vector>

class QGroupBox;
class QTabWidget;
class QToolButton;
class QWidget;

namespace korva::framework {
class DBCheckBox;
class DBEdit;
class DBRadioGroup;
}  // namespace korva::framework

namespace korva::parametros {

class CaixaHabilitadoraLigada;
class CampoCodificadoLigado;
class GradeCompanheiraLigada;
class RegistroDetalhe;
class SequenciaPassos;

class PaginaParametrosGerais : public QObject {
    Q_OBJECT
  public:
    // Builds the page's controls inside `folha` (the screen's TabSheet2).
    PaginaParametrosGerais(QWidget& folha, RegistroDetalhe& registro);
    ~PaginaParametrosGerais() override;

    QWidget& Folha() const { return folha_; }

    framework::DBEdit* DBEdit4;  // exchange limit: the first field of an existing record
    framework::DBRadioGroup* DBRG_CondicaoDesconto;
    framework::DBCheckBox* DBCHK_LimitarDias;
    framework::DBEdit* DBEDT_DiasLimiteRomaneio;

    QTabWidget* PGC_Bottom;
    QWidget* tabTransferencia;
    QWidget* tabPreCadastroCliente;
    QWidget* tabPermissoes;
    QGroupBox* GBX_RemocaoPedidos;
    QGroupBox* GBX_CancelRomaneio;
    QToolButton* btnAddUsuarioRecep;
    QToolButton* B_ExcluiUserRemovePedido;
    QToolButton* B_AddUserCancelRomaneio;
    QToolButton* B_ExcluiUserCancelRomaneio;

    GradeCompanheiraLigada* Q_RemocaoPedido;
    GradeCompanheiraLigada* Q_CancelamentoRomaneio;

    // The coded field of a code column (SEQUENCIAL_TRANSPORTADORA, NUMERO_TABELA, ...).
    CampoCodificadoLigado* Campo(const char* coluna) const;

    // The price table of the stock: describes the number and fills TABELA_PRECO_ESTOQUE.
    void DBEdit46Exit();
    // The romaneio day limit: the days edit follows its box.
    void DBCHK_LimitarDiasClick();
    void btnAddUsuarioRecepClick();
    void B_ExcluiUserRemovePedidoClick();
    void B_AddUserCancelRomaneioClick();
    void B_ExcluiUserCancelRomaneioClick();

    // The page's share of the screen's show: the permission lists reopened (step 28) and the
    // bottom page set prepared (step 31), besides the day limit's initial state.
    void ContribuiExibicao(SequenciaPassos& passos);
    void ReabrePermissoes();
    void PreparaPGC_Bottom();

  private:
    QWidget* criaTopo(QWidget& pai);
    QWidget* criaBottom(QWidget& pai);
    QWidget* criaPermissoes(QWidget& pai);

    QWidget& folha_;
    RegistroDetalhe& registro_;
    std::vector<CampoCodificadoLigado*> campos_;
    CaixaHabilitadoraLigada* limiteDias_ = nullptr;
};

}  // namespace korva::parametros
