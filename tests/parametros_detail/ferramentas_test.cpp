// The administrator's tools of the detail screen, driven through their buttons and keys: the
// search over the screen's parameters, the change history, the comparison with another
// company, the copy from another company into a new record, and the export and import of a
// company's parameters.

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "db/abort.h"
#include "db/connection.h"
#include "db/fault_injection.h"
#include "db/field.h"
#include "db/query.h"
#include "demo_teste.h"
#include "detalhe_fixture.h"
#include "erp/engine/embedded_driver.h"
#include "erp/schema/parametros_columns.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_lookup_combo_box.h"
#include "framework/controls/db_radio_group.h"
#include "framework/message_box.h"
#include "parametros/ferramentas/arquivo_parametros.h"
#include "parametros/ferramentas/catalogo_parametros.h"
#include "parametros/ferramentas/comparar_empresa.h"
#include "parametros/ferramentas/copiar_empresa.h"
#include "parametros/ferramentas/ferramentas_detalhe.h"
#include "parametros/ferramentas/grade_diferencas.h"
#include "parametros/ferramentas/historico_alteracoes.h"
#include "parametros/ferramentas/importar_parametros.h"
#include "parametros/ferramentas/linhas_companheiras.h"
#include "parametros/ferramentas/localizar_parametro.h"
#include "parametros/ferramentas/tabelas_companheiras.h"
#include "parametros/ferramentas/valor_exibido.h"
#include "parametros/ferramentas/valores_parametros.h"
#include "parametros/patterns/grade_companheira.h"
#include "parametros/registro/record_columns.h"
#include "parametros/registro/registro_log.h"

namespace korva::parametros::testing {
namespace {

// Closes the dialog when the step ends, also when a failed assertion ends it early.
struct FechaAoSair {
    QDialog& dialogo;
    ~FechaAoSair() {
        // Only a dialog still shown is rejected, so one the step already closed with its own
        // button is left alone. Rejecting a modal dialog makes its exec return, so the screen that
        // opened it can go on after a failed ASSERT.
        if (dialogo.isVisible()) dialogo.reject();
    }
};

// The rows of a list, for a failure's message.
std::string Linhas(const QTableWidget& grade) {
    // Builds one text line per table row, each cell followed by " | ", with an absent item counted
    // as empty. A 2x2 grid holding a, b / c, d gives "a | b | \nc | d | \n".
    std::string texto;
    for (int i = 0; i < grade.rowCount(); ++i) {
        for (int c = 0; c < grade.columnCount(); ++c) {
            texto += (grade.item(i, c) ? grade.item(i, c)->text().toStdString() : "") + " | ";
        }
        texto += "\n";
    }
    return texto;
}

// Leaves the screen when the step ends early, dropping the record's changes.
struct FechaTela {
    TF_ParametrosVendaDetalhe& tela;
    ~FechaTela() {
        // Returns at once when a successful save has already hidden the screen.
        if (!tela.isVisible()) return;
        // The record's pending edits are cancelled before the close. The MainTable pointer is
        // checked because this destructor runs at whatever point the step stopped.
        if (tela.MainTable) tela.MainTable->Cancel();
        tela.close();
    }
};

// Joins every box text with newlines. It is streamed after a failed expectation, so the message
// shows what the screen reported, such as why a save was refused.
std::string Vistas(const Caixas& caixas) {
    std::string texto;
    for (const CaixaVista& vista : caixas.vistas()) texto += vista.texto.toStdString() + "\n";
    return texto;
}

// The fixture reads the tables through its own queries, so what the tools write is checked against
// the database and not against the screen that wrote it.
class FerramentasTest : public DetalheTest {
  protected:
    // The stored own columns of the company, straight from the table.
    std::map<std::string, std::optional<std::string>> linha(int empresa) {
        // The company number is joined into the SQL text. The result maps each own column of the
        // table to its TextoDoLog text.
        db::Query query(&sessao_->DBXConnection);
        query.SetSQLText("SELECT * FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = " +
                         std::to_string(empresa));
        query.Open();
        std::map<std::string, std::optional<std::string>> valores;
        // An empty map means the company has no record. The copy test relies on this to tell that
        // the new record was never saved.
        if (query.IsEmpty()) return valores;
        // Only parametrosOwnColumns become keys, so two companies that both have a record give
        // maps with the same keys, and at() on one with a key from the other finds it.
        for (const auto& coluna : erp::schema::parametrosOwnColumns()) {
            valores.emplace(coluna.name, TextoDoLog(query.FieldByName(coluna.name).AsVariant()));
        }
        return valores;
    }

    // The files written and read by the export and import tests live under the fixture's folder
    // pasta_.
    std::filesystem::path arquivo(const std::string& nome) const { return pasta_ / nome; }

    // The company's companion rows straight from the tables (without ids and company), and
    // its returns-blocking note under "OBSERVACAO".
    std::map<std::string, std::multiset<std::string>> listas(int empresa) {
        std::map<std::string, std::multiset<std::string>> linhas;
        // One pass per companion table, each read with its own query filtered on that table's
        // company column.
        for (const TabelaCompanheira& tabela : TabelasCompanheiras()) {
            db::Query query(&sessao_->DBXConnection);
            query.SetSQLText("SELECT * FROM " + std::string(tabela.tabela) + " WHERE " +
                             std::string(tabela.colunaEmpresa) + " = " + std::to_string(empresa));
            query.Open();
            // operator[] creates the table's entry even when the company has no row there. Later
            // at() calls therefore find every table, and an empty multiset means no rows.
            std::multiset<std::string>& daTabela = linhas[std::string(tabela.tabela)];
            // Each row becomes one text of "NAME=value " pairs in field order, with null written
            // as "(nulo)". A row holding only USUARIO ADMIN reads "USUARIO=ADMIN ", the form the
            // import test expects.
            for (query.First(); !query.Eof(); query.Next()) {
                std::string texto;
                for (const db::Field* campo : query.Fields()) {
                    // The id and company columns are left out, so a row copied to another company
                    // under a new id compares equal to its source.
                    if (campo->FieldName() == tabela.colunaId ||
                        campo->FieldName() == tabela.colunaEmpresa) {
                        continue;
                    }
                    texto += campo->FieldName() + "=" +
                             TextoDoLog(campo->AsVariant()).value_or("(nulo)") + " ";
                }
                // A multiset keeps repeated rows and ignores their order, so two companies' lists
                // match whenever they hold the same rows.
                daTabela.insert(texto);
            }
        }
        // The note lives in the parameters record, not in a companion table, but it travels with
        // the lists. It is therefore kept under the extra key OBSERVACAO as a single text,
        // "(nulo)" when TextoDoLog gives none.
        linhas["OBSERVACAO"].insert(
            TextoDoLog(escalar("SELECT OBSERVACAO FROM KORVA_VEN.PARAMETROS WHERE "
                               "CODIGO_EMPRESA = " +
                               std::to_string(empresa)))
                .value_or("(nulo)"));
        return linhas;
    }

    std::int64_t linhasDasListas(int empresa) {
        std::int64_t total = 0;
        for (const auto& [tabela, linhas] : listas(empresa)) {
            // OBSERVACAO always holds exactly one element, so it is skipped. A total of 0 means
            // the company has no companion row at all.
            if (tabela != "OBSERVACAO") total += static_cast<std::int64_t>(linhas.size());
        }
        return total;
    }

    // Company 1's values fit a new company 4 (see the copy test below); its note is set.
    void preparaEmpresa1ParaCopia() {
        // Both flags are turned off first because the save's validation refuses them for another
        // company. The record is then saved through the screen, so its stored values are those a
        // save completes.
        executa(
            "UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_ALMOX_PADRAO_RECEPCAO = 0, "
            "ATIVA_BLOQUEIO_DEVOLUCAO = 0 WHERE CODIGO_EMPRESA = 1");
        gravaSemMudar(1);
        // The note is written straight to the table after that save, which gives company 1 a
        // non-null OBSERVACAO for the copy to carry.
        executa(
            "UPDATE KORVA_VEN.PARAMETROS SET OBSERVACAO = 'Devolução bloqueada: etiqueta "
            "violada.' WHERE CODIGO_EMPRESA = 1");
        // Company 4 becomes a branch of company 1 and then the session's company, so "Novo" gives
        // the new record company 4, as copiaDe1Para4 asserts.
        executa(
            "INSERT INTO KORVA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (1, 4)");
        executa("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(4); END;");
    }

