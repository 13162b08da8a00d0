// The PostgreSQL driver under the data layer: values bound and read back with their types,
// transactions, statement-level failures, sequences, table locks between two sessions and
// the translated Oracle forms.
#include <gtest/gtest.h>

#include <thread>

#include "db/postgres/postgres_driver.h"
#include "db/query.h"
#include "servidor_teste.h"

namespace korva {
namespace {

using db::Connection;
using db::DatabaseError;
using db::Query;
using db::Value;

class BancoServidor : public testing::Test {
  protected:
    void SetUp() override {
        conexao = teste::conectaAdministrador();
        conexao->ExecSQL("DROP TABLE IF EXISTS produto");
        // Dropping before creating gives every test the same empty produto table and a sequence
        // that has handed out nothing, whatever the previous test left behind.
        conexao->ExecSQL("DROP SEQUENCE IF EXISTS seq_produto");
        conexao->ExecSQL(
            "CREATE TABLE produto (codigo NUMERIC(10,0) PRIMARY KEY, descricao VARCHAR(20), "
            "preco NUMERIC(12,2), cadastro TIMESTAMP(0), observacao TEXT)");
        conexao->ExecSQL("CREATE SEQUENCE seq_produto");
    }

    // Takes the connection to count through, so a test can check what another session sees, such
    // as the row committed inside a block in BlocoComCommitEncerraATransacao.
    std::int64_t contaProdutos(Connection& c) {
        Query q(&c);
        q.SetSQLText("SELECT COUNT(*) AS QUANTOS FROM produto");
        q.Open();
        return q.FieldByName("QUANTOS").AsVariant().toInt();
    }

    // Both values are bound, so descricao is held to its VARCHAR(20) limit, and a repeated codigo
    // fails on the primary key.
    void insere(Connection& c, int codigo, const Value& descricao) {
        c.ExecSQL("INSERT INTO produto (codigo, descricao) VALUES (:codigo, :descricao)",
                  {{"codigo", Value(codigo)}, {"descricao", descricao}});
    }

    std::unique_ptr<Connection> conexao;
};

TEST_F(BancoServidor, ValoresLigadosVoltamComOsTiposDasColunas) {
    const auto cadastro = db::DateTime::fromParts(2024, 2, 29, 13, 45, 10);
    conexao->ExecSQL(
        "INSERT INTO produto (codigo, descricao, preco, cadastro, observacao) "
        "VALUES (:codigo, :descricao, :preco, :cadastro, :observacao)",
        {{"codigo", Value(7)},
         {"descricao", Value("Café açúcar")},
         {"preco", Value(1234.56)},
         {"cadastro", Value(cadastro)},
         {"observacao", Value("")}});
    Query q(conexao.get());
    q.SetSQLText("SELECT codigo, descricao, preco, cadastro, observacao FROM produto");
    q.Open();
    // codigo is NUMERIC(10,0) but must come back as an integer Value rather than a decimal; preco,
    // NUMERIC(12,2), is compared as a double.
    EXPECT_EQ(q.FieldByName("CODIGO").AsVariant(), Value(7));
    EXPECT_TRUE(q.FieldByName("CODIGO").AsVariant().isInteger());
    EXPECT_EQ(q.FieldByName("DESCRICAO").AsVariant(), Value("Café açúcar"));
    EXPECT_DOUBLE_EQ(q.FieldByName("PRECO").AsVariant().toDouble(), 1234.56);
    EXPECT_EQ(q.FieldByName("CADASTRO").AsVariant(), Value(cadastro));
    // Oracle's empty text is null.
    EXPECT_TRUE(q.FieldByName("OBSERVACAO").AsVariant().isNull());
}

TEST_F(BancoServidor, TextoLigadoNuncaMudaOComando) {
    // Holds a quote, a semicolon and a comment marker; bound as a parameter it is stored and
    // matched as plain text, and the later count shows the table still exists.
    const std::string malicioso = "x'); DROP TABLE produto; --";
    conexao->ExecSQL("INSERT INTO produto (codigo, observacao) VALUES (1, :texto)",
                     {{"texto", Value(malicioso)}});
    Query q(conexao.get());
    q.SetSQLText("SELECT observacao FROM produto WHERE observacao = :texto");
    q.ParamByName("texto").SetValue(Value(malicioso));
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName("OBSERVACAO").AsVariant(), Value(malicioso));
    EXPECT_EQ(contaProdutos(*conexao), 1) << "a tabela continua lá";
    // Oracle's column limit holds too: a text longer than the column is refused.
    try {
        // The same 27 characters that observacao (TEXT) took above now go into descricao,
        // VARCHAR(20), and the driver reports the overflow with an Oracle code.
        insere(*conexao, 2, Value(malicioso));
        FAIL() << "o texto não cabe na coluna";
    } catch (const DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("ORA-12899"), std::string::npos) << e.what();
    }
}

