/*
 * Builds the list form's toolbar from a table of buttons and puts a read-only grid over MainTable
 * under it. It also adds a popup menu whose "Localizar" and "LimparFiltro" items are wired to the
 * form's filter panel. MainTable's after-open, after-post and after-delete events go to virtual
 * handlers. By default each handler calls AtualizaBotoes, which keeps the row buttons in step with
 * whether a current row exists. Each button click runs its virtual handler through RunHandler.
 */
#include "framework/forms/entry_grid.h"

#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "framework/controls/db_grid.h"
#include "framework/forms/filter_panel.h"
#include "framework/forms/popup_menu.h"
#include "framework/forms/toolbar_button.h"
#include "framework/handler_guard.h"
#include "framework/main_connection.h"

namespace korva::framework {

namespace {

// Consecutive buttons of different groups get a separator between them.
enum class Grupo { Registro, Consulta, Fechar };

// One toolbar button: its description, its group, whether it starts visible, the member that
// receives it and the handler its click runs.
struct BotaoLista {
    BotaoBarra botao;
    Grupo grupo;
    bool visivel;
    QToolButton* TCF_EntryGridXE::*membro;
    void (TCF_EntryGridXE::*clique)();
};

}  // namespace

TCF_EntryGridXE::TCF_EntryGridXE(db::Connection* connection, QWidget* parent)
    : TCF_Global_FormXE(parent),
      MainTable(connection ? connection : MainConnectionOrNull()),
      dsMainTable(&MainTable) {
    setObjectName(QStringLiteral("TCF_EntryGridXE"));
    MainTable.SetName("MainTable");

    // The handlers are protected members: the table reaches them through a local subclass.
    struct Acesso : TCF_EntryGridXE {
        static const std::vector<BotaoLista>& botoes() {
            static const std::vector<BotaoLista> table = {
                {{"btnNovo", "&Novo", "Cria um novo registro"},
                 Grupo::Registro,
                 true,
                 &Acesso::btnNovo,
                 &Acesso::btnNovoClick},
                {{"btnAltera", "&Altera", "Altera o registro corrente"},
                 Grupo::Registro,
                 true,
                 &Acesso::btnAltera,
                 &Acesso::btnAlteraClick},
                {{"btnExclui", "&Exclui", "Exclui o registro corrente"},
                 Grupo::Registro,
                 true,
                 &Acesso::btnExclui,
                 &Acesso::btnExcluiClick},
                {{"btnLocaliza", "&Localiza", "Localiza um registro"},
                 Grupo::Consulta,
                 true,
                 &Acesso::btnLocaliza,
                 &Acesso::btnLocalizaClick},
                {{"btnPesquisa", "&Pesquisa", "Localiza um registro"},
                 Grupo::Consulta,
                 false,
                 &Acesso::btnPesquisa,
                 &Acesso::btnPesquisaClick},
                {{"btnFiltro", "&Filtro", "Filtra os dados"},
                 Grupo::Consulta,
                 true,
                 &Acesso::btnFiltro,
                 &Acesso::btnFiltroClick},
                {{"btnImprime", "&Imprime", "Imprime relatório de conferência"},
                 Grupo::Consulta,
                 true,
                 &Acesso::btnImprime,
                 &Acesso::btnImprimeClick},
                {{"btnSair", "&Sair", "Fechar a janela"},
                 Grupo::Fechar,
                 true,
                 &Acesso::btnSair,
                 &Acesso::btnSairClick},
            };
            return table;
        }
    };

    // Starting at Registro, the group of the first row, keeps a separator from leading the bar.
    // With the table as it stands this gives two separators: before "&Localiza" and before
    // "&Sair".
    Grupo grupoAnterior = Grupo::Registro;
    for (const BotaoLista& entry : Acesso::botoes()) {
        if (entry.grupo != grupoAnterior) ToolBar1->addSeparator();
        grupoAnterior = entry.grupo;
        QToolButton* button = CriaBotao(*ToolBar1, entry.botao);
        this->*entry.membro = button;
        // In the table only "&Pesquisa" starts hidden.
        if (!entry.visivel) MostraBotao(*ToolBar1, *button, false);
        // Copied so the lambda holds the pointer by value. Calling through a pointer to a virtual
        // member still reaches a derived screen's override.
        const auto clique = entry.clique;
        connect(button, &QToolButton::clicked, this,
                [this, clique] { RunHandler([this, clique] { (this->*clique)(); }); });
    }

    DBGrid1 = new DBGrid(ClientArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The grid only shows and navigates rows.
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetDataSource(&dsMainTable);
    ClientLayout()->addWidget(DBGrid1);

    Main_PopupMenu = new QMenu(this);
    Main_PopupMenu->setObjectName(QStringLiteral("Main_PopupMenu"));
    Localizar = AdicionaItem(*this, *Main_PopupMenu, "Localizar", QStringLiteral("Localizar"),
                             QKeySequence(Qt::Key_F9));
    LimparFiltro = AdicionaItem(*this, *Main_PopupMenu, "LimparFiltro",
                                QStringLiteral("Limpar Filtro"), QKeySequence(Qt::Key_F10));
    UsaComoMenuDoForm(*this, *Main_PopupMenu);
    // A filter panel that a derived screen adds is built after this constructor returns, so this
    // call normally hides both items. showEvent searches again.
    LocalizaFiltro();

    MainTable.AfterOpen = [this](db::Query& q) { MainTableAfterOpen(q); };
    MainTable.AfterPost = [this](db::Query& q) { MainTableAfterPost(q); };
    MainTable.AfterDelete = [this](db::Query& q) { MainTableAfterDelete(q); };
    // MainTable has not been opened yet, so temLinha is false here and the row buttons start
    // disabled.
    AtualizaBotoes();
}

TCF_EntryGridXE::~TCF_EntryGridXE() {
    // The grid and the handlers must not hear MainTable closing after the form is gone.
    MainTable.AfterOpen = nullptr;
    MainTable.AfterPost = nullptr;
    MainTable.AfterDelete = nullptr;
    // Members are destroyed before the base destructor deletes the child widgets. Without this,
    // DBGrid1 would outlive dsMainTable while still pointing at it.
    DBGrid1->SetDataSource(nullptr);
}

bool TCF_EntryGridXE::LocalizaFiltro() {
    return framework::LocalizaFiltro(*this, *Localizar, *LimparFiltro);
}

// "&Novo" is enabled whatever the state of the table. "&Localiza", "&Filtro" and "&Sair" are never
// touched here.
void TCF_EntryGridXE::AtualizaBotoes() {
    btnNovo->setEnabled(true);
    // An open but empty table counts as having no row: "&Altera", "&Exclui" and "&Imprime" are
    // then disabled.
    const bool temLinha = MainTable.Active() && !MainTable.IsEmpty();
    for (QToolButton* button : {btnAltera, btnExclui, btnImprime}) {
        // A hidden button keeps whatever state it had.
        if (BotaoVisivel(*ToolBar1, *button)) button->setEnabled(temLinha);
    }
}

void TCF_EntryGridXE::MainTableAfterOpen(db::Query&) {
    AtualizaBotoes();
}

void TCF_EntryGridXE::MainTableAfterPost(db::Query&) {
    AtualizaBotoes();
}

void TCF_EntryGridXE::MainTableAfterDelete(db::Query&) {
    AtualizaBotoes();
}

void TCF_EntryGridXE::btnSairClick() {
    close();
}

void TCF_EntryGridXE::showEvent(QShowEvent* event) {
    // Only the first show searches again, once a derived screen has built its widgets. It runs
    // before the base show, so the items are settled before the form is sized and centred.
    if (!filterLooked_) {
        filterLooked_ = true;
        LocalizaFiltro();
    }
    TCF_Global_FormXE::showEvent(event);
}

}  // namespace korva::framework
