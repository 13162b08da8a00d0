#include "registro_jobs.h"

#include "db/field.h"
#include "db/value.h"
#include "parametros/jobs/tipos_job.h"

namespace korva::bench {

void PreparaRegistroComJobs(db::Query& registro, bool ligado) {
    registro.Close();
    registro.Open();
    registro.Locate("CODIGO_EMPRESA", db::Value(1));
    registro.Edit();
    for (const parametros::TipoJob& tipo : parametros::TiposJob()) {
        registro.FieldByName(tipo.colunaLigada).SetAsInteger(ligado ? 1 : 0);
        registro.FieldByName(tipo.colunaTexto).SetAsString("07:00");
    }
    registro.FieldByName("ID_AUTO_TEXTO").SetAsInteger(1);
    // Without the detail screen the chart of accounts reads as not unified, where the ICMS-ST
    // advance payment needs its cost object.
    registro.FieldByName("OBJETO_CUSTO_ICMSST_ANT").SetAsInteger(1);
    // The inactivity blocking needs its two periods.
    registro.FieldByName("QUANTIDADE_DIAS_DESBLOQUEADO").SetAsInteger(30);
    registro.FieldByName("ULTIMA_COMPRA_REALIZADA").SetAsInteger(60);
}

}  // namespace korva::bench
