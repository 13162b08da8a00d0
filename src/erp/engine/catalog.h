#pragma once

// The stand-in server's own objects: its security tables (never visible to a session's SQL),
// its read-only catalogue (DUAL, DBA_JOBS, ALL_USERS, DBA_USERS) and the few ERP objects
// that belong to the server rather than to the ERP's schema.

#include <string>
#include <string_view>
#include <vector>

namespace korva::erp::catalog {

// Security tables: password hashes, rights, permitted companies, sequences.
inline constexpr std::string_view kSecurityPrefix = "SEC$";
inline constexpr const char* kUserSecrets = "SEC$USUARIO";
inline constexpr const char* kRoles = "SEC$PAPEL";
inline constexpr const char* kUserCompanies = "SEC$EMPRESA_USUARIO";
inline constexpr const char* kSequences = "SEC$SEQUENCIA";

// User names and account data, no secrets: what ALL_USERS and DBA_USERS show.
inline constexpr const char* kUserCatalogue = "SYS$USUARIO";

inline constexpr const char* kJobs = "DBA_JOBS";
inline constexpr const char* kRoutineLog = "KORVA.LOG_EXECUCAO_ROTINA";
inline constexpr const char* kPermittedCompanies = "KORVA.EMPRESAS_PERMITIDAS";
inline constexpr const char* kInvoiceFields =
    "KORVA_NFE.PKG_NOTA_FISCAL.PPL_VARIAVEIS_DADOS_INFCPL";

// The role the ERP's objects are granted to.
inline constexpr std::string_view kErpRole = "KORVA_USER";

enum class Access {
    Secret,       // never reachable by a session's SQL
    ReadOnly,     // a session may read, only the server writes
    ErpObject,    // an ERP object: needs the role
    ReadOnlyErp,  // an ERP object the server keeps: needs the role, never written by a session
    Open,         // anything else a session created itself
};

Access accessOf(std::string_view objectName);

// DDL and rows of the server's own objects, run once when a database is created.
const std::vector<const char*>& bootstrapStatements();

// The variables of the invoice's additional data (KORVA_NFE's table function), as data both
// servers read; invoiceFieldValues() is them as a VALUES list of text literals.
struct InvoiceField {
    const char* campo;
    const char* significado;
};
const std::vector<InvoiceField>& invoiceFields();
std::string invoiceFieldValues();

}  // namespace korva::erp::catalog
