// The page "Crédito e Cobrança": its sub-pages, the enabling rules of its check boxes, the
// delinquency routine, the situations and the notice's auto text, the users of the collection
// follow-up, the accumulation buttons, the jobs its hour edits move on save, and a showing
// that leaves no change behind.

#include "parametros/pages/credito_icms_devolucao/pagina_credito_cobranca.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

#include "db/field.h"
#include "db/query.h"
#include "detalhe_fixture.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/db_grid.h"
#include "framework/forms/single_form.h"
#include "parametros/jobs/tipos_job.h"
#include "parametros/pages/credito_icms_devolucao/credito_usuarios_cobranca.h"
#include "parametros/patterns/grade_companheira.h"

namespace korva::parametros::testing {
namespace {

// This is the exact text of the critical box shown when the routine field holds more than a
// routine name.
const std::string kRotinaInvalida =
    "O campo \"Rotina Bloqueio Inadimplência\" (ROTINA_BLOQUEIO_INADIMPLENCIA) deve conter "
    "somente o nome de uma rotina: ROTINA, ESQUEMA.ROTINA ou ESQUEMA.PACOTE.ROTINA (letras, "
    "números, _, $ e #). Verifique!";

// This fixture adds helpers that open a company's record on the credit page and find its controls
// by name.
class PaginaCreditoTest : public DetalheTest {
  protected:
    // abre opens the record of the given company in alteration and shows TabSheet9, which holds
    // the credit and collection page.
    PaginaCreditoCobranca& abre(int empresa) {
        detalhe_.reset();  // a screen of an earlier opening goes before its list
        TF_ParametrosVendaDetalhe& tela = abreAlteracao(empresa);
        tela.PageControl1->setCurrentWidget(tela.TabSheet9);
        return *tela.paginaCreditoCobranca;
    }

    // w searches the whole detail screen by object name. A missing name throws with the name in
    // the message, so a renamed control fails the test plainly instead of crashing on a null
    // pointer.
    template <typename T = QWidget>
    T& w(const char* nome) {
        auto* achado = detalhe_->findChild<T*>(QString::fromUtf8(nome));
        if (!achado) throw std::runtime_error(std::string("sem o controle ") + nome);
        return *achado;
    }

    framework::DBCheckBox& caixa(const char* nome) { return w<framework::DBCheckBox>(nome); }

    // campo reads the list's MainTable, which the detail edits, so it shows values not yet saved.
    const db::Field& campo(const char* coluna) { return lista_->MainTable.FieldByName(coluna); }

