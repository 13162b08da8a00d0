/*
 * Turns a failed libpq result, or a connection's last error when there is no result, into the
 * Oracle-style text a DatabaseError carries. errorText reads the SQLSTATE and the primary message.
 * A message that already starts with "ORA-" passes through unchanged. The states with a shape of
 * their own get their own texts, and the rest go through oracleCodeOf. An unmapped state becomes
 * ORA-00600 and a missing state ORA-03113. Most texts end with a bracketed detail holding
 * PostgreSQL's state and message.
 */
#include "db/postgres/postgres_errors.h"

#include <string_view>

#include "db/ascii_case.h"
#include "db/driver.h"

namespace korva::db::postgres {
namespace {

// Gives an empty string for a null result or an absent field, so callers can concatenate without
// checks.
std::string field(const PGresult* result, int code) {
    const char* text = result ? PQresultErrorField(result, code) : nullptr;
    return text ? std::string(text) : std::string();
}

// PQerrorMessage ends its text with a newline, which would otherwise show inside the brackets of
// the final message.
std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

// The failures a statement's text or values cause, as Oracle reports the same mistake.
std::string oracleCodeOf(const std::string& state, const std::string& primary) {
    const auto says = [&](std::string_view words) {
        return primary.find(words) != std::string::npos;
    };
    // 42883 covers both a missing operator ("operator does not exist: …"), which maps to
    // ORA-00932, and a missing function, which maps to ORA-00904. Adding two timestamps gets
    // Oracle's own message.
    if (state == "42883") {
        if (says("timestamp without time zone + timestamp without time zone"))
            return "ORA-00975: data + data não permitido";
        return says("operator") ? "ORA-00932: tipos de dados inconsistentes"
                                : "ORA-00904: identificador inválido";
    }
    if (state == "42725" || state == "42804" || state == "42846")
        return "ORA-00932: tipos de dados inconsistentes";
    // A syntax error whose message talks of too many columns, or of a subquery that must return
    // one column, is Oracle's "too many values"; any other is an invalid statement.
    if (state == "42601") {
        return says("too many columns") || says("only one column")
                   ? "ORA-00913: valores demais"
                   : "ORA-00900: instrução SQL inválida";
    }
    if (state == "3F000") return "ORA-00904: identificador inválido";
    if (state == "42P10") return "ORA-01785: o item ORDER BY deve ser o número de uma expressão";
    if (state == "42803") return "ORA-00979: não é uma expressão GROUP BY";
    if (state == "42702") return "ORA-00918: coluna definida de maneira ambígua";
    if (state == "21000") {
        return "ORA-01427: a subconsulta de uma única linha retorna mais de uma linha";
    }
    if (state == "0A000") return "ORA-03001: recurso não implementado";
    if (state == "22007") {
        return "ORA-01858: foi encontrado um caractere não numérico onde se esperava um numérico";
    }
    if (state == "22008") return "ORA-01839: data inválida para o mês especificado";
    if (state == "22023") return "ORA-01821: formato de data não reconhecido";
    return {};
}

}  // namespace

std::string errorText(const PGconn* connection, const PGresult* result) {
    const std::string state = field(result, PG_DIAG_SQLSTATE);
    // Without a result there is no SQLSTATE, so a connection-level failure always ends in the
    // ORA-03113 case.
    const std::string primary = result ? field(result, PG_DIAG_MESSAGE_PRIMARY)
                                       : trimmed(connection ? PQerrorMessage(connection) : "");
    // Texts raised by the ERP's routines as RAISE EXCEPTION 'ORA-…' keep their exact wording, so
    // checks on the code still match.
    if (primary.rfind("ORA-", 0) == 0) return primary;
    const std::string detail = " [PostgreSQL " + state + ": " + primary + "]";
    // No detail is appended. For schema "public" and constraint "pk_cliente" the text reads
    // "ORA-00001: restrição exclusiva (PUBLIC.PK_CLIENTE) violada".
    if (state == "23505") {
        // Oracle names the constraint with its schema.
        const std::string schema = field(result, PG_DIAG_SCHEMA_NAME);
        return "ORA-00001: restrição exclusiva (" +
               upperAscii(schema.empty() ? std::string() : schema + ".") +
               upperAscii(field(result, PG_DIAG_CONSTRAINT_NAME)) + ") violada";
    }
    if (state == "23502") {
        return "ORA-01400: não é possível inserir NULL em (" +
               upperAscii(field(result, PG_DIAG_TABLE_NAME)) + "." +
               upperAscii(field(result, PG_DIAG_COLUMN_NAME)) + ")";
    }
    if (state == "42P01") return "ORA-00942: a tabela ou view não existe" + detail;
    // The first quoted word of the message is taken as the column: `column "nome" does not exist`
    // gives `ORA-00904: "NOME": identificador inválido`. Without a pair of quotes the name is left
    // out.
    if (state == "42703") {
        // Oracle names the column as written, in capitals: ORA-00904: "NAME": ….
        const auto open = primary.find('"');
        const auto close = open == std::string::npos ? open : primary.find('"', open + 1);
        const std::string name =
            close == std::string::npos
                ? std::string()
                : "\"" + upperAscii(primary.substr(open + 1, close - open - 1)) + "\": ";
        return "ORA-00904: " + name + "identificador inválido" + detail;
    }
    // A schema the session may not use hides its tables, as Oracle hides a table the session
    // has no right on.
    if (state == "42501" && primary.rfind("permission denied for schema", 0) == 0)
        return "ORA-00942: a tabela ou view não existe" + detail;
    if (state == "42501") return "ORA-01031: privilégios insuficientes" + detail;
    if (state == "55P03") {
        return "ORA-00054: recurso ocupado e obtenção especificada com NOWAIT ou tempo limite "
               "expirado (outra sessão tem o bloqueio)" +
               detail;
    }
    if (state == "22001") return "ORA-12899: valor muito grande para a coluna" + detail;
    if (state == "22003") {
        return "ORA-01438: valor maior que a precisão especificada para esta coluna" + detail;
    }
    // Like the unique, not-null and login cases, division by zero gets no detail.
    if (state == "22012") return "ORA-01476: o divisor é igual a zero";
    // A malformed date or timestamp text is reported as Oracle reports a bad date; any other
    // malformed text counts as a bad number.
    if (state == "22P02") {
        if (primary.find("timestamp") != std::string::npos ||
            primary.find("type date") != std::string::npos)
            return "ORA-01858: foi encontrado um caractere não numérico onde se esperava um "
                   "numérico" +
                   detail;
        return "ORA-01722: número inválido" + detail;
    }
    // 28P01 (wrong password) and 28000 (authorization refused) give the same logon refusal that
    // connect raises.
    if (state == "28P01" || state == "28000") {
        return "ORA-01017: nome do usuário/senha inválido; logon negado";
    }
    if (const std::string oracle = oracleCodeOf(state, primary); !oracle.empty())
        return oracle + detail;
    // A failure with no SQLSTATE came from the connection rather than from a statement.
    if (state.empty()) return "ORA-03113: fim de arquivo no canal de comunicação [" + primary + "]";
    return "ORA-00600: erro interno" + detail;
}

// Every failure goes through errorText, so a thrown error always carries the mapped text.
void throwError(const PGconn* connection, const PGresult* result) {
    throw DatabaseError(errorText(connection, result));
}

}  // namespace korva::db::postgres
