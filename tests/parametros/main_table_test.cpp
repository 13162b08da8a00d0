/*
 * Tests the sales-parameters main query as wireMainTable sets it up, against the test database. It
 * covers the order of the columns, the companies each user sees, and how the descriptions of
 * looked-up codes are read and read again. It also covers which columns a save writes and finds
 * the row by, and how the DANFE text is written inside the save's transaction. Several tests send
 * the SQL trace to a file and look at the statements in it, so they depend on the trace's entry
 * layout and on the exact statement text.
 */
#include "parametros/registro/main_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "db/query.h"
#include "db/sql_trace.h"
#include "parametros/registro/main_query_sql.h"
#include "parametros/registro/record_columns.h"
#include "parametros_fixture.h"

namespace korva::parametros {
namespace {

using testing::ParametrosDatabaseTest;

class MainTableTest : public ParametrosDatabaseTest {
  protected:
    // MainTable as the list screen sets it up, on a session of user.
    std::unique_ptr<db::Query> openMainTable(db::Connection& connection,
                                             MainTableHooks hooks = {}) {
        auto query = std::make_unique<db::Query>(&connection);
        // The hooks are wired before Open so that the after-open handling they feed runs on this
        // first open.
        wireMainTable(*query, std::move(hooks));
        query->Open();
        return query;
    }

