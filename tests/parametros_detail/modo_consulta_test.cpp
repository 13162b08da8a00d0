// A user without the alter right writes nothing, whatever he does on the detail screen: the
// test walks every page, sub-page and dialog it finds (so that pages added later are walked
// too), clicks every enabled button and check box, presses F3 and Enter on every control and
// property-grid row, types into every editable control, answers "Sim" or "OK" to every box,
// chooses the first row of every lookup, and closes the screen answering "Sim". Every table of
// the database is the same before and after; each action after which a table changed is named.
#include <sqlite3.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "db/connection.h"
#include "detalhe_fixture.h"
#include "framework/controls/property_grid.h"
#include "framework/forms/detail_grid.h"
#include "framework/lookup/pesquisa_global.h"
#include "framework/message_box.h"
#include "parametros/ferramentas/ferramentas_detalhe.h"

namespace korva::parametros::testing {
namespace {

// Every table's rows as text, sorted: compared whole before and after.
using Despejo = std::map<std::string, std::vector<std::string>>;
// Ends every column=value pair of a dumped row, the last one included, so Partes finds one piece
// per column.
constexpr const char* kSeparador = " | ";

// A separate read-only SQLite connection to the same file the session writes to, used to snapshot
// every table and to notice commits made by other connections.
class LeitorBanco {
  public:
    explicit LeitorBanco(const std::string& arquivo) {
        // A database that does not open throws, so the test fails before anything is walked.
        if (sqlite3_open_v2(arquivo.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            throw std::runtime_error("o banco não abriu para leitura");
        }
        // Takes the starting data_version, so the first mudou() reports only commits made after
        // construction.
        versao_ = versao();
    }
    ~LeitorBanco() { sqlite3_close(db_); }
    // Copying is deleted because two copies would close the same handle twice.
    LeitorBanco(const LeitorBanco&) = delete;
    LeitorBanco& operator=(const LeitorBanco&) = delete;

    // True when another connection committed since the last call.
    bool mudou() {
        const long long agora = versao();
        const bool mudou = agora != versao_;
        // Keeping the new value makes each call report only the commits since the previous call.
        versao_ = agora;
        return mudou;
    }

    Despejo despeja() {
        Despejo despejo;
        for (const std::vector<std::string>& tabela :
             linhas("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
            std::vector<std::string> colunas;
            for (const std::vector<std::string>& coluna :
                 linhas("SELECT name FROM pragma_table_info('" + tabela[0] + "')")) {
                colunas.push_back(coluna[0]);
            }
            std::vector<std::string> conteudo;
            for (const std::vector<std::string>& linha :
                 linhas("SELECT * FROM \"" + tabela[0] + "\"")) {
                std::string texto;
                for (std::size_t i = 0; i < linha.size(); ++i) {
                    // For example, the row (1, 'A') of columns CODIGO and NOME gives "CODIGO=1 |
                    // NOME=A | ".
                    texto += colunas.at(i) + "=" + linha[i] + kSeparador;
                }
                conteudo.push_back(std::move(texto));
            }
            // Sorting makes the comparison ignore row order, which SELECT * does not fix, and
            // gives set_difference in Diferencas the sorted input it needs.
            std::sort(conteudo.begin(), conteudo.end());
            despejo[tabela[0]] = std::move(conteudo);
        }
        return despejo;
    }

  private:
    long long versao() { return std::stoll(linhas("PRAGMA data_version").at(0).at(0)); }

    // Steps through every result row and reads each column as text, with NULL written as "<nulo>";
    // a statement that fails to prepare throws with SQLite's message, while a failing step simply
    // ends the rows.
    std::vector<std::vector<std::string>> linhas(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(db_));
        }
        std::vector<std::vector<std::string>> resultado;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::vector<std::string> linha;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                const auto* texto = sqlite3_column_text(stmt, i);
                linha.emplace_back(texto ? reinterpret_cast<const char*>(texto) : "<nulo>");
            }
            resultado.push_back(std::move(linha));
        }
        sqlite3_finalize(stmt);
        return resultado;
    }

    sqlite3* db_ = nullptr;
    long long versao_ = 0;
};

