// The billing parameters grid: the switches that govern the row under them, the radio values,
// a value typed but not yet written when "&Grava" is pressed, the departure time without
// billing method M, the code rows picked by typed text, and the lists read while the page is
// the current one.

#include "parametros/pages/faturamento_frete/faturamento_grade.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "db/datetime.h"
#include "db/field.h"
#include "db/query.h"
#include "detalhe_fixture.h"
#include "framework/controls/property_grid.h"
#include "framework/controls/property_grid_editors.h"
#include "parametros/pages/faturamento_frete/pagina_faturamento.h"

namespace korva::parametros::testing {
namespace {

class FaturamentoGradeTest : public DetalheTest {
  protected:
    FaturamentoGrade& abre(int empresa) {
        TF_ParametrosVendaDetalhe& tela = abreAlteracao(empresa);
        tela.PageControl1->setCurrentWidget(tela.TabSheet5);
        QApplication::processEvents();
        return *tela.paginaFaturamento->Grade;
    }
    db::Value coluna(const char* nome) { return lista_->MainTable.FieldByName(nome).AsVariant(); }
    static void clicaChave(framework::PropertyGridRow& linha) {
        auto* chave = qobject_cast<QCheckBox*>(linha.Editor());
        ASSERT_NE(chave, nullptr) << linha.Nome();
        chave->click();
    }
    static void escolhe(framework::PropertyGridRow& linha, const QString& item) {
        for (QRadioButton* botao : linha.Editor()->findChildren<QRadioButton*>()) {
            if (botao->text() == item) {
                botao->click();
                return;
            }
        }
        ADD_FAILURE() << "sem o item " << item.toStdString();
    }
};

// --- switches and the rows they govern --------------------------------------------------------

struct CasoDependente {
    const char* nome;
    const char* chave;
    const char* filha;
    db::Value filhaAntes;
    bool liga;  // the user's change: on (from 0) or off (from 1)
    db::Value filhaDepois;
};

void PrintTo(const CasoDependente& caso, std::ostream* os) {
    *os << caso.nome;
}

const db::Value kHojeMenosDez = db::Value(db::DateTime{db::DateTime::now().dateOnly().serial - 10});
const db::Value kDataGuardada = db::Value(db::DateTime::fromParts(2026, 1, 5));

const CasoDependente kDependentes[] = {
    // The number of days is typed afresh; off keeps it, greyed.
    {"CanhotoLigado", "IMPRIME_CANHOTO_PENDENTE_FAT", "CANHOTO_PENDENTE_DIAS", 5, true, {}},
    {"CanhotoDesligado", "IMPRIME_CANHOTO_PENDENTE_FAT", "CANHOTO_PENDENTE_DIAS", 7, false, 7},
    // The control date starts ten days back, unless one is there; off empties it.
    {"DataLigadaVazia",
     "ATIVAR_CONTROLE_DT_FATURAMENTO",
     "DATA_INICIO_CONTROLE_FAT",
     {},
     true,
     kHojeMenosDez},
    {"DataLigadaGuardada", "ATIVAR_CONTROLE_DT_FATURAMENTO", "DATA_INICIO_CONTROLE_FAT",
     kDataGuardada, true, kDataGuardada},
    {"DataDesligada",
     "ATIVAR_CONTROLE_DT_FATURAMENTO",
     "DATA_INICIO_CONTROLE_FAT",
     kDataGuardada,
     false,
     {}},
    // Quota billing off sets "Não" on the species row.
    {"CotaDesligada", "UTILIZA_FATURAMENTO_COTA", "NAO_UTILIZA_CONTA_ESPECPADRAO", 1, false, 0},
    {"CotaLigada", "UTILIZA_FATURAMENTO_COTA", "NAO_UTILIZA_CONTA_ESPECPADRAO", 1, true, 1},
    // The quota limit off empties its days.
    {"LimiteDesligado", "COTA_FATURAMENTO_ATE", "COTA_QUANTIDADE_DIAS", 9, false, {}},
    {"LimiteLigado", "COTA_FATURAMENTO_ATE", "COTA_QUANTIDADE_DIAS", 9, true, 9},
};

class DependenteTest : public FaturamentoGradeTest,
                       public ::testing::WithParamInterface<CasoDependente> {};

// The user's click on the switch sets the governed row's state and value.
TEST_P(DependenteTest, TheSwitchSetsItsRowAndValue) {
    const CasoDependente& caso = GetParam();
    FaturamentoGrade& grade = abre(1);
    TF_ParametrosVendaDetalhe& tela = *detalhe_;
    tela.Escreve(caso.chave, db::Value(caso.liga ? 0 : 1));
    tela.Escreve(caso.filha, caso.filhaAntes);
    clicaChave(grade.Linha(caso.chave));
    EXPECT_EQ(coluna(caso.chave), db::Value(caso.liga ? 1 : 0));
    const db::Value depois = coluna(caso.filha);
    if (caso.filhaDepois.isNull()) {
        EXPECT_TRUE(depois.isNull()) << depois.toText();
    } else {
        EXPECT_TRUE(framework::MesmoValor(depois, caso.filhaDepois))
            << depois.toText() << " / " << caso.filhaDepois.toText();
    }
    EXPECT_EQ(grade.Linha(caso.filha).SomenteLeitura(), !caso.liga);
}

INSTANTIATE_TEST_SUITE_P(Regras, DependenteTest, ::testing::ValuesIn(kDependentes),
                         [](const auto& info) { return std::string(info.param.nome); });

// Opened for alteration, a quota limit that is off empties its stored days; opened for
// consultation the number stays.
TEST_F(FaturamentoGradeTest, TheShowEmptiesTheDaysOfAQuotaLimitThatIsOffOnlyInAlteration) {
    executa(
        "UPDATE KORVA_VEN.PARAMETROS SET COTA_FATURAMENTO_ATE = 0, COTA_QUANTIDADE_DIAS = 15 "
        "WHERE CODIGO_EMPRESA = 1");
    FaturamentoGrade& grade = abre(1);
    EXPECT_TRUE(coluna("COTA_QUANTIDADE_DIAS").isNull());
    EXPECT_TRUE(grade.Linha("COTA_QUANTIDADE_DIAS").SomenteLeitura());
    Caixas caixas({QMessageBox::No});
    detalhe_->close();
    detalhe_.reset();
    entraComo("CONSULTA");
    lista_ = std::make_unique<TF_ParametrosVenda>(&sessao_->DBXConnection);
    lista_->show();
    ASSERT_TRUE(lista_->MainTable.Locate("CODIGO_EMPRESA", db::Value(1)));
    QuandoDetalhe consulta([&](TF_ParametrosVendaDetalhe& tela) {
        EXPECT_EQ(lista_->MainTable.FieldByName("COTA_QUANTIDADE_DIAS").AsVariant(), db::Value(15));
        tela.close();
    });
    lista_->btnAlteraClick();
    EXPECT_TRUE(consulta.rodou());
}

// --- radio values -----------------------------------------------------------------------------

// "Entrada" has a value of its own: a stored 3 reads as "Ambas" only.
TEST_F(FaturamentoGradeTest, EntradaStoresTwoAndAStoredThreeShowsAmbas) {
    FaturamentoGrade& grade = abre(1);
    framework::PropertyGridRow& tipo = grade.Linha("IMPRIME_TIPO_NOTA");
    escolhe(tipo, QStringLiteral("Entrada"));
    EXPECT_EQ(coluna("IMPRIME_TIPO_NOTA"), db::Value(2));
    EXPECT_EQ(tipo.Texto(), QStringLiteral("Entrada"));
    detalhe_->Escreve("IMPRIME_TIPO_NOTA", db::Value(3));
    EXPECT_EQ(tipo.Texto(), QStringLiteral("Ambas"));
    escolhe(tipo, QStringLiteral("Saída"));
    EXPECT_EQ(coluna("IMPRIME_TIPO_NOTA"), db::Value(1));
}

// A manual departure time needs billing method M.
TEST_F(FaturamentoGradeTest, AManualDepartureTimeIsRefusedWithoutMethodM) {
    for (const bool metodoM : {false, true}) {
        SCOPED_TRACE(metodoM ? "método M" : "outro método");
        executa(std::string("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = '") +
                (metodoM ? "METODO_M" : "METODO_A") + "'");
        FaturamentoGrade& grade = abre(1);
        detalhe_->Escreve("HORA_SAIDA_FATURAMENTO", db::Value(0));
        Caixas caixas;
        escolhe(grade.Linha("HORA_SAIDA_FATURAMENTO"),
                QStringLiteral("SEMPRE Informar manualmente"));
        if (metodoM) {
            EXPECT_TRUE(caixas.vistas().empty());
            EXPECT_EQ(coluna("HORA_SAIDA_FATURAMENTO"), db::Value(1));
        } else {
            ASSERT_EQ(caixas.vistas().size(), 1u);
            EXPECT_EQ(caixas.vistas()[0].texto,
                      QStringLiteral("Informar manualmente o horário de saída é permitido "
                                     "somente quando o método de faturamente for \"M\""));
            EXPECT_EQ(caixas.vistas()[0].icone, QMessageBox::Warning);
            EXPECT_EQ(coluna("HORA_SAIDA_FATURAMENTO"), db::Value(0));
            EXPECT_EQ(grade.Linha("HORA_SAIDA_FATURAMENTO").Texto(),
                      QStringLiteral("Gerar automaticamente"));
        }
        detalhe_->Cancela();
        detalhe_.reset();
    }
}

// --- a value not yet written when "&Grava" is pressed -----------------------------------------

struct CasoPendente {
    const char* nome;
    const char* coluna;
    db::Value esperado;
};

void PrintTo(const CasoPendente& caso, std::ostream* os) {
    *os << caso.nome;
}

const CasoPendente kPendentes[] = {
    {"NumeroDigitado", "COTA_QUANTIDADE_DIAS", 12},
    {"MoedaDigitada", "VALOR_PAUTA_FIS", 3.5},
    {"ChaveRetida", "PREENCHER_CEP_AUTOMATICAMENTE", 1},
};

class PendenteTest : public FaturamentoGradeTest,
                     public ::testing::WithParamInterface<CasoPendente> {};

// The value the row holds reaches the record before the save checks and writes it.
TEST_P(PendenteTest, TheRowsValueIsSaved) {
    const CasoPendente& caso = GetParam();
    FaturamentoGrade& grade = abre(1);
    TF_ParametrosVendaDetalhe& tela = *detalhe_;
    tela.Escreve("COTA_FATURAMENTO_ATE", db::Value(1));
    tela.Escreve("COTA_QUANTIDADE_DIAS", db::Value(4));
    tela.Escreve("PREENCHER_CEP_AUTOMATICAMENTE", db::Value(0));
    framework::PropertyGridRow& linha = grade.Linha(caso.coluna);
    linha.DefineSomenteLeitura(false);
    ASSERT_NE(grade.DBVerticalGrid_Faturamento->FocaLinha(linha.Nome()), nullptr);
    QApplication::processEvents();
    if (auto* chave = qobject_cast<QCheckBox*>(linha.Editor())) {
        chave->click();
    } else {
        auto* edit = qobject_cast<QLineEdit*>(linha.Editor());
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromStdString(caso.esperado.toText()).replace('.', ','));
    }
    ASSERT_EQ(QApplication::focusWidget(), linha.Editor());
    Caixas caixas;
    tela.B_Grava->click();
    for (const CaixaVista& vista : caixas.vistas()) ADD_FAILURE() << vista.texto.toStdString();
    const db::Value gravado = escalar(std::string("SELECT ") + caso.coluna +
                                      " FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 1");
    EXPECT_TRUE(framework::MesmoValor(gravado, caso.esperado)) << gravado.toText();
}

INSTANTIATE_TEST_SUITE_P(Gravacao, PendenteTest, ::testing::ValuesIn(kPendentes),
                         [](const auto& info) { return std::string(info.param.nome); });

// --- code rows ----------------------------------------------------------------------------------

// A typed text is found regardless of case; the code is stored as the table holds it. A term
// must be a model that takes the shipping list; emptying a row clears its code silently.
TEST_F(FaturamentoGradeTest, ATypedCodeIsFoundOrRefusedAsTheListOffersIt) {
    FaturamentoGrade& grade = abre(1);
    struct Caso {
        const char* coluna;
        QString digitado;
        const char* guardada;
        db::Value esperado;  // null: refused
        const char* mensagem;
    };
    const Caso casos[] = {
        {"CODIGO_ESPECIE_MEIA_NOTA", QStringLiteral("dp"), "CODIGO_ESPECIE_MEIA_NOTA",
         db::Value("DP"), nullptr},
        {"DESCRICAO_ESPECIE_COBRANCA", QStringLiteral("boleto bancário"),
         "ESPECIE_COBRANCA_MEIA_NOTA", db::Value(2), nullptr},
        {"DESCRICAO_TERMO_COMPROMISSO", QStringLiteral("termo de compromisso de entrega"),
         "ID_DOCUMENTO_TERMO_COMPROMISSO", db::Value(1), nullptr},
        {"DESCRICAO_TERMO_COMPROMISSO", QStringLiteral("Declaração de Devolução"),
         "ID_DOCUMENTO_TERMO_COMPROMISSO", db::Value{}, "Termo Compromisso não cadastrado !"},
        {"CODIGO_ESPECIE_MEIA_NOTA", QStringLiteral("XX"), "CODIGO_ESPECIE_MEIA_NOTA", db::Value{},
         "Espécie Titulo não cadastrado !"},
        {"DESCRICAO_TERMO_COMPROMISSO", QString(), "ID_DOCUMENTO_TERMO_COMPROMISSO", db::Value{},
         nullptr},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.digitado.toStdString());
        framework::PropertyGridRow& linha = grade.Linha(caso.coluna);
        ASSERT_NE(grade.DBVerticalGrid_Faturamento->FocaLinha(linha.Nome()), nullptr);
        auto* edit = qobject_cast<QLineEdit*>(linha.Editor());
        ASSERT_NE(edit, nullptr);
        Caixas caixas;
        // Typed as the user would, accents included.
        foca(*edit);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        edit->insert(caso.digitado);
        sai(*edit);
        if (caso.mensagem) {
            ASSERT_EQ(caixas.vistas().size(), 1u);
            EXPECT_EQ(caixas.vistas()[0].texto, QString::fromUtf8(caso.mensagem));
            EXPECT_EQ(IgnoraValidacaoGradeFaturamento, "S");
            EXPECT_EQ(detalhe_->focusWidget(), edit);
        } else {
            EXPECT_TRUE(caixas.vistas().empty());
        }
        const db::Value guardado = coluna(caso.guardada);
        if (caso.esperado.isNull()) {
            EXPECT_TRUE(guardado.isNull()) << guardado.toText();
        } else {
            EXPECT_TRUE(framework::MesmoValor(guardado, caso.esperado)) << guardado.toText();
        }
    }
    EXPECT_EQ(coluna("DESCRICAO_ESPECIE_COBRANCA"), db::Value("Boleto Bancário"));
}

