/*
 * Shared fixture: installs the fake driver, opens a connection on it and registers canned rows for
 * SQL containing the parametros table. The query's SQL is set but the query is not opened. Tests
 * then either open the query themselves or call openCachedRecordQuery, which sets the cache, the
 * key and the WHERE flags before clearing the statement log.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "db/connection.h"
#include "db/query.h"
#include "fake_driver.h"

namespace korva::db::testing {

// A connection on the fake driver and a parameters-like query over it:
// CODIGO_EMPRESA (key), two own columns and one description column.
class DbFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        state = installFakeDriver();
        connection.SetDriverName("FAKE");
        connection.Open();
        // Three rows: company 2 has a null PERCENTUAL_LIMITE_TROCA and company 3 a null
        // TIPO_VALIDACAO_DATA_ENTREGA. The fake returns these rows as given and does not apply the
        // NVL in the SQL.
        state->addResult("FROM korva_ven.parametros",
                         {{column("CODIGO_EMPRESA", "NUMBER(10,0)"),
                           column("PERCENTUAL_LIMITE_TROCA", "NUMBER(5,2)"),
                           column("TIPO_VALIDACAO_DATA_ENTREGA", "VARCHAR2(1)"),
                           column("RAZAO_SOCIAL", "VARCHAR2(60)")},
                          {{std::int64_t{1}, 2.5, Value("R"), Value("Empresa Um")},
                           {std::int64_t{2}, Value(), Value("C"), Value("Empresa Dois")},
                           {std::int64_t{3}, 10.0, Value(), Value("Empresa Tres")}}});
        query.SetName("MainTable");
        query.SetSQLText(
            "SELECT P.CODIGO_EMPRESA, P.PERCENTUAL_LIMITE_TROCA,\n"
            "       NVL(P.TIPO_VALIDACAO_DATA_ENTREGA, 'R') TIPO_VALIDACAO_DATA_ENTREGA,\n"
            "       E.RAZAO_SOCIAL\n"
            "  FROM korva_ven.parametros P, korva_fis.empresa E\n"
            " WHERE P.CODIGO_EMPRESA = E.CODIGO_EMPRESA");
    }

    // The query as the record screens use it: cached, key CODIGO_EMPRESA, description off.
    void openCachedRecordQuery() {
        query.SetCachedUpdates(true);
        query.UpdateOptions().UpdateTableName = "korva_ven.parametros";
        query.Open();
        // Fields exist only after Open, so the flags are set afterwards. CODIGO_EMPRESA gets all
        // three flags, every other field leaves WHERE, and RAZAO_SOCIAL gets none.
        query.FieldByName("CODIGO_EMPRESA").SetProviderFlags({true, true, true});
        for (Field* f : query.Fields()) {
            if (f->FieldName() != "CODIGO_EMPRESA") f->SetInWhere(false);
        }
        query.FieldByName("RAZAO_SOCIAL").SetProviderFlags({false, false, false});
        // Clears the log so tests see only statements caused by their own steps.
        state->executed.clear();
    }

    std::shared_ptr<FakeState> state;
    Connection connection;
    // Declared after connection, so it is built with a live pointer and destroyed first.
    Query query{&connection};
};

}  // namespace korva::db::testing