// Splits a dumped row into its column=value pairs and drops any text after the last separator:
// "A=1 | B=2 | " gives {"A=1", "B=2"}, and a line with no separator gives an empty list.
std::vector<std::string> Partes(const std::string& linha) {
    std::vector<std::string> partes;
    std::size_t inicio = 0;
    for (std::size_t fim; (fim = linha.find(kSeparador, inicio)) != std::string::npos;
         inicio = fim + std::string(kSeparador).size()) {
        partes.push_back(linha.substr(inicio, fim - inicio));
    }
    return partes;
}

// Starts with the first pair, so the report names the row, then adds "old -> new" for each
// position that differs, cut to 80 characters: "ID=1 | X=a | " against "ID=1 | X=b | " gives
// "ID=1: X=a -> X=b; ". Positions past the shorter row are not compared.
std::string ColunasMudadas(const std::string& antes, const std::string& depois) {
    const std::vector<std::string> a = Partes(antes);
    const std::vector<std::string> d = Partes(depois);
    std::string texto = a.empty() ? std::string() : a[0] + ": ";
    for (std::size_t i = 0; i < std::min(a.size(), d.size()); ++i) {
        if (a[i] != d[i]) texto += a[i].substr(0, 80) + " -> " + d[i].substr(0, 80) + "; ";
    }
    return texto;
}

// The tables whose rows differ, with a few of the rows gone and come.
std::string Diferencas(const Despejo& antes, const Despejo& depois) {
    std::ostringstream out;
    // The union of the table names, so a table that was created or dropped is reported too, with
    // its missing side treated as empty.
    std::set<std::string> nomes;
    for (const auto& [nome, _] : antes) nomes.insert(nome);
    for (const auto& [nome, _] : depois) nomes.insert(nome);
    for (const std::string& nome : nomes) {
        const auto a = antes.find(nome);
        const auto d = depois.find(nome);
        const std::vector<std::string> vazio;
        const auto& linhasAntes = a == antes.end() ? vazio : a->second;
        const auto& linhasDepois = d == depois.end() ? vazio : d->second;
        if (linhasAntes == linhasDepois) continue;
        std::vector<std::string> sairam, vieram;
        // Both set_difference calls rely on the sorted rows from despeja; identical rows count
        // once for each copy.
        std::set_difference(linhasAntes.begin(), linhasAntes.end(), linhasDepois.begin(),
                            linhasDepois.end(), std::back_inserter(sairam));
        std::set_difference(linhasDepois.begin(), linhasDepois.end(), linhasAntes.begin(),
                            linhasAntes.end(), std::back_inserter(vieram));
        out << "  tabela " << nome << ": " << sairam.size() << " linha(s) a menos, "
            << vieram.size() << " a mais\n";
        // One row gone and one row come is read as one row changed.
        if (sairam.size() == 1 && vieram.size() == 1) {
            // One row changed: its changed columns.
            out << "    " << ColunasMudadas(sairam[0], vieram[0]) << "\n";
            continue;
        }
        // Otherwise at most two rows of each kind, each cut to 300 characters, keep the report
        // short.
        for (std::size_t i = 0; i < std::min<std::size_t>(2, sairam.size()); ++i) {
            out << "    - " << sairam[i].substr(0, 300) << "\n";
        }
        for (std::size_t i = 0; i < std::min<std::size_t>(2, vieram.size()); ++i) {
            out << "    + " << vieram[i].substr(0, 300) << "\n";
        }
    }
    return out.str();
}

QString Nome(const QWidget& widget) {
    const QString nome = widget.objectName();
    // An unnamed widget is shown by its class name.
    return nome.isEmpty() ? QString::fromUtf8(widget.metaObject()->className()) : nome;
}

// Where a widget sits: its window and its named ancestors.
std::string Caminho(const QWidget& widget) {
    QStringList partes;
    for (const QWidget* w = &widget; w; w = w->parentWidget()) {
        // Keeps only named ancestors and the window itself. An edit "ED_X" in an unnamed frame on
        // page "PG_A" gives "<window>/PG_A/ED_X".
        if (!w->objectName().isEmpty() || w->isWindow()) partes.prepend(Nome(*w));
        // Stops at the window, so the parents of a dialog do not appear.
        if (w->isWindow()) break;
    }
    return partes.join(QLatin1Char('/')).toStdString();
}