    // Post and apply as the detail form's save does: inside a transaction.
    static void save(db::Query& mainTable) {
        auto* connection = mainTable.GetConnection();
        // Starts a transaction only if none is open, so a transaction the caller already began is
        // joined, then committed here.
        if (!connection->InTransaction()) connection->StartTransaction();
        mainTable.Post();
        // CommitUpdates comes only after Commit, so if the commit throws it is never reached.
        mainTable.ApplyUpdates();
        connection->Commit();
        mainTable.CommitUpdates();
    }
};

TEST_F(MainTableTest, DeliversTheListedColumnsInOrder) {
    auto connection = logOn("ADMIN");
    auto mainTable = openMainTable(*connection);
    // mainQueryColumnNames is the list the query's fields must match one for one, in the same
    // order.
    const auto expected = mainQueryColumnNames();
    ASSERT_EQ(mainTable->FieldCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < mainTable->FieldCount(); ++i) {
        EXPECT_EQ(mainTable->FieldAt(i).FieldName(), expected[static_cast<std::size_t>(i)]);
    }
}

struct VisibleCase {
    const char* user;
    std::vector<std::int64_t> companies;
};

void PrintTo(const VisibleCase& c, std::ostream* os) {
    *os << c.user;
}

class MainTableVisibility : public MainTableTest,
                            public ::testing::WithParamInterface<VisibleCase> {};

// Companies 4 and 5 have no parameters; each user sees only the companies permitted to it.
TEST_P(MainTableVisibility, ListsOnlyPermittedCompaniesWithParameters) {
    // Every user logs on to company 2, yet ADMIN still sees 1 to 3, so the list follows the user's
    // permissions rather than the session's company.
    auto connection = logOn(GetParam().user, 2);
    auto mainTable = openMainTable(*connection);
    EXPECT_EQ(companies(*mainTable), GetParam().companies);
}

INSTANTIATE_TEST_SUITE_P(Users, MainTableVisibility,
                         ::testing::Values(VisibleCase{"ADMIN", {1, 2, 3}},
                                           VisibleCase{"VENDAS", {1, 2}},
                                           VisibleCase{"FATURAMENTO", {2, 3}},
                                           VisibleCase{"SEMEMPRESA", {}}),
                         [](const auto& info) { return std::string(info.param.user); });

TEST_F(MainTableTest, DescriptionsComeFromTheLookedUpRows) {
    auto connection = logOn("ADMIN");
    auto mainTable = openMainTable(*connection);
    ASSERT_TRUE(mainTable->Locate("CODIGO_EMPRESA", db::Value(1)));
    // The carrier name is read with the row's own carrier code, so the test holds whatever carrier
    // the data gives company 1.
    const auto carrier = scalar(
        "SELECT RAZAO_SOCIAL FROM korva_ven.transportadora WHERE SEQUENCIAL_TRANSPORTADORA = "
        ":SEQ",
        {{"SEQ", mainTable->FieldByName("SEQUENCIAL_TRANSPORTADORA").AsVariant()}});
    EXPECT_FALSE(carrier.isNull());
    EXPECT_EQ(mainTable->FieldByName("RAZAO_SOCIAL_TRANSPORTADORA").AsVariant(), carrier);
    EXPECT_EQ(mainTable->FieldByName("RAZAO_SOCIAL").AsVariant(),
              scalar("SELECT RAZAO_SOCIAL FROM korva_fis.empresa WHERE CODIGO_EMPRESA = 1"));
    EXPECT_EQ(mainTable->FieldByName("DESCRICAO_DBLINK01").AsString(), "KORVA_GOIANIA");
    EXPECT_EQ(mainTable->FieldByName("DESC_HORA_NOTIF_LEMBRETE_TIT").AsString(), "06:00");
    // When CODIGO_EMPRESA_LOCAL is null, EMPRESA_LOCAL must read the fixed sentence.
    EXPECT_EQ(mainTable->FieldByName("EMPRESA_LOCAL").AsString(),
              mainTable->FieldByName("CODIGO_EMPRESA_LOCAL").IsNull()
                  ? "A Empresa Local será a mesma do título"
                  : mainTable->FieldByName("EMPRESA_LOCAL").AsString());
}

TEST_F(MainTableTest, AWarehouseOfACompanyWithoutUnitSaysSo) {
    // Company 1's fourth warehouse belongs to company 3, which has no unit; its fifth is unset.
    exec(
        "UPDATE korva_ven.parametros SET ALMOXARIFADO_PRODUTO_4 = (SELECT "
        "MIN(A.CODIGO_ALMOXARIFADO) FROM korva_mat.almoxarifado A WHERE A.CODIGO_EMPRESA = 3), "
        "ALMOXARIFADO_PRODUTO_5 = NULL WHERE CODIGO_EMPRESA = 1");
    auto connection = logOn("ADMIN");
    auto mainTable = openMainTable(*connection);
    ASSERT_TRUE(mainTable->Locate("CODIGO_EMPRESA", db::Value(1)));
    // The UPDATE must have found a warehouse of company 3, or the checks below would prove
    // nothing.
    ASSERT_FALSE(mainTable->FieldByName("ALMOXARIFADO_PRODUTO_4").IsNull());
    // A set code whose company has no unit gives the fixed message, while an unset code gives
    // null, not the message.
    EXPECT_EQ(mainTable->FieldByName("DESCRICAO_DBLINK04").AsString(), "DBLink não cadastrado!");
    EXPECT_TRUE(mainTable->FieldByName("DESCRICAO_DBLINK05").IsNull());
}

struct MultiCteCase {
    const char* name;
    int company;
    std::int64_t account;     // MULTICTE_CONTA_CONTABIL; 0 = none
    const char* description;  // expected DESCR_CONTA_CONTABIL_MC; null = none
};

void PrintTo(const MultiCteCase& c, std::ostream* os) {
    *os << c.name;
}

class MultiCteAccount : public MainTableTest, public ::testing::WithParamInterface<MultiCteCase> {};

// Company 2 is a branch of company 1; account numbers repeat across companies. The company
// is listed whatever its account; only its own or its parents' account is described.
TEST_P(MultiCteAccount, ListsTheCompanyAndDescribesOnlyItsOwnOrItsParentsAccount) {
    const auto& c = GetParam();
    // The account is written before logging on, so the query opened afterwards sees it.
    exec(
        "UPDATE korva_ven.parametros SET MULTICTE_CONTA_CONTABIL = :CONTA WHERE "
        "CODIGO_EMPRESA = :EMPRESA",
        {{"CONTA", c.account == 0 ? db::Value() : db::Value(c.account)},
         {"EMPRESA", db::Value(c.company)}});
    auto connection = logOn("ADMIN");
    auto mainTable = openMainTable(*connection);
    const auto listed = companies(*mainTable);
    // Every case lists all three companies: an account that cannot be described does not drop its
    // company, and one matching both branch and parent does not list it twice.
    EXPECT_EQ(listed, (std::vector<std::int64_t>{1, 2, 3}));
    ASSERT_TRUE(mainTable->Locate("CODIGO_EMPRESA", db::Value(c.company)));
    const auto& field = mainTable->FieldByName("DESCR_CONTA_CONTABIL_MC");
    if (c.description) {
        EXPECT_EQ(field.AsString(), c.description);
    } else {
        EXPECT_TRUE(field.IsNull());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Accounts, MultiCteAccount,
    ::testing::Values(MultiCteCase{"none", 1, 0, nullptr},
                      MultiCteCase{"own", 1, 210104, "Fretes a Pagar"},
                      MultiCteCase{"parents", 2, 210104, "Fretes a Pagar"},
                      // Both the branch and its parent have 210101: one row, one description.
                      MultiCteCase{"ownAndParents", 2, 210101, "ICMS a Recolher"},
                      MultiCteCase{"anotherCompanys", 3, 210105, nullptr},
                      MultiCteCase{"branchsAccountSeenByParent", 1, 210105, nullptr},
                      MultiCteCase{"noSuchAccount", 1, 999999, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// After open, CODIGO_EMPRESA is key, where and update column, an own column is written but not
// searched by, and each description column has all provider flags off and is not required, so a
// save never writes it. Updates are cached with the required check off.
TEST_F(MainTableTest, AfterOpenWritesOnlyOwnColumnsAndFindsTheRowByTheCompany) {
    auto connection = logOn("ADMIN");
    auto mainTable = openMainTable(*connection);
    const auto& key = mainTable->FieldByName("CODIGO_EMPRESA");
    EXPECT_TRUE(key.InKey());
    EXPECT_TRUE(key.InWhere());
    EXPECT_TRUE(key.InUpdate());
    const auto& own = mainTable->FieldByName("SEQUENCIAL_TRANSPORTADORA");
    EXPECT_TRUE(own.InUpdate());
    EXPECT_FALSE(own.InWhere());
    for (const auto& name : descriptionColumnNames()) {
        const auto& field = mainTable->FieldByName(name);
        EXPECT_EQ(field.ProviderFlags(), (db::FieldFlags{false, false, false})) << name;
        EXPECT_FALSE(field.Required()) << name;
    }
    EXPECT_EQ(mainTable->FieldByName("PESO_MEDIO_PALLET").DisplayFormat(), "###,###,##0.000");
    EXPECT_EQ(mainTable->FieldByName("VALOR_MINIMO_BOLETO").DisplayFormat(), "R$###,###,##0.00");
    EXPECT_TRUE(mainTable->CachedUpdates());
    EXPECT_FALSE(mainTable->UpdateOptions().CheckRequired);
}

TEST_F(MainTableTest, AfterOpenRefreshesTheButtonsFirst) {
    auto connection = logOn("ADMIN");
    int refreshes = 0;
    // Starts true, so it becomes false only if the hook ran and saw RAZAO_SOCIAL no longer
    // writable.
    bool flagsSetAtRefresh = true;
    db::Query* query = nullptr;
    MainTableHooks hooks;
    hooks.buttonRefresh = [&] {
        ++refreshes;
        // RAZAO_SOCIAL is a description column; it must already be out of the update set when the
        // hook runs, so the flags are set before the buttons refresh.
        flagsSetAtRefresh = !query->FieldByName("RAZAO_SOCIAL").InUpdate();
    };
    auto mainTable = std::make_unique<db::Query>(connection.get());
    // Set before Open, because the hook reads it during Open.
    query = mainTable.get();
    wireMainTable(*mainTable, hooks);
    mainTable->Open();
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(flagsSetAtRefresh);
}

// Reads the whole file; a file that cannot be opened gives an empty string.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The generated UPDATE of the record, as the trace shows it (the DANFE block excluded).
std::string generatedUpdate(const std::string& trace) {
    std::istringstream in(trace);
    std::string entry, line, found;
    auto flush = [&] {
        if (entry.find("UPDATE") != std::string::npos &&
            entry.find("DADOS_ADICIONAIS_DANFE = :DADOS_ADICIONAIS_DANFE") == std::string::npos) {
            found = entry;
        }
        entry.clear();
    };
    while (std::getline(in, line)) {
        // flush runs before the header line is added, so each entry holds its own header and the
        // lines up to the next one.
        if (line.rfind("-- 20", 0) == 0) flush();
        entry += line + "\n";
    }
    // The final entry has no header after it, so it is flushed here.
    flush();
    return found;
}

TEST_F(MainTableTest, ChangingACodeWritesOnlyTheOwnColumnFoundByTheCompany) {
    auto connection = logOn("ADMIN");
    auto mainTable = openMainTable(*connection);
    ASSERT_TRUE(mainTable->Locate("CODIGO_EMPRESA", db::Value(1)));
    // The trace starts only after the row is located, so the file holds what the edit and the save
    // sent.
    const auto tracePath = folder_.path() / "trace.sql";
    db::SqlTrace::setFile(tracePath.string());

    mainTable->Edit();
    mainTable->FieldByName("SEQUENCIAL_TRANSPORTADORA").SetAsInteger(2);
    // A description column: this change in the buffer must not reach the UPDATE.
    mainTable->FieldByName("RAZAO_SOCIAL_TRANSPORTADORA").SetAsString("Outra Transportadora");
    save(*mainTable);
    db::SqlTrace::setFile("");

    const std::string update = generatedUpdate(readFile(tracePath));
    ASSERT_FALSE(update.empty());
    EXPECT_NE(update.find("SEQUENCIAL_TRANSPORTADORA"), std::string::npos) << update;
    // No RAZAO_SOCIAL at all: neither the changed description nor any other name column is
    // written.
    EXPECT_EQ(update.find("RAZAO_SOCIAL"), std::string::npos) << update;
    EXPECT_NE(update.find("CODIGO_EMPRESA"), std::string::npos) << update;
    // An own column left untouched, such as PERCENTUAL_LIMITE_TROCA, stays out, so only changed
    // columns are written.
    EXPECT_EQ(update.find("PERCENTUAL_LIMITE_TROCA"), std::string::npos) << update;
    EXPECT_EQ(scalar("SELECT SEQUENCIAL_TRANSPORTADORA FROM korva_ven.parametros WHERE "
                     "CODIGO_EMPRESA = 1"),
              db::Value(2));
}

// The list reads the descriptions of a row when the row is used; after a save they are read
// again, so the buffer shows what the database now derives from the saved codes.
TEST_F(MainTableTest, ADescriptionReadAfterASaveIsTheDatabasesNewValue) {
    auto connection = logOn("ADMIN");
    auto mainTable = openMainTable(*connection);
    ASSERT_TRUE(mainTable->Locate("CODIGO_EMPRESA", db::Value(1)));
    const std::string carrierName =
        "SELECT RAZAO_SOCIAL FROM korva_ven.transportadora WHERE SEQUENCIAL_TRANSPORTADORA = 2";
    // The shown name must first differ from carrier 2's, so the equality later proves a fresh
    // read.
    ASSERT_NE(mainTable->FieldByName("RAZAO_SOCIAL_TRANSPORTADORA").AsVariant(),
              scalar(carrierName));

    mainTable->Edit();
    mainTable->FieldByName("SEQUENCIAL_TRANSPORTADORA").SetAsInteger(2);  // the name untouched
    save(*mainTable);
    EXPECT_EQ(mainTable->FieldByName("RAZAO_SOCIAL_TRANSPORTADORA").AsVariant(),
              scalar(carrierName));

    // A change of the looked-up row itself shows after the next save of the record.
    exec(
        "UPDATE korva_ven.transportadora SET RAZAO_SOCIAL = 'Nova Razao' WHERE "
        "SEQUENCIAL_TRANSPORTADORA = 2");
    mainTable->Edit();
    // Any change will do: the descriptions are read again after this save although the carrier
    // code is the same.
    mainTable->FieldByName("DIAS_DATA_ROMANEIO").SetAsInteger(7);
    save(*mainTable);
    EXPECT_EQ(mainTable->FieldByName("RAZAO_SOCIAL_TRANSPORTADORA").AsString(), "Nova Razao");
}

// Each row's descriptions are read by one statement when the row is used, never by the list.
TEST_F(MainTableTest, TheListReadsNoDescriptionsUntilARowIsUsed) {
    auto connection = logOn("ADMIN");
    const auto tracePath = folder_.path() / "trace.sql";
    db::SqlTrace::setFile(tracePath.string());
    // The trace covers the open, so opened holds exactly what the list sent before any row was
    // used.
    auto mainTable = openMainTable(*connection);
    const std::string opened = readFile(tracePath);
    mainTable->Locate("CODIGO_EMPRESA", db::Value(2));
    mainTable->FieldByName("DESC_TRANSPORTADORA_TRANSF").AsString();
    mainTable->FieldByName("DESCRICAO_DBLINK01").AsString();
    db::SqlTrace::setFile("");
    // What follows the open's text is what using row 2 sent.
    const std::string used = readFile(tracePath).substr(opened.size());

    EXPECT_EQ(opened.find("DESC_TRANSPORTADORA_TRANSF"), std::string::npos);
    // The list's statement names RAZAO_SOCIAL but no description column.
    EXPECT_NE(opened.find("RAZAO_SOCIAL"), std::string::npos);
    // The text as sent (the trace holds the translation as well).
    const std::string oneCompany =
        "FROM korva_ven.parametros P\nWHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA";
    std::size_t statements = 0;
    // at + 1 restarts the search just past each match, so every occurrence is counted.
    for (auto at = used.find(oneCompany); at != std::string::npos;
         at = used.find(oneCompany, at + 1)) {
        ++statements;
    }
    // Reading two descriptions of one row must cost exactly one statement.
    EXPECT_EQ(statements, 1u) << used;
}

TEST_F(MainTableTest, AStoredNullShownAsItsValueStaysNullWhenSavedUntouched) {
    auto connection = logOn("ADMIN");
    auto mainTable = openMainTable(*connection);
    ASSERT_TRUE(mainTable->Locate("CODIGO_EMPRESA", db::Value(2)));
    ASSERT_TRUE(scalar("SELECT TIPO_VALIDACAO_DATA_ENTREGA FROM korva_ven.parametros WHERE "
                       "CODIGO_EMPRESA = 2")
                    .isNull());
    // Company 2 stores null, yet the field reads "R"; saving an unrelated change must not write
    // that "R" back.
    EXPECT_EQ(mainTable->FieldByName("TIPO_VALIDACAO_DATA_ENTREGA").AsString(), "R");

    mainTable->Edit();
    mainTable->FieldByName("PERCENTUAL_LIMITE_TROCA").SetAsFloat(7.5);
    save(*mainTable);

    EXPECT_TRUE(scalar("SELECT TIPO_VALIDACAO_DATA_ENTREGA FROM korva_ven.parametros WHERE "
                       "CODIGO_EMPRESA = 2")
                    .isNull());
    EXPECT_EQ(scalar("SELECT PERCENTUAL_LIMITE_TROCA FROM korva_ven.parametros WHERE "
                     "CODIGO_EMPRESA = 2")
                  .toDouble(),
              7.5);
}

TEST_F(MainTableTest, AfterPostWritesTheDanfeTextOfTheOpenDetailInTheSavesTransaction) {
    auto connection = logOn("ADMIN");
    MainTableHooks hooks;
    // The hook gives the DANFE text that the post writes, as if a detail screen were open.
    hooks.danfeText = [] { return std::optional<std::string>("Linha 1\nLinha 2"); };
    auto mainTable = openMainTable(*connection, hooks);
    ASSERT_TRUE(mainTable->Locate("CODIGO_EMPRESA", db::Value(2)));
    const db::Value before =
        scalar("SELECT DADOS_ADICIONAIS_DANFE FROM korva_ven.parametros WHERE CODIGO_EMPRESA = 2");
    // The test starts the transaction itself rather than calling save, so it can look between Post
    // and Commit.
    connection->StartTransaction();
    mainTable->Edit();
    mainTable->FieldByName("DIAS_DATA_ROMANEIO").SetAsInteger(9);
    mainTable->Post();
    // The text and the record's change wait for the save's commit: nothing is stored before.
    EXPECT_TRUE(connection->InTransaction());
    // No update is pending after Post, so Post itself applied the cached change.
    EXPECT_FALSE(mainTable->UpdatesPending());
    EXPECT_EQ(
        scalar("SELECT DADOS_ADICIONAIS_DANFE FROM korva_ven.parametros WHERE CODIGO_EMPRESA = 2"),
        before);
    connection->Commit();
    EXPECT_EQ(scalar("SELECT DADOS_ADICIONAIS_DANFE FROM korva_ven.parametros WHERE "
                     "CODIGO_EMPRESA = 2")
                  .toText(),
              "Linha 1\nLinha 2");
    EXPECT_EQ(scalar("SELECT DIAS_DATA_ROMANEIO FROM korva_ven.parametros WHERE "
                     "CODIGO_EMPRESA = 2"),
              db::Value(9));
}

// With no danfeText hook, the post writes the record's own DADOS_ADICIONAIS_DANFE, quotes and all.
TEST_F(MainTableTest, WithoutADetailScreenTheRecordsOwnDanfeTextIsWritten) {
    auto connection = logOn("ADMIN");
    auto mainTable = openMainTable(*connection);
    ASSERT_TRUE(mainTable->Locate("CODIGO_EMPRESA", db::Value(3)));
    mainTable->Edit();
    mainTable->FieldByName("DADOS_ADICIONAIS_DANFE").SetAsString("Texto 'com' aspas");
    save(*mainTable);
    EXPECT_EQ(scalar("SELECT DADOS_ADICIONAIS_DANFE FROM korva_ven.parametros WHERE "
                     "CODIGO_EMPRESA = 3")
                  .toText(),
              "Texto 'com' aspas");
}

TEST_F(MainTableTest, AFailingDanfeBlockStopsThePostWithTheChangeKept) {
    auto connection = logOn("ADMIN");
    MainTableHooks hooks;
    hooks.danfeText = []() -> std::optional<std::string> {
        // The hook throws a database error, as a failing DANFE statement would.
        throw db::DatabaseError("ORA-01401: valor inserido grande demais para a coluna");
    };
    auto mainTable = openMainTable(*connection, hooks);
    ASSERT_TRUE(mainTable->Locate("CODIGO_EMPRESA", db::Value(1)));
    mainTable->Edit();
    mainTable->FieldByName("DIAS_DATA_ROMANEIO").SetAsInteger(4);
    // Post passes the hook's error on to its caller.
    EXPECT_THROW(mainTable->Post(), db::DatabaseError);
    // Nothing written; the change waits in the cache for the save's error handling.
    EXPECT_TRUE(mainTable->UpdatesPending());
    // Compared with 4 rather than the old value, so the test holds whatever the data stores.
    EXPECT_NE(scalar("SELECT DIAS_DATA_ROMANEIO FROM korva_ven.parametros WHERE "
                     "CODIGO_EMPRESA = 1"),
              db::Value(4));
}

}  // namespace
}  // namespace korva::parametros
