// The expedition page: its row rules, the sub-levels of the record as loaded, the exempt
// products and workstation dialogs written at once, the texts of their rows, and the label
// layout and chamber checks of the save and the close.

#include "parametros/pages/comercial_logistica/pagina_expedicao.h"

#include <QApplication>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "db/field.h"
#include "db/query.h"
#include "detalhe_fixture.h"
#include "framework/controls/db_grid.h"
#include "framework/controls/db_lookup_combo_box.h"
#include "framework/controls/property_grid.h"
#include "parametros/pages/comercial_logistica/parametros_venda_detalhe_estacoes_trabalho_expedicao.h"
#include "parametros/pages/comercial_logistica/parametros_venda_detalhe_excecoes.h"

namespace korva::parametros::testing {
namespace {

using framework::PropertyGridRow;

// Tests the expedition page's property grid, whose row names are the grid's name plus a column, so
// "TIPO_EXPEDICAO" becomes "cxDBVerticalGrid1TIPO_EXPEDICAO". The fixture opens a company's record
// on the expedition tab. Its helpers fetch rows and fields, and stand in for the user by clicking
// a radio option or pressing Space on a switch. Row rules are checked after the record's values
// are written and the sub-levels are recomputed as on load. QuandoDialogo runs a step inside the
// exemption or workstation dialog and closes it, and the database counts are then read with
// escalar. The remaining tests check that save and close refuse a missing label layout or chamber,
// and that a new record is saved before its workstation dialog opens.
std::string linha(const char* coluna) {
    return std::string("cxDBVerticalGrid1") + coluna;
}

// Runs `passo` once a dialog of type T is the active modal window.
template <typename T>
struct QuandoDialogo : QuandoModal<T> {
    // The wrapped step closes the dialog after running, which ends its modal loop so the click
    // that opened it returns.
    explicit QuandoDialogo(std::function<void(T&)> passo)
        : QuandoModal<T>([passo](T& dialogo) {
              passo(dialogo);
              dialogo.close();
          }) {}
};

class PaginaExpedicaoTest : public DetalheTest {
  protected:
    // Opens the record for alteration and selects TabSheetExp, so the page's rows are on screen
    // before any row is focused or clicked.
    PaginaExpedicao& abre(int empresa) {
        TF_ParametrosVendaDetalhe& tela = abreAlteracao(empresa);
        tela.PageControl1->setCurrentWidget(tela.TabSheetExp);
        return *tela.paginaExpedicao;
    }
    // Looks up the row through linha, so pass the bare column name rather than the full row name.
    PropertyGridRow& row(const char* coluna) const {
        return detalhe_->paginaExpedicao->cxDBVerticalGrid1->Linha(linha(coluna));
    }
    db::Field& campo(const char* coluna) const { return lista_->MainTable.FieldByName(coluna); }

