// The session as the module sees it through the driver: rights, companies, sequences,
// bindings and value types.

#include <gtest/gtest.h>

#include <algorithm>

#include "demo_fixture.h"
#include "erp/engine/embedded_driver.h"

namespace korva::erp::testing {
namespace {

using db::Value;

// Adds nothing to DemoDatabaseTest; it only gives these tests their own suite name while they use
// the shared demo fixture.
class SessionTest : public DemoDatabaseTest {};

// Reads the three flags through the package getters, and NVL reports a null flag as 0. The test
// reads the three columns by position, 0 to 2.
constexpr const char* kRightsQuery =
    "SELECT NVL(korva.pkg_korva.get_NO_INSERT,0) NO_INSERT, "
    "NVL(korva.pkg_korva.get_NO_UPDATE,0) NO_UPDATE, "
    "NVL(korva.pkg_korva.get_NO_DELETE,0) NO_DELETE from DUAL";

// The expected answers for one demo user: the three flags as the getters report them, and the
// user's permitted companies in ascending order, because the listing query sorts by code.
struct UserCase {
    const char* user;
    int noInsert, noUpdate, noDelete;
    std::vector<int> companies;
};

// SEMEMPRESA has no companies, so its listing must be empty and PERMISSAO_EMPRESA must answer 0
// for every code.
const UserCase kUsers[] = {
    {"ADMIN", 0, 0, 0, {1, 2, 3, 4, 5}}, {"VENDAS", 0, 0, 1, {1, 2}}, {"CONSULTA", 1, 1, 1, {1}},
    {"FATURAMENTO", 0, 0, 0, {2, 3}},    {"SEMEMPRESA", 0, 0, 0, {}},
};

// Each user gets a fresh session, which checks the flags, the sorted company listing, and
// PERMISSAO_EMPRESA for codes 1 to 6. Code 6 is in no user's list, so even ADMIN must get 0 for
// it.
TEST_F(SessionTest, RightsAndCompaniesAnswerPerUser) {
    for (const auto& c : kUsers) {
        // One loop covers five users, so the trace marks each failure with the user it belongs to.
        SCOPED_TRACE(c.user);
        auto connection = connectAsSession(c.user);
        const auto rights = queryAll(*connection, kRightsQuery);
        // Stops the test at the first user whose query does not return exactly one row, before
        // rights[0] is read.
        ASSERT_EQ(rights.size(), 1u);
        EXPECT_EQ(rights[0][0].toInt(), c.noInsert);
        EXPECT_EQ(rights[0][1].toInt(), c.noUpdate);
        EXPECT_EQ(rights[0][2].toInt(), c.noDelete);

        std::vector<int> listed;
        for (const auto& row : queryAll(*connection,
                                        "SELECT X.CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS X "
                                        "ORDER BY 1")) {
            // Narrowed to int so the list compares with the std::vector<int> in UserCase.
            listed.push_back(static_cast<int>(row[0].toInt()));
        }
        EXPECT_EQ(listed, c.companies);

        for (int company = 1; company <= 6; ++company) {
            // The expected answer comes from the user's company list, so the listing and the
            // function must agree.
            const bool permitted =
                std::find(c.companies.begin(), c.companies.end(), company) != c.companies.end();
            const auto answer =
                queryAll(*connection, "SELECT KORVA.PERMISSAO_EMPRESA(:c) P FROM DUAL",
                         {{"c", Value(company)}});
            // at() throws on an empty result instead of reading out of range, and the streamed
            // text names the company that failed.
            EXPECT_EQ(answer.at(0).at(0).toInt(), permitted ? 1 : 0) << "empresa " << company;
        }
    }
}

// Two sessions of the same user, opened on companies 1 and 3, show that the current company
// belongs to each connection. Setting 12 on first leaves second at 3.
TEST_F(SessionTest, EachConnectionKeepsItsOwnCompany) {
    auto first = connectAsSession("ADMIN", 1);
    auto second = connectAsSession("ADMIN", 3);
    const char* query = "select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual";
    EXPECT_EQ(queryAll(*first, query)[0][0].toInt(), 1);
    EXPECT_EQ(queryAll(*second, query)[0][0].toInt(), 3);
    // The company is bound as the double 12.0 and expected back as 12.
    execute(*first, "BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;",
            {{"empresa", Value(12.0)}});
    EXPECT_EQ(queryAll(*first, query)[0][0].toInt(), 12);
    EXPECT_EQ(queryAll(*second, query)[0][0].toInt(), 3);
}

TEST_F(SessionTest, ErpObjectsBeforeTheRoleFailWithADatabaseError) {
    // connect rather than connectAsSession. The test expects this connection to log on but not to
    // reach ERP objects: the table query fails with ORA-00942, and both package calls fail.
    auto connection = connect("ADMIN");
    EXPECT_EQ(errorOf(*connection, "SELECT * FROM korva_ven.parametros"),
              "ORA-00942: a tabela ou view não existe");
    // Only some error is required for the package calls; the exact message is not fixed.
    EXPECT_NE(errorOf(*connection, "select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual"), "");
    EXPECT_NE(errorOf(*connection, "BEGIN KORVA.PKG_KORVA.SET_EMPRESA(1); END;"), "");
    // The logon itself works, as the session user comes back as ADMIN.
    EXPECT_EQ(queryAll(*connection, "select user \"USER\" from dual")[0][0], Value("ADMIN"));
}

TEST_F(SessionTest, WrongRolePasswordFailsThroughTheDriver) {
    auto connection = connect("ADMIN");
    // Change the first character to one it is not: a fixed "X" would equal one password in 36.
    const std::string right = rolePassword();
    // For example "XAB" becomes "YAB", and any other first letter is replaced by "X". Only the
    // first character changes, and it always differs from the right one.
    const std::string wrong = (right[0] == 'X' ? "Y" : "X") + right.substr(1);
    const auto message = errorOf(*connection, "SET ROLE KORVA_USER IDENTIFIED BY " + wrong);
    // The error must be ORA-01979 and must not repeat the wrong password. Afterwards the ERP table
    // must stay unreachable, since the role was never set.
    EXPECT_TRUE(message.starts_with("ORA-01979")) << message;
    EXPECT_EQ(message.find(wrong), std::string::npos);
    EXPECT_NE(errorOf(*connection, "SELECT * FROM korva_ven.parametros"), "");
}

TEST_F(SessionTest, WrongUserPasswordFailsThroughTheDriver) {
    // Uses its own driver instead of the fixture helpers, so the failed logon can be caught as an
    // exception. Appending "1" to ADMIN's known password makes a wrong one.
    EmbeddedDriver driver;
    const std::string wrong = passwords_.at("ADMIN") + "1";
    try {
        driver.connect({database_.path, "ADMIN", wrong, {}});
        // Reached only if connect returns, which means the wrong password was accepted.
        FAIL() << "logon aceito";
    } catch (const db::DatabaseError& e) {
        EXPECT_STREQ(e.what(), "ORA-01017: nome do usuário/senha inválido; logon negado");
    }
}

TEST_F(SessionTest, SecurityTablesStayOutOfReachWithTheRole) {
    auto connection = connectAsSession("ADMIN");
    for (const char* sql :
         {"SELECT * FROM \"SEC$USUARIO\"", "SELECT * FROM \"SEC$PAPEL\"",
          "SELECT * FROM \"SEC$EMPRESA_USUARIO\"", "SELECT * FROM \"SEC$SEQUENCIA\""}) {
        // Even with the role set, each of the four SEC$ tables must fail with an ORA- error.
        EXPECT_TRUE(errorOf(*connection, sql).starts_with("ORA-")) << sql;
    }
}

TEST_F(SessionTest, NextvalIncrementsAndUnknownSequenceFails) {
    auto connection = connectAsSession("ADMIN");
    const char* next = "SELECT korva_ven.SQ_PARAMETROS_AUTORIZA_XML.NEXTVAL SEQUENCIAL FROM DUAL";
    const auto first = queryAll(*connection, next)[0][0].toInt();
    // Two draws in a row on one session must be consecutive.
    EXPECT_EQ(queryAll(*connection, next)[0][0].toInt(), first + 1);
    // Another session draws from the same sequence.
    auto other = connectAsSession("VENDAS");
    // A draw from another session returns first + 2, so the counter is shared between sessions.
    // CURRVAL on the first session still answers first + 1, the last value that session drew
    // itself.
    EXPECT_EQ(queryAll(*other, next)[0][0].toInt(), first + 2);
    EXPECT_EQ(queryAll(*connection,
                       "SELECT korva_ven.SQ_PARAMETROS_AUTORIZA_XML.CURRVAL C FROM DUAL")[0][0]
                  .toInt(),
              first + 1);
    // An unknown sequence must fail with exactly this message.
    EXPECT_EQ(errorOf(*connection, "SELECT korva_ven.SQ_NAO_EXISTE.NEXTVAL SEQUENCIAL FROM DUAL"),
              "ORA-02289: a sequência não existe");
}

TEST_F(SessionTest, EmptyTextBindsAsNullAndDatesRoundTrip) {
    auto connection = connectAsSession("ADMIN");
    const auto date = db::DateTime::fromParts(2024, 1, 29, 13, 45, 10);
    // The bind names "DATA" and "Qtd" differ in case from :data and :qtd, so the test needs names
    // to match regardless of case. The empty string bound to :num must be stored as NULL.
    execute(
        *connection,
        "INSERT INTO korva_ven.parametros_nfe_contingencia (ID_PARAM_NFE_CONTINGENCIA, "
        "CODIGO_EMPRESA, NUMERO_AUTORIZACAO, DATA_INICIO, QUANTIDADE) VALUES (:id, 1, :num, "
        ":data, :qtd)",
        {{"id", Value(900001)}, {"num", Value("")}, {"DATA", Value(date)}, {"Qtd", Value(7.0)}});
    auto statement = connection->prepare(
        "SELECT NUMERO_AUTORIZACAO, DATA_INICIO, QUANTIDADE FROM "
        "korva_ven.parametros_nfe_contingencia WHERE ID_PARAM_NFE_CONTINGENCIA = :id AND "
        "NUMERO_AUTORIZACAO IS NULL");
    // "ID" against :id, another bind name in a different case.
    statement->bind("ID", Value(900001));
    ASSERT_TRUE(statement->step());
    EXPECT_TRUE(statement->value(0).isNull());
    EXPECT_EQ(statement->column(1).type, db::DataType::DateTime);
    EXPECT_EQ(statement->value(1), Value(date));
    // QUANTIDADE was bound as the double 7.0 but is declared NUMBER(10), so it must come back as
    // an integer Value.
    EXPECT_EQ(statement->column(2).declaredType, "NUMBER(10)");
    EXPECT_TRUE(statement->value(2).isInteger());
    // Exactly one row has id 900001.
    EXPECT_FALSE(statement->step());
}

TEST_F(SessionTest, BindingAnUnknownNameIsAnError) {
    auto connection = connectAsSession("ADMIN");
    auto statement = connection->prepare("SELECT :a X FROM DUAL");
    // The placeholder names are listed without the colon. "b" is not among them, so binding it
    // must throw.
    EXPECT_EQ(statement->parameterNames(), std::vector<std::string>{"a"});
    EXPECT_THROW(statement->bind("b", Value(1)), db::DatabaseError);
}

TEST_F(SessionTest, FloatColumnsDeliverDoublesEvenForWholeNumbers) {
    auto connection = connectAsSession("ADMIN");
    execute(*connection,
            "INSERT INTO korva_ven.parametros_dt_entrega_ped (ID_PARAMETROS_DT_ENTREGA_PED, "
            "CODIGO_EMPRESA, DIA_SEMANA, ATE_HORARIO) VALUES (900001, 1, 2, 1)");
    auto statement = connection->prepare(
        "SELECT ATE_HORARIO, DIA_SEMANA FROM korva_ven.parametros_dt_entrega_ped "
        "WHERE ID_PARAMETROS_DT_ENTREGA_PED = 900001");
    ASSERT_TRUE(statement->step());
    EXPECT_EQ(statement->column(0).type, db::DataType::Float);
    EXPECT_TRUE(statement->value(0).isFloat());
    EXPECT_EQ(statement->column(1).type, db::DataType::Int8);
    EXPECT_TRUE(statement->value(1).isInteger());
}

TEST_F(SessionTest, FormattingFunctions) {
    auto connection = connectAsSession("ADMIN");
    const auto row = queryAll(*connection,
                              "SELECT KORVA.FORMATA_CPF('1234567890') A, "
                              "KORVA.FORMATA_CNPJ('12345678000199') B, "
                              "KORVA.CONVERTE_NUMERO_EM_HORAS(0.25) C, "
                              "KORVA.CONVERTE_NUMERO_EM_HORAS(0.35417) D, "
                              "KORVA.CONVERTE_NUMERO_EM_HORAS(NULL) E FROM DUAL")
                         .at(0);
    // The 10-digit input is padded with a leading zero to 11 digits before the mask is applied.
    EXPECT_EQ(row[0], Value("012.345.678-90"));
    EXPECT_EQ(row[1], Value("12.345.678/0001-99"));
    // 0.25 of a day is 6 hours, so "06:00". 0.35417 × 24 = 8.50008 hours, so "08:30".
    EXPECT_EQ(row[2], Value("06:00"));
    EXPECT_EQ(row[3], Value("08:30"));
    // A NULL input must give NULL, not an empty string.
    EXPECT_TRUE(row[4].isNull());
}

}  // namespace
}  // namespace korva::erp::testing
