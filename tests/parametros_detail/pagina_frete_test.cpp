// The page "Frete": the save rules that bring its controls to the front, the exit variants of
// its coded fields, the partner codes that cannot be saved unknown, the CT-e switch, the
// delivery fee per sector and the commitments' captions.

#include "parametros/pages/faturamento_frete/pagina_frete.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <optional>

#include "db/field.h"
#include "db/query.h"
#include "detalhe_fixture.h"
#include "framework/controls/db_edit.h"
#include "parametros/patterns/campo_codificado.h"

namespace korva::parametros::testing {
namespace {

// Drives the freight page of the sales-parameters detail screen, which each test opens for editing
// on company 1 through abreAlteracao. The tests write columns through Escreve, type into a DBEdit
// and leave it, press B_Grava, or press F3 and lookup buttons. They then check the message boxes
// that Caixas records, the control with focus, the MainTable state and values, and the stored row
// read back through escalar. Controls are found by object name through editDe, which returns the
// first matching descendant or null, so each case's edit name must match a child of the screen.
// Each case type has a PrintTo and a name lambda, so a failure reports only the case name.
framework::DBEdit* editDe(TF_ParametrosVendaDetalhe& tela, const char* nome) {
    return tela.findChild<framework::DBEdit*>(QString::fromUtf8(nome));
}

// --- save rules focusing the page ----------------------------------------------------------

struct Escrita {
    // Written straight into the record through tela.Escreve rather than typed; a default
    // db::Value{} writes null, as V49aTaxaEntregaSemDespesa does to leave the fee expense empty.
    const char* coluna;
    db::Value valor;
};

// One save rule: the writes that break it, the one box it must raise with its text and icon, and
// the control the screen must bring forward and focus afterwards.
struct CasoRegra {
    const char* nome;
    std::vector<Escrita> escritas;
    QString mensagem;
    QMessageBox::Icon icone;
    const char* edit;                      // the control the rule focuses
    std::vector<const char*> limpas = {};  // columns the failing rule clears
};

// gtest prints a parameter through a PrintTo overload found by argument-dependent lookup in the
// type's namespace; this one prints only the case name.
void PrintTo(const CasoRegra& caso, std::ostream* os) {
    *os << caso.nome;
}

// Shared by both debit-expense rules here and by the debit exit case, because unloading and fee
// expenses are refused with the same text.
const QString kSoCredito =
    QStringLiteral("Tipo Despesa inválido. Só é permitido informar um Tipo Despesa de Crédito.");

// The V49 rules only take effect with TAXA_ENTREGA_SETOR set to 1: a null expense raises a
// Critical box, while 999 or the debit code 103 raise Warnings and clear the description and its
// key column. V42 uses 1001, which the exit table shows is refused as an emitter without bills of
// lading.
const CasoRegra kRegras[] = {
    {"V15CategoriaSaidaDesativada",
     {{"CATEGORIA_FRETE_SAIDA", db::Value(5)}},
     QStringLiteral("Atenção! Esta categoria está desativada!"),
     QMessageBox::Critical,
     "DBEdit58"},
    {"V42EmitenteSemConhecimento",
     {{"CODIGO_EMITENTE", db::Value(1001)}},
     QStringLiteral("ATENÇÃO! Emitente não localizado, por favor verifique!"),
     QMessageBox::Warning,
     "edtEmitente"},
    {"V48DescargaDesconhecida",
     {{"CODIGO_DESPESA_DESCARGA", db::Value(999)}},
     QStringLiteral("Tipo Despesa inválido ou não cadastrado."),
     QMessageBox::Warning,
     "edtDespesaDescarga",
     {"DESCRICAO_DESPESA_DESCARGA", "SEQUENCIAL_TIPO_DESPESA_DESCAR"}},
    {"V48DescargaDeDebito",
     {{"CODIGO_DESPESA_DESCARGA", db::Value(101)}},
     kSoCredito,
     QMessageBox::Warning,
     "edtDespesaDescarga",
     {"DESCRICAO_DESPESA_DESCARGA", "SEQUENCIAL_TIPO_DESPESA_DESCAR"}},
    {"V49aTaxaEntregaSemDespesa",
     {{"TAXA_ENTREGA_SETOR", db::Value(1)}, {"CODIGO_DESPESA_TAXA_ENTREGA", db::Value{}}},
     QStringLiteral("ATENÇÃO! É obrigatório informar a Despesa Taxa Entrega. Por favor verifique."),
     QMessageBox::Critical,
     "edtDespesaTaxaEntrega"},
    {"V49bTaxaEntregaDesconhecida",
     {{"TAXA_ENTREGA_SETOR", db::Value(1)}, {"CODIGO_DESPESA_TAXA_ENTREGA", db::Value(999)}},
     QStringLiteral("Tipo Despesa Taxa Entrega inválido ou não cadastrado."),
     QMessageBox::Warning,
     "edtDespesaTaxaEntrega",
     {"DESCRICAO_DESPESA_TAXA_ENTREGA", "DESPESA_TAXA_ENTREGA"}},
    {"V49bTaxaEntregaDeDebito",
     {{"TAXA_ENTREGA_SETOR", db::Value(1)}, {"CODIGO_DESPESA_TAXA_ENTREGA", db::Value(103)}},
     kSoCredito,
     QMessageBox::Warning,
     "edtDespesaTaxaEntrega",
     {"DESCRICAO_DESPESA_TAXA_ENTREGA", "DESPESA_TAXA_ENTREGA"}},
    {"V73aAutoTextoDesconhecido",
     {{"ID_AUTO_TEXTO_LOGISTICA", db::Value(99)}},
     QStringLiteral("ATENÇÃO! O Auto-Texto E-mail informado para o Fechamento de Frete de Vendas "
                    "não cadastrado."),
     QMessageBox::Warning,
     "edtAutoTextoEmail"},
    {"V73bAutoTextoComercial",
     {{"ID_AUTO_TEXTO_LOGISTICA", db::Value(5)}},
     QStringLiteral("ATENÇÃO! O Auto-Texto E-mail informado para o Fechamento de Frete de Vendas "
                    "não é do Tipo Logística."),
     QMessageBox::Warning,
     "edtAutoTextoEmail"},
};

// Combines the detail fixture with gtest's value parameter, so each kRegras entry runs as its own
// test.
class RegraFreteTest : public DetalheTest, public ::testing::WithParamInterface<CasoRegra> {};

TEST_P(RegraFreteTest, GravaShowsThePageAndFocusesTheControl) {
    const CasoRegra& caso = GetParam();
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    PaginaFrete& pagina = *tela.paginaFrete;
    // Every page set of the freight page shows another page than the rule's.
    pagina.PageControl2->setCurrentWidget(pagina.TabSheet13);
    pagina.PageControl10->setCurrentWidget(pagina.tabNaturezaOperacaoCTRC);
    for (auto* conjunto : tela.TabSheet6->findChildren<QTabWidget*>()) {
        if (conjunto != pagina.PageControl2 && conjunto != pagina.PageControl10) {
            conjunto->setCurrentIndex(0);
        }
    }
    // Puts the outer tab set on another page, so the check that it ends on TabSheet6 shows the
    // save moved it.
    tela.PageControl1->setCurrentWidget(tela.TabSheet2);
    for (const Escrita& escrita : caso.escritas) tela.Escreve(escrita.coluna, escrita.valor);
    framework::DBEdit* alvo = editDe(tela, caso.edit);
    // Stops on a misnamed edit before the save runs, instead of failing later on a null pointer.
    ASSERT_NE(alvo, nullptr);

    // Built just before the click so that it records only the boxes the save raises.
    Caixas caixas;
    tela.B_Grava->click();

    // Exactly one box is expected, so a failing rule must end the save before any other rule shows
    // its own message.
    ASSERT_EQ(caixas.vistas().size(), 1u);
    EXPECT_EQ(caixas.vistas()[0].texto, caso.mensagem);
    EXPECT_EQ(caixas.vistas()[0].icone, caso.icone);
    EXPECT_TRUE(tela.isVisible()) << "the screen stays open";
    // The record stays in Edit, so the failed save posted nothing and the user can correct the
    // value.
    EXPECT_EQ(lista_->MainTable.State(), db::DataSetState::Edit);
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.TabSheet6);
    EXPECT_TRUE(alvo->isVisible()) << "every page set holding the edit shows it";
    EXPECT_EQ(tela.focusWidget(), alvo);
    // Runs only for rules whose limpas list names columns; the others expect nothing to be
    // cleared.
    for (const char* coluna : caso.limpas) {
        EXPECT_TRUE(lista_->MainTable.FieldByName(coluna).IsNull()) << coluna;
    }
}

// gtest requires each generated name to be unique and made only of letters, digits and
// underscores, which the nome fields satisfy.
INSTANTIATE_TEST_SUITE_P(Frete, RegraFreteTest, ::testing::ValuesIn(kRegras),
                         [](const auto& info) { return std::string(info.param.nome); });

// --- exit variants -------------------------------------------------------------------------

struct CasoSaida {
    const char* nome;
    const char* edit;
    // The text typed into the edit; an empty string clears it, as in DescargaApagadaLimpaChave,
    // whose code and key both end null.
    const char* digitado;
    const char* coluna;
    db::Value codigo;  // null: the column is null
    const char* colunaDescricao;
    std::optional<std::string> descricao;  // nullopt: null
    QString mensagem = {};                 // empty: no box
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    // Whether focus must stay in the edit after leaving it; false requires focus to have moved on,
    // since the test compares both ways.
    bool focoFica = false;
    const char* colunaChave = nullptr;  // the key the exit keeps beside the description
    // Defaults to null, so a case that names colunaChave but omits chave expects the key cleared,
    // as DescargaDeDebitoRecusada does.
    db::Value chave = {};
};

void PrintTo(const CasoSaida& caso, std::ostream* os) {
    *os << caso.nome;
}

// The inactive-entity texts end with a space, and the comparison is exact, so the space is part of
// the expected message.
const QString kAgenteInativo = QStringLiteral(
    "Atenção! Esse Agente (Guia Frete) encontra-se inativado no Sistema. Verificar o Cadastro de "
    "Entidades! ");
const QString kEmitenteInativo = QStringLiteral(
    "Atenção! Esse Emitente (Guia Frete) encontra-se inativado no Sistema. Verificar o Cadastro "
    "de Entidades! ");
// These three texts are shared with kDesconhecidos, because the save refuses the same codes with
// the message their exit raises.
const QString kEmitenteDesconhecido =
    QStringLiteral("ATENÇÃO! Emitente não localizado, por favor verifique!");
const QString kAgenteDesconhecido =
    QStringLiteral("ATENÇÃO! Agente não localizado, por favor verifique!");
const QString kInstrucaoInvalida =
    QStringLiteral("Instrução de Cobrança inválida ou não cadastrada.");

// Designated initializers must follow the field order of CasoSaida, and omitted fields take their
// defaults. FornecedorAtivo, for example, expects code 1, its name, no box and focus leaving the
// edit, while the refused cases set mensagem, icone and focoFica together.
const CasoSaida kSaidas[] = {
    // entity: a supplier whose entity is inactive keeps code and focus
    {.nome = "FornecedorInativo",
     .edit = "DBEdit32",
     .digitado = "6",
     .coluna = "FORNECEDOR_FRETE",
     .codigo = db::Value(6),
     .colunaDescricao = "DESC_FORNECEDOR_FRETE",
     .descricao = "Frigorífico Paraná Distribuição Ltda",
     .mensagem = QStringLiteral("Atenção! Esse Fornecedor do Frete encontra-se inativado no "
                                "Sistema. Verificar o Cadastro de Entidades! "),
     .icone = QMessageBox::Critical,
     .focoFica = true},
    {.nome = "FornecedorAtivo",
     .edit = "DBEdit33",
     .digitado = "1",
     .coluna = "FORNECEDOR_TITULO_FRETE",
     .codigo = db::Value(1),
     .colunaDescricao = "DESC_FORNECEDOR_TITULO_FRETE",
     .descricao = "Embalagens Goiás Indústria e Comércio Ltda"},
    {.nome = "FornecedorDesconhecidoSoSemDescricao",
     .edit = "DBEdit53",
     .digitado = "99",
     .coluna = "FORNECEDOR_IMPORT_FRETE",
     .codigo = db::Value(99),
     .colunaDescricao = "DESC_FORNECEDOR_IMPORT_FRETE",
     .descricao = std::nullopt},
    // entity, agent: an unknown agent is refused too; 0 is none
    {.nome = "AgenteInativo",
     .edit = "DBEdit64",
     .digitado = "3",
     .coluna = "CODIGO_AGENTE_RECEBER_FRETE",
     .codigo = db::Value(3),
     .colunaDescricao = "NOME_AGENTE_RECEBER_FRETE",
     .descricao = "Carlos Eduardo Mendes",
     .mensagem = kAgenteInativo,
     .icone = QMessageBox::Critical,
     .focoFica = true},
    {.nome = "AgenteDesconhecidoRecusado",
     .edit = "DBEdit64",
     .digitado = "99",
     .coluna = "CODIGO_AGENTE_RECEBER_FRETE",
     .codigo = db::Value(99),
     .colunaDescricao = "NOME_AGENTE_RECEBER_FRETE",
     .descricao = std::nullopt,
     .mensagem = kAgenteDesconhecido,
     .icone = QMessageBox::Warning,
     .focoFica = true},
    {.nome = "AgenteZeroENenhum",
     .edit = "DBEdit64",
     .digitado = "0",
     .coluna = "CODIGO_AGENTE_RECEBER_FRETE",
     .codigo = db::Value(0),
     .colunaDescricao = "NOME_AGENTE_RECEBER_FRETE",
     .descricao = std::nullopt},
    {.nome = "AgenteAtivo",
     .edit = "DBEdit64",
     .digitado = "2",
     .coluna = "CODIGO_AGENTE_RECEBER_FRETE",
     .codigo = db::Value(2),
     .colunaDescricao = "NOME_AGENTE_RECEBER_FRETE",
     .descricao = "Representações Cerrado Ltda"},
    // emitter: carriers that issue bills of lading only
    {.nome = "EmitenteComConhecimento",
     .edit = "edtEmitente",
     .digitado = "1002",
     .coluna = "CODIGO_EMITENTE",
     .codigo = db::Value(1002),
     .colunaDescricao = "RAZAO_EMITENTE",
     .descricao = "TransKorva Logística Ltda"},
    {.nome = "EmitenteSemConhecimentoRecusado",
     .edit = "edtEmitente",
     .digitado = "1001",
     .coluna = "CODIGO_EMITENTE",
     .codigo = db::Value(1001),
     .colunaDescricao = "RAZAO_EMITENTE",
     .descricao = std::nullopt,
     .mensagem = kEmitenteDesconhecido,
     .icone = QMessageBox::Warning,
     .focoFica = true},
    {.nome = "EmitenteInativo",
     .edit = "edtEmitente",
     .digitado = "1004",
     .coluna = "CODIGO_EMITENTE",
     .codigo = db::Value(1004),
     .colunaDescricao = "RAZAO_EMITENTE",
     .descricao = "Transportes Vale do Tocantins Ltda",
     .mensagem = kEmitenteInativo,
     .icone = QMessageBox::Critical,
     .focoFica = true},
    // instruction: only those the list offers
    {.nome = "InstrucaoDaLista",
     .edit = "edtInstCobranca",
     .digitado = "6",
     .coluna = "CODIGO_INSTRUCAO_COBRANCA",
     .codigo = db::Value(6),
     .colunaDescricao = "DESC_INSTRUCAO_COBRANCA",
     .descricao = "Prorrogação de Vencimento"},
    {.nome = "InstrucaoDesconhecidaRecusada",
     .edit = "edtInstCobranca",
     .digitado = "99",
     .coluna = "CODIGO_INSTRUCAO_COBRANCA",
     .codigo = db::Value(99),
     .colunaDescricao = "DESC_INSTRUCAO_COBRANCA",
     .descricao = std::nullopt,
     .mensagem = kInstrucaoInvalida,
     .icone = QMessageBox::Warning,
     .focoFica = true},
    {.nome = "InstrucaoQueNaoAtualizaTituloRecusada",
     .edit = "edtInstCobranca",
     .digitado = "7",
     .coluna = "CODIGO_INSTRUCAO_COBRANCA",
     .codigo = db::Value(7),
     .colunaDescricao = "DESC_INSTRUCAO_COBRANCA",
     .descricao = std::nullopt,
     .mensagem = kInstrucaoInvalida,
     .icone = QMessageBox::Warning,
     .focoFica = true},
    {.nome = "InstrucaoDeBaixaRecusada",
     .edit = "edtInstCobranca",
     .digitado = "1",
     .coluna = "CODIGO_INSTRUCAO_COBRANCA",
     .codigo = db::Value(1),
     .colunaDescricao = "DESC_INSTRUCAO_COBRANCA",
     .descricao = std::nullopt,
     .mensagem = kInstrucaoInvalida,
     .icone = QMessageBox::Warning,
     .focoFica = true},
    // credit expense: the kept key follows the description
    {.nome = "DescargaDeCredito",
     .edit = "edtDespesaDescarga",
     .digitado = "104",
     .coluna = "CODIGO_DESPESA_DESCARGA",
     .codigo = db::Value(104),
     .colunaDescricao = "DESCRICAO_DESPESA_DESCARGA",
     .descricao = "Taxa de Entrega",
     .colunaChave = "SEQUENCIAL_TIPO_DESPESA_DESCAR",
     .chave = db::Value(4)},
    {.nome = "DescargaDeDebitoRecusada",
     .edit = "edtDespesaDescarga",
     .digitado = "101",
     .coluna = "CODIGO_DESPESA_DESCARGA",
     .codigo = db::Value(101),
     .colunaDescricao = "DESCRICAO_DESPESA_DESCARGA",
     .descricao = std::nullopt,
     .mensagem = kSoCredito,
     .icone = QMessageBox::Warning,
     .focoFica = true,
     .colunaChave = "SEQUENCIAL_TIPO_DESPESA_DESCAR"},
    {.nome = "DescargaApagadaLimpaChave",
     .edit = "edtDespesaDescarga",
     .digitado = "",
     .coluna = "CODIGO_DESPESA_DESCARGA",
     .codigo = db::Value{},
     .colunaDescricao = "DESCRICAO_DESPESA_DESCARGA",
     .descricao = std::nullopt,
     .colunaChave = "SEQUENCIAL_TIPO_DESPESA_DESCAR"},
    {.nome = "TaxaEntregaDesconhecida",
     .edit = "edtDespesaTaxaEntrega",
     .digitado = "999",
     .coluna = "CODIGO_DESPESA_TAXA_ENTREGA",
     .codigo = db::Value(999),
     .colunaDescricao = "DESCRICAO_DESPESA_TAXA_ENTREGA",
     .descricao = std::nullopt,
     .mensagem = QStringLiteral("Tipo Despesa Taxa Entrega inválido ou não cadastrado."),
     .icone = QMessageBox::Warning,
     .focoFica = true,
     .colunaChave = "DESPESA_TAXA_ENTREGA"},
    // silent, with its kept key: the monitoring expense
    {.nome = "MonitoramentoGuardaChave",
     .edit = "DBEdit75",
     .digitado = "103",
     .coluna = "CODIGO_DESPESA",
     .codigo = db::Value(103),
     .colunaDescricao = "DESCRICAO_DESPESA",
     .descricao = "Pedágio",
     .colunaChave = "SEQUENCIAL_TIPO_DESPESA",
     .chave = db::Value(3)},
    {.nome = "MonitoramentoDesconhecidoEsvazia",
     .edit = "DBEdit75",
     .digitado = "999",
     .coluna = "CODIGO_DESPESA",
     .codigo = db::Value(999),
     .colunaDescricao = "DESCRICAO_DESPESA",
     .descricao = std::nullopt,
     .colunaChave = "SEQUENCIAL_TIPO_DESPESA"},
    // verified with a condition: the logistics e-mail texts
    {.nome = "AutoTextoLogistica",
     .edit = "edtAutoTextoEmail",
     .digitado = "3",
     .coluna = "ID_AUTO_TEXTO_LOGISTICA",
     .codigo = db::Value(3),
     .colunaDescricao = "DESC_AUTO_TEXTO_EMAIL",
     .descricao = "Tara Fora da Tolerância"},
    {.nome = "AutoTextoComercialRecusado",
     .edit = "edtAutoTextoEmail",
     .digitado = "5",
     .coluna = "ID_AUTO_TEXTO_LOGISTICA",
     .codigo = db::Value(5),
     .colunaDescricao = "DESC_AUTO_TEXTO_EMAIL",
     .descricao = std::nullopt,
     .mensagem = QStringLiteral("ATENÇÃO! O Auto-Texto E-mail informado para o Fechamento de "
                                "Frete de Vendas não é do Tipo Logística."),
     .icone = QMessageBox::Warning,
     .focoFica = true},
    {.nome = "AutoTextoZeroSemMensagem",
     .edit = "edtAutoTextoEmail",
     .digitado = "0",
     .coluna = "ID_AUTO_TEXTO_LOGISTICA",
     .codigo = db::Value(0),
     .colunaDescricao = "DESC_AUTO_TEXTO_EMAIL",
     .descricao = std::nullopt},
    // local company: without one, the title's
    {.nome = "EmpresaLocalApagada",
     .edit = "DBEdit35",
     .digitado = "",
     .coluna = "CODIGO_EMPRESA_LOCAL",
     .codigo = db::Value{},
     .colunaDescricao = "EMPRESA_LOCAL",
     .descricao = "A Empresa Local será a mesma do título"},
    {.nome = "EmpresaLocalReceber",
     .edit = "DBEdit71",
     .digitado = "2",
     .coluna = "CODIGO_EMPRESA_LOCAL_RECEBER",
     .codigo = db::Value(2),
     .colunaDescricao = "EMPRESA_LOCAL_RECEBER",
     .descricao = "Frigorífico Korva Ltda - Filial Anápolis"},
    // silent and guarded
    {.nome = "CategoriaViagemDesconhecidaEsvazia",
     .edit = "DBEdit36",
     .digitado = "99",
     .coluna = "CODIGO_CATEGORIA_VIAGEM",
     .codigo = db::Value(99),
     .colunaDescricao = "DESC_CATEGORIA_VIAGEM",
     .descricao = std::nullopt},
    {.nome = "NaturezaForaDoEstado",
     .edit = "DBEdit22",
     .digitado = "5",
     .coluna = "CFOP_FRETE_FE",
     .codigo = db::Value(5),
     .colunaDescricao = "DESC_NATUREZA_FE",
     .descricao = "Prestação de serviço de transporte fora do estado"},
    {.nome = "CategoriaSaidaDesativadaSemDescricao",
     .edit = "DBEdit58",
     .digitado = "5",
     .coluna = "CATEGORIA_FRETE_SAIDA",
     .codigo = db::Value(5),
     .colunaDescricao = "DESC_CATEGORIA_FRETE_SAIDA",
     .descricao = std::nullopt},
};

// Runs each kSaidas entry as its own test on a freshly opened screen.
class SaidaFreteTest : public DetalheTest, public ::testing::WithParamInterface<CasoSaida> {};

TEST_P(SaidaFreteTest, TypingACodeAndLeavingRunsItsVariant) {
    const CasoSaida& caso = GetParam();
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    framework::DBEdit* edit = editDe(tela, caso.edit);
    ASSERT_NE(edit, nullptr);
    // Shows every tab set holding the edit, so that typing into it and leaving it act on a visible
    // control.
    MostraPagina(*edit);

    // Built before typing, so a box raised by either typing or leaving is counted.
    Caixas caixas;
    digita(*edit, QString::fromUtf8(caso.digitado));
    // Leaving the edit triggers its exit variant; the checks that follow read the record only
    // after that.
    sai(*edit);

    const db::Query& registro = lista_->MainTable;
    const db::Field& codigo = registro.FieldByName(caso.coluna);
    if (caso.codigo.isNull()) {
        EXPECT_TRUE(codigo.IsNull()) << codigo.AsString();
    } else {
        // Compares text forms, so the integer code 6 is compared as "6" whatever type the field
        // holds.
        EXPECT_EQ(codigo.AsString(), caso.codigo.toText());
    }
    const db::Field& descricao = registro.FieldByName(caso.colunaDescricao);
    // nullopt means the exit must leave the description null, as with every refused or unknown
    // code in the table.
    if (caso.descricao) {
        EXPECT_EQ(descricao.AsString(), *caso.descricao);
    } else {
        EXPECT_TRUE(descricao.IsNull()) << descricao.AsString();
    }
    // Only expense and monitoring cases name a key column; the rest skip this check.
    if (caso.colunaChave) {
        const db::Field& chave = registro.FieldByName(caso.colunaChave);
        if (caso.chave.isNull()) {
            EXPECT_TRUE(chave.IsNull()) << chave.AsString();
        } else {
            EXPECT_EQ(chave.AsString(), caso.chave.toText());
        }
    }
    // An empty message means no box at all, not merely one with empty text.
    if (caso.mensagem.isEmpty()) {
        EXPECT_TRUE(caixas.vistas().empty());
    } else {
        ASSERT_EQ(caixas.vistas().size(), 1u);
        EXPECT_EQ(caixas.vistas()[0].texto, caso.mensagem);
        EXPECT_EQ(caixas.vistas()[0].icone, caso.icone);
    }
    // Checked as an equality of booleans, so cases without focoFica fail if focus stays in the
    // edit.
    EXPECT_EQ(tela.focusWidget() == edit, caso.focoFica);
}

INSTANTIATE_TEST_SUITE_P(Frete, SaidaFreteTest, ::testing::ValuesIn(kSaidas),
                         [](const auto& info) { return std::string(info.param.nome); });

// --- unknown partners cannot be saved ------------------------------------------------------

struct CasoDesconhecido {
    // One partner code typed and saved without leaving the edit, with the stored column to read
    // back and the box the save must raise.
    const char* nome;
    const char* edit;
    const char* digitado;
    const char* colunaGravada;  // the stored column, as the demo company has it
    QString mensagem;
};

void PrintTo(const CasoDesconhecido& caso, std::ostream* os) {
    *os << caso.nome;
}

// The codes match refused exit cases: agent 99, emitter 1001, which exists but issues no bills of
// lading, and instruction 99. The emitter is checked through EMITENTE_ID_ENTIDADE rather than
// CODIGO_EMITENTE.
const CasoDesconhecido kDesconhecidos[] = {
    {"Agente", "DBEdit64", "99", "CODIGO_AGENTE_RECEBER_FRETE", kAgenteDesconhecido},
    {"Emitente", "edtEmitente", "1001", "EMITENTE_ID_ENTIDADE", kEmitenteDesconhecido},
    {"Instrucao", "edtInstCobranca", "99", "CODIGO_INSTRUCAO_COBRANCA", kInstrucaoInvalida},
};

// Each entry runs as its own test against the stored row of company 1.
class DesconhecidoFreteTest : public DetalheTest,
                              public ::testing::WithParamInterface<CasoDesconhecido> {};

// Typed and saved at once: the exit that the save runs first refuses it.
TEST_P(DesconhecidoFreteTest, AnUnknownCodeIsNotSaved) {
    const CasoDesconhecido& caso = GetParam();
    // The column name comes from the case, so the query reads only the column that case concerns.
    const std::string consulta = std::string("SELECT ") + caso.colunaGravada +
                                 " FROM korva_ven.parametros WHERE CODIGO_EMPRESA = 1";
    // Read before the screen opens, so the comparison at the end shows the refused save stored
    // nothing.
    const db::Value antes = escalar(consulta);
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    framework::DBEdit* edit = editDe(tela, caso.edit);
    MostraPagina(*edit);
    // Typed but not left; the save click is the first thing to run the exit.
    digita(*edit, QString::fromUtf8(caso.digitado));

    Caixas caixas;
    tela.B_Grava->click();

    ASSERT_EQ(caixas.vistas().size(), 1u);
    EXPECT_EQ(caixas.vistas()[0].texto, caso.mensagem);
    EXPECT_TRUE(tela.isVisible());
    // Focus returns to the typed edit, and the record stays in Edit for correction.
    EXPECT_EQ(tela.focusWidget(), edit);
    EXPECT_EQ(lista_->MainTable.State(), db::DataSetState::Edit);
    // Compares the db::Value before and after, so a null stored value must stay null.
    EXPECT_EQ(escalar(consulta), antes);
}

INSTANTIATE_TEST_SUITE_P(Frete, DesconhecidoFreteTest, ::testing::ValuesIn(kDesconhecidos),
                         [](const auto& info) { return std::string(info.param.nome); });

// --- the page's own rules ------------------------------------------------------------------

class PaginaFreteTest : public DetalheTest {};

TEST_F(PaginaFreteTest, TheShowBringsEntradasToTheFrontAndTheCteGroupFollowsItsSwitch) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    PaginaFrete& pagina = *tela.paginaFrete;
    // Opening the screen puts the freight entry tab in front, before any tab is shown by the test.
    EXPECT_EQ(pagina.PageControl2->currentWidget(), pagina.TabSheet11);
    MostraPagina(*pagina.DBCheckBox57);
    // The company 1 record starts with CT-e ticked, which the rest of the test relies on to untick
    // it with one click.
    ASSERT_TRUE(pagina.DBCheckBox57->isChecked());
    EXPECT_TRUE(pagina.GroupBox25->isEnabled());

