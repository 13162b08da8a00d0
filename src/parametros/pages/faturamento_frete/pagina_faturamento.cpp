/*
 * Builds the "Faturamento" page inside the screen's sheet: a scroll area holding the billing grid
 * over a ten-tab set, whose sheets are handed to the parts that fill them. The expedition
 * auto-text field and the invoice observation rows are built here directly. Tab changes reload
 * three parts and then run the rules other code appends to AoMudarSubpagina. The page's show and
 * save steps are gathered into a SequenciaPassos from the parts and from a few steps of its own.
 */
#include "parametros/pages/faturamento_frete/pagina_faturamento.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "db/abort.h"
#include "db/field.h"
#include "db/query.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/db_memo.h"
#include "framework/controls/property_grid.h"
#include "framework/forms/conteudo_rolavel.h"
#include "framework/handler_guard.h"
#include "framework/message_box.h"
#include "parametros/detail/sequencia_passos.h"
#include "parametros/pages/faturamento_frete/faturamento_cancelamento.h"
#include "parametros/pages/faturamento_frete/faturamento_danfe.h"
#include "parametros/pages/faturamento_frete/faturamento_frete.h"
#include "parametros/pages/faturamento_frete/faturamento_grade.h"
#include "parametros/pages/faturamento_frete/faturamento_importacao_nota.h"
#include "parametros/pages/faturamento_frete/faturamento_nfe.h"
#include "parametros/pages/faturamento_frete/faturamento_series_documento.h"
#include "parametros/pages/faturamento_frete/faturamento_volume.h"
#include "parametros/patterns/campo_codificado.h"
#include "parametros/patterns/controles_declarativos.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// The expedition auto-text field. Its lookup lists only auto-texts joined to notification process
// 7, and its exit is Personalizada, so the constructor must hook SaidaPersonalizada to
// dbedtAutoTextoExit or no description is ever written.
const CampoCodificado kAutoTextoExpedicao{
    .coluna = "ID_AUTO_TEXTO_EXPED_FAT_EMAIL",
    .edit = "dbedtAutoTexto",
    .botao = "spbPesquisarAutoTexto",
    .colunaDescricao = "DESC_AUTO_TXT_EXPED_FAT_EMAIL",
    .fonte = {"KORVA.AUTO_TEXTO", "NOME", "ID_AUTO_TEXTO"},
    .textoPesquisa =
        "SELECT AT.ID_AUTO_TEXTO AS \"Código\", AT.NOME AS \"Nome\", AT.ASSUNTO AS "
        "\"Assunto\", AT.MENSAGEM AS \"Mensagem\", AT.ID_PROCESSO_NOTIFICACAO AS "
        "\"Id Processo Notificação\", PN.DESCRICAO AS \"Descrição\" FROM "
        "KORVA.AUTO_TEXTO AT, KORVA.PROCESSO_NOTIFICACAO PN WHERE "
        "AT.ID_PROCESSO_NOTIFICACAO = PN.ID_PROCESSO_NOTIFICACAO(+) AND "
        "PN.ID_PROCESSO_NOTIFICACAO = 7",
    .saida = SaidaCodigo::Personalizada,
    .descricao = "dbTxtDescricaoAutoTexto",
};

// Validation query: a row comes back only when the typed id belongs to the given process, and its
// NOME becomes the description.
constexpr const char* kSqlAutoTextoDoProcesso =
    "SELECT AT.ID_AUTO_TEXTO, AT.NOME FROM KORVA.AUTO_TEXTO AT, KORVA.PROCESSO_NOTIFICACAO PN "
    "WHERE AT.ID_PROCESSO_NOTIFICACAO = PN.ID_PROCESSO_NOTIFICACAO(+) AND "
    "PN.ID_PROCESSO_NOTIFICACAO = :ID_PROCESSO_NOTIFICACAO AND AT.ID_AUTO_TEXTO = :ID_AUTO_TEXTO";

