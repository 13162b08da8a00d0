/*
 * Classifies object names into access rules and supplies the SQL that builds the server's own
 * objects. accessOf upper-cases the name and tests, in order, the SEC$/SYS$ prefixes, the fixed
 * list, then the KORVA-with-a-dot rule; the first match wins. bootstrapStatements builds its
 * statements once. The invoice-field rows come from invoiceFields through invoiceFieldValues, so
 * the table's rows and the data both servers read stay the same.
 */
#include "erp/engine/catalog.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "db/ascii_case.h"

namespace korva::erp::catalog {
namespace {

struct KnownObject {
    const char* name;
    Access access;
};

// Matched by exact upper-case name. A name listed here gets its listed rule even when it starts
// with KORVA and contains a dot.
constexpr KnownObject kKnownObjects[] = {
    {"DUAL", Access::ReadOnly},
    {"ALL_USERS", Access::ReadOnly},
    {"DBA_USERS", Access::ReadOnly},
    {kUserCatalogue, Access::ReadOnly},
    {kJobs, Access::ReadOnlyErp},
    {kPermittedCompanies, Access::ReadOnlyErp},
    {kInvoiceFields, Access::ReadOnlyErp},
    {kRoutineLog, Access::ReadOnlyErp},
};

}  // namespace

Access accessOf(std::string_view objectName) {
    const std::string name = db::upperAscii(objectName);
    // Because the name is upper-cased first, "sec$usuario" is Secret as well. SYS$USUARIO is the
    // one name under these prefixes that sessions may read.
    if (name.starts_with(kSecurityPrefix) || name.starts_with("SYS$")) {
        return name == kUserCatalogue ? Access::ReadOnly : Access::Secret;
    }
    for (const auto& known : kKnownObjects) {
        if (name == known.name) return known.access;
    }
    // A name such as KORVA_FIS.CONTA_CONTABIL needs the role. A KORVA name without a dot, e.g.
    // KORVA_X, falls through to Open.
    if (name.starts_with("KORVA") && name.find('.') != std::string::npos) return Access::ErpObject;
    return Access::Open;
}

const std::vector<const char*>& bootstrapStatements() {
    // Built once on first call. The vector below keeps this string's c_str() pointer, which stays
    // valid because the static string is never changed.
    static const std::string invoiceFieldRows = std::string("INSERT INTO \"") + kInvoiceFields +
                                                "\" (CAMPO, SIGNIFICADO) " + invoiceFieldValues();
    // Order matters: SYS$USUARIO precedes the tables that reference it, DUAL exists before its row
    // is inserted, and the invoice table is created before the generated INSERT that closes the
    // list.
    static const std::vector<const char*> statements = {
        R"(CREATE TABLE "SYS$USUARIO" (
             USERNAME VARCHAR2(30) NOT NULL PRIMARY KEY,
             USER_ID NUMBER(10) NOT NULL UNIQUE,
             ACCOUNT_STATUS VARCHAR2(32) NOT NULL DEFAULT 'OPEN',
             DEFAULT_TABLESPACE VARCHAR2(30) NOT NULL DEFAULT 'USERS',
             CREATED DATE NOT NULL))",
        R"(CREATE TABLE "SEC$USUARIO" (
             USERNAME VARCHAR2(30) NOT NULL PRIMARY KEY REFERENCES "SYS$USUARIO" (USERNAME),
             SENHA_HASH VARCHAR2(200) NOT NULL,
             NO_INSERT NUMBER(1) NOT NULL DEFAULT 0,
             NO_UPDATE NUMBER(1) NOT NULL DEFAULT 0,
             NO_DELETE NUMBER(1) NOT NULL DEFAULT 0))",
        R"(CREATE TABLE "SEC$PAPEL" (
             ROLE VARCHAR2(30) NOT NULL PRIMARY KEY,
             SENHA_HASH VARCHAR2(200) NOT NULL))",
        R"(CREATE TABLE "SEC$EMPRESA_USUARIO" (
             USERNAME VARCHAR2(30) NOT NULL REFERENCES "SYS$USUARIO" (USERNAME),
             CODIGO_EMPRESA NUMBER(10) NOT NULL,
             PRIMARY KEY (USERNAME, CODIGO_EMPRESA)))",
        R"(CREATE TABLE "SEC$SEQUENCIA" (
             NOME VARCHAR2(128) NOT NULL PRIMARY KEY,
             ULTIMO_VALOR INTEGER NOT NULL,
             INCREMENTO INTEGER NOT NULL DEFAULT 1))",
        R"(CREATE TABLE DUAL (DUMMY VARCHAR2(1)))",
        R"(INSERT INTO DUAL (DUMMY) VALUES ('X'))",
        R"(CREATE VIEW ALL_USERS AS
             SELECT USERNAME, USER_ID, CREATED FROM "SYS$USUARIO")",
        R"(CREATE VIEW DBA_USERS AS
             SELECT USERNAME, USER_ID, ACCOUNT_STATUS, DEFAULT_TABLESPACE, CREATED
               FROM "SYS$USUARIO")",
        // The view reads the session's own list through a function: a view over the security
        // table would let a session reach that table by naming a CTE after the view.
        R"(CREATE VIEW "KORVA.EMPRESAS_PERMITIDAS" AS
             SELECT CAST(value AS INTEGER) AS CODIGO_EMPRESA
               FROM json_each(korva_empresas_permitidas()))",
        R"(CREATE TABLE DBA_JOBS (
             JOB NUMBER NOT NULL PRIMARY KEY,
             LOG_USER VARCHAR2(30),
             PRIV_USER VARCHAR2(30),
             SCHEMA_USER VARCHAR2(30),
             LAST_DATE DATE,
             THIS_DATE DATE,
             NEXT_DATE DATE,
             TOTAL_TIME NUMBER,
             BROKEN VARCHAR2(1) DEFAULT 'N',
             INTERVAL VARCHAR2(200),
             FAILURES NUMBER DEFAULT 0,
             WHAT VARCHAR2(4000)))",
        R"(CREATE TABLE "KORVA.LOG_EXECUCAO_ROTINA" (
             ID_LOG INTEGER PRIMARY KEY,
             ROTINA VARCHAR2(200) NOT NULL,
             ARGUMENTOS VARCHAR2(4000),
             USUARIO VARCHAR2(30),
             CODIGO_EMPRESA NUMBER,
             DATA_EXECUCAO DATE NOT NULL))",
        R"(CREATE TABLE "KORVA_NFE.PKG_NOTA_FISCAL.PPL_VARIAVEIS_DADOS_INFCPL" (
             CAMPO VARCHAR2(60) NOT NULL,
             SIGNIFICADO VARCHAR2(200) NOT NULL))",
        invoiceFieldRows.c_str(),
    };
    return statements;
}