    // "Novo" for company 4, the copy from company 1 through its dialog (with the lists or
    // not), then `depois` on the screen.
    bool copiaDe1Para4(bool comListas, Caixas& caixas,
                       const std::function<void(TF_ParametrosVendaDetalhe&)>& depois) {
        // A fresh list screen on each call. The btnNovoClick below opens the detail screen, which
        // QuandoDetalhe catches and hands to the lambda.
        lista_ = std::make_unique<TF_ParametrosVenda>(&sessao_->DBXConnection);
        lista_->show();
        bool copiou = false;
        QuandoDetalhe novo([&](TF_ParametrosVendaDetalhe& tela) {
            // Declared first in the lambda so that, when an ASSERT ends it early, the screen is
            // still closed and its record cancelled before the test goes on.
            FechaTela fechaTela{tela};
            // Leaving the company field is what fills CODIGO_EMPRESA here. The ASSERT stops the
            // step before the copy unless that value is 4.
            sai(*tela.DBLookupComboBox1);
            ASSERT_EQ(tela.MainTable->FieldByName("CODIGO_EMPRESA").AsInteger(), 4);
            QuandoModal<TF_CopiarEmpresa> copia([&](TF_CopiarEmpresa& dialogo) {
                FechaAoSair fecha{dialogo};
                // The dialog lists companies with a "( 01)" style prefix, so MatchStartsWith picks
                // company 1 whatever its name.
                const int indice =
                    dialogo.cbxEmpresa->findText(QStringLiteral("( 01)"), Qt::MatchStartsWith);
                ASSERT_GE(indice, 0);
                dialogo.cbxEmpresa->setCurrentIndex(indice);
                // The lists box starts unchecked, so copying the lists needs an explicit choice.
                // The warning label must then match the choice made.
                EXPECT_FALSE(dialogo.chkCopiaListas->isChecked()) << "a escolha é explícita";
                dialogo.chkCopiaListas->setChecked(comListas);
                EXPECT_EQ(dialogo.lblAviso->text(),
                          QString::fromUtf8(comListas ? kAvisoCopiaComListas : kAvisoCopia));
                dialogo.btnCopiar->click();
            });
            tela.Ferramentas->B_CopiaEmpresa->click();
            // rodou tells whether the copy dialog was shown at all. Callers assert it, since the
            // later checks mean nothing if the copy never opened.
            copiou = copia.rodou();
            // depois runs on the same open screen after the copy, while the record is still new or
            // already saved, which is what the callers inspect.
            depois(tela);
        });
        (void)caixas;
        lista_->btnNovoClick();
        EXPECT_TRUE(novo.rodou());
        return copiou;
    }

    // A column the record shows with a value for a stored null holds that value.
    static std::optional<std::string> comoMostrado(const std::string& coluna,
                                                   const std::optional<std::string>& valor) {
        // A stored value is kept as it is. For a null, the value nullValues lists for that column
        // is used instead, so a null the screen shows as a default compares equal to that default
        // stored elsewhere.
        if (valor) return valor;
        for (const NullValue& nulo : nullValues()) {
            if (nulo.column == coluna) return TextoDoLog(nulo.value);
        }
        return valor;
    }

    // Saves the company's record untouched, so that its stored values are those its own save
    // completes (what any save of these values stores).
    void gravaSemMudar(int empresa) {
        TF_ParametrosVendaDetalhe& tela = abreAlteracao(empresa);
        Caixas caixas;
        tela.B_Grava->click();
        // A successful save closes the screen, so a screen still visible means the save was
        // refused, and the boxes streamed here say why.
        ASSERT_FALSE(tela.isVisible()) << Vistas(caixas);
        // Both screens are dropped so the next abreAlteracao, or the next lista_, starts from
        // fresh ones.
        detalhe_.reset();
        lista_.reset();
    }

    static void grava(const std::filesystem::path& caminho, const QByteArray& conteudo) {
        // Writes the bytes exactly as given, so a test can hand over JSON of another format, a
        // newer version or a wrong shape.
        QFile arquivo(QString::fromStdString(caminho.string()));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(conteudo);
    }

    // Returns the first row whose cell in colunaTexto holds exactly texto, or -1 when none does. A
    // cell without an item is skipped.
    static int linhaDaColuna(const QTableWidget& grade, int colunaTexto, const QString& texto) {
        for (int i = 0; i < grade.rowCount(); ++i) {
            if (grade.item(i, colunaTexto) && grade.item(i, colunaTexto)->text() == texto) return i;
        }
        return -1;
    }
};

// --- Localizar parâmetro ----------------------------------------------------------------------

TEST_F(FerramentasTest, CtrlFFindsEveryControlWhoseCaptionHoldsTheWordAndShowsTheChosenOne) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    // The catalogue is copied before the search dialog opens, so the dialog's results can be
    // checked against every listed parameter.
    const CatalogoParametros catalogo = tela.Ferramentas->Catalogo();
    QWidget* escolhido = nullptr;
    // The lambda runs when the dialog is shown modally, inside the Ctrl+F key press below.
    QuandoModal<TF_LocalizarParametro> localiza([&](TF_LocalizarParametro& dialogo) {
        FechaAoSair fecha{dialogo};
        // The search field has the focus when the dialog opens, so keyClicks types into it.
        EXPECT_EQ(dialogo.focusWidget(), dialogo.edtLocalizar);
        // The word is typed in capitals, while each result's chave is expected to hold it in lower
        // case, so matching is done on a folded key.
        QTest::keyClicks(dialogo.edtLocalizar, QStringLiteral("ROMANEIO"));
        std::set<QString> listados;
        for (const ParametroTela* achado : dialogo.Achados()) {
            listados.insert(achado->nome);
            EXPECT_TRUE(achado->chave.contains(QStringLiteral("romaneio")))
                << achado->nome.toStdString();
        }
        // Every control whose caption holds the word, whatever its case or page.
        int nasLegendas = 0;
        for (const ParametroTela& parametro : catalogo.Parametros()) {
            // A caption counts when its SemAcentos form holds the lower-case word. Every such
            // control must be among the results.
            if (!SemAcentos(parametro.legenda).contains(QStringLiteral("romaneio"))) continue;
            ++nasLegendas;
            EXPECT_TRUE(listados.contains(parametro.nome)) << parametro.nome.toStdString();
        }
        // At least three captions must match, so the loop above cannot pass on an empty catalogue.
        EXPECT_GE(nasLegendas, 3);
        EXPECT_TRUE(listados.contains(QStringLiteral("DBCHK_PedidoTrocaRomaneio")));
        // The results grid shows exactly one row per result.
        EXPECT_EQ(dialogo.grdResultados->rowCount(), static_cast<int>(dialogo.Achados().size()));
        // One on another page than the one in front: Down to the list, down to it, Enter.
        int alvo = -1;
        // Picks the first result whose first page is not "Parâmetros Gerais" and whose control is
        // enabled and can take focus. Choosing it must then switch the page and move the focus.
        for (std::size_t i = 0; i < dialogo.Achados().size(); ++i) {
            const ParametroTela& achado = *dialogo.Achados()[i];
            if (!achado.paginas.isEmpty() &&
                achado.paginas.front() != QStringLiteral("Parâmetros Gerais") && achado.controle &&
                achado.controle->isEnabled() && achado.controle->focusPolicy() != Qt::NoFocus) {
                alvo = static_cast<int>(i);
                break;
            }
        }
        ASSERT_GE(alvo, 0);
        escolhido = dialogo.Achados()[static_cast<std::size_t>(alvo)]->controle;
        // Down in the search field moves the focus into the results. From the first row, alvo more
        // presses reach the chosen one; for example, alvo 2 means two presses.
        QTest::keyClick(dialogo.edtLocalizar, Qt::Key_Down);
        EXPECT_EQ(dialogo.focusWidget(), dialogo.grdResultados);
        for (int i = 0; i < alvo; ++i) QTest::keyClick(dialogo.grdResultados, Qt::Key_Down);
        QTest::keyClick(dialogo.grdResultados, Qt::Key_Return);
    });
    // Ctrl+F on the screen opens the dialog modally, so the lambda above runs within this call.
    QTest::keyClick(&tela, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(localiza.rodou());
    ASSERT_NE(escolhido, nullptr);
    // The chosen control is on the page now in front and holds the screen's focus.
    EXPECT_TRUE(escolhido->isVisible());
    EXPECT_EQ(tela.focusWidget(), escolhido) << escolhido->objectName().toStdString();
    EXPECT_NE(tela.PageControl1->currentWidget(), tela.TabSheet2);
}

TEST_F(FerramentasTest, TheSearchIgnoresAccentsAndCaseAndReadsHintsAndColumns) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    const CatalogoParametros catalogo = tela.Ferramentas->Catalogo();
    // Every page's controls are read, the grids' rows too.
    EXPECT_GT(catalogo.Parametros().size(), 300u);
    // Collects the first page of each parameter, so every tab's text can be looked for among them.
    std::set<QString> paginas;
    for (const ParametroTela& parametro : catalogo.Parametros()) {
        if (!parametro.paginas.isEmpty()) paginas.insert(parametro.paginas.front());
    }
    // Each tab's text must be the first page of some parameter, so no page is left out of the
    // search.
    for (int i = 0; i < tela.PageControl1->count(); ++i) {
        if (tela.PageControl1->widget(i) == tela.tabRoteirizacao) continue;  // not built yet
        EXPECT_TRUE(paginas.contains(tela.PageControl1->tabText(i)))
            << tela.PageControl1->tabText(i).toStdString();
    }
    // Gives the set of control names Localiza returns for a text, so searches can be compared as
    // sets.
    const auto nomes = [&](const QString& texto) {
        std::set<QString> achados;
        for (const ParametroTela* p : catalogo.Localiza(texto)) achados.insert(p->nome);
        return achados;
    };
    // Unaccented lower case and accented upper case find the same controls. The check after this
    // one keeps the comparison from passing on two empty sets.
    EXPECT_EQ(nomes(QStringLiteral("expedicao")), nomes(QStringLiteral("EXPEDIÇÃO")));
    EXPECT_FALSE(nomes(QStringLiteral("expedição")).empty());
    // A stored column name finds its control too.
    EXPECT_TRUE(nomes(QStringLiteral("PEDIDO_TROCA_ROMANEIO"))
                    .contains(QStringLiteral("DBCHK_PedidoTrocaRomaneio")));
    // "troca romaneio" does not occur as one run of text in "Disponibilizar Pedidos de Troca no
    // Romaneio", yet it finds that control, so each word is matched on its own.
    EXPECT_TRUE(nomes(QStringLiteral("troca romaneio"))
                    .contains(QStringLiteral("DBCHK_PedidoTrocaRomaneio")));
    EXPECT_TRUE(nomes(QStringLiteral("zzz inexistente")).empty());
    // Blank text finds nothing rather than everything.
    EXPECT_TRUE(nomes(QStringLiteral("   ")).empty());
    // A property-grid row is found and shown through its grid.
    const ParametroTela* linha = catalogo.DaColuna("LAYOUT_ETQ_CLIENTE_EXPEDICAO");
    ASSERT_NE(linha, nullptr);
    EXPECT_EQ(linha->paginas.front(), QStringLiteral("Expedição"));
    // DaColuna looked the row up by its column, and Mostra brings the Expedição page to the front
    // through its grid.
    EXPECT_TRUE(catalogo.Mostra(*linha));
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.TabSheetExp);
}

