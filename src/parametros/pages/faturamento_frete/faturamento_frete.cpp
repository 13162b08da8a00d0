/*
 * Builds the freight sub-page of the billing page as two tabs: "Geral", whose controls are bound
 * to the company record's data source, and "Modalidade", a grid over the master list of freight
 * modalities. The constructor wires the declarative rule objects only after the tabs exist,
 * because those objects are handed the built controls. The two checkbox rules chain: the retention
 * box that the closing rule governs is itself the box of the retention rule. Adding and deleting
 * modalities go through the detail dialog and require the record's alter permission, and a
 * deletion is refused while any company's FRETE_PADRAO still names the row. Display steps 18, 25
 * and 28 rerun both rules and reopen the two queries.
 */
#include "parametros/pages/faturamento_frete/faturamento_frete.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "db/abort.h"
#include "db/field.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/db_grid.h"
#include "framework/controls/db_lookup_combo_box.h"
#include "framework/controls/db_radio_group.h"
#include "framework/handler_guard.h"
#include "framework/message_box.h"
#include "parametros/detail/sequencia_passos.h"
#include "parametros/pages/faturamento_frete/parametros_venda_detalhe_modalidade_frete.h"
#include "parametros/patterns/caixa_habilitadora.h"
#include "parametros/patterns/campo_codificado.h"
#include "parametros/patterns/controles_declarativos.h"
#include "parametros/patterns/grade_companheira.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// List for the default-modality combo, limited to the codes in the IN clause. The code is turned
// into text so that it matches the key the combo uses. The label is "code - description", cut to
// 120 characters: code 1 with description "X" shows as "1 - X".
constexpr const char* kSqlModalidadePadrao =
    "SELECT /*PRG#4512*/ TO_CHAR(CODIGO_MODALIDADE_FRETE) CODIGO_MODALIDADE_FRETE, "
    "SUBSTR(CODIGO_MODALIDADE_FRETE||' - '||DESCRICAO,1,120) DESC_MODALIDADE FROM "
    "KORVA_FIS.MODALIDADE_FRETE_NFE WHERE CODIGO_MODALIDADE_FRETE IN (0,1,2,3,4,9)";

// Whether any company's record takes the modality as its default.
constexpr const char* kSqlModalidadeEmUso =
    "SELECT /*PRG#4512*/ COUNT(*) FROM KORVA_VEN.PARAMETROS P WHERE P.FRETE_PADRAO = "
    ":CODIGO_MODALIDADE_FRETE";
// Shown by the delete button when the usage count is above zero; the row is then left in place.
constexpr const char* kMensagemModalidadeEmUso =
    "Atenção! Esta Modalidade de Frete é a Modalidade de Frete Padrão de uma empresa e não "
    "pode ser excluída.";

// Companion grid over the master list. TO_NUMBER makes the codes sort numerically, so 9 comes
// before 10 instead of after it. DECODE turns the transport letters P, T and X into labels, and
// any other letter gives an empty label. No sequence name is given for the identifier column.
const GradeCompanheira kModalidades{
    .query = "Q_ModalidadeFrete",
    .sql =
        "SELECT /*PRG#4512*/ M.*, DECODE(M.TIPO_TRANSPORTE, 'P', 'Próprio', 'T', "
        "'Terceiro', 'X', '-') TIPO_TRANSPORTE_DESC FROM KORVA_FIS.MODALIDADE_FRETE_NFE M "
        "ORDER BY TO_NUMBER(M.CODIGO_MODALIDADE_FRETE) ASC",
    .tabela = "KORVA_FIS.MODALIDADE_FRETE_NFE",
    .colunaId = "CODIGO_MODALIDADE_FRETE",
    .sequencia = "",
    .colunasDescricao = {"TIPO_TRANSPORTE_DESC"},
    .colunas = {{"CODIGO_MODALIDADE_FRETE", "Código"},
                {"DESCRICAO", "Descrição"},
                {"TIPO_TRANSPORTE_DESC", "Tipo Transporte"}},
    .aplicacao = AplicacaoGrade::NaGravacao,  // the dialog's save writes the row
    // The master list is shared by all companies.
    .colunaEmpresa = "",
};

// A modality needs its code, description and transport type, in this order.
const std::pair<const char*, const char*> kExigidosModalidade[] = {
    {"CODIGO_MODALIDADE_FRETE", "Atenção! É necessário informar a Código da Modalidade do Frete."},
    {"DESCRICAO", "Atenção! É necessário informar a Descrição da Modalidade do Frete."},
    {"TIPO_TRANSPORTE", "Atenção! É necessário informar a Tipo Transporte da Modalidade do Frete."},
};

