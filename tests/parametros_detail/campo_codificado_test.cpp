// The coded fields of the general page and the exit variants of the coded-field binder, on a
// detail screen in edit over the demo database.

#include "parametros/patterns/campo_codificado.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

#include "db/field.h"
#include "db/query.h"
#include "detalhe_fixture.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/db_lookup_combo_box.h"
#include "parametros/parametros_venda.h"
#include "parametros/parametros_venda_detalhe.h"

namespace korva::parametros::testing {
namespace {

// One exit case of the general page: the edit found by its objectName gets the typed text and
// loses focus, then the code column, the description column, the boxes shown and the focus are
// checked against the remaining fields.
struct CasoSaida {
    const char* nome;
    const char* edit;
    const char* digitado;
    const char* coluna;
    const char* colunaDescricao;
    // A null Value means the code column must end null and the edit's text empty; otherwise the
    // column's text must equal this value's text.
    db::Value codigoEsperado;
    std::optional<std::string> descricaoEsperada;  // nullopt: null
    QString mensagem;                              // empty: no box
    // Checked only when mensagem is not empty.
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    // Compared with whether the screen's focus widget is still this edit, so false fails a case
    // whose focus stayed as much as true fails one whose focus left.
    bool focoFica = false;
};

// Makes gtest print a case by its nome instead of dumping the struct's bytes.
void PrintTo(const CasoSaida& caso, std::ostream* os) {
    *os << caso.nome;
}

// Exact texts, trailing space included, compared with the text of the single box expected.
const QString kInativada = QStringLiteral(
    "Atenção! Essa Transportadora (Guia Parametros Gerais) encontra-se inativada no Sistema. "
    "Verificar o Cadastro de Entidades! ");
const QString kInativadaTransf = QStringLiteral(
    "Atenção! Essa Transportadora (Guia Parametros Gerais / Transferencia) encontra-se "
    "inativada no Sistema. Verificar o Cadastro de Entidades! ");
const QString kAlmoxarifado =
    QStringLiteral("Atenção! Almoxarifado não cadastrado ou inativo no sistema! ");

// All cases run on record 1. Inactive codes are handled differently per field: transportadora 3
// keeps its code and description but shows a critical box and keeps the focus, almoxarifado 8
// clears the code and keeps the focus, and category 6 keeps its code with a null description and
// no box at all.
const CasoSaida kCasos[] = {
    {"TransportadoraAtiva",
     "DBEdit5",
     "2",
     "SEQUENCIAL_TRANSPORTADORA",
     "RAZAO_SOCIAL_TRANSPORTADORA",
     db::Value(2),
     "TransKorva Logística Ltda",
     {},
     QMessageBox::NoIcon,
     false},
    {"TransportadoraInativaMantemCodigoEFoco", "DBEdit5", "3", "SEQUENCIAL_TRANSPORTADORA",
     "RAZAO_SOCIAL_TRANSPORTADORA", db::Value(3), "Expresso Araguaia Transportes Ltda", kInativada,
     QMessageBox::Critical, true},
    {"TransportadoraDesconhecidaSemMensagem",
     "DBEdit5",
     "99",
     "SEQUENCIAL_TRANSPORTADORA",
     "RAZAO_SOCIAL_TRANSPORTADORA",
     db::Value(99),
     std::nullopt,
     {},
     QMessageBox::NoIcon,
     false},
    {"TransportadoraTransferenciaInativa", "DBEdit16", "3", "TRANSPORTADORA_TRANSFERENCIA",
     "DESC_TRANSPORTADORA_TRANSF", db::Value(3), "Expresso Araguaia Transportes Ltda",
     kInativadaTransf, QMessageBox::Critical, true},
    {"AlmoxarifadoAtivo",
     "DBEdit9",
     "2",
     "ALMOXARIFADO_PADRAO",
     "DESCRICAO_ALMOXARIFADO",
     db::Value(2),
     "Estoque Seco",
     {},
     QMessageBox::NoIcon,
     false},
    {"AlmoxarifadoInativoLimpaCodigoEMantemFoco", "DBEdit9", "8", "ALMOXARIFADO_PADRAO",
     "DESCRICAO_ALMOXARIFADO", db::Value{}, std::nullopt, kAlmoxarifado, QMessageBox::Critical,
     true},
    {"AlmoxarifadoApagadoLimpaDescricaoSemMensagem",
     "DBEdit9",
     "",
     "ALMOXARIFADO_PADRAO",
     "DESCRICAO_ALMOXARIFADO",
     db::Value{},
     std::nullopt,
     {},
     QMessageBox::NoIcon,
     false},
    {"CategoriaSaidaAtiva",
     "DBEdit57",
     "3",
     "CATEGORIA_TRANSFERENCIA",
     "DESC_CATEGORIA_TRANSF",
     db::Value(3),
     "Remessa para Armazenagem",
     {},
     QMessageBox::NoIcon,
     false},
    {"CategoriaSaidaInativaFicaSemDescricao",
     "DBEdit57",
     "6",
     "CATEGORIA_TRANSFERENCIA",
     "DESC_CATEGORIA_TRANSF",
     db::Value(6),
     std::nullopt,
     {},
     QMessageBox::NoIcon,
     false},
    {"CategoriaEntradaDesconhecida",
     "DBEdit10",
     "99",
     "CATEGORIA_ENTRADA",
     "DESCRICAO_CATEGORIA_ENTRADA",
     db::Value(99),
     std::nullopt,
     {},
     QMessageBox::NoIcon,
     false},
    {"CategoriaEntrada",
     "DBEdit10",
     "2",
     "CATEGORIA_ENTRADA",
     "DESCRICAO_CATEGORIA_ENTRADA",
     db::Value(2),
     "Conhecimento de Frete",
     {},
     QMessageBox::NoIcon,
     false},
    {"TabelaDePrecoDaEmpresa",
     "DBEdit46",
     "200",
     "NUMERO_TABELA",
     "DESC_TABELA_PRECO",
     db::Value(200),
     "Tabela Atacado Goiás",
     {},
     QMessageBox::NoIcon,
     false},
};

// Parameterized over kCasos; DetalheTest supplies abreAlteracao, lista_ and the typing, leaving
// and page helpers used below.
class SaidaCodigoTest : public DetalheTest, public ::testing::WithParamInterface<CasoSaida> {};

TEST_P(SaidaCodigoTest, TypingACodeAndLeavingRunsTheVariant) {
    const CasoSaida& caso = GetParam();
    // Record 1 opened in edit; the edit is searched among the returned screen's children.
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    auto* edit = tela.findChild<framework::DBEdit*>(QString::fromUtf8(caso.edit));
    ASSERT_NE(edit, nullptr);
    MostraPagina(*edit);

    // Created before typing so the boxes raised by the exit can be read back through vistas()
    // below.
    Caixas caixas;
    digita(*edit, QString::fromUtf8(caso.digitado));
    sai(*edit);

    // Every column is read from lista_->MainTable, not from the screen's widgets.
    db::Query& registro = lista_->MainTable;
    const db::Field& codigo = registro.FieldByName(caso.coluna);
    if (caso.codigoEsperado.isNull()) {
        EXPECT_TRUE(codigo.IsNull()) << codigo.AsString();
        EXPECT_TRUE(edit->text().isEmpty());
    } else {
        // Compared as text, so db::Value(2) matches a field whose string form is "2".
        EXPECT_EQ(codigo.AsString(), caso.codigoEsperado.toText());
    }
    const db::Field& descricao = registro.FieldByName(caso.colunaDescricao);
    if (caso.descricaoEsperada) {
        EXPECT_EQ(descricao.AsString(), *caso.descricaoEsperada);
    } else {
        EXPECT_TRUE(descricao.IsNull()) << descricao.AsString();
    }
    // No expected message means no box at all, not merely no box with that text.
    if (caso.mensagem.isEmpty()) {
        EXPECT_TRUE(caixas.vistas().empty());
    } else {
        ASSERT_EQ(caixas.vistas().size(), 1u);
        EXPECT_EQ(caixas.vistas()[0].texto, caso.mensagem);
        EXPECT_EQ(caixas.vistas()[0].icone, caso.icone);
    }
    EXPECT_EQ(tela.focusWidget() == edit, caso.focoFica);
}

// Each case's nome becomes the test name's suffix, so names must be unique and valid as gtest
// identifiers.
INSTANTIATE_TEST_SUITE_P(PaginaGeral, SaidaCodigoTest, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nome); });