// --- Comparar com outra empresa ---------------------------------------------------------------

TEST_F(FerramentasTest, ComparingCompany1With2ListsExactlyTheColumnsThatDifferInTheDatabase) {
    // The two companies get different passwords, so the password column is sure to differ and its
    // hiding can be checked.
    executa(
        "UPDATE KORVA_VEN.PARAMETROS SET SENHA_WS_VISILOG = 'segredo-um' WHERE "
        "CODIGO_EMPRESA = 1");
    executa(
        "UPDATE KORVA_VEN.PARAMETROS SET SENHA_WS_VISILOG = 'segredo-dois' WHERE "
        "CODIGO_EMPRESA = 2");
    // The expected differences come straight from the stored rows: every own column except the key
    // whose text differs between companies 1 and 2.
    const auto um = linha(1);
    const auto dois = linha(2);
    std::set<std::string> esperadas;
    for (const auto& [coluna, valor] : um) {
        if (coluna != "CODIGO_EMPRESA" && valor != dois.at(coluna)) esperadas.insert(coluna);
    }
    // At least the password column differs.
    ASSERT_FALSE(esperadas.empty());

    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    std::set<std::string> listadas;
    QWidget* mostrado = nullptr;
    QuandoModal<TF_CompararEmpresa> compara([&](TF_CompararEmpresa& dialogo) {
        FechaAoSair fecha{dialogo};
        // "( 02)" picks company 2 from the list.
        const int indice =
            dialogo.cbxEmpresa->findText(QStringLiteral("( 02)"), Qt::MatchStartsWith);
        ASSERT_GE(indice, 0);
        // The company being compared is not offered as its own counterpart.
        EXPECT_LT(dialogo.cbxEmpresa->findText(QStringLiteral("( 01)"), Qt::MatchStartsWith), 0)
            << "a própria empresa não é oferecida";
        // Choosing the company fills Diferencas and the grid, and both are read right after,
        // inside the dialog.
        dialogo.cbxEmpresa->setCurrentIndex(indice);
        for (const Diferenca& diferenca : dialogo.Diferencas()) listadas.insert(diferenca.coluna);
        GradeDiferencas& grade = *dialogo.grdDiferencas;
        EXPECT_EQ(grade.rowCount(), static_cast<int>(esperadas.size()));
        // The passwords differ, and neither is shown.
        const int senha = linhaDaColuna(
            grade, 0, tela.Ferramentas->Catalogo().LegendaDaColuna("SENHA_WS_VISILOG"));
        ASSERT_GE(senha, 0);
        // Columns 2 and 3 hold this company's and the other company's values, and both show
        // kValorOculto for the password.
        EXPECT_EQ(grade.item(senha, 2)->text(), QString::fromUtf8(kValorOculto));
        EXPECT_EQ(grade.item(senha, 3)->text(), QString::fromUtf8(kValorOculto));
        // No cell anywhere in the grid holds either password.
        for (int i = 0; i < grade.rowCount(); ++i) {
            for (int c = 0; c < grade.columnCount(); ++c) {
                EXPECT_FALSE(grade.item(i, c)->text().contains(QStringLiteral("segredo")));
            }
        }
        // A flag shows "Sim"/"Não"; a line chosen with Enter shows its control.
        int escolhida = -1;
        // Picks the first row whose control is a DBCheckBox. Its value shows as "Sim" or "Não",
        // not as the stored number.
        for (int i = 0; i < grade.rowCount(); ++i) {
            const ParametroTela* parametro =
                tela.Ferramentas->Catalogo().DaColuna(grade.ColunaDaLinha(i));
            if (parametro && qobject_cast<framework::DBCheckBox*>(parametro->controle.data())) {
                escolhida = i;
                const QString a = grade.item(i, 2)->text();
                EXPECT_TRUE(a == QStringLiteral("Sim") || a == QStringLiteral("Não"))
                    << a.toStdString();
                break;
            }
        }
        ASSERT_GE(escolhida, 0);
        mostrado = tela.Ferramentas->Catalogo().DaColuna(grade.ColunaDaLinha(escolhida))->controle;
        // Enter on the chosen row shows its control. The focus check after the dialog closes
        // proves the control reached the screen.
        grade.setFocus();
        grade.setCurrentCell(escolhida, 0);
        QTest::keyClick(&grade, Qt::Key_Return);
    });
    tela.Ferramentas->B_ComparaEmpresa->click();
    ASSERT_TRUE(compara.rodou());
    // Exactly the differing stored columns are listed, none missing and none extra.
    EXPECT_EQ(listadas, esperadas);
    ASSERT_NE(mostrado, nullptr);
    EXPECT_TRUE(mostrado->isVisible());
    EXPECT_EQ(tela.focusWidget(), mostrado);
}

// Codes repeat across companies: each side's code is described within its own company.
TEST_F(FerramentasTest, ComparingDescribesEachSidesCodeWithinItsOwnCompany) {
    // Only company 2's warehouse changes, to 6, so this column is sure to be listed.
    executa(
        "UPDATE KORVA_VEN.PARAMETROS SET ALMOXARIFADO_ESTOQUE_NOTA = 6 WHERE CODIGO_EMPRESA = 2");
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    QString deste;
    QString doOutro;
    QuandoModal<TF_CompararEmpresa> compara([&](TF_CompararEmpresa& dialogo) {
        FechaAoSair fecha{dialogo};
        dialogo.cbxEmpresa->setCurrentIndex(
            dialogo.cbxEmpresa->findText(QStringLiteral("( 02)"), Qt::MatchStartsWith));
        GradeDiferencas& grade = *dialogo.grdDiferencas;
        for (int i = 0; i < grade.rowCount(); ++i) {
            if (grade.ColunaDaLinha(i) != "ALMOXARIFADO_ESTOQUE_NOTA") continue;
            // Column 2 is this company's side and column 3 the other's. Each holds the code
            // followed by its description.
            deste = grade.item(i, 2)->text();
            doOutro = grade.item(i, 3)->text();
        }
    });
    tela.Ferramentas->B_ComparaEmpresa->click();
    ASSERT_TRUE(compara.rodou());
    // Each side's description is the one its own company gives to the code.
    EXPECT_EQ(deste, QStringLiteral("3 - Expedição Goiânia"));
    EXPECT_EQ(doOutro, QStringLiteral("6 - Expedição Anápolis"));
}

// --- Histórico de alterações ------------------------------------------------------------------

