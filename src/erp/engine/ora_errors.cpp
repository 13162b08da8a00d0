/*
 * Builds Oracle-style error messages in Portuguese and maps SQLite's error texts onto them. Each
 * OraError has a fixed text, split where a detail goes. oraMessage joins the two halves around the
 * detail, and throwOra raises the result as a DatabaseError. oraTextOfEngineError recognises
 * SQLite messages by exact text, prefix or substring and rewrites the names they carry in Oracle's
 * form. Text it does not recognise passes through unchanged.
 */
#include "erp/engine/ora_errors.h"

#include "db/driver.h"

namespace korva::erp {
namespace {

struct ErrorText {
    OraError error;
    const char* before;  // text up to the detail
    const char* after;   // text after the detail
};

// Searched linearly by oraMessage; an error missing from this table yields ORA-00600.
constexpr ErrorText kErrorTexts[] = {
    {OraError::InvalidLogon, "ORA-01017: nome do usuário/senha inválido; logon negado", ""},
    {OraError::RoleNotGranted, "ORA-01924: atribuição '", "' não concedida ou não existe"},
    {OraError::RolePasswordInvalid, "ORA-01979: senha ausente ou inválida para a atribuição '",
     "'"},
    {OraError::TableNotFound, "ORA-00942: a tabela ou view não existe", ""},
    {OraError::InsufficientPrivileges, "ORA-01031: privilégios insuficientes", ""},
    {OraError::SequenceNotFound, "ORA-02289: a sequência não existe", ""},
    {OraError::CurrvalUndefined, "ORA-08002: a sequência ",
     ".CURRVAL ainda não foi definida nesta sessão"},
    {OraError::UniqueViolated, "ORA-00001: restrição exclusiva (", ") violada"},
    {OraError::JobNotFound, "ORA-23421: o número do job ", " não é um job na fila de jobs"},
    {OraError::NullNotAllowed, "ORA-01400: não é possível inserir NULL em (", ")"},
    {OraError::IdentifierUndeclared, "PLS-00201: o identificador '", "' deve ser declarado"},
    {OraError::WrongArguments,
     "PLS-00306: número incorreto de tipos de argumentos na chamada para '", "'"},
    {OraError::InvalidIdentifier, "ORA-00904: ", ": identificador inválido"},
    {OraError::PrecisionExceeded,
     "ORA-01438: valor maior que a precisão especificada para esta coluna", ""},
    {OraError::ValueTooLarge, "ORA-12899: valor muito grande para a coluna ", ""},
    {OraError::ResourceBusy,
     "ORA-00054: recurso ocupado e obtenção especificada com NOWAIT ou tempo limite expirado (",
     ")"},
    {OraError::CustomerNotRegistered, "ORA-20001: Cliente ", " não cadastrado."},
    {OraError::PeriodReversed,
     "ORA-20002: Período inválido: a data inicial é posterior à data final.", ""},
};

bool startsWith(std::string_view text, std::string_view prefix) {
    // substr clamps to the text's length, so a text shorter than the prefix never matches.
    return text.substr(0, prefix.size()) == prefix;
}

// Names as the engine repeats them from the text; Oracle upper-cases unquoted ones, which a
// name of plain letters, digits and underscores most likely was.
std::string asOracleNames(std::string_view names) {
    // "cliente.nome" becomes "CLIENTE.NOME", while "Nome Cliente" holds a space and comes back
    // unchanged.
    std::string upper(names);
    for (char& c : upper) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '.' || c == '$' || c == '#';
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        } else if (!plain) {
            return std::string(names);  // a quoted name keeps its case
        }
    }
    return upper;
}

// "A.B.C" as Oracle names it: "A"."B"."C".
std::string quotedPath(std::string_view path) {
    // "KORVA.CLIENTE.NOME" becomes "KORVA"."CLIENTE"."NOME".
    std::string text = "\"";
    for (char c : path) text += c == '.' ? std::string("\".\"") : std::string(1, c);
    return text + "\"";
}

}  // namespace

std::string oraMessage(OraError error, std::string_view detail) {
    for (const auto& e : kErrorTexts) {
        if (e.error != error) continue;
        std::string text = e.before;
        // The detail is used only when an after-text exists, or for ValueTooLarge, whose detail
        // ends the message; for errors such as TableNotFound the detail is dropped.
        if (*e.after != '\0' || error == OraError::ValueTooLarge) {
            text.append(detail).append(e.after);
        }
        return text;
    }
    return "ORA-00600: erro interno";
}