// One observation row: the record column it edits, the control's objectName and the caption of its
// label.
struct EditObservacao {
    const char* coluna;
    const char* nome;
    const char* legenda;
};

const EditObservacao kObservacaoPauta{"OBSERVACAO_NOTA_PAUTA", "DBEdit47",
                                      "Observação para Notas na Pauta"};
const EditObservacao kObservacaoCorpo{"OBSERVACAO_CORPO_NOTA", "DBMemo1", "Observação Corpo Nota"};
const EditObservacao kObservacaoEntrega{"OBSERVACAO_LOCAL_ENTREGA", "DBEdit55",
                                        "Observação Local de Entrega"};
// Passed to SetMaxLength of the body memo; the two single-line observations get no limit here.
constexpr int kMaximoObservacaoCorpo = 400;
// Keeps the grid readable when the tab set competes for height; below this the scroll area scrolls
// instead.
constexpr int kAlturaMinimaGrade = 230;

}  // namespace

// Order matters: PageControl4 must exist before criaSubpagina adds sheets, and each sheet must
// exist before the part built on it. The two callbacks are moved into their parts, so the
// parameters are empty afterwards.
PaginaFaturamento::PaginaFaturamento(QWidget& folha, RegistroDetalhe& registro,
                                     std::function<int()> permiteEnderecarCamara,
                                     std::function<void()> abreHistorico)
    : QObject(&folha), registro_(registro) {
    setObjectName(QStringLiteral("PaginaFaturamento"));
    // The grid takes the upper half and the sub-pages the lower; on a short screen the page
    // scrolls rather than squeezing the grid.
    auto* rolagem = new QScrollArea(&folha);
    rolagem->setObjectName(QStringLiteral("scrFaturamento"));
    rolagem->setFrameShape(QFrame::NoFrame);
    QWidget* conteudo = framework::CriaConteudoRolavel(*rolagem);
    auto* layoutFolha = new QVBoxLayout(&folha);
    layoutFolha->setContentsMargins(0, 0, 0, 0);
    layoutFolha->addWidget(rolagem);
    auto* coluna = new QVBoxLayout(conteudo);
    Grade = new FaturamentoGrade(*conteudo, registro);
    Grade->DBVerticalGrid_Faturamento->setMinimumHeight(kAlturaMinimaGrade);
    // Grid and tab set both take stretch 1, so spare height is split evenly between them.
    coluna->addWidget(Grade->DBVerticalGrid_Faturamento, 1);
    PageControl4 = new QTabWidget(conteudo);
    PageControl4->setObjectName(QStringLiteral("PageControl4"));
    // Tabs a little tighter than the style's, as the main page set's; where the ten captions
    // still do not fit, the row scrolls.
    PageControl4->setUsesScrollButtons(true);
    PageControl4->setElideMode(Qt::ElideNone);
    PageControl4->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 6px; }"));
    coluna->addWidget(PageControl4, 1);

    // Tabs are added in this order, so a tab's index in PageControl4 follows it. tbsFundeinfra
    // gets no part here.
    TabSheet18 = criaSubpagina("TabSheet18", "Espécie / Série Notas Fiscais");
    TabSheet19 = criaSubpagina("TabSheet19", "Cancelamento Nota");
    TabArquivoExpedicao = criaSubpagina("TabArquivoExpedicao", "Arquivo Expedição");
    TabSheet20 = criaSubpagina("TabSheet20", "Nota Fiscal Eletrônica");
    tbsFundeinfra = criaSubpagina("tbsFundeinfra", " Fundeinfra ");
    TabSheet23 = criaSubpagina("TabSheet23", "Importação Nota Saída (Genérica)");
    tsDadosAdicionaisDanfe = criaSubpagina("tsDadosAdicionaisDanfe", "Dados Adicionais Danfe");
    tsVolumeProduto = criaSubpagina("tsVolumeProduto", "Volume por Produto");
    tabObservacaoNota = criaSubpagina("tabObservacaoNota", "Observações Nota");
    tbFrete = criaSubpagina("tbFrete", "Frete");

    EspecieSerie = new FaturamentoEspecieSerie(*TabSheet18, registro);
    Cancelamento =
        new FaturamentoCancelamento(*TabSheet19, registro, std::move(permiteEnderecarCamara));
    criaArquivoExpedicao();
    Nfe = new FaturamentoNfe(*TabSheet20, registro);
    Danfe = new FaturamentoDanfe(*tsDadosAdicionaisDanfe, registro, std::move(abreHistorico));
    Volume = new FaturamentoVolume(*tsVolumeProduto, registro);
    ImportacaoNota = new FaturamentoImportacaoNota(*TabSheet23, registro);
    Frete = new FaturamentoFrete(*tbFrete, registro);
    criaObservacoes();

    // Connected last, once every sheet and part is set, because PageControl4Change compares
    // against the sheet pointers and calls into Volume, ImportacaoNota and Frete.
    connect(PageControl4, &QTabWidget::currentChanged, this, [this](int index) {
        framework::RunHandler([this, index] { PageControl4Change(index); });
    });
}