class CampoCodificadoTest : public DetalheTest {};

// DBEdit57 set to 3 writes its description; clearing the code then nulls CATEGORIA_TRANSFERENCIA
// but leaves "Remessa para Armazenagem" in DESC_CATEGORIA_TRANSF.
TEST_F(CampoCodificadoTest, ClearingAGuardedCodeKeepsTheOldDescription) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    auto* edit = tela.findChild<framework::DBEdit*>(QStringLiteral("DBEdit57"));
    MostraPagina(*edit);
    digita(*edit, QStringLiteral("3"));
    sai(*edit);
    // Precondition for the second step: the description must have been written by the first exit
    // before its survival is checked.
    ASSERT_EQ(lista_->MainTable.FieldByName("DESC_CATEGORIA_TRANSF").AsString(),
              "Remessa para Armazenagem");
    digita(*edit, QString());
    sai(*edit);
    EXPECT_TRUE(lista_->MainTable.FieldByName("CATEGORIA_TRANSFERENCIA").IsNull());
    EXPECT_EQ(lista_->MainTable.FieldByName("DESC_CATEGORIA_TRANSF").AsString(),
              "Remessa para Armazenagem");
}

// The exit of DBEdit46 with 200 also sets TABELA_PRECO_ESTOQUE to 3; clearing the number
// afterwards changes neither that column nor the description. No page is shown first here.
TEST_F(CampoCodificadoTest, ClearingThePriceTableKeepsItsDescriptionAndStockTable) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    auto* edit = tela.findChild<framework::DBEdit*>(QStringLiteral("DBEdit46"));
    digita(*edit, QStringLiteral("200"));
    sai(*edit);
    EXPECT_EQ(lista_->MainTable.FieldByName("TABELA_PRECO_ESTOQUE").AsInteger(), 3);
    digita(*edit, QString());
    sai(*edit);
    EXPECT_EQ(lista_->MainTable.FieldByName("TABELA_PRECO_ESTOQUE").AsInteger(), 3);
    EXPECT_EQ(lista_->MainTable.FieldByName("DESC_TABELA_PRECO").AsString(),
              "Tabela Atacado Goiás");
}