    // gravado reads the committed column straight from the table, so it sees only what a save
    // wrote.
    db::Value gravado(int empresa, const char* coluna) {
        return escalar(
            std::string("SELECT ") + coluna +
            " FROM korva_ven.parametros WHERE CODIGO_EMPRESA = " + std::to_string(empresa));
    }
};

// --- sub-pages ------------------------------------------------------------------------------

TEST_F(PaginaCreditoTest, FiveSubPagesTheBlockingOneShownAndTheCreditAnalysisInItsOwn) {
    PaginaCreditoCobranca& pagina = abre(1);
    QTabWidget& abas = *pagina.PageControlCredito;
    EXPECT_EQ(abas.objectName(), QStringLiteral("PageControlCredito"));
    // The expected order of the sub-pages: the object name of each one and its tab caption.
    const std::vector<std::pair<QString, QString>> esperadas = {
        {"tsBloqueioDesbloqueio", "Bloqueio / Desbloqueio Cliente"},
        {"tsMaiorAcumulo", "Maior Acúmulo (CISP) / Maior Exposição Cliente"},
        {"tsAnaliseCredito", "Análise Crédito"},
        {"tsAcompanhamentoCobranca", "Acompanhamento de Cobrança"},
        {"tsLembreteVencimento", "Lembrete Vencimento"},
    };
    ASSERT_EQ(abas.count(), static_cast<int>(esperadas.size()));
    for (int i = 0; i < abas.count(); ++i) {
        EXPECT_EQ(abas.widget(i)->objectName(), esperadas[i].first);
        EXPECT_EQ(abas.tabText(i), esperadas[i].second);
    }
    // The page opens on the blocking sub-page, and the credit analysis box sits on a sub-page of
    // its own.
    EXPECT_EQ(abas.currentWidget(), pagina.tsBloqueioDesbloqueio);
    EXPECT_NE(pagina.tsAnaliseCredito->findChild<QWidget*>(
                  QStringLiteral("chkAtivarControleAnaliseCredito")),
              nullptr);
    int ativacoes = 0;
    // The hook is wrapped so each call is counted and still runs the page's own handler, which is
    // captured by value before the wrapper replaces it.
    pagina.AnaliseCreditoAtivada = [&, anterior = pagina.AnaliseCreditoAtivada] {
        ++ativacoes;
        anterior();
    };
    abas.setCurrentWidget(pagina.tsAnaliseCredito);
    abas.setCurrentWidget(pagina.tsMaiorAcumulo);
    // Entering the analysis sub-page fires the hook once; leaving it for tsMaiorAcumulo fires
    // nothing more.
    EXPECT_EQ(ativacoes, 1);

    // Each showing starts on the blocking sub-page again.
    abas.setCurrentWidget(pagina.tsLembreteVencimento);
    // Leaving and opening again builds a new screen; it must start on the blocking sub-page even
    // though it was left on tsLembreteVencimento.
    detalhe_->B_Sair->click();
    abre(1);
    EXPECT_EQ(detalhe_->paginaCreditoCobranca->PageControlCredito->currentWidget(),
              detalhe_->paginaCreditoCobranca->tsBloqueioDesbloqueio);
}

// --- enabling rules -------------------------------------------------------------------------

struct CasoCascata {
    // nome names the test instance, through PrintTo and the name generator of the suite.
    const char* nome;
    // caixa is the object name of the check box that governs the others.
    const char* caixa;
    std::vector<const char*> antes{};     // ticked first
    std::vector<const char*> ligados{};   // usable exactly while the box is ticked
    std::vector<const char*> inversos{};  // off while the box is ticked, as when it is clear
    bool visibilidade = false;            // the dependants show rather than enable
};

// PrintTo lets gtest print a case by its name in failure messages, not as raw bytes.
void PrintTo(const CasoCascata& caso, std::ostream* os) {
    *os << caso.nome;
}

// Each case ticks its box on a record with no credit rule and checks which controls follow it. For
// example, with BloqueioInadimplenciaInvertido, DBEdit3 stays off because "Alterar para" is still
// clear.
const CasoCascata kCascatas[] = {
    {.nome = "Pontualidade",
     .caixa = "chkAtivarControlePontualidade",
     .ligados = {"edtHoraPontualidade"}},
    // The situation stays off until "Alterar para" is ticked too.
    {.nome = "BloqueioInadimplenciaInvertido",
     .caixa = "chkAtivarBloqueioPorInadimplencia",
     .ligados = {"chkBloqueioRede", "edtMotivoBloqueio", "edtDiasAtraso", "edtHoraInadimplencia",
                 "chkAlterarSituacaoInadimplencia", "chkExecutaBloqueioDiasUteis",
                 "edtRotinaBloqueioInadimplencia"},
     .inversos = {"DBEdit3", "B_Situacao"}},
    {.nome = "SituacaoInadimplencia",
     .caixa = "chkAlterarSituacaoInadimplencia",
     .antes = {"chkAtivarBloqueioPorInadimplencia"},
     .ligados = {"DBEdit3", "B_Situacao"}},
    {.nome = "BloqueioInatividade",
     .caixa = "chkAtivarBloqueioInatividade",
     .ligados = {"chkAlterarSituacaoInatividade", "edtHoraInatividade", "edtUltimaCompraRealizada",
                 "edtQuantidadeDiasDesbloqueado"},
     .inversos = {"DBEdit56", "btnSituacaoInativo"}},
    {.nome = "SituacaoInatividade",
     .caixa = "chkAlterarSituacaoInatividade",
     .antes = {"chkAtivarBloqueioInatividade"},
     .ligados = {"DBEdit56", "btnSituacaoInativo"}},
    {.nome = "Desbloqueio",
     .caixa = "chkDesbloqueioPorInadimplencia",
     .ligados = {"chkDesbloqueioRede", "edtMotivoDesbloqueio", "chkAlterarSituacaoDesbloqueio"},
     .inversos = {"DBEdit8", "SpeedButton2"}},
    {.nome = "SituacaoDesbloqueio",
     .caixa = "chkAlterarSituacaoDesbloqueio",
     .antes = {"chkDesbloqueioPorInadimplencia"},
     .ligados = {"DBEdit8", "SpeedButton2"}},
    {.nome = "TitulosVencidos",
     .caixa = "chkDesbloqueioRede",
     .antes = {"chkDesbloqueioPorInadimplencia"},
     .ligados = {"DBChkValidarExistenciaTitulosVencidos"},
     .visibilidade = true},
    {.nome = "MaiorAcumulo",
     .caixa = "chkAtivarAcumulo",
     .ligados = {"btnEmpresasAcumulo", "btnReprocessarAcumulo", "edtHrExec"}},
    {.nome = "MaiorExposicao",
     .caixa = "chkAtivarAcumuloMEC",
     .ligados = {"btnEmpresasExposicao", "btnReprocessarExposicao", "edtHrExecMEC"}},
    {.nome = "UsuariosCobranca",
     .caixa = "DBPermiteOutroExcluir",
     .ligados = {"btn_Add_Usuario", "btn_Del_Usuario"}},
    {.nome = "LembreteVencimento",
     .caixa = "chkJob",
     .ligados = {"edtHoraLembreteTitulo", "edtAutoTextoTitulo", "btnAutoTextoTitulo"}},
};

class CascataTest : public PaginaCreditoTest, public ::testing::WithParamInterface<CasoCascata> {
  protected:
    // confere checks visibility for cases marked visibilidade and the enabled state for all
    // others. A DBEdit must also have the Janela background when usable and FaceBotao when not.
    void confere(const char* nome, bool utilizavel) {
        QWidget& dependente = w(nome);
        if (GetParam().visibilidade) {
            EXPECT_EQ(!dependente.isHidden(), utilizavel) << nome;
            return;
        }
        EXPECT_EQ(dependente.isEnabled(), utilizavel) << nome;
        if (auto* controle = dynamic_cast<framework::DBEdit*>(&dependente)) {
            EXPECT_EQ(controle->corFundo(),
                      utilizavel ? framework::CorFundo::Janela : framework::CorFundo::FaceBotao)
                << nome;
        }
    }
};

// Each case of kCascatas runs here on its own.
TEST_P(CascataTest, TheDependantsFollowTheBox) {
    const CasoCascata& caso = GetParam();
    // Company 3 starts with every governing box clear, so all dependants start off.
    abre(3);  // no credit rule ticked
    framework::DBCheckBox& governante = caixa(caso.caixa);
    // MostraPagina is called with the box before any click on the page.
    MostraPagina(governante);
    ASSERT_FALSE(governante.isChecked());
    // Boxes in antes are ticked first, since they are the parent a governing box needs to be
    // enabled.
    for (const char* antes : caso.antes) caixa(antes).click();
    ASSERT_TRUE(governante.isEnabled());
    for (const char* nome : caso.ligados) confere(nome, false);

    governante.click();
    // Ticking writes 1 to the bound column; the check reads it through DataField, so it holds for
    // any box in the table.
    EXPECT_EQ(campo(governante.DataField().c_str()).AsInteger(), 1);
    for (const char* nome : caso.ligados) confere(nome, true);
    // Inversos stay off while the box is ticked, because they also need a box of their own that no
    // case here ticks.
    for (const char* nome : caso.inversos) confere(nome, false);

    governante.click();
    // Clearing writes 0, and every dependant goes off again.
    EXPECT_EQ(campo(governante.DataField().c_str()).AsInteger(), 0);
    for (const char* nome : caso.ligados) confere(nome, false);
    for (const char* nome : caso.inversos) confere(nome, false);
}

// The name generator turns each case's nome into the name of the test.
INSTANTIATE_TEST_SUITE_P(Credito, CascataTest, ::testing::ValuesIn(kCascatas),
                         [](const auto& info) { return std::string(info.param.nome); });

// A record whose "Alterar para" is ticked already: switching the blocking on gives the
// situation at once, and switching it off takes both away.
TEST_F(PaginaCreditoTest, ASituationAlreadyChosenIsUsableAsSoonAsItsRoutineIsOn) {
    abre(1);
    // Company 1 already has "Alterar para" ticked while its blocking routine is off, and the
    // situation edit is off.
    ASSERT_TRUE(caixa("chkAlterarSituacaoInadimplencia").isChecked());
    EXPECT_FALSE(w("DBEdit3").isEnabled());
    caixa("chkAtivarBloqueioPorInadimplencia").click();
    EXPECT_TRUE(w("DBEdit3").isEnabled());
    EXPECT_TRUE(w("B_Situacao").isEnabled());
    caixa("chkAtivarBloqueioPorInadimplencia").click();
    // Clearing the routine turns off "Alterar para" as well as the situation, even though the box
    // stays ticked.
    EXPECT_FALSE(w("chkAlterarSituacaoInadimplencia").isEnabled());
    EXPECT_FALSE(w("DBEdit3").isEnabled());
}

// --- the delinquency routine ----------------------------------------------------------------

TEST_F(PaginaCreditoTest, AnEmptyRoutineTakesTheStandardOneOnTheClickAndOnEntering) {
    PaginaCreditoCobranca& pagina = abre(3);
    // Company 3 has no routine, so the click below has to fill one in.
    ASSERT_TRUE(campo("ROTINA_BLOQUEIO_INADIMPLENCIA").IsNull());
    MostraPagina(*pagina.chkAtivarBloqueioPorInadimplencia);
    pagina.chkAtivarBloqueioPorInadimplencia->click();
    EXPECT_EQ(campo("ROTINA_BLOQUEIO_INADIMPLENCIA").AsString(), kRotinaInadimplenciaPadrao);

    // Escreve empties the field again, so the next click must fill it once more.
    detalhe_->Escreve("ROTINA_BLOQUEIO_INADIMPLENCIA", db::Value{});
    pagina.chkAtivarBloqueioPorInadimplencia->click();  // clearing it fills it too
    EXPECT_EQ(campo("ROTINA_BLOQUEIO_INADIMPLENCIA").AsString(), kRotinaInadimplenciaPadrao);

    // The box is clicked once more, which ticks it again, before the field is emptied for the last
    // case.
    pagina.chkAtivarBloqueioPorInadimplencia->click();
    detalhe_->Escreve("ROTINA_BLOQUEIO_INADIMPLENCIA", db::Value{});
    // Only entering the edit, with no click, also fills the standard routine, and the edit shows
    // it at once.
    foca(*pagina.edtRotinaBloqueioInadimplencia);
    EXPECT_EQ(campo("ROTINA_BLOQUEIO_INADIMPLENCIA").AsString(), kRotinaInadimplenciaPadrao);
    EXPECT_EQ(pagina.edtRotinaBloqueioInadimplencia->text().toStdString(),
              kRotinaInadimplenciaPadrao);
}

TEST_F(PaginaCreditoTest, TheRoutineTakesOnlyARoutineNameInUpperCase) {
    PaginaCreditoCobranca& pagina = abre(1);
    framework::DBEdit& rotina = *pagina.edtRotinaBloqueioInadimplencia;
    MostraPagina(rotina);
    pagina.chkAtivarBloqueioPorInadimplencia->click();
    {
        Caixas caixas;
        // The semicolon, the space and the word after them go beyond a dotted name, so the value
        // is refused.
        digita(rotina, QStringLiteral("pkg.rotina; commit"));
        sai(rotina);
        ASSERT_EQ(caixas.vistas().size(), 1u);
        EXPECT_EQ(caixas.vistas()[0].texto.toStdString(), kRotinaInvalida);
        EXPECT_EQ(caixas.vistas()[0].icone, QMessageBox::Critical);
        // The focus stays on the edit after the refusal.
        EXPECT_EQ(detalhe_->focusWidget(), &rotina);
    }
    {
        Caixas caixas;
        digita(rotina, QStringLiteral("korva_fin.meu_bloqueio"));
        sai(rotina);
        EXPECT_TRUE(caixas.vistas().empty());
        // A valid name in lower case is kept in upper case, "korva_fin.meu_bloqueio" becoming
        // "KORVA_FIN.MEU_BLOQUEIO", and the focus moves on.
        EXPECT_EQ(campo("ROTINA_BLOQUEIO_INADIMPLENCIA").AsString(), "KORVA_FIN.MEU_BLOQUEIO");
        EXPECT_NE(detalhe_->focusWidget(), &rotina);
    }
}

// --- situations and the notice's auto text --------------------------------------------------

TEST_F(PaginaCreditoTest, ASituationIsChosenInTheListAndAnUnknownOneSavesWithoutItsId) {
    PaginaCreditoCobranca& pagina = abre(1);
    auto& codigo = w<framework::DBEdit>("DBEdit56");
    MostraPagina(codigo);
    // The inactivity blocking is switched on first, since the situation controls depend on it.
    pagina.chkAtivarBloqueioInatividade->click();
    {
        // Pesquisa answers the search with "05" and records the text of the search it was given.
        Pesquisa pesquisa(db::Value("05"));
        w<QToolButton>("btnSituacaoInativo").click();
        ASSERT_EQ(pesquisa.textos().size(), 1u);
        // The search reads korva_fin.situacao_cliente.
        EXPECT_NE(pesquisa.textos()[0].find("korva_fin.situacao_cliente"), std::string::npos);
        EXPECT_EQ(campo("CODIGO_SITUACAO_INATIVO").AsString(), "05");
        EXPECT_EQ(campo("DESCRICAO_SITUACAO_INATIVO").AsString(), "Desbloqueado");
    }
    Caixas caixas;
    // "99" is not a situation: no box appears and the description is emptied.
    digita(codigo, QStringLiteral("99"));
    sai(codigo);
    EXPECT_TRUE(campo("DESCRICAO_SITUACAO_INATIVO").IsNull());
    pagina.chkAtivarBloqueioInatividade->click();  // off again: the save schedules nothing
    detalhe_->B_Grava->click();
    EXPECT_TRUE(caixas.vistas().empty());
    // The unknown code saves with no situation id, while the auto-blocking situation keeps its 2.
    EXPECT_TRUE(gravado(1, "SITUACAO_CLIENTE_INATIVO").isNull());
    EXPECT_EQ(gravado(1, "SITUACAO_CLIENTE_AUTO_BLOQUEIO"), db::Value(2));  // the others kept
}

TEST_F(PaginaCreditoTest, TheNoticeTakesOnlyAnAutoTextOfItsOwnProcess) {
    // Each case gives a typed id, the description expected after it (nullptr when it must be
    // empty), and whether the id is refused.
    struct Caso {
        const char* digitado;
        const char* descricao;  // nullptr: cleared
        bool recusado;
    };
    const Caso casos[] = {
        {"2", "Lembrete de Vencimento (SMS)", false},
        {"0", nullptr, false},
        {"5", nullptr, true},  // an auto text of the commercial e-mails
        {"77", nullptr, true},
    };
    PaginaCreditoCobranca& pagina = abre(1);
    auto& codigo = w<framework::DBEdit>("edtAutoTextoTitulo");
    MostraPagina(codigo);
    // chkJob is ticked first, since it enables the auto text edit.
    pagina.chkJob->click();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.digitado);
        Caixas caixas;
        digita(codigo, QString::fromUtf8(caso.digitado));
        sai(codigo);
        if (caso.descricao) {
            EXPECT_EQ(campo("DESC_AUTO_TEXTO_TITULO").AsString(), caso.descricao);
        } else {
            EXPECT_TRUE(campo("DESC_AUTO_TEXTO_TITULO").IsNull());
        }
        // The typed id stays in ID_AUTO_TEXTO even when it is refused; only the description and
        // the focus differ.
        EXPECT_EQ(campo("ID_AUTO_TEXTO").AsString(), caso.digitado);
        // A refused id keeps the focus on the edit; an accepted one lets it move on.
        EXPECT_EQ(detalhe_->focusWidget() == &codigo, caso.recusado);
        if (caso.recusado) {
            ASSERT_EQ(caixas.vistas().size(), 1u);
            EXPECT_EQ(caixas.vistas()[0].texto,
                      QStringLiteral("ATENÇÃO! Auto Texto não localizado. Por favor verifique."));
            EXPECT_EQ(caixas.vistas()[0].icone, QMessageBox::Warning);
        } else {
            EXPECT_TRUE(caixas.vistas().empty());
        }
    }
}

