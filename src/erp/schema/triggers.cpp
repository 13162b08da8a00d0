#include "erp/schema/schema_parts.h"

namespace korva::erp::schema {

namespace {

// Both triggers log the same row: who changed the DANFE additional data of which
// company, when, and the text before and after. IS NOT compares nulls as values, so
// null → null is no change while null → text and text → null are.
constexpr const char* kLogInsert = R"(INSERT INTO "KORVA.PARAMETRO_LOG"
    (NOME_TABELA, NOME_CAMPO, CHAVE_TABELA, CODIGO_EMPRESA, VALOR_ANTERIOR, VALOR_ATUAL,
     USUARIO, DATA_ALTERACAO)
  VALUES ('KORVA_VEN.PARAMETROS', 'DADOS_ADICIONAIS_DANFE',
     'CODIGO_EMPRESA: ' || NEW.CODIGO_EMPRESA, NEW.CODIGO_EMPRESA, %OLD%,
     NEW.DADOS_ADICIONAIS_DANFE, ora_user(), ora_sysdate());)";

std::string logInsert(const char* oldValue) {
    std::string sql = kLogInsert;
    sql.replace(sql.find("%OLD%"), 5, oldValue);
    return sql;
}

}  // namespace

std::vector<std::string> triggerStatements() {
    return {
        "CREATE TRIGGER \"KORVA_VEN.PARAMETROS_LOG_DANFE_INS\"\n"
        "AFTER INSERT ON \"KORVA_VEN.PARAMETROS\"\n"
        "WHEN NEW.DADOS_ADICIONAIS_DANFE IS NOT NULL\n"
        "BEGIN\n  " +
            logInsert("NULL") + "\nEND",
        "CREATE TRIGGER \"KORVA_VEN.PARAMETROS_LOG_DANFE_UPD\"\n"
        "AFTER UPDATE OF DADOS_ADICIONAIS_DANFE ON \"KORVA_VEN.PARAMETROS\"\n"
        "WHEN NEW.DADOS_ADICIONAIS_DANFE IS NOT OLD.DADOS_ADICIONAIS_DANFE\n"
        "BEGIN\n  " +
            logInsert("OLD.DADOS_ADICIONAIS_DANFE") + "\nEND",
    };
}

}  // namespace korva::erp::schema