const std::vector<InvoiceField>& invoiceFields() {
    static const std::vector<InvoiceField> fields = {
        {"#NUMERO_PEDIDO#", "Número do pedido de venda"},
        {"#NOME_VENDEDOR#", "Nome do vendedor do pedido"},
        {"#DATA_ENTREGA#", "Data de entrega prevista"},
        {"#NUMERO_CARGA#", "Número da carga de expedição"},
        {"#PLACA_VEICULO#", "Placa do veículo de entrega"},
        {"#NOME_MOTORISTA#", "Nome do motorista"},
        {"#CONDICAO_PAGAMENTO#", "Descrição da condição de pagamento"},
        {"#PESO_LIQUIDO#", "Peso líquido total da nota"},
        {"#ORDEM_COMPRA_CLIENTE#", "Número da ordem de compra do cliente"},
        {"<trecho_observacoes_consumidor_final>", "Trecho impresso somente para consumidor final"},
    };
    return fields;
}

// Row texts are separated by commas: the first starts with "VALUES (" and later ones with ", (".
// This gives VALUES ('#NUMERO_PEDIDO#', '...'), ('#NOME_VENDEDOR#', '...') and so on.
std::string invoiceFieldValues() {
    auto quoted = [](const char* text) {
        std::string out = "'";
        // Copied byte by byte, with each apostrophe doubled, so O'X becomes 'O''X' as an SQL
        // literal.
        for (const char* c = text; *c; ++c)
            out += *c == '\'' ? std::string("''") : std::string(1, *c);
        return out + "'";
    };
    std::string values;
    for (const InvoiceField& field : invoiceFields()) {
        values += (values.empty() ? "VALUES (" : ", (") + quoted(field.campo) + ", " +
                  quoted(field.significado) + ")";
    }
    return values;
}

}  // namespace korva::erp::catalog
