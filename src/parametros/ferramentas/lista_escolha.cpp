/*
 * Builds the shared parts of the tools' choice dialogs: PreparaListaEscolha turns a QTableWidget
 * into a read-only picker of one whole row, and CriaBotoesEscolha puts a button box under it and
 * wires its two buttons to the dialog.
 */
#include "parametros/ferramentas/lista_escolha.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace korva::parametros {

void PreparaListaEscolha(QTableWidget& lista, QSize tamanhoMinimo) {
    lista.setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista.setSelectionBehavior(QAbstractItemView::SelectRows);
    lista.setSelectionMode(QAbstractItemView::SingleSelection);
    lista.setTabKeyNavigation(false);
    lista.verticalHeader()->setVisible(false);
    lista.horizontalHeader()->setStretchLastSection(true);
    lista.setMinimumSize(tamanhoMinimo);
}

BotoesEscolha CriaBotoesEscolha(QDialog& dialogo, QBoxLayout& layout,
                                std::function<void()> mostra) {
    auto* botoes = new QDialogButtonBox(&dialogo);
    BotoesEscolha criados{
        .mostrar = botoes->addButton(QStringLiteral("&Mostrar"), QDialogButtonBox::AcceptRole),
        .fechar = botoes->addButton(QStringLiteral("&Fechar"), QDialogButtonBox::RejectRole)};
    criados.mostrar->setObjectName(QStringLiteral("btnMostrar"));
    criados.fechar->setObjectName(QStringLiteral("btnFechar"));
    // With autoDefault off, neither button becomes the default when it gets focus, so QDialog does
    // not turn an Enter pressed in the list into a button click.
    criados.mostrar->setAutoDefault(false);
    criados.fechar->setAutoDefault(false);
    // Mostrar is wired only through clicked, not through the box's accepted signal, so the dialog
    // closes only if `mostra` itself accepts it.
    QObject::connect(criados.mostrar, &QPushButton::clicked, &dialogo, std::move(mostra));
    QObject::connect(botoes, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    layout.addWidget(botoes);
    return criados;
}

}  // namespace korva::parametros