// Record 2 is opened, so typing 100 must resolve to stock table 2 and its description rather than
// to company 1's table.
TEST_F(CampoCodificadoTest, APriceTableNumberOfTwoCompaniesTakesTheRecordsOwn) {
    // Number 100 exists in companies 1 and 2; the record of company 2 gets its own table.
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(2);
    auto* edit = tela.findChild<framework::DBEdit*>(QStringLiteral("DBEdit46"));
    digita(*edit, QStringLiteral("100"));
    sai(*edit);
    EXPECT_EQ(lista_->MainTable.FieldByName("TABELA_PRECO_ESTOQUE").AsInteger(), 2);
    EXPECT_EQ(lista_->MainTable.FieldByName("DESC_TABELA_PRECO").AsString(),
              "Tabela Padrão Anápolis");
}

// Before a new record has its company, the number is looked up in the company the chooser
// shows: number 100 exists in companies 1 and 2, and here in company 4 as well.
TEST_F(CampoCodificadoTest, APriceTableNumberOnANewRecordTakesTheChoosersCompany) {
    // A third table numbered 100, for company 4 with sequence 90, so finding 90 in
    // TABELA_PRECO_ESTOQUE proves company 4 was the one used.
    executa("INSERT INTO korva_ven.tabela_preco (SEQUENCIAL_TABELA_PRECO, CODIGO_EMPRESA, "
            "CODIGO_TABELA_PRECO, NUMERO_TABELA, DESCRICAO, ATIVA) VALUES (90, 4, 90, 100, "
            "'Tabela Padrão Rio Verde', 1)");
    // Runs before the list is rebuilt on the next line, so the new list is created while the
    // session's company is 4.
    executa("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(4); END;");
    // Replaces the fixture's list with a new one over the same connection.
    lista_ = std::make_unique<TF_ParametrosVenda>(&sessao_->DBXConnection);
    lista_->show();
    // Seeded with a No answer for a box raised during the flow; that box's text is not checked.
    Caixas caixas({QMessageBox::No});
    // The callback runs on the detail opened by btnNovoClick, with all the checks inside it.
    QuandoDetalhe novo([&](TF_ParametrosVendaDetalhe& tela) {
        db::Query& registro = *tela.MainTable;
        // The company is not written until the chooser is left.
        tela.DBLookupComboBox1->OnExit = nullptr;
        auto* edit = tela.findChild<framework::DBEdit*>(QStringLiteral("DBEdit46"));
        digita(*edit, QStringLiteral("100"));
        sai(*edit);
        // The company column is still null, so the lookup of 100 did not come from the record's
        // company.
        EXPECT_TRUE(registro.FieldByName("CODIGO_EMPRESA").IsNull());
        EXPECT_EQ(registro.FieldByName("TABELA_PRECO_ESTOQUE").AsInteger(), 90);
        EXPECT_EQ(registro.FieldByName("DESC_TABELA_PRECO").AsString(), "Tabela Padrão Rio Verde");
        // Leaves the detail from inside the callback.
        tela.B_Sair->click();
    });
    lista_->btnNovoClick();
    // Without this the test would pass when no detail opened, since every expectation lives in the
    // callback.
    ASSERT_TRUE(novo.rodou());
}

