// The bodies of the scheduled jobs (notices, blocking, punctuality, order cancellation): their
// work belongs to the ERP's other modules, so a call here only records itself in the routine
// log. The list is data: the PostgreSQL stand-in builds the same routines from it.

#include "erp/engine/routines.h"

namespace korva::erp {

const std::vector<RecordedRoutine>& recordedRoutines() {
    static const std::vector<RecordedRoutine> list = {
        {"KORVA.PKG_NOTIFICACAO.NOTIFICA_TITULOS_VENCENDO_DIA", {}},
        {"KORVA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA", {}},
        {"KORVA_FIN.PKG_CLIENTE.BLOQUEIO_INATIVIDADE", {}},
        {"KORVA_FIN.PKG_HISTORICO_PONTUAL_CLIENTE.GERAR_PONTUALIDADE_CLIENTE", {}},
        {"KORVA_VEN.PKG_PEDIDO.CANCELAR_PEDIDOS_PENDENTES", {}},
    };
    return list;
}

const std::vector<Routine>& recordingRoutines() {
    static const std::vector<Routine> list = [] {
        std::vector<Routine> routines;
        for (const RecordedRoutine& recorded : recordedRoutines()) {
            const int count = static_cast<int>(recorded.parameterTypes.size());
            routines.push_back({recorded.name, Routine::Kind::Procedure, count, count,
                                [name = recorded.name](ServerConnection& c, const Arguments& a) {
                                    logRoutineCall(c, name, a);
                                    return db::Value();
                                }});
        }
        return routines;
    }();
    return list;
}

}  // namespace korva::erp
