// The product reception page: the ordered checks of the sector and the block reason, the
// pallet of the record's company, the default warehouse rule, the returns-blocking
// observation with its own lifecycle, and the life-control permissions.

#include "parametros/pages/comercial_logistica/pagina_recepcao_produtos.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "db/field.h"
#include "db/query.h"
#include "detalhe_fixture.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/db_memo.h"
#include "parametros/patterns/campo_codificado.h"
#include "parametros/patterns/grade_companheira.h"

namespace korva::parametros::testing {
namespace {

// Tests of the product reception page of the parameters detail screen, driven through the fixture.
// Each test opens company 1's record in alteration and selects the reception tab, then types into
// code edits, clicks boxes and buttons, and reads back three things: the record's fields, the
// message boxes captured by Caixas, and rows queried straight from the database. campo reads the
// list's main table, which is the table the detail edits, so a field written by a page check shows
// there before any save. The close test resets the detail and the list itself, so its next pass
// opens a new screen.
class PaginaRecepcaoTest : public DetalheTest {
  protected:
    // TabSheet15 is selected before the page pointer is read, so the page has been shown and built
    // whatever abreAlteracao's default for building pages is.
    PaginaRecepcaoProdutos& abre(int empresa) {
        TF_ParametrosVendaDetalhe& tela = abreAlteracao(empresa);
        tela.PageControl1->setCurrentWidget(tela.TabSheet15);
        return *tela.paginaRecepcaoProdutos;
    }
    // Reads the list's main table, not a copy, because the detail edits that table's current
    // record.
    db::Field& campo(const char* coluna) const { return lista_->MainTable.FieldByName(coluna); }
    // Goes by SQL past the screen's datasets, so it sees only what was written to the database.
    std::string observacaoGravada(int empresa) {
        return escalar("SELECT OBSERVACAO FROM korva_ven.parametros WHERE CODIGO_EMPRESA = " +
                       std::to_string(empresa))
            .toText();
    }
};

// One typed code: the column of the code edit, the text typed, the expected warning (null when
// accepted), and the id column with the value it must hold afterwards, which is an empty db::Value
// when refused.
struct CasoCodigo {
    const char* coluna;
    const char* codigo;
    const char* mensagem;  // null: accepted
    const char* colunaId;
    db::Value id;
};

TEST_F(PaginaRecepcaoTest, SectorAndBlockReasonAreCheckedInOrder) {
    // The order matters: each column gets its refused codes before a valid one. The final check on
    // DESCRICAO_MOTIVO relies on block reason 2, the last accepted code, being left in the record.
    const CasoCodigo casos[] = {
        {"CODIGO_SETOR",
         "99",
         "Setor Responsável inválido ou não cadastrado.",
         "ID_SETOR_INDUSTRIA",
         {}},
        {"CODIGO_SETOR",
         "40",
         "Setor Responsável Abate (desativado) inativo no sistema.",
         "ID_SETOR_INDUSTRIA",
         {}},
        {"CODIGO_SETOR", "30", nullptr, "ID_SETOR_INDUSTRIA", db::Value(3)},
        {"CODIGO_MOTIVO_BLOQUEIO",
         "99",
         "Motivo Bloqueio inválido ou não cadastrado.",
         "ID_MOTIVO_BLOQUEIO",
         {}},
        {"CODIGO_MOTIVO_BLOQUEIO",
         "3",
         "Motivo Bloqueio Motivo Antigo inativo no sistema.",
         "ID_MOTIVO_BLOQUEIO",
         {}},
        {"CODIGO_MOTIVO_BLOQUEIO",
         "4",
         "Motivo Bloqueio Liberação pela Qualidade não é do tipo de Bloqueio.",
         "ID_MOTIVO_BLOQUEIO",
         {}},
        {"CODIGO_MOTIVO_BLOQUEIO", "2", nullptr, "ID_MOTIVO_BLOQUEIO", db::Value(2)},
    };
    PaginaRecepcaoProdutos& pagina = abre(1);
    // The sector and block-reason edits are on this inner tab, and each case asserts its edit is
    // enabled before typing.
    pagina.pgcRecepcao->setCurrentWidget(pagina.tabRecProdutoDevEntradaFisica);
    for (const CasoCodigo& caso : casos) {
        SCOPED_TRACE(std::string(caso.coluna) + " " + caso.codigo);
        framework::DBEdit& edit = *pagina.Campo(caso.coluna)->Codigo();
        ASSERT_TRUE(edit.isEnabled());
        // A new Caixas for each case, so vistas holds only the boxes of that case.
        Caixas caixas;
        digita(edit, QString::fromUtf8(caso.codigo));
        // Leaving the edit runs its check. A refused code brings one warning box and keeps the
        // focus in the edit.
        sai(edit);
        if (caso.mensagem) {
            ASSERT_EQ(caixas.vistas().size(), 1u);
            EXPECT_EQ(caixas.vistas()[0].texto.toStdString(), caso.mensagem);
            EXPECT_EQ(caixas.vistas()[0].icone, QMessageBox::Warning);
            EXPECT_EQ(detalhe_->focusWidget(), &edit) << "the focus stays in the edit";
        } else {
            EXPECT_TRUE(caixas.vistas().empty());
        }
        // Checked for both outcomes: a refused code leaves the id column empty, and an accepted
        // one stores its id, e.g. sector code 30 gives ID_SETOR_INDUSTRIA 3 and block reason 2
        // gives ID_MOTIVO_BLOQUEIO 2.
        EXPECT_EQ(campo(caso.colunaId).AsVariant(), caso.id);
    }
    EXPECT_EQ(campo("DESCRICAO_MOTIVO").AsString(), "Embalagem Danificada");
}

TEST_F(PaginaRecepcaoTest, APalletOfAnotherCompanyIsRefused) {
    PaginaRecepcaoProdutos& pagina = abre(1);
    framework::DBEdit& edit = *pagina.Campo("ID_PALLET_RECEPCAO_PRODUTO")->Codigo();
    // The pallet edit is disabled unless company 1 uses palletising, so the rest of the test
    // depends on that setting.
    ASSERT_TRUE(edit.isEnabled()) << "palletising is on";
    {
        // Scoped so the refusal's boxes are counted apart from the accepted code's.
        Caixas caixas;
        digita(edit, QStringLiteral("3"));  // a pallet of company 2
        sai(edit);
        ASSERT_EQ(caixas.vistas().size(), 1u);
        EXPECT_EQ(caixas.vistas()[0].texto.toStdString(), "Pallet informado \"3\" não encontrado!");
        EXPECT_EQ(caixas.vistas()[0].titulo.toStdString(), ".:: Advertência ::.");
        // A refused pallet is not kept: the field is null again and the focus returns to the edit.
        EXPECT_TRUE(campo("ID_PALLET_RECEPCAO_PRODUTO").IsNull());
        EXPECT_EQ(detalhe_->focusWidget(), &edit);
    }
    Caixas nenhuma;
    digita(edit, QStringLiteral("2"));
    sai(edit);
    EXPECT_TRUE(nenhuma.vistas().empty());
    EXPECT_EQ(campo("ID_PALLET_RECEPCAO_PRODUTO").AsInteger(), 2);
    // The lookup lists the company's pallets only.
    Pesquisa pesquisa{db::Value{}};
    pagina.Campo("ID_PALLET_RECEPCAO_PRODUTO")->Botao()->click();
    EXPECT_EQ(pesquisa.oferecidos(), (std::vector<std::string>{"2", "1"}));
}

TEST_F(PaginaRecepcaoTest, UncheckingTheDefaultWarehouseClearsItAndDisablesTheField) {
    PaginaRecepcaoProdutos& pagina = abre(1);
    framework::DBEdit& edit = *pagina.Campo("ALMOXARIFADO_PADRAO_RECEPCAO")->Codigo();
    EXPECT_TRUE(edit.isEnabled());
    // Unchecking clears the code and its description in the record and disables the edit.
    pagina.ckbUtilizaAlmoxarifadoPadrao->click();
    EXPECT_FALSE(edit.isEnabled());
    EXPECT_TRUE(campo("ALMOXARIFADO_PADRAO_RECEPCAO").IsNull());
    EXPECT_TRUE(campo("DESCRICAO_ALMOX_DEFAULT").IsNull());
    // Checking again re-enables the edit but restores no value.
    pagina.ckbUtilizaAlmoxarifadoPadrao->click();
    EXPECT_TRUE(edit.isEnabled());
    EXPECT_TRUE(edit.text().isEmpty());
}

TEST_F(PaginaRecepcaoTest, CheckingTheBlockingFillsAnEmptyObservationOnly) {
    PaginaRecepcaoProdutos& pagina = abre(1);
    // The observation lives in its own query, not in the main table, and is edited and posted
    // apart from the record.
    db::Query& observacao = lista_->Q_ObservacaoBloqueioDevolucao;
    const std::string antes = observacao.FieldByName("OBSERVACAO").AsString();
    // Unchecking disables the sector edit, makes the memo read-only and leaves the observation
    // query in Edit; it is cancelled so the next click starts from browse.
    pagina.CkB_AtivaBloqueioAutomaticoEtiquetas->click();  // off
    EXPECT_FALSE(pagina.Campo("CODIGO_SETOR")->Codigo()->isEnabled());
    EXPECT_TRUE(pagina.Memo_ObservacaoBloqueioEtiquetas->isReadOnly());
    EXPECT_EQ(observacao.State(), db::DataSetState::Edit);
    observacao.Cancel();
    // Checking again with a text already present keeps that text unchanged.
    pagina.CkB_AtivaBloqueioAutomaticoEtiquetas->click();  // on, with a text
    EXPECT_TRUE(pagina.Campo("CODIGO_SETOR")->Codigo()->isEnabled());
    EXPECT_EQ(observacao.FieldByName("OBSERVACAO").AsString(), antes);

    observacao.Cancel();
    observacao.Edit();
    // Only spaces: the default text fills it later, so a text of only spaces counts as empty.
    observacao.FieldByName("OBSERVACAO").SetAsString("   ");
    observacao.Post();                                     // written at once: a blank observation
    pagina.CkB_AtivaBloqueioAutomaticoEtiquetas->click();  // off
    observacao.Cancel();
    // The blank observation is replaced by the fixed default text.
    pagina.CkB_AtivaBloqueioAutomaticoEtiquetas->click();  // on, blank
    EXPECT_EQ(observacao.FieldByName("OBSERVACAO").AsString(),
              "Bloqueado automaticamente na Devolução para análise da Qualidade");
}

TEST_F(PaginaRecepcaoTest, TheObservationFollowsTheAnswerToSavingOnClose) {
    // No runs first; since No writes nothing, the Yes pass starts from the same stored text.
    for (const auto resposta : {QMessageBox::No, QMessageBox::Yes}) {
        SCOPED_TRACE(resposta == QMessageBox::No ? "No" : "Yes");
        const std::string antes = observacaoGravada(1);
        PaginaRecepcaoProdutos& pagina = abre(1);
        pagina.pgcRecepcao->setCurrentWidget(pagina.tabRecProdutoDevEntradaFisica);
        framework::DBMemo& memo = *pagina.Memo_ObservacaoBloqueioEtiquetas;
        foca(memo);
        // The cursor goes to the end so the typed text is appended, making the expected stored
        // text antes plus " Revisar".
        memo.moveCursor(QTextCursor::End);
        QTest::keyClicks(&memo, QStringLiteral(" Revisar"));
        sai(memo);
        // The record changed too.
        detalhe_->Escreve("SCANNER_RECEPCAO", db::Value(1 - campo("SCANNER_RECEPCAO").AsInteger()));
        Caixas caixas({resposta});
        detalhe_->B_Sair->click();
        ASSERT_EQ(caixas.vistas().size(), 1u);
        EXPECT_EQ(caixas.vistas()[0].texto.toStdString(),
                  "Dados alterados. Deseja gravar o registro?");
        // The screen closes on either answer; only what is stored differs.
        EXPECT_FALSE(detalhe_->isVisible());
        if (resposta == QMessageBox::No) {
            EXPECT_EQ(observacaoGravada(1), antes) << "No writes nothing";
        } else {
            // Yes stores the memo's text together with the record.
            EXPECT_EQ(observacaoGravada(1), antes + " Revisar");
        }
        // Both are reset so the next pass opens a new list and screen instead of reusing the
        // closed one.
        detalhe_.reset();
        lista_.reset();
    }
}

TEST_F(PaginaRecepcaoTest, ALifeControlUserIsAddedOnceAndRemovedAfterTheQuestion) {
    PaginaRecepcaoProdutos& pagina = abre(1);
    // Counts the company's permission rows in the table itself, not in the page's grid.
    auto contagem = [&] {
        return escalar(
                   "SELECT COUNT(*) FROM KORVA_VEN.PERMISSAO_CONTROLE_VIDA_RECEP WHERE "
                   "CODIGO_EMPRESA = 1")
            .toInt();
    };
    {
        // The lookup answers VENDAS. The offered names are checked so that a user already holding
        // the permission is not offered again.
        Pesquisa pesquisa(db::Value("VENDAS"));
        pagina.btnUsuarioPermissaoPedido->click();
        for (const std::string& usuario : pesquisa.oferecidos()) EXPECT_NE(usuario, "MSOUZA");
    }
    // The addition is written at once: the table and the grid both hold 2 rows.
    EXPECT_EQ(contagem(), 2);
    EXPECT_EQ(pagina.Q_PermissoesControleVida->Query.RecordCount(), 2);
    {
        // Answering No to the question deletes nothing; the count stays 2.
        Caixas caixas({QMessageBox::No});
        pagina.btnExcluiUsuarioRecep->click();
        ASSERT_EQ(caixas.vistas().size(), 1u);
        EXPECT_EQ(caixas.vistas()[0].texto.toStdString(), "Deseja excluir registro?");
    }
    EXPECT_EQ(contagem(), 2);
    // Yes deletes the grid's current user, taking the count from 2 to 1.
    Caixas sim({QMessageBox::Yes});
    pagina.btnExcluiUsuarioRecep->click();
    EXPECT_EQ(contagem(), 1);
}

}  // namespace
}  // namespace korva::parametros::testing