TEST_F(FerramentasTest, TheHistoryAfterTwoSavesShowsBothChangesWithCaptionsAndValues) {
    // Company 2 is used, so the two saves below add log entries of its own.
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(2);
    Caixas caixas;
    auto* troca =
        tela.findChild<framework::DBCheckBox*>(QStringLiteral("DBCHK_PedidoTrocaRomaneio"));
    auto* condicao =
        tela.findChild<framework::DBRadioGroup*>(QStringLiteral("DBRG_CondicaoDesconto"));
    ASSERT_NE(troca, nullptr);
    ASSERT_NE(condicao, nullptr);
    // Keeps the check box's state before the click, so the expected before and after texts work
    // from either starting state.
    const bool marcada = troca->isChecked();
    troca->click();
    // GravaEContinuaEditando saves and leaves the screen open, so the second change goes into a
    // second save and a second log entry.
    tela.GravaEContinuaEditando();
    // Chooses any radio item but the current one: 1 unless item 1 is chosen, then 0. With no item
    // chosen (-1) it is 1.
    const int outra = condicao->ItemIndex() == 1 ? 0 : 1;
    // The text the history shows for the value before the change: the chosen item's caption, or
    // kSemValor when no item is chosen.
    const QString antes = condicao->ItemIndex() >= 0
                              ? condicao->Button(condicao->ItemIndex())->text()
                              : QString::fromUtf8(kSemValor);
    condicao->Button(outra)->click();
    tela.GravaEContinuaEditando();
    const QString legendaCondicao = QStringLiteral("Condição Desconto");
    const QString legendaTroca = QStringLiteral("Disponibilizar Pedidos de Troca no Romaneio");

    QuandoModal<TF_HistoricoAlteracoes> historico([&](TF_HistoricoAlteracoes& dialogo) {
        FechaAoSair fecha{dialogo};
        QTableWidget& grade = *dialogo.grdHistorico;
        // Newest first: the discount condition, then the exchange orders.
        const int c = linhaDaColuna(grade, 2, legendaCondicao);
        const int t = linhaDaColuna(grade, 2, legendaTroca);
        // Rows are found by their caption in column 2. The log is newest first, so the discount
        // condition's row must come before the exchange orders' row.
        ASSERT_GE(c, 0) << Linhas(grade);
        ASSERT_GT(t, c) << Linhas(grade);
        // Column 1 holds the user, 3 the page, 4 the value before and 5 the value after. A flag's
        // values show as "Sim" or "Não".
        EXPECT_EQ(grade.item(c, 1)->text(), QStringLiteral("ADMIN"));
        EXPECT_EQ(grade.item(c, 3)->text(), QStringLiteral("Parâmetros Gerais"));
        EXPECT_EQ(grade.item(c, 4)->text(), antes);
        EXPECT_EQ(grade.item(c, 5)->text(), condicao->Button(outra)->text());
        EXPECT_EQ(grade.item(t, 3)->text(), QStringLiteral("Parâmetros Gerais"));
        EXPECT_EQ(grade.item(t, 4)->text(),
                  marcada ? QStringLiteral("Sim") : QStringLiteral("Não"));
        EXPECT_EQ(grade.item(t, 5)->text(),
                  marcada ? QStringLiteral("Não") : QStringLiteral("Sim"));
        // Column 0 is filled for each change.
        EXPECT_FALSE(grade.item(t, 0)->text().isEmpty());
        const int todas = grade.rowCount();
        // Filtered by parameter, then by page.
        QTest::keyClicks(dialogo.edtParametro, QStringLiteral("troca"));
        // Typing "troca" in the parameter filter leaves only the exchange orders' row, and
        // clearing the filter brings every row back.
        ASSERT_EQ(grade.rowCount(), 1);
        EXPECT_EQ(grade.item(0, 2)->text(), legendaTroca);
        dialogo.edtParametro->clear();
        EXPECT_EQ(grade.rowCount(), todas);
        const int pagina = dialogo.cbxPagina->findText(QStringLiteral("Parâmetros Gerais"));
        // The page must be found past the combo's first entry, not as that first entry.
        ASSERT_GT(pagina, 0);
        dialogo.cbxPagina->setCurrentIndex(pagina);
        for (int i = 0; i < grade.rowCount(); ++i) {
            // startsWith lets any page text that begins with the chosen page pass.
            EXPECT_TRUE(grade.item(i, 3)->text().startsWith(QStringLiteral("Parâmetros Gerais")));
        }
        grade.setFocus();
        // Enter on the exchange orders' row must bring its page and check box back into view.
        grade.setCurrentCell(linhaDaColuna(grade, 2, legendaTroca), 0);
        QTest::keyClick(&grade, Qt::Key_Return);
    });
    // Another page is put in front first, so the switch back to TabSheet2 can only come from the
    // history's Enter.
    tela.PageControl1->setCurrentWidget(tela.TabSheet5);
    tela.Ferramentas->B_HistoricoAlteracoes->click();
    ASSERT_TRUE(historico.rodou());
    EXPECT_EQ(tela.PageControl1->currentWidget(), tela.TabSheet2);
    EXPECT_EQ(tela.focusWidget(), troca);
}

TEST_F(FerramentasTest, TheHistoryNeverShowsAPassword) {
    // A log row is written straight to the table with the passwords in plain text, so the hiding
    // is shown to happen on display and not only when logging.
    executa(
        "INSERT INTO KORVA.PARAMETRO_LOG (ID_PARAMETRO_LOG, NOME_TABELA, NOME_CAMPO, "
        "CHAVE_TABELA, CODIGO_EMPRESA, VALOR_ANTERIOR, VALOR_ATUAL, USUARIO, DATA_ALTERACAO) "
        "VALUES (900, 'KORVA_VEN.PARAMETROS', 'WEB_SERVICE_SENHA', 'CODIGO_EMPRESA: 2', 2, "
        "'antiga-em-claro', 'nova-em-claro', 'ADMIN', SYSDATE)");
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(2);
    QuandoModal<TF_HistoricoAlteracoes> historico([&](TF_HistoricoAlteracoes& dialogo) {
        FechaAoSair fecha{dialogo};
        QTableWidget& grade = *dialogo.grdHistorico;
        // Company 2's history holds only this row.
        ASSERT_EQ(grade.rowCount(), 1);
        EXPECT_EQ(grade.item(0, 4)->text(), QString::fromUtf8(kValorOculto));
        EXPECT_EQ(grade.item(0, 5)->text(), QString::fromUtf8(kValorOculto));
        dialogo.btnFechar->click();
    });
    tela.Ferramentas->B_HistoricoAlteracoes->click();
    ASSERT_TRUE(historico.rodou());
}

// Each integration password, whatever its name, is logged as changed without its value (the
// history then has nothing to show).
TEST_F(FerramentasTest, EveryIntegrationPasswordIsLoggedWithoutItsValue) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    const std::set<std::string> senhas = {"SENHA_WS_VISILOG", "WEB_SERVICE_SENHA",
                                          "SENHA_SAFE_TRACE"};
    for (const std::string& coluna : senhas) {
        // Each password column must count as secret. Each then gets a new value, so it shows up as
        // a change.
        EXPECT_TRUE(ColunaSecreta(coluna)) << coluna;
        tela.Escreve(coluna, db::Value("segredo"));
    }
    std::set<std::string> logadas;
    // AlteracoesDoRegistro lists the open record's changes as they would be logged. For a secret
    // column both values are "***".
    for (const AlteracaoColuna& alteracao : AlteracoesDoRegistro(lista_->MainTable, std::nullopt)) {
        if (!senhas.contains(alteracao.coluna)) continue;
        logadas.insert(alteracao.coluna);
        EXPECT_EQ(alteracao.anterior, std::optional<std::string>("***")) << alteracao.coluna;
        EXPECT_EQ(alteracao.atual, std::optional<std::string>("***")) << alteracao.coluna;
    }
    // All three passwords are among the changes, so none is left out of the log.
    EXPECT_EQ(logadas, senhas);
    // The user column beside a password is not secret.
    EXPECT_FALSE(ColunaSecreta("WEB_SERVICE_USUARIO"));
}

// --- Copiar de outra empresa ------------------------------------------------------------------