// Coded CFOP field for the ICMS retention. Both the lookup and the search dialog are limited to
// operation natures with OPERACAO = 'S', and the search lists them by name. A code that is not
// found raises the message below.
const CampoCodificado kCfop{
    .coluna = "RETENCAO_ICMS_FRETE_CFOP",
    .edit = "edtCFOPICMSFrete",
    .botao = "btnCFOPICMSFrete",
    .colunaDescricao = "RETENCAO_ICMS_FRETE_CFOP_DESC",
    .fonte = {"KORVA_MAT.NATUREZA_OPERACAO", "(UPPER(NOME))", "CODIGO_NATUREZA_OPERACAO",
              "OPERACAO = 'S'"},
    .textoPesquisa =
        "SELECT /*PRG# 4489*/ CODIGO_NATUREZA_OPERACAO \"Código\", UPPER(NOME) "
        "\"Descrição\" FROM KORVA_MAT.NATUREZA_OPERACAO WHERE OPERACAO = 'S' ORDER "
        "BY NOME",
    .saida = SaidaCodigo::Obrigatoria,
    .mensagem = "Natureza de Operação de Saída informada não foi encontrada!",
    .comparacao = 1,
    .colunaBusca = 2,
    .descricao = "DBText45",
};

// Rule for the closing box DBCheckBox37. It drives the automatic-calculation box and the retention
// box, and lists the rate and CFOP columns to clear and the two flag columns to zero. Because
// chkRetencaoICMSFrete is also governed here, clearing the closing box also reaches the retention
// rule.
const CaixaHabilitadora kFechamentoFrete{
    .caixa = "DBCheckBox37",
    .dependentes = {"DBCheckBox52", "chkRetencaoICMSFrete"},
    .colunasLimpas = {"RETENCAO_ICMS_FRETE_ALIQUOTA", "RETENCAO_ICMS_FRETE_CFOP"},
    .colunasZeradas = {"CALCULA_FRETE_AUTOMATICO", "RETENCAO_ICMS_FRETE"},
    .caixasGovernadas = {"chkRetencaoICMSFrete"},
};

// Rule for the retention box. The rate and CFOP edits become read-only rather than disabled, and
// the rate, the CFOP and its stored description are the columns it clears.
const CaixaHabilitadora kRetencaoIcms{
    .caixa = "chkRetencaoICMSFrete",
    .dependentes = {"edtAliquotaICMSFrete", "edtCFOPICMSFrete"},
    .modo = ModoDependentes::SomenteLeitura,
    .colunasLimpas = {"RETENCAO_ICMS_FRETE_ALIQUOTA", "RETENCAO_ICMS_FRETE_CFOP",
                      "RETENCAO_ICMS_FRETE_CFOP_DESC"},
};

// Stores "0" for Romaneio and "1" for Pedido in ATRIBUIR_MOD_FRETE, laid out in two columns.
const GrupoRadio kAtribuirModalidade{.coluna = "ATRIBUIR_MOD_FRETE",
                                     .nome = "cxDBRAtribuirModFrete",
                                     .legenda = "Atribuir Modalidade Frete",
                                     .colunas = 2,
                                     .itens = {{"Romaneio", "0"}, {"Pedido", "1"}}};

// The closing box sits outside the group box, while the boxes it governs are placed inside the
// group.
const CaixaMarcar kFechamento{"FECHAMENTO_FRETE_FATURAMENTO", "DBCheckBox37",
                              "Realizar Fechamento de Frete no Faturamento"};
const CaixaMarcar kCalculaAutomatico{
    "CALCULA_FRETE_AUTOMATICO", "DBCheckBox52",
    "Calcular valor Frete Automáticamente conforme Tabela de Preço Frete"};
const CaixaMarcar kRetencao{"RETENCAO_ICMS_FRETE", "chkRetencaoICMSFrete",
                            "Gerar Retenção ICMS Frete sobre operações Interestaduais"};
const CaixaMarcar kImprimeIcms{"IMPRIME_ICMS_FRETE_NOTA", "DBCheckBox55",
                               "Imprime ICMS Frete nas Observações da Nota"};
