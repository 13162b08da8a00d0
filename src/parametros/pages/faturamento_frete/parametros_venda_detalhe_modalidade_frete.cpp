/*
 * Edits the current row of a freight-modality data source: code, description and transport type.
 * The controls are bound to the source they are given and write straight into it. The dialog does
 * not open or save that source itself.
 */
#include "parametros/pages/faturamento_frete/parametros_venda_detalhe_modalidade_frete.h"

#include <QGridLayout>
#include <QLabel>

#include "framework/controls/db_edit.h"
#include "framework/controls/db_radio_group.h"
#include "parametros/patterns/controles_declarativos.h"

namespace korva::parametros {

namespace {

// Three options in three columns store P, T or X in TIPO_TRANSPORTE.
const GrupoRadio kTipoTransporte{.coluna = "TIPO_TRANSPORTE",
                                 .nome = "rgTipoTransporte",
                                 .legenda = "Tipo Transporte",
                                 .colunas = 3,
                                 .itens = {{"Próprio", "P"}, {"Terceiro", "T"}, {"-", "X"}}};

}  // namespace

TF_ParametrosVendaDetalheModalidadeFrete::TF_ParametrosVendaDetalheModalidadeFrete(
    db::DataSource& fonte, QWidget* parent)
    : TCF_DetailGridXE(parent) {
    setObjectName(QStringLiteral("TF_ParametrosVendaDetalheModalidadeFrete"));
    setWindowTitle(QStringLiteral("Detalhes Modalidade Frete"));
    auto* grade = new QGridLayout;
    edtCodigoModalidade = new framework::DBEdit(ClientArea());
    edtCodigoModalidade->setObjectName(QStringLiteral("edtCodigoModalidade"));
    edtCodigoModalidade->SetDataSource(&fonte);
    edtCodigoModalidade->SetDataField("CODIGO_MODALIDADE_FRETE");
    edtCodigoModalidade->setMaximumWidth(80);
    edtDescricaoModalidade = new framework::DBEdit(ClientArea());
    edtDescricaoModalidade->setObjectName(QStringLiteral("edtDescricaoModalidade"));
    edtDescricaoModalidade->SetDataSource(&fonte);
    edtDescricaoModalidade->SetDataField("DESCRICAO");
    rgTipoTransporte = CriaGrupoRadio(kTipoTransporte, fonte, ClientArea());
    grade->addWidget(CriaRotulo("Código", ClientArea()), 0, 0);
    grade->addWidget(edtCodigoModalidade, 0, 1, Qt::AlignLeft);
    grade->addWidget(CriaRotulo("Descrição", ClientArea()), 1, 0);
    grade->addWidget(edtDescricaoModalidade, 1, 1);
    grade->addWidget(rgTipoTransporte, 2, 0, 1, 2);
    // Column 1 takes the extra width for the fields, and the empty row 3 takes the extra height,
    // which keeps the controls at the top.
    grade->setColumnStretch(1, 1);
    grade->setRowStretch(3, 1);
    ClientLayout()->addLayout(grade, 1);
    FirstTabField = edtCodigoModalidade;
    edtDescricaoModalidade->setMinimumWidth(380);
}

// The bound controls are children deleted later by the base widget. Unbinding them here leaves the
// source they were given with no link to controls that are being destroyed.
TF_ParametrosVendaDetalheModalidadeFrete::~TF_ParametrosVendaDetalheModalidadeFrete() {
    edtCodigoModalidade->SetDataSource(nullptr);
    edtDescricaoModalidade->SetDataSource(nullptr);
    rgTipoTransporte->SetDataSource(nullptr);
}

}  // namespace korva::parametros