// --- users of the collection follow-up ------------------------------------------------------

class UsuariosCobrancaTest : public PaginaCreditoTest {
  protected:
    // conta counts the rows of one user in company 1's collection list, straight from the table.
    db::Value conta(const char* usuario) {
        return escalar(std::string("SELECT COUNT(*) FROM KORVA_VEN.PARAMETROS_USUARIO_COBRANCA "
                                   "WHERE CODIGO_EMPRESA = 1 AND USUARIO = '") +
                       usuario + "'");
    }
    // lista is the query behind the page's grid of collection users.
    db::Query& lista() {
        return detalhe_->paginaCreditoCobranca->Usuarios->QParametroUsuarioCobranca->Query;
    }
};

TEST_F(UsuariosCobrancaTest, AnAddedUserIsWrittenAtOnceAndOnesListedAreNotOffered) {
    PaginaCreditoCobranca& pagina = abre(1);
    MostraPagina(*pagina.Usuarios->btn_Add_Usuario);
    // Company 1 starts with two users, ADMIN and FATURAMENTO.
    ASSERT_EQ(lista().RecordCount(), 2);
    ASSERT_TRUE(pagina.Usuarios->btn_Add_Usuario->isEnabled());
    Pesquisa pesquisa(db::Value("VENDAS"));
    pagina.Usuarios->btn_Add_Usuario->click();
    ASSERT_EQ(pesquisa.textos().size(), 1u);
    // The users already listed must not be among those the search offers.
    const auto& oferecidos = pesquisa.oferecidos();
    for (const char* listado : {"ADMIN", "FATURAMENTO"}) {
        EXPECT_EQ(std::find(oferecidos.begin(), oferecidos.end(), listado), oferecidos.end())
            << listado;
    }
    // The new row is in the table at once, before any save of the record.
    EXPECT_EQ(conta("VENDAS"), db::Value(1));
    EXPECT_EQ(lista().RecordCount(), 3);
    // Written whatever becomes of the record.
    lista_->MainTable.Cancel();
    EXPECT_EQ(conta("VENDAS"), db::Value(1));
}