    // The user's change on the row: a click on the radio item, or Space on a switch.
    void muda(const char* coluna, const char* opcao) {
        PropertyGridRow& alvo = row(coluna);
        // The row is focused first because the Space key below goes to whatever widget holds focus
        // afterwards.
        ASSERT_TRUE(detalhe_->paginaExpedicao->cxDBVerticalGrid1->FocaLinha(alvo.Nome()));
        if (opcao) {
            for (auto* radio : alvo.Editor()->findChildren<QRadioButton*>()) {
                if (radio->text() == QString::fromUtf8(opcao)) {
                    // The click lands 4 pixels from the left at mid height, over the radio's
                    // indicator.
                    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(4, radio->height() / 2));
                    return;
                }
            }
            // FAIL returns from muda, so no Space is sent for a missing option.
            FAIL() << "sem a opção " << opcao;
        }
        // With a null option the focused switch editor is toggled by Space.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    }
};

// antes is written before the sub-levels are recomputed; coluna and opcao name the user's change;
// depois is compared by variant; the lists name rows expected hidden, shown, read-only or
// editable.
struct CasoRegra {
    const char* nome;
    std::vector<std::pair<const char*, db::Value>> antes;
    const char* coluna;
    const char* opcao;  // null: the switch is toggled
    std::vector<std::pair<const char*, db::Value>> depois;
    std::vector<const char*> ocultas = {};
    std::vector<const char*> visiveis = {};
    std::vector<const char*> somenteLeitura = {};
    std::vector<const char*> editaveis = {};
    std::vector<const char*> botoesDesligados = {};
};

TEST_F(PaginaExpedicaoTest, TheRowRulesFollowTheUsersChanges) {
    const db::Value nulo;
    // Example: in "Toledo imprime automático" the scale type starts as L with automatic printing
    // 0, and picking Toledo must set it to 1. "O fechamento aplica a mesma regra" shows that with
    // scale T, changing the closing to Faturamento also gives 1.
    const CasoRegra casos[] = {
        {.nome = "Leitor esconde a rastreabilidade e a zera",
         .antes = {{"TIPO_EXPEDICAO", db::Value("B")}, {"UTILIZA_ETIQUETA_RAST", db::Value(1)}},
         .coluna = "TIPO_EXPEDICAO",
         .opcao = "Leitor",
         .depois = {{"UTILIZA_ETIQUETA_RAST", db::Value(0)}},
         .ocultas = {"UTILIZA_ETIQUETA_RAST"}},
        {.nome = "Balança mostra a rastreabilidade com 0",
         .antes = {{"TIPO_EXPEDICAO", db::Value("L")}, {"UTILIZA_ETIQUETA_RAST", db::Value(0)}},
         .coluna = "TIPO_EXPEDICAO",
         .opcao = "Balança",
         .depois = {{"UTILIZA_ETIQUETA_RAST", db::Value(0)}},
         .visiveis = {"UTILIZA_ETIQUETA_RAST"}},
        {.nome = "Sem rastreabilidade não se valida o sexo",
         .antes = {{"TIPO_EXPEDICAO", db::Value("B")},
                   {"UTILIZA_ETIQUETA_RAST", db::Value(1)},
                   {"VALIDAR_SEXO_PRODUTO_EXPEDICAO", db::Value(1)}},
         .coluna = "UTILIZA_ETIQUETA_RAST",
         .opcao = nullptr,
         .depois = {{"VALIDAR_SEXO_PRODUTO_EXPEDICAO", db::Value(0)}},
         .ocultas = {"VALIDAR_SEXO_PRODUTO_EXPEDICAO"}},
        {.nome = "Toledo imprime automático",
         .antes = {{"TIPO_BALANCA_EXPEDICAO", db::Value("L")},
                   {"IMPRESSAO_ETIQUETA_AUTOMATICO", db::Value(0)}},
         .coluna = "TIPO_BALANCA_EXPEDICAO",
         .opcao = "Toledo",
         .depois = {{"IMPRESSAO_ETIQUETA_AUTOMATICO", db::Value(1)}}},
        {.nome = "Líder não imprime automático",
         .antes = {{"TIPO_BALANCA_EXPEDICAO", db::Value("T")},
                   {"IMPRESSAO_ETIQUETA_AUTOMATICO", db::Value(1)}},
         .coluna = "TIPO_BALANCA_EXPEDICAO",
         .opcao = "Líder",
         .depois = {{"IMPRESSAO_ETIQUETA_AUTOMATICO", db::Value(0)}}},
        {.nome = "O fechamento aplica a mesma regra",
         .antes = {{"TIPO_BALANCA_EXPEDICAO", db::Value("T")},
                   {"FECHAMENTO_EXPEDICAO", db::Value("E")},
                   {"IMPRESSAO_ETIQUETA_AUTOMATICO", db::Value(0)}},
         .coluna = "FECHAMENTO_EXPEDICAO",
         .opcao = "Faturamento",
         .depois = {{"IMPRESSAO_ETIQUETA_AUTOMATICO", db::Value(1)}}},
        {.nome = "Sem trava de validade os dias ficam só leitura e guardados",
         .antes = {{"TRAVA_DATA_VALIDADE_EXPEDICAO", db::Value(1)},
                   {"LIMITE_DIAS_ENTREGA", db::Value(5)}},
         .coluna = "TRAVA_DATA_VALIDADE_EXPEDICAO",
         .opcao = nullptr,
         .depois = {{"LIMITE_DIAS_ENTREGA", db::Value(5)}},
         .somenteLeitura = {"LIMITE_DIAS_ENTREGA"}},
        {.nome = "Sem remessa de armazenagem o diretório é limpo",
         .antes = {{"UTILIZA_REMESSA_ARMAZENAGEM", db::Value(1)},
                   {"DIRETORIO_ARQUIVO_ARMAZENAGEM", db::Value("C:\\troca")},
                   {"TIPO_MOV_DEV_ARMAZEM", db::Value(2)}},
         .coluna = "UTILIZA_REMESSA_ARMAZENAGEM",
         .opcao = nullptr,
         .depois = {{"DIRETORIO_ARQUIVO_ARMAZENAGEM", nulo},
                    {"TIPO_MOV_DEV_ARMAZEM", db::Value(2)}},
         .somenteLeitura = {"DIRETORIO_ARQUIVO_ARMAZENAGEM", "TIPO_MOV_DEV_ARMAZEM"}},
        {.nome = "Sem área de separação a câmara é limpa",
         .antes = {{"UTILIZA_AREA_SEPARACAO", db::Value(1)}, {"ID_CAMARA_SEPARACAO", db::Value(1)}},
         .coluna = "UTILIZA_AREA_SEPARACAO",
         .opcao = nullptr,
         .depois = {{"ID_CAMARA_SEPARACAO", nulo}},
         .somenteLeitura = {"ID_CAMARA_SEPARACAO"}},
        {.nome = "A área de separação ligada de novo deixa a câmara vazia e editável",
         .antes = {{"UTILIZA_AREA_SEPARACAO", db::Value(0)}, {"ID_CAMARA_SEPARACAO", nulo}},
         .coluna = "UTILIZA_AREA_SEPARACAO",
         .opcao = nullptr,
         .depois = {{"ID_CAMARA_SEPARACAO", nulo}},
         .editaveis = {"ID_CAMARA_SEPARACAO"}},
        {.nome = "Sem etiqueta do veículo o layout é limpo",
         .antes = {{"UTILIZA_ETIQUETA_VEICULO", db::Value(1)},
                   {"ID_LAYOUT_ETQ_CAMINHAO", db::Value(2)}},
         .coluna = "UTILIZA_ETIQUETA_VEICULO",
         .opcao = nullptr,
         .depois = {{"ID_LAYOUT_ETQ_CAMINHAO", nulo}},
         .somenteLeitura = {"ID_LAYOUT_ETQ_CAMINHAO"}},
        {.nome = "Carrinho único limpa a quantidade",
         .antes = {{"TIPO_TAMANHO_CARRINHO", db::Value(1)},
                   {"QUANTIDADE_ITENS_CARRINHO", db::Value(12)}},
         .coluna = "TIPO_TAMANHO_CARRINHO",
         .opcao = "Único",
         .depois = {{"QUANTIDADE_ITENS_CARRINHO", nulo}},
         .somenteLeitura = {"QUANTIDADE_ITENS_CARRINHO"}},
        {.nome = "Etiqueta de lote a cada libera a quantidade",
         .antes = {{"TIPO_TAMANHO_ETIQUETA_LOTE", db::Value(0)}},
         .coluna = "TIPO_TAMANHO_ETIQUETA_LOTE",
         .opcao = "A Cada",
         .depois = {{"TIPO_TAMANHO_ETIQUETA_LOTE", db::Value(1)}},
         .editaveis = {"QUANTIDADE_ITENS_ETQ_LOTE"}},
        {.nome = "Etiqueta de lote única limpa a quantidade",
         .antes = {{"TIPO_TAMANHO_ETIQUETA_LOTE", db::Value(1)},
                   {"QUANTIDADE_ITENS_ETQ_LOTE", db::Value(4)}},
         .coluna = "TIPO_TAMANHO_ETIQUETA_LOTE",
         .opcao = "Único",
         .depois = {{"QUANTIDADE_ITENS_ETQ_LOTE", nulo}},
         .somenteLeitura = {"QUANTIDADE_ITENS_ETQ_LOTE"}},
    };
    PaginaExpedicao& pagina = abre(1);
    for (const CasoRegra& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // All cases run in sequence on the same record, so each case's antes must set every column
        // its outcome depends on.
        for (const auto& [coluna, valor] : caso.antes) detalhe_->Escreve(coluna, valor);
        // The record as loaded, then the user's change.
        row("UTILIZA_ETIQUETA_RAST").DefineVisivel(true);
        row("VALIDAR_SEXO_PRODUTO_EXPEDICAO").DefineVisivel(true);
        pagina.HabilitaDesabilitaSubNiveisExpedicao();
        muda(caso.coluna, caso.opcao);
        for (const auto& [coluna, valor] : caso.depois) {
            // AsVariant is compared with the expected db::Value, so a null expectation needs the
            // field to be null, not 0 or empty.
            EXPECT_EQ(campo(coluna).AsVariant(), valor) << coluna;
        }
        for (const char* c : caso.ocultas) EXPECT_FALSE(row(c).Visivel()) << c;
        for (const char* c : caso.visiveis) EXPECT_TRUE(row(c).Visivel()) << c;
        for (const char* c : caso.somenteLeitura) EXPECT_TRUE(row(c).SomenteLeitura()) << c;
        for (const char* c : caso.editaveis) EXPECT_FALSE(row(c).SomenteLeitura()) << c;
    }
}

TEST_F(PaginaExpedicaoTest, TheSwitchesGoverningButtonRowsEnableThem) {
    abre(1);
    PropertyGridRow& excecoes = detalhe_->paginaExpedicao->cxDBVerticalGrid1->Linha("VG_EXCECOES");
    PropertyGridRow& caixaria =
        detalhe_->paginaExpedicao->cxDBVerticalGrid1->Linha("VG_ESTACOES_TRABALHO_CAIXARIA");
    PropertyGridRow& osso =
        detalhe_->paginaExpedicao->cxDBVerticalGrid1->Linha("VG_ESTACOES_TRABALHO_CARNE_OSSO");
    // As loaded for company 1, both switches are on, so their rows' buttons start enabled.
    EXPECT_TRUE(excecoes.BotaoHabilitado());
    EXPECT_TRUE(caixaria.BotaoHabilitado());
    // Turning the tendal weight confirmation off disables the exemptions button.
    muda("CONFIRMA_PESO_EXPEDICAO_TENDAL", nullptr);
    EXPECT_FALSE(excecoes.BotaoHabilitado());
    // The workstation permission is toggled twice: off disables both workstation buttons, and on
    // enables them again.
    muda("PERMISSAO_ESTACAO_EXPEDICAO", nullptr);
    EXPECT_FALSE(caixaria.BotaoHabilitado());
    EXPECT_FALSE(osso.BotaoHabilitado());
    muda("PERMISSAO_ESTACAO_EXPEDICAO", nullptr);
    EXPECT_TRUE(caixaria.BotaoHabilitado());
    EXPECT_TRUE(osso.BotaoHabilitado());
}

TEST_F(PaginaExpedicaoTest, TheShowLoadsTheRecordsSubLevelsAndTextsForEachCompany) {
    PaginaExpedicao& pagina = abre(1);
    // The lock and visibility state come from company 1's stored values as applied by the show.
    EXPECT_TRUE(row("LIMITE_DIAS_ENTREGA").SomenteLeitura());
    EXPECT_FALSE(row("QUANTIDADE_ITENS_CARRINHO").SomenteLeitura());
    EXPECT_TRUE(row("QUANTIDADE_ITENS_ETQ_LOTE").SomenteLeitura());
    EXPECT_FALSE(row("ID_CAMARA_SEPARACAO").SomenteLeitura());
    EXPECT_TRUE(row("UTILIZA_ETIQUETA_RAST").Visivel());
    // The text lists each exempt product as code-description, joined by semicolons.
    EXPECT_EQ(pagina.TextoExcecoesExpedicao.toStdString(),
              "10001-Picanha Bovina Resfriada;10002-Contrafilé Bovino Resfriado");
    auto& grade = *pagina.cxDBVerticalGrid1;
    EXPECT_EQ(grade.Linha("VG_EXCECOES").Texto(), pagina.TextoExcecoesExpedicao);
    EXPECT_EQ(grade.Linha("VG_ESTACOES_TRABALHO_CAIXARIA").Texto().toStdString(),
              "Expedição Caixaria 1");
    EXPECT_EQ(grade.Linha("VG_ESTACOES_TRABALHO_CARNE_OSSO").Texto().toStdString(),
              "Expedição Carne com Osso");

    // Another company on the same screen: none of the first company's texts stays.
    lista_->MainTable.Cancel();
    // The edit is cancelled, company 2 is located and editing starts again; OnShow then reruns the
    // screen's show for that record.
    ASSERT_TRUE(lista_->MainTable.Locate("CODIGO_EMPRESA", db::Value(2)));
    lista_->MainTable.Edit();
    detalhe_->OnShow(detalhe_.get());
    EXPECT_TRUE(pagina.TextoExcecoesExpedicao.isEmpty());
    EXPECT_TRUE(grade.Linha("VG_EXCECOES").Texto().isEmpty());
    EXPECT_TRUE(grade.Linha("VG_ESTACOES_TRABALHO_CAIXARIA").Texto().isEmpty());
    // Company 2 uses the reader mode, so tracing is hidden and its exemptions button is disabled.
    EXPECT_FALSE(row("UTILIZA_ETIQUETA_RAST").Visivel()) << "a Leitor company";
    EXPECT_FALSE(grade.Linha("VG_EXCECOES").BotaoHabilitado());
}

TEST_F(PaginaExpedicaoTest, ExemptProductsAreWrittenAsAddedAndRemovedAndTheTextFollows) {
    PaginaExpedicao& pagina = abre(1);
    // Counts the exempt rows of company 1 directly in the table, so the checks prove the writes
    // rather than the dialog's dataset.
    auto contagem = [&] {
        return escalar(
                   "SELECT COUNT(*) FROM KORVA_VEN.PARAMETRO_EXPEDICAO_TENDAL WHERE "
                   "CODIGO_EMPRESA = 1")
            .toInt();
    };
    std::vector<std::string> oferecidos;
    QuandoDialogo<TF_ParametrosVendaDetalheExcecoes> dialogo(
        [&](TF_ParametrosVendaDetalheExcecoes& d) {
            EXPECT_EQ(d.windowTitle().toStdString(),
                      "Confirmação de Peso na Expedição de Tendal - Exceções");
            // The dialog opens with the two products already exempt.
            EXPECT_EQ(d.DBGrid1->model()->rowCount(), 2);
            {
                // Answers the lookup with 10003 and records the offered codes; the scope ends
                // before the count is checked.
                Pesquisa pesquisa(db::Value("10003"));
                d.btnInclui->click();
                oferecidos = pesquisa.oferecidos();
            }
            EXPECT_EQ(contagem(), 3) << "written at once";
            {
                // An empty answer cancels the choice; the count stays at 3 and the dataset returns
                // to browse.
                Pesquisa cancela{db::Value{}};
                d.btnInclui->click();
            }
            EXPECT_EQ(contagem(), 3) << "a cancelled choice adds nothing";
            EXPECT_EQ(d.Lista->Query.State(), db::DataSetState::Browse);
        });
    // The button shows on the focused row.
    ASSERT_TRUE(pagina.cxDBVerticalGrid1->FocaLinha("VG_EXCECOES"));
    QTest::mouseClick(pagina.cxDBVerticalGrid1->Linha("VG_EXCECOES").Botao(), Qt::LeftButton);
    // rodou is true only if the dialog actually appeared.
    ASSERT_TRUE(dialogo.rodou());
    // Only beef cuts not yet exempt were offered.
    ASSERT_FALSE(oferecidos.empty());
    // 10001 is already exempt and 10004 is not offered, so neither may appear anywhere in the
    // list.
    EXPECT_EQ(oferecidos.front(), "10003");
    for (const std::string& codigo : oferecidos) {
        EXPECT_NE(codigo, "10001");
        EXPECT_NE(codigo, "10004");
    }
    // The new product is appended to the row's text after the dialog closes.
    EXPECT_EQ(pagina.TextoExcecoesExpedicao.toStdString(),
              "10001-Picanha Bovina Resfriada;10002-Contrafilé Bovino Resfriado;10003-Acém "
              "Bovino Congelado");

    QuandoDialogo<TF_ParametrosVendaDetalheExcecoes> remove(
        [&](TF_ParametrosVendaDetalheExcecoes& d) {
            while (d.DBGrid1->model()->rowCount() > 0) d.btnExclui->click();
        });
    // ClicaBotao opens the dialog without first focusing the row.
    pagina.cxDBVerticalGrid1->Linha("VG_EXCECOES").ClicaBotao();
    ASSERT_TRUE(remove.rodou());
    EXPECT_EQ(contagem(), 0);
    EXPECT_TRUE(pagina.TextoExcecoesExpedicao.isEmpty());
}

TEST_F(PaginaExpedicaoTest, AWorkstationForBoxedGoodsCanBeAddedForBoneInMeatToo) {
    PaginaExpedicao& pagina = abre(1);
    QuandoDialogo<TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao> dialogo(
        [&](TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao& d) {
            EXPECT_EQ(d.windowTitle().toStdString(),
                      "Estações de Trabalho Permitidas - Carne com Osso");
            // Bone-in meat starts with one allowed station; choosing KORVA-EXP01 adds a second row
            // to the grid.
            EXPECT_EQ(d.DBGrid1->model()->rowCount(), 1);
            Pesquisa pesquisa(db::Value("KORVA-EXP01"));
            d.btnInclui->click();
            EXPECT_EQ(d.DBGrid1->model()->rowCount(), 2);
        });
    pagina.cxDBVerticalGrid1->Linha("VG_ESTACOES_TRABALHO_CARNE_OSSO").ClicaBotao();
    ASSERT_TRUE(dialogo.rodou());
    // Balance parameter 1 now has two station rows.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM KORVA_VEN.PARAMETROS_ESTACAO_EXPEDICAO WHERE "
                      "ID_PARAMETRO_BALANCA = 1"),
              db::Value(2));
    // Both flags are packed into one number, caixaria plus 10 times bone-in, for the rows with id
    // from 1000 up; 10 means bone-in 1 and caixaria 0.
    EXPECT_EQ(escalar("SELECT PERMITE_CAIXARIA + 10 * PERMITE_CARNE_COM_OSSO FROM "
                      "KORVA_VEN.PARAMETROS_ESTACAO_EXPEDICAO WHERE ID_PARAMETRO_BALANCA = 1 AND "
                      "ID_PARAMETRO_ESTACAO_EXPEDICAO >= 1000"),
              db::Value(10));
    // The bone-in row's text lists both station names joined by a semicolon.
    EXPECT_EQ(
        pagina.cxDBVerticalGrid1->Linha("VG_ESTACOES_TRABALHO_CARNE_OSSO").Texto().toStdString(),
        "Expedição Caixaria 1;Expedição Carne com Osso");
    EXPECT_EQ(lista_->MainTable.State(), db::DataSetState::Edit) << "the record is back in edit";
}

