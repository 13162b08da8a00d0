/*
 * Creates the plain bound controls of the pages from their declaration structs and binds each to a
 * data source and column. Every function gives the control its objectName and returns it with the
 * given parent; placement is left to the pages. LigaClique runs a button's action through
 * framework::RunHandler.
 */
#include "parametros/patterns/controles_declarativos.h"

#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include "framework/controls/db_check_box.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/db_radio_group.h"
#include "framework/handler_guard.h"

namespace korva::parametros {

// All declared texts are UTF-8 literals, so every caption and name passes through here.
QString TextoUtf8(const char* texto) {
    return QString::fromUtf8(texto);
}

framework::DBCheckBox* CriaCaixaMarcar(const CaixaMarcar& caixa, db::DataSource& fonte,
                                       QWidget* parent) {
    auto* box = new framework::DBCheckBox(TextoUtf8(caixa.legenda), parent);
    box->setObjectName(TextoUtf8(caixa.nome));
    // The hint defaults to an empty text, which leaves the box without a tooltip.
    if (*caixa.dica) box->setToolTip(TextoUtf8(caixa.dica));
    // The column holds "1" when checked and "0" when clear.
    box->SetValues(db::Value("1"), db::Value("0"));
    box->SetDataSource(&fonte);
    box->SetDataField(caixa.coluna);
    return box;
}

framework::DBRadioGroup* CriaGrupoRadio(const GrupoRadio& grupo, db::DataSource& fonte,
                                        QWidget* parent) {
    auto* radio = new framework::DBRadioGroup(TextoUtf8(grupo.legenda), parent);
    radio->setObjectName(TextoUtf8(grupo.nome));
    radio->SetDataSource(&fonte);
    radio->SetDataField(grupo.coluna);
    for (const ItemRadio& item : grupo.itens) radio->AddItem(TextoUtf8(item.legenda), item.valor);
    // The items flow over the declared number of columns, row by row.
    delete radio->layout();
    auto* grade = new QGridLayout(radio);
    for (int i = 0; i < radio->Count(); ++i) {
        // Items fill each row left to right; colunas is the divisor, so it must be at least 1.
        // With 2 columns and 5 items: rows 0,0,1,1,2 and columns 0,1,0,1,0.
        grade->addWidget(radio->Button(i), i / grupo.colunas, i % grupo.colunas);
    }
    return radio;
}

framework::DBEdit* CriaEditNumero(const EditNumero& edit, db::DataSource& fonte, QWidget* parent) {
    auto* dbedit = new framework::DBEdit(parent);
    dbedit->setObjectName(TextoUtf8(edit.nome));
    dbedit->SetDataSource(&fonte);
    dbedit->SetDataField(edit.coluna);
    dbedit->setAlignment(Qt::AlignRight);
    dbedit->setMaximumWidth(120);
    return dbedit;
}

framework::DBEdit* CriaEditTexto(const EditTexto& edit, db::DataSource& fonte, QWidget* parent) {
    auto* dbedit = new framework::DBEdit(parent);
    dbedit->setObjectName(TextoUtf8(edit.nome));
    dbedit->SetDataSource(&fonte);
    dbedit->SetDataField(edit.coluna);
    // Zero leaves Qt's own width and length in place.
    if (edit.largura > 0) dbedit->setMaximumWidth(edit.largura);
    if (edit.maximo > 0) dbedit->setMaxLength(edit.maximo);
    return dbedit;
}

QLabel* CriaRotulo(const char* texto, QWidget* parent) {
    auto* label = new QLabel(TextoUtf8(texto), parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QToolButton* CriaBotaoAcao(const char* nome, const char* texto, QWidget* parent, const char* dica,
                           int larguraMinima) {
    auto* botao = new QToolButton(parent);
    botao->setObjectName(TextoUtf8(nome));
    botao->setText(TextoUtf8(texto));
    // A null hint leaves the button without a tooltip.
    if (dica) botao->setToolTip(TextoUtf8(dica));
    botao->setToolButtonStyle(Qt::ToolButtonTextOnly);
    botao->setMinimumWidth(larguraMinima);
    return botao;
}

// The action is moved into the slot; the connection ends when `contexto` is destroyed.
void LigaClique(QAbstractButton& botao, QObject& contexto, std::function<void()> acao) {
    QObject::connect(&botao, &QAbstractButton::clicked, &contexto,
                     [acao = std::move(acao)] { framework::RunHandler(acao); });
}

}  // namespace korva::parametros