TEST_F(UsuariosCobrancaTest, RemovingAsksAndNoKeepsTheUser) {
    PaginaCreditoCobranca& pagina = abre(1);
    MostraPagina(*pagina.Usuarios->btn_Del_Usuario);
    ASSERT_TRUE(lista().Locate("USUARIO", db::Value("FATURAMENTO")));
    {
        // The first box is answered No, and its text and buttons are checked.
        Caixas caixas({QMessageBox::No});
        pagina.Usuarios->btn_Del_Usuario->click();
        ASSERT_EQ(caixas.vistas().size(), 1u);
        EXPECT_EQ(caixas.vistas()[0].texto,
                  QStringLiteral("Você tem certeza que deseja excluir o registro?"));
        EXPECT_EQ(caixas.vistas()[0].botoes, QMessageBox::Yes | QMessageBox::No);
    }
    EXPECT_EQ(conta("FATURAMENTO"), db::Value(1));
    ASSERT_TRUE(lista().Locate("USUARIO", db::Value("FATURAMENTO")));
    {
        // This time the box is answered Yes, which removes FATURAMENTO and leaves only ADMIN.
        Caixas caixas({QMessageBox::Yes});
        pagina.Usuarios->btn_Del_Usuario->click();
    }
    EXPECT_EQ(conta("FATURAMENTO"), db::Value(0));
    EXPECT_EQ(conta("ADMIN"), db::Value(1));
    EXPECT_EQ(lista().RecordCount(), 1);
}

