// Columns read per row when the row is used: what the row shows after its change was written,
// rolled back or cancelled, on another connection, and what generated statements do with
// them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/connection.h"
#include "db/db_errors.h"
#include "db/query.h"
#include "db_fixture.h"

namespace korva::db::testing {
namespace {

constexpr const char* kDescricaoSql =
    "SELECT D.NOME_TRANSPORTADORA FROM korva_fis.descricao D "
    "WHERE D.CODIGO_EMPRESA = :CODIGO_EMPRESA";

class DeferredColumnsTest : public DbFixture {
  protected:
    void SetUp() override {
        DbFixture::SetUp();
        state->addResult("FROM korva_fis.descricao",
                         {{column("NOME_TRANSPORTADORA", "VARCHAR2(60)")}, {{Value("Antiga")}}});
        query.SetDeferredColumnsSQL(kDescricaoSql);
    }

    // What the database answers for the description from now on.
    void databaseHolds(const std::string& nome) {
        for (auto& [fragment, result] : state->results) {
            if (fragment == "FROM korva_fis.descricao") result.rows = {{Value(nome)}};
        }
    }
    std::string descricao() { return query.FieldByName("NOME_TRANSPORTADORA").AsString(); }

    // Company 1's row changed and applied in the caller's transaction, its description read
    // again there (the database then answers "Nova").
    void applyInTransaction() {
        openCachedRecordQuery();
        EXPECT_EQ(descricao(), "Antiga");
        query.Edit();
        query.FieldByName("PERCENTUAL_LIMITE_TROCA").SetAsFloat(7);
        query.Post();
        connection.StartTransaction();
        query.ApplyUpdates();
        databaseHolds("Nova");
        EXPECT_EQ(descricao(), "Nova");
    }
};

TEST_F(DeferredColumnsTest, ARolledBackSaveThenCancelledShowsTheOldDescription) {
    applyInTransaction();
    // Reading again changes the row, never its values at the last commit of the cache.
    EXPECT_EQ(query.FieldByName("NOME_TRANSPORTADORA").OldValue(), Value("Antiga"));
    connection.Rollback();
    databaseHolds("Antiga");
    query.CancelUpdates();
    EXPECT_EQ(query.FieldByName("PERCENTUAL_LIMITE_TROCA").AsFloat(), 2.5);
    EXPECT_EQ(descricao(), "Antiga");
}

TEST_F(DeferredColumnsTest, AfterARollbackTheDescriptionIsReadAgain) {
    applyInTransaction();
    connection.Rollback();
    databaseHolds("Antiga");
    // The change is pending again; the description read inside the rolled-back transaction
    // is not what the database holds.
    EXPECT_TRUE(query.UpdatesPending());
    EXPECT_EQ(descricao(), "Antiga");
}

TEST_F(DeferredColumnsTest, AFailedApplyLeavesTheRowAsItWas) {
    openCachedRecordQuery();
    query.Edit();
    query.FieldByName("NOME_TRANSPORTADORA").SetAsString("Escolhida na tela");
    query.FieldByName("PERCENTUAL_LIMITE_TROCA").SetAsFloat(7);
    query.Post();
    state->onExecute = [](const Executed& e) -> std::int64_t {
        if (e.sql.starts_with("UPDATE")) throw DatabaseError("ORA-00054: recurso ocupado");
        return 1;
    };
    EXPECT_THROW(query.ApplyUpdates(), DatabaseError);
    state->onExecute = nullptr;
    EXPECT_EQ(descricao(), "Escolhida na tela");
}

TEST_F(DeferredColumnsTest, AnotherConnectionReadsItsOwnDescriptions) {
    query.Open();
    EXPECT_EQ(descricao(), "Antiga");

    auto outro = std::make_shared<FakeState>();
    registerDriver(std::make_shared<FakeDriver>("FAKE_OUTRO", outro));
    for (const auto& [fragment, result] : state->results) outro->addResult(fragment, result);
    for (auto& [fragment, result] : outro->results) {
        if (fragment == "FROM korva_fis.descricao") result.rows = {{Value("Do outro banco")}};
    }
    Connection segunda;
    segunda.SetDriverName("FAKE_OUTRO");
    segunda.Open();
    query.SetConnection(&segunda);
    connection.Close();
    query.Open();
    EXPECT_EQ(descricao(), "Do outro banco");
}

TEST_F(DeferredColumnsTest, AreNeitherWrittenNorUsedToFindTheRowUnlessAsked) {
    query.Open();
    const Field& nome = query.FieldByName("NOME_TRANSPORTADORA");
    EXPECT_EQ(nome.ProviderFlags(), (FieldFlags{false, false, false}));
    EXPECT_EQ(query.FieldByName("PERCENTUAL_LIMITE_TROCA").ProviderFlags(),
              (FieldFlags{true, true, false}));
}

// A delete without key fields finds the row by the columns in WHERE; a deferred column the
// screen puts there is read first, never past the row's values.
// Company 2's own columns (PERCENTUAL_LIMITE_TROCA is null there).
constexpr const char* kOwnWhere =
    "CODIGO_EMPRESA = :K1 AND PERCENTUAL_LIMITE_TROCA IS NULL AND "
    "TIPO_VALIDACAO_DATA_ENTREGA = :K2 AND RAZAO_SOCIAL = :K3";

struct DeleteCase {
    const char* name;
    bool descricaoNoWhere;
    std::string where;
};

void PrintTo(const DeleteCase& c, std::ostream* out) {
    *out << c.name;
}

class DeferredDeleteTest : public DeferredColumnsTest,
                           public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeferredDeleteTest, FindsTheRowByTheColumnsInWhere) {
    query.UpdateOptions().UpdateTableName = "korva_ven.parametros";
    query.Open();
    if (GetParam().descricaoNoWhere) query.FieldByName("NOME_TRANSPORTADORA").SetInWhere(true);
    ASSERT_TRUE(query.Locate("CODIGO_EMPRESA", Value(2)));
    state->executed.clear();
    query.Delete();
    const auto deletes = state->startingWith("DELETE");
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].sql,
              std::string("DELETE FROM korva_ven.parametros WHERE ") + GetParam().where);
    EXPECT_EQ(deletes[0].bind("K1"), Value(std::int64_t{2}));
    if (GetParam().descricaoNoWhere) {
        EXPECT_EQ(deletes[0].bind("K4"), Value("Antiga"));
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, DeferredDeleteTest,
                         ::testing::Values(DeleteCase{"OwnColumnsOnly", false, kOwnWhere},
                                           DeleteCase{"DescriptionAsked", true,
                                                      std::string(kOwnWhere) +
                                                          " AND NOME_TRANSPORTADORA = :K4"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korva::db::testing