// Independent boxes with no rule attached. criaGeral adds them below the group box in array order.
// The fourth string of the first two entries is extra text beyond the caption.
const CaixaMarcar kCaixasGerais[] = {
    {"UTILIZA_FRETE_PEDIDO", "DBCheckBox17",
     "Informar valor Frete no Pedido (Aplicável somente para Modalidade igual 0 e 3)",
     "Neste caso o Frete será destacado na Nota Fiscal e só será solicitado para os casos em "
     "que o Frete é cobrado do cliente."},
    {"EXIBE_VALOR_FRETE_NFE", "DBCheckBox6",
     "Imprimir Valor Frete nas Observações Adicionais da NFe",
     "Imprimir Frete nas Observações Adicionais da NFe"},
    {"VALIDAR_TIPO_FRETE_ROMANEIO", "DBCheckBox51", "Validar Modalidade Frete ao montar Romaneio"},
    {"DESCONSIDERA_FRETE_BASE_IPI", "chkSomaFreteBaseIPI",
     "Desconsiderar o Valor do Frete na Base de Cálculo do IPI"},
};

}  // namespace

// The lookup query shares the record's connection, so the combo list and the record are read
// through the same session.
FaturamentoFrete::FaturamentoFrete(QWidget& folha, RegistroDetalhe& registro)
    : QObject(&folha),
      Q_ModalidadePadrao(registro.Registro().GetConnection()),
      DS_ModalidadePadrao(&Q_ModalidadePadrao),
      folha_(folha),
      registro_(registro) {
    setObjectName(QStringLiteral("FaturamentoFrete"));
    Q_ModalidadePadrao.SetName("Q_ModalidadePadrao");
    Q_ModalidadePadrao.SetSQLText(kSqlModalidadePadrao);
    // Must exist before criaModalidades, which asks it for the grid. The pre-save check walks the
    // required columns in kExigidosModalidade order. The first empty column shows its message and
    // calls db::Abort, so a row missing both code and description reports only the code.
    Q_ModalidadeFrete = new GradeCompanheiraLigada(kModalidades, registro, this);
    Q_ModalidadeFrete->ChecagensAntesDeGravar = [](db::Query& query) {
        for (const auto& [coluna, mensagem] : kExigidosModalidade) {
            if (!query.FieldByName(coluna).AsString().empty()) continue;
            framework::MensagemErro(QString::fromUtf8(mensagem));
            db::Abort();
        }
    };

    auto* coluna = new QVBoxLayout(&folha);
    // Created before both tabs, because criaGeral and criaModalidades make it the parent of their
    // pages.
    PageControl9 = new QTabWidget(&folha);
    PageControl9->setObjectName(QStringLiteral("PageControl9"));
    tbFreteGeral = criaGeral();
    PageControl9->addTab(tbFreteGeral, QStringLiteral("Geral"));
    tabFreteModalidade = criaModalidades();
    PageControl9->addTab(tabFreteModalidade, QStringLiteral("Modalidade"));
    coluna->addWidget(PageControl9, 1);

    // Built after criaGeral because they receive tbFreteGeral, whose named boxes and edits exist
    // only once criaGeral has run.
    RegraFechamentoFrete = new CaixaHabilitadoraLigada(kFechamentoFrete, *tbFreteGeral, registro);
    RegraRetencaoIcms = new CaixaHabilitadoraLigada(kRetencaoIcms, *tbFreteGeral, registro);
    // A rate is typed afresh when the user has just asked for the retention.
    connect(chkRetencaoICMSFrete, &QCheckBox::clicked, this, [this](bool marcada) {
        // Runs the lambda through the framework's handler wrapper rather than directly inside the
        // Qt slot.
        framework::RunHandler([this, marcada] {
            // Only a check made while the record is being edited writes 0 to the rate. Unchecking,
            // or clicking outside edit mode, leaves the stored rate alone.
            if (marcada && registro_.EmEdicao()) {
                registro_.Escreve("RETENCAO_ICMS_FRETE_ALIQUOTA", db::Value(0));
            }
        });
    });
}

FaturamentoFrete::~FaturamentoFrete() {
    // DS_ModalidadePadrao is a member and dies with this object, while the combo belongs to the
    // widget tree, so the combo's list link is cut first.
    dblkModalidadeFrete->SetListSource(nullptr, {}, {});
}