TEST_F(UsuariosCobrancaTest, ClearingTheOthersPermissionKeepsTheUsersListed) {
    PaginaCreditoCobranca& pagina = abre(1);
    MostraPagina(*pagina.DBPermiteOutroExcluir);
    // Clicking the permission clears it: the buttons go off, but both rows stay in the grid and
    // the table.
    pagina.DBPermiteOutroExcluir->click();
    EXPECT_FALSE(pagina.Usuarios->btn_Add_Usuario->isEnabled());
    EXPECT_FALSE(pagina.Usuarios->btn_Del_Usuario->isEnabled());
    EXPECT_EQ(lista().RecordCount(), 2);
    EXPECT_EQ(conta("ADMIN"), db::Value(1));
}

// A user without the alter right writes nothing: the buttons stay off whatever the box says,
// and their actions do nothing.
TEST_F(UsuariosCobrancaTest, WithoutTheAlterRightNothingIsWritten) {
    PaginaCreditoCobranca& pagina = abre(1);
    // NO_Update stands for the missing alter right in the test.
    detalhe_->NO_Update = true;
    MostraPagina(*pagina.DBPermiteOutroExcluir);
    pagina.DBPermiteOutroExcluir->click();
    // A second click ticks the box again, so the buttons are off only for lack of the right.
    pagina.DBPermiteOutroExcluir->click();
    ASSERT_TRUE(pagina.DBPermiteOutroExcluir->isChecked());
    EXPECT_FALSE(pagina.Usuarios->btn_Add_Usuario->isEnabled());
    EXPECT_FALSE(pagina.Usuarios->btn_Del_Usuario->isEnabled());

    Pesquisa pesquisa(db::Value("VENDAS"));
    Caixas caixas({QMessageBox::Yes});
    // The handlers are called directly, since the disabled buttons cannot be clicked. Neither
    // opens a search or a box, and no row is added or removed.
    pagina.Usuarios->btn_Add_UsuarioClick();
    pagina.Usuarios->btn_Del_UsuarioClick();
    EXPECT_TRUE(pesquisa.textos().empty());
    EXPECT_TRUE(caixas.vistas().empty());
    EXPECT_EQ(conta("VENDAS"), db::Value(0));
    EXPECT_EQ(conta("ADMIN").toInt() + conta("FATURAMENTO").toInt(), 2);
}

