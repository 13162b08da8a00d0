/*
 * Turns a pending post of the parameters record into log rows. AlteracoesDoRegistro compares each
 * own column's old and new value as text and masks secret columns. GravaLogAlteracoes then inserts
 * one row per change through the record's connection. TextoDoLog is the one conversion used both
 * for the comparison and for the logged values, so what counts as a change is exactly what differs
 * in the log.
 */
#include "parametros/registro/registro_log.h"

#include <string_view>

#include "db/connection.h"
#include "db/field.h"
#include "db/params.h"
#include "db/query.h"
#include "db/sql_trace.h"
#include "erp/schema/parametros_columns.h"

namespace korva::parametros {

namespace {

constexpr std::string_view kColunaDanfe = "DADOS_ADICIONAIS_DANFE";
constexpr const char* kValorOculto = "***";

// The row's id comes from the sequence, and the user and time come from the database session, so
// only the five named parameters are bound.
constexpr const char* kSqlInsereLog =
    "INSERT INTO KORVA.PARAMETRO_LOG (ID_PARAMETRO_LOG, NOME_TABELA, NOME_CAMPO, CHAVE_TABELA, "
    "CODIGO_EMPRESA, VALOR_ANTERIOR, VALOR_ATUAL, USUARIO, DATA_ALTERACAO) VALUES "
    "(KORVA.SQ_PARAMETRO_LOG.NEXTVAL, 'KORVA_VEN.PARAMETROS', :NOME_CAMPO, :CHAVE_TABELA, "
    ":CODIGO_EMPRESA, :VALOR_ANTERIOR, :VALOR_ATUAL, USER, SYSDATE)";

db::Value comoValor(const std::optional<std::string>& texto) {
    return texto ? db::Value(*texto) : db::Value{};
}

}  // namespace

// SENHA_WS_VISILOG, WEB_SERVICE_SENHA, SENHA_SAFE_TRACE: the password may end the name too; the
// SQL trace hides the same names.
bool ColunaSecreta(std::string_view coluna) {
    return db::SqlTrace::isSecretName(coluna);
}

std::optional<std::string> TextoDoLog(const db::Value& valor) {
    if (valor.isNull()) return std::nullopt;
    std::string texto = valor.toText();
    // An empty text counts as null, so a column that goes from null to empty text is no change and
    // logs nothing.
    if (texto.empty()) return std::nullopt;
    return texto;
}

std::vector<AlteracaoColuna> AlteracoesDoRegistro(const db::Query& registro,
                                                  const std::optional<std::string>& textoDanfe) {
    std::vector<AlteracaoColuna> alteracoes;
    for (const auto& coluna : erp::schema::parametrosOwnColumns()) {
        const db::Field* campo = registro.FindField(coluna.name);
        if (!campo) continue;
        std::optional<std::string> anterior = TextoDoLog(campo->OldValue());
        std::optional<std::string> atual = TextoDoLog(campo->AsVariant());
        // When the save writes the DANFE text from elsewhere, that text replaces the field's
        // current value as the new value.
        if (coluna.name == kColunaDanfe && textoDanfe) atual = TextoDoLog(db::Value(*textoDanfe));
        if (anterior == atual) continue;
        if (ColunaSecreta(coluna.name)) {
            // Masking comes after the comparison, so a changed secret is still logged, with both
            // values hidden.
            anterior = atual = kValorOculto;
        }
        alteracoes.push_back({std::string(coluna.name), std::move(anterior), std::move(atual)});
    }
    return alteracoes;
}

void GravaLogAlteracoes(db::Query& registro, const std::vector<AlteracaoColuna>& alteracoes) {
    if (alteracoes.empty()) return;
    const db::Value empresa = registro.FieldByName("CODIGO_EMPRESA").AsVariant();
    // For company 12 the key reads "CODIGO_EMPRESA: 12"; a null company leaves only the prefix.
    const std::string chave = "CODIGO_EMPRESA: " + TextoDoLog(empresa).value_or("");
    db::Connection& conexao = *registro.GetConnection();
    for (const AlteracaoColuna& alteracao : alteracoes) {
        db::Params params;
        params.Add("NOME_CAMPO").SetValue(db::Value(alteracao.coluna));
        params.Add("CHAVE_TABELA").SetValue(db::Value(chave));
        params.Add("CODIGO_EMPRESA").SetValue(empresa);
        params.Add("VALOR_ANTERIOR").SetValue(comoValor(alteracao.anterior));
        params.Add("VALOR_ATUAL").SetValue(comoValor(alteracao.atual));
        conexao.ExecSQL(kSqlInsereLog, params);
    }
}

}  // namespace korva::parametros
