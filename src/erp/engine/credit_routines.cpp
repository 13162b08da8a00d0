// Credit and collection routines. Their real work (customer accumulation, exposure) belongs
// to the ERP's finance modules; here they check their arguments as those modules do and record
// each call in the server's routine log, which is what the module can observe of them.

#include <string>

#include "db/driver.h"
#include "erp/engine/catalog.h"
#include "erp/engine/ora_errors.h"
#include "erp/engine/routines.h"
#include "erp/engine/sequences.h"
#include "erp/engine/server_connection.h"

namespace korva::erp {
namespace {

constexpr char kCalculaAcumulo[] = "KORVA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_ACUMULO_CLIENTE";
constexpr char kCalculaExposicao[] = "KORVA_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_MAIOR_EXPOSICAO";
constexpr char kCopiarRegras[] =
    "KORVA_VEN.PKG_ALCADA_LIMITE_CREDITO.COPIAR_REGRAS_ANALISE_CREDITO";

// The recomputations refuse what the finance module cannot compute, as its packages do with
// an application error: a customer that does not exist (0 stands for every customer) and a
// period that ends before it starts.
void requireCustomer(ServerConnection& connection, const db::Value& customer) {
    if (customer.isNull() || customer.toDouble() == 0.0) return;
    const auto rows = connection.internalQuery(
        "SELECT 1 FROM main.\"KORVA_FIN.CLIENTE\" WHERE CODIGO_CLIENTE = ?1", {customer});
    if (rows.empty()) {
        throwOra(OraError::CustomerNotRegistered, customer.toText());
    }
}

db::Value calculaAcumuloCliente(ServerConnection& connection, const Arguments& args) {
    requireCustomer(connection, args[0]);
    if (!args[1].isNull() && !args[2].isNull() &&
        args[1].toDateTime().dateOnly() > args[2].toDateTime().dateOnly()) {
        throwOra(OraError::PeriodReversed);
    }
    logRoutineCall(connection, kCalculaAcumulo, args);
    return {};
}

db::Value calculaMaiorExposicao(ServerConnection& connection, const Arguments& args) {
    requireCustomer(connection, args[0]);
    logRoutineCall(connection, kCalculaExposicao, args);
    return {};
}

bool tableHasColumns(ServerConnection& connection, const std::string& table,
                     const std::vector<std::string>& columns) {
    auto rows = connection.internalQuery("SELECT UPPER(name) FROM pragma_table_info(?1)",
                                         {db::Value(table)});
    for (const auto& column : columns) {
        bool found = false;
        for (const auto& row : rows) found = found || row[0].toText() == column;
        if (!found) return false;
    }
    return true;
}

bool empresaPermitida(ServerConnection& connection, const db::Value& empresa) {
    InternalScope scope(connection.session());
    return !connection
                .internalQuery(std::string("SELECT 1 FROM main.\"") + catalog::kUserCompanies +
                                   "\" WHERE USERNAME = ?1 AND CODIGO_EMPRESA = ?2",
                               {db::Value(connection.session().user), db::Value(empresa.toInt())})
                .empty();
}

// The company's "Limites de Crédito" users take the place of the target's.
void copiaLimitesCredito(ServerConnection& connection, const db::Value& origem,
                         const db::Value& destino) {
    connection.internalExecute(
        "DELETE FROM main.\"KORVA_VEN.PERMISSAO_ANALISE_CREDITO\" WHERE CODIGO_EMPRESA = ?1",
        {destino});
    const auto linhas = connection.internalQuery(
        "SELECT USUARIO, SOLICITAR_CREDITO, APROVAR_CREDITO FROM "
        "main.\"KORVA_VEN.PERMISSAO_ANALISE_CREDITO\" WHERE CODIGO_EMPRESA = ?1 ORDER BY "
        "ID_PERMISSAO_CREDITO",
        {origem});
    for (const auto& linha : linhas) {
        const std::int64_t id =
            nextSequenceValue(connection, "KORVA_VEN.SQ_PERMISSAO_ANALISE_CREDITO");
        connection.internalExecute(
            "INSERT INTO main.\"KORVA_VEN.PERMISSAO_ANALISE_CREDITO\" (ID_PERMISSAO_CREDITO, "
            "CODIGO_EMPRESA, USUARIO, SOLICITAR_CREDITO, APROVAR_CREDITO) VALUES (?1, ?2, ?3, ?4, "
            "?5)",
            {db::Value(id), destino, linha[0], linha[1], linha[2]});
    }
}

// Copies the company's credit-analysis configuration (the three approval settings and the
// users of "Limites de Crédito") to the other companies of its group: those paired with it
// as head office or branch in KORVA_FIS.FILIAL. It writes with the caller's rights: only
// companies the session's user is permitted are reached, and a company the user may not
// see is refused as its source.
db::Value copiarRegrasAnaliseCredito(ServerConnection& connection, const Arguments& args) {
    static const std::vector<std::string> settings = {"ALCADA_APROVAR_AVFINANCEIRA",
                                                      "APROVAR_DESBLOQUEIO_INATIVOS",
                                                      "APROVAR_DESBLOQ_INADIMPLENTE"};
    if (!args[0].isNull() && !empresaPermitida(connection, args[0])) {
        throwOra(OraError::InsufficientPrivileges);
    }
    if (tableHasColumns(connection, "KORVA_VEN.PARAMETROS", settings) &&
        tableHasColumns(connection, "KORVA_FIS.FILIAL",
                        {"CODIGO_EMPRESA", "CODIGO_EMPRESA_FILIAL"})) {
        const auto grupo = connection.internalQuery(
            "SELECT CODIGO_EMPRESA FROM main.\"KORVA_FIS.FILIAL\" WHERE CODIGO_EMPRESA_FILIAL = "
            "?1 UNION SELECT CODIGO_EMPRESA_FILIAL FROM main.\"KORVA_FIS.FILIAL\" WHERE "
            "CODIGO_EMPRESA = ?1",
            {args[0]});
        for (const auto& linha : grupo) {
            const db::Value& destino = linha[0];
            if (destino.isNull() || destino.toInt() == args[0].toInt()) continue;
            if (!empresaPermitida(connection, destino)) continue;
            connection.internalExecute(
                "UPDATE main.\"KORVA_VEN.PARAMETROS\" SET ALCADA_APROVAR_AVFINANCEIRA = ?2, "
                "APROVAR_DESBLOQUEIO_INATIVOS = ?3, APROVAR_DESBLOQ_INADIMPLENTE = ?4 WHERE "
                "CODIGO_EMPRESA = ?1",
                {destino, args[1], args[2], args[3]});
            copiaLimitesCredito(connection, args[0], destino);
        }
    }
    logRoutineCall(connection, kCopiarRegras, args);
    return {};
}

}  // namespace

const std::vector<Routine>& creditRoutines() {
    using K = Routine::Kind;
    static const std::vector<Routine> list = {
        {kCalculaAcumulo, K::Procedure, 3, 3, calculaAcumuloCliente},
        {kCalculaExposicao, K::Procedure, 2, 2, calculaMaiorExposicao},
        {kCopiarRegras, K::Procedure, 4, 4, copiarRegrasAnaliseCredito},
    };
    return list;
}

}  // namespace korva::erp