// On a new record the user is added after the record's full save, which goes on in
// alteration; a refused save adds nothing and opens no list.
TEST_F(UsuariosCobrancaTest, ANewRecordIsSavedBeforeItsFirstUser) {
    // Company 4 has no parameters row, so Novo starts a record in insertion.
    executa("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(4); END;");
    lista_ = std::make_unique<TF_ParametrosVenda>(&sessao_->DBXConnection);
    lista_->show();
    // Boxes are answered in order: Ok to the box of the refused save, then No to the box that
    // leaving raises.
    Caixas caixas({QMessageBox::Ok, QMessageBox::No});
    // listasRecusado starts at 1, so the check below fails if the refused add never ran.
    std::size_t listasRecusado = 1;
    std::size_t listas = 0;
    QuandoDetalhe novo([&](TF_ParametrosVendaDetalhe& tela) {
        // The lookup combo's close-up is run before the permission is ticked and users are added.
        tela.DBLookupComboBox1CloseUp();
        UsuariosCobranca& usuarios = *tela.paginaCreditoCobranca->Usuarios;
        MostraPagina(*usuarios.btn_Add_Usuario);
        tela.paginaCreditoCobranca->DBPermiteOutroExcluir->click();
        ASSERT_TRUE(usuarios.btn_Add_Usuario->isEnabled());
        {
            Pesquisa recusado(db::Value("VENDAS"));
            // Without the required codes the save fails, no search opens, and the record stays in
            // insertion.
            usuarios.btn_Add_Usuario->click();  // the required codes are missing
            listasRecusado = recusado.textos().size();
        }
        EXPECT_EQ(lista_->MainTable.State(), db::DataSetState::Insert);
        PreencheExigidosDoRegistroNovo(tela);
        Pesquisa pesquisa(db::Value("VENDAS"));
        usuarios.btn_Add_Usuario->click();
        listas = pesquisa.textos().size();
        // Once the save succeeds the record goes on in edit, not insertion, and the user is added
        // to it.
        EXPECT_EQ(lista_->MainTable.State(), db::DataSetState::Edit);
        EXPECT_EQ(usuarios.QParametroUsuarioCobranca->Query.RecordCount(), 1);
        tela.B_Sair->click();
        if (tela.isVisible()) tela.close();
    });
    lista_->btnNovoClick();
    ASSERT_TRUE(novo.rodou());
    EXPECT_EQ(listasRecusado, 0u);
    EXPECT_EQ(listas, 1u);
    // The permission ticked on the page is in the saved row, with the user VENDAS for company 4.
    EXPECT_EQ(escalar("SELECT BO_PERMITE_OUTROS_EXCLUIR FROM korva_ven.parametros WHERE "
                      "CODIGO_EMPRESA = 4"),
              db::Value(1));
    EXPECT_EQ(escalar("SELECT USUARIO FROM KORVA_VEN.PARAMETROS_USUARIO_COBRANCA WHERE "
                      "CODIGO_EMPRESA = 4"),
              db::Value("VENDAS"));
}