TEST_F(CampoCodificadoTest, ChoosingInTheLookupWritesTheCodeAndTheDescription) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    // Pesquisa answers the lookup opened by the click with 3 and records each SQL text it
    // receives.
    auto* botao = tela.findChild<QToolButton*>(QStringLiteral("b_almoxarifado"));
    ASSERT_NE(botao, nullptr);
    Pesquisa pesquisa(db::Value(3));
    botao->click();
    // One click must open exactly one lookup.
    ASSERT_EQ(pesquisa.textos().size(), 1u);
    // The company-bound list: the record's company is appended to the text.
    EXPECT_NE(pesquisa.textos()[0].find("WHERE codigo_empresa = 1"), std::string::npos)
        << pesquisa.textos()[0];
    // The chosen value fills the code column, its description and the edit's text.
    EXPECT_EQ(lista_->MainTable.FieldByName("ALMOXARIFADO_PADRAO").AsInteger(), 3);
    EXPECT_EQ(lista_->MainTable.FieldByName("DESCRICAO_ALMOXARIFADO").AsString(),
              "Expedição Goiânia");
    auto* edit = tela.findChild<framework::DBEdit*>(QStringLiteral("DBEdit9"));
    EXPECT_EQ(edit->text(), QStringLiteral("3"));
}

// A Pesquisa answering a null Value stands for cancelling; neither the code nor the description
// may change.
TEST_F(CampoCodificadoTest, CancellingTheLookupChangesNothing) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    // Taken before the click so the values after it can be compared.
    const db::Value codigo = lista_->MainTable.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsVariant();
    const std::string descricao =
        lista_->MainTable.FieldByName("RAZAO_SOCIAL_TRANSPORTADORA").AsString();
    Pesquisa pesquisa{db::Value{}};
    tela.findChild<QToolButton*>(QStringLiteral("SpeedButton1"))->click();
    ASSERT_EQ(pesquisa.textos().size(), 1u);
    EXPECT_EQ(lista_->MainTable.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsVariant(), codigo);
    EXPECT_EQ(lista_->MainTable.FieldByName("RAZAO_SOCIAL_TRANSPORTADORA").AsString(), descricao);
}