    // Unticking disables GroupBox25 and the series edit DBEdit84, and writes 0 to UTILIZA_CTE.
    pagina.DBCheckBox57->click();
    EXPECT_FALSE(pagina.GroupBox25->isEnabled());
    EXPECT_FALSE(editDe(tela, "DBEdit84")->isEnabled());
    // The emitter, the instruction and the validation boxes stay usable.
    for (const char* nome : {"edtEmitente", "edtInstCobranca"}) {
        EXPECT_TRUE(editDe(tela, nome)->isEnabled()) << nome;
    }
    EXPECT_TRUE(tela.findChild<QToolButton*>(QStringLiteral("btnEmitente"))->isEnabled());
    EXPECT_TRUE(tela.findChild<QCheckBox*>(QStringLiteral("DBCheccValidaMotorista"))->isEnabled());
    EXPECT_EQ(lista_->MainTable.FieldByName("UTILIZA_CTE").AsInteger(), 0);
}

TEST_F(PaginaFreteTest, UntickingTheFeePerSectorClearsTheExpenseAndLocksIt) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    PaginaFrete& pagina = *tela.paginaFrete;
    framework::DBEdit* edit = editDe(tela, "edtDespesaTaxaEntrega");
    auto* botao = tela.findChild<QToolButton*>(QStringLiteral("btnDespesaTaxaEntrega"));
    MostraPagina(*edit);
    // The demo record starts with the fee per sector on and expense 104, so the clearing below is
    // observable.
    ASSERT_TRUE(pagina.ckbCalcularTaxaEntregaSetor->isChecked());
    ASSERT_EQ(lista_->MainTable.FieldByName("CODIGO_DESPESA_TAXA_ENTREGA").AsInteger(), 104);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_TRUE(botao->isEnabled());

    // Unticking clears the code, the description and the key column, makes the edit read-only with
    // a button-face background and disables its lookup button.
    pagina.ckbCalcularTaxaEntregaSetor->click();
    const db::Query& registro = lista_->MainTable;
    for (const char* coluna : {"CODIGO_DESPESA_TAXA_ENTREGA", "DESCRICAO_DESPESA_TAXA_ENTREGA",
                               "DESPESA_TAXA_ENTREGA"}) {
        EXPECT_TRUE(registro.FieldByName(coluna).IsNull()) << coluna;
    }
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->corFundo(), framework::CorFundo::FaceBotao);
    EXPECT_FALSE(botao->isEnabled());

    // Saved without the fee per sector: nothing stops it.
    Caixas caixas;
    tela.B_Grava->click();
    EXPECT_TRUE(caixas.vistas().empty());
    // The stored key column ends null, so the cleared fee expense was saved, not kept from before.
    EXPECT_TRUE(escalar("SELECT DESPESA_TAXA_ENTREGA FROM korva_ven.parametros WHERE "
                        "CODIGO_EMPRESA = 1")
                    .isNull());
}