// The button offers the models that take the shipping list and writes code and description.
TEST_F(FaturamentoGradeTest, TheTermButtonWritesTheChosenModel) {
    FaturamentoGrade& grade = abre(1);
    detalhe_->Escreve("ID_DOCUMENTO_TERMO_COMPROMISSO", db::Value{});
    Pesquisa pesquisa(db::Value(1));
    grade.BotaoTermoCompromisso();
    ASSERT_EQ(pesquisa.textos().size(), 1u);
    EXPECT_EQ(pesquisa.oferecidos(), std::vector<std::string>{"1"});
    EXPECT_EQ(coluna("ID_DOCUMENTO_TERMO_COMPROMISSO"), db::Value(1));
    EXPECT_EQ(coluna("DESCRICAO_TERMO_COMPROMISSO"), db::Value("Termo de Compromisso de Entrega"));
}

// --- the page's lists --------------------------------------------------------------------------

// The cargo types and products are read while "Faturamento" is the current page; the first
// two categories are open then.
TEST_F(FaturamentoGradeTest, TheListsAreReadOnlyWhileThePageIsCurrent) {
    FaturamentoGrade& grade = abre(1);
    EXPECT_TRUE(grade.Qr_TipoCarga.Active());
    EXPECT_TRUE(grade.Qr_ProdutoPredominante.Active());
    EXPECT_EQ(grade.Qr_ProdutoPredominante.RecordCount(), 5);  // the products for sale
    auto* carga = qobject_cast<QComboBox*>(grade.Linha("TIPO_CARGA").Editor());
    ASSERT_NE(carga, nullptr);
    EXPECT_EQ(carga->currentText(), QStringLiteral("Frigorificada"));
    // The product is stored by its sequential and shown by its description and code.
    auto* produto = qobject_cast<QComboBox*>(grade.Linha("SEQ_PRODUTO_PREDOMINANTE").Editor());
    ASSERT_NE(produto, nullptr);
    EXPECT_EQ(produto->currentText(), QStringLiteral("Contrafilé Bovino Resfriado"));
    EXPECT_EQ(produto->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Código"));
    EXPECT_EQ(produto->model()->index(produto->currentIndex(), 1).data().toString(),
              QStringLiteral("10002"));
    for (const char* categoria :
         {"DBVerticalGrid_FaturamentoCategoryRow1", "DBVerticalGrid_FaturamentoCategoryRow2"}) {
        EXPECT_TRUE(grade.DBVerticalGrid_Faturamento->Categoria(categoria).Expandida());
    }
    detalhe_->PageControl1->setCurrentWidget(detalhe_->TabSheet2);
    EXPECT_FALSE(grade.Qr_TipoCarga.Active());
    EXPECT_FALSE(grade.Qr_ProdutoPredominante.Active());
}

}  // namespace
}  // namespace korva::parametros::testing
