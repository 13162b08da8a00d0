// korva-sql end to end, and its splitting of the input into statements.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "demo_fixture.h"
#include "erp/tool/script_reader.h"

namespace korva::erp::testing {
namespace {

// Tests the statement splitter of the korva-sql tool with a table of inputs. When the tool's path
// is compiled in as KORVA_SQL_PROGRAM, it also runs the tool as a child process against each
// test's demo database. SplitCase pairs an input text with the statements the reader must return,
// in order. run writes the input to a file in the test folder and redirects stdin, stdout and
// stderr through files there; runAs passes the password through KORVA_PASSWORD instead of the
// command line. The end-to-end tests check the output format, commits, error reporting, exit codes
// and the refusal to overwrite a database file.
struct SplitCase {
    const char* input;
    std::vector<std::string> statements;
};

// Lets gtest name each parameter by its input text instead of a byte dump of the struct.
void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << "\"" << c.input << "\"";
}

class ScriptReaderTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ScriptReaderTest, SplitsStatements) {
    std::istringstream in(GetParam().input);
    tool::ScriptReader reader(in);
    std::vector<std::string> got;
    while (auto s = reader.next()) got.push_back(*s);
    EXPECT_EQ(got, GetParam().statements);
}

// The cases cover: ';' ending plain statements; a block ended by '/' on its own line, keeping its
// inner ';'; a DECLARE block; a comment line being dropped and a ';' inside quotes being left
// alone; and a name that begins with BEGIN being read as a plain statement.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ScriptReaderTest,
    ::testing::Values(SplitCase{"select 1 from dual;\nselect 2\n  from dual;\n",
                                {"select 1 from dual", "select 2\n  from dual"}},
                      SplitCase{"BEGIN\n  X(1);\n  COMMIT;\nEND;\n/\nselect 1 from dual;\n",
                                {"BEGIN\n  X(1);\n  COMMIT;\nEND;", "select 1 from dual"}},
                      SplitCase{"declare\n  n number;\nbegin\n  null;\nend;\n/\n",
                                {"declare\n  n number;\nbegin\n  null;\nend;"}},
                      SplitCase{"-- comentário\n\nselect 'a;b' x from dual;\n",
                                {"select 'a;b' x from dual"}},
                      SplitCase{"select 1 from dual", {"select 1 from dual"}},
                      SplitCase{"BEGINNER_TABLE_QUERY;\n", {"BEGINNER_TABLE_QUERY"}}));

#ifdef KORVA_SQL_PROGRAM

class KorvaSqlTest : public DemoDatabaseTest {
  protected:
    struct Run {
        int exitCode;
        std::string out;
        std::string err;
    };

    Run run(const std::string& arguments, const std::string& input) {
        const auto dir = folder_.path();
        std::ofstream(dir / "in.sql") << input;
        const std::string command = std::string(KORVA_SQL_PROGRAM) + " " + arguments + " < " +
                                    (dir / "in.sql").string() + " > " + (dir / "out.txt").string() +
                                    " 2> " + (dir / "err.txt").string();
        const int status = std::system(command.c_str());
        // std::system returns a wait status. WEXITSTATUS applies only when the child exited
        // normally, so a child that did not exit normally is reported as -1.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(dir / "out.txt"),
                readFile(dir / "err.txt")};
    }

    // passwords_ maps each demo user to a password, and at() throws for a user not in it. The
    // variable is unset afterwards so it cannot reach later runs.
    Run runAs(const std::string& user, const std::string& input) {
        ::setenv("KORVA_PASSWORD", passwords_.at(user).c_str(), 1);
        auto result = run(database_.path + " --user " + user, input);
        ::unsetenv("KORVA_PASSWORD");
        return result;
    }
};

TEST_F(KorvaSqlTest, QueryPrintsTabSeparatedRowsUnderAHeader) {
    const auto result = runAs("VENDAS",
                              "SELECT X.CODIGO_EMPRESA, 'a' LETRA FROM KORVA.EMPRESAS_PERMITIDAS X "
                              "ORDER BY 1;\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The output is one header line of column names followed by tab-separated rows. A query prints
    // no row count, unlike the INSERT in the next test.
    EXPECT_EQ(result.out, "CODIGO_EMPRESA\tLETRA\n1\ta\n2\ta\n");
}

TEST_F(KorvaSqlTest, BlocksAndDmlRunAndCommit) {
    const auto result = runAs("ADMIN",
                              "BEGIN\n  KORVA.PKG_KORVA.SET_EMPRESA(3);\nEND;\n/\n"
                              "select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual;\n"
                              "INSERT INTO korva_ven.usuario_excecao_dt_entrega "
                              "(ID_USUARIO_EXCECAO_DT_ENTREGA, CODIGO_EMPRESA, USUARIO) "
                              "VALUES (9001, 3, 'VENDAS');\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The block prints nothing, the query prints its header and value, and the INSERT prints its
    // row count. The row is then read back through a new connection, so the tool must have
    // committed it.
    EXPECT_EQ(result.out, "EMPRESA\n3\n1 linha(s)\n");
    auto connection = connectAsSession("ADMIN");
    EXPECT_EQ(queryAll(*connection,
                       "SELECT COUNT(*) FROM korva_ven.usuario_excecao_dt_entrega "
                       "WHERE ID_USUARIO_EXCECAO_DT_ENTREGA = 9001")[0][0]
                  .toInt(),
              1);
}

TEST_F(KorvaSqlTest, DatabaseErrorGoesToStderrAndExitsNonZero) {
    const auto result =
        runAs("ADMIN",
              "select 1 from dual;\n\n-- a comment\nselect *\n  from korva_ven.nada;\n"
              "select 2 from dual;\n");
    EXPECT_NE(result.exitCode, 0);
    // Only the first query's header and row appear, both "1". The tool stops at the failing
    // statement, so the last select never runs.
    EXPECT_EQ(result.out, "1\n1\n");
    // The failing statement is named by the input line it begins on.
    EXPECT_EQ(result.err.rfind("Comando da linha 4 da entrada: ", 0), 0u) << result.err;
}

TEST_F(KorvaSqlTest, WrongPasswordFailsWithoutShowingIt) {
    ::setenv("KORVA_PASSWORD", "senha-errada-123", 1);
    const auto result = run(database_.path + " --user ADMIN", "select 1 from dual;\n");
    ::unsetenv("KORVA_PASSWORD");
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.err.find("ORA-01017"), std::string::npos) << result.err;
    // The wrong password must not be echoed in the error text.
    EXPECT_EQ(result.err.find("senha-errada-123"), std::string::npos);
}

TEST_F(KorvaSqlTest, CreateDemoRefusesAnExistingFile) {
    const auto before = readFile(database_.path);
    const auto refused = run("--create-demo " + database_.path, "");
    EXPECT_NE(refused.exitCode, 0);
    // The refused run leaves the existing file byte for byte as it was.
    EXPECT_EQ(readFile(database_.path), before);

    const auto fresh = (folder_.path() / "novo.db").string();
    const auto created = run("--create-demo " + fresh, "");
    EXPECT_EQ(created.exitCode, 0) << created.err;
    // A successful creation prints the paths of the users and settings files, named after the new
    // database.
    EXPECT_NE(created.out.find(fresh + ".users"), std::string::npos);
    EXPECT_NE(created.out.find(fresh + ".settings"), std::string::npos);
}

#endif

}  // namespace
}  // namespace korva::erp::testing