TEST_F(PaginaFreteTest, TheCommitmentCaptionsFollowTheUnifiedChart) {
    // Runs once with the unified chart on and once off, against the same record.
    for (const int plano : {1, 0}) {
        executa("UPDATE korva.config_korva SET PLANO_CONTAS_UNIFICADO = " + std::to_string(plano));
        // The screen is dropped before the next open, so the second pass reads the new config
        // instead of reusing the first screen.
        detalhe_.reset();
        TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
        const PaginaFrete& pagina = *tela.paginaFrete;
        // With plano 1 the labels read "Conta Contábil", "Conta Contábil Dentro do Estado" and
        // "Conta Contábil Fora do Estado"; with 0 each reads "Empenho" instead.
        const QString prefixo =
            plano == 1 ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho");
        EXPECT_EQ(pagina.Label18->text(), prefixo);
        EXPECT_EQ(pagina.Label65->text(), prefixo + QStringLiteral(" Dentro do Estado"));
        EXPECT_EQ(pagina.Label66->text(), prefixo + QStringLiteral(" Fora do Estado"));
    }
}

// Choosing a collection species fills its own description and leaves the title species'.
TEST_F(PaginaFreteTest, TheCollectionSpeciesLookupFillsOnlyItsDescription) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    // Captured before the lookup, so the final check shows the title species' description is left
    // untouched.
    const std::string especieTitulo =
        lista_->MainTable.FieldByName("DESC_ESPECIE_COB_TIT_FRETE").AsString();
    auto* botao = tela.findChild<QToolButton*>(QStringLiteral("SpeedButton33"));
    MostraPagina(*botao);
    // Answers the next lookup with code 4, as if the user had chosen it from the list.
    Pesquisa pesquisa(db::Value(4));
    botao->click();
    // Exactly one lookup opens per click; the answer then fills code 4 and its description
    // "Cheque".
    ASSERT_EQ(pesquisa.textos().size(), 1u);
    EXPECT_EQ(lista_->MainTable.FieldByName("ESPECIE_COBRANCA_FRETE").AsInteger(), 4);
    EXPECT_EQ(lista_->MainTable.FieldByName("DESC_ESPECIE_COBRANCA_FRETE").AsString(), "Cheque");
    EXPECT_EQ(lista_->MainTable.FieldByName("DESC_ESPECIE_COB_TIT_FRETE").AsString(),
              especieTitulo);
}

