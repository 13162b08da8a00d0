#pragma once

// The page "Crédito e Cobrança" of the detail screen: the company's rules for blocking and
// unblocking customers automatically, the largest accumulation (CISP) and largest exposure
// computations, credit analysis, the users who may delete collection comments and the daily
// notice of titles falling due. Five of its routines run as daily database jobs: the page
// shows their job and lets the user choose the time; the save moves the jobs.

#include <QObject>
#include <functional>
#include <vector>

class QPushButton;
class QTabWidget;
class QWidget;

namespace korva::framework {
class DBCheckBox;
class DBEdit;
}  // namespace korva::framework

namespace korva::parametros {

class CaixaHabilitadoraLigada;
class CampoCodificadoLigado;
class RegistroDetalhe;
class RotinaInadimplencia;
class SequenciaPassos;
class UsuariosCobranca;

class PaginaCreditoCobranca : public QObject {
    Q_OBJECT
  public:
    // Builds the page inside `folha` (the screen's TabSheet9). `podeAlterar` tells whether
    // the user has the alter right now: the users of the collection follow-up are written at
    // once, so without it their buttons stay off.
    PaginaCreditoCobranca(QWidget& folha, RegistroDetalhe& registro,
                          std::function<bool()> podeAlterar);
    ~PaginaCreditoCobranca() override;

    QTabWidget* PageControlCredito;
    QWidget* tsBloqueioDesbloqueio;
    QWidget* tsMaiorAcumulo;
    QWidget* tsAnaliseCredito;  // left empty here: the credit analysis lays itself out in it
    QWidget* tsAcompanhamentoCobranca;
    QWidget* tsLembreteVencimento;

    framework::DBCheckBox* chkAtivarControlePontualidade;
    framework::DBCheckBox* chkAtivarBloqueioPorInadimplencia;
    framework::DBCheckBox* chkAtivarBloqueioInatividade;
    framework::DBCheckBox* chkDesbloqueioRede;
    framework::DBCheckBox* DBChkValidarExistenciaTitulosVencidos;
    framework::DBCheckBox* DBCheckBox4;  // "Bloquear Cliente na Alteração"
    framework::DBCheckBox* chkAtivarAcumulo;
    framework::DBCheckBox* DBPermiteOutroExcluir;
    framework::DBCheckBox* chkJob;
    framework::DBEdit* edtRotinaBloqueioInadimplencia;
    framework::DBEdit* edtHrExec;
    QPushButton* btnEmpresasAcumulo;
    QPushButton* btnReprocessarAcumulo;
    QPushButton* btnEmpresasExposicao;
    QPushButton* btnReprocessarExposicao;
    UsuariosCobranca* Usuarios;

    // What the accumulation and exposure buttons open; a hook not set does nothing. Both
    // "Empresas" buttons open the participating companies.
    std::function<void()> AbreReprocessarMaiorAcumulo;
    std::function<void()> AbreReprocessarMaiorExposicao;
    std::function<void()> AbreParticipaCreditoCobranca;
    // Run when "Análise Crédito" becomes the current sub-page.
    std::function<void()> AnaliseCreditoAtivada;

    // The coded field of a code column (CODIGO_SITUACAO, ID_AUTO_TEXTO, ...).
    CampoCodificadoLigado* Campo(const char* coluna) const;
    // The enabling rule of the check box of that objectName.
    CaixaHabilitadoraLigada* Regra(const char* caixa) const;

    void chkJobClick();
    void chkAtivarControlePontualidadeClick();

    // The page's share of the screen's show (steps 2, 3, 12, 13, 14, 20, 27, 30, 43) and of
    // its save (step 4: the accumulation job's hour).
    void ContribuiExibicao(SequenciaPassos& passos);
    void ContribuiGravacao(SequenciaPassos& passos);
    // Save step 4: the accumulation switched on needs an hour typed ("informe uma hora").
    void VerificaHoraMaiorAcumulo();

  private:
    QWidget* novaSubPagina(const char* nome, const char* legenda);
    void ligaRegras();
    // The box shows the record again and its rule runs, nothing written.
    void mostraDoRegistro(framework::DBCheckBox& caixa);

    QWidget& folha_;
    RegistroDetalhe& registro_;
    std::function<bool()> podeAlterar_;
    std::vector<CampoCodificadoLigado*> campos_;
    std::vector<CaixaHabilitadoraLigada*> regras_;
    RotinaInadimplencia* rotina_ = nullptr;
};

}  // namespace korva::parametros
