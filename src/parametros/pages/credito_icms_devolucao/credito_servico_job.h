#pragma once

// The "Serviço" box of a routine of the credit page that runs as a daily database job: the
// hour edit where the user chooses the time, and the job's number, last and next run as the
// record reads them from the job queue. The jobs themselves change only in the save.

class QGroupBox;
class QWidget;

namespace korva::db {
class DataSource;
}

namespace korva::parametros {

struct ServicoJob {
    const char* grupo;          // objectName of the box
    const char* editHora;       // the hour edit, one of the jobs' declared hour edits
    const char* colunaNumero;   // "ID Job"
    const char* colunaUltima;   // "Última Execução"
    const char* colunaProxima;  // "Próxima Execução"
};

// The box with its controls bound to the record; the hour edit gets its mask and exit rule
// from LigaEdicoesHora, which the page runs over all its sheets. The read-only texts are
// named after the hour edit: "<edit>_IdJob", "<edit>_UltimaExecucao", "<edit>_ProximaExecucao".
QGroupBox* CriaServicoJob(const ServicoJob& servico, db::DataSource& registro, QWidget* parent);

}  // namespace korva::parametros