// F3 in the emitter opens the list of carriers that issue bills of lading; in the CT-e
// series it does nothing.
TEST_F(PaginaFreteTest, F3OpensTheEmitterListButNothingInTheSeries) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    framework::DBEdit* emitente = editDe(tela, "edtEmitente");
    MostraPagina(*emitente);
    // F3 acts on the focused control, so the emitter must hold focus before the key press.
    foca(*emitente);
    {
        // A null answer cancels the lookup; the scope limits this Pesquisa to the first F3.
        Pesquisa cancelada{db::Value{}};
        QTest::keyClick(emitente, Qt::Key_F3);
        ASSERT_EQ(cancelada.textos().size(), 1u);
        // Only 1002 and 1004 are offered: 1001 issues no bills of lading, while 1004 is listed
        // although its exit warns that it is inactive.
        EXPECT_EQ(cancelada.oferecidos(), (std::vector<std::string>{"1002", "1004"}));
    }
    // Both columns are cleared first, so the name read after the lookup proves the lookup wrote
    // it.
    tela.Escreve("CODIGO_EMITENTE", db::Value{});
    tela.Escreve("RAZAO_EMITENTE", db::Value{});
    {
        Pesquisa pesquisa(db::Value(1002));
        QTest::keyClick(emitente, Qt::Key_F3);
        ASSERT_EQ(pesquisa.textos().size(), 1u);
        EXPECT_EQ(lista_->MainTable.FieldByName("RAZAO_EMITENTE").AsString(),
                  "TransKorva Logística Ltda");
    }
    // DBEdit84 is the CT-e series edit; F3 there must open no lookup at all.
    framework::DBEdit* serie = editDe(tela, "DBEdit84");
    foca(*serie);
    Pesquisa nenhuma{db::Value{}};
    QTest::keyClick(serie, Qt::Key_F3);
    // Runs pending events, so a lookup the key had queued would have run before the check that
    // none did.
    QApplication::processEvents();
    EXPECT_TRUE(nenhuma.textos().empty());
}

}  // namespace
}  // namespace korva::parametros::testing