void Foca(QWidget& widget) {
    // The focus comes as from a Tab, and processing events lets focus handlers run before any key
    // is sent.
    widget.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

bool DentroDe(const QWidget& widget, const QWidget& janela, const char* classe) {
    // Tests only the ancestors strictly between the widget and janela; neither the widget nor
    // janela itself is tested.
    for (const QWidget* w = widget.parentWidget(); w && w != &janela; w = w->parentWidget()) {
        if (w->inherits(classe)) return true;
    }
    return false;
}

// Walks the windows as they open. A periodic watch answers message boxes ("Sim", else "OK"),
// chooses the first row of a lookup, and walks any other modal window that opens, then closes
// it; a window class is walked once, at most kProfundidade windows deep.
class Percurso {
  public:
    // The deepest nesting of windows that is walked; a window opened deeper is only closed.
    static constexpr int kProfundidade = 4;

    explicit Percurso(LeitorBanco& banco) : banco_(banco) {
        // Every 10 ms the timer calls observa, and it also fires inside the nested event loops of
        // modal windows, so the watch keeps working while a modal window waits.
        vigia_.setInterval(10);
        QObject::connect(&vigia_, &QTimer::timeout, [this] { observa(); });
        vigia_.start();
    }

    // The database as the walk starts: each change is told against it.
    void Inicia() { ultimo_ = banco_.despeja(); }

    // Each action after which the database changed, with the tables it changed.
    const std::vector<std::string>& Escritas() const { return escritas_; }
    const std::set<std::string>& Percorridas() const { return percorridas_; }
    const std::set<std::string>& Vistas() const { return vistas_; }
    int Acoes() const { return acoes_; }
    bool Terminou() const { return terminou_; }

  private:
    void observa() {
        // A popup such as a menu or a combo list is closed first, one on each tick.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        if (auto* caixa = qobject_cast<QMessageBox*>(modal)) {
            caixas_.push_back(caixa->text().toStdString());
            // "Sim" (Yes) is preferred, then OK; a box that has neither is rejected.
            QAbstractButton* botao = caixa->button(QMessageBox::Yes);
            if (!botao) botao = caixa->button(QMessageBox::Ok);
            if (botao) {
                botao->click();
            } else {
                caixa->reject();
            }
            return;
        }
        if (auto* pesquisa = qobject_cast<framework::TF_PesquisaGlobalXE*>(modal)) {
            // The first row is confirmed only when the lookup's query is open and has rows;
            // otherwise the lookup is cancelled.
            if (pesquisa->query.Active() && !pesquisa->query.IsEmpty()) {
                pesquisa->query.First();
                pesquisa->B_OK->click();
            } else {
                pesquisa->B_Cancela->click();
            }
            return;
        }
        // A file chooser is the user's own file system: the walk never writes there.
        if (auto* arquivo = qobject_cast<QFileDialog*>(modal)) {
            arquivo->reject();
            return;
        }
        // A window already being walked is not started again on later ticks.
        if (std::find(emPercurso_.begin(), emPercurso_.end(), modal) != emPercurso_.end()) return;
        emPercurso_.push_back(modal);
        vistas_.insert(modal->metaObject()->className());
        // A timer of its own: this watch goes on answering boxes during the walk.
        QTimer::singleShot(0, modal, [this, modal, janela = QPointer<QWidget>(modal)] {
            const std::string classe = janela->metaObject()->className();
            if (auto* tela = qobject_cast<TF_ParametrosVendaDetalhe*>(janela.data())) {
                // The read-only showing ran its show to the last step.
                EXPECT_TRUE(tela->vValidaObjetoCustoDaContaContabil);
                EXPECT_EQ(tela->MainTable->State(), db::DataSetState::Browse);
                // The walk lists every page's widgets: the pages not shown yet are built now,
                // under the read-only form.
                tela->ConstroiPaginas();
            }
            // A class is walked only the first time and only below the depth limit; in every case
            // the window is then closed.
            if (profundidade_ < kProfundidade && percorridas_.insert(classe).second) {
                percorre(*janela);
            }
            if (janela) fecha(*janela);
            std::erase(emPercurso_, modal);
            // The flag is set when a window finishes while no walk is running; the test reads it
            // to know that the walk reached its end.
            if (profundidade_ == 0) terminou_ = true;
        });
    }

    // Closes through &Sair when a detail form shows that button enabled, then through close(), and
    // finally rejects a dialog that is still visible; the first two are recorded because a close
    // may save.
    void fecha(QWidget& janela) {
        ativa(janela);
        if (auto* form = qobject_cast<framework::TCF_DetailGridXE*>(&janela);
            form && form->B_Sair->isVisible() && form->B_Sair->isEnabled()) {
            registra(janela, "fecha pelo &Sair", [&] { form->B_Sair->click(); });
        }
        if (janela.isVisible()) registra(janela, "fecha", [&] { janela.close(); });
        if (auto* dialogo = qobject_cast<QDialog*>(&janela); dialogo && dialogo->isVisible()) {
            dialogo->reject();
        }
    }

    static void ativa(QWidget& janela) {
        // Focus and keys reach the window only when it is the active window.
        if (janela.isActiveWindow()) return;
        janela.activateWindow();
        QApplication::setActiveWindow(&janela);
        QApplication::processEvents();
    }

    // Runs one action and names it when the database changed after it.
    template <typename F>
    void registra(const QWidget& widget, const std::string& acao, F&& faz) {
        // Every action is counted, even one that returns without doing anything.
        ++acoes_;
        faz();
        QApplication::processEvents();
        // The costly dump runs only when data_version moved. The new dump then becomes the base,
        // so each write is reported once, under the action that caused it.
        if (!banco_.mudou()) return;
        const Despejo agora = banco_.despeja();
        escritas_.push_back(Caminho(widget) + " [" + acao + "]\n" + Diferencas(ultimo_, agora));
        ultimo_ = agora;
    }

    void percorre(QWidget& janela) {
        ++profundidade_;
        std::vector<QPointer<QWidget>> widgets;
        for (QWidget* w : janela.findChildren<QWidget*>()) {
            // Keeps only the widgets of this window, leaving out those of windows it opens; the
            // QPointer lets the loops skip widgets that an action deleted.
            if (w->window() == &janela) widgets.emplace_back(w);
        }
        // Keys and typing first, then check boxes, then buttons: a button may close the window.
        for (const auto& w : widgets) {
            if (!janela.isVisible()) break;
            if (w) teclas(*w, janela);
        }
        // Pass 0 clicks the checkable buttons, pass 1 the others.
        for (int passada : {0, 1}) {
            for (const auto& w : widgets) {
                if (!janela.isVisible()) break;
                auto* botao = qobject_cast<QAbstractButton*>(w.data());
                if (!botao || botao->isCheckable() != (passada == 0)) continue;
                clica(*botao, janela);
            }
        }
        --profundidade_;
    }

    // Whether the user reaches the widget: its page in front, shown and enabled.
    static bool Alcancavel(QWidget& widget) {
        MostraPagina(widget);
        return widget.isVisible() && widget.isEnabled();
    }

    void teclas(QWidget& widget, QWidget& janela) {
        // A row of a property grid is reached through the grid, in linhas.
        if (DentroDe(widget, janela, "korva::framework::DBPropertyGrid")) return;
        if (!Alcancavel(widget)) return;
        ativa(janela);
        if (auto* abas = qobject_cast<QTabBar*>(&widget)) {
            // Each tab is selected in turn, and each selection is recorded as an action.
            for (int i = 0; i < abas->count(); ++i) {
                registra(widget, "aba " + abas->tabText(i).toStdString(),
                         [&] { abas->setCurrentIndex(i); });
            }
            return;
        }
        if (auto* grade = qobject_cast<framework::DBPropertyGrid*>(&widget)) {
            linhas(*grade, janela);
            return;
        }
        // Widgets that take no focus are skipped here, and so are buttons, which are clicked later
        // in clica.
        if (widget.focusPolicy() == Qt::NoFocus || qobject_cast<QAbstractButton*>(&widget)) return;
        if (auto* vista = qobject_cast<QAbstractItemView*>(&widget)) {
            grade(*vista, janela);
            return;
        }
        if (DentroDe(widget, janela, "QAbstractSpinBox") || DentroDe(widget, janela, "QComboBox")) {
            return;  // the line edit inside is reached through its owner
        }
        teclasEmControle(widget, janela);
    }

    void teclasEmControle(QWidget& widget, QWidget& janela) {
        for (const auto& [tecla, nome] :
             {std::pair{Qt::Key_F3, "F3"}, std::pair{Qt::Key_Return, "Enter"}}) {
            // The loop stops as soon as a key hid the widget or closed the window.
            if (!widget.isVisible() || !widget.isEnabled() || !janela.isVisible()) return;
            ativa(janela);
            registra(widget, nome, [&] {
                Foca(widget);
                QTest::keyClick(&widget, tecla);
            });
        }
        const bool digitavel =
            qobject_cast<QLineEdit*>(&widget) || qobject_cast<QAbstractSpinBox*>(&widget) ||
            qobject_cast<QPlainTextEdit*>(&widget) || qobject_cast<QTextEdit*>(&widget);
        auto* combo = qobject_cast<QComboBox*>(&widget);
        if (!digitavel && !combo) return;
        if (!widget.isVisible() || !widget.isEnabled() || !janela.isVisible()) return;
        ativa(janela);
        registra(widget, "digita e sai", [&] {
            Foca(widget);
            // A combo that cannot be edited gets Down, which changes its choice; the other
            // controls get "1". Moving the focus away afterwards runs their exit handlers.
            if (combo && !combo->isEditable()) {
                QTest::keyClick(&widget, Qt::Key_Down);
            } else {
                QTest::keyClicks(&widget, QStringLiteral("1"));
            }
            sai(widget);
        });
    }

    void linhas(framework::DBPropertyGrid& grade, QWidget& janela) {
        // Every row is expanded first, so the rows under a collapsed parent are reached too.
        grade.ExpandeTudo();
        for (framework::PropertyGridRow* linha : grade.Linhas()) {
            if (!janela.isVisible()) return;
            if (!linha->Visivel()) continue;
            const std::string nome = "linha " + linha->Nome();
            for (const auto& [tecla, acao] :
                 {std::pair{Qt::Key_F3, "F3"}, std::pair{Qt::Key_Return, "Enter"}}) {
                ativa(janela);
                registra(grade, nome + " " + acao, [&, tecla = tecla] {
                    // A row that cannot take the focus skips the action, which is still counted.
                    if (!linha->Foca()) return;
                    QTest::keyClick(linha->Editor(), tecla);
                });
            }
            ativa(janela);
            registra(grade, nome + " digita e sai", [&] {
                if (!linha->Foca()) return;
                QWidget* editor = linha->Editor();
                if (auto* combo = qobject_cast<QComboBox*>(editor); combo && !combo->isEditable()) {
                    QTest::keyClick(editor, Qt::Key_Down);
                } else {
                    QTest::keyClicks(editor, QStringLiteral("1"));
                }
                sai(*editor);
            });
            // The row's button is clicked only when the row reports it enabled.
            if (QToolButton* botao = linha->Botao(); botao && linha->BotaoHabilitado()) {
                ativa(janela);
                registra(grade, nome + " botão", [&] {
                    if (linha->Foca()) linha->ClicaBotao();
                });
            }
        }
    }

    void grade(QAbstractItemView& vista, QWidget& janela) {
        QAbstractItemModel* modelo = vista.model();
        // Only row 0 is acted on. Each column whose cell is on screen is clicked and typed into,
        // then the first cell is double-clicked.
        if (modelo && modelo->rowCount() > 0 && modelo->columnCount() > 0) {
            for (int coluna = 0; coluna < modelo->columnCount(); ++coluna) {
                if (!janela.isVisible()) return;
                const QModelIndex celula = modelo->index(0, coluna);
                const QRect area = vista.visualRect(celula);
                // A hidden column, or one scrolled out of view, has an empty rect and is skipped.
                if (area.isEmpty()) continue;
                ativa(janela);
                registra(vista, "clique na coluna " + std::to_string(coluna), [&] {
                    QTest::mouseClick(vista.viewport(), Qt::LeftButton, {}, area.center());
                });
                if (!janela.isVisible()) return;
                registra(vista, "digita na coluna " + std::to_string(coluna), [&] {
                    Foca(vista);
                    QTest::keyClicks(&vista, QStringLiteral("1"));
                    QTest::keyClick(&vista, Qt::Key_Return);
                });
            }
            const QModelIndex primeira = modelo->index(0, 0);
            const QPoint ponto = vista.visualRect(primeira).center();
            if (janela.isVisible()) {
                ativa(janela);
                registra(vista, "duplo clique", [&] {
                    QTest::mouseClick(vista.viewport(), Qt::LeftButton, {}, ponto);
                    QTest::mouseDClick(vista.viewport(), Qt::LeftButton, {}, ponto);
                });
            }
        }
        // These keys are sent even when the model has no rows.
        for (const auto& [tecla, nome] :
             {std::pair{Qt::Key_F3, "F3"}, std::pair{Qt::Key_Return, "Enter"},
              std::pair{Qt::Key_Insert, "Insert"}, std::pair{Qt::Key_Delete, "Delete"},
              std::pair{Qt::Key_Down, "seta abaixo"}}) {
            if (!janela.isVisible() || !vista.isVisible()) return;
            ativa(janela);
            registra(vista, nome, [&, tecla = tecla] {
                Foca(vista);
                QTest::keyClick(&vista, tecla);
            });
        }
    }

    void clica(QAbstractButton& botao, QWidget& janela) {
        auto* form = qobject_cast<framework::TCF_DetailGridXE*>(&janela);
        // &Sair is left to fecha, so the window closes only after everything else was tried.
        if (form && &botao == form->B_Sair) return;  // the close comes last
        // The tab bar's scroll arrows and the toolbar's extension hold no action of ours.
        if (botao.objectName().isEmpty() &&
            (DentroDe(botao, janela, "QTabBar") || DentroDe(botao, janela, "QToolBar"))) {
            return;
        }
        if (!Alcancavel(botao)) return;
        // A check box is clicked on and off: ticking and unticking run different rules.
        for (int vez = 0; vez < (qobject_cast<QCheckBox*>(&botao) ? 2 : 1); ++vez) {
            if (!janela.isVisible() || !botao.isVisible() || !botao.isEnabled()) return;
            ativa(janela);
            registra(botao, vez == 0 ? "clique" : "segundo clique", [&] { botao.click(); });
        }
    }

    static void sai(QWidget& widget) {
        // Finds the next control in the focus chain that takes focus, is enabled and visible, and
        // lies in the same window; if the chain leads back to the widget, the focus stays where it
        // is.
        QWidget* outro = widget.nextInFocusChain();
        while (outro && outro != &widget &&
               (outro->focusPolicy() == Qt::NoFocus || !outro->isEnabled() || !outro->isVisible() ||
                outro->window() != widget.window())) {
            outro = outro->nextInFocusChain();
        }
        if (outro && outro != &widget) outro->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    LeitorBanco& banco_;
    Despejo ultimo_;
    QTimer vigia_;
    // The windows whose walk is pending or running.
    std::vector<QWidget*> emPercurso_;
    // The class names of the windows walked; vistas_ also holds those only seen.
    std::set<std::string> percorridas_;
    std::set<std::string> vistas_;
    std::vector<std::string> escritas_;
    std::vector<std::string> caixas_;
    // How many walks are nested right now, compared with kProfundidade.
    int profundidade_ = 0;
    int acoes_ = 0;
    bool terminou_ = false;
};

class ModoConsultaTest : public DetalheTest {};

TEST_F(ModoConsultaTest, AUserWithoutTheAlterRightWritesNothingWhateverHeDoes) {
    // Logs in as the user without the alter right, then opens the list on company 1.
    entraComo("CONSULTA");
    lista_ = std::make_unique<TF_ParametrosVenda>(&sessao_->DBXConnection);
    lista_->show();
    ASSERT_TRUE(lista_->MainTable.Locate("CODIGO_EMPRESA", db::Value(1)));

    LeitorBanco banco(banco_);
    // Taken before any action and compared at the end, apart from the per-action reports.
    const Despejo antes = banco.despeja();
    Percurso percurso(banco);
    percurso.Inicia();
    // The walk runs while this call does: the watch picks up the detail screen once it becomes the
    // active modal window, and by the time the call returns that window is closed.
    lista_->btnAlteraClick();
    QApplication::processEvents();

    EXPECT_TRUE(percurso.Terminou());
    EXPECT_TRUE(percurso.Percorridas().contains("korva::parametros::TF_ParametrosVendaDetalhe"));
    // No transaction is left open either.
    EXPECT_FALSE(sessao_->DBXConnection.InTransaction());
    std::string escritas;
    for (const std::string& e : percurso.Escritas()) escritas += e;
    EXPECT_TRUE(percurso.Escritas().empty()) << "Gravado pelo usuário de consulta:\n" << escritas;
    const Despejo depois = banco.despeja();
    EXPECT_TRUE(antes == depois) << Diferencas(antes, depois);
    std::string janelas;
    for (const std::string& j : percurso.Vistas()) janelas += j + " ";
    // Prints the number of actions and the window classes seen, so a walk that stopped short can
    // be spotted.
    std::cout << "[ percurso ] " << percurso.Acoes() << " ações; janelas: " << janelas << "\n";
}

// The administrator's tools that only read stay usable; the copy and the import, which write
// into the record, are off, and refuse when reached all the same.
TEST_F(ModoConsultaTest, TheToolsThatWriteAreRefusedAndThoseThatReadWork) {
    entraComo("CONSULTA");
    lista_ = std::make_unique<TF_ParametrosVenda>(&sessao_->DBXConnection);
    lista_->show();
    ASSERT_TRUE(lista_->MainTable.Locate("CODIGO_EMPRESA", db::Value(1)));
    LeitorBanco banco(banco_);
    const Despejo antes = banco.despeja();
    // The export file goes into the test's folder, not into the user's files.
    const QString arquivo = QString::fromStdString((pasta_ / "consulta.json").string());
    Caixas caixas;
    // The callback runs on the detail screen once it opens.
    QuandoDetalhe consulta([&](TF_ParametrosVendaDetalhe& tela) {
        FerramentasDetalhe& ferramentas = *tela.Ferramentas;
        EXPECT_TRUE(ferramentas.B_LocalizaParametro->isEnabled());
        EXPECT_TRUE(ferramentas.B_HistoricoAlteracoes->isEnabled());
        EXPECT_TRUE(ferramentas.B_ComparaEmpresa->isEnabled());
        EXPECT_TRUE(ferramentas.B_ExportaParametros->isEnabled());
        EXPECT_FALSE(ferramentas.B_CopiaEmpresa->isEnabled());
        EXPECT_FALSE(ferramentas.B_ImportaParametros->isEnabled());
        // Replacing the chooser avoids a file dialog; export and import both get this path.
        ferramentas.EscolheArquivo = [&](bool, const QString&) { return arquivo; };
        ferramentas.ExportaClick();
        EXPECT_TRUE(QFile::exists(arquivo));
        // Called directly although their buttons are disabled, to check that each refuses on its
        // own.
        ferramentas.ImportaClick();
        ferramentas.CopiaClick();
        tela.B_Sair->click();
    });
    lista_->btnAlteraClick();
    ASSERT_TRUE(consulta.rodou());
    // Three boxes in the order of the calls: the export's information, then the refusals of import
    // and copy.
    ASSERT_EQ(caixas.vistas().size(), 3u);
    EXPECT_EQ(caixas.vistas()[0].icone, QMessageBox::Information);
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(caixas.vistas()[i].texto, QString::fromUtf8(framework::kSemPermissaoAlterar));
    }
    const Despejo depois = banco.despeja();
    EXPECT_TRUE(antes == depois) << Diferencas(antes, depois);
}

}  // namespace
}  // namespace korva::parametros::testing
