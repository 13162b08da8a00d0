// The billing page's freight sub-page (the cascade of freight closing and ICMS retention, the
// retention CFOP, the default modality list, the modality list and its dialog) and the
// generic invoice import (its enabling box and the product-group flags, shared data written
// at once, in one transaction for a bulk action over the rows the user's filter shows).

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <memory>

#include "db/abort.h"
#include "db/connection.h"
#include "db/driver.h"
#include "db/fault_injection.h"
#include "db/field.h"
#include "db/query.h"
#include "demo_teste.h"
#include "detalhe_fixture.h"
#include "erp/engine/embedded_driver.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/db_grid.h"
#include "framework/controls/db_radio_group.h"
#include "parametros/pages/faturamento_frete/faturamento_frete.h"
#include "parametros/pages/faturamento_frete/faturamento_importacao_nota.h"
#include "parametros/pages/faturamento_frete/pagina_faturamento.h"
#include "parametros/pages/faturamento_frete/parametros_venda_detalhe_modalidade_frete.h"
#include "parametros/patterns/campo_codificado.h"
#include "parametros/patterns/grade_companheira.h"

namespace korva::parametros::testing {
namespace {

constexpr const char* kDriverFalho = "KORVA_FALHAS_FATURAMENTO";

class FreteImportacaoTest : public DetalheTest {
  protected:
    PaginaFaturamento& abre(int empresa, QWidget* PaginaFaturamento::*subpagina) {
        TF_ParametrosVendaDetalhe& tela = abreAlteracao(empresa);
        tela.PageControl1->setCurrentWidget(tela.TabSheet5);
        PaginaFaturamento& pagina = *tela.paginaFaturamento;
        pagina.PageControl4->setCurrentWidget(pagina.*subpagina);
        QApplication::processEvents();
        return pagina;
    }
    db::Value coluna(const char* nome) { return lista_->MainTable.FieldByName(nome).AsVariant(); }
    std::string flags() {
        db::Query query(&sessao_->DBXConnection);
        query.SetSQLText(
            "SELECT CODIGO_FAMILIA, CODIGO_GRUPO, BAIXA_ESTOQUE_IMPORTACAO_NOTA FROM "
            "KORVA_MAT.GRUPO ORDER BY CODIGO_FAMILIA, CODIGO_GRUPO");
        query.Open();
        std::string texto;
        for (query.First(); !query.Eof(); query.Next()) {
            texto += query.FieldAt(0).AsString() + "." + query.FieldAt(1).AsString() + "=" +
                     query.FieldAt(2).AsString() + " ";
        }
        return texto;
    }
};

// --- freight ------------------------------------------------------------------------------------

// Closing at billing governs automatic freight and the retention, which governs rate and CFOP:
// the user's changes cascade; the show keeps a stored rate.
TEST_F(FreteImportacaoTest, TheFreightBoxesCascade) {
    executa(
        "UPDATE KORVA_VEN.PARAMETROS SET FECHAMENTO_FRETE_FATURAMENTO = 1, "
        "CALCULA_FRETE_AUTOMATICO = 1, RETENCAO_ICMS_FRETE = 1, RETENCAO_ICMS_FRETE_ALIQUOTA = "
        "12, RETENCAO_ICMS_FRETE_CFOP = 4 WHERE CODIGO_EMPRESA = 1");
    PaginaFaturamento& pagina = abre(1, &PaginaFaturamento::tbFrete);
    FaturamentoFrete& frete = *pagina.Frete;
    EXPECT_EQ(frete.PageControl9->currentWidget(), frete.tbFreteGeral);
    // As loaded: the stored rate stays and both edits take typing.
    EXPECT_EQ(coluna("RETENCAO_ICMS_FRETE_ALIQUOTA").toDouble(), 12.0);
    EXPECT_TRUE(frete.DBCheckBox52->isEnabled());
    EXPECT_FALSE(frete.edtAliquotaICMSFrete->isReadOnly());
    EXPECT_FALSE(frete.CfopRetencao->Codigo()->isReadOnly());

    frete.DBCheckBox37->click();  // off
    EXPECT_EQ(coluna("CALCULA_FRETE_AUTOMATICO"), db::Value(0));
    EXPECT_EQ(coluna("RETENCAO_ICMS_FRETE"), db::Value(0));
    EXPECT_TRUE(coluna("RETENCAO_ICMS_FRETE_ALIQUOTA").isNull());
    EXPECT_TRUE(coluna("RETENCAO_ICMS_FRETE_CFOP").isNull());
    EXPECT_FALSE(frete.DBCheckBox52->isEnabled());
    EXPECT_FALSE(frete.chkRetencaoICMSFrete->isEnabled());
    EXPECT_FALSE(frete.chkRetencaoICMSFrete->isChecked());
    EXPECT_TRUE(frete.edtAliquotaICMSFrete->isReadOnly());

    frete.DBCheckBox37->click();  // on again: the boxes are free, unchecked
    EXPECT_TRUE(frete.DBCheckBox52->isEnabled());
    EXPECT_TRUE(frete.chkRetencaoICMSFrete->isEnabled());
    EXPECT_FALSE(frete.DBCheckBox52->isChecked());
    EXPECT_FALSE(frete.chkRetencaoICMSFrete->isChecked());

    frete.chkRetencaoICMSFrete->click();  // the user asks for the retention: a rate to type
    EXPECT_EQ(coluna("RETENCAO_ICMS_FRETE_ALIQUOTA").toDouble(), 0.0);
    EXPECT_FALSE(coluna("RETENCAO_ICMS_FRETE_ALIQUOTA").isNull());
    EXPECT_FALSE(frete.edtAliquotaICMSFrete->isReadOnly());
    detalhe_->Escreve("RETENCAO_ICMS_FRETE_CFOP", db::Value(5));
    detalhe_->Escreve("RETENCAO_ICMS_FRETE_CFOP_DESC", db::Value("X"));
    frete.chkRetencaoICMSFrete->click();  // off: rate, CFOP and its description go
    for (const char* limpa : {"RETENCAO_ICMS_FRETE_ALIQUOTA", "RETENCAO_ICMS_FRETE_CFOP",
                              "RETENCAO_ICMS_FRETE_CFOP_DESC"}) {
        EXPECT_TRUE(coluna(limpa).isNull()) << limpa;
    }
    EXPECT_TRUE(frete.edtAliquotaICMSFrete->isReadOnly());
    EXPECT_TRUE(frete.CfopRetencao->Codigo()->isReadOnly());
}

// The CFOP is an outgoing operation nature: an entry one is refused though it exists.
TEST_F(FreteImportacaoTest, AnEntryCfopIsRefused) {
    PaginaFaturamento& pagina = abre(1, &PaginaFaturamento::tbFrete);
    detalhe_->Escreve("RETENCAO_ICMS_FRETE", db::Value(1));
    framework::DBEdit& cfop = *pagina.Frete->CfopRetencao->Codigo();
    cfop.setReadOnly(false);
    {
        Caixas caixas;
        digita(cfop, QStringLiteral("6"));  // "Aquisição de serviço de transporte", an entry
        sai(cfop);
        ASSERT_EQ(caixas.vistas().size(), 1u);
        EXPECT_EQ(caixas.vistas()[0].texto,
                  QStringLiteral("Natureza de Operação de Saída informada não foi encontrada!"));
        EXPECT_TRUE(coluna("RETENCAO_ICMS_FRETE_CFOP").isNull());
        EXPECT_EQ(detalhe_->focusWidget(), &cfop);
    }
    Caixas caixas;
    digita(cfop, QStringLiteral("5"));
    sai(cfop);
    EXPECT_TRUE(caixas.vistas().empty());
    EXPECT_EQ(coluna("RETENCAO_ICMS_FRETE_CFOP_DESC"),
              db::Value("PRESTAÇÃO DE SERVIÇO DE TRANSPORTE FORA DO ESTADO"));
}

// The default modality is chosen among the NF-e codes only, the default of a new record
// among them.
TEST_F(FreteImportacaoTest, TheDefaultModalityListOffersTheNfeCodesOnly) {
    executa(
        "INSERT INTO KORVA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO, "
        "TIPO_TRANSPORTE) VALUES ('5', 'Cinco', 'X')");
    executa(
        "INSERT INTO KORVA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO, "
        "TIPO_TRANSPORTE) VALUES ('10', 'Dez', 'X')");
    PaginaFaturamento& pagina = abre(1, &PaginaFaturamento::tbFrete);
    db::Query& padrao = pagina.Frete->Q_ModalidadePadrao;
    std::vector<std::string> codigos;
    for (padrao.First(); !padrao.Eof(); padrao.Next()) {
        codigos.push_back(padrao.FieldByName("CODIGO_MODALIDADE_FRETE").AsString());
    }
    std::sort(codigos.begin(), codigos.end());
    EXPECT_EQ(codigos, (std::vector<std::string>{"0", "1", "2", "3", "4", "9"}));
    const std::string padraoNovo = "0";  // the default of a new record
    EXPECT_NE(std::find(codigos.begin(), codigos.end(), padraoNovo), codigos.end());
    // The whole list, in the numeric order of the codes.
    db::Query& lista = pagina.Frete->Q_ModalidadeFrete->Query;
    std::vector<std::string> todas;
    for (lista.First(); !lista.Eof(); lista.Next()) {
        todas.push_back(lista.FieldByName("CODIGO_MODALIDADE_FRETE").AsString() + ":" +
                        lista.FieldByName("TIPO_TRANSPORTE_DESC").AsString());
    }
    EXPECT_EQ(todas, (std::vector<std::string>{"0:Terceiro", "1:Terceiro", "2:Terceiro",
                                               "3:Próprio", "4:Próprio", "5:-", "9:-", "10:-"}));
}

// A modality is added through its dialog, which checks the three fields; it is deleted after
// the question unless some company takes it as its default.
TEST_F(FreteImportacaoTest, AModalityIsAddedCheckedAndDeletedUnlessInUse) {
    PaginaFaturamento& pagina = abre(1, &PaginaFaturamento::tbFrete);
    FaturamentoFrete& frete = *pagina.Frete;
    auto conta = [this](const char* codigo) {
        return escalar(std::string("SELECT COUNT(*) FROM KORVA_FIS.MODALIDADE_FRETE_NFE WHERE "
                                   "CODIGO_MODALIDADE_FRETE = '") +
                       codigo + "'")
            .toInt();
    };
    {
        std::vector<QString> recusas;
        Caixas caixas;
        QuandoModal<TF_ParametrosVendaDetalheModalidadeFrete> dialogo(
            [&](TF_ParametrosVendaDetalheModalidadeFrete& d) {
                EXPECT_EQ(d.windowTitle(), QStringLiteral("Detalhes Modalidade Frete"));
                digita(*d.edtCodigoModalidade, QStringLiteral("7"));
                sai(*d.edtCodigoModalidade);
                d.B_Grava->click();  // no description
                digita(*d.edtDescricaoModalidade, QStringLiteral("Sete"));
                sai(*d.edtDescricaoModalidade);
                d.B_Grava->click();  // no transport type
                d.rgTipoTransporte->Button(0)->click();
                d.B_Grava->click();
            });
        frete.btnNovaModalidadeFrete->click();
        ASSERT_TRUE(dialogo.rodou());
        ASSERT_EQ(caixas.vistas().size(), 2u);
        EXPECT_EQ(caixas.vistas()[0].texto,
                  QStringLiteral("Atenção! É necessário informar a Descrição da Modalidade do "
                                 "Frete."));
        EXPECT_EQ(caixas.vistas()[1].texto,
                  QStringLiteral("Atenção! É necessário informar a Tipo Transporte da "
                                 "Modalidade do Frete."));
    }
    EXPECT_EQ(conta("7"), 1);
    EXPECT_EQ(escalar("SELECT TIPO_TRANSPORTE FROM KORVA_FIS.MODALIDADE_FRETE_NFE WHERE "
                      "CODIGO_MODALIDADE_FRETE = '7'"),
              db::Value("P"));
    db::Query& lista = frete.Q_ModalidadeFrete->Query;
    ASSERT_TRUE(lista.Locate("CODIGO_MODALIDADE_FRETE", db::Value("7")));

    {
        Caixas caixas({QMessageBox::Yes});
        frete.btnExcluirModalidadeFrete->click();
        ASSERT_EQ(caixas.vistas().size(), 1u);
        EXPECT_EQ(caixas.vistas()[0].texto, QStringLiteral("Deseja excluir registro?"));
    }
    EXPECT_EQ(conta("7"), 0);

    // "0" is the default of the demo companies.
    ASSERT_TRUE(lista.Locate("CODIGO_MODALIDADE_FRETE", db::Value("0")));
    {
        Caixas caixas({QMessageBox::Yes});
        frete.btnExcluirModalidadeFrete->click();
        ASSERT_EQ(caixas.vistas().size(), 1u);
        EXPECT_EQ(caixas.vistas()[0].icone, QMessageBox::Critical);
    }
    EXPECT_EQ(conta("0"), 1);
    EXPECT_FALSE(lista.UpdatesPending());
}

// The modality list is shared by all companies: a user who may not alter writes none of it.
TEST_F(FreteImportacaoTest, AUserWhoMayNotAlterChangesNoModality) {
    PaginaFaturamento& pagina = abre(1, &PaginaFaturamento::tbFrete);
    detalhe_->NO_Update = true;
    const db::Value antes = escalar("SELECT COUNT(*) FROM KORVA_FIS.MODALIDADE_FRETE_NFE");
    Caixas caixas({QMessageBox::Yes});
    QuandoModal<TF_ParametrosVendaDetalheModalidadeFrete> dialogo(
        [](TF_ParametrosVendaDetalheModalidadeFrete& d) { d.close(); });
    pagina.Frete->btnNovaModalidadeFreteClick();
    pagina.Frete->btnExcluirModalidadeFreteClick();
    EXPECT_FALSE(dialogo.rodou());
    EXPECT_TRUE(caixas.vistas().empty());
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM KORVA_FIS.MODALIDADE_FRETE_NFE"), antes);
}

// --- generic invoice import ------------------------------------------------------------------

// The box governs warehouse, movement type, the buttons and the grid, and keeps their values.
TEST_F(FreteImportacaoTest, TheImportBoxGovernsTheSubPageAndKeepsItsValues) {
    PaginaFaturamento& pagina = abre(1, &PaginaFaturamento::TabSheet23);
    FaturamentoImportacaoNota& importacao = *pagina.ImportacaoNota;
    detalhe_->Escreve("GERA_ESTOQUE_IMPORTACAO_NOTA", db::Value(1));
    ASSERT_TRUE(importacao.DBCheckBox63->isChecked());
    EXPECT_TRUE(importacao.Almoxarifado->Codigo()->isEnabled());
    importacao.DBCheckBox63->click();
    for (QWidget* w :
         {static_cast<QWidget*>(importacao.Almoxarifado->Codigo()),
          static_cast<QWidget*>(importacao.TipoMovimentacao->Codigo()),
          static_cast<QWidget*>(importacao.Almoxarifado->Botao()),
          static_cast<QWidget*>(importacao.TipoMovimentacao->Botao()), importacao.pnlEtqOV,
          static_cast<QWidget*>(importacao.Q_GeraSaidaEstoque->Grade())}) {
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    }
    EXPECT_EQ(coluna("ALMOXARIFADO_ESTOQUE_NOTA"), db::Value(3));
    EXPECT_EQ(coluna("TIPO_MOVIMENTACAO_IMPORTACAO"), db::Value(4));
}

// A typed warehouse belongs to the record's company, as the list offers; emptying it clears
// the name without a message.
TEST_F(FreteImportacaoTest, TheWarehouseIsOneOfTheCompanys) {
    PaginaFaturamento& pagina = abre(1, &PaginaFaturamento::TabSheet23);
    detalhe_->Escreve("GERA_ESTOQUE_IMPORTACAO_NOTA", db::Value(1));
    framework::DBEdit& edit = *pagina.ImportacaoNota->Almoxarifado->Codigo();
    {
        Caixas caixas;
        digita(edit, QStringLiteral("5"));  // a warehouse of company 2
        sai(edit);
        ASSERT_EQ(caixas.vistas().size(), 1u);
        EXPECT_EQ(caixas.vistas()[0].texto,
                  QStringLiteral("Atenção! Almoxarifado não cadastrado ou inativo no sistema! "));
        EXPECT_TRUE(coluna("ALMOXARIFADO_ESTOQUE_NOTA").isNull());
    }
    Caixas caixas;
    digita(edit, QStringLiteral("2"));
    sai(edit);
    EXPECT_EQ(coluna("NOME_ALMOXARIFADO_ESTOQUE_NOTA"), db::Value("Estoque Seco"));
    digita(edit, QString());
    sai(edit);
    EXPECT_TRUE(caixas.vistas().empty());
    EXPECT_TRUE(coluna("NOME_ALMOXARIFADO_ESTOQUE_NOTA").isNull());
    {
        Pesquisa pesquisa(db::Value{});
        pagina.ImportacaoNota->Almoxarifado->BotaoClick();
        ASSERT_EQ(pesquisa.textos().size(), 1u);
        EXPECT_EQ(pesquisa.oferecidos(), (std::vector<std::string>{"1", "2", "3", "4"}));
    }
}

// The movement type is a stock exit, as the list offers.
TEST_F(FreteImportacaoTest, TheMovementTypeIsAStockExit) {
    PaginaFaturamento& pagina = abre(1, &PaginaFaturamento::TabSheet23);
    detalhe_->Escreve("GERA_ESTOQUE_IMPORTACAO_NOTA", db::Value(1));
    framework::DBEdit& edit = *pagina.ImportacaoNota->TipoMovimentacao->Codigo();
    {
        Caixas caixas;
        digita(edit, QStringLiteral("1"));  // "Entrada por Compra"
        sai(edit);
        ASSERT_EQ(caixas.vistas().size(), 1u);
        EXPECT_EQ(caixas.vistas()[0].icone, QMessageBox::Warning);
        EXPECT_TRUE(coluna("TIPO_MOVIMENTACAO_IMPORTACAO").isNull());
        EXPECT_EQ(detalhe_->focusWidget(), &edit);
    }
    Caixas caixas;
    digita(edit, QStringLiteral("3"));
    sai(edit);
    EXPECT_TRUE(caixas.vistas().empty());
    EXPECT_EQ(coluna("DESCRICAO_TIPO_MOV_IMPORTACAO"), db::Value("Saída para Armazenagem"));
}

struct CasoLote {
    const char* nome;
    AcaoGrupos acao;
    const char* filtro;
    const char* depois;  // the flags of every group afterwards
};

void PrintTo(const CasoLote& caso, std::ostream* os) {
    *os << caso.nome;
}

// The demo groups: 1.1=1 1.2=1 2.1=0 2.2=1 3.1=0, and 4.1=0 whose family is in no warehouse.
const CasoLote kLotes[] = {
    {"MarcaFiltrado", AcaoGrupos::Marca, "Embalagens", "1.1=1 1.2=1 2.1=1 2.2=1 3.1=0 4.1=0 "},
    {"DesmarcaFiltrado", AcaoGrupos::Desmarca, "Cortes", "1.1=0 1.2=0 2.1=0 2.2=1 3.1=0 4.1=0 "},
    {"InverteFiltrado", AcaoGrupos::Inverte, "Embalagens", "1.1=1 1.2=1 2.1=1 2.2=0 3.1=0 4.1=0 "},
    {"InverteTudo", AcaoGrupos::Inverte, "", "1.1=0 1.2=0 2.1=1 2.2=0 3.1=1 4.1=0 "},
};

class LoteTest : public FreteImportacaoTest, public ::testing::WithParamInterface<CasoLote> {
  protected:
    void SetUp() override {
        FreteImportacaoTest::SetUp();
        driver_ =
            std::make_shared<db::FaultInjectingDriver>(kDriverFalho, testsupport::driverDoTeste());
        db::registerDriver(driver_);
        db::Connection& conexao = sessao_->DBXConnection;
        conexao.Close();
        conexao.SetDriverName(kDriverFalho);
        conexao.Open();
    }
    QToolButton* botao(FaturamentoImportacaoNota& importacao, AcaoGrupos acao) {
        switch (acao) {
            case AcaoGrupos::Marca:
                return importacao.b_SelecionarTodosEtqOV;
            case AcaoGrupos::Desmarca:
                return importacao.b_DesmarcarTodosEtqOv;
            default:
                return importacao.b_InverterSelecaoEtqOV;
        }
    }
    std::shared_ptr<db::FaultInjectingDriver> driver_;
};

// The button acts on the rows the user's filter shows, and only on them; a failure part-way
// writes none of them and leaves nothing pending.
TEST_P(LoteTest, TheButtonActsOnTheShownRowsAllOrNothing) {
    const CasoLote& caso = GetParam();
    const std::string antes = flags();
    ASSERT_EQ(antes, "1.1=1 1.2=1 2.1=0 2.2=1 3.1=0 4.1=0 ");
    PaginaFaturamento& pagina = abre(1, &PaginaFaturamento::TabSheet23);
    FaturamentoImportacaoNota& importacao = *pagina.ImportacaoNota;
    detalhe_->Escreve("GERA_ESTOQUE_IMPORTACAO_NOTA", db::Value(1));
    db::Query& grupos = importacao.Q_GeraSaidaEstoque->Query;
    ASSERT_EQ(grupos.RecordCount(), 5);  // family 4 is in no warehouse
    importacao.edtFiltroGrupos->setText(QString::fromUtf8(caso.filtro));

    // First a failure at the last statement the action sends.
    driver_->ResetCount();
    {
        Caixas caixas;
        botao(importacao, caso.acao)->click();
        EXPECT_TRUE(caixas.vistas().empty());
    }
    const int enviados = driver_->StatementsRun();
    ASSERT_GT(enviados, 0);
    const std::string depois = flags();
    EXPECT_EQ(depois, caso.depois);
    EXPECT_FALSE(grupos.UpdatesPending());
    // Back as it was, then the same action failing at its last statement.
    executa(
        "UPDATE KORVA_MAT.GRUPO SET BAIXA_ESTOQUE_IMPORTACAO_NOTA = 0 WHERE "
        "(CODIGO_FAMILIA = 2 AND CODIGO_GRUPO = 1) OR CODIGO_FAMILIA >= 3");
    executa(
        "UPDATE KORVA_MAT.GRUPO SET BAIXA_ESTOQUE_IMPORTACAO_NOTA = 1 WHERE CODIGO_FAMILIA = 1 "
        "OR (CODIGO_FAMILIA = 2 AND CODIGO_GRUPO = 2)");
    ASSERT_EQ(flags(), antes);
    importacao.Recarrega();
    importacao.edtFiltroGrupos->setText(QString::fromUtf8(caso.filtro));
    driver_->ResetCount();
    driver_->FailStatement(enviados);
    {
        Caixas caixas;
        botao(importacao, caso.acao)->click();
        driver_->FailStatement(0);
        ASSERT_EQ(caixas.vistas().size(), 1u);
        EXPECT_EQ(caixas.vistas()[0].texto, QString::fromUtf8(db::kFalhaInjetada));
    }
    EXPECT_EQ(flags(), antes);
    EXPECT_FALSE(grupos.UpdatesPending());
    std::string mostrado;
    for (grupos.First(); !grupos.Eof(); grupos.Next()) {
        mostrado += grupos.FieldByName("CODIGO_FAMILIA").AsString() + "." +
                    grupos.FieldByName("CODIGO_GRUPO").AsString() + "=" +
                    grupos.FieldByName("BAIXA_ESTOQUE_IMPORTACAO_NOTA").AsString() + " ";
    }
    EXPECT_EQ(mostrado, "1.1=1 1.2=1 2.1=0 2.2=1 3.1=0 ");
}

INSTANTIATE_TEST_SUITE_P(Grupos, LoteTest, ::testing::ValuesIn(kLotes),
                         [](const auto& info) { return std::string(info.param.nome); });

// A click on a group's box writes it at once; a user who may not alter writes no flag.
TEST_F(FreteImportacaoTest, AGroupFlagIsWrittenAtOnceByAUserWhoMayAlter) {
    PaginaFaturamento& pagina = abre(1, &PaginaFaturamento::TabSheet23);
    FaturamentoImportacaoNota& importacao = *pagina.ImportacaoNota;
    db::Query& grupos = importacao.Q_GeraSaidaEstoque->Query;
    ASSERT_TRUE(grupos.Locate("CODIGO_FAMILIA;CODIGO_GRUPO", {db::Value(3), db::Value(1)}));
    grupos.Edit();
    grupos.FieldByName("BAIXA_ESTOQUE_IMPORTACAO_NOTA").SetAsInteger(1);
    // The save posts the pending row, which is written at once.
    importacao.PostaGrupoPendente();
    EXPECT_EQ(escalar("SELECT BAIXA_ESTOQUE_IMPORTACAO_NOTA FROM KORVA_MAT.GRUPO WHERE "
                      "CODIGO_FAMILIA = 3 AND CODIGO_GRUPO = 1"),
              db::Value(1));
    EXPECT_FALSE(grupos.UpdatesPending());
    EXPECT_THROW(grupos.Insert(), db::SilentAbort);  // the list never gains rows

    detalhe_->NO_Update = true;
    Caixas caixas;
    importacao.AplicaAosGruposExibidos(AcaoGrupos::Desmarca);
    EXPECT_THROW(grupos.Edit(), db::SilentAbort);
    EXPECT_EQ(flags(), "1.1=1 1.2=1 2.1=0 2.2=1 3.1=1 4.1=0 ");
}

}  // namespace
}  // namespace korva::parametros::testing