TEST_F(FerramentasTest, ANewCompanyCopiedFromCompany1SavesItsValuesWithItsOwnKeyAndNoJobs) {
    // Company 1's reception warehouse is its own, and its returns blocking needs the note the
    // record's columns leave out: the save's validation refuses both for another company. Here
    // company 1 uses neither, so its values fit any company.
    executa(
        "UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_ALMOX_PADRAO_RECEPCAO = 0, "
        "ATIVA_BLOQUEIO_DEVOLUCAO = 0 WHERE CODIGO_EMPRESA = 1");
    // The record is saved untouched first, so company 1's stored values are what any save of them
    // stores and can be compared with company 4's.
    gravaSemMudar(1);
    const auto um = linha(1);
    // Counts the database jobs beforehand, to show that neither the copy nor its save creates one.
    const db::Value jobs = escalar("SELECT COUNT(*) FROM DBA_JOBS");
    // A new branch set up like its head office: company 1's accounts serve its branches.
    executa("INSERT INTO KORVA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (1, 4)");
    // Makes company 4 the session's company, so the new record takes it.
    executa("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(4); END;");
    lista_ = std::make_unique<TF_ParametrosVenda>(&sessao_->DBXConnection);
    lista_->show();
    Caixas caixas;
    bool copiou = false;
    QuandoDetalhe novo([&](TF_ParametrosVendaDetalhe& tela) {
        FechaTela fechaTela{tela};
        // On a new record the copy button is enabled.
        EXPECT_TRUE(tela.Ferramentas->B_CopiaEmpresa->isEnabled());
        sai(*tela.DBLookupComboBox1);
        ASSERT_EQ(tela.MainTable->FieldByName("CODIGO_EMPRESA").AsInteger(), 4);
        QuandoModal<TF_CopiarEmpresa> copia([&](TF_CopiarEmpresa& dialogo) {
            FechaAoSair fecha{dialogo};
            const int indice =
                dialogo.cbxEmpresa->findText(QStringLiteral("( 01)"), Qt::MatchStartsWith);
            ASSERT_GE(indice, 0);
            dialogo.cbxEmpresa->setCurrentIndex(indice);
            // With the lists box left unchecked, the dialog shows the plain copy warning.
            EXPECT_EQ(dialogo.lblAviso->text(), QString::fromUtf8(kAvisoCopia));
            dialogo.btnCopiar->click();
        });
        tela.Ferramentas->B_CopiaEmpresa->click();
        copiou = copia.rodou();
        // The copy keeps the new record's own key, 4, rather than the source's 1. The description
        // fields checked next are filled from the copied codes, here the carrier's name read from
        // company 1's carrier.
        EXPECT_EQ(tela.MainTable->FieldByName("CODIGO_EMPRESA").AsInteger(), 4);
        // The coded fields describe the codes copied.
        EXPECT_EQ(tela.MainTable->FieldByName("RAZAO_SOCIAL_TRANSPORTADORA").AsString(),
                  escalar("SELECT T.RAZAO_SOCIAL FROM KORVA_VEN.TRANSPORTADORA T, "
                          "KORVA_VEN.PARAMETROS P WHERE T.SEQUENCIAL_TRANSPORTADORA = "
                          "P.SEQUENCIAL_TRANSPORTADORA AND P.CODIGO_EMPRESA = 1")
                      .toText());
        // The screen's own save, which closes the screen only when it succeeds.
        tela.B_Grava->click();
        EXPECT_FALSE(tela.isVisible()) << Vistas(caixas);
    });
    lista_->btnNovoClick();
    ASSERT_TRUE(novo.rodou());
    ASSERT_TRUE(copiou);
    // Empty when the save never reached the database.
    const auto quatro = linha(4);
    ASSERT_FALSE(quatro.empty()) << "o registro novo foi gravado";
    EXPECT_EQ(quatro.at("CODIGO_EMPRESA"), std::optional<std::string>("4"));
    for (const auto& [coluna, valor] : um) {
        // Only ColunaCopiavel columns are expected to match company 1. The rest, the key among
        // them, are company 4's own.
        if (!ColunaCopiavel(coluna)) continue;
        EXPECT_EQ(quatro.at(coluna), valor) << coluna;
    }
    for (const auto& [coluna, valor] : quatro) {
        // The job number columns stay null on the new record.
        if (coluna.starts_with("NUMERO_JOB_")) {
            EXPECT_EQ(valor, std::nullopt) << coluna;
        }
    }
    // The source record is left as it was.
    EXPECT_EQ(linha(1), um) << "a empresa copiada fica como estava";
    // No job was created.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM DBA_JOBS"), jobs);
}

TEST_F(FerramentasTest, TheCopyIsOfferedOnlyForANewRecord) {
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(2);
    // Opened for alteration, the copy button is disabled.
    EXPECT_FALSE(tela.Ferramentas->B_CopiaEmpresa->isEnabled());
    Caixas caixas;
    // Calling CopiaClick directly, past the disabled button, still refuses with a single box.
    tela.Ferramentas->CopiaClick();
    ASSERT_EQ(caixas.vistas().size(), 1u);
    EXPECT_TRUE(caixas.vistas()[0].texto.startsWith(QStringLiteral("A cópia de outra empresa")));
}

struct CasoCopiaListas {
    // Names the case in test output.
    const char* nome;
    // Whether the dialog's lists box is checked.
    bool comListas;
};

// Prints only the case name, which gtest shows in its messages.
void PrintTo(const CasoCopiaListas& caso, std::ostream* os) {
    *os << caso.nome;
}

class CopiaListasTest : public FerramentasTest,
                        public ::testing::WithParamInterface<CasoCopiaListas> {};

TEST_P(CopiaListasTest, TheListsAndTheNoteAreCopiedOnlyWhenChosen) {
    const CasoCopiaListas& caso = GetParam();
    preparaEmpresa1ParaCopia();
    const auto um = listas(1);
    // Company 1 must have companion rows, so the results with and without the lists can differ.
    ASSERT_GT(linhasDasListas(1), 0);
    Caixas caixas;
    bool salvoAoCopiar = false;
    const bool copiou = copiaDe1Para4(caso.comListas, caixas, [&](TF_ParametrosVendaDetalhe& tela) {
        // Read inside depois, before the screen's own save. With the lists, the record is already
        // stored at this point.
        salvoAoCopiar = escalar(
                            "SELECT COUNT(*) FROM KORVA_VEN.PARAMETROS WHERE "
                            "CODIGO_EMPRESA = 4")
                            .toInt() == 1;
        // Without the lists the record is still new. With them the copy has already saved it, so
        // the screen is no longer inserting.
        EXPECT_EQ(tela.Inserindo(), !caso.comListas);
        tela.B_Grava->click();
        EXPECT_FALSE(tela.isVisible()) << Vistas(caixas);
    });
    ASSERT_TRUE(copiou);
    // With the lists the record is saved at once, through the screen's save, before them.
    EXPECT_EQ(salvoAoCopiar, caso.comListas) << Vistas(caixas);
    // Either way, the screen's save leaves exactly one record for company 4.
    ASSERT_EQ(escalar("SELECT COUNT(*) FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 4").toInt(),
              1);
    const auto quatro = listas(4);
    // Without the lists, no companion row is written and the note stays null.
    if (!caso.comListas) {
        EXPECT_EQ(linhasDasListas(4), 0);
        EXPECT_EQ(quatro.at("OBSERVACAO"), std::multiset<std::string>{"(nulo)"});
        return;
    }
    // Every row but the workstations, which are company 1's own scales: those are reported.
    for (const auto& [tabela, linhas] : um) {
        // The expedition workstations stay empty for company 4, while every other table must match
        // company 1's rows.
        if (tabela == "KORVA_VEN.PARAMETROS_ESTACAO_EXPEDICAO") {
            EXPECT_TRUE(quatro.at(tabela).empty());
            continue;
        }
        EXPECT_EQ(quatro.at(tabela), linhas) << tabela;
    }
    // One box must report the workstation list and its ID_PARAMETRO_BALANCA as left out.
    bool informou = false;
    for (const CaixaVista& vista : caixas.vistas()) {
        if (vista.texto.contains(
                QStringLiteral("Ficaram de fora: Estações de trabalho permitidas na expedição: "
                               "ID_PARAMETRO_BALANCA: 1 é de outra empresa"))) {
            informou = true;
        }
    }
    EXPECT_TRUE(informou) << Vistas(caixas);
    // Each copied row has an id of its own.
    for (const TabelaCompanheira& tabela : TabelasCompanheiras()) {
        // For each table with an id column, no company 4 row may reuse the id of a company 1 row,
        // so every copied row got a fresh id.
        if (tabela.colunaId.empty()) continue;
        const std::string id(tabela.colunaId);
        const std::string nome(tabela.tabela);
        EXPECT_EQ(
            escalar("SELECT COUNT(*) FROM " + nome + " A WHERE A.CODIGO_EMPRESA = 4 AND A." + id +
                    " IN (SELECT B." + id + " FROM " + nome + " B WHERE B.CODIGO_EMPRESA = 1)")
                .toInt(),
            0)
            << nome;
    }
    // Company 1's lists and note stay as they were.
    EXPECT_EQ(listas(1), um) << "a empresa copiada fica como estava";
}

// One case copies without the lists and one with them, named after nome in the test output.
INSTANTIATE_TEST_SUITE_P(Escolhas, CopiaListasTest,
                         ::testing::Values(CasoCopiaListas{"SemListas", false},
                                           CasoCopiaListas{"ComListas", true}),
                         [](const auto& info) { return std::string(info.param.nome); });

// Unlike the cases above, company 1's flags are left as seeded, so the save that the copy with
// lists makes is refused.
TEST_F(FerramentasTest, ARefusedSaveCopiesNoListAndSaysSo) {
    // Company 1's reception warehouse is its own: the save refuses it for company 4.
    executa("INSERT INTO KORVA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (1, 4)");
    // Makes company 4 the session's company, so the new record takes it.
    executa("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(4); END;");
    Caixas caixas;
    // The lists are asked for, but with the save refused the screen keeps a new, unsaved record.
    const bool copiou = copiaDe1Para4(true, caixas, [&](TF_ParametrosVendaDetalhe& tela) {
        EXPECT_TRUE(tela.Inserindo()) << "a gravação recusada deixa o registro novo";
    });
    ASSERT_TRUE(copiou);
    bool avisou = false;
    for (const CaixaVista& vista : caixas.vistas()) {
        // One box must say that the record was not saved and that company 1's lists were not
        // copied.
        avisou = avisou || vista.texto.startsWith(QStringLiteral(
                               "O registro novo não foi gravado, e as listas de ( 01)"));
    }
    EXPECT_TRUE(avisou) << Vistas(caixas);
    // Neither the record nor any companion row exists for company 4.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 4").toInt(),
              0);
    EXPECT_EQ(linhasDasListas(4), 0);
}