// The embedded newline is part of the text compared with the box.
constexpr const char* kMensagemLayout =
    "O parâmetro \"Forma Impressão\" do Grupo \"Imprimir Etiqueta de Identificação do Cliente a "
    "cada caixa Expedida\" \nfoi marcado como Imprime Por Produto ou Por Usuário, mas não foi "
    "informado o layout da etiqueta. Por favor verifique!";

TEST_F(PaginaExpedicaoTest, WithoutAClientLabelLayoutNeitherSaveNorCloseGoOn) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    tela.Escreve("LAYOUT_ETQ_CLIENTE_EXPEDICAO", db::Value{});
    // Each button starts from TabSheet2, to show that the refusal switches the screen to the
    // expedition tab.
    for (QToolButton* botao : {tela.B_Grava, tela.B_Sair}) {
        SCOPED_TRACE(botao->objectName().toStdString());
        tela.PageControl1->setCurrentWidget(tela.TabSheet2);
        Caixas caixas;
        botao->click();
        ASSERT_EQ(caixas.vistas().size(), 1u);
        EXPECT_EQ(caixas.vistas()[0].texto.toStdString(), kMensagemLayout);
        EXPECT_EQ(caixas.vistas()[0].icone, QMessageBox::Warning);
        EXPECT_TRUE(tela.isVisible());
        EXPECT_EQ(tela.PageControl1->currentWidget(), tela.TabSheetExp);
        // The message box took the activation; the window keeps its focus widget.
        PropertyGridRow& layout =
            tela.paginaExpedicao->cxDBVerticalGrid1->Linha(linha("LAYOUT_ETQ_CLIENTE_EXPEDICAO"));
        // Focus is placed inside the layout row's editor, even though the box was the active
        // window.
        ASSERT_NE(tela.focusWidget(), nullptr);
        EXPECT_TRUE(layout.isAncestorOf(tela.focusWidget()))
            << tela.focusWidget()->objectName().toStdString();
        EXPECT_EQ(lista_->MainTable.State(), db::DataSetState::Edit);
    }
    // Nothing was written: the stored layout is still 1.
    EXPECT_EQ(escalar("SELECT LAYOUT_ETQ_CLIENTE_EXPEDICAO FROM korva_ven.parametros WHERE "
                      "CODIGO_EMPRESA = 1"),
              db::Value(1));
    // With the print mode back to "N" the screen closes.
    tela.Escreve("IMPRIME_ETQ_CLIENTE_EXPEDICAO", db::Value("N"));
    // Answers the box shown by the close with No, after which the screen is hidden.
    Caixas caixas({QMessageBox::No});
    tela.B_Sair->click();
    EXPECT_FALSE(tela.isVisible());
}

