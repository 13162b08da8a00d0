/*
 * Builds a detail form for one inspection-certificate observation record: a read-only code field
 * and two memos, each bound to a column of the given data source and laid out in a label/control
 * grid inside the base class's client area. The destructor unbinds the same three controls.
 */
#include "parametros/pages/comercial_logistica/parametros_venda_detalhe_certificado_inspecao.h"

#include <QGridLayout>
#include <QLabel>

#include "framework/controls/db_edit.h"
#include "framework/controls/db_memo.h"

namespace korva::parametros {

TF_ParametrosVendaDetalheCertificadoInspecao::TF_ParametrosVendaDetalheCertificadoInspecao(
    db::DataSource& fonte, QWidget* parent)
    : TCF_DetailGridXE(parent) {
    setObjectName(QStringLiteral("TF_ParametrosVendaDetalheCertificadoInspecao"));
    setWindowTitle(QStringLiteral("Detalhes Observação Certificado Inspeção Sanitária"));
    auto* grade = new QGridLayout;
    edtCodigo = new framework::DBEdit(ClientArea());
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->SetDataSource(&fonte);
    edtCodigo->SetDataField("ID_PARAMETROS_OBS_CERTIFICADO");
    // The code column is display-only: it cannot be typed in, takes no focus, and uses the
    // button-face background.
    edtCodigo->setReadOnly(true);
    edtCodigo->setFocusPolicy(Qt::NoFocus);
    edtCodigo->setCorFundo(framework::CorFundo::FaceBotao);
    edtCodigo->setMaximumWidth(100);
    memObservacaoGeral = new framework::DBMemo(ClientArea());
    memObservacaoGeral->setObjectName(QStringLiteral("memObservacaoGeral"));
    memObservacaoGeral->SetDataSource(&fonte);
    memObservacaoGeral->SetDataField("OBSERVACAO_GERAL");
    memObservacaoCorpo = new framework::DBMemo(ClientArea());
    memObservacaoCorpo->setObjectName(QStringLiteral("memObservacaoCorpo"));
    memObservacaoCorpo->SetDataSource(&fonte);
    memObservacaoCorpo->SetDataField("OBSERVACAO_CORPO");
    grade->addWidget(new QLabel(QStringLiteral("Código"), ClientArea()), 0, 0);
    grade->addWidget(edtCodigo, 0, 1, Qt::AlignLeft);
    grade->addWidget(new QLabel(QStringLiteral("Observação Geral"), ClientArea()), 1, 0,
                     Qt::AlignTop);
    grade->addWidget(memObservacaoGeral, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Observação Corpo"), ClientArea()), 2, 0,
                     Qt::AlignTop);
    grade->addWidget(memObservacaoCorpo, 2, 1);
    // A stretch factor of 1 lets the grid take the client area's extra space.
    ClientLayout()->addLayout(grade, 1);
    // The general memo is the first field to receive focus, since the code field accepts none.
    FirstTabField = memObservacaoGeral;
    resize(640, 420);
}

// Detaches all three bound controls from `fonte` before the form is destroyed.
TF_ParametrosVendaDetalheCertificadoInspecao::~TF_ParametrosVendaDetalheCertificadoInspecao() {
    edtCodigo->SetDataSource(nullptr);
    memObservacaoGeral->SetDataSource(nullptr);
    memObservacaoCorpo->SetDataSource(nullptr);
}

}  // namespace korva::parametros