// F3 on the focused DBEdit10 opens the lookup; the answer 4 writes "Entrada por Devolução" into
// the entry category's description.
TEST_F(CampoCodificadoTest, F3InTheCodeEditOpensTheLookup) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    auto* edit = tela.findChild<framework::DBEdit*>(QStringLiteral("DBEdit10"));
    MostraPagina(*edit);
    foca(*edit);
    Pesquisa pesquisa(db::Value(4));
    QTest::keyClick(edit, Qt::Key_F3);
    ASSERT_EQ(pesquisa.textos().size(), 1u);
    EXPECT_EQ(lista_->MainTable.FieldByName("DESCRICAO_CATEGORIA_ENTRADA").AsString(),
              "Entrada por Devolução");
}

// The variants no instance of the general page uses, on instances of the test's own over the
// same record: the warehouse as source, another description column as target.
struct CasoVariante {
    const char* nome;
    SaidaCodigo saida;
    const char* digitado;
    // Whether ALMOXARIFADO_PRODUTO_3 is non-null after the exit.
    bool codigoFica;
    // Whether DESCRICAO_ALMOXARIFADO is non-null after the exit.
    bool descricaoPreenchida;
    // Empty means no box and the focus must leave the code edit; otherwise exactly one box with
    // this text and icon, and the focus stays.
    QString mensagem;
    QMessageBox::Icon icone;
};

void PrintTo(const CasoVariante& caso, std::ostream* os) {
    *os << caso.nome;
}

// Same text as the instance's message field below, so the box shows the instance's own message.
const QString kMensagemTeste = QStringLiteral("Código recusado");

// Typing 8 is refused and 2 accepted. Verificada keeps a refused code and warns, ObrigatoriaAviso
// clears it and warns, but blank input is cleared without a box, and Silenciosa keeps an unknown
// code with no description and no box.
const CasoVariante kVariantes[] = {
    {"VerificadaMantemCodigo", SaidaCodigo::Verificada, "8", true, false, kMensagemTeste,
     QMessageBox::Warning},
    {"VerificadaAceita", SaidaCodigo::Verificada, "2", true, true, {}, QMessageBox::NoIcon},
    {"ObrigatoriaAvisoLimpaCodigo", SaidaCodigo::ObrigatoriaAviso, "8", false, false,
     kMensagemTeste, QMessageBox::Warning},
    {"ObrigatoriaAvisoEmBrancoLimpa",
     SaidaCodigo::ObrigatoriaAviso,
     "  ",
     false,
     false,
     {},
     QMessageBox::NoIcon},
    {"SilenciosaDesconhecido", SaidaCodigo::Silenciosa, "8", true, false, {}, QMessageBox::NoIcon},
};

class VarianteTest : public DetalheTest, public ::testing::WithParamInterface<CasoVariante> {};

TEST_P(VarianteTest, RejectsOrDescribesAsItsVariantSays) {
    const CasoVariante& caso = GetParam();
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    // Static storage, so the object lives for the whole program; each parameter run overwrites it.
    static CampoCodificado instancia;
    // Binds column ALMOXARIFADO_PRODUTO_3 to the description column DESCRICAO_ALMOXARIFADO through
    // the warehouse view, with the variant under test and "Código recusado" as its message.
    instancia = {"ALMOXARIFADO_PRODUTO_3",
                 "edtTeste",
                 "btnTeste",
                 "DESCRICAO_ALMOXARIFADO",
                 {"korva_mat.v_almoxarifado", "Nome", "Codigo_Almoxarifado"},
                 "SELECT codigo_almoxarifado, nome FROM korva_mat.v_almoxarifado",
                 caso.saida,
                 "Código recusado"};
    // A host widget added to the layout of tabEstoqueCentralizado holds the binder's code and
    // description widgets, so they sit on a page of the screen.
    auto* host = new QWidget(tela.tabEstoqueCentralizado);
    tela.tabEstoqueCentralizado->layout()->addWidget(host);
    auto* campo = new CampoCodificadoLigado(instancia, tela, host);
    auto* linha = new QVBoxLayout(host);
    linha->addWidget(campo->Codigo());
    linha->addWidget(campo->Descricao());
    MostraPagina(*campo->Codigo());

    Caixas caixas;
    digita(*campo->Codigo(), QString::fromUtf8(caso.digitado));
    sai(*campo->Codigo());

    db::Query& registro = lista_->MainTable;
    // Only presence is compared, not the value.
    EXPECT_EQ(!registro.FieldByName("ALMOXARIFADO_PRODUTO_3").IsNull(), caso.codigoFica);
    EXPECT_EQ(!registro.FieldByName("DESCRICAO_ALMOXARIFADO").IsNull(), caso.descricaoPreenchida);
    if (caso.mensagem.isEmpty()) {
        EXPECT_TRUE(caixas.vistas().empty());
        EXPECT_NE(tela.focusWidget(), campo->Codigo());
    } else {
        ASSERT_EQ(caixas.vistas().size(), 1u);
        EXPECT_EQ(caixas.vistas()[0].texto, caso.mensagem);
        EXPECT_EQ(caixas.vistas()[0].icone, caso.icone);
        EXPECT_EQ(tela.focusWidget(), campo->Codigo());
    }
}

