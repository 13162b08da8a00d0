#pragma once

// TF_ParametrosVendaDetalhe: the detail screen of one company's sales parameters. It edits
// the current row of the list screen's MainTable; the shell holds the company chooser, the
// page set, the state the pages share, and the ordered show and save sequences into which
// each page puts its own steps.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "db/data_source.h"
#include "db/query.h"
#include "framework/forms/detail_grid.h"
#include "parametros/detail/contas_icms.h"
#include "parametros/detail/sequencia_passos.h"
#include "parametros/patterns/registro_detalhe.h"
#include "parametros/registro/telas.h"

class QDialog;
class QFrame;
class QLabel;
class QTabWidget;
class QToolButton;

namespace korva::framework {
class DBLookupComboBox;
class TF_PesquisaGlobalXE;
}  // namespace korva::framework

namespace korva::parametros {

class FerramentasDetalhe;
class PaginaAnaliseCredito;
class PaginaCreditoCobranca;
class PaginaDevolucao;
class PaginaEstoque;
class PaginaCertificadoInspecao;
class PaginaExpedicao;
class PaginaFrete;
class PaginaFaturamento;
class FaturamentoFundeinfra;
class PaginaIntegracao;
class PaginaRecepcaoProdutos;
class PaginaIcms;
class PaginaParametrosGerais;
class PaginaPedido;
class TF_ParametrosVenda;

inline constexpr const char* kCaptionParametrosVendaDetalhe =
    "Detalhes Parâmetros Módulo de Vendas";

class TF_ParametrosVendaDetalhe : public framework::TCF_DetailGridXE,
                                  public RegistroDetalhe,
                                  public TelaDetalhe {
    Q_OBJECT
  public:
    // FormCreate: the base creation, the pages, the sub-dialogs.
    explicit TF_ParametrosVendaDetalhe(TF_ParametrosVenda& lista);
    // FormDestroy: the sub-dialogs are released with the screen.
    ~TF_ParametrosVendaDetalhe() override;

    TF_ParametrosVenda& Lista() const { return lista_; }

    // Room for the largest page without scrolling, where the screen has it.
    QSize sizeHint() const override;

    // Header: the company chooser over Q_Empresa, bound to CODIGO_EMPRESA of the record.
    QFrame* pnlEmpresa;
    QLabel* lblEmpresa;
    framework::DBLookupComboBox* DBLookupComboBox1;
    db::Query Q_Empresa;
    db::DataSource DS_Empresa;
    // This workstation's scale parameters (chamber addressing).
    db::Query Q_PermiteCamara;

    // The page set; each page's controls are added by that page.
    QTabWidget* PageControl1;
    QWidget* TabSheet2;               // "Parâmetros Gerais"
    QWidget* tabEstoqueCentralizado;  // "Estoque"
    QWidget* TabSheet7;               // "Pedido"
    QWidget* TabSheet5;               // "Faturamento"
    QWidget* TabSheet6;               // "Frete"
    QWidget* TabSheetExp;             // "Expedição"
    QWidget* TabSheet15;              // "Recepção de Produtos"
    QWidget* TabSheet8;               // "ICMS"
    QWidget* TabSheet9;               // "Crédito e Cobrança"
    QWidget* TabSheet10;              // "Certificado Inspeção Sanitária"
    QWidget* TabSheet24;              // "Devolução Nota de Saída"
    QWidget* tabRoteirizacao;         // "Integração"

    // The pages built so far; their controls live on the sheets above.
    PaginaParametrosGerais* paginaParametrosGerais = nullptr;
    PaginaEstoque* paginaEstoque = nullptr;
    PaginaPedido* paginaPedido = nullptr;
    PaginaFrete* paginaFrete = nullptr;
    PaginaFaturamento* paginaFaturamento = nullptr;
    PaginaExpedicao* paginaExpedicao = nullptr;
    PaginaRecepcaoProdutos* paginaRecepcaoProdutos = nullptr;
    PaginaCertificadoInspecao* paginaCertificadoInspecao = nullptr;
    PaginaDevolucao* paginaDevolucao = nullptr;
    PaginaIcms* paginaIcms = nullptr;
    PaginaCreditoCobranca* paginaCreditoCobranca = nullptr;
    // The sub-page "Análise Crédito" of "Crédito e Cobrança".
    PaginaAnaliseCredito* paginaAnaliseCredito = nullptr;
    // The sub-page " Fundeinfra " of "Faturamento".
    FaturamentoFundeinfra* faturamentoFundeinfra = nullptr;
    PaginaIntegracao* paginaIntegracao = nullptr;

    // Read at each showing by the pages that need them.
    int plano_contas_unificado = 0;
    bool vValidaObjetoCustoDaContaContabil = false;
    int permite_enderecar_camara = 0;
    std::string nomeTerminal;

    // The accounting accounts of the ICMS page and their routines (verifica_conta_contabil,
    // verifica_conta_contabil_st_antecipado), also run by the show and the save validation.
    ContasIcms contasIcms;

    // The sub-dialogs the screen owns (the observation of the sanitary certificate, the
    // additional-data history, the suppliers per state), created when first asked for (the
    // certificate's with its page) and released with the screen. Each page that brings one
    // adds its factory to the screen's table of sub-dialogs.
    std::vector<std::unique_ptr<QDialog>> SubDialogos;
    QDialog* SubDialogo(const QString& objectName);

    // A page is built when it is first shown: its controls, declarations and show steps. Its
    // show steps run at once when the screen was shown already (after the show's own steps
    // when a show is running), else in the show. Whatever needs a page before then (the save's
    // checks, a rule that focuses a control, "&Verifica", the tools, the screenshots) makes it
    // exist here; `folha` is the objectName of a main page, null (or another name) every page.
    void ConstroiPaginas(const char* folha = nullptr) override;
    void ConstroiPagina(QWidget* folha);
    bool PaginaConstruida(const QWidget* folha) const;

    // The DANFE additional-data text as the billing page's memo holds it, lines joined by
    // line breaks; nullopt while no page shows the memo (the record's own column is written
    // then). A page that owns the memo sets DanfeMemoText.
    std::function<std::string()> DanfeMemoText;
    std::optional<std::string> TextoDadosAdicionaisDanfe() const override;

    // Close-up and exit of the company chooser: the chosen company becomes the record's.
    void DBLookupComboBox1CloseUp();
    // A change of the main page.
    void PageControl1Change(int index);
    // While the list screen's record is edited or inserted: price tables sharing a number
    // (within the company with the flag, across companies without) are refused with a
    // warning and SilentAbort.
    void ExisteInconsistenciaNumeroTabela(bool Descentralizada, double CODIGO_EMPRESA);

    // Rules of the pages that may refuse a close (true: the screen may close); they run
    // before the base close handling.
    std::vector<std::function<bool()>> GuardasFechamento;
    // Rules of the pages run when the close goes ahead, after the base close handling, with
    // the user's answer to the save question (No: discard the changes; Yes: the record was
    // saved; none when nothing was asked).
    std::vector<std::function<void(QMessageBox::StandardButton resposta)>> AoFechar;
    // Rules of the pages run when the main page changes, with the new page.
    std::vector<std::function<void(QWidget*)>> AoMudarPagina;

    // The ordered steps of the show and of the save, as the shell and the pages gave them.
    const SequenciaPassos& PassosExibicao() const { return passosExibicao_; }
    const SequenciaPassos& PassosGravacao() const { return passosGravacao_; }
    SequenciaPassos& PassosExibicao() { return passosExibicao_; }
    SequenciaPassos& PassosGravacao() { return passosGravacao_; }

    // RegistroDetalhe: what the pages edit.
    db::Query& Registro() const override;
    db::DataSource& FonteRegistro() const override;
    framework::TF_PesquisaGlobalXE& Pesquisa() const override;
    // The record's company; before a new record has one, the company the chooser shows.
    db::Value EmpresaEscolhida() const override;
    // The save of "&Grava" without closing the screen; a new record goes on in alteration.
    void GravaTela() override;

    // TelaDetalhe: what the save validation reaches of the screen.
    QWidget& Janela() override { return *this; }
    int PlanoContasUnificado() const override { return plano_contas_unificado; }
    ContasIcms& ContasContabeisIcms() override { return contasIcms; }
    std::optional<db::Value> NomeEmpresaListada(const db::Value& empresa) override;
    const db::Query* ClientesSafeTrace() const override;

    // "&Verifica": every save rule checked on the record as it stands, nothing written, every
    // problem listed at once.
    QToolButton* B_Verifica;
    // The administrator's tools after it: find a parameter (Ctrl+F), history, compare, copy,
    // export and import.
    FerramentasDetalhe* Ferramentas = nullptr;

    // The handlers of the toolbar, public so that the host's shortcuts and tests reach them.
    void B_GravaClick() override;
    void B_NovoClick() override;
    void B_VerificaClick();

  protected:
    void FormShow(QObject* sender) override;
    // The close guards of the pages, then the base close handling.
    bool FormCloseQuery() override;
    bool FormClose() override;

  private:
    // One line of the shell's step tables; a null action declares a step of a page not
    // built yet.
    struct PassoDeclarado {
        int numero;
        const char* descricao;
        void (TF_ParametrosVendaDetalhe::*executa)() = nullptr;
    };
    static const PassoDeclarado kPassosExibicao[];
    static const PassoDeclarado kPassosGravacao[];
    void adiciona(SequenciaPassos& passos, const PassoDeclarado& passo);

    void criaFolhas();
    void constroiPagina(std::size_t indice);
    // The steps of the built pages (only of the page on `so` when given), in the screen's order.
    void contribuiExibicao(SequenciaPassos& passos, const QWidget* so);
    void montaPassosExibicao();
    void montaPassosGravacao();
    // The pages whose save checks read the record and have something to check are built
    // before the save runs (a page never built has no edits of its own to post).
    void constroiPaginasDaGravacao();

    // Show steps of the shell itself.
    void reabreObservacao();           // 1
    void preparaModo();                // 6
    void exibicaoBase();               // 10
    void abreListas();                 // 11
    void lePlanoContas();              // 16
    void lePermiteCamara();            // 34
    void padroesFundeinfra();          // 44
    void marcaValidacaoObjetoCusto();  // 45
    // Save steps of the shell itself.
    void gravaObservacaoAntes();   // 8
    void gravacaoBase();           // 9
    void gravaObservacaoDepois();  // 10

    // Shows the session's company in the chooser without writing it yet.
    void mostraEmpresaDaSessao();

    TF_ParametrosVenda& lista_;
    std::vector<bool> construidas_;  // by the order of the main pages
    bool exibida_ = false;           // the show ran at least once
    bool exibindo_ = false;
    std::vector<SequenciaPassos> exibicoesPendentes_;  // pages built during a show
    SequenciaPassos passosExibicao_;
    SequenciaPassos passosGravacao_;
    QObject* senderExibicao_ = nullptr;
    mutable framework::TF_PesquisaGlobalXE* pesquisaPropria_ = nullptr;
};

}  // namespace korva::parametros
