/*
 * Checks the in-memory schema definitions for every table listed in kJoinedTables, without opening
 * a database. For each table, findTable must know it, its key must begin with the expected join
 * column, and each delivered column must be defined. kJoinedTables supplies one parameterised case
 * per table, and tableName turns the dotted table name into a valid test name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "erp/schema/schema.h"

namespace korva::erp::schema {
namespace {

// The tables the parameters main query joins, with the key it joins on and the columns
// it delivers from them.
struct JoinedTable {
    // The table's full dotted name, exactly as findTable looks it up.
    const char* table;
    // Must be the first entry of the table's key, not just any column.
    const char* key;
    // The columns the join reads from the table; each one is checked separately.
    std::vector<const char*> delivered;
};

// Failure messages show only the table name instead of the raw bytes of the struct.
void PrintTo(const JoinedTable& c, std::ostream* os) {
    *os << c.table;
}

// KORVA.UNIDADE and KORVA_FIS.FILIAL both join on CODIGO_EMPRESA. Test names come from the table
// name alone, so each table may appear only once here.
const std::vector<JoinedTable> kJoinedTables = {
    {"KORVA_FIN.TIPO_BAIXA", "CODIGO_TIPO_BAIXA", {"DESCRICAO"}},
    {"KORVA_FIN.INDICE", "CODIGO_INDICE", {"DESCRICAO"}},
    {"KORVA_FIS.EMPRESA", "CODIGO_EMPRESA", {"RAZAO_SOCIAL"}},
    {"KORVA_VEN.TRANSPORTADORA", "SEQUENCIAL_TRANSPORTADORA", {"RAZAO_SOCIAL"}},
    {"KORVA_VEN.CATEGORIA_PEDIDO", "SEQUENCIAL_CATEGORIA_PEDIDO", {"DESCRICAO"}},
    {"KORVA_MAT.CATEGORIA_NOTA_ENTRADA", "SEQUENCIAL_CATEGORIA_ENTRADA", {"DESCRICAO"}},
    {"KORVA_FIN.SITUACAO_CLIENTE", "SEQUENCIAL_SITUACAO_CLIENTE", {"CODIGO_SITUACAO", "DESCRICAO"}},
    {"KORVA_MAT.ALMOXARIFADO", "CODIGO_ALMOXARIFADO", {"NOME", "CODIGO_EMPRESA"}},
    {"KORVA_MAT.FORNECEDOR", "CODIGO_FORNECEDOR", {"RAZAO_SOCIAL"}},
    {"KORVA_GER.EMPENHO", "CODIGO_EMPENHO", {"DESCRICAO"}},
    {"KORVA_GER.OBJETO_CUSTO", "CODIGO_OBJETO_CUSTO", {"DESCRICAO"}},
    {"KORVA_FIN.ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO", {"DESCRICAO", "CODIGO_ESPECIE"}},
    {"KORVA_FIN.ESPECIE_COBRANCA", "ID_ESPECIE_COBRANCA", {"DESCRICAO"}},
    {"KORVA_MAT.NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO", {"NOME"}},
    {"KORVA_FRO.CATEGORIA_VIAGEM", "ID_CATEGORIA_VIAGEM", {"CODIGO", "DESCRICAO"}},
    {"KORVA_FRO.TIPO_DESPESA", "SEQUENCIAL_TIPO_DESPESA", {"CODIGO_DESPESA", "DESCRICAO"}},
    {"KORVA_VEN.TABELA_PRECO",
     "SEQUENCIAL_TABELA_PRECO",
     {"DESCRICAO", "NUMERO_TABELA", "CODIGO_TABELA_PRECO"}},
    {"KORVA_FIN.INSTRUCAO_COBRANCA",
     "CODIGO_INSTRUCAO_COBRANCA",
     {"DESCRICAO", "GERA_ESTORNO_COMISSAO"}},
    {"KORVA_FIN.REPRESENTANTE", "CODIGO_REPRESENTANTE", {"RAZAO_SOCIAL", "NOME_FANTASIA"}},
    {"KORVA_VEN.LAYOUT_EXP", "ID_LAYOUT_EXP", {"DESCRICAO"}},
    {"KORVA_FIS.CONTA_CONTABIL", "CODIGO_CONTA_CONTABIL", {"DESCRICAO", "CONTA"}},
    {"KORVA_MAT.TIPO_MOVIMENTACAO", "CODIGO_TIPO_MOVIMENTACAO", {"DESCRICAO"}},
    {"KORVA_FIN.OCORRENCIA_PAGAR", "ID_OCORRENCIA_PAGAR", {"DESCRICAO"}},
    {"KORVA_FIN.ESPECIE_COMISSAO", "SEQUENCIAL_ESPECIE_COMISSAO", {"NOME", "CODIGO_ESPECIE"}},
    {"KORVA_VEN.CONDICAO_PAGAMENTO",
     "SEQUENCIAL_CONDICAO_PAGAMENTO",
     {"CODIGO_CONDICAO_PAGAMENTO", "DESCRICAO"}},
    {"KORVA_VEN.ENTIDADE", "ID_ENTIDADE", {"CODIGO_ENTIDADE", "NOME"}},
    {"KORVA.UNIDADE", "CODIGO_EMPRESA", {"DBLINK"}},
    {"KORVA.AUTO_TEXTO", "ID_AUTO_TEXTO", {"NOME"}},
    {"KORVA.MODELO_DOCUMENTO", "ID_MODELO_DOCUMENTO", {"DESCRICAO"}},
    {"KORVA_MAT.INTEGRACAO_API", "ID_INTEGRACAO_API", {"NOME"}},
    {"KORVA_FIN.CONTA_CORRENTE", "SEQUENCIAL_CONTA_CORRENTE", {"NUMERO_CONTA", "NOME"}},
    {"KORVA_FIN.TIPO_CLIENTE",
     "SEQUENCIAL_TIPO_CLIENTE",
     {"DETALHES", "DESCRICAO", "CODIGO_TIPO_CLIENTE"}},
    {"KORVA_VEN.TIPO_ATENDIMENTO", "ID_TIPO_ATENDIMENTO", {"DESCRICAO"}},
    {"KORVA_FIN.CLIENTE_METRAGEM", "ID_CLIENTE_METRAGEM", {"DESCRICAO"}},
    {"KORVA_FIN.CLIENTE_FUNCIONARIOS", "ID_CLIENTE_FUNCIONARIOS", {"DESCRICAO"}},
    {"KORVA_VEN.PUBLICO_VENDAS", "ID_PUBLICO_VENDAS", {"DESCRICAO"}},
    {"KORVA_VEN.CANAL_VENDAS", "ID_CANAL_VENDAS", {"DESCRICAO"}},
    {"KORVA_FIN.CLIENTE_NIVEIS", "ID_CLIENTE_NIVEIS", {"DESCRICAO"}},
    {"KORVA_FIN.CLIENTE_TAMANHO", "ID_CLIENTE_TAMANHO", {"DESCRICAO"}},
    {"KORVA_FIN.TIPO_CADASTRO", "ID_TIPO_CADASTRO", {"CODIGO", "DESCRICAO"}},
    {"KORVA_FIN.REGIAO_VENDA", "SEQUENCIAL_REGIAO_VENDA", {"NOME"}},
    {"KORVA_VEN.DESTINO_RECEPCAO_PRODUTO",
     "ID_DESTINO_RECEPCAO_PRODUTO",
     {"CODIGO_DESTINO", "DESCRICAO"}},
    {"KORVA_MAT.CAMARA", "ID_CAMARA", {"DESCRICAO"}},
    {"KORVA_PCP.SETOR_INDUSTRIA", "ID_SETOR_INDUSTRIA", {"CODIGO_SETOR", "DESCRICAO"}},
    {"KORVA_PCP.MOTIVO_BLOQUEIO", "ID_MOTIVO_BLOQUEIO", {"CODIGO_MOTIVO_BLOQUEIO", "DESCRICAO"}},
    {"KORVA_FIS.TIPO_IMPOSTO", "CODIGO_TIPO_IMPOSTO", {"DESCRICAO"}},
    {"KORVA_FIS.FILIAL", "CODIGO_EMPRESA", {"CODIGO_EMPRESA_FILIAL"}},
};

class JoinedTableTest : public testing::TestWithParam<JoinedTable> {};

TEST_P(JoinedTableTest, ExistsWithKeyAndDeliveredColumns) {
    const auto& expected = GetParam();
    // findTable answers nullptr for an unknown name. The ASSERT ends the case at that point, so
    // table is never dereferenced when it is null.
    const TableDef* table = findTable(expected.table);
    ASSERT_NE(table, nullptr) << expected.table;
    ASSERT_NE(table->column(expected.key), nullptr) << expected.key;
    EXPECT_FALSE(table->key.empty());
    // Only the first key column is compared, so a table whose key has several columns still passes
    // if it starts with the join column.
    EXPECT_EQ(table->key.front(), expected.key);
    for (const char* column : expected.delivered) {
        // EXPECT rather than ASSERT, so one run reports every missing delivered column, not just
        // the first.
        EXPECT_NE(table->column(column), nullptr) << expected.table << "." << column;
    }
}

// gtest test names allow only letters, digits and underscores, so "KORVA_FIN.TIPO_BAIXA" becomes
// "KORVA_FIN_TIPO_BAIXA".
std::string tableName(const testing::TestParamInfo<JoinedTable>& info) {
    std::string name = info.param.table;
    for (auto& c : name) {
        if (c == '.') c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(MainQuery, JoinedTableTest, testing::ValuesIn(kJoinedTables), tableName);

}  // namespace
}  // namespace korva::erp::schema
