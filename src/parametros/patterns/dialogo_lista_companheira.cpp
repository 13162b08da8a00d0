/*
 * Builds the companion list dialog on the detail form family: the list's query becomes MainTable,
 * and its grid sits beside a column of add and remove buttons. AbreLista must run before use; it
 * reopens the list and enables the buttons only when the user may alter records. Removal is
 * written at once; adding is left to the derived class.
 */
#include "parametros/patterns/dialogo_lista_companheira.h"

#include <QAction>
#include <QHBoxLayout>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "framework/controls/db_grid.h"
#include "framework/handler_guard.h"
#include "parametros/patterns/controles_declarativos.h"

namespace korva::parametros {

DialogoListaCompanheira::DialogoListaCompanheira(const GradeCompanheira& instancia,
                                                 RegistroDetalhe& registro, QWidget* parent)
    : TCF_DetailGridXE(parent), registro_(registro) {
    // Only the close action has something to do here.
    for (QAction* action : ToolBar1->actions()) {
        // Toolbar actions are matched by the widget that shows them.
        QWidget* widget = ToolBar1->widgetForAction(action);
        if (widget == B_Novo || widget == B_Grava) action->setVisible(false);
    }
    Lista = new GradeCompanheiraLigada(instancia, registro, this);
    // MainTable points into Lista, which the destructor deletes.
    MainTable = &Lista->Query;

    auto* linha = new QHBoxLayout;
    DBGrid1 = Lista->CriaGrade(ClientArea(), QStringLiteral("DBGrid1"));
    linha->addWidget(DBGrid1, 1);
    auto* botoes = new QVBoxLayout;
    btnInclui = CriaBotaoAcao("btnInclui", "Incluir", ClientArea(), "Inclui Matéria-Prima", 70);
    btnExclui = CriaBotaoAcao("btnExclui", "Excluir", ClientArea(), "Exclui Matéria-Prima", 70);
    botoes->addWidget(btnInclui);
    botoes->addWidget(btnExclui);
    botoes->addStretch();
    linha->addLayout(botoes);
    ClientLayout()->addLayout(linha, 1);
    connect(btnInclui, &QToolButton::clicked, this,
            [this] { framework::RunHandler([this] { btnIncluiClick(); }); });
    connect(btnExclui, &QToolButton::clicked, this,
            [this] { framework::RunHandler([this] { btnExcluiClick(); }); });
    resize(620, 380);
}

DialogoListaCompanheira::~DialogoListaCompanheira() {
    // Cleared first so the family never reaches the list's query after it is gone.
    MainTable = nullptr;
    // The list lets go of its grid while the grid is still alive.
    delete Lista;
}

void DialogoListaCompanheira::AbreLista() {
    Lista->Reabre();
    LeDireitos();
    // Both buttons also need the right to alter: a user without it can neither add nor remove.
    btnInclui->setEnabled(!NO_Insert && !NO_Update);
    btnExclui->setEnabled(!NO_Delete && !NO_Update);
}

void DialogoListaCompanheira::btnExcluiClick() {
    db::Query& query = Lista->Query;
    // Does nothing with the list closed or empty.
    if (!query.Active() || query.IsEmpty()) return;
    query.DeleteAndApply();
    Lista->Reabre();
}

}  // namespace korva::parametros