void throwOra(OraError error, std::string_view detail) {
    throw db::DatabaseError(oraMessage(error, detail));
}

std::string oraColumnRuleMessage(int code, std::string_view column, std::int64_t actual,
                                 std::int64_t maximum) {
    // Column KORVA.CLIENTE.NOME, 45, 40 gives "ORA-12899: valor muito grande para a coluna
    // "KORVA"."CLIENTE"."NOME" (real: 45, máximo: 40)"; any other code gives ORA-01438.
    if (code == 12899) {
        return oraMessage(OraError::ValueTooLarge,
                          quotedPath(column) + " (real: " + std::to_string(actual) +
                              ", máximo: " + std::to_string(maximum) + ")");
    }
    return oraMessage(OraError::PrecisionExceeded);
}

std::string oraTextOfEngineError(std::string_view engineText) {
    constexpr std::string_view kTable = "no such table: ";
    constexpr std::string_view kColumn = "no such column: ";
    constexpr std::string_view kUnique = "UNIQUE constraint failed: ";
    // Exact match only; any other text falls through to the checks below.
    if (engineText == "database is locked") {
        return oraMessage(OraError::ResourceBusy, "outra sessão ocupa o banco de dados");
    }
    if (startsWith(engineText, kTable)) return oraMessage(OraError::TableNotFound);
    constexpr std::string_view kFunction = "no such function: ";
    // "no such function: fmt" becomes "ORA-00904: "FMT": identificador inválido".
    if (startsWith(engineText, kFunction)) {
        // A function the database does not have reads as Oracle's unknown identifier.
        return oraMessage(OraError::InvalidIdentifier,
                          quotedPath(asOracleNames(engineText.substr(kFunction.size()))));
    }
    constexpr std::string_view kArguments = "wrong number of arguments to function ";
    if (startsWith(engineText, kArguments)) {
        std::string_view name = engineText.substr(kArguments.size());
        // The name is cut at "("; with no "(" the whole rest is kept.
        name = name.substr(0, name.find('('));
        return "ORA-00909: número de argumentos inválido para " + std::string(asOracleNames(name));
    }
    constexpr std::string_view kNear = "near \"";
    if (startsWith(engineText, kNear) && engineText.ends_with("syntax error")) {
        // What the translation let through but the engine cannot run: named by its word.
        const std::string_view rest = engineText.substr(kNear.size());
        // 'near "CONNECT": syntax error' names CONNECT as the construction.
        return "ORA-03001: recurso não implementado: construção perto de \"" +
               std::string(rest.substr(0, rest.find('"'))) + "\"";
    }
    constexpr std::string_view kAmbiguous = "ambiguous column name: ";
    if (startsWith(engineText, kAmbiguous)) {
        return "ORA-00918: coluna definida de maneira ambígua: " +
               std::string(asOracleNames(engineText.substr(kAmbiguous.size())));
    }
    if (engineText.find("sub-select returns") != std::string_view::npos ||
        engineText.find("row value misused") != std::string_view::npos) {
        return "ORA-00913: valores demais";
    }
    if (engineText.find("ORDER BY term out of range") != std::string_view::npos) {
        return "ORA-01785: a chave ORDER BY deve ser o número de uma expressão da lista SELECT";
    }
    if (engineText.find("misuse of") != std::string_view::npos) {
        return "ORA-00934: função de grupo não é permitida aqui";
    }
    if (startsWith(engineText, kColumn)) {
        return oraMessage(OraError::InvalidIdentifier,
                          quotedPath(asOracleNames(engineText.substr(kColumn.size()))));
    }
    if (startsWith(engineText, kUnique)) {
        // "SCHEMA.TABLE.COLUMN[, ...]": the table's primary key, named as the ERP names it.
        std::string_view first = engineText.substr(kUnique.size());
        first = first.substr(0, first.find(','));
        // "KORVA.CLIENTE.ID, ..." keeps "KORVA.CLIENTE.ID", then "KORVA.CLIENTE", giving
        // KORVA.PK_CLIENTE; "CLIENTE.ID" gives PK_CLIENTE.
        const std::string_view table = first.substr(0, first.rfind('.'));
        const std::size_t dot = table.find('.');
        const std::string constraint =
            dot == std::string_view::npos
                ? "PK_" + std::string(table)
                : std::string(table.substr(0, dot)) + ".PK_" + std::string(table.substr(dot + 1));
        return oraMessage(OraError::UniqueViolated, constraint);
    }
    // An unrecognised engine text is returned as it came.
    return std::string(engineText);
}

}  // namespace korva::erp