// --- accumulation and exposure ----------------------------------------------------------------

TEST_F(PaginaCreditoTest, TheAccumulationButtonsOpenTheirDialogs) {
    PaginaCreditoCobranca& pagina = abre(1);
    MostraPagina(*pagina.btnReprocessarAcumulo);
    // Both routines are switched on first, since they enable these buttons.
    caixa("chkAtivarAcumulo").click();
    caixa("chkAtivarAcumuloMEC").click();
    const struct {
        QPushButton* botao;
        const char* dica;
        const char* dialogo;
    } casos[] = {
        {pagina.btnReprocessarAcumulo, "Reprocessar Maior Acúmulo",
         "TF_ParametrosVendaDetalheReprocessarMaiorAcumulo"},
        {pagina.btnReprocessarExposicao, "Reprocessar Maior Exposição Cliente",
         "TF_ParametrosVendaDetalheReprocessarMaiorExposicao"},
        {pagina.btnEmpresasAcumulo, "Incluir Empresas que participam do Crédito/Cobrança",
         "TF_ParametrosVendaDetalheParticipaCreditoCobranca"},
        {pagina.btnEmpresasExposicao, "Incluir Empresas que participam do Crédito/Cobrança",
         "TF_ParametrosVendaDetalheParticipaCreditoCobranca"},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(caso.botao->toolTip(), QString::fromUtf8(caso.dica));
        QString aberto;
        // Each dialog is caught as TCF_Single_FormXE and told apart by its object name. Both
        // company buttons open the same dialog.
        QuandoModal<framework::TCF_Single_FormXE> quando(
            [&](framework::TCF_Single_FormXE& dialogo) {
                aberto = dialogo.objectName();
                dialogo.B_Sair->click();
            });
        caso.botao->click();
        EXPECT_EQ(aberto, QString::fromUtf8(caso.dialogo))
            << caso.botao->objectName().toStdString();
    }
}

TEST_F(PaginaCreditoTest, TheAccumulationSwitchedOnNeedsAnHour) {
    PaginaCreditoCobranca& pagina = abre(1);
    MostraPagina(*pagina.edtHrExec);
    caixa("chkAtivarAcumulo").click();
    // With the routine on and its hour emptied, Grava is refused with a plain box.
    digita(*pagina.edtHrExec, QString());
    Caixas caixas;
    detalhe_->B_Grava->click();
    ASSERT_EQ(caixas.vistas().size(), 1u);
    EXPECT_EQ(caixas.vistas()[0].texto, QStringLiteral("informe uma hora"));
    EXPECT_EQ(caixas.vistas()[0].icone, QMessageBox::NoIcon);
    EXPECT_TRUE(detalhe_->isVisible());
    // No job is created and the column is not written, so the refused save left nothing.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM DBA_JOBS"), db::Value(0));
    EXPECT_EQ(gravado(1, "PROCESSA_MAIOR_ACUMULO"), db::Value(0));
}

// --- jobs -----------------------------------------------------------------------------------

struct CasoHora {
    const char* nome;
    const char* caixa;
    const char* edit;
    // tipo is the letter given to TipoJobDe to find that routine's job kind.
    char tipo;
};

void PrintTo(const CasoHora& caso, std::ostream* os) {
    *os << caso.nome;
}

// Each case links a governing box to its hour edit and its job kind.
const CasoHora kHoras[] = {
    {"Pontualidade", "chkAtivarControlePontualidade", "edtHoraPontualidade", 'T'},
    {"Inadimplencia", "chkAtivarBloqueioPorInadimplencia", "edtHoraInadimplencia", 'D'},
    {"Inatividade", "chkAtivarBloqueioInatividade", "edtHoraInatividade", 'I'},
    {"MaiorAcumulo", "chkAtivarAcumulo", "edtHrExec", 'M'},
    {"MaiorExposicao", "chkAtivarAcumuloMEC", "edtHrExecMEC", 'E'},
    {"LembreteVencimento", "chkJob", "edtHoraLembreteTitulo", 'N'},
};

