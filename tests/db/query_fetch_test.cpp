// Reading rows on demand and columns read per row when the row is used.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "db_fixture.h"

namespace korva::db::testing {
namespace {

constexpr const char* kDeferredSql =
    "SELECT D.NOME_TRANSPORTADORA, D.VALOR_FRETE FROM korva_fis.descricao D "
    "WHERE D.CODIGO_EMPRESA = :CODIGO_EMPRESA";

class QueryFetchTest : public DbFixture {
  protected:
    void SetUp() override {
        DbFixture::SetUp();
        state->addResult("FROM korva_fis.descricao",
                         {{column("NOME_TRANSPORTADORA", "VARCHAR2(60)"), column("VALOR_FRETE")},
                          {{Value("Transportadora"), 1.5}}});
    }

    // The statements that read deferred columns, with the company each one asked for.
    std::vector<Value> deferredReads() const {
        std::vector<Value> companies;
        for (const auto& e : state->executed) {
            if (e.sql == kDeferredSql) companies.push_back(e.bind("CODIGO_EMPRESA"));
        }
        return companies;
    }
};

TEST_F(QueryFetchTest, OnDemandReadsARowsetAtATimeAndTheRestWhenAllAreNeeded) {
    query.FetchOptions().onDemand = true;
    query.FetchOptions().rowsetSize = 2;
    query.Open();
    EXPECT_EQ(query.RecordCount(), 2);
    EXPECT_FALSE(query.AllRowsFetched());
    query.Next();
    query.Next();  // past the rows read: the next rowset
    EXPECT_FALSE(query.Eof());
    EXPECT_EQ(query.RecordCount(), 3);
    EXPECT_EQ(query.FieldByName("RAZAO_SOCIAL").AsString(), "Empresa Tres");
    query.Next();
    EXPECT_TRUE(query.Eof());
    EXPECT_TRUE(query.AllRowsFetched());

    // Locate, Last and editing see every row.
    for (const auto& need : std::vector<std::function<void()>>{
             [&] { EXPECT_TRUE(query.Locate("CODIGO_EMPRESA", Value(3))); }, [&] { query.Last(); },
             [&] { query.Edit(); }}) {
        query.Close();
        query.Open();
        ASSERT_EQ(query.RecordCount(), 2);
        need();
        EXPECT_EQ(query.RecordCount(), 3);
        query.Cancel();
    }
}

TEST_F(QueryFetchTest, DeferredColumnsAreReadForTheRowInUseOnly) {
    query.SetDeferredColumnsSQL(kDeferredSql);
    query.Open();
    ASSERT_EQ(query.FieldCount(), 6);
    EXPECT_EQ(query.FieldAt(4).FieldName(), "NOME_TRANSPORTADORA");
    EXPECT_TRUE(deferredReads().empty());  // opening reads none

    ASSERT_TRUE(query.Locate("CODIGO_EMPRESA", Value(2)));
    EXPECT_TRUE(deferredReads().empty());  // nor locating on own columns
    EXPECT_EQ(query.FieldByName("NOME_TRANSPORTADORA").AsString(), "Transportadora");
    EXPECT_EQ(query.FieldByName("VALOR_FRETE").AsFloat(), 1.5);
    EXPECT_EQ(query.FieldByName("VALOR_FRETE").DataType(), DataType::Float);
    EXPECT_EQ(deferredReads(), std::vector<Value>{Value(std::int64_t{2})});  // once, for 2

    query.Edit();  // the edit buffer holds them without reading again
    EXPECT_EQ(query.FieldByName("NOME_TRANSPORTADORA").AsString(), "Transportadora");
    query.Cancel();
    EXPECT_EQ(deferredReads().size(), 1u);
}

TEST_F(QueryFetchTest, DeferredColumnsAreReadAgainAfterTheRowIsWritten) {
    query.SetDeferredColumnsSQL(kDeferredSql);
    openCachedRecordQuery();
    query.FieldByName("NOME_TRANSPORTADORA").SetInUpdate(false);
    query.FieldByName("VALOR_FRETE").SetInUpdate(false);
    query.Edit();
    query.FieldByName("PERCENTUAL_LIMITE_TROCA").SetAsFloat(3);
    query.FieldByName("NOME_TRANSPORTADORA").SetAsString("Escolhida na tela");
    query.Post();
    // Before the change reaches the database, the row shows what the screen set.
    EXPECT_EQ(query.FieldByName("NOME_TRANSPORTADORA").AsString(), "Escolhida na tela");
    const std::size_t readsBefore = deferredReads().size();
    query.ApplyUpdates();
    EXPECT_EQ(query.FieldByName("NOME_TRANSPORTADORA").AsString(), "Transportadora");
    EXPECT_EQ(deferredReads().size(), readsBefore + 1);
    ASSERT_EQ(state->startingWith("UPDATE").size(), 1u);
    EXPECT_EQ(state->startingWith("UPDATE")[0].sql.find("NOME_TRANSPORTADORA"), std::string::npos);
}

}  // namespace
}  // namespace korva::db::testing