INSTANTIATE_TEST_SUITE_P(Variantes, VarianteTest, ::testing::ValuesIn(kVariantes),
                         [](const auto& info) { return std::string(info.param.nome); });

struct CasoLayout {
    const char* nome;
    const char* digitado;
    QString mensagem;  // empty: accepted
};

void PrintTo(const CasoLayout& caso, std::ostream* os) {
    *os << caso.nome;
}

// Layout 2 is accepted and writes "Etiqueta Caminhão"; 99 and 7 are refused with different texts,
// and only the inactive text ends with a space.
const CasoLayout kLayouts[] = {
    {"Ativo", "2", {}},
    {"Inexistente", "99", QStringLiteral("Layout (99) inexistente! Por favor, verifique!")},
    {"Inativo", "7", QStringLiteral("O Layout (7) encontra-se inativo! Por favor, verifique! ")},
};

class LayoutTest : public DetalheTest, public ::testing::WithParamInterface<CasoLayout> {};

TEST_P(LayoutTest, AnUnknownOrInactiveLayoutKeepsTheFocus) {
    const CasoLayout& caso = GetParam();
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    // No message is given here, so the boxes checked carry the Layout variant's own texts from
    // kLayouts.
    static CampoCodificado instancia;
    instancia = {"ALMOXARIFADO_PRODUTO_4",
                 "edtLayout",
                 "btnLayout",
                 "DESCRICAO_ALMOXARIFADO",
                 {"KORVA_VEN.LAYOUT_EXP", "DESCRICAO", "ID_LAYOUT_EXP"},
                 "SELECT id_layout_exp, descricao FROM korva_ven.layout_exp",
                 SaidaCodigo::Layout};
    auto* host = new QWidget(tela.tabEstoqueCentralizado);
    tela.tabEstoqueCentralizado->layout()->addWidget(host);
    auto* campo = new CampoCodificadoLigado(instancia, tela, host);
    (new QVBoxLayout(host))->addWidget(campo->Codigo());
    MostraPagina(*campo->Codigo());

    Caixas caixas;
    digita(*campo->Codigo(), QString::fromUtf8(caso.digitado));
    sai(*campo->Codigo());

    const db::Field& descricao = lista_->MainTable.FieldByName("DESCRICAO_ALMOXARIFADO");
    if (caso.mensagem.isEmpty()) {
        EXPECT_TRUE(caixas.vistas().empty());
        EXPECT_EQ(descricao.AsString(), "Etiqueta Caminhão");
    } else {
        ASSERT_EQ(caixas.vistas().size(), 1u);
        EXPECT_EQ(caixas.vistas()[0].texto, caso.mensagem);
        EXPECT_EQ(caixas.vistas()[0].icone, QMessageBox::Critical);
        // A refused layout leaves the description null and the focus on the code edit, always with
        // a critical box.
        EXPECT_TRUE(descricao.IsNull());
        EXPECT_EQ(tela.focusWidget(), campo->Codigo());
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace korva::parametros::testing