TEST_F(FerramentasTest, AFailureAtTheLastListRowLeavesNoRowWritten) {
    preparaEmpresa1ParaCopia();
    constexpr const char* kDriver = "KORVA_FALHA_FERRAMENTAS";
    // A driver wrapping the test's own driver, registered under its own name, that fails each
    // statement starting with a chosen prefix.
    auto driver = std::make_shared<db::FaultInjectingDriver>(kDriver, testsupport::driverDoTeste());
    db::registerDriver(driver);
    db::Connection& conexao = sessao_->DBXConnection;
    // The connection is closed and reopened on that driver, so every later statement, the screen's
    // included, passes through it.
    conexao.Close();
    conexao.SetDriverName(kDriver);
    conexao.Open();
    // The session company is set again on the reopened connection.
    executa("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(4); END;");
    // The certificate's observations are the last table written, and company 1 has one.
    driver->FailStatementsStartingWith("INSERT INTO KORVA_VEN.PARAMETROS_OBS_CERTIFICADO");
    Caixas caixas;
    const bool copiou = copiaDe1Para4(true, caixas, [&](TF_ParametrosVendaDetalhe& tela) {
        // The record was saved before the lists, and no transaction is left open after the
        // failure.
        EXPECT_FALSE(tela.Inserindo()) << "o registro foi gravado antes das listas";
        EXPECT_FALSE(conexao.InTransaction());
    });
    driver->FailStatementsStartingWith("");
    ASSERT_TRUE(copiou);
    bool falhou = false;
    for (const CaixaVista& vista : caixas.vistas()) {
        // The box must start with the driver's failure text, end by saying that no list row was
        // copied, and carry the Critical icon.
        if (vista.texto.startsWith(QString::fromUtf8(db::kFalhaInjetada)) &&
            vista.texto.endsWith(QStringLiteral("nenhuma linha das listas foi copiada."))) {
            falhou = vista.icone == QMessageBox::Critical;
        }
    }
    EXPECT_TRUE(falhou) << Vistas(caixas);
    // The record stays, but no companion row and no note reach company 4: the note goes with the
    // lists as one write.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 4").toInt(),
              1);
    EXPECT_EQ(linhasDasListas(4), 0);
    EXPECT_EQ(listas(4).at("OBSERVACAO"), std::multiset<std::string>{"(nulo)"});
}

TEST_F(FerramentasTest, AFailureAtTheLastListRowOfAnImportLeavesTheListsAsTheyWere) {
    const std::filesystem::path caminho = arquivo("falha.json");
    // The file keeps ADMIN, adds FATURAMENTO to one list and changes the note.
    grava(caminho, R"({"formato": "korva.parametros-venda", "versao": 2, "empresa": 1,
        "colunas": {"OBSERVACAO": "Nova observação."},
        "tabelas": {"KORVA_VEN.PERMISSAO_REMOVER_PEDIDO_ROM": [{"USUARIO": "ADMIN"},
                    {"USUARIO": "FATURAMENTO"}]}})");
    // Company 1's lists and note before the import, to show afterwards that they are unchanged.
    const auto antes = listas(1);
    constexpr const char* kDriver = "KORVA_FALHA_IMPORTACAO";
    auto driver = std::make_shared<db::FaultInjectingDriver>(kDriver, testsupport::driverDoTeste());
    db::registerDriver(driver);
    db::Connection& conexao = sessao_->DBXConnection;
    conexao.Close();
    conexao.SetDriverName(kDriver);
    conexao.Open();
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    // EscolheArquivo stands in for the file dialog, so the import reads this path.
    tela.Ferramentas->EscolheArquivo = [&](bool, const QString&) {
        return QString::fromStdString(caminho.string());
    };
    // The removal of VENDAS and the note are written first; the one row added is the last.
    driver->FailStatementsStartingWith("INSERT INTO KORVA_VEN.PERMISSAO_REMOVER_PEDIDO_ROM");
    Caixas caixas;
    QuandoModal<TF_ImportarParametros> importa(
        [](TF_ImportarParametros& dialogo) { dialogo.btnAplicar->click(); });
    tela.Ferramentas->B_ImportaParametros->click();
    driver->FailStatementsStartingWith("");
    ASSERT_TRUE(importa.rodou());
    ASSERT_FALSE(caixas.vistas().empty());
    // The last box joins the driver's failure text and the message that the record was saved while
    // the lists were not.
    EXPECT_EQ(caixas.vistas().back().texto,
              QString::fromUtf8(db::kFalhaInjetada) +
                  QStringLiteral("\n\nO registro foi gravado, mas as listas ficaram como "
                                 "estavam."));
    // No transaction is left open after the failure.
    EXPECT_FALSE(conexao.InTransaction());
    // The note is back as well as the lists: the removal and the note written before the failed
    // insert did not stay.
    EXPECT_EQ(listas(1), antes);
    auto* grade = tela.findChild<GradeCompanheiraLigada*>(QStringLiteral("Q_RemocaoPedido"));
    ASSERT_NE(grade, nullptr);
    // The page's grid shows the two stored rows, not the file's rows.
    EXPECT_EQ(grade->Query.RecordCount(), 2) << "a lista na tela mostra o que está gravado";
}

// Writing the lists needs the alter right wherever it is asked for, not only on the buttons.
struct EscritaSemDireito {
    // Names the case in test output.
    const char* nome;
    // The list write under test, called directly with the open screen's record and another
    // company's data.
    ResultadoCompanheiras (*escreve)(const RegistroDetalhe&, const DadosCompanheiros&);
};

void PrintTo(const EscritaSemDireito& caso, std::ostream* os) {
    *os << caso.nome;
}

class ListasSemDireitoTest : public FerramentasTest,
                             public ::testing::WithParamInterface<EscritaSemDireito> {};

TEST_P(ListasSemDireitoTest, AConsultUserWritesNoRow) {
    // Company 3's lists and note, offered to company 1 (the one the consult user sees).
    const DadosCompanheiros deTres = LeDadosCompanheiros(sessao_->DBXConnection, db::Value(3));
    // Company 3's data must differ from company 1's, so any row written would show in the
    // comparison at the end.
    ASSERT_FALSE(
        DiferencasCompanheiras(LeDadosCompanheiros(sessao_->DBXConnection, db::Value(1)), deTres)
            .empty());
    const auto antes = listas(1);
    // The consult user sees only company 1 and has no right to alter it.
    entraComo("CONSULTA");
    lista_ = std::make_unique<TF_ParametrosVenda>(&sessao_->DBXConnection);
    lista_->show();
    ASSERT_TRUE(lista_->MainTable.Locate("CODIGO_EMPRESA", db::Value(1)));
    Caixas caixas;
    QuandoDetalhe consulta([&](TF_ParametrosVendaDetalhe& tela) {
        FechaTela fechaTela{tela};
        ASSERT_FALSE(tela.PodeAlterar());
        // Calling the write directly, past the buttons, throws SilentAbort and leaves no
        // transaction open.
        EXPECT_THROW(GetParam().escreve(tela, deTres), db::SilentAbort);
        EXPECT_FALSE(sessao_->DBXConnection.InTransaction());
    });
    lista_->btnAlteraClick();
    ASSERT_TRUE(consulta.rodou());
    // The refusal shows one box, with the no-permission text.
    ASSERT_EQ(caixas.vistas().size(), 1u) << Vistas(caixas);
    EXPECT_EQ(caixas.vistas()[0].texto, QString::fromUtf8(framework::kSemPermissaoAlterar));
    // Company 1's lists and note are unchanged.
    EXPECT_EQ(listas(1), antes);
}

// Runs the check once with the copy's list write and once with the import's list write.
INSTANTIATE_TEST_SUITE_P(Escritas, ListasSemDireitoTest,
                         ::testing::Values(EscritaSemDireito{"Copia", &CopiaDadosCompanheiros},
                                           EscritaSemDireito{"Importacao",
                                                             &SubstituiDadosCompanheiros}),
                         [](const auto& info) { return std::string(info.param.nome); });

// --- Exportar e importar ----------------------------------------------------------------------

