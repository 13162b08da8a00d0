#include "erp/schema/demo_rows.h"

namespace korva::erp::schema {

// Companies 1 to 5 are fixed: the engine's demo users are permitted companies by these
// codes. 2 is a branch of 1; 4 and 5 have no parameters record.
std::vector<DemoRows> demoCompanies() {
    return {
        // PARTICIPA_CREDITO_COBRANCA: 1, 0 and, for a company never configured, null.
        {"KORVA_FIS.EMPRESA",
         "CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CGC, INSCRICAO_ESTADUAL, CIDADE, UF, "
         "ATIVA, PARTICIPA_CREDITO_COBRANCA",
         {
             {1, "Frigorífico Korva Ltda", "Korva Matriz", "12345678000190", "103456789", "Goiânia",
              "GO", 1, 1},
             {2, "Frigorífico Korva Ltda - Filial Anápolis", "Korva Anápolis", "12345678000270",
              "103456797", "Anápolis", "GO", 1, 1},
             {3, "Korva Distribuidora de Alimentos S.A.", "Korva Distribuidora", "23456789000101",
              "145678901112", "São Paulo", "SP", 1, 0},
             {4, "Korva Logística e Transportes Ltda", "Korva Log", "34567890000112", "104567890",
              "Aparecida de Goiânia", "GO", 1, 0},
             {5, "Korva Agropecuária Ltda", "Fazenda Korva", "45678901000123", "105678901",
              "Rio Verde", "GO", 1, nullptr},
         }},
        {"KORVA_FIS.FILIAL", "CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL", {{1, 2}}},
        // Company 3 has no unit: its warehouses show "DBLink não cadastrado!".
        {"KORVA.UNIDADE",
         "CODIGO_EMPRESA, NOME, DBLINK",
         {
             {1, "Unidade Goiânia", "KORVA_GOIANIA"},
             {2, "Unidade Anápolis", "KORVA_ANAPOLIS"},
             {4, "Unidade Logística", "KORVA_LOG"},
         }},
        {"KORVA.CONFIG_KORVA",
         "ID_CONFIG_KORVA, PLANO_CONTAS_UNIFICADO, UTILIZA_ICMS_ST_ANTECIPADO, "
         "CALCULO_FATURAMENTO, VALIDA_OBJETO_CUSTO_CONTA, UTILIZA_ENDERECAMENTO_CAMARA",
         {{1, 1, 1, "METODO_M", 1, 1}}},
        // USERNAME matches the database users of the demo database; only ADMIN sees every
        // sales region.
        {"KORVA_RH.FUNCIONARIO",
         "CODIGO_FUNCIONARIO, CODIGO_EMPRESA, NOME, USERNAME, CPF, EMAIL, VISUALIZAR_REGIOES, "
         "ATIVO",
         {
             {1, 1, "Administrador do Sistema", "ADMIN", "11122233344", "ti@korva.com.br", 1, 1},
             {2, 1, "Ana Paula Ribeiro", "VENDAS", "22233344455", "ana.ribeiro@korva.com.br", 0, 1},
             {3, 1, "João Batista Ferreira", "CONSULTA", "33344455566",
              "joao.ferreira@korva.com.br", 0, 1},
             {4, 2, "Luciana Gonçalves Araújo", "FATURAMENTO", "44455566677",
              "luciana.araujo@korva.com.br", 0, 1},
             {5, 1, "Márcio Antônio Souza", "MSOUZA", "55566677788", "marcio.souza@korva.com.br", 0,
              1},
             {6, 2, "Patrícia Lima Nogueira", "PNOGUEIRA", "66677788899",
              "patricia.nogueira@korva.com.br", 0, 1},
             {7, 3, "Sebastião Rocha Cunha", "SCUNHA", "77788899900",
              "sebastiao.cunha@korva.com.br", 0, 1},
             {8, 1, "Raimundo Nonato Barbosa", nullptr, "88899900011", nullptr, 0, 1},
         }},
    };
}

}  // namespace korva::erp::schema