// Creates a sheet owned by PageControl4 and appends it as a tab, returning it so the caller can
// keep it.
QWidget* PaginaFaturamento::criaSubpagina(const char* nome, const char* legenda) {
    auto* folha = new QWidget(PageControl4);
    folha->setObjectName(TextoUtf8(nome));
    PageControl4->addTab(folha, TextoUtf8(legenda));
    return folha;
}

// One group with the auto-text field on row 0. Column 3 takes the spare width.
void PaginaFaturamento::criaArquivoExpedicao() {
    auto* coluna = new QVBoxLayout(TabArquivoExpedicao);
    auto* grupo =
        new QGroupBox(QStringLiteral("Envia Arquivo da Expedição por E-mail no Faturamento"),
                      TabArquivoExpedicao);
    grupo->setObjectName(QStringLiteral("gbxArquivoExpedicao"));
    auto* grade = new QGridLayout(grupo);
    grade->setColumnStretch(3, 1);
    AutoTextoExpedicao = new CampoCodificadoLigado(kAutoTextoExpedicao, registro_, grupo);
    // Matches SaidaCodigo::Personalizada in kAutoTextoExpedicao: the field calls this lambda on
    // exit instead of its own description lookup.
    AutoTextoExpedicao->SaidaPersonalizada = [this](CampoCodificadoLigado& c) {
        dbedtAutoTextoExit(c);
    };
    PoeCampoCodificado(*grade, 0, "Auto Texto", *AutoTextoExpedicao);
    coluna->addWidget(grupo);
    coluna->addStretch();
}

// Three rows bound to the record's data source, label in column 0 and control in column 1. The
// body observation is a memo with a length cap and an always-visible scroll bar. Its label is
// top-aligned because the memo is taller than a line.
void PaginaFaturamento::criaObservacoes() {
    db::DataSource& fonte = registro_.FonteRegistro();
    auto* grade = new QGridLayout(tabObservacaoNota);
    int linha = 0;
    for (const EditObservacao* item : {&kObservacaoPauta, &kObservacaoCorpo, &kObservacaoEntrega}) {
        QWidget* controle = nullptr;
        if (item == &kObservacaoCorpo) {
            auto* memo = new framework::DBMemo(tabObservacaoNota);
            memo->SetDataSource(&fonte);
            memo->SetDataField(item->coluna);
            memo->SetMaxLength(kMaximoObservacaoCorpo);
            memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            controle = memo;
        } else {
            auto* edit = new framework::DBEdit(tabObservacaoNota);
            edit->SetDataSource(&fonte);
            edit->SetDataField(item->coluna);
            controle = edit;
        }
        controle->setObjectName(TextoUtf8(item->nome));
        auto* rotulo = CriaRotulo(item->legenda, tabObservacaoNota);
        // The buddy makes the label's mnemonic move focus to its control.
        rotulo->setBuddy(controle);
        grade->addWidget(rotulo, linha, 0,
                         item == &kObservacaoCorpo ? Qt::AlignTop : Qt::Alignment());
        grade->addWidget(controle, linha, 1);
        ++linha;
    }
    // The stretch sits on the row after the last, row 3 for the three items, so the rows stay at
    // the top of the sheet.
    grade->setRowStretch(linha, 1);
}

