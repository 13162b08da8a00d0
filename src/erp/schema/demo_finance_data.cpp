/*
 * Supplies the demo rows for accounting, titles and collection, customer profiling, and message
 * and label texts. Each DemoRows pairs a schema-qualified table name with a comma-separated column
 * list and rows whose values follow that column order, with nullptr leaving a column without a
 * value. Four private builders each return one group, and demoFinanceData joins them with
 * accounting first. Rows name each other's keys, such as commitments naming accounts, so an id
 * changed in one table must be matched wherever it is named.
 */
#include "erp/schema/demo_rows.h"

namespace korva::erp::schema {

namespace {

std::vector<DemoRows> accounting() {
    // Links tie account 4 to objects 4 and 1, account 6 to object 4 and account 13 to object 3;
    // objects 2 and 5 have no link. Among commitments, 3 and 4 name no account, 5 is the only
    // inactive one, and 6 has TIPO_EMPENHO_FINANCEIRO 0 even though it names account 7, the same
    // account as commitment 2.
    return {
        // Two charts, companies 1 and 2. CODIGO_CONTA_PAI builds the tree: synthetic
        // accounts have children, postings use leaves. Account 4 has cost centres.
        {"KORVA_FIS.CONTA_CONTABIL",
         "CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, CLASSIFICACAO, DESCRICAO, "
         "CODIGO_CONTA_PAI, ATIVA, VISIVEL_FINANCEIRO, POSSUI_CENTRO_CUSTO",
         {
             {1, 1, 2, "2", "Passivo", nullptr, 1, 1, 0},
             {2, 1, 21, "2.1", "Passivo Circulante", 1, 1, 1, 0},
             {3, 1, 2101, "2.1.01", "Obrigações Tributárias", 2, 1, 1, 0},
             {4, 1, 210101, "2.1.01.01", "ICMS a Recolher", 3, 1, 1, 1},
             {5, 1, 210102, "2.1.01.02", "ICMS-ST Antecipado a Recolher", 3, 1, 1, 0},
             {6, 1, 210103, "2.1.01.03", "Contribuição Fundeinfra a Recolher", 3, 1, 1, 1},
             {7, 1, 210104, "2.1.01.04", "Fretes a Pagar", 3, 1, 1, 0},
             {8, 1, 210199, "2.1.01.99", "Tributos Diversos (inativa)", 3, 0, 1, 0},
             {9, 1, 210198, "2.1.01.98", "Provisão Contábil (não visível ao financeiro)", 3, 1, 0,
              0},
             {10, 2, 2, "2", "Passivo", nullptr, 1, 1, 0},
             {11, 2, 21, "2.1", "Passivo Circulante", 10, 1, 1, 0},
             {12, 2, 210101, "2.1.01.01", "ICMS a Recolher - Anápolis", 11, 1, 1, 0},
             {13, 2, 210105, "2.1.01.05", "Multi CTe - Fretes Anápolis", 11, 1, 1, 1},
             // A parent and a leaf for each of the other companies.
             {14, 3, 2, "2", "Passivo", nullptr, 1, 1, 0},
             {15, 3, 210101, "2.1.01.01", "ICMS a Recolher - São Paulo", 14, 1, 1, 0},
             {16, 4, 2, "2", "Passivo", nullptr, 1, 1, 0},
             {17, 4, 210401, "2.1.04.01", "Fretes a Pagar - Logística", 16, 1, 1, 0},
             {18, 5, 2, "2", "Passivo", nullptr, 1, 1, 0},
             {19, 5, 210101, "2.1.01.01", "ICMS a Recolher - Agropecuária", 18, 1, 1, 1},
         }},
        {"KORVA_GER.OBJETO_CUSTO",
         "CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO",
         {
             {1, "Administração Geral", 1},
             {2, "Comercial Goiás", 1},
             {3, "Logística e Expedição", 1},
             {4, "Fiscal e Tributário", 1},
             {5, "Centro Desativado", 0},
         }},
        {"KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO",
         "CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO, ATIVO",
         {{4, 4, 1}, {4, 1, 1}, {6, 4, 1}, {13, 3, 1}}},
        // Commitments 1 to 4 and 7 are financial and active; 1 posts to an account with two
        // cost objects, 7 to one with a single object, 2 to one without cost centres.
        {"KORVA_GER.EMPENHO",
         "CODIGO_EMPENHO, DESCRICAO, TIPO_EMPENHO_FINANCEIRO, ID_CONTA_CONTABIL, ATIVO",
         {
             {1, "ICMS a Recolher", 1, 4, 1},
             {2, "Fretes sobre Vendas", 1, 7, 1},
             {3, "Fretes a Receber Dentro do Estado", 1, nullptr, 1},
             {4, "Fretes a Receber Fora do Estado", 1, nullptr, 1},
             {5, "Empenho Encerrado", 1, 3, 0},
             {6, "Empenho Orçamentário (não financeiro)", 0, 7, 1},
             {7, "Contribuição Fundeinfra", 1, 6, 1},
         }},
    };
}

// Species 1, 4 and 5 have TIPO "R", and 2 and 3 have "P". Write-off type 1 is flagged for both
// RECEBER and PAGAR, and 2 and 3 for RECEBER only. The three "CD" types split into receive only
// (4), pay only (5) and both (6). Each commission species uses the same letter for TIPO and
// OPERACAO.
std::vector<DemoRows> titlesAndCollection() {
    // Exactly the instructions with TIPO_MODIFICACAO "S" (3, 5, 6 and 7) carry a TIPO_COMPLEMENTO.
    // Only 2 and 3 set GERA_ESTORNO_COMISSAO, only 4 and 7 leave ATUALIZA_TITULO at 0, and every
    // instruction sets GERA_REMESSA. Bank accounts use "S"/"N" text for ATIVA rather than 1/0, and
    // account 4 is the only "N". Situation codes are strings such as "01"; 02 and 03 are the ones
    // that block.
    return {
        {"KORVA_FIN.ESPECIE_TITULO",
         "SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO, TIPO, ATIVO",
         {
             {1, "DP", "Duplicata", "R", 1},
             {2, "GUIA", "Guia de Recolhimento de Tributos", "P", 1},
             {3, "CTRC", "Conhecimento de Frete", "P", 1},
             {4, "BOL", "Boleto Bancário", "R", 1},
             {5, "NP", "Nota Promissória", "R", 1},
         }},
        {"KORVA_FIN.ESPECIE_COBRANCA",
         "ID_ESPECIE_COBRANCA, DESCRICAO, ATIVO",
         {{1, "Carteira", 1},
          {2, "Boleto Bancário", 1},
          {3, "Depósito em Conta", 1},
          {4, "Cheque", 1}}},
        {"KORVA_FIN.ESPECIE_COMISSAO",
         "SEQUENCIAL_ESPECIE_COMISSAO, CODIGO_ESPECIE, NOME, TIPO, OPERACAO",
         {{1, "CRE", "Crédito de Comissão", "C", "C"},
          {2, "EST", "Estorno de Comissão", "D", "D"},
          {3, "CDV", "Crédito por Devolução", "C", "C"}}},
        {"KORVA_FIN.TIPO_BAIXA",
         "CODIGO_TIPO_BAIXA, DESCRICAO, ATIVO, TIPO, RECEBER, PAGAR",
         {{1, "Baixa por Pagamento", 1, "N", 1, 1},
          {2, "Baixa por Cancelamento de Nota", 1, "N", 1, 0},
          {3, "Baixa por Devolução", 1, "N", 1, 0},
          {4, "Compensação de Devolução a Receber", 1, "CD", 1, 0},
          {5, "Compensação de Devolução a Pagar", 1, "CD", 0, 1},
          {6, "Compensação de Devolução (Receber e Pagar)", 1, "CD", 1, 1}}},
        {"KORVA_FIN.INDICE",
         "CODIGO_INDICE, DESCRICAO, SIGLA",
         {{1, "Real", "R$"}, {2, "Dólar Comercial", "US$"}}},
        // "A"/"S" instructions are abatements, which returns may use.
        {"KORVA_FIN.INSTRUCAO_COBRANCA",
         "CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, GERA_ESTORNO_COMISSAO, CAMPO_MODIFICACAO, "
         "TIPO_MODIFICACAO, ATUALIZA_TITULO, GERA_REMESSA, TIPO_COMPLEMENTO",
         {
             {1, "Pedido de Baixa", 0, "B", "N", 1, 1, nullptr},
             {2, "Cancelamento de Título", 1, "C", "N", 1, 1, nullptr},
             {3, "Concessão de Abatimento", 1, "A", "S", 1, 1, "V"},
             {4, "Protestar", 0, "P", "N", 0, 1, nullptr},
             {5, "Cancelamento de Abatimento", 0, "A", "S", 1, 1, "V"},
             // Due-date changes ("D") that update the title: the freight CT-e's instructions.
             {6, "Prorrogação de Vencimento", 0, "D", "S", 1, 1, "D"},
             {7, "Alteração de Vencimento sem Atualizar Título", 0, "D", "S", 0, 1, "D"},
         }},
        {"KORVA_FIN.OCORRENCIA_PAGAR",
         "ID_OCORRENCIA_PAGAR, DESCRICAO, ATIVO, CAMPO_MODIFICACAO",
         {{1, "Cancelamento de Abatimento a Pagar", 1, "A"}, {2, "Pagamento Parcial", 1, "P"}}},
        {"KORVA_FIN.CONTA_CORRENTE",
         "SEQUENCIAL_CONTA_CORRENTE, CODIGO_EMPRESA, NUMERO_CONTA, NOME, AGENCIA, CODIGO_BANCO, "
         "ATIVA",
         {
             {1, 1, "12345-6", "Banco do Brasil - Movimento", "1234", 1, "S"},
             {2, 1, "99887-1", "Conta Compensação Devoluções", "0001", 341, "S"},
             {3, 2, "54321-0", "Sicoob Anápolis", "3001", 756, "S"},
             {4, 1, "11111-1", "Conta Encerrada", "1234", 1, "N"},
             // The same number at two banks of company 1: the user picks one.
             {5, 1, "12345-6", "Caixa Econômica - Movimento", "0987", 104, "S"},
             {6, 3, "99887-1", "Bradesco São Paulo", "2020", 237, "S"},
         }},
        {"KORVA_FIN.SITUACAO_CLIENTE",
         "SEQUENCIAL_SITUACAO_CLIENTE, CODIGO_SITUACAO, DESCRICAO, BLOQUEIA",
         {
             {1, "01", "Ativo", 0},
             {2, "02", "Bloqueado por Inadimplência", 1},
             {3, "03", "Inativo", 1},
             {4, "04", "Pré-Cadastrado", 0},
             {5, "05", "Desbloqueado", 0},
         }},
    };
}

// Restaurant (3) has no channel of its own, so its only channel is the link row naming channel 2.
// Supermarket (1) has its own channel 2, plus link rows for channels 1 and 3 tied to service types
// 1 and 3. Service type 1 has item rows 1 and 3, so row 1 (all scales 3, BANDEJADO 1) is its
// first. Service type 2 has only row 2.
std::vector<DemoRows> customerProfile() {
    // Only registration type COM uses user permission, and its user rows grant it to ADMIN and
    // VENDAS. Region codes repeat per company: code 1 is region 1 in company 1 and region 3 in
    // company 2, which is why customers name regions by SEQUENCIAL_REGIAO_VENDA. Representative 2
    // covers regions 2 and 3. VENDAS holds regions 1 and 2, FATURAMENTO holds region 3, and ADMIN
    // has no region rows.
    return {
        // A type's own channel, unless its channel for the service type says otherwise.
        {"KORVA_FIN.TIPO_CLIENTE",
         "SEQUENCIAL_TIPO_CLIENTE, CODIGO_TIPO_CLIENTE, DESCRICAO, DETALHES, ID_CANAL_VENDAS, "
         "ATIVO",
         {{1, "SUP", "Supermercado", "Varejo alimentar de autosserviço", 2, 1},
          {2, "ACO", "Açougue", "Casa de carnes", 1, 1},
          {3, "RES", "Restaurante", "Food service", nullptr, 1}}},
        {"KORVA_FIN.CLIENTE_TAMANHO",
         "ID_CLIENTE_TAMANHO, DESCRICAO, ATIVO",
         {{1, "Pequeno", 1}, {2, "Médio", 1}, {3, "Grande", 1}}},
        {"KORVA_FIN.CLIENTE_METRAGEM",
         "ID_CLIENTE_METRAGEM, DESCRICAO, ATIVO",
         {{1, "Até 100 m²", 1}, {2, "De 100 a 500 m²", 1}, {3, "Acima de 500 m²", 1}}},
        {"KORVA_FIN.CLIENTE_FUNCIONARIOS",
         "ID_CLIENTE_FUNCIONARIOS, DESCRICAO, ATIVO",
         {{1, "Até 10 funcionários", 1},
          {2, "De 11 a 50 funcionários", 1},
          {3, "Mais de 50 funcionários", 1}}},
        {"KORVA_FIN.CLIENTE_NIVEIS",
         "ID_CLIENTE_NIVEIS, DESCRICAO, ATIVO",
         {{1, "Bronze", 1}, {2, "Prata", 1}, {3, "Ouro", 1}}},
        {"KORVA_VEN.TIPO_ATENDIMENTO",
         "ID_TIPO_ATENDIMENTO, DESCRICAO, ATIVO",
         {{1, "Vendedor Externo", 1}, {2, "Televendas", 1}, {3, "Pedido Web", 1}}},
        {"KORVA_VEN.TIPO_ATENDIMENTO_ITEM",
         "ID_TIPO_ATENDIMENTO_ITEM, ID_TIPO_ATENDIMENTO, ID_CLIENTE_METRAGEM, "
         "ID_CLIENTE_FUNCIONARIOS, ID_CLIENTE_NIVEIS, BANDEJADO",
         // The first row of a service type is the one its choice copies; service type 3 has none.
         {{1, 1, 3, 3, 3, 1}, {2, 2, 1, 1, 1, 0}, {3, 1, 2, 2, 2, 1}}},
        {"KORVA_VEN.PUBLICO_VENDAS",
         "ID_PUBLICO_VENDAS, DESCRICAO, ATIVO",
         {{1, "Varejo", 1}, {2, "Food Service", 1}, {3, "Atacado", 1}}},
        {"KORVA_VEN.CANAL_VENDAS",
         "ID_CANAL_VENDAS, DESCRICAO, ATIVO",
         {{1, "Venda Direta", 1}, {2, "Distribuidor", 1}, {3, "Comércio Eletrônico", 1}}},
        // Supermarkets: direct sale through an external seller, e-commerce on the web.
        {"KORVA_FIN.TIPO_CLIENTE_CANAL",
         "SEQUENCIAL_TIPO_CLIENTE, ID_CANAL_VENDAS, ID_TIPO_ATENDIMENTO",
         {{1, 1, 1}, {1, 3, 3}, {2, 1, nullptr}, {3, 2, nullptr}}},
        {"KORVA_FIN.TIPO_CADASTRO",
         "ID_TIPO_CADASTRO, CODIGO, DESCRICAO, UTILIZA_PERMISSAO_USUARIO, ATIVO",
         {{1, "PRE", "Pré-Cadastro", 0, 1}, {2, "COM", "Cadastro Completo", 1, 1}}},
        {"KORVA_FIN.TIPO_CADASTRO_USUARIO",
         "ID_TIPO_CADASTRO, USUARIO",
         {{2, "ADMIN"}, {2, "VENDAS"}}},
        {"KORVA_FIN.REGIAO_VENDA",
         "SEQUENCIAL_REGIAO_VENDA, CODIGO_EMPRESA, CODIGO_REGIAO, NOME, ATIVO",
         {{1, 1, 1, "Goiânia e Região Metropolitana", 1},
          {2, 1, 2, "Sudoeste Goiano", 1},
          {3, 2, 1, "Anápolis e Entorno", 1}}},
        {"KORVA_FIN.REGIAO_REPRESENTANTE",
         "SEQUENCIAL_REGIAO_VENDA, CODIGO_REPRESENTANTE",
         {{1, 1}, {2, 2}, {3, 2}}},
        {"KORVA_FIN.REGIAO_USUARIO",
         "SEQUENCIAL_REGIAO_VENDA, USUARIO",
         {{1, "VENDAS"}, {2, "VENDAS"}, {3, "FATURAMENTO"}}},
    };
}

// Each text names its process. Process 1 has texts 1 and 2, process 5 has 3, 4 and 8, process 7
// has 5 and 6, process 6 has 7, and processes 2, 3 and 4 have none. Bracketed tokens such as
// [NUMERO_TITULO] appear only in MENSAGEM, never in ASSUNTO.
std::vector<DemoRows> texts() {
    // Document model 2 has no TEXTO but still has a parameter row, NUMERO_NOTA. Layout types
    // repeat: CLIENTE has active layouts 4 and 9 with different NOVO_LAYOUT flags, RECEPCAO has 5
    // and 6, and CARRINHO has active 3 beside inactive 10. Layouts 7 and 10 are the only inactive
    // ones, and expense types 2 and 4 are the credit ones.
    return {
        {"KORVA.PROCESSO_NOTIFICACAO",
         "ID_PROCESSO_NOTIFICACAO, DESCRICAO, ATIVO",
         {
             {1, "Lembrete de Títulos a Vencer", 1},
             {2, "Pedido Aprovado", 1},
             {3, "Bloqueio de Cliente", 1},
             {4, "Liberação de Preço", 1},
             {5, "E-mail de Fechamento de Frete e Logística", 1},
             {6, "Safe Trace", 1},
             {7, "E-mails Comerciais", 1},
         }},
        {"KORVA.AUTO_TEXTO",
         "ID_AUTO_TEXTO, NOME, ASSUNTO, MENSAGEM, ID_PROCESSO_NOTIFICACAO, ATIVO",
         {
             {1, "Lembrete de Vencimento", "Seu título vence hoje",
              "Prezado cliente, o título [NUMERO_TITULO] vence em [DATA_VENCIMENTO].", 1, 1},
             {2, "Lembrete de Vencimento (SMS)", "Vencimento",
              "Korva: título [NUMERO_TITULO] vence hoje.", 1, 1},
             {3, "Tara Fora da Tolerância", "Divergência de tara no romaneio",
              "A tara do romaneio [ROMANEIO] excedeu a tolerância.", 5, 1},
             {4, "Expedição Concluída", "Carga expedida", "A carga [CARGA] foi expedida em [DATA].",
              5, 1},
             {5, "Campanha de Vendas", "Ofertas da semana Korva",
              "Confira as ofertas: [LINK_CAMPANHA]", 7, 1},
             {6, "Liberação de Preço Pendente", "Preço aguardando liberação",
              "O pedido [PEDIDO] aguarda liberação de preço.", 7, 1},
             {7, "Rastreabilidade Safe Trace", "Rastreabilidade do lote",
              "Lote [LOTE] disponível para rastreio.", 6, 1},
             {8, "Fechamento de Frete", "Fechamento de frete do dia",
              "Segue o fechamento de frete de [DATA].", 5, 1},
         }},
        {"KORVA.MODELO_DOCUMENTO",
         "ID_MODELO_DOCUMENTO, NOME, DESCRICAO, TEXTO, ATIVO",
         {{1, "TERMO_COMPROMISSO", "Termo de Compromisso de Entrega",
           "Declaro ter recebido as mercadorias em perfeitas condições.", 1},
          {2, "DECLARACAO_DEVOLUCAO", "Declaração de Devolução", nullptr, 1}}},
        // The parameters each model fills; a commitment term is a model that takes the
        // shipping list's sequential.
        {"KORVA.MODELO_DOCUMENTO_PARAMETRO",
         "ID_MODELO_DOCUMENTO_PARAMETRO, ID_MODELO_DOCUMENTO, NOME, DESCRICAO",
         {{1, 1, "SEQUENCIAL_ROMANEIO", "Romaneio do termo"},
          {2, 2, "NUMERO_NOTA", "Nota devolvida"}}},
        {"KORVA_VEN.LAYOUT_EXP",
         "ID_LAYOUT_EXP, DESCRICAO, TIPO, ARQUIVO, ATIVO, NOVO_LAYOUT",
         {
             {1, "Etiqueta Caixa 10x10", "CAIXA", "etq_caixa_10x10.prn", 1, 0},
             {2, "Etiqueta Caminhão", "VEICULO", "etq_caminhao.prn", 1, 1},
             {3, "Etiqueta Carrinho de Separação", "CARRINHO", "etq_carrinho.prn", 1, 1},
             {4, "Etiqueta Cliente Carne com Osso", "CLIENTE", "etq_cli_osso.prn", 1, 0},
             {5, "Testeira de Recepção", "RECEPCAO", "testeira.prn", 1, 0},
             {6, "Etiqueta Tendal", "RECEPCAO", "tendal.prn", 1, 0},
             {7, "Etiqueta Antiga 8x5 (desativada)", "CAIXA", "etq_8x5.prn", 0, 0},
             {8, "Etiqueta Lote de Recepção", "LOTE", "etq_lote.prn", 1, 0},
             {9, "Etiqueta Cliente Separação", "CLIENTE", "etq_cli_separacao.prn", 1, 1},
             {10, "Etiqueta Carrinho Antiga (desativada)", "CARRINHO", "etq_carrinho_v1.prn", 0, 1},
         }},
        {"KORVA_FRO.CATEGORIA_VIAGEM",
         "ID_CATEGORIA_VIAGEM, CODIGO, DESCRICAO, ATIVO",
         {{1, 10, "Entrega Urbana", 1},
          {2, 20, "Viagem Intermunicipal", 1},
          {3, 30, "Transferência entre Filiais", 1}}},
        {"KORVA_FRO.TIPO_DESPESA",
         "SEQUENCIAL_TIPO_DESPESA, CODIGO_DESPESA, DESCRICAO, TIPO_DESPESA, ATIVO",
         // Only credit expenses ("C") may close a sale's freight.
         {{1, 101, "Frete Terceiros", "D", 1},
          {2, 102, "Descarga", "C", 1},
          {3, 103, "Pedágio", "D", 1},
          {4, 104, "Taxa de Entrega", "C", 1},
          {5, 105, "Diária de Motorista", "D", 1}}},
    };
}

}  // namespace

// Joins the four groups in a fixed order: accounting, then titles and collection, then customer
// profile, then texts.
std::vector<DemoRows> demoFinanceData() {
    // The accounting vector becomes the result itself, so its tables lead and need no moving.
    std::vector<DemoRows> all = accounting();
    // The braced list holds the three vectors as const elements, so auto part copies each one, and
    // moving from that copy is what lets the inner loop use std::move. The builders run left to
    // right.
    for (auto part : {titlesAndCollection(), customerProfile(), texts()}) {
        // push_back keeps each group's table order intact.
        for (auto& rows : part) all.push_back(std::move(rows));
    }
    // demoMasterData appends this whole list after its own groups, so these tables end its result.
    return all;
}

}  // namespace korva::erp::schema