QWidget* FaturamentoFrete::criaGeral() {
    // Parented to PageControl9, so the constructor must create the tab widget before calling this.
    auto* geral = new QWidget(PageControl9);
    geral->setObjectName(QStringLiteral("tbFreteGeral"));
    db::DataSource& fonte = registro_.FonteRegistro();
    auto* coluna = new QVBoxLayout(geral);

    auto* padrao = new QHBoxLayout;
    dblkModalidadeFrete = new framework::DBLookupComboBox(geral);
    dblkModalidadeFrete->setObjectName(QStringLiteral("dblkModalidadeFrete"));
    dblkModalidadeFrete->SetDataSource(&fonte);
    // The same column that kSqlModalidadeEmUso counts when a modality is about to be deleted.
    dblkModalidadeFrete->SetDataField("FRETE_PADRAO");
    // Keyed by the text code produced by kSqlModalidadePadrao and displayed by its combined label.
    dblkModalidadeFrete->SetListSource(&DS_ModalidadePadrao, "CODIGO_MODALIDADE_FRETE",
                                       "DESC_MODALIDADE");
    dblkModalidadeFrete->setMinimumWidth(380);
    auto* rotulo = new QLabel(QStringLiteral("Modalidade de Frete Padrão"), geral);
    rotulo->setBuddy(dblkModalidadeFrete);
    padrao->addWidget(rotulo);
    padrao->addWidget(dblkModalidadeFrete);
    padrao->addStretch();
    coluna->addLayout(padrao);

    cxDBRAtribuirModFrete = CriaGrupoRadio(kAtribuirModalidade, fonte, geral);
    cxDBRAtribuirModFrete->setMaximumWidth(380);
    coluna->addWidget(cxDBRAtribuirModFrete);

    DBCheckBox37 = CriaCaixaMarcar(kFechamento, fonte, geral);
    coluna->addWidget(DBCheckBox37);
    auto* grupo = new QGroupBox(geral);
    grupo->setObjectName(QStringLiteral("grpbxFreteFaturamento"));
    auto* grade = new QGridLayout(grupo);
    DBCheckBox52 = CriaCaixaMarcar(kCalculaAutomatico, fonte, grupo);
    chkRetencaoICMSFrete = CriaCaixaMarcar(kRetencao, fonte, grupo);
    // The grid has rows 0 to 4. The two boxes span five columns, and only column 3 stretches (set
    // below), which keeps the short rate edit from widening.
    grade->addWidget(DBCheckBox52, 0, 0, 1, 5);
    grade->addWidget(chkRetencaoICMSFrete, 1, 0, 1, 5);
    edtAliquotaICMSFrete = CriaEditNumero(
        {"RETENCAO_ICMS_FRETE_ALIQUOTA", "edtAliquotaICMSFrete", "Aliquota", "%"}, fonte, grupo);
    edtAliquotaICMSFrete->setMaximumWidth(90);
    grade->addWidget(CriaRotulo("Aliquota", grupo), 2, 0);
    auto* aliquota = new QHBoxLayout;
    aliquota->addWidget(edtAliquotaICMSFrete);
    aliquota->addWidget(new QLabel(QStringLiteral("%"), grupo));
    aliquota->addStretch();
    grade->addLayout(aliquota, 2, 1, 1, 4);
    // The CFOP field reads and writes the record through registro_. PoeCampoCodificado places it
    // on grid row 3, between the rate row and the print box.
    CfopRetencao = new CampoCodificadoLigado(kCfop, registro_, grupo);
    PoeCampoCodificado(*grade, 3, "CFOP", *CfopRetencao);
    grade->addWidget(CriaCaixaMarcar(kImprimeIcms, fonte, grupo), 4, 0, 1, 5);
    grade->setColumnStretch(3, 1);
    coluna->addWidget(grupo);

    for (const CaixaMarcar& caixa : kCaixasGerais) {
        coluna->addWidget(CriaCaixaMarcar(caixa, fonte, geral));
    }
    coluna->addStretch();
    return geral;
}

QWidget* FaturamentoFrete::criaModalidades() {
    auto* pagina = new QWidget(PageControl9);
    pagina->setObjectName(QStringLiteral("tabFreteModalidade"));
    auto* linha = new QHBoxLayout(pagina);
    // The grid comes from the companion object built in the constructor, so that object has to
    // exist before this method runs.
    framework::DBGrid* grade = Q_ModalidadeFrete->CriaGrade(pagina, QStringLiteral("cxGrid3"));
    grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    linha->addWidget(grade, 1);
    auto* botoes = new QVBoxLayout;
    btnNovaModalidadeFrete = CriaBotaoAcao("btnNovaModalidadeFrete", "Adiciona", pagina);
    btnExcluirModalidadeFrete = CriaBotaoAcao("btnExcluirModalidadeFrete", "Exclui", pagina);
    botoes->addWidget(btnNovaModalidadeFrete);
    botoes->addWidget(btnExcluirModalidadeFrete);
    botoes->addStretch();
    linha->addLayout(botoes);
    // Clicks reach the Click methods below only through these bindings.
    LigaClique(*btnNovaModalidadeFrete, *this, [this] { btnNovaModalidadeFreteClick(); });
    LigaClique(*btnExcluirModalidadeFrete, *this, [this] { btnExcluirModalidadeFreteClick(); });
    return pagina;
}