// A null id clears the description without querying. Otherwise the query checks the id against
// process 7. An id outside it shows the error, puts focus back on the code edit and calls
// db::Abort before any description is written.
void PaginaFaturamento::dbedtAutoTextoExit(CampoCodificadoLigado& campo) {
    const db::Value id =
        registro_.Registro().FieldByName("ID_AUTO_TEXTO_EXPED_FAT_EMAIL").AsVariant();
    if (id.isNull()) {
        campo.EscreveDescricao(std::nullopt);
        return;
    }
    db::Query texto(registro_.Registro().GetConnection());
    texto.SetSQLText(kSqlAutoTextoDoProcesso);
    texto.ParamByName("ID_PROCESSO_NOTIFICACAO").SetValue(db::Value(7));
    texto.ParamByName("ID_AUTO_TEXTO").SetValue(id);
    texto.Open();
    if (texto.IsEmpty()) {
        framework::MensagemErro(QStringLiteral(
            "Código Auto Texto informado não pertence ao Processo de Notificação 7 - Comercial!"));
        campo.Codigo()->setFocus(Qt::OtherFocusReason);
        db::Abort();
    }
    campo.EscreveDescricao(texto.FieldByName("NOME").AsString());
}

// QTabWidget::widget returns nullptr for an index out of range, such as -1 when no tab is current.
// No reload then matches, and every rule receives nullptr.
void PaginaFaturamento::PageControl4Change(int index) {
    QWidget* subpagina = PageControl4->widget(index);
    if (subpagina == tsVolumeProduto) Volume->Recarrega();
    if (subpagina == TabSheet23) ImportacaoNota->Recarrega();
    if (subpagina == tbFrete) Frete->AoMostrar();
    for (const auto& regra : AoMudarSubpagina) regra(subpagina);
}

// The grid is prepared when the main page set shows this page, and its lists are closed when
// another page takes over.
void PaginaFaturamento::PaginaPrincipalMudou(bool estaPagina) {
    if (estaPagina) {
        Grade->AoMostrarPagina();
    } else {
        Grade->FechaListas();
    }
}

// The parts add their steps first, then this page adds steps 21, 33 and 35. Step 35 runs the
// physical-reception handler before the automatic-return handler that step 33 also runs on its
// own.
void PaginaFaturamento::ContribuiExibicao(SequenciaPassos& passos) {
    Nfe->ContribuiExibicao(passos);
    Grade->ContribuiExibicao(passos);
    ImportacaoNota->ContribuiExibicao(passos);
    Frete->ContribuiExibicao(passos);
    passos.Adiciona(21, "Faturamento: sub-página Espécie / Série Notas Fiscais",
                    [this] { PageControl4->setCurrentWidget(TabSheet18); });
    passos.Adiciona(33, "Faturamento: destino do retorno automático",
                    [this] { Cancelamento->cxRetornoAutomaticoClick(); });
    passos.Adiciona(35, "Faturamento: recepção física ou retorno automático", [this] {
        Cancelamento->chkExigeRecpFisRetEstCancelamentoClick();
        Cancelamento->cxRetornoAutomaticoClick();
    });
}

// Only NF-e and the note import contribute save steps.
void PaginaFaturamento::ContribuiGravacao(SequenciaPassos& passos) {
    Nfe->ContribuiGravacao(passos);
    ImportacaoNota->ContribuiGravacao(passos);
}

}  // namespace korva::parametros
