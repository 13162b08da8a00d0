/*
 * Supplies the demo master data for business partners, stock, orders, products, fiscal codes and
 * shop-floor settings, and assembles the whole master list. Two private builders return the row
 * groups, and demoMasterData puts partners first, then stock and orders, then every group from
 * demoFinanceData. Rows refer to each other by key: partner tables point at ENTIDADE ids,
 * customers point at representatives here and at situations and regions in the finance data, and
 * products point at groups, families and lines. A changed id must therefore be matched in every
 * table that names it.
 */
#include "erp/schema/demo_rows.h"

namespace korva::erp::schema {

namespace {

// Entity codes fall in thousands that line up with the role tables: 1001 to 1004 are the carrier
// entities, 2001 to 2004 the customer ones, 3001 to 3003 the representatives and 4001 to 4005 the
// suppliers. TIPO_ENTIDADE "F" rows carry an 11-digit CPF_CNPJ and "J" rows a 14-digit one. One
// entity may hold several roles: entity 6 is customer 3 and supplier 8, and entities 2 and 3 are
// carriers 2 and 3 as well as suppliers 5 and 7.
std::vector<DemoRows> partners() {
    // Carriers 2 and 4 set GERAR_CONHECIMENTO_TRANSPORTE, and carrier 2 is the only carrier whose
    // entity belongs to company 4. Representative 3 is inactive both in its own row and through
    // entity 13. Customer 2 belongs to company 2, with region 3 and representative 2. Customer 3
    // has blocking situation 2, customer 4 has situation 4, and only customer 1 sets
    // ATIVO_SAFE_TRACE. Role rows repeat their entity's name, trade name and document, so these
    // copies match only while edits are made in both places.
    return {
        // Entity 3 and 16 (carriers), 13 (an agent) and 15 (a supplier) are inactivated, so
        // the pages' "encontra-se inativado" warnings can be seen.
        {"KORVA_VEN.ENTIDADE",
         "ID_ENTIDADE, CODIGO_ENTIDADE, NOME, FANTASIA, TIPO_ENTIDADE, CPF_CNPJ, CIDADE, UF, "
         "EMAIL, ATIVA, CODIGO_EMPRESA",
         {
             {1, 1001, "Transportadora Rápido Cerrado Ltda", "Rápido Cerrado", "J",
              "11222333000181", "Goiânia", "GO", "contato@rapidocerrado.com.br", 1, 1},
             {2, 1002, "TransKorva Logística Ltda", "TransKorva", "J", "22333444000172",
              "Aparecida de Goiânia", "GO", "frota@transkorva.com.br", 1, 4},
             {3, 1003, "Expresso Araguaia Transportes Ltda", "Expresso Araguaia", "J",
              "33444555000163", "Palmas", "TO", nullptr, 0, 1},
             {4, 2001, "Supermercado Bom Preço Ltda", "Bom Preço", "J", "44555666000154", "Goiânia",
              "GO", "compras@bompreco.com.br", 1, 1},
             {5, 2002, "Açougue e Mercearia São José Ltda", "Açougue São José", "J",
              "55666777000145", "Anápolis", "GO", nullptr, 1, 2},
             {6, 2003, "José Aparecido da Silva", "José Aparecido", "F", "12345678909", "Trindade",
              "GO", nullptr, 1, 1},
             {7, 3001, "Maria de Fátima Oliveira", "Fátima Representações", "F", "98765432100",
              "Goiânia", "GO", "fatima.oliveira@gmail.com", 1, 1},
             {8, 3002, "Representações Cerrado Ltda", "Cerrado Representações", "J",
              "66777888000136", "Brasília", "DF", "comercial@repcerrado.com.br", 1, 1},
             {9, 4001, "Embalagens Goiás Indústria e Comércio Ltda", "Embalagens Goiás", "J",
              "77888999000127", "Senador Canedo", "GO", nullptr, 1, 1},
             {10, 4002, "Sal Mineral Brasil Ltda", "Sal Brasil", "J", "88999000000118", "Campinas",
              "SP", nullptr, 1, 3},
             {11, 4003, "Secretaria de Estado da Economia de Goiás", "SEFAZ GO", "J",
              "01409655000180", "Goiânia", "GO", nullptr, 1, 1},
             {12, 4004, "Antônio Carlos Pereira - Fazenda Santa Luzia", "Fazenda Santa Luzia", "F",
              "45678912300", "Sorriso", "MT", nullptr, 1, 1},
             {13, 3003, "Carlos Eduardo Mendes", "Mendes Representações", "F", "32165498700",
              "Uberlândia", "MG", nullptr, 0, 1},
             {14, 2004, "Churrascaria Fogo do Cerrado Ltda", "Fogo do Cerrado", "J",
              "99000111000109", "Goiânia", "GO", "financeiro@fogodocerrado.com.br", 1, 1},
             {15, 4005, "Frigorífico Paraná Distribuição Ltda", "Paraná Carnes", "J",
              "10111222000190", "Londrina", "PR", nullptr, 0, 3},
             {16, 1004, "Transportes Vale do Tocantins Ltda", "Vale do Tocantins", "J",
              "20333444000155", "Araguaína", "TO", nullptr, 0, 1},
         }},
        {"KORVA_VEN.TRANSPORTADORA",
         "SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, GERAR_CONHECIMENTO_TRANSPORTE, "
         "RNTRC",
         {
             {1, 1, "Transportadora Rápido Cerrado Ltda", 0, "012345678"},
             {2, 2, "TransKorva Logística Ltda", 1, "023456789"},
             {3, 3, "Expresso Araguaia Transportes Ltda", 0, "034567890"},
             // Issues bills of lading, but its entity is inactivated.
             {4, 16, "Transportes Vale do Tocantins Ltda", 1, "045678901"},
         }},
        {"KORVA_FIN.REPRESENTANTE",
         "CODIGO_REPRESENTANTE, ID_ENTIDADE, RAZAO_SOCIAL, NOME_FANTASIA, CGC_CPF, "
         "CODIGO_EMPRESA, ATIVO",
         {
             {1, 7, "Maria de Fátima Oliveira", "Fátima Representações", "98765432100", 1, 1},
             {2, 8, "Representações Cerrado Ltda", "Cerrado Representações", "66777888000136", 1,
              1},
             {3, 13, "Carlos Eduardo Mendes", "Mendes Representações", "32165498700", 1, 0},
         }},
        // SITUACAO "A" is an active supplier. 7's entity is inactive; 8 is itself inactive.
        {"KORVA_MAT.FORNECEDOR",
         "CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, NOME_FANTASIA, CPF_CNPJ, UF, "
         "CODIGO_EMPRESA, SITUACAO",
         {
             {1, 9, "Embalagens Goiás Indústria e Comércio Ltda", "Embalagens Goiás",
              "77888999000127", "GO", 1, "A"},
             {2, 10, "Sal Mineral Brasil Ltda", "Sal Brasil", "88999000000118", "SP", 3, "A"},
             {3, 11, "Secretaria de Estado da Economia de Goiás", "SEFAZ GO", "01409655000180",
              "GO", 1, "A"},
             {4, 12, "Antônio Carlos Pereira - Fazenda Santa Luzia", "Fazenda Santa Luzia",
              "45678912300", "MT", 1, "A"},
             {5, 2, "TransKorva Logística Ltda", "TransKorva", "22333444000172", "GO", 4, "A"},
             {6, 15, "Frigorífico Paraná Distribuição Ltda", "Paraná Carnes", "10111222000190",
              "PR", 3, "A"},
             {7, 3, "Expresso Araguaia Transportes Ltda", "Expresso Araguaia", "33444555000163",
              "TO", 1, "A"},
             {8, 6, "José Aparecido da Silva", "José Aparecido", "12345678909", "GO", 1, "I"},
         }},
        {"KORVA_FIN.CLIENTE",
         "CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, NOME_FANTAZIA, CGC, CODIGO_EMPRESA, "
         "SEQUENCIAL_SITUACAO_CLIENTE, CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA, "
         "LIMITE_CREDITO, ATIVO_SAFE_TRACE, ATIVO",
         {
             {1, 4, "Supermercado Bom Preço Ltda", "Bom Preço", "44555666000154", 1, 1, 1, 1,
              150000.0, 1, 1},
             {2, 5, "Açougue e Mercearia São José Ltda", "Açougue São José", "55666777000145", 2, 1,
              2, 3, 30000.0, 0, 1},
             {3, 6, "José Aparecido da Silva", "José Aparecido", "12345678909", 1, 2, 1, 1, 5000.0,
              0, 1},
             {4, 14, "Churrascaria Fogo do Cerrado Ltda", "Fogo do Cerrado", "99000111000109", 1, 4,
              2, 2, 45000.0, 0, 1},
         }},
    };
}

// Companies 4 and 5 have no warehouse. Company 2's chamber reuses CODIGO_CAMARA 1, so reception
// destinations name chambers by ID_CAMARA. Destinations 1 and 2 name both a chamber and a
// warehouse, while 3 to 5 name a warehouse only. Order categories keep CODIGO_CATEGORIA equal to
// the sequential, and entry categories 7 and 8 reuse the ids and names of order categories 7 and
// 8.
std::vector<DemoRows> stockAndOrders() {
    // Only entry category 4 uses user permission, granted to ADMIN and FATURAMENTO. Company 4 has
    // no price table. Products 1 to 5 have ATIVO "D" and product 6 has "I", and only product 5
    // sets ASSUME_VOLUME_NOTA. Each movement type names a species code listed in
    // KORVA_MAT.ESPECIE; EST has no model and, like NFS, sets neither cost flag. In the operation
    // natures, CFOPs starting with 5 or 6 carry OPERACAO "S" and those starting with 1 or 2 carry
    // "E". Lots 1 and 2 share pallet 1, and pallet 1 alone has a sales order.
    return {
        // Warehouse 8 is switched off; the others belong to companies 1, 2 and 3.
        {"KORVA_MAT.ALMOXARIFADO",
         "CODIGO_ALMOXARIFADO, CODIGO_EMPRESA, NOME, TIPO, ATIVO",
         {
             {1, 1, "Câmara Fria Principal", "C", 1},
             {2, 1, "Estoque Seco", "S", 1},
             {3, 1, "Expedição Goiânia", "E", 1},
             {4, 1, "Devoluções de Clientes", "D", 1},
             {5, 2, "Câmara Fria Anápolis", "C", 1},
             {6, 2, "Expedição Anápolis", "E", 1},
             {7, 3, "Centro de Distribuição São Paulo", "C", 1},
             {8, 3, "Depósito Antigo Guarulhos", "S", 0},
         }},
        {"KORVA_MAT.CAMARA",
         "ID_CAMARA, CODIGO_EMPRESA, CODIGO_CAMARA, DESCRICAO, ATIVO",
         {
             {1, 1, 1, "Câmara 01 - Resfriados", 1},
             {2, 1, 2, "Câmara 02 - Congelados", 1},
             {3, 2, 1, "Câmara Anápolis", 1},
             {4, 1, 3, "Câmara 03 - Em Manutenção", 0},
         }},
        {"KORVA_VEN.DESTINO_RECEPCAO_PRODUTO",
         "ID_DESTINO_RECEPCAO_PRODUTO, CODIGO_DESTINO, DESCRICAO, ID_CAMARA, ID_ALMOXARIFADO, "
         "ATIVO",
         {
             {1, 10, "Estoque de Resfriados", 1, 1, 1},
             {2, 20, "Estoque de Congelados", 2, 1, 1},
             {3, 30, "Expedição Direta", nullptr, 3, 1},
             {4, 40, "Devolução ao Fornecedor", nullptr, 4, 1},
             {5, 50, "Destino Desativado", nullptr, 2, 0},
         }},
        // Operations: "V" sale, "R" shipment (the operation of the categories that transfer
        // goods between companies), "T" transfer freight, "B" bonus, "D" return.
        {"KORVA_VEN.CATEGORIA_PEDIDO",
         "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CATEGORIA, DESCRICAO, OPERACAO, ATIVA, "
         "CODIGO_EMPRESA",
         {
             {1, 1, "Venda Mercado Interno", "V", 1, 1},
             {2, 2, "Transferência entre Filiais", "R", 1, 1},
             {3, 3, "Remessa para Armazenagem", "R", 1, 1},
             {4, 4, "Bonificação", "B", 1, 1},
             {5, 5, "Venda Balcão (desativada)", "V", 0, 1},
             {6, 6, "Remessa Consignada (desativada)", "R", 0, 1},
             {7, 7, "Frete sobre Venda", "V", 1, 1},
             {8, 8, "Frete sobre Transferência", "T", 1, 1},
             {9, 9, "Devolução de Venda", "D", 1, 1},
         }},
        {"KORVA_MAT.CATEGORIA_NOTA_ENTRADA",
         "SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, ATIVA, UTILIZA_PERMISSAO_USUARIO",
         {
             {1, "Compra de Matéria-Prima", 1, 0},
             {2, "Conhecimento de Frete", 1, 0},
             {3, "CT-e Complementar", 1, 0},
             {4, "Entrada por Devolução", 1, 1},
             {5, "Entrada Diversa (desativada)", 0, 0},
             {7, "Frete sobre Venda", 1, 0},
             {8, "Frete sobre Transferência", 1, 0},
         }},
        {"KORVA_MAT.CATEGORIA_ENTRADA_USUARIO",
         "SEQUENCIAL_CATEGORIA_ENTRADA, USUARIO",
         {{4, "ADMIN"}, {4, "FATURAMENTO"}}},
        // Number 100 exists in companies 1 and 2, and company 5 (which has no parameters, so
        // every demo company saves) has two tables numbered 500.
        {"KORVA_VEN.TABELA_PRECO",
         "SEQUENCIAL_TABELA_PRECO, CODIGO_EMPRESA, CODIGO_TABELA_PRECO, NUMERO_TABELA, "
         "DESCRICAO, ATIVA, DATA_VIGENCIA",
         {
             {1, 1, 1, 100, "Tabela Padrão Goiás", 1, "2026-01-01 00:00:00"},
             {2, 2, 2, 100, "Tabela Padrão Anápolis", 1, "2026-01-01 00:00:00"},
             {3, 1, 3, 200, "Tabela Atacado Goiás", 1, "2026-03-01 00:00:00"},
             {4, 3, 4, 300, "Tabela São Paulo Capital", 1, "2026-02-01 00:00:00"},
             {5, 3, 5, 301, "Tabela São Paulo Interior", 1, "2026-02-01 00:00:00"},
             {6, 5, 6, 500, "Tabela Produtor Rio Verde", 1, "2026-02-01 00:00:00"},
             {7, 5, 7, 500, "Tabela Revenda Rio Verde", 1, "2026-02-01 00:00:00"},
         }},
        {"KORVA_VEN.CONDICAO_PAGAMENTO",
         "SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO, ATIVA",
         {
             {1, 1, "À Vista", 1},
             {2, 2, "28 Dias", 1},
             {3, 3, "28/35/42 Dias", 1},
         }},
        // Customer 1 has two discounts in company 1: company 1 cannot grant them per customer.
        {"KORVA_VEN.CONDICAO_DESCONTO",
         "CODIGO_CONDICAO_DESCONTO, DESCRICAO, CODIGO_EMPRESA, CODIGO_CLIENTE, PERCENTUAL_DESCONTO",
         {{"D01", "Desconto Supermercado", 1, 1, 3.0},
          {"D02", "Desconto Volume Supermercado", 1, 1, 5.0},
          {"D03", "Desconto Pessoa Física", 1, 3, 2.0},
          {"D04", "Desconto Açougue Anápolis", 2, 2, 1.5}}},
        {"KORVA_VEN.LINHA",
         "SEQUENCIAL_LINHA, CODIGO_EMPRESA, CODIGO_LINHA, DESCRICAO, ATIVA",
         {
             {1, 1, 10, "Bovinos Resfriados", 1},
             {2, 1, 20, "Bovinos Congelados", 1},
             {3, 1, 30, "Miúdos", 1},
             {4, 1, 40, "Embutidos", 1},
         }},
        {"KORVA_MAT.FAMILIA",
         "CODIGO_FAMILIA, NOME, CODIGO_ALMOXARIFADO",
         // Family 4 is kept in no warehouse: the stock of its groups is never moved.
         {{1, "Carnes Bovinas", 1},
          {2, "Embalagens", 2},
          {3, "Insumos", 2},
          {4, "Serviços", nullptr}}},
        {"KORVA_MAT.GRUPO",
         "CODIGO_FAMILIA, CODIGO_GRUPO, NOME, BAIXA_ESTOQUE_IMPORTACAO_NOTA",
         {{1, 1, "Cortes Dianteiros", 1},
          {1, 2, "Cortes Traseiros", 1},
          {2, 1, "Caixas de Papelão", 0},
          {2, 2, "Filmes e Etiquetas", 1},
          {3, 1, "Temperos", 0},
          {4, 1, "Serviços de Frete", 0}}},
        // ATIVO "D" marks products available for sale.
        {"KORVA_VEN.PRODUTO",
         "SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, UNIDADE, CODIGO_GRUPO, CODIGO_FAMILIA, "
         "SEQUENCIAL_LINHA, ASSUME_VOLUME_NOTA, PESO_MEDIO, ATIVO, TIPO_CLASSIFICACAO",
         {
             {1, 10001, "Picanha Bovina Resfriada", "KG", 1, 2, 1, 0, 1.2, "D", "CCO"},
             {2, 10002, "Contrafilé Bovino Resfriado", "KG", 1, 2, 1, 0, 4.5, "D", "CCO"},
             {3, 10003, "Acém Bovino Congelado", "KG", 1, 1, 2, 0, 8.0, "D", "CCO"},
             {4, 10004, "Fígado Bovino Congelado", "KG", 1, 1, 3, 0, 5.0, "D", "MIU"},
             {5, 10005, "Linguiça Toscana", "KG", 1, 1, 4, 1, 5.0, "D", "EMB"},
             {6, 10006, "Costela Bovina Janela", "KG", 1, 1, 1, 0, 12.0, "I", "CCO"},
         }},
        {"KORVA_MAT.NATUREZA_OPERACAO",
         "CODIGO_NATUREZA_OPERACAO, CFOP, NOME, OPERACAO, TIPO_NATUREZA",
         {
             {1, "5101", "Venda de produção do estabelecimento", "S", "V"},
             {2, "6101", "Venda de produção do estabelecimento fora do estado", "S", "V"},
             {3, "5152", "Transferência de mercadoria", "S", "T"},
             {4, "5353", "Prestação de serviço de transporte a estabelecimento comercial", "S",
              "F"},
             {5, "6353", "Prestação de serviço de transporte fora do estado", "S", "F"},
             {6, "1353", "Aquisição de serviço de transporte", "E", "F"},
             {7, "2353", "Aquisição de serviço de transporte fora do estado", "E", "F"},
             {8, "1202", "Devolução de venda de mercadoria", "E", "D"},
         }},
        // OPERACAO "E" entry, "S" exit.
        {"KORVA_MAT.TIPO_MOVIMENTACAO",
         "CODIGO_TIPO_MOVIMENTACAO, DESCRICAO, OPERACAO, CODIGO_ESPECIE",
         {
             {1, "Entrada por Compra", "E", "NFE"},
             {2, "Entrada por Devolução de Armazém", "E", "NF"},
             {3, "Saída para Armazenagem", "S", "NF"},
             {4, "Saída por Importação de Nota", "S", "NFE"},
             {5, "Estorno de Cancelamento de Nota", "E", "EST"},
         }},
        {"KORVA_MAT.ESPECIE",
         "CODIGO_ESPECIE, DESCRICAO, MODELO, ELETRONICA, INCIDE_VALOR_CUSTO, SOBREPOR_VALOR_CUSTO",
         {
             {"NF", "Nota Fiscal", "01", 0, 1, 0},
             {"NFE", "Nota Fiscal Eletrônica", "55", 1, 1, 0},
             {"CTRC", "Conhecimento de Transporte Rodoviário de Cargas", "08", 0, 1, 0},
             {"CTE", "Conhecimento de Transporte Eletrônico", "57", 1, 1, 0},
             {"NFS", "Nota Fiscal de Serviço", "99", 0, 0, 0},
             {"EST", "Estorno de Estoque sem Custo", nullptr, 0, 0, 0},
         }},
        {"KORVA_MAT.INTEGRACAO_API",
         "ID_INTEGRACAO_API, NOME, URL, TIPO, ATIVO",
         {
             {1, "Zenvia SMS", "https://api.zenvia.com/v2", "SMS", 1},
             {2, "Encurtador de Links Korva", "https://korva.link/api", "LINK", 1},
             {3, "Multi CTe", "https://multicte.example.com.br/api", "CTE", 1},
             {4, "Pathfind Cargas", "https://api.pathfind.example.com.br", "CARGA", 1},
             {5, "Trafegus Monitoramento", "https://trafegus.example.com.br/ws", "CARGA", 1},
             {6, "Ravex 2.0", "https://ravex.example.com.br/api", "ROTA", 1},
         }},
        {"KORVA_PCP.PARAMETRO_BALANCA",
         "ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, NOME, ESTACAO, NOME_ALIAS, "
         "PERMITE_ENDERECAR_CAMARA, "
         "ATIVO",
         {
             {1, 1, "EXPED01", "KORVA-EXP01", "Expedição Caixaria 1", 1, 1},
             {2, 1, "EXPED02", "KORVA-EXP02", "Expedição Carne com Osso", 0, 1},
             {3, 1, "RECEP01", "KORVA-REC01", "Recepção Câmara", 1, 1},
             {4, 2, "ANAPEXP01", "ANAPOLIS-EXP01", "Expedição Anápolis", 0, 1},
         }},
        {"KORVA_PCP.PALLET",
         "ID_PALLET, CODIGO_PALLET, DESCRICAO, TARA, ATIVO, CODIGO_EMPRESA, TIPO, SITUACAO, "
         "NUMERO_ORDEM_VENDA, DESCRICAO_ORDEM_VENDA",
         {{1, 1, "Pallet PBR 1,00 x 1,20", 25.0, 1, 1, "N", "I", 123, "Ordem Atacado Centro"},
          {2, 2, "Pallet Descartável", 15.0, 1, 1, "M", "C", nullptr, nullptr},
          {3, 3, "Pallet PBR Anápolis", 25.0, 1, 2, "N", "E", nullptr, nullptr}}},
        {"KORVA_PCP.LOTE_ENTRADA",
         "ID_LOTE_ENTRADA, CODIGO_EMPRESA, NUMERO_LOTE, DATA_ENTRADA, ID_PALLET",
         {{1, 1, "L2026-0001", "2026-12-01 00:00:00", 1},
          {2, 1, "L2026-0002", "2026-12-01 00:00:00", 1},
          {3, 1, "L2026-0003", "2026-12-02 00:00:00", 2}}},
        {"KORVA_PCP.SETOR_INDUSTRIA",
         "ID_SETOR_INDUSTRIA, CODIGO_SETOR, DESCRICAO, ATIVO",
         {{1, 10, "Desossa", 1},
          {2, 20, "Qualidade", 1},
          {3, 30, "Expedição", 1},
          {4, 40, "Abate (desativado)", 0}}},
        {"KORVA_PCP.MOTIVO_BLOQUEIO",
         "ID_MOTIVO_BLOQUEIO, CODIGO_MOTIVO_BLOQUEIO, DESCRICAO, TIPO, ATIVO",
         {{1, 1, "Temperatura Fora do Padrão", "B", 1},
          {2, 2, "Embalagem Danificada", "B", 1},
          {3, 3, "Motivo Antigo", "B", 0},
          {4, 4, "Liberação pela Qualidade", "L", 1}}},
        {"KORVA_FIS.TIPO_CARGA",
         "CODIGO_TIPO_CARGA, DESCRICAO",
         {{1, "Granel sólido"}, {3, "Carga Geral"}, {5, "Frigorificada"}, {7, "Neogranel"}}},
        {"KORVA_FIS.MODALIDADE_FRETE_NFE",
         "CODIGO_MODALIDADE_FRETE, DESCRICAO, TIPO_TRANSPORTE",
         {
             {"0", "Contratação do Frete por conta do Remetente (CIF)", "T"},
             {"1", "Contratação do Frete por conta do Destinatário (FOB)", "T"},
             {"2", "Contratação do Frete por conta de Terceiros", "T"},
             {"3", "Transporte Próprio por conta do Remetente", "P"},
             {"4", "Transporte Próprio por conta do Destinatário", "P"},
             {"9", "Sem Ocorrência de Transporte", "X"},
         }},
        {"KORVA_FIS.TIPO_IMPOSTO",
         "CODIGO_TIPO_IMPOSTO, DESCRICAO, SIGLA",
         {{1, "ICMS", "ICMS"}, {2, "Contribuição Fundeinfra", "FUNDEINFRA"}, {3, "ICMS-ST", "ST"}}},
    };
}

}  // namespace

// Declares the function defined in demo_finance_data.cpp. Both are in this namespace, so this
// declaration links to that definition and lets the file call it.
std::vector<DemoRows> demoFinanceData();

// Returns the master and finance groups in one list: partners, then stock and orders, then the
// accounting, titles and collection, customer profile and texts groups from demoFinanceData. The
// rows from demoCompanies are not part of this list.
std::vector<DemoRows> demoMasterData() {
    // The partners vector is taken as the result, so the entity tables come first.
    std::vector<DemoRows> all = partners();
    // auto part copies each vector out of the braced list, whose elements are const, so the inner
    // loop can move rows from the copy. stockAndOrders runs before demoFinanceData.
    for (auto part : {stockAndOrders(), demoFinanceData()}) {
        // Appending keeps each group's order, so the stock and order tables come before the
        // finance ones.
        for (auto& rows : part) all.push_back(std::move(rows));
    }
    // Callers get one flat list, with each table at the place its group put it.
    return all;
}

}  // namespace korva::erp::schema