TEST_F(BancoServidor, TransacaoConfirmadaOuDesfeita) {
    conexao->StartTransaction();
    insere(*conexao, 1, Value("um"));
    conexao->Rollback();
    EXPECT_EQ(contaProdutos(*conexao), 0);

    // Read from the driver connection, so the test proves that one Commit call makes exactly one
    // commit at the server.
    const auto antes = conexao->driverConnection().commitCount();
    conexao->StartTransaction();
    EXPECT_TRUE(conexao->InTransaction());
    insere(*conexao, 2, Value("dois"));
    conexao->Commit();
    EXPECT_FALSE(conexao->InTransaction());
    EXPECT_EQ(conexao->driverConnection().commitCount(), antes + 1);
    EXPECT_EQ(contaProdutos(*conexao), 1);
}

TEST_F(BancoServidor, ComandoQueFalhaDesfazSoASiMesmoComoNoOracle) {
    conexao->StartTransaction();
    insere(*conexao, 1, Value("um"));
    try {
        // Inside the open transaction the repeated codigo fails, but only that statement is
        // undone: row 1 survives, row 2 is added afterwards, and the count is 2.
        insere(*conexao, 1, Value("repetido"));
        FAIL() << "a chave repetida devia falhar";
    } catch (const DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("ORA-00001"), std::string::npos) << e.what();
    }
    insere(*conexao, 2, Value("dois"));  // the transaction goes on
    conexao->Commit();
    EXPECT_EQ(contaProdutos(*conexao), 2);
}

TEST_F(BancoServidor, BlocoForaDeTransacaoEhUmaUnidade) {
    const char* bloco =
        "BEGIN\n"
        "  INSERT INTO produto (codigo, descricao) VALUES (:codigo, 'primeiro');\n"
        "  INSERT INTO produto (codigo, descricao) VALUES (:codigo, 'repetido');\n"
        "END;";
    // With no transaction open the block runs as one unit: its second INSERT repeats codigo 5, the
    // whole block fails, and the first INSERT is undone with it, leaving 0 rows and no
    // transaction.
    EXPECT_THROW(conexao->ExecSQL(bloco, {{"codigo", Value(5)}}), DatabaseError);
    EXPECT_EQ(contaProdutos(*conexao), 0) << "o primeiro passo foi desfeito com o bloco";
    EXPECT_FALSE(conexao->InTransaction());
}

TEST_F(BancoServidor, BlocoComCommitEncerraATransacao) {
    conexao->StartTransaction();
    // The COMMIT inside the block ends the transaction begun by StartTransaction; a separate
    // session then counts the row, which it can only see once the row is committed.
    conexao->ExecSQL("BEGIN INSERT INTO produto (codigo) VALUES (3); COMMIT; END;");
    EXPECT_FALSE(conexao->driverConnection().inTransaction());
    auto outra = teste::conectaAdministrador();
    EXPECT_EQ(contaProdutos(*outra), 1);
}

TEST_F(BancoServidor, SequenciasComoNoOracle) {
    Query q(conexao.get());
    q.SetSQLText("SELECT seq_produto.NEXTVAL AS N FROM DUAL");
    q.Open();
    const auto primeiro = q.FieldByName("N").AsVariant().toInt();
    // Close and Open run the statement again, so NEXTVAL advances by one; CURRVAL in another query
    // on the same connection returns that last value.
    q.Close();
    q.Open();
    EXPECT_EQ(q.FieldByName("N").AsVariant().toInt(), primeiro + 1);
    Query atual(conexao.get());
    atual.SetSQLText("SELECT seq_produto.CURRVAL AS N FROM DUAL");
    atual.Open();
    EXPECT_EQ(atual.FieldByName("N").AsVariant().toInt(), primeiro + 1);
}