namespace korva::parametros::testing {
namespace {

TEST_F(PaginaRecepcaoTest, AReturnWarehouseOfAnotherCompanyIsRefused) {
    PaginaRecepcaoProdutos& pagina = abre(1);
    pagina.pgcRecepcao->setCurrentWidget(pagina.tabRecProdutoDevEntradaFisica);
    framework::DBEdit& edit = *pagina.Campo("ALMOXARIFADO_DEVOLUCAO")->Codigo();
    {
        // Scoped so the refusal's box is counted apart from the accepted code's.
        Caixas caixas;
        digita(edit, QStringLiteral("5"));  // a warehouse of company 2
        sai(edit);
        ASSERT_EQ(caixas.vistas().size(), 1u);
        // The message is compared in full, including its trailing space.
        EXPECT_EQ(caixas.vistas()[0].texto.toStdString(),
                  "Atenção! Almoxarifado não cadastrado ou inativo no sistema! ");
        // A warehouse of another company is treated as unknown: the field is cleared and the focus
        // stays in the edit.
        EXPECT_TRUE(campo("ALMOXARIFADO_DEVOLUCAO").IsNull());
        EXPECT_EQ(detalhe_->focusWidget(), &edit);
    }
    Caixas nenhuma;
    digita(edit, QStringLiteral("3"));
    sai(edit);
    EXPECT_TRUE(nenhuma.vistas().empty());
    // An accepted warehouse fills its name into the record.
    EXPECT_EQ(campo("NOME_ALMOXARIFADO_DEVOLUCAO").AsString(), "Expedição Goiânia");
}

}  // namespace
}  // namespace korva::parametros::testing
