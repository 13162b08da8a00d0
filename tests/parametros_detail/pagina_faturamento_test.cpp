// The page "Faturamento": a new company saved once the page is filled, the save rules that
// send the user here, the exclusive reception boxes, the DANFE fields inserted at the caret,
// the text's history, the change log of a save, the NF-e contingency and XML authorisations.

#include "parametros/pages/faturamento_frete/pagina_faturamento.h"

#include <QApplication>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>
#include <optional>

#include "db/field.h"
#include "db/query.h"
#include "detalhe_fixture.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/db_grid.h"
#include "framework/controls/db_memo.h"
#include "framework/controls/db_radio_group.h"
#include "parametros/pages/faturamento_frete/faturamento_cancelamento.h"
#include "parametros/pages/faturamento_frete/faturamento_danfe.h"
#include "parametros/pages/faturamento_frete/faturamento_nfe.h"
#include "parametros/pages/faturamento_frete/faturamento_volume.h"
#include "parametros/pages/faturamento_frete/parametros_venda_detalhe_historico_dados_adicionais.h"
#include "parametros/patterns/grade_companheira.h"
#include "parametros/registro/registro_log.h"
#include "parametros/validacao/interpretador.h"
#include "parametros/validacao/regras.h"

namespace korva::parametros::testing {
namespace {

class PaginaFaturamentoTest : public DetalheTest {
  protected:
    // Opens the company's record for alteration and switches the detail's PageControl1 to
    // TabSheet5, so the page's controls can become visible. It returns the page object held by the
    // open screen, so every caller works on the same instance the screen uses.
    PaginaFaturamento& abre(int empresa) {
        TF_ParametrosVendaDetalhe& tela = abreAlteracao(empresa);
        tela.PageControl1->setCurrentWidget(tela.TabSheet5);
        return *tela.paginaFaturamento;
    }
    // Finds a control by object name anywhere under detalhe_. It throws instead of returning null,
    // so a missing name stops the test with that name in the message. A T that does not match the
    // widget's class also makes findChild return null and throw.
    template <typename T = QWidget>
    T& controle(const char* nome) {
        auto* w = detalhe_->findChild<T*>(QString::fromUtf8(nome));
        if (!w) throw std::runtime_error(std::string("sem o controle ") + nome);
        return *w;
    }
    // Reads the column from the list's MainTable, which is the record being edited. Values written
    // by the page show here before any save, unlike escalar, which reads the database.
    db::Value coluna(const char* nome) { return lista_->MainTable.FieldByName(nome).AsVariant(); }
    // Counts the company's rows in KORVA.PARAMETRO_LOG in the database, so it sees only what a
    // completed save wrote. Taken before and after a save, it shows whether that save logged
    // anything.
    db::Value contagemLog(int empresa) {
        return escalar("SELECT count(*) FROM KORVA.PARAMETRO_LOG WHERE CODIGO_EMPRESA = " +
                       std::to_string(empresa));
    }
};

// --- a new company ----------------------------------------------------------------------------

// The defaults lack the rural-producer series and the cancellation codes: the user types them
// on this page and the record saves; the NF-e environment is free before the first save.
TEST_F(PaginaFaturamentoTest, ANewCompanySavesOnceThisPageIsFilledAndChoosesItsEnvironment) {
    // Sets company 4 in the session package before the list exists; the final query reads the
    // saved row back with CODIGO_EMPRESA = 4.
    executa("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(4); END;");
    lista_ = std::make_unique<TF_ParametrosVenda>(&sessao_->DBXConnection);
    lista_->show();
    Caixas caixas;
    // The callback runs when the detail screen opens for the new record. It must be registered
    // before btnNovoClick, which opens that screen. rodou tells afterwards whether the callback
    // ran.
    QuandoDetalhe novo([&](TF_ParametrosVendaDetalhe& tela) {
        // Runs the combo's close-up handler, as a user closing the list would, before any field on
        // this page is touched.
        tela.DBLookupComboBox1CloseUp();
        FaturamentoNfe& nfe = *tela.paginaFaturamento->Nfe;
        MostraPagina(*nfe.cxDBRadioGroup1);
        // Before the first save, both NF-e radio groups are still enabled. Compare the test where
        // a saved environment and emitter lock them.
        EXPECT_TRUE(nfe.cxDBRadioGroup1->isEnabled());
        EXPECT_TRUE(nfe.cxDBRadioGroup4->isEnabled());
        // Index 1 of the group; the final query expects IDENTIFICACAO_AMBIENTE_NFE to hold 2.
        nfe.cxDBRadioGroup1->Button(1)->click();  // "2 - Homologação"
        // Each pair names a control and the text to type. The control names match the V5, V6, V9
        // and V10 rule cases below, so these are the four columns those rules require. Only 921
        // and the first 2 are read back at the end.
        for (const auto& [edit, texto] :
             std::vector<std::pair<const char*, QString>>{{"edtEntradaSerie", "920"},
                                                          {"edtSaidaSerie", "921"},
                                                          {"DBEdit37", "2"},
                                                          {"DBEdit48", "2"}}) {
            // A failed assertion here returns only from the lambda. The save below is then
            // skipped, and the final query fails as well.
            auto* widget = tela.findChild<QWidget*>(QString::fromUtf8(edit));
            ASSERT_NE(widget, nullptr) << edit;
            MostraPagina(*widget);
            // Typing and then leaving the control lets the control's exit handling write the text
            // into the record before the save.
            digita(*widget, texto);
            sai(*widget);
        }
        // Saves from inside the callback, while the new record's screen is still open.
        tela.B_Grava->click();
    });
    // Opens the detail for a new record; this is what runs the callback registered above.
    lista_->btnNovoClick();
    ASSERT_TRUE(novo.rodou());
    // No message box may appear during the whole flow; each one is reported with its text.
    for (const CaixaVista& vista : caixas.vistas()) ADD_FAILURE() << vista.texto.toStdString();
    // Joins three columns with '/' so a single scalar checks them all. 921 comes from
    // edtSaidaSerie, the first 2 from DBEdit37, and the last 2 from radio button 1.
    EXPECT_EQ(
        escalar("SELECT SERIE_NFE_SAI_PRODUTOR_RURAL || '/' || CODIGO_BAIXA_CANCELAMENTO_NOTA "
                "|| '/' || IDENTIFICACAO_AMBIENTE_NFE FROM korva_ven.parametros WHERE "
                "CODIGO_EMPRESA = 4"),
        db::Value("921/2/2"));
}

// --- save rules about this page ---------------------------------------------------------------

struct CasoRegra {
    // Rule id as it appears in the validation tables. It is matched against Regra::id and also
    // names the test instance.
    const char* regra;
    // Column writes, applied in order, that break the rule. Several rules need two writes: one
    // turns a flag on and the other clears or spoils the value that flag depends on.
    std::vector<std::pair<const char*, db::Value>> escritas;
    const char* mensagem;  // the start of the message
    // Object name looked up with controle, so it must exist under the detail screen.
    const char* controle;  // the control of this page bound to the offending column
    // The rule itself shows the page and focuses the control (its focus names it).
    bool focaNaGravacao = false;
    // SQL run before the screen opens. Of the cases below, only V65 sets it.
    const char* sqlAntes = nullptr;  // the ERP's state the rule needs
};

// Lets gtest print a failing case by its rule id instead of raw bytes.
void PrintTo(const CasoRegra& caso, std::ostream* os) {
    *os << caso.regra;
}

// Omitted trailing fields keep their defaults. focaNaGravacao is true only for V64 and V65, and
// sqlAntes is set only for V65.
const CasoRegra kRegras[] = {
    {"V5",
     {{"SERIE_NFE_ENT_PRODUTOR_RURAL", db::Value("1")}},
     "Série de NF-e Entrada Produtor",
     "edtEntradaSerie"},
    {"V6",
     {{"SERIE_NFE_SAI_PRODUTOR_RURAL", db::Value("970")}},
     "Série de NF-e Saída Produtor",
     "edtSaidaSerie"},
    {"V9",
     {{"CODIGO_BAIXA_CANCELAMENTO_NOTA", db::Value{}}},
     "É necessário informar o \"Tipo Baixa\"",
     "DBEdit37"},
    {"V10",
     {{"CODIGO_INSTRUCAO_CANCELAMENTO", db::Value{}}},
     "É necessário informar a \"Instrução\"",
     "DBEdit48"},
    {"V12",
     {{"DADOS_ADICIONAIS_DANFE", db::Value("<inicio_trecho_consumidor_final> sem final")}},
     "Atenção: Verifique nos Dados Adicionais DANFE",
     "mmDados"},
    {"V46",
     {{"TIPO_MOV_ESTOQUE_CANCELAMENTO", db::Value(1)}},
     "Tipo Mov. Estorno Estoque",
     "dbeTipoMovEstoqueEstorno"},
    {"V71",
     {{"REALIZA_RECEPCAO_AUTO", db::Value(1)}, {"CODIGO_DESTINO", db::Value{}}},
     "O parâmetro \"Realiza retorno automático do estoque\"",
     "edtDestinoRecep"},
    {"V37",
     {{"GERA_ESTOQUE_IMPORTACAO_NOTA", db::Value(1)}, {"ALMOXARIFADO_ESTOQUE_NOTA", db::Value{}}},
     "É necessário informar o Almoxarifado corretamente",
     "DBEdit93"},
    {"V38",
     {{"GERA_ESTOQUE_IMPORTACAO_NOTA", db::Value(1)},
      {"TIPO_MOVIMENTACAO_IMPORTACAO", db::Value{}}},
     "É necessário informar o Tipo de Movimentação corretamente",
     "DBEdit94"},
    {"V47",
     {{"IMPRIME_CANHOTO_PENDENTE_FAT", db::Value(1)}, {"CANHOTO_PENDENTE_DIAS", db::Value(-1)}},
     "ATENÇÃO! A Quantidade de dias Pendentes",
     "DBVerticalGrid_FaturamentoCANHOTO_PENDENTE_DIASEditor"},
    {"V64",
     {{"COTA_FATURAMENTO_ATE", db::Value(1)}, {"COTA_QUANTIDADE_DIAS", db::Value{}}},
     "ATENÇÃO! A Quantidade de Dias de Limitar Cota de Faturamento",
     "DBVerticalGrid_FaturamentoCOTA_QUANTIDADE_DIASEditor",
     true},
    {"V65",
     {{"HORA_SAIDA_FATURAMENTO", db::Value(1)}},
     "Informar manualmente o horário de saída",
     "DBVerticalGrid_FaturamentoHORA_SAIDA_FATURAMENTOEditor",
     true,
     "UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_A'"},
};

class RegrasFaturamentoTest : public PaginaFaturamentoTest,
                              public ::testing::WithParamInterface<CasoRegra> {};

// Each rule stops "&Grava" with its message; the control it names stands on this page, where
// the list of problems ("&Verifica") sends the user: the sub-page is shown and the control
// focused.
TEST_P(RegrasFaturamentoTest, GravaStopsWithTheMessageAndTheControlIsOnThisPage) {
    const CasoRegra& caso = GetParam();
    if (caso.sqlAntes) executa(caso.sqlAntes);
    // Company 1's record is opened in alteration; the case's writes go into it through
    // tela.Escreve.
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    for (const auto& [coluna, valor] : caso.escritas) tela.Escreve(coluna, valor);
    // For V12 the memo also gets the written text, so the editor and the record both hold the
    // start marker without an end marker.
    if (std::string_view(caso.regra) == "V12") {
        tela.paginaFaturamento->Danfe->mmDados->setPlainText(
            QString::fromStdString(caso.escritas[0].second.toText()));
    }
    // Taken before the click and compared after it to show that the refused save added no log row.
    const db::Value logAntes = contagemLog(1);
    Caixas caixas;
    tela.B_Grava->click();
    // At least one box must appear, and the first one must start with the rule's message.
    ASSERT_FALSE(caixas.vistas().empty());
    EXPECT_TRUE(caixas.vistas().front().texto.startsWith(QString::fromUtf8(caso.mensagem)))
        << caixas.vistas().front().texto.toStdString();
    // After the refusal the screen stays open and MainTable stays in Edit, so the user keeps the
    // changes.
    EXPECT_TRUE(tela.isVisible());
    EXPECT_EQ(lista_->MainTable.State(), db::DataSetState::Edit);
    EXPECT_EQ(contagemLog(1), logAntes);  // a refused save logs nothing
    QWidget& alvo = controle(caso.controle);
    // Every rule's control must sit inside TabSheet5, the tab that holds this page.
    EXPECT_TRUE(tela.TabSheet5->isAncestorOf(&alvo));
    // Only rules marked focaNaGravacao move focus during the save. processEvents lets queued focus
    // and show events settle before the checks.
    if (caso.focaNaGravacao) {
        QApplication::processEvents();
        EXPECT_EQ(tela.PageControl1->currentWidget(), tela.TabSheet5);
        EXPECT_TRUE(alvo.isVisible());
        EXPECT_EQ(tela.focusWidget(), &alvo);
    }
    // The list of problems shows the page and sub-page and focuses the control.
    tela.PageControl1->setCurrentWidget(tela.TabSheet2);
    // Searches the three rule tables in turn; if an id appears twice, the last match is kept. If
    // regra stays null, the id is in none of them and the next assertion stops the test.
    const validacao::Regra* regra = nullptr;
    for (auto tabela :
         {validacao::RegrasGerais(), validacao::RegrasParceiros(), validacao::RegrasFinais()}) {
        for (const validacao::Regra& r : tabela) {
            if (std::string_view(r.id) == caso.regra) regra = &r;
        }
    }
    ASSERT_NE(regra, nullptr);
    // LocalCorrecao gives the rule's place of correction; MostraFoco shows its page and sub-page
    // and focuses the control there.
    validacao::MostraFoco(tela, validacao::LocalCorrecao(*regra));
    QApplication::processEvents();
    EXPECT_TRUE(alvo.isVisible());
    EXPECT_EQ(tela.focusWidget(), &alvo);
}

// Instances are named by rule id, so ids must be unique and use only characters gtest accepts in
// names, as V5 to V71 do.
INSTANTIATE_TEST_SUITE_P(Regras, RegrasFaturamentoTest, ::testing::ValuesIn(kRegras),
                         [](const auto& info) { return std::string(info.param.regra); });

// --- cancellation: exclusive boxes and destination -------------------------------------------

TEST_F(PaginaFaturamentoTest, PhysicalReceptionAndAutomaticReturnExcludeEachOther) {
    // Works on the Cancelamento part of the page object returned by abre.
    FaturamentoCancelamento& cancelamento = *abre(1).Cancelamento;
    MostraPagina(*cancelamento.cxRetornoAutomatico);
    auto& exige = *cancelamento.chkExigeRecpFisRetEstCancelamento;
    auto& automatico = *cancelamento.cxRetornoAutomatico;
    auto& destino = controle("edtDestinoRecep");
    // Brings the two boxes to a known state whatever the record held: reception off, automatic
    // return on.
    if (exige.isChecked()) exige.click();
    if (!automatico.isChecked()) automatico.click();
    // With the automatic return on, the reception box is disabled, and the destination field and
    // its button are enabled.
    EXPECT_FALSE(exige.isEnabled());
    EXPECT_TRUE(destino.isEnabled());
    EXPECT_TRUE(controle("btnDestino").isEnabled());
    // Set before typing, because the destination lookup runs on exit.
    detalhe_->permite_enderecar_camara = 0;  // destinations without a chamber
    digita(destino, QStringLiteral("30"));
    sai(destino);
    // The record stores the destination's id, 3, not the typed code 30.
    EXPECT_EQ(coluna("ID_DESTINO_RECEPCAO").toInt(), 3);

    automatico.click();  // cleared by the user while editing: the destination goes
    EXPECT_TRUE(exige.isEnabled());
    EXPECT_FALSE(destino.isEnabled());
    // Clearing the box also sets ID_DESTINO_RECEPCAO to null in the record, not just disabling the
    // field.
    EXPECT_TRUE(coluna("ID_DESTINO_RECEPCAO").isNull());

    automatico.click();
    // The reception box is disabled while the automatic return is checked. It is enabled by hand
    // because a click on a disabled box would do nothing.
    exige.setEnabled(true);
    exige.click();  // checking the reception gives up the automatic return
    EXPECT_TRUE(exige.isChecked());
    EXPECT_FALSE(automatico.isChecked());
    EXPECT_FALSE(automatico.isEnabled());
    // The record now holds 0 for REALIZA_RECEPCAO_AUTO, not just an unchecked box.
    EXPECT_EQ(coluna("REALIZA_RECEPCAO_AUTO").toInt(), 0);
    // Unchecking the reception enables the automatic return again, though it stays unchecked.
    exige.click();
    EXPECT_TRUE(automatico.isEnabled());
}

// A typed destination meets the list's conditions: an inactive one is refused like an unknown
// (and one tied to a chamber on a workstation without chamber addressing).
TEST_F(PaginaFaturamentoTest, ATypedInactiveDestinationIsRefused) {
    // Code 30 is deactivated in the database before the page opens, so the lookup on exit finds it
    // inactive.
    executa("UPDATE KORVA_VEN.DESTINO_RECEPCAO_PRODUTO SET ATIVO = 0 WHERE CODIGO_DESTINO = 30");
    FaturamentoCancelamento& cancelamento = *abre(1).Cancelamento;
    // Without chamber addressing, so code 30 meets that condition as well.
    detalhe_->permite_enderecar_camara = 0;
    MostraPagina(*cancelamento.cxRetornoAutomatico);
    // Same starting state as the previous test, so the destination field is enabled.
    if (cancelamento.chkExigeRecpFisRetEstCancelamento->isChecked()) {
        cancelamento.chkExigeRecpFisRetEstCancelamento->click();
    }
    if (!cancelamento.cxRetornoAutomatico->isChecked()) cancelamento.cxRetornoAutomatico->click();
    auto& destino = controle("edtDestinoRecep");
    Caixas caixas;
    digita(destino, QStringLiteral("30"));
    sai(destino);
    // Exactly one box, with the same text an unknown code gets.
    ASSERT_EQ(caixas.vistas().size(), 1u);
    EXPECT_EQ(caixas.vistas()[0].texto,
              QStringLiteral("Destino de Recepção não encontrado. Por favor, verifique!"));
    // Focus goes back to the field so the user can correct the code.
    EXPECT_EQ(detalhe_->focusWidget(), &destino);
}

// A refused stock-reversal type does not stay in the record.
TEST_F(PaginaFaturamentoTest, ARefusedStockReversalTypeIsCleared) {
    abre(1);
    auto& tipo = controle("dbeTipoMovEstoqueEstorno");
    MostraPagina(tipo);
    Caixas caixas;
    // Code 1 is refused on exit; V46 uses the same value to break its save rule.
    digita(tipo, QStringLiteral("1"));
    sai(tipo);
    ASSERT_EQ(caixas.vistas().size(), 1u);
    EXPECT_TRUE(caixas.vistas()[0].texto.startsWith(
        QStringLiteral("Tipo Mov. Estorno Estoque utilizado não é permitido.")));
    // The refused value is removed from the record, not just reported.
    EXPECT_TRUE(coluna("TIPO_MOV_ESTOQUE_CANCELAMENTO").isNull());
    EXPECT_EQ(detalhe_->focusWidget(), &tipo);
}

// --- DANFE text ------------------------------------------------------------------------------

TEST_F(PaginaFaturamentoTest, AFieldGoesInAtTheCaretReplacingTheSelection) {
    FaturamentoDanfe& danfe = *abre(1).Danfe;
    MostraPagina(*danfe.mmDados);
    danfe.mmDados->setPlainText(QStringLiteral("Pedido XXX entregue."));
    QTextCursor cursor = danfe.mmDados->textCursor();
    // Positions 7 to 10 select "XXX" in "Pedido XXX entregue.": P=0 and the space=6, so X sits at
    // 7, 8 and 9, and 10 is the space after them.
    cursor.setPosition(7);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    danfe.mmDados->setTextCursor(cursor);
    {
        // Pesquisa answers the next search with this value while it lives. The block scope ends it
        // before the next insertion. One recorded text proves that F3 ran exactly one search.
        Pesquisa pesquisa(db::Value("#NUMERO_PEDIDO#"));
        QTest::keyClick(danfe.mmDados, Qt::Key_F3);
        ASSERT_EQ(pesquisa.textos().size(), 1u);
    }
    // The selection is replaced, not kept beside the field: "XXX" becomes "#NUMERO_PEDIDO#".
    EXPECT_EQ(danfe.mmDados->toPlainText(), QStringLiteral("Pedido #NUMERO_PEDIDO# entregue."));

    // The consumer-only section: both markers, the caret before the end marker.
    cursor = danfe.mmDados->textCursor();
    cursor.movePosition(QTextCursor::End);
    danfe.mmDados->setTextCursor(cursor);
    {
        // Same insertion, started by the button instead of F3. kTrechoConsumidorFinal yields both
        // markers with a space between them.
        Pesquisa pesquisa{db::Value(kTrechoConsumidorFinal)};
        danfe.bAdicionaVariavelDados->click();
    }
    const QString texto = danfe.mmDados->toPlainText();
    // The markers follow "entregue." with no separator added, because the caret was at the very
    // end.
    EXPECT_TRUE(texto.endsWith(QStringLiteral(
        "entregue.<inicio_trecho_consumidor_final> <final_trecho_consumidor_final>")));
    // The caret lands exactly where the end marker starts.
    EXPECT_EQ(danfe.mmDados->textCursor().position(),
              texto.indexOf(QStringLiteral("<final_trecho_consumidor_final>")));
    // Leaving the memo writes its text to the record's DADOS_ADICIONAIS_DANFE.
    sai(*danfe.mmDados);
    EXPECT_EQ(coluna("DADOS_ADICIONAIS_DANFE").toText(), texto.toStdString());
}

TEST_F(PaginaFaturamentoTest, TheHistoryListsNewestFirstAndTakesAVersionBackWithoutSaving) {
    FaturamentoDanfe& danfe = *abre(1).Danfe;
    MostraPagina(*danfe.b_modificaDanfe);
    // The stored text is read before the dialog opens. It must match the newest version and still
    // be stored after the dialog closes.
    const db::Value atual =
        escalar("SELECT DADOS_ADICIONAIS_DANFE FROM korva_ven.parametros WHERE CODIGO_EMPRESA = 1");
    std::vector<std::string> versoes;
    // The callback runs when the history dialog opens modally; rodou shows whether it opened.
    QuandoModal<TF_ParametrosVendaDetalheHistoricoDadosAdicionais> historico(
        [&](TF_ParametrosVendaDetalheHistoricoDadosAdicionais& dialogo) {
            EXPECT_EQ(dialogo.windowTitle(),
                      QStringLiteral("Detalhe Vendas  Histórico Dados Adicionais"));
            db::Query& q = dialogo.Q_historico;
            // Collects VERSAO in the query's order. versoes.front() is then checked against the
            // current text, which shows that the newest version comes first.
            for (q.First(); !q.Eof(); q.Next())
                versoes.push_back(q.FieldByName("VERSAO").AsString());
            q.Last();  // the oldest
            // Confirming the dialog takes the row under the cursor, which Last moved to the oldest
            // version.
            dialogo.B_Grava->click();
        });
    danfe.b_modificaDanfe->click();
    ASSERT_TRUE(historico.rodou());
    // The history of company 1 holds three versions.
    ASSERT_EQ(versoes.size(), 3u);
    EXPECT_EQ(versoes.front(), atual.toText());
    // The oldest version reaches both the memo and the record.
    EXPECT_EQ(danfe.mmDados->toPlainText().toStdString(), versoes.back());
    EXPECT_EQ(coluna("DADOS_ADICIONAIS_DANFE").toText(), versoes.back());
    // The database is unchanged: taking a version back does not save it.
    EXPECT_EQ(escalar("SELECT DADOS_ADICIONAIS_DANFE FROM korva_ven.parametros WHERE "
                      "CODIGO_EMPRESA = 1"),
              atual);
}

// --- change log ------------------------------------------------------------------------------

TEST_F(PaginaFaturamentoTest, ASaveLogsEachChangedColumnOnceWithOldAndNewValues) {
    PaginaFaturamento& pagina = abre(1);
    // Emptying the log first means every later row comes from this one save.
    executa("DELETE FROM KORVA.PARAMETRO_LOG");
    // Old values are read from the record before editing; they are the expected VALOR_ANTERIOR.
    const db::Value danfeAntes = coluna("DADOS_ADICIONAIS_DANFE");
    const db::Value pautaAntes = coluna("OBSERVACAO_NOTA_PAUTA");
    MostraPagina(*pagina.Danfe->mmDados);
    // Focusing before setPlainText lets sai run the exit handling that writes the memo to the
    // record.
    foca(*pagina.Danfe->mmDados);
    pagina.Danfe->mmDados->setPlainText(QStringLiteral("Texto novo do DANFE"));
    sai(*pagina.Danfe->mmDados);
    auto& pauta = controle("DBEdit47");
    MostraPagina(pauta);
    digita(pauta, QStringLiteral("Pauta 2026"));
    sai(pauta);
    // The check box is bound to CONTROLA_NUMERACAO_NOTA; the expected values below come from its
    // state before the click.
    auto& numeracao = controle<QCheckBox>("DBCheckBox22");
    const bool numeracaoAntes = numeracao.isChecked();
    // TextoDoLog turns the column value into the text the log stores. nullopt stands for a null
    // old value and becomes a null db::Value below.
    const std::optional<std::string> numeracaoValorAntes =
        TextoDoLog(coluna("CONTROLA_NUMERACAO_NOTA"));
    MostraPagina(numeracao);
    // Toggling flips the value: checked before gives "0", unchecked before gives "1".
    numeracao.click();
    Caixas caixas;
    detalhe_->B_Grava->click();
    for (const CaixaVista& vista : caixas.vistas()) ADD_FAILURE() << vista.texto.toStdString();
    EXPECT_EQ(escalar("SELECT DADOS_ADICIONAIS_DANFE FROM korva_ven.parametros WHERE "
                      "CODIGO_EMPRESA = 1"),
              db::Value("Texto novo do DANFE"));
    db::Query log(&sessao_->DBXConnection);
    // Each column once; the save's own completions of the demo record (defaults of null
    // columns) are changes too and are logged beside the user's.
    EXPECT_EQ(escalar("SELECT count(*) - count(DISTINCT NOME_CAMPO) FROM KORVA.PARAMETRO_LOG"),
              db::Value(0));
    // Only the three columns edited here, ordered by name so the rows line up with esperado.
    log.SetSQLText(
        "SELECT NOME_CAMPO, VALOR_ANTERIOR, VALOR_ATUAL, CHAVE_TABELA, NOME_TABELA, USUARIO FROM "
        "KORVA.PARAMETRO_LOG WHERE NOME_CAMPO IN ('CONTROLA_NUMERACAO_NOTA', "
        "'DADOS_ADICIONAIS_DANFE', 'OBSERVACAO_NOTA_PAUTA') ORDER BY NOME_CAMPO");
    log.Open();
    // The names are collected into one string so the count assertion can print them when it fails.
    std::string campos;
    for (log.First(); !log.Eof(); log.Next())
        campos += log.FieldByName("NOME_CAMPO").AsString() + " ";
    // Back to the first row after the scan that built the names.
    log.First();
    ASSERT_EQ(log.RecordCount(), 3) << campos;
    // Rows in alphabetical order, matching the query's ORDER BY.
    const std::vector<std::vector<db::Value>> esperado = {
        {db::Value("CONTROLA_NUMERACAO_NOTA"),
         numeracaoValorAntes ? db::Value(*numeracaoValorAntes) : db::Value{},
         db::Value(numeracaoAntes ? "0" : "1")},
        {db::Value("DADOS_ADICIONAIS_DANFE"), danfeAntes, db::Value("Texto novo do DANFE")},
        {db::Value("OBSERVACAO_NOTA_PAUTA"), pautaAntes, db::Value("Pauta 2026")},
    };
    for (const auto& linha : esperado) {
        ASSERT_FALSE(log.Eof());
        EXPECT_EQ(log.FieldByName("NOME_CAMPO").AsVariant(), linha[0]);
        EXPECT_EQ(log.FieldByName("VALOR_ANTERIOR").AsVariant(), linha[1]);
        EXPECT_EQ(log.FieldByName("VALOR_ATUAL").AsVariant(), linha[2]);
        // Every row names the key as "CODIGO_EMPRESA: 1" and the table as KORVA_VEN.PARAMETROS,
        // and has a user.
        EXPECT_EQ(log.FieldByName("CHAVE_TABELA").AsString(), "CODIGO_EMPRESA: 1");
        EXPECT_EQ(log.FieldByName("NOME_TABELA").AsString(), "KORVA_VEN.PARAMETROS");
        EXPECT_FALSE(log.FieldByName("USUARIO").IsNull());
        log.Next();
    }
}

TEST_F(PaginaFaturamentoTest, ASecretIsLoggedAsChangedWithoutItsValue) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    // Writes a secret column without saving; the changes are computed from the record alone.
    tela.Escreve("SENHA_SAFE_TRACE", db::Value("segredo"));
    bool achou = false;
    // Scans the record's changes for SENHA_SAFE_TRACE only.
    for (const AlteracaoColuna& alteracao : AlteracoesDoRegistro(lista_->MainTable, std::nullopt)) {
        if (alteracao.coluna != "SENHA_SAFE_TRACE") continue;
        achou = true;
        // Both the old and the new value read "***", so the change is listed while its content is
        // not.
        EXPECT_EQ(alteracao.anterior, std::optional<std::string>("***"));
        EXPECT_EQ(alteracao.atual, std::optional<std::string>("***"));
    }
    // Without this flag, a missing entry would let the test pass with no checks run.
    EXPECT_TRUE(achou);
}

// --- volume per product ----------------------------------------------------------------------

// The product master is changed at once, for every company; the record stays as it was.
TEST_F(PaginaFaturamentoTest, AProductIsFlaggedAndUnflaggedAtOnce) {
    PaginaFaturamento& pagina = abre(1);
    pagina.PageControl4->setCurrentWidget(pagina.tsVolumeProduto);  // reloads the list
    FaturamentoVolume& volume = *pagina.Volume;
    // Before the addition the list holds one product.
    ASSERT_EQ(volume.Q_VolumeProduto->Query.RecordCount(), 1);  // "Linguiça Toscana"
    // Product 2's flag in the product table itself, not in the company's record.
    const std::string flag =
        "SELECT ASSUME_VOLUME_NOTA FROM KORVA_VEN.PRODUTO WHERE "
        "SEQUENCIAL_PRODUTO = 2";
    {
        // The search answers 2, so product 2 is added; exactly one search is made.
        Pesquisa pesquisa(db::Value(2));
        volume.btnAdicionaVolume->click();
        ASSERT_EQ(pesquisa.textos().size(), 1u);
    }
    // The flag is already 1 in the database and the list has 2 rows, with no save of the record.
    EXPECT_EQ(escalar(flag), db::Value(1));
    EXPECT_EQ(volume.Q_VolumeProduto->Query.RecordCount(), 2);
    // Locate puts the cursor on product 2, so the delete acts on it and not on the product already
    // listed.
    ASSERT_TRUE(volume.Q_VolumeProduto->Query.Locate("SEQUENCIAL_PRODUTO", db::Value(2)));
    // Answers Yes to the confirmation that the delete asks for.
    Caixas caixas({QMessageBox::Yes});
    volume.btnExcluirVolume->click();
    ASSERT_EQ(caixas.vistas().size(), 1u);
    EXPECT_EQ(caixas.vistas()[0].texto, QStringLiteral("Deseja excluir o registro?"));
    EXPECT_EQ(escalar(flag), db::Value(0));
    EXPECT_EQ(volume.Q_VolumeProduto->Query.RecordCount(), 1);
    // The company's record has no pending updates: only the product table changed.
    EXPECT_FALSE(lista_->MainTable.UpdatesPending());
}

// A user without the alter right changes no product, whatever calls the action.
TEST_F(PaginaFaturamentoTest, AUserWhoMayNotAlterFlagsNoProduct) {
    PaginaFaturamento& pagina = abre(1);
    // NO_Update is set after the page opens, as a user in consult mode would have it.
    detalhe_->NO_Update = true;  // the rights of a user in consult mode
    pagina.PageControl4->setCurrentWidget(pagina.tsVolumeProduto);
    Pesquisa pesquisa(db::Value(2));
    // Calls the handler directly, bypassing any enabled state of the button. It still opens no
    // search and leaves the flag at 0.
    pagina.Volume->btnAdicionaVolumeClick();
    EXPECT_TRUE(pesquisa.textos().empty());
    EXPECT_EQ(escalar("SELECT ASSUME_VOLUME_NOTA FROM KORVA_VEN.PRODUTO WHERE "
                      "SEQUENCIAL_PRODUTO = 2"),
              db::Value(0));
}

// --- NF-e ------------------------------------------------------------------------------------

struct CasoContingencia {
    // Names the test instance.
    const char* nome;
    // Values set on the new row's fields before the second press.
    std::vector<std::pair<const char*, db::Value>> campos;
    const char* mensagem;  // nullptr: accepted
    // QUANTIDADE expected in the database when the row is accepted.
    double quantidade = 0;
};

void PrintTo(const CasoContingencia& caso, std::ostream* os) {
    *os << caso.nome;
}

// Shared value for DATA_INICIO in every case that fills it.
const db::Value kData = db::Value("2026-11-02 00:00:00");

// The first four cases each omit one required field. FaixaDeUm has equal numbers, refused because
// the start must be lower. FaixaDeDois, numbers 1 to 2, is accepted and stores quantity 2, which
// is final minus initial plus one.
const CasoContingencia kContingencias[] = {
    {"SemAutorizacao",
     {{"DATA_INICIO", kData}, {"NUMERO_INICIAL", 1}, {"NUMERO_FINAL", 2}},
     "É necessário informar o Número de Autorização"},
    {"SemData",
     {{"NUMERO_AUTORIZACAO", "A-1"}, {"NUMERO_INICIAL", 1}, {"NUMERO_FINAL", 2}},
     "É necessário informar a Data Início"},
    {"SemInicial",
     {{"NUMERO_AUTORIZACAO", "A-1"}, {"DATA_INICIO", kData}, {"NUMERO_FINAL", 2}},
     "É necessário informar o Número Inicial"},
    {"SemFinal",
     {{"NUMERO_AUTORIZACAO", "A-1"}, {"DATA_INICIO", kData}, {"NUMERO_INICIAL", 1}},
     "É necessário informar o Número Final"},
    {"FaixaDeUm",
     {{"NUMERO_AUTORIZACAO", "A-1"},
      {"DATA_INICIO", kData},
      {"NUMERO_INICIAL", 1},
      {"NUMERO_FINAL", 1}},
     "O Número Inicial deve ser menor que o Número Final"},
    {"FaixaDeDois",
     {{"NUMERO_AUTORIZACAO", "A-1"},
      {"DATA_INICIO", kData},
      {"NUMERO_INICIAL", 1},
      {"NUMERO_FINAL", 2}},
     nullptr,
     2},
};

class ContingenciaTest : public PaginaFaturamentoTest,
                         public ::testing::WithParamInterface<CasoContingencia> {};

// The first press opens a row, the second posts it; a refused row stays in insert.
TEST_P(ContingenciaTest, TheSecondPressChecksAndWritesTheRowAtOnce) {
    const CasoContingencia& caso = GetParam();
    FaturamentoNfe& nfe = *abre(1).Nfe;
    MostraPagina(*nfe.SpeedButton41);
    db::Query& query = nfe.Q_NFE_Contingencia->Query;
    // Database count before the presses; a refused row must leave it unchanged.
    const db::Value antes = escalar(
        "SELECT count(*) FROM korva_ven.parametros_nfe_contingencia WHERE CODIGO_EMPRESA = 1");
    // The first press puts the query in Insert and makes the grid editable.
    nfe.SpeedButton41->click();
    ASSERT_EQ(query.State(), db::DataSetState::Insert);
    EXPECT_FALSE(nfe.DBGrid4->ReadOnly());
    // Fields are set on the query directly, not through the grid.
    for (const auto& [campo, valor] : caso.campos) query.FieldByName(campo).SetAsVariant(valor);
    Caixas caixas;
    // The second press checks the row and, when it is valid, writes it to the database right away.
    nfe.SpeedButton41->click();
    const db::Value depois = escalar(
        "SELECT count(*) FROM korva_ven.parametros_nfe_contingencia WHERE CODIGO_EMPRESA = 1");
    // A refused row shows one Warning box with the exact text, stays in Insert for correction, and
    // adds nothing.
    if (caso.mensagem) {
        ASSERT_EQ(caixas.vistas().size(), 1u);
        EXPECT_EQ(caixas.vistas()[0].texto, QString::fromUtf8(caso.mensagem));
        EXPECT_EQ(caixas.vistas()[0].icone, QMessageBox::Warning);
        EXPECT_EQ(query.State(), db::DataSetState::Insert);
        EXPECT_EQ(depois, antes);
        return;
    }
    // An accepted row shows no box, adds one row, and returns the grid to read-only.
    EXPECT_TRUE(caixas.vistas().empty());
    EXPECT_EQ(depois.toInt(), antes.toInt() + 1);
    EXPECT_TRUE(nfe.DBGrid4->ReadOnly());
    EXPECT_EQ(escalar("SELECT QUANTIDADE FROM korva_ven.parametros_nfe_contingencia WHERE "
                      "NUMERO_AUTORIZACAO = 'A-1'")
                  .toDouble(),
              caso.quantidade);
}

INSTANTIATE_TEST_SUITE_P(Casos, ContingenciaTest, ::testing::ValuesIn(kContingencias),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(PaginaFaturamentoTest, AContingencyRowIsDeletedAtOnce) {
    FaturamentoNfe& nfe = *abre(1).Nfe;
    MostraPagina(*nfe.SpeedButton39);
    // Company 1 starts with one contingency row, which the button deletes.
    ASSERT_EQ(nfe.Q_NFE_Contingencia->Query.RecordCount(), 1);
    // Answers Yes to the confirmation.
    Caixas caixas({QMessageBox::Yes});
    nfe.SpeedButton39->click();
    ASSERT_EQ(caixas.vistas().size(), 1u);
    EXPECT_EQ(caixas.vistas()[0].texto, QStringLiteral("Deseja excluir o registro?"));
    // Both the database and the open query drop to zero rows, with no save of the record.
    EXPECT_EQ(escalar("SELECT count(*) FROM korva_ven.parametros_nfe_contingencia WHERE "
                      "CODIGO_EMPRESA = 1"),
              db::Value(0));
    EXPECT_EQ(nfe.Q_NFE_Contingencia->Query.RecordCount(), 0);
}

TEST_F(PaginaFaturamentoTest, AnXmlAuthorisationIsAddedAndRemovedAtOnce) {
    FaturamentoNfe& nfe = *abre(1).Nfe;
    MostraPagina(*nfe.btnAdicionaAutorizacaoDownloadXML);
    const std::string contagem =
        "SELECT count(*) FROM KORVA_VEN.PARAMETROS_AUTORIZA_XML WHERE CODIGO_EMPRESA = 1 AND "
        "ID_ENTIDADE = 2";
    {
        // Pesquisa records the search's SQL text, which is checked below.
        Pesquisa pesquisa(db::Value(1002));  // the entity of id 2
        nfe.btnAdicionaAutorizacaoDownloadXML->click();
        ASSERT_EQ(pesquisa.textos().size(), 1u);
        // The search's SQL filters on company 1.
        EXPECT_NE(pesquisa.textos()[0].find("X.CODIGO_EMPRESA = 1)"), std::string::npos);
    }
    EXPECT_EQ(escalar(contagem), db::Value(1));
    db::Query& query = nfe.Q_Autorizacao_Download_XML->Query;
    // The new row is in the reloaded query with a filled NOME. Locate also puts the cursor on it
    // for the delete below.
    ASSERT_TRUE(query.Locate("ID_ENTIDADE", db::Value(2)));
    EXPECT_FALSE(query.FieldByName("NOME").IsNull());
    Caixas caixas({QMessageBox::Yes});
    // Deletes the located row after a Yes to the confirmation; the database count drops back to 0.
    nfe.btnExcluiAutorizacaoDownloadXML->click();
    ASSERT_EQ(caixas.vistas().size(), 1u);
    EXPECT_EQ(caixas.vistas()[0].texto, QStringLiteral("Deseja excluir o registro?"));
    EXPECT_EQ(escalar(contagem), db::Value(0));
}

TEST_F(PaginaFaturamentoTest, ASavedProductionEnvironmentAndKorvaEmitterAreLocked) {
    // Values written before the page opens, so both locks come from stored data.
    executa(
        "UPDATE korva_ven.parametros SET IDENTIFICACAO_AMBIENTE_NFE = 1, TIPO_EMISSOR = 1 "
        "WHERE CODIGO_EMPRESA = 1");
    FaturamentoNfe& nfe = *abre(1).Nfe;
    // Both groups disabled, unlike a new company, where both start enabled.
    EXPECT_FALSE(nfe.cxDBRadioGroup1->isEnabled());
    EXPECT_FALSE(nfe.cxDBRadioGroup4->isEnabled());
}

TEST_F(PaginaFaturamentoTest, ChoosingKorvaAndAnsweringNoGoesBackToSefaz) {
    // The record starts with TIPO_EMISSOR 2, so the group is still enabled.
    executa("UPDATE korva_ven.parametros SET TIPO_EMISSOR = 2 WHERE CODIGO_EMPRESA = 1");
    FaturamentoNfe& nfe = *abre(1).Nfe;
    MostraPagina(*nfe.cxDBRadioGroup4);
    ASSERT_TRUE(nfe.cxDBRadioGroup4->isEnabled());
    {
        Caixas caixas({QMessageBox::No});
        // Button 0 asks for confirmation. processEvents lets the box and the answer's handling run
        // before the checks.
        nfe.cxDBRadioGroup4->Button(0)->click();
        QApplication::processEvents();
        ASSERT_EQ(caixas.vistas().size(), 1u);
        EXPECT_EQ(caixas.vistas()[0].texto,
                  QStringLiteral("Uma vez escolhido Emissor Korva, não será possível voltar para "
                                 "Emissor Sefaz.\rDeseja Continuar?"));
    }
    // Answering No keeps the column at 2 and the group at index 1, so index 1 matches value 2.
    EXPECT_EQ(coluna("TIPO_EMISSOR").toInt(), 2);
    EXPECT_EQ(nfe.cxDBRadioGroup4->ItemIndex(), 1);
    Caixas caixas({QMessageBox::Yes});
    // Answering Yes stores 1 for button 0 and locks the group, leaving no way back.
    nfe.cxDBRadioGroup4->Button(0)->click();
    QApplication::processEvents();
    EXPECT_EQ(coluna("TIPO_EMISSOR").toInt(), 1);
    EXPECT_FALSE(nfe.cxDBRadioGroup4->isEnabled());
}

}  // namespace
}  // namespace korva::parametros::testing