TEST_F(FerramentasTest, ExportingCompany1AndImportingIntoCompany2ReproducesEveryOwnColumn) {
    // Company 1's reception warehouse is its own, and its returns blocking needs the note the
    // record's columns leave out: the save's validation refuses both for another company. Here
    // company 1 uses neither, so its values fit any company.
    executa(
        "UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_ALMOX_PADRAO_RECEPCAO = 0, "
        "ATIVA_BLOQUEIO_DEVOLUCAO = 0 WHERE CODIGO_EMPRESA = 1");
    // Saving untouched makes company 1's stored values what any save of them stores, so they can
    // be compared with company 2's after the import.
    gravaSemMudar(1);
    // Passwords are set after that save and differ for each company. This lets the test check that
    // the file holds none and that company 2 keeps its own.
    executa(
        "UPDATE KORVA_VEN.PARAMETROS SET SENHA_WS_VISILOG = 'segredo-um', "
        "WEB_SERVICE_SENHA = 'ws-um' WHERE CODIGO_EMPRESA = 1");
    executa(
        "UPDATE KORVA_VEN.PARAMETROS SET SENHA_WS_VISILOG = 'segredo-dois' WHERE "
        "CODIGO_EMPRESA = 2");
    // Company 1's expedition workstations are its own scales, which company 2 cannot use (a
    // file citing them is refused, see below); its other lists travel.
    executa("DELETE FROM KORVA_VEN.PARAMETROS_ESTACAO_EXPEDICAO WHERE CODIGO_EMPRESA = 1");
    // The path the export writes and the import then reads.
    const std::filesystem::path caminho = arquivo("empresa1.json");
    {
        TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
        QString sugerido;
        // The export asks for a path to write (gravar true) and suggests a file name, which is
        // captured here; the test's own path is returned.
        tela.Ferramentas->EscolheArquivo = [&](bool gravar, const QString& sugestao) {
            EXPECT_TRUE(gravar);
            sugerido = sugestao;
            return QString::fromStdString(caminho.string());
        };
        Caixas caixas;
        tela.Ferramentas->B_ExportaParametros->click();
        // The suggested name carries the company number with two digits.
        EXPECT_EQ(sugerido, QStringLiteral("parametros_vendas_empresa_01.json"));
        // A single Information box reports the export.
        ASSERT_EQ(caixas.vistas().size(), 1u);
        EXPECT_EQ(caixas.vistas()[0].icone, QMessageBox::Information);
        // The record is cancelled and both screens are dropped before company 2 is opened.
        lista_->MainTable.Cancel();
        detalhe_.reset();
        lista_.reset();
    }
    QFile lido(QString::fromStdString(caminho.string()));
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    const QByteArray conteudo = lido.readAll();
    // The file holds no password value, no password column name and no job number column, and it
    // declares format version 2.
    EXPECT_FALSE(conteudo.contains("segredo")) << "as senhas não vão no arquivo";
    EXPECT_FALSE(conteudo.contains("ws-um"));
    EXPECT_FALSE(conteudo.contains("SENHA"));
    EXPECT_FALSE(conteudo.contains("NUMERO_JOB_"));
    EXPECT_TRUE(conteudo.contains("\"versao\": 2"));

    // Snapshots taken before the import, used to compare each column with its source and with its
    // former value.
    const auto um = linha(1);
    const auto listasUm = listas(1);
    const auto doisAntes = linha(2);
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(2);
    // The import asks for a file to read (gravar false).
    tela.Ferramentas->EscolheArquivo = [&](bool gravar, const QString&) {
        EXPECT_FALSE(gravar);
        return QString::fromStdString(caminho.string());
    };
    Caixas caixas;
    int mostradas = 0;
    QuandoModal<TF_ImportarParametros> importa([&](TF_ImportarParametros& dialogo) {
        FechaAoSair fecha{dialogo};
        // Counts the dialog's difference rows, which must not be zero.
        mostradas = dialogo.grdDiferencas->rowCount();
        dialogo.btnAplicar->click();
    });
    tela.Ferramentas->B_ImportaParametros->click();
    ASSERT_TRUE(importa.rodou());
    EXPECT_GT(mostradas, 0);
    // The file brings company 1's lists: "Aplicar" saved the record through the screen's save
    // and then made company 2's lists and note those of the file.
    EXPECT_EQ(listas(2), listas(1));
    // Company 2 must have companion rows, so the equality just above is not between empty lists.
    EXPECT_GT(linhasDasListas(2), 0);
    // Company 2's stored record has already changed before the screen's own save below.
    EXPECT_NE(linha(2), doisAntes);
    tela.B_Grava->click();
    EXPECT_FALSE(tela.isVisible()) << Vistas(caixas);
    const auto dois = linha(2);
    // A column the file carries must now match company 1, read through comoMostrado. Any other
    // column, the passwords among them, keeps company 2's value.
    for (const auto& [coluna, valor] : um) {
        if (ColunaDoArquivo(coluna)) {
            EXPECT_EQ(comoMostrado(coluna, dois.at(coluna)), comoMostrado(coluna, valor)) << coluna;
        } else {
            EXPECT_EQ(dois.at(coluna), doisAntes.at(coluna)) << coluna << " fica como estava";
        }
    }
    // Company 1's lists stay as they were after the export.
    EXPECT_EQ(listas(1), listasUm) << "a empresa exportada fica como estava";
}

TEST_F(FerramentasTest, AVersion1FileImportsOnlyTheRecordAndLeavesTheListsAsTheyAre) {
    // A version 1 file has only columns, and its company, 2, is not the one on the screen.
    const std::filesystem::path caminho = arquivo("versao1.json");
    grava(caminho, R"({"formato": "korva.parametros-venda", "versao": 1, "empresa": 2,
        "colunas": {"DIAS_DATA_ROMANEIO": 9}})");
    const auto antes = linha(1);
    const auto listasAntes = listas(1);
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    tela.Ferramentas->EscolheArquivo = [&](bool, const QString&) {
        return QString::fromStdString(caminho.string());
    };
    Caixas caixas;
    QuandoModal<TF_ImportarParametros> importa([&](TF_ImportarParametros& dialogo) {
        FechaAoSair fecha{dialogo};
        // There is one difference row, for the file's one column.
        EXPECT_EQ(dialogo.grdDiferencas->rowCount(), 1) << Linhas(*dialogo.grdDiferencas);
        dialogo.btnAplicar->click();
    });
    tela.Ferramentas->B_ImportaParametros->click();
    ASSERT_TRUE(importa.rodou());
    // Aplicar writes the value into the open record only.
    EXPECT_EQ(tela.MainTable->FieldByName("DIAS_DATA_ROMANEIO").AsInteger(), 9);
    // Nothing reaches the database before the save.
    EXPECT_EQ(linha(1), antes);
    // The screen's save stores 9. The lists stay as they were, since a version 1 file has none.
    tela.B_Grava->click();
    EXPECT_FALSE(tela.isVisible()) << Vistas(caixas);
    EXPECT_EQ(linha(1).at("DIAS_DATA_ROMANEIO"), std::optional<std::string>("9"));
    EXPECT_EQ(listas(1), listasAntes);
}

TEST_F(FerramentasTest, TheImportShowsTheRowsItAddsAndRemovesBesideTheParameters) {
    // The file keeps ADMIN, drops VENDAS and adds FATURAMENTO to company 1's order-removal
    // users, and changes the note; the other lists are not in it.
    const std::filesystem::path caminho = arquivo("listas.json");
    grava(caminho, R"({"formato": "korva.parametros-venda", "versao": 2, "empresa": 1,
        "colunas": {"OBSERVACAO": "Nova observação."},
        "tabelas": {"KORVA_VEN.PERMISSAO_REMOVER_PEDIDO_ROM": [{"USUARIO": "ADMIN"},
                    {"USUARIO": "FATURAMENTO"}]}})");
    // The expected lists start as company 1's current ones. Only the two entries the file touches
    // are replaced after the import.
    auto esperadas = listas(1);
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    tela.Ferramentas->EscolheArquivo = [&](bool, const QString&) {
        return QString::fromStdString(caminho.string());
    };
    Caixas caixas;
    QuandoModal<TF_ImportarParametros> importa([&](TF_ImportarParametros& dialogo) {
        FechaAoSair fecha{dialogo};
        const QTableWidget& grade = *dialogo.grdDiferencas;
        // Three rows: the note, then the added row, then the removed row.
        ASSERT_EQ(grade.rowCount(), 3) << Linhas(grade);
        const QString lista = QStringLiteral("Usuários que removem pedido do romaneio");
        // Column 0 holds the caption, 1 the page, 2 the record's value and 3 the file's value. "—"
        // marks the side where the row does not exist.
        EXPECT_EQ(grade.item(0, 0)->text(), QStringLiteral("Observação do bloqueio de devolução"));
        EXPECT_EQ(grade.item(0, 3)->text(), QStringLiteral("Nova observação."));
        EXPECT_EQ(grade.item(1, 0)->text(), lista);
        EXPECT_EQ(grade.item(1, 2)->text(), QStringLiteral("—"));
        EXPECT_EQ(grade.item(1, 3)->text(), QStringLiteral("USUARIO: FATURAMENTO"));
        EXPECT_EQ(grade.item(2, 0)->text(), lista);
        EXPECT_EQ(grade.item(2, 1)->text(), QStringLiteral("Parâmetros Gerais"));
        EXPECT_EQ(grade.item(2, 2)->text(), QStringLiteral("USUARIO: VENDAS"));
        EXPECT_EQ(grade.item(2, 3)->text(), QStringLiteral("—"));
        // The summary counts no parameter and three list rows.
        EXPECT_EQ(dialogo.lblDiferencas->text(),
                  QStringLiteral("O arquivo \"listas.json\" muda 0 parâmetros e 3 linhas das "
                                 "listas deste registro:"));
        dialogo.btnAplicar->click();
    });
    // The id of the row the file keeps, read before the import.
    const db::Value idAdmin = escalar(
        "SELECT ID_PERMISSAO_REMOV_PEDIDO_ROM FROM KORVA_VEN.PERMISSAO_REMOVER_PEDIDO_ROM "
        "WHERE CODIGO_EMPRESA = 1 AND USUARIO = 'ADMIN'");
    tela.Ferramentas->B_ImportaParametros->click();
    ASSERT_TRUE(importa.rodou());
    // After the import the list holds ADMIN and FATURAMENTO, and the note is the file's.
    esperadas["KORVA_VEN.PERMISSAO_REMOVER_PEDIDO_ROM"] = {"USUARIO=ADMIN ",
                                                           "USUARIO=FATURAMENTO "};
    esperadas["OBSERVACAO"] = {"Nova observação."};
    EXPECT_EQ(listas(1), esperadas) << Vistas(caixas);
    // The kept row still has the same id, so it was not removed and inserted again.
    EXPECT_EQ(escalar("SELECT ID_PERMISSAO_REMOV_PEDIDO_ROM FROM "
                      "KORVA_VEN.PERMISSAO_REMOVER_PEDIDO_ROM WHERE CODIGO_EMPRESA = 1 AND "
                      "USUARIO = 'ADMIN'"),
              idAdmin)
        << "a linha que o arquivo mantém fica como estava";
    // The grid on the page shows the rows written.
    auto* grade = tela.findChild<GradeCompanheiraLigada*>(QStringLiteral("Q_RemocaoPedido"));
    ASSERT_NE(grade, nullptr);
    // The page's grid shows the two rows now written.
    EXPECT_EQ(grade->Query.RecordCount(), 2);
    ASSERT_FALSE(caixas.vistas().empty());
    // The final box counts one row added and one row removed.
    EXPECT_EQ(caixas.vistas().back().texto,
              QStringLiteral("Registro gravado com 0 parâmetros do arquivo; nas listas, 1 linhas "
                             "incluídas e 1 excluídas."));
}

