#include "erp/schema/schema.h"

namespace korva::erp::schema {

// Sequences behind the ids of the companion tables. They start above the ids the demo
// data uses, so rows added later never collide with it.
std::vector<SequenceDef> sequences() {
    constexpr std::int64_t kStart = 1000;
    std::vector<SequenceDef> result;
    for (const char* name : {
             "KORVA_VEN.SQ_PARAMETROS_AUTORIZA_XML",
             "KORVA_VEN.SQ_PARAM_NFE_CONTINGENCIA",
             "KORVA_VEN.SQ_PARAMETROS_DT_ENTREGA_PED",
             "KORVA_VEN.SQ_USUARIO_EXCECAO_DT_ENTREGA",
             "KORVA_VEN.SQ_USUARIO_EXCECAO_HORARIO",
             "KORVA_VEN.SQ_USUARIO_FORMA_EXPEDICAO",
             "KORVA_VEN.SQ_PARAMETROS_EXCECAO_AGT_CAN",
             "KORVA_VEN.SQ_PERMISSAO_REMOV_PEDIDO_ROM",
             "KORVA_VEN.SQ_PERMISSAO_CANCELAR_ROMANEIO",
             "KORVA_VEN.SQ_PERMIS_CONTROLE_VIDA_RECEP",
             "KORVA_VEN.SQ_PARAMETRO_EXPEDICAO_TENDAL",
             "KORVA_VEN.SQ_PARAMETRO_ESTACAO_EXPEDICAO",
             "KORVA_VEN.SQ_PARAMETROS_OBS_CERTIFICADO",
             "KORVA_VEN.SEQ_PARAMETROS_FORNECEDOR_UF",
             "KORVA_VEN.SQ_PERMISSAO_ANALISE_CREDITO",
             "KORVA_VEN.SQ_ALCADA_LIMITE_CREDITO",
             "KORVA_VEN.SQ_ALCADA_LIMITE_CREDITO_USUAR",
             "KORVA.SQ_PARAMETRO_LOG",
         }) {
        result.push_back({name, kStart});
    }
    return result;
}

}  // namespace korva::erp::schema