TEST_F(BancoServidor, FormasDoOracleTraduzidas) {
    struct Caso {
        const char* sql;
        Value esperado;
    };
    // Only the first two cases have a parameter, both named nada, which the loop binds to an empty
    // text; as on Oracle that counts as null, so NVL and DECODE take their null branches.
    const Caso casos[] = {
        {"SELECT NVL(:nada, 'vazio') AS R FROM DUAL", Value("vazio")},
        {"SELECT DECODE(:nada, NULL, 'nulo', 'outro') AS R FROM DUAL", Value("nulo")},
        {"SELECT DECODE(2, 1, 'um', 2, 'dois', 'outro') AS R FROM DUAL", Value("dois")},
        {"SELECT DECODE(3, 1, 'um', 'outro') AS R FROM DUAL", Value("outro")},
        {"SELECT TO_CHAR(TO_DATE('05/03/2024', 'DD/MM/YYYY'), 'DD/MM/YYYY') AS R FROM DUAL",
         Value("05/03/2024")},
        {"SELECT TO_CHAR(15) AS R FROM DUAL", Value("15")},
        {"SELECT CASE WHEN '' IS NULL THEN 'sim' ELSE 'nao' END AS R FROM DUAL", Value("sim")},
        {"SELECT CASE WHEN SYSDATE <= SYSDATE THEN 1 ELSE 0 END AS R FROM DUAL", Value(1)},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.sql);
        Query q(conexao.get());
        q.SetSQLText(caso.sql);
        if (q.Params().Count() > 0) q.ParamByName("nada").SetValue(Value(""));
        q.Open();
        EXPECT_EQ(q.FieldByName("R").AsVariant(), caso.esperado);
    }
}

TEST_F(BancoServidor, LockTableExclusivoFazAOutraSessaoEsperarEDepoisFalhar) {
    // The second session waits 300 ms for a write: its LOCK TABLE waits that long for the first
    // session's exclusive lock and then fails with ORA-00054, while its own transaction stays
    // open.
    auto outra = teste::conectaAdministrador("300");
    conexao->StartTransaction();
    conexao->ExecSQL("LOCK TABLE produto IN EXCLUSIVE MODE");
    outra->StartTransaction();
    try {
        outra->ExecSQL("LOCK TABLE produto IN EXCLUSIVE MODE");
        FAIL() << "a tabela estava bloqueada pela primeira sessão";
    } catch (const DatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("ORA-00054"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(outra->InTransaction()) << "a falha não encerra a transação da outra sessão";
    conexao->Commit();
    outra->ExecSQL("LOCK TABLE produto IN EXCLUSIVE MODE");  // now it is free
    insere(*outra, 9, Value("nove"));
    outra->Commit();
    EXPECT_EQ(contaProdutos(*conexao), 1);
}

TEST_F(BancoServidor, SegundaSessaoEsperaOBloqueioSerLiberado) {
    // This wait is 10000 ms, far longer than the thread's 300 ms sleep, so the second LOCK TABLE
    // blocks until the thread inserts row 1 and commits, and then sees that row.
    auto outra = teste::conectaAdministrador("10000");
    conexao->StartTransaction();
    conexao->ExecSQL("LOCK TABLE produto IN EXCLUSIVE MODE");
    std::thread libera([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        insere(*conexao, 1, Value("primeira"));
        conexao->Commit();
    });
    outra->StartTransaction();
    outra->ExecSQL("LOCK TABLE produto IN EXCLUSIVE MODE");  // waits for the commit
    EXPECT_EQ(contaProdutos(*outra), 1);
    outra->Commit();
    libera.join();
}

// Builds its own connection outside the fixture, with the test server's address and user but a
// wrong password; the exact expected message shows that the error carries the Oracle code and not
// the password.
TEST(BancoServidorConexao, SenhaErradaRecusadaSemMostrarASenha) {
    const auto* servidor = teste::servidorTeste();
    db::postgres::registerPostgresDriver();
    Connection c;
    c.SetDriverName(db::postgres::kPostgresDriverName);
    c.SetDatabase(servidor->enderecoDo(servidor->banco));
    c.SetUserName(servidor->usuario);
    c.SetPassword("SenhaErrada123");
    try {
        c.Open();
        FAIL() << "a senha errada devia ser recusada";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(std::string(e.what()), "ORA-01017: nome do usuário/senha inválido; logon negado");
    }
}

}  // namespace
}  // namespace korva
