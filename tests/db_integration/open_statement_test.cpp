// A query's statement on the embedded database: a failed open keeps no read open on the
// connection (a read would freeze what the connection sees and refuse its writes), and a
// query read on demand lists each row once whatever the connection writes meanwhile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/connection.h"
#include "db/query.h"
#include "demo_session.h"

namespace korva::db::integration {
namespace {

class OpenStatementTest : public DemoDatabaseTest {
  protected:
    Value limiteVisto(Connection& connection) {
        Query leitura(&connection);
        leitura.SetSQLText(
            "SELECT PERCENTUAL_LIMITE_TROCA FROM korva_ven.parametros WHERE CODIGO_EMPRESA = 1");
        leitura.Open();
        return leitura.FieldByName("PERCENTUAL_LIMITE_TROCA").AsVariant();
    }
};

TEST_F(OpenStatementTest, AnOpenFailingAfterItsFirstRowLeavesNoReadBehind) {
    auto connection = connect();
    Query falha(connection.get());
    falha.SetSQLText("SELECT CODIGO_EMPRESA FROM korva_ven.parametros ORDER BY CODIGO_EMPRESA");
    falha.SetDeferredColumnsSQL(
        "SELECT X FROM korva_ven.nao_existe WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");
    EXPECT_FALSE(errorText([&] { falha.Open(); }).empty());
    EXPECT_FALSE(falha.Active());
    falha.Close();

    // Another session stores a change: this connection sees it and can write after it.
    storedExecute(
        "UPDATE korva_ven.parametros SET PERCENTUAL_LIMITE_TROCA = 42 WHERE CODIGO_EMPRESA = 1");
    EXPECT_EQ(limiteVisto(*connection), Value(42.0));
    EXPECT_EQ(errorText([&] {
                  connection->StartTransaction();
                  connection->ExecSQL(
                      "UPDATE korva_ven.parametros SET PERCENTUAL_LIMITE_TROCA = 43 "
                      "WHERE CODIGO_EMPRESA = 1");
                  connection->Commit();
              }),
              "");
    EXPECT_EQ(parametro("PERCENTUAL_LIMITE_TROCA"), Value(43.0));
}

TEST_F(OpenStatementTest, ARowTheConnectionChangesWhileRowsAreUnreadIsListedOnce) {
    auto connection = connect();
    Query modelos(connection.get());
    modelos.SetSQLText(
        "SELECT ID_MODELO_DOCUMENTO, NOME FROM KORVA.MODELO_DOCUMENTO ORDER BY "
        "ID_MODELO_DOCUMENTO");
    modelos.FetchOptions().onDemand = true;
    modelos.FetchOptions().rowsetSize = 1;
    modelos.Open();
    ASSERT_FALSE(modelos.AllRowsFetched());
    // The row already read moves past the rows still unread.
    connection->ExecSQL(
        "UPDATE KORVA.MODELO_DOCUMENTO SET ID_MODELO_DOCUMENTO = 99 WHERE ID_MODELO_DOCUMENTO = 1");
    modelos.FetchAll();
    std::vector<std::string> nomes;
    for (modelos.First(); !modelos.Eof(); modelos.Next()) {
        nomes.push_back(modelos.FieldByName("NOME").AsString());
    }
    EXPECT_EQ(nomes, (std::vector<std::string>{"TERMO_COMPROMISSO", "DECLARACAO_DEVOLUCAO"}));
}

}  // namespace
}  // namespace korva::db::integration