// A refused file case: its name, the file's bytes and the exact Critical text expected.
struct ArquivoRecusado {
    const char* nome;
    QByteArray conteudo;
    QString mensagem;
};

void PrintTo(const ArquivoRecusado& caso, std::ostream* os) {
    *os << caso.nome;
}

// Every file here is refused before anything is applied. The cases cover an unknown column or
// table, a newer format, a list given as an object, a row from another company, a repeated user,
// another kind of file and text in a numeric column.
const ArquivoRecusado kRecusados[] = {
    {"ColunaDesconhecida",
     R"({"formato": "korva.parametros-venda", "versao": 1, "empresa": 1,
        "colunas": {"CONDICAO_DESCONTO": "C", "COLUNA_DE_OUTRO_SISTEMA": 1}})",
     QStringLiteral("O arquivo \"recusado.json\" traz colunas que este sistema não conhece: "
                    "COLUNA_DE_OUTRO_SISTEMA. Nenhum valor foi importado.")},
    {"VersaoMaisNova",
     R"({"formato": "korva.parametros-venda", "versao": 3, "empresa": 1,
        "colunas": {"CONDICAO_DESCONTO": "C"}})",
     QStringLiteral("O arquivo \"recusado.json\" está no formato 3, mais novo que o formato 2 "
                    "que este sistema lê. Atualize o sistema antes de importá-lo. Nenhum valor "
                    "foi importado.")},
    {"TabelaDesconhecida",
     R"({"formato": "korva.parametros-venda", "versao": 2, "empresa": 1,
        "colunas": {"CONDICAO_DESCONTO": "C"},
        "tabelas": {"KORVA_VEN.PERMISSAO_CANCELAR_ROMANEIO": [{"USUARIO": "VENDAS"}],
                    "KORVA_VEN.TABELA_DE_OUTRO_SISTEMA": [{"USUARIO": "VENDAS"}]}})",
     QStringLiteral("O arquivo \"recusado.json\" traz tabelas que este sistema não conhece: "
                    "KORVA_VEN.TABELA_DE_OUTRO_SISTEMA. Nenhum valor foi importado.")},
    {"ColunaDesconhecidaNumaLista",
     R"({"formato": "korva.parametros-venda", "versao": 2, "empresa": 1,
        "colunas": {"CONDICAO_DESCONTO": "C"},
        "tabelas": {"KORVA_VEN.PERMISSAO_CANCELAR_ROMANEIO":
                    [{"USUARIO": "VENDAS", "SENHA_DO_USUARIO": "x"}]}})",
     QStringLiteral("O arquivo \"recusado.json\" traz colunas que este sistema não conhece: "
                    "KORVA_VEN.PERMISSAO_CANCELAR_ROMANEIO.SENHA_DO_USUARIO. Nenhum valor foi "
                    "importado.")},
    {"ListaQueNaoEhLista",
     R"({"formato": "korva.parametros-venda", "versao": 2, "empresa": 1,
        "colunas": {"CONDICAO_DESCONTO": "C"},
        "tabelas": {"KORVA_VEN.PERMISSAO_CANCELAR_ROMANEIO": {"USUARIO": "VENDAS"}}})",
     QStringLiteral("O arquivo \"recusado.json\" traz valores que não cabem nas suas colunas: "
                    "KORVA_VEN.PERMISSAO_CANCELAR_ROMANEIO. Nenhum valor foi importado.")},
    {"ListaCitandoEstacaoDeOutraEmpresa",
     R"({"formato": "korva.parametros-venda", "versao": 2, "empresa": 1,
        "colunas": {"CONDICAO_DESCONTO": "C"},
        "tabelas": {"KORVA_VEN.PARAMETROS_ESTACAO_EXPEDICAO": [{"ID_PARAMETRO_BALANCA": 1,
                    "PERMITE_CAIXARIA": 1, "PERMITE_CARNE_COM_OSSO": 0}]}})",
     QStringLiteral("O arquivo \"recusado.json\" traz listas que não cabem nesta empresa: "
                    "Estações de trabalho permitidas na expedição: ID_PARAMETRO_BALANCA: 1 é de "
                    "outra empresa. Nenhum valor foi importado.")},
    {"UsuarioRepetidoNumaLista",
     R"({"formato": "korva.parametros-venda", "versao": 2, "empresa": 1,
        "colunas": {"CONDICAO_DESCONTO": "C"},
        "tabelas": {"KORVA_VEN.PERMISSAO_CANCELAR_ROMANEIO": [{"USUARIO": "VENDAS"},
                    {"USUARIO": "VENDAS"}]}})",
     QStringLiteral("O arquivo \"recusado.json\" traz listas que não cabem nesta empresa: "
                    "Usuários que cancelam romaneio: USUARIO: VENDAS aparece mais de uma vez. "
                    "Nenhum valor foi importado.")},
    {"OutroArquivo", R"({"nome": "qualquer"})",
     QStringLiteral("O arquivo \"recusado.json\" não é um arquivo de parâmetros do módulo de "
                    "vendas. Nenhum valor foi importado.")},
    {"TextoNumaColunaNumerica",
     R"({"formato": "korva.parametros-venda", "versao": 1, "empresa": 1,
        "colunas": {"CONDICAO_DESCONTO": "C", "DIAS_DATA_ROMANEIO": "cinco"}})",
     QStringLiteral("O arquivo \"recusado.json\" traz valores que não cabem nas suas colunas: "
                    "DIAS_DATA_ROMANEIO. Nenhum valor foi importado.")},
};

class ImportacaoRecusadaTest : public FerramentasTest,
                               public ::testing::WithParamInterface<ArquivoRecusado> {};

TEST_P(ImportacaoRecusadaTest, AFileRefusedChangesNothing) {
    const ArquivoRecusado& caso = GetParam();
    const std::filesystem::path caminho = arquivo("recusado.json");
    grava(caminho, caso.conteudo);
    const auto antes = linha(2);
    const auto listasAntes = listas(2);
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(2);
    // The open record's values before the import, so the in-memory record can be shown unchanged
    // as well as the tables.
    const ValoresParametros registroAntes = ValoresDoRegistro(*tela.MainTable);
    tela.Ferramentas->EscolheArquivo = [&](bool, const QString&) {
        return QString::fromStdString(caminho.string());
    };
    Caixas caixas;
    QuandoModal<TF_ImportarParametros> importa(
        [](TF_ImportarParametros& dialogo) { dialogo.btnAplicar->click(); });
    tela.Ferramentas->B_ImportaParametros->click();
    // The differences dialog never opens, because the file is refused before it.
    EXPECT_FALSE(importa.rodou());
    // Exactly one box, with the case's text and the Critical icon.
    ASSERT_EQ(caixas.vistas().size(), 1u);
    EXPECT_EQ(caixas.vistas()[0].texto, caso.mensagem);
    EXPECT_EQ(caixas.vistas()[0].icone, QMessageBox::Critical);
    // Neither the open record nor the stored record and lists changed.
    EXPECT_EQ(ValoresDoRegistro(*tela.MainTable), registroAntes);
    EXPECT_EQ(linha(2), antes);
    EXPECT_EQ(listas(2), listasAntes);
}

// Each refused file runs as its own test, named after its case.
INSTANTIATE_TEST_SUITE_P(Arquivos, ImportacaoRecusadaTest, ::testing::ValuesIn(kRecusados),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace korva::parametros::testing
