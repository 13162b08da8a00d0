/*
 * Builds the "Serviço" group box of a daily job on a two-row grid. Row 0 holds the hour edit and
 * the job number; row 1 holds the last and next run. The three run values are shown read-only from
 * the record.
 */
#include "parametros/pages/credito_icms_devolucao/credito_servico_job.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "framework/controls/db_edit.h"
#include "framework/controls/db_text.h"
#include "parametros/patterns/controles_declarativos.h"

namespace korva::parametros {

namespace {

// A framed read-only text bound to one record column, at least 130 wide.
framework::DBText* texto(db::DataSource& registro, const char* coluna, const QString& nome,
                         QWidget* parent) {
    auto* rotulo = new framework::DBText(parent);
    rotulo->setObjectName(nome);
    rotulo->SetDataSource(&registro);
    rotulo->SetDataField(coluna);
    rotulo->setFrameShape(QFrame::StyledPanel);
    rotulo->setMinimumWidth(130);
    return rotulo;
}

}  // namespace

QGroupBox* CriaServicoJob(const ServicoJob& servico, db::DataSource& registro, QWidget* parent) {
    auto* grupo = new QGroupBox(QStringLiteral("Serviço"), parent);
    grupo->setObjectName(TextoUtf8(servico.grupo));
    auto* grade = new QGridLayout(grupo);

    // The hour edit's name prefixes the three text names, so edtHoraPontualidade gives
    // edtHoraPontualidade_IdJob and so on.
    const QString nomeEdit = TextoUtf8(servico.editHora);
    // The hour edit gets only its name and width here, with no data field.
    auto* hora = new framework::DBEdit(grupo);
    hora->setObjectName(nomeEdit);
    hora->setMaximumWidth(60);
    QLabel* rotuloHora = CriaRotulo("Horário Execução", grupo);
    rotuloHora->setBuddy(hora);
    grade->addWidget(rotuloHora, 0, 0);
    grade->addWidget(hora, 0, 1);

    grade->addWidget(CriaRotulo("ID Job", grupo), 0, 2);
    grade->addWidget(
        texto(registro, servico.colunaNumero, nomeEdit + QStringLiteral("_IdJob"), grupo), 0, 3);
    grade->addWidget(CriaRotulo("Última Execução", grupo), 1, 0);
    grade->addWidget(
        texto(registro, servico.colunaUltima, nomeEdit + QStringLiteral("_UltimaExecucao"), grupo),
        1, 1);
    grade->addWidget(CriaRotulo("Próxima Execução", grupo), 1, 2);
    grade->addWidget(texto(registro, servico.colunaProxima,
                           nomeEdit + QStringLiteral("_ProximaExecucao"), grupo),
                     1, 3);
    // Column 4 absorbs spare width so the four used columns keep their size.
    grade->setColumnStretch(4, 1);
    return grupo;
}

}  // namespace korva::parametros
