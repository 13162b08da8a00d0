// The leaf-account and cost-object rules, with the billing page's Fundeinfra columns and with
// the integration page's Multi CTe ones: the account exit, the cost objects an account allows
// (typed and listed), and the save's checks; and the Fundeinfra codes a refusal clears.

#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "db/field.h"
#include "db/query.h"
#include "detalhe_fixture.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_edit.h"
#include "parametros/pages/faturamento_frete/faturamento_fundeinfra.h"
#include "parametros/patterns/campo_codificado.h"

namespace korva::parametros::testing {
namespace {

// One page's account and cost-object controls: the enabling checkbox, the two edits, the object
// lookup button, the two columns, the account's description display and the text the save must
// show when the object is missing.
struct Lado {
    const char* nome;
    const char* caixa;
    const char* editConta;
    const char* editObjeto;
    const char* botaoObjeto;
    const char* colunaConta;
    const char* colunaObjeto;
    const char* descricaoConta;  // objectName of the account's description display
    const char* objetoObrigatorio;
};

void PrintTo(const Lado& lado, std::ostream* os) {
    *os << lado.nome;
}

// The Fundeinfra side of the billing page and the Multi CTe side of the integration page run
// through the same tests.
const Lado kLados[] = {
    {"Fundeinfra", "cbkGerarFundeinfra", "dbeContaContabil", "dbeObjetoCusto",
     "btnObjetoCustoFundeinfra", "CONTA_CONTABIL_FUNDEINFRA", "OBJETO_CUSTO_FUNDEINFRA",
     "lblDescricaoContaContabil",
     "É obrigatório informar um \"Objeto Custo\" para a \"Conta Contábil\" informada na aba "
     "\"Faturamento -> Fundeinfra\"."},
    {"MultiCte", "ckbAtivarIntegracaoMultiCTe", "dbeContaContabilMultiCteDistribuicaoFinanceira",
     "dbeObjetoCustoMultiCteDistribuicaoFinanceira", "sbObjetoCustoMultiCteDistribuicaoFinanceira",
     "MULTICTE_CONTA_CONTABIL", "MULTICTE_OBJETO_CUSTO",
     "dbeContaContabilMultiCteDistribuicaoFinanceira_Descricao",
     "É obrigatório informar um \"Objeto Custo\" para a \"Conta Contábil\" informada na aba "
     "\"Integração -> Multi CTe\"."},
};

// Box text for each account refused on exit.
constexpr const char* kContaNaoEncontrada = "Conta Contábil não encontrada, por favor, verifique";
constexpr const char* kObjetoNaoVinculado =
    "O \"Objeto Custo\" informado não pode ser usado para a \"Conta Contábil\" informada.";

class ContaObjetoCustoTest : public DetalheTest, public ::testing::WithParamInterface<Lado> {
  protected:
    // Finds a control by objectName among the detail's children and throws with the name instead
    // of returning null, so a missing control fails the test by name.
    template <typename T = QWidget>
    T& controle(const char* nome) {
        auto* widget = detalhe_->findChild<T*>(QString::fromUtf8(nome));
        if (!widget) throw std::runtime_error(std::string("sem o controle ") + nome);
        return *widget;
    }
    db::Field& campo(const char* coluna) { return lista_->MainTable.FieldByName(coluna); }
    // Shows the page, types and leaves the control, so its exit check runs.
    void digitaESai(const char* edit, const QString& texto) {
        QWidget& widget = controle(edit);
        MostraPagina(widget);
        digita(widget, texto);
        sai(widget);
    }
};

TEST_P(ContaObjetoCustoTest, TheAccountIsALeafOfTheCompanyAndRestrictsItsCostObjects) {
    const Lado& lado = GetParam();
    abreAlteracao(1);
    MostraPagina(controle(lado.editConta));
    // Record 1 must already have the side's checkbox checked; record 2 is not assumed to, see the
    // next test.
    ASSERT_TRUE(controle<QCheckBox>(lado.caixa).isChecked());

    // Inactive, hidden from finance, with children, of an unpaired company: not in the list.
    for (const char* recusada : {"210199", "210198", "2101", "210401"}) {
        // A fresh collector per account, so each must raise exactly one box, keep its column null
        // and keep the focus on the account edit.
        Caixas caixas;
        digitaESai(lado.editConta, QString::fromUtf8(recusada));
        ASSERT_EQ(caixas.vistas().size(), 1u) << recusada;
        EXPECT_EQ(caixas.vistas()[0].texto, QString::fromUtf8(kContaNaoEncontrada));
        EXPECT_TRUE(campo(lado.colunaConta).IsNull()) << recusada;
        EXPECT_EQ(detalhe_->focusWidget(), &controle(lado.editConta)) << recusada;
    }
    // 210103 is accepted and its description is shown in the side's description display.
    digitaESai(lado.editConta, QStringLiteral("210103"));
    EXPECT_EQ(campo(lado.colunaConta).AsVariant().toInt(), 210103);
    EXPECT_EQ(controle<QLineEdit>(lado.descricaoConta).text(),
              QStringLiteral("Contribuição Fundeinfra a Recolher"));

    // Linked to the account: only cost object 4 ("Fiscal e Tributário").
    {
        Caixas caixas;
        // Object 1 is not linked to 210103: refused, its column stays null and the focus stays on
        // the object edit.
        digitaESai(lado.editObjeto, QStringLiteral("1"));
        ASSERT_EQ(caixas.vistas().size(), 1u);
        EXPECT_EQ(caixas.vistas()[0].texto, QString::fromUtf8(kObjetoNaoVinculado));
        EXPECT_TRUE(campo(lado.colunaObjeto).IsNull());
        EXPECT_EQ(detalhe_->focusWidget(), &controle(lado.editObjeto));
    }
    {
        // The answer picks the object by description; oferecidos() must list exactly that one row,
        // and choosing it raises no box.
        Pesquisa pesquisa{db::Value("Fiscal e Tributário")};
        Caixas caixas;
        controle<QToolButton>(lado.botaoObjeto).click();
        EXPECT_EQ(pesquisa.oferecidos(), std::vector<std::string>{"Fiscal e Tributário"});
        EXPECT_TRUE(caixas.vistas().empty());
    }
    EXPECT_EQ(campo(lado.colunaObjeto).AsVariant().toInt(), 4);

    // The save: the account requires a cost object.
    detalhe_->Escreve(lado.colunaObjeto, db::Value{});
    Caixas caixas;
    // The save is refused: the first box is the side's required-object text and the detail stays
    // visible.
    detalhe_->B_Grava->click();
    ASSERT_FALSE(caixas.vistas().empty());
    EXPECT_EQ(caixas.vistas()[0].texto, QString::fromUtf8(lado.objetoObrigatorio));
    EXPECT_TRUE(detalhe_->isVisible());
}

TEST_P(ContaObjetoCustoTest, AnAccountOfTheCompanyPairedAsItsBranchIsOffered) {
    const Lado& lado = GetParam();
    abreAlteracao(2);
    Caixas caixas;
    MostraPagina(controle(lado.editConta));
    // Clicks the checkbox only when unchecked, so it ends checked whatever record 2 holds.
    if (!controle<QCheckBox>(lado.caixa).isChecked()) controle<QCheckBox>(lado.caixa).click();
    // Company 2 is a branch of company 1: company 1's accounts are offered too.
    digitaESai(lado.editConta, QStringLiteral("210103"));
    EXPECT_EQ(campo(lado.colunaConta).AsVariant().toInt(), 210103);
    Pesquisa pesquisa{db::Value{}};
    // The account's binder is found as the account edit's name plus "_Campo"; BotaoClick opens its
    // lookup directly.
    controle<CampoCodificadoLigado>((std::string(lado.editConta) + "_Campo").c_str()).BotaoClick();
    ASSERT_EQ(pesquisa.textos().size(), 1u);
    // The list offers accounts of company 2 and of company 1 but leaves out the inactive one.
    EXPECT_NE(std::find(pesquisa.oferecidos().begin(), pesquisa.oferecidos().end(),
                        "Multi CTe - Fretes Anápolis"),
              pesquisa.oferecidos().end());
    EXPECT_NE(std::find(pesquisa.oferecidos().begin(), pesquisa.oferecidos().end(),
                        "Contribuição Fundeinfra a Recolher"),
              pesquisa.oferecidos().end());
    EXPECT_EQ(std::find(pesquisa.oferecidos().begin(), pesquisa.oferecidos().end(),
                        "Tributos Diversos (inativa)"),
              pesquisa.oferecidos().end());
}

INSTANTIATE_TEST_SUITE_P(Paginas, ContaObjetoCustoTest, ::testing::ValuesIn(kLados),
                         [](const auto& info) { return std::string(info.param.nome); });

// --- Fundeinfra codes ------------------------------------------------------------------------

struct CasoCodigo {
    const char* edit;
    const char* coluna;
    const char* mensagem;
    QMessageBox::Icon icone;
};

// Each Fundeinfra code with its refusal text and icon; only the local company uses Critical.
const CasoCodigo kCodigos[] = {
    {"dbeTipoImpostoFundeinfra", "TIPO_IMPOSTO_FUNDEINFRA",
     "Tipo de Imposto Fundeinfra não localizado, por favor verifique!", QMessageBox::Warning},
    {"dbeFornecedor", "FORNECEDOR_FUNDEINFRA", "Fornecedor não encontrado. por favor, verifique!",
     QMessageBox::Warning},
    {"dbeEspecie", "ESPECIE_FUNDEINFRA", "Espécie não encontrada, por favor, verifique!",
     QMessageBox::Warning},
    {"dbeEmpresaLocal", "EMPRESA_LOCAL_FUNDEINFRA", "Empresa não encontrada. Verifique!",
     QMessageBox::Critical},
};

class FundeinfraTest : public ContaObjetoCustoTest {};

// 999 is typed into each of the four edits in turn on the same record; each gives exactly one box
// and leaves its column null.
TEST_F(FundeinfraTest, ARefusedCodeDoesNotStayInTheRecord) {
    abreAlteracao(1);
    for (const CasoCodigo& caso : kCodigos) {
        Caixas caixas;
        digitaESai(caso.edit, QStringLiteral("999"));
        ASSERT_EQ(caixas.vistas().size(), 1u) << caso.edit;
        EXPECT_EQ(caixas.vistas()[0].texto, QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(caixas.vistas()[0].icone, caso.icone) << caso.edit;
        EXPECT_TRUE(campo(caso.coluna).IsNull()) << caso.edit;
    }
}

TEST_F(FundeinfraTest, ShowingTheSubPageDescribesTheCodesAndUncheckingClearsThem) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    Caixas caixas;
    // Showing the sub-page fills the species, supplier and cost-object descriptions without a box.
    MostraPagina(controle("dbeEspecie"));
    EXPECT_TRUE(caixas.vistas().empty());
    EXPECT_EQ(controle<QLineEdit>("lblDescricaoEspecie").text(),
              QStringLiteral("GUIA - Guia de Recolhimento de Tributos"));
    EXPECT_FALSE(controle<QLineEdit>("lblDescricaoFornecedor").text().isEmpty());
    EXPECT_FALSE(controle<QLineEdit>("lblDescricaoObjetoCusto").text().isEmpty());
    FaturamentoFundeinfra& fundeinfra = *tela.faturamentoFundeinfra;
    // Unchecking nulls all six Fundeinfra columns, empties the species description and disables
    // dbeEspecie while dbePrefixoDocumento stays enabled.
    fundeinfra.cbkGerarFundeinfra->click();
    for (const char* coluna :
         {"TIPO_IMPOSTO_FUNDEINFRA", "CONTA_CONTABIL_FUNDEINFRA", "FORNECEDOR_FUNDEINFRA",
          "ESPECIE_FUNDEINFRA", "EMPRESA_LOCAL_FUNDEINFRA", "OBJETO_CUSTO_FUNDEINFRA"}) {
        EXPECT_TRUE(campo(coluna).IsNull()) << coluna;
    }
    EXPECT_TRUE(controle<QLineEdit>("lblDescricaoEspecie").text().isEmpty());
    EXPECT_FALSE(controle("dbeEspecie").isEnabled());
    EXPECT_TRUE(controle("dbePrefixoDocumento").isEnabled());
    // Checking again enables the edits but does not bring the cleared values back.
    fundeinfra.cbkGerarFundeinfra->click();
    EXPECT_TRUE(controle("dbeEspecie").isEnabled());
    EXPECT_TRUE(campo("ESPECIE_FUNDEINFRA").IsNull());
}

}  // namespace
}  // namespace korva::parametros::testing
