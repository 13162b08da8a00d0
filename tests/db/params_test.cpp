/*
 * Checks how bind-variable names come out of SQL text and how the parameter list follows them.
 * bindVariableNames is tested directly, Params and Param alone, and then through a fixture query,
 * where editing the SQL lines re-derives the parameters and their values reach the fake driver on
 * Open or ExecSQL.
 */
#include "db/params.h"

#include <gtest/gtest.h>

#include "db/db_errors.h"
#include "db_fixture.h"

namespace korva::db::testing {
namespace {

// Names come in first-seen order, listed once whatever their case and kept in the first spelling;
// a positional ":1" gives "1"; quoted literals, line and block comments, ":=" and double-quoted
// identifiers yield nothing, so "HH24:MI" inside a string is no bind.
TEST(BindVariableNames, SkipsLiteralsCommentsAndAssignments) {
    EXPECT_EQ(
        bindVariableNames("/*PRG#4512*/ SELECT * FROM T WHERE A = :CODIGO_EMPRESA "
                          "AND B = ':NAO' -- :comentario\n AND C = :1 AND D = :codigo_empresa"),
        (std::vector<std::string>{"CODIGO_EMPRESA", "1"}));
    EXPECT_EQ(bindVariableNames("BEGIN x := :empresa; KORVA.P(:empresa); END;"),
              (std::vector<std::string>{"empresa"}));
    EXPECT_EQ(bindVariableNames("SELECT TO_CHAR(D, 'HH24:MI') FROM \"A:B\" /* :x */"),
              std::vector<std::string>{});
}

// Rebuild keeps the value and type of a parameter whose name matches ignoring case, drops names
// now absent (NOME) and adds new ones (OUTRO).
TEST(Params, NamesIgnoreCaseAndRebuildKeepsValues) {
    Params params;
    params.Rebuild({"CODIGO_EMPRESA", "NOME"});
    params.ParamByName("codigo_empresa").SetAsFloat(12);
    EXPECT_EQ(params.ParamByName("Codigo_Empresa").AsFloat(), 12);
    EXPECT_THROW(params.ParamByName("OUTRO"), DataSetError);
    params.Rebuild({"codigo_empresa", "OUTRO"});
    EXPECT_EQ(params.Count(), 2);
    EXPECT_EQ(params.ParamByName("CODIGO_EMPRESA").DataType(), DataType::Float);
    EXPECT_EQ(params.ParamByName("CODIGO_EMPRESA").BoundValue(), Value(12.0));
    EXPECT_EQ(params.FindParam("NOME"), nullptr);
}

// An empty string binds as null; changing the data type converts the bound value to it; Clear
// nulls it again.
TEST(Params, TypesAndNull) {
    Param p("X");
    p.SetAsString("");
    EXPECT_TRUE(p.IsNull());
    EXPECT_TRUE(p.BoundValue().isNull());
    p.SetAsInteger(5);
    EXPECT_EQ(p.DataType(), DataType::Int32);
    EXPECT_TRUE(p.BoundValue().isInteger());
    p.SetDataType(DataType::Float);
    EXPECT_TRUE(p.BoundValue().isFloat());
    p.SetAsDateTime(DateTime::fromParts(2024, 1, 2));
    EXPECT_TRUE(p.BoundValue().isDateTime());
    p.Clear();
    EXPECT_TRUE(p.BoundValue().isNull());
}

class SqlLinesTest : public DbFixture {};

// Adding lines re-derives the parameters at once; the fake records bind names in upper case, so
// "CODIGO_EMPRESA" finds the value set through the lower-case name.
TEST_F(SqlLinesTest, ParametersFollowTheTextAndBindByName) {
    query.SQL().Clear();
    query.SQL().Add("SELECT P.CODIGO_EMPRESA FROM korva_ven.parametros P");
    query.SQL().Add("WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    EXPECT_EQ(query.Params().Count(), 1);
    query.ParamByName("codigo_empresa").SetAsFloat(2);
    query.Open();
    ASSERT_EQ(state->executed.size(), 1u);
    EXPECT_EQ(state->executed[0].bind("CODIGO_EMPRESA"), Value(2.0));
}

// IndexOf matches the marker ignoring case; inserting a line with ":EMPRESA" adds that parameter
// and deleting the line removes it, while the rest of the text stays.
TEST_F(SqlLinesTest, MarkerLinesInsertedAndRemovedCloseTheQueryAndRederiveParameters) {
    query.Open();
    StringList& sql = query.SQL();
    sql.Add("/* Clausula WHERE */");
    EXPECT_FALSE(query.Active());  // changing the text closed it
    const int marker = sql.IndexOf("/* CLAUSULA where */");
    ASSERT_GE(marker, 0);
    sql.Insert(marker + 1, "AND P.CODIGO_EMPRESA = :EMPRESA");
    EXPECT_NE(query.FindParam("EMPRESA"), nullptr);
    sql.Add("/* Clausula ORDER BY */");
    sql.Add("ORDER BY \"RAZAO_SOCIAL\"");
    const int order = sql.IndexOf("/* Clausula ORDER BY */");
    while (sql.Count() > order) sql.Delete(sql.Count() - 1);
    sql.Delete(marker + 1);
    EXPECT_EQ(query.FindParam("EMPRESA"), nullptr);
    EXPECT_EQ(sql.Text().find("ORDER BY"), std::string::npos);
    EXPECT_EQ(sql[sql.Count() - 1], "/* Clausula WHERE */");
}

// ExecSQL returns the count the driver reports, here 3 from defaultRowsAffected, and binds the
// empty string as null.
TEST_F(SqlLinesTest, ExecSqlReportsRowsAffected) {
    state->defaultRowsAffected = 3;
    query.SetSQLText("UPDATE T SET A = :A WHERE B = :B");
    query.ParamByName("A").SetAsString("");
    query.ParamByName("B").SetAsInteger(1);
    EXPECT_EQ(query.ExecSQL(), 3);
    EXPECT_EQ(query.RowsAffected(), 3);
    EXPECT_TRUE(state->executed[0].bind("A").isNull());
}

}  // namespace
}  // namespace korva::db::testing
