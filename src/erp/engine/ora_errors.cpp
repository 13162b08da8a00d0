#include "erp/engine/ora_errors.h"

#include "db/driver.h"

namespace korva::erp {
namespace {

struct ErrorText {
    OraError error;
    const char* before;  // text up to the detail
    const char* after;   // text after the detail
};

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
};

}  // namespace

std::string oraMessage(OraError error, std::string_view detail) {
    for (const auto& e : kErrorTexts) {
        if (e.error != error) continue;
        std::string text = e.before;
        if (*e.after != '\0') text.append(detail).append(e.after);
        return text;
    }
    return "ORA-00600: erro interno";
}

void throwOra(OraError error, std::string_view detail) {
    throw db::DatabaseError(oraMessage(error, detail));
}

}  // namespace korva::erp