void FaturamentoFrete::DBCheckBox37Click() {
    // The closing box's behaviour lives entirely in RegraFechamentoFrete. The display sequence
    // also calls this at step 18.
    RegraFechamentoFrete->Click();
}

void FaturamentoFrete::chkRetencaoICMSFreteClick() {
    // As shown: a stored rate stays; only the user's check asks for a new one.
    RegraRetencaoIcms->Click();
}

// Leaves silently, with no message, when alteration is not allowed.
void FaturamentoFrete::btnNovaModalidadeFreteClick() {
    // The master list is shared by every company: only a user who may alter writes it.
    if (!registro_.PodeAlterar()) return;
    db::Query& modalidades = Q_ModalidadeFrete->Query;
    // Its destructor runs on every way out of this method, including an exception from the dialog.
    // Because dialogo is declared later, it is destroyed first, so the grid is reopened only after
    // the dialog has gone, and it then shows whatever the dialog wrote.
    struct Reabre {
        db::Query& query;
        ~Reabre() {
            try {
                query.Close();
                query.Open();
            } catch (...) {
                // The error of the dialog is the one the user needs to see.
            }
        }
    } reabre{modalidades};
    TF_ParametrosVendaDetalheModalidadeFrete dialogo(Q_ModalidadeFrete->Fonte, folha_.window());
    // The dialog needs an open query to append to, and the grid's query may still be closed at
    // this point.
    if (!modalidades.Active()) modalidades.Open();
    dialogo.NovoRegistro(modalidades);
}

void FaturamentoFrete::btnExcluirModalidadeFreteClick() {
    db::Query& modalidades = Q_ModalidadeFrete->Query;
    // Nothing to delete on a closed or empty grid. Permission is checked after this and also fails
    // silently.
    if (!modalidades.Active() || modalidades.IsEmpty()) return;
    if (!registro_.PodeAlterar()) return;
    // A modality some company takes as its default stays.
    db::Query emUso(modalidades.GetConnection());
    emUso.SetSQLText(kSqlModalidadeEmUso);
    emUso.ParamByName("CODIGO_MODALIDADE_FRETE")
        .SetValue(db::Value(modalidades.FieldByName("CODIGO_MODALIDADE_FRETE").AsString()));
    emUso.Open();
    // A single company using the modality (count 1) is enough to refuse the deletion before the
    // dialog is ever built.
    if (emUso.FieldAt(0).AsInteger() > 0) {
        framework::MensagemErro(QString::fromUtf8(kMensagemModalidadeEmUso));
        return;
    }
    TF_ParametrosVendaDetalheModalidadeFrete dialogo(Q_ModalidadeFrete->Fonte, folha_.window());
    dialogo.ExcluiRegistro(modalidades, true);
}

void FaturamentoFrete::AoMostrar() {
    // Every time the sub-page is shown, the "Geral" tab comes to the front.
    PageControl9->setCurrentWidget(tbFreteGeral);
}

void FaturamentoFrete::ContribuiExibicao(SequenciaPassos& passos) {
    // Steps 18 and 25 reapply the two checkbox rules for the record being shown.
    passos.Adiciona(18, "Faturamento: fechamento de frete no faturamento",
                    [this] { DBCheckBox37Click(); });
    passos.Adiciona(25, "Faturamento: retenção de ICMS do frete",
                    [this] { chkRetencaoICMSFreteClick(); });
    // Step 28 closes and reopens both queries, so the combo list and the grid reread the master
    // list, including changes saved meanwhile.
    passos.Adiciona(28, "Faturamento: modalidades de frete", [this] {
        Q_ModalidadePadrao.Close();
        Q_ModalidadePadrao.Open();
        Q_ModalidadeFrete->Query.Close();
        Q_ModalidadeFrete->Query.Open();
    });
}

}  // namespace korva::parametros