TEST_F(PaginaExpedicaoTest, ASeparationAreaWithoutChamberIsRefusedOnSave) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    // Clearing the chamber while the separation area is on makes the save refuse; the stored
    // chamber stays 1.
    tela.Escreve("ID_CAMARA_SEPARACAO", db::Value{});
    Caixas caixas;
    tela.B_Grava->click();
    ASSERT_EQ(caixas.vistas().size(), 1u);
    EXPECT_EQ(caixas.vistas()[0].texto.toStdString(),
              "Ao marcar o parâmetro \"Utiliza Área de Separação\" é obrigatório informar o campo "
              "\"Câmara\".");
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.TabSheetExp);
    EXPECT_TRUE(tela.isVisible());
    EXPECT_EQ(escalar("SELECT ID_CAMARA_SEPARACAO FROM korva_ven.parametros WHERE "
                      "CODIGO_EMPRESA = 1"),
              db::Value(1));
}

TEST_F(PaginaExpedicaoTest, OnANewRecordTheWorkstationButtonRunsTheScreensFullSaveFirst) {
    // Company 4 has no parameters record, so the new list screen's Novo inserts one.
    executa("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(4); END;");
    lista_ = std::make_unique<TF_ParametrosVenda>(&sessao_->DBXConnection);
    lista_->show();
    bool abriu = false;
    // Runs when the detail opened by Novo appears, and drives the whole scenario inside it.
    QuandoDetalhe novo([&](TF_ParametrosVendaDetalhe& tela) {
        // Leaves the company combo so that its exit rule runs before the required fields are
        // filled.
        sai(*tela.DBLookupComboBox1);
        PreencheExigidosDoRegistroNovo(tela);
        // Print mode P needs a client label layout, which is still empty, so the screen's own
        // check refuses the first save.
        tela.Escreve("IMPRIME_ETQ_CLIENTE_EXPEDICAO", db::Value("P"));
        tela.PageControl1->setCurrentWidget(tela.TabSheetExp);
        ASSERT_TRUE(tela.paginaExpedicao->cxDBVerticalGrid1->FocaLinha(
            linha("PERMISSAO_ESTACAO_EXPEDICAO")));
        // Space turns the workstation permission on, which enables the caixaria button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        ASSERT_EQ(tela.MainTable->FieldByName("PERMISSAO_ESTACAO_EXPEDICAO").AsInteger(), 1);
        PropertyGridRow& caixaria =
            tela.paginaExpedicao->cxDBVerticalGrid1->Linha("VG_ESTACOES_TRABALHO_CAIXARIA");
        {
            // The screen's own check refuses the save: no record, no dialog.
            Caixas caixas;
            QuandoDialogo<TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao> dialogo(
                [&](auto&) { abriu = true; });
            // The click first runs the full save. It is refused with the layout message, so no
            // dialog opens and no record is written.
            caixaria.ClicaBotao();
            ASSERT_EQ(caixas.vistas().size(), 1u);
            EXPECT_EQ(caixas.vistas()[0].texto.toStdString(), kMensagemLayout);
            EXPECT_FALSE(dialogo.rodou());
        }
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM korva_ven.parametros WHERE CODIGO_EMPRESA = 4"),
                  db::Value(0));
        tela.Escreve("LAYOUT_ETQ_CLIENTE_EXPEDICAO", db::Value(1));
        QuandoDialogo<TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao> dialogo(
            [&](auto&) { abriu = true; });
        // With the layout set, the save succeeds, the dialog opens, one record exists for company
        // 4 and the record is back in edit.
        caixaria.ClicaBotao();
        EXPECT_TRUE(dialogo.rodou());
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM korva_ven.parametros WHERE CODIGO_EMPRESA = 4"),
                  db::Value(1));
        EXPECT_EQ(tela.MainTable->State(), db::DataSetState::Edit);
        // Closes the detail, answering its box with No.
        Caixas fecha({QMessageBox::No});
        tela.B_Sair->click();
    });
    // Opens the detail for a new record; the QuandoDetalhe step runs inside it.
    lista_->btnNovoClick();
    ASSERT_TRUE(novo.rodou());
    EXPECT_TRUE(abriu);
}

}  // namespace
}  // namespace korva::parametros::testing