class HoraJobTest : public PaginaCreditoTest, public ::testing::WithParamInterface<CasoHora> {
  protected:
    // Types the hour on the page and saves with "&Grava"; the job's number.
    std::int64_t gravaHora(const QString& teclas, bool liga) {
        const CasoHora& caso = GetParam();
        abre(1);
        auto& edit = w<framework::DBEdit>(caso.edit);
        MostraPagina(edit);
        if (liga) caixa(caso.caixa).click();
        digita(edit, teclas);
        sai(edit);
        Caixas caixas;
        detalhe_->B_Grava->click();
        for (const CaixaVista& vista : caixas.vistas()) ADD_FAILURE() << vista.texto.toStdString();
        EXPECT_FALSE(detalhe_->isVisible());
        const TipoJob& tipo = TipoJobDe(caso.tipo);
        // A kind with no number column uses the fixed kNumeroJobNotificacao, and no column is
        // read.
        if (!tipo.colunaNumero) return kNumeroJobNotificacao;
        return gravado(1, tipo.colunaNumero).toInt();
    }

    // proximaExecucao reads the job's NEXT_DATE and keeps only its hour and minute.
    std::string proximaExecucao(std::int64_t job) {
        return escalar("SELECT NEXT_DATE FROM DBA_JOBS WHERE JOB = " + std::to_string(job))
            .toDateTime()
            .format("hh:nn");
    }
};

TEST_P(HoraJobTest, AnHourEditedOnThePageMovesItsJobOnSave) {
    const std::int64_t primeiro = gravaHora(QStringLiteral("0700"), true);
    EXPECT_EQ(proximaExecucao(primeiro), "07:00");

    // The box is already saved as ticked, so only the hour changes.
    const std::int64_t movido = gravaHora(QStringLiteral("0830"), false);
    EXPECT_EQ(proximaExecucao(movido), "08:30");
    // The interval is derived from the hour: 08:30 is 8.5 of 24 hours, 0.354166666666667 of a day,
    // added to the next day's midnight.
    EXPECT_EQ(escalar("SELECT INTERVAL FROM DBA_JOBS WHERE JOB = " + std::to_string(movido)),
              db::Value("trunc(SYSDATE) + 1 +  0.354166666666667"));
    // After moving, one job is left, so the old one did not stay beside the new.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM DBA_JOBS"), db::Value(1));
    // A job shared by the companies moves under a new number; the others keep theirs.
    if (TipoJobDe(GetParam().tipo).posse == PosseJob::Compartilhado) {
        EXPECT_NE(movido, primeiro);
    } else {
        EXPECT_EQ(movido, primeiro);
    }
    // The page shows the job as the record reads it (the notice's fixed job has no box).
    if (!TipoJobDe(GetParam().tipo).colunaNumero) return;
    abre(1);
    const std::string edit = GetParam().edit;
    // The page shows each job in labels named after the hour edit, one for the job's number and
    // one for its next run.
    EXPECT_EQ(w<QLabel>((edit + "_IdJob").c_str()).text(), QString::number(movido));
    EXPECT_TRUE(
        w<QLabel>((edit + "_ProximaExecucao").c_str()).text().contains(QStringLiteral("08:30")))
        << w<QLabel>((edit + "_ProximaExecucao").c_str()).text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Credito, HoraJobTest, ::testing::ValuesIn(kHoras),
                         [](const auto& info) { return std::string(info.param.nome); });

// --- showing the page -----------------------------------------------------------------------

// Opening a company's record, looking at every sub-page of the credit page and leaving asks
// nothing and writes nothing.
TEST_F(PaginaCreditoTest, OpeningAndClosingAsksNothing) {
    for (int empresa : {1, 2, 3}) {
        SCOPED_TRACE(empresa);
        // The routine is read before opening, since showing the page must not leave the standard
        // routine written.
        const db::Value rotinaAntes = gravado(empresa, "ROTINA_BLOQUEIO_INADIMPLENCIA");
        PaginaCreditoCobranca& pagina = abre(empresa);
        // Every sub-page is shown, with events processed, so each one's showing code runs.
        for (int i = 0; i < pagina.PageControlCredito->count(); ++i) {
            pagina.PageControlCredito->setCurrentIndex(i);
            QApplication::processEvents();
        }
        Caixas caixas;
        detalhe_->B_Sair->click();
        // Any box raised on leaving is reported as a failure with its text.
        for (const CaixaVista& vista : caixas.vistas()) ADD_FAILURE() << vista.texto.toStdString();
        EXPECT_FALSE(detalhe_->isVisible());
        EXPECT_EQ(gravado(empresa, "ROTINA_BLOQUEIO_INADIMPLENCIA"), rotinaAntes);
        // Both the screen and the list are dropped, so the next company starts from a new list.
        detalhe_.reset();
        lista_.reset();
    }
}

}  // namespace
}  // namespace korva::parametros::testing
