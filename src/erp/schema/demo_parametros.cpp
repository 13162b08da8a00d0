/*
 * Builds the demo rows for the parameters table and its companion tables as DemoRows sets, which
 * appendInserts later turns into INSERT statements. Each company row starts from the shared
 * settings in common(). The inner with() merges the company's own settings over them, the outer
 * with() then puts CODIGO_EMPRESA in front, and parametrosRow flattens the merged list into a
 * column string and one value row kept in the same order. Because each company names a different
 * set of columns, each company is its own DemoRows set with its own column list. The delivery-date
 * week of company 1 is generated by a loop rather than written out.
 */
#include <algorithm>
#include <string>
#include <utility>

#include "erp/schema/demo_rows.h"
#include "erp/schema/parametros_columns.h"

namespace korva::erp::schema {

namespace {

using Setting = std::pair<std::string_view, db::Value>;

// One parameters row from its column settings; unnamed columns stay null.
DemoRows parametrosRow(std::vector<Setting> settings) {
    // Names and values are filled in one pass, so position i of the value row always matches the
    // i-th name; e.g. {{"A", 1}, {"B", "x"}} gives "A, B" and {1, "x"}.
    std::string columns;
    // This becomes the set's single row, so it must hold exactly one entry per name added to
    // columns.
    std::vector<db::Value> values;
    // Bound by reference so the values can be moved out of settings, which this function owns as a
    // by-value parameter.
    for (auto& [name, value] : settings) {
        // The separator goes before every name but the first, so no trailing comma is left.
        if (!columns.empty()) columns += ", ";
        // Names go into the INSERT's column list exactly as written, without quoting.
        columns += name;
        // Moving leaves the values in settings empty; settings is local here, so nothing reads
        // them afterwards.
        values.push_back(std::move(value));
    }
    // The rows field gets exactly one row, so each company becomes one INSERT; an empty settings
    // list would give an empty column string and one empty row.
    return {kParametrosTable, std::move(columns), {std::move(values)}};
}

// Settings the three demo companies share: the usual choices of a new record.
std::vector<Setting> common() {
    // Mixes text, whole numbers and doubles, each held as a db::Value. The order here fixes where
    // the shared columns sit in every company row, because with() replaces overridden entries in
    // place. Companies override some of these, e.g. company 1 sets TIPO_EXPEDICAO to "B" over "L"
    // and PROCESSA_AUTO_DESBLOQUEIO to 1 over 0.
    return {
        {"DISTRIBUICAO_MARCHANT", "D"},
        {"CONDICAO_DESCONTO", "D"},
        {"DEVOLUCAO_MERCADORIA", "P"},
        {"EXIBIR_PEDIDO_NOTA_AVULSA", "0"},
        {"ESPECIE_NOTA_FRETE", "CTRC"},
        {"SERIE_NOTA_FRETE", "U"},
        {"TIPO_VALIDACAO_COTA", "U"},
        {"TIPO_BALANCA_EXPEDICAO", "T"},
        {"FECHAMENTO_EXPEDICAO", "E"},
        {"ESPECIE", "NF"},
        {"SERIE", "1"},
        {"ESPECIE_MATERIA_PRIMA", "NF"},
        {"SERIE_MATERIA_PRIMA", "1"},
        {"ESPECIE_DEVOLUCAO_ENTRADA", "NF"},
        {"SERIE_DEVOLUCAO_ENTRADA", "1"},
        {"ESPECIE_DEVOLUCAO_SAIDA", "NF"},
        {"SERIE_DEVOLUCAO_SAIDA", "1"},
        {"ESPECIE_DEV_MATERIA_PRIMA", "NF"},
        {"SERIE_DEV_MATERIA_PRIMA", "1"},
        {"TIPO_EXPEDICAO", "L"},
        {"PESO_MINIMO_EXPEDICAO", 60},
        {"PESO_MAXIMO_EXPEDICAO", 40},
        {"PESO_LIMITE_EXPEDICAO", 100},
        {"TARA_RECEPCAO", "B"},
        {"FILTRO_DIGITACAO_PEDIDO", "R"},
        {"COTA_ESTOQUE_SEGMENTAR", "R"},
        {"LAYOUT_INTEGRACAO", "R"},
        {"FILTRO_CATEGORIA_PEDIDO", 2},
        {"IDENTIFICACAO_AMBIENTE_CTE", 2},
        {"CASA_DECIMAL_PESO_NFE", 2},
        {"FRETE_PADRAO", "C"},
        {"TIPO_DIAS_MAXIMO_ENTREGA", "C"},
        {"IMPRIME_ETQ_CLIENTE_EXPEDICAO", "N"},
        {"ROTEIRIZAR_PEDIDOS", "F"},
        {"ROTEIRIZAR_PEDIDOS_FILTRO", "F"},
        {"DATA_EMISSAO_IMPOSTOS", "F"},
        {"TIPO_NOME_CLIENTE", "F"},
        {"TIPO_MONITORAMENTO", "DRI"},
        {"RECOLHIMENTO_FUNDEINFRA", "A"},
        {"HORA_NOTIFICACAO_LEMBRETE_TIT", 0.25},
        {"HR_EXECUCAO_JOB_CANCEL_PEDIDO", 0.25},
        {"IDENTIFICACAO_AMBIENTE_NFE", 1},
        {"FORMATO_IMPRESSAO_DANFE", 1},
        {"UTILIZA_NFE", 1},
        {"TIPO_EMISSOR", 1},
        {"IMPRIME_DANFE_CONFERENCIA", 1},
        {"CREDITA_ICMS_FRETE", 1},
        {"CONTROLA_CTRC_EMPRESA", 1},
        {"SCANNER_RECEPCAO", 1},
        {"SOLICITA_PLACA_RECEPCAO", 1},
        {"SOLICITA_PLACA_EXPEDICAO", 1},
        {"VALIDAR_GRUPO_ICMS_PEDIDO", 1},
        {"TABELA_PRECO_DESCENTRALIZADA", 1},
        {"LAYOUT_EXPORTACAO_DADOS", 1},
        {"AGRUPA_PEDIDOS", 1},
        {"INCLUIR_FRETES", 1},
        {"PESQUISA_AUTOMATICA_ROMANEIO", 1},
        {"BLOQUEIO_CLIENTE_NOVO", 0},
        {"VISUALIZAR_TIPO_AGENTE", 0},
        {"VERIFICA_ESTOQUE", 0},
        {"PROCESSA_BLOQUEIO_AUTOMATICO", 0},
        {"PROCESSA_AUTO_DESBLOQUEIO", 0},
        {"PROCESSA_MAIOR_ACUMULO", 0},
        {"PROCESSA_MAIOR_EXPOSICAO", 0},
        {"CANCELAR_AUT_PEDIDOS", 0},
        {"NOTIFICAR_TITULO_VENCENDO", 0},
    };
}

// Merges extra into base by column name. A match has its value replaced at base's position, and an
// unmatched name is appended. The result therefore lists base's order first, then the new names in
// extra's order. Each extra entry costs a linear search of base. If a name is repeated in extra,
// the last value wins, because the first copy is already in base when the second is searched.
std::vector<Setting> with(std::vector<Setting> base, std::vector<Setting> extra) {
    // extra is owned by this call, so its entries can be moved from.
    for (auto& s : extra) {
        // A company's own setting replaces the shared one: a column is named once.
        auto same = std::find_if(base.begin(), base.end(),
                                 [&](const Setting& b) { return b.first == s.first; });
        if (same != base.end()) {
            // Replacing in place keeps the shared column order: company 1's TIPO_EXPEDICAO "B"
            // takes the slot of the shared "L" instead of moving to the end. Re-setting an equal
            // value, as company 1 does with INCLUIR_FRETES 1, changes nothing.
            same->second = std::move(s.second);
        } else {
            // Unmatched names are appended after all of base. The outer call in demoParametros
            // relies on this: its base holds only CODIGO_EMPRESA, so that column comes first and
            // every merged setting follows it in order.
            base.push_back(std::move(s));
        }
    }
    // The merged list is returned by value; the lists passed in by the caller are not altered.
    return base;
}

}  // namespace

namespace {

// The delivery-date week of company 1: the general version and line 2's version.
std::vector<std::vector<db::Value>> semanaDataEntrega() {
    std::vector<std::vector<db::Value>> linhas;
    int id = 1;
    // corte is the cut-off for days 1 to 6 and sabado the cut-off for day 7, both as fractions of
    // a day (17.0 / 24 is 17:00). linha fills SEQUENCIAL_LINHA and is null for the version that
    // applies to every line.
    auto versao = [&](double corte, double sabado, const db::Value& linha) {
        // Days run 1 to 7 with no gaps, giving one row per day of the week in each version.
        for (int dia = 1; dia <= 7; ++dia) {
            // Day 7 is the only day treated as Saturday, so it alone gets its own hour and a
            // longer lead time.
            const bool ehSabado = dia == 7;
            const double hora = ehSabado ? sabado : corte;
            // dias fills ATE_NUMERO_DIAS and dias + 1 fills APOS_NUMERO_DIAS: that is 1 and 2 on
            // days 1 to 6, and 2 and 3 on day 7.
            const int dias = ehSabado ? 2 : 1;
            // Values follow the column list given with this table in demoParametros: company 1,
            // the same hour in both hour columns, and SEQUENCIAL_REGIAO_VENDA always null. E.g.
            // the general day-7 row is {7, 1, 7, 11.0 / 24, 2, 11.0 / 24, 3, null, null}.
            linhas.push_back({id++, 1, dia, hora, dias, hora, dias + 1, db::Value{}, linha});
        }
    };
    // Runs first, so the version for every line gets ids 1 to 7; its null linha leaves
    // SEQUENCIAL_LINHA empty.
    versao(17.0 / 24, 11.0 / 24, db::Value{});
    versao(15.0 / 24, 10.0 / 24, db::Value(2));
    // Becomes the rows of the PARAMETROS_DT_ENTREGA_PED set below, whose column list must stay in
    // step with the nine values built per row above.
    return linhas;
}

}  // namespace

// Parameters of companies 1, 2 and 3; companies 4 and 5 have none.
std::vector<DemoRows> demoParametros() {
    // The three company rows come first, each a separate set because their column lists differ.
    // The companion tables follow, each written out as a table name, a column string and rows
    // whose values must match that column order. Companies 2 and 3 get the shared settings plus a
    // handful of codes of their own. The credit tiers are contiguous to the cent: 0.0 to 50000.0,
    // then 50000.01 to 500000.0. The contingency range 1 to 500 matches its quantity of 500.
    return {
        // Head office: most codes point at master data.
        parametrosRow(with(
            {{"CODIGO_EMPRESA", 1}},
            with(common(),
                 {
                     {"PERCENTUAL_LIMITE_TROCA", 2.5},
                     // Credit analysis with approval levels.
                     {"ATIVAR_CONTROLE_ANALI_CREDITO", 1},
                     {"ALCADA_APROVAR_AVFINANCEIRA", 1},
                     {"APROVAR_DESBLOQ_INADIMPLENTE", 2},
                     {"APROVAR_DESBLOQUEIO_INATIVOS", 1},
                     {"SEQUENCIAL_TRANSPORTADORA", 1},
                     {"CATEGORIA_TRANSFERENCIA", 2},
                     {"TRANSPORTADORA_TRANSFERENCIA", 2},
                     {"CATEGORIA_ENTRADA", 1},
                     {"ALMOXARIFADO_PADRAO", 1},
                     {"TABELA_PRECO_ESTOQUE", 1},
                     {"ALMOXARIFADO_PRODUTO_1", 1},
                     {"ALMOXARIFADO_PRODUTO_2", 2},
                     {"ALMOXARIFADO_PRODUTO_3", 5},
                     {"ALMOXARIFADO_PRODUTO_4", 7},
                     {"TIPO_VALIDACAO_DATA_ENTREGA", "L"},
                     {"VALIDAR_DATA_ENTREGA_PEDIDO", 1},
                     {"DIAS_MAXIMO_ENTREGA", 7},
                     {"TIPO_DIAS_MAXIMO_ENTREGA", "C"},
                     {"BLOQUEIA_FORMA_EXPEDICAO", 1},
                     {"DIAS_CANCELAMENTO_PEDIDO", 3},
                     {"CODIGO_INDICE_TAXA_CUSTO", 1},
                     {"ID_ESPECIE_COBRANCA_PADRAO", 2},
                     {"ID_API_INTEGRACAO_SMS", 1},
                     {"ID_AUTO_TEXTO_SMS", 5},
                     {"LINK_BASE_CAMPANHA_VENDA", "https://korva.link/campanha"},
                     {"ID_API_INTEGRACAO_LINK_CURTO", 2},
                     {"ID_AUTO_TEXTO_EMAIL_CAMPANHA", 5},
                     {"ID_AUTO_TEXTO_LIBERACAO_PRECO", 6},
                     {"ATIVA_HORARIO_PEDIDOS", 1},
                     {"HORA_INICIAL", 0.291666666667},
                     {"HORA_FINAL", 0.75},
                     {"MODELO_IMPRESSAO_PEDIDO", "A"},
                     {"LAYOUT_ETQ_CLIENTE_EXPEDICAO", 1},
                     {"ID_LAYOUT_ETQ_CAMINHAO", 2},
                     {"ID_LAYOUT_ETQ_CARRINHO", 3},
                     {"LAYOUT_CLIENTE_CARNE_OSSO", 4},
                     {"ID_AUTO_TEXTO_TARA_LOGISTICA", 3},
                     {"ID_AUTO_TEXTO_EXPED_LOGISTICA", 4},
                     {"TIPO_MOV_DEV_ARMAZEM", 2},
                     {"TIPO_MOV_ARMAZENAGEM", 3},
                     {"ID_CAMARA_SEPARACAO", 1},
                     {"TIPO_EXPEDICAO", "B"},
                     {"UTILIZA_ETIQUETA_RAST", 1},
                     {"IMPRIME_ETQ_CLIENTE_EXPEDICAO", "P"},
                     {"UTILIZA_AREA_SEPARACAO", 1},
                     {"CONFIRMA_PESO_EXPEDICAO_TENDAL", 1},
                     {"PERMISSAO_ESTACAO_EXPEDICAO", 1},
                     {"TIPO_TAMANHO_CARRINHO", 1},
                     {"QUANTIDADE_ITENS_CARRINHO", 12},
                     {"EMAIL_DEST_TARA_LOGISTICA", "logistica@korva.com.br"},
                     {"ATIVA_BLOQUEIO_DEVOLUCAO", 1},
                     {"PALLETIZA_AUTOMATICO_RECEPCAO", 1},
                     {"FORMA_DEVOLUCAO_PALLET", 1},
                     {"MONTAR_PALLET_DEVOLUCAO", 1},
                     {"UTILIZA_CONTROLE_VIDA_RECEP", 1},
                     {"PESO_MEDIO_GANCHO", 3.5},
                     {"PESO_MEDIO_PALLET", 25.0},
                     {"ID_LAYOUT_TESTEIRA_RECEPCAO", 5},
                     {"ID_LAYOUT_TENDAL_RECEPCAO", 6},
                     {"ID_LAYOUT_ETIQUETA_LOTE_RECEP", 8},
                     {"ALMOXARIFADO_DEVOLUCAO", 4},
                     {"UTILIZA_ALMOX_PADRAO_RECEPCAO", 1},
                     {"ALMOXARIFADO_PADRAO_RECEPCAO", 1},
                     {"ID_SETOR_INDUSTRIA", 2},
                     {"ID_MOTIVO_BLOQUEIO", 1},
                     {"ID_PALLET_RECEPCAO_PRODUTO", 1},
                     {"SERIE_CERTIFICADO", "A"},
                     {"GRAUS_CERTIFICADO", 4},
                     {"VIAS_CERTIFICADO", 2},
                     {"ESPECIE_COBRANCA_MEIA_NOTA", 1},
                     {"ESPECIE_TITULO_MEIA_NOTA", 1},
                     {"HORA_INICIO_FATURAMENTO", 0.25},
                     {"CODIGO_BAIXA_CANCELAMENTO_NOTA", 2},
                     {"CODIGO_INSTRUCAO_CANCELAMENTO", 2},
                     {"OBSERVACAO_CORPO_NOTA", "Mercadoria inspecionada pelo SIF 1234."},
                     {"PASTA_DESTINO_NFE", "C:\\Korva\\NFe\\Autorizadas"},
                     {"VERSAO_XML_NFE", "4.00"},
                     {"VERSAO_PROCESSO_EMISSAO_NFE", "4.00.01"},
                     {"ALMOXARIFADO_ESTOQUE_NOTA", 3},
                     {"TIPO_MOVIMENTACAO_IMPORTACAO", 4},
                     {"TIPO_MOV_ESTOQUE_CANCELAMENTO", 5},
                     {"DADOS_ADICIONAIS_DANFE",
                      "Produto de origem animal inspecionado. Conservar resfriado entre 0 °C e "
                      "4 °C."},
                     {"ID_DOCUMENTO_TERMO_COMPROMISSO", 1},
                     {"ID_DESTINO_RECEPCAO", 1},
                     {"ID_AUTO_TEXTO_EXPED_FAT_EMAIL", 8},
                     {"TIPO_CARGA", 5},
                     {"SEQ_PRODUTO_PREDOMINANTE", 2},
                     {"RETENCAO_ICMS_FRETE_CFOP", 4},
                     {"GERAR_CONTRIBUICAO_FUNDEINFRA", 1},
                     {"EMPRESA_LOCAL_FUNDEINFRA", 1},
                     {"ESPECIE_FUNDEINFRA", 2},
                     {"FORNECEDOR_FUNDEINFRA", 3},
                     {"CONTA_CONTABIL_FUNDEINFRA", 210103},
                     {"OBJETO_CUSTO_FUNDEINFRA", 4},
                     {"PREFIXO_DOCUMENTO_FUNDEINFRA", "FDI"},
                     {"DIAS_VENCIMENTO_FUNDEINFRA", 10},
                     {"TIPO_IMPOSTO_FUNDEINFRA", 2},
                     {"CFOP_FRETE_DE", 4},
                     {"CFOP_FRETE_FE", 5},
                     {"CATEGORIA_FRETE_VENDA", 7},
                     {"CATEGORIA_FRETE_TRANSFERENCIA", 8},
                     {"CATEGORIA_FRETE_SAIDA", 7},
                     {"EMPENHO_FRETE", 2},
                     {"FORNECEDOR_FRETE", 5},
                     {"FORNECEDOR_TITULO_FRETE", 5},
                     {"FORNECEDOR_IMPORT_FRETE", 5},
                     {"CFOP_NOTA_FRETE_DE", 6},
                     {"CFOP_NOTA_FRETE_FE", 7},
                     {"CODIGO_EMPRESA_LOCAL", 1},
                     {"CODIGO_INDICE_TITULO_FRETE", 1},
                     {"EMPENHO_RECEBER_DE_FRETE", 3},
                     {"EMPENHO_RECEBER_FE_FRETE", 4},
                     {"OBJETO_CUSTO_RECEBER_FRETE", 3},
                     {"ESPECIE_COBRANCA_FRETE", 2},
                     {"CODIGO_AGENTE_RECEBER_FRETE", 1},
                     {"SEQUENCIAL_TIPO_DESPESA", 1},
                     {"SEQUENCIAL_TIPO_DESPESA_DESCAR", 2},
                     {"DESPESA_TAXA_ENTREGA", 4},
                     {"TAXA_ENTREGA_SETOR", 1},
                     {"SEQUENCIAL_ESPECIE_TIT_FRETE", 3},
                     {"CODIGO_INSTRUCAO_COBRANCA", 6},
                     {"ID_AUTO_TEXTO_LOGISTICA", 8},
                     {"ID_CATEGORIA_VIAGEM", 1},
                     {"EMITENTE_ID_ENTIDADE", 2},
                     {"UTILIZA_CTE", 1},
                     {"SERIE_CTE", "1"},
                     {"MODELO_CTE", "57"},
                     {"VERSAO_PROCESSO_CTE", "KORVA 4.0"},
                     {"VERSAO_LAYOUT_CTE", "4.00"},
                     {"IMPRIME_DACTE_CONFERENCIA", 1},
                     {"OBRIGATORIO_MOTORISTA_CTE", 1},
                     {"OBRIGATORIO_VEICULO_CTE", 1},
                     {"GERAR_RECEBER_FRETE_TERCEIRO", 1},
                     {"VALIDA_CANHOTO_FRETE", 1},
                     {"OBSERVACAO_NOTA_FRETE", "Frete sobre vendas conforme tabela da ANTT."},
                     {"OBSERVACAO_CTRC",
                      "Prestação de serviço de transporte de carga frigorificada."},
                     {"LIMITE_ATRASO_BLOQUEIO", 15},
                     // Credit and collection: every routine that runs as a job stays off (a
                     // save of the demo schedules nothing); their times are chosen already.
                     {"MOTIVO_AUTO_BLOQUEIO", "Bloqueio automático por títulos em atraso"},
                     {"ROTINA_BLOQUEIO_INADIMPLENCIA",
                      "KORVA_FIN.PKG_CLIENTE.BLOQUEIO_INADIMPLENCIA"},
                     {"BLOQUEIO_REDE", 1},
                     {"ALTERAR_SITUACAO_BLOQUEIO_AUT", 1},
                     {"EXECUTA_BLOQUEIO_DIAS_UTEIS", 1},
                     {"HORA_BLOQUEIO_INADIMPLENCIA", 2.0 / 24},
                     {"HR_EXECUCAO_JOB_PONTUALIDADE", 5.0 / 24},
                     {"ULTIMA_COMPRA_REALIZADA", 6},
                     {"QUANTIDADE_DIAS_DESBLOQUEADO", 30},
                     {"ALTERAR_SITUACAO_BLOQUEIO_INA", 1},
                     {"HORA_BLOQUEIO_INATIVIDADE", 3.0 / 24},
                     {"PROCESSA_AUTO_DESBLOQUEIO", 1},
                     {"MOTIVO_AUTO_DESBLOQUEIO", "Títulos em atraso quitados"},
                     {"DESBLOQUEIO_REDE", 1},
                     {"VALIDAR_EXISTENCIA_TITULOS_VEN", 1},
                     {"ALTERAR_SITUACAO_DESBLOQUEIO", 1},
                     {"BLOQUEIO_CLIENTE_ALTERA", 1},
                     {"HR_EXECUCAO_MAIOR_EXPOSICAO", 1.5 / 24},
                     {"BO_PERMITE_USUARIO_EXCLUIR", 1},
                     {"BO_PERMITE_OUTROS_EXCLUIR", 1},
                     {"SITUACAO_CLIENTE_AUTO_BLOQUEIO", 2},
                     {"SITUACAO_CLIENTE_DESBLOQUEADO", 5},
                     {"SITUACAO_CLIENTE_INATIVO", 3},
                     {"SITUACAO_CLIENTE_PRECADASTRADO", 4},
                     {"ID_AUTO_TEXTO", 1},
                     {"FORNECEDOR_ICMS", 3},
                     {"EMPENHO_ICMS", 1},
                     {"OBJETO_CUSTO_ICMS", 4},
                     {"CODIGO_FORNECEDOR_ICMSST_ANT", 3},
                     {"CONTA_CONTABIL_ICMSST_ANT", 5},
                     {"EMPRESA_LOCAL_ICMSST_ANT", 1},
                     {"ESPECIE_TITULO_ICMS", 2},
                     {"ESPECIE_TITULO_ICMSST_ANT", 2},
                     {"DIA_VENCIMENTO_TITULO", 10},
                     {"INCLUI_ICMS_ANTECIPADO_RECEBER", 1},
                     {"GERAR_TITULO_RECEBER_SEPARADO", 1},
                     {"EXIBIR_ICMS_ANTECIPADO_DANFE", 1},
                     {"ABATIMENTO_TITULO_DEVOLUCAO", 1},
                     {"INCLUIR_FRETES", 1},
                     {"PERMITE_NFE_NAO_AUTORIZADA_DEV", 1},
                     {"CODIGO_BAIXA_DEVOLUCAO", 3},
                     {"INSTRUCAO_COB_CANCELAMENTO", 5},
                     {"OCORRENCIA_PAGAR_CANCELAMENTO", 1},
                     {"ESPECIE_COMISSAO_CANCELAMENTO", 1},
                     {"CONTA_COMPENSACAO_DEV", 2},
                     {"TIPO_BAIXA_COMPEN_DEV_RECEBER", 4},
                     {"TIPO_BAIXA_COMPEN_DEV_PAGAR", 5},
                     {"LIMITE_QUEBRA_PESO", 0.5},
                     {"ID_TIPO_DESPESA_PEDAGIO", 3},
                     {"SEQUENCIAL_TIPO_CLIENTE", 1},
                     {"ID_CLIENTE_TAMANHO", 2},
                     {"ID_TIPO_ATENDIMENTO", 1},
                     {"ID_CLIENTE_METRAGEM", 2},
                     {"ID_CLIENTE_FUNCIONARIOS", 2},
                     {"ID_PUBLICO_VENDAS", 1},
                     {"ID_CANAL_VENDAS", 1},
                     {"ID_CLIENTE_NIVEIS", 2},
                     {"ID_TIPO_CADASTRO", 1},
                     {"CODIGO_REPRESENTANTE", 1},
                     {"SEQUENCIAL_REGIAO_VENDA", 1},
                     {"ATIVAR_INTEGRACAO_MULTI_CTE", 1},
                     {"CODIGO_FILIAL_INTEG_MULTI_CTE", 10},
                     {"ID_INTEGRACAO_API_MULTI_CTE", 3},
                     {"MULTICTE_CATEGORIA", 2},
                     {"MULTICTE_COMP_CATEGORIA", 3},
                     {"MULTICTE_CONTA_CONTABIL", 210104},
                     {"MULTICTE_OBJETO_CUSTO", 3},
                     {"ID_API_CARGA_PATHFIND", 4},
                     {"ID_API_CARGA_TRAFEGUS", 5},
                     {"ID_API_RAVEX", 6},
                     {"TEMPERATURA_MINIMA", -18.0},
                     {"TEMPERATURA_MAXIMA", 4.0},
                     {"SEQUENCIAL_CATEGORIA_PEDIDO_RE", 3},
                     {"SEQUENCIAL_TABELA_PRECO_RE", 1},
                     {"SEQUENCIAL_CONDICAO_PAGTO_RE", 2},
                     {"ID_ESPECIE_COBRANCA_REMESSA", 1},
                     {"VALOR_MINIMO_BOLETO", 50.0},
                     {"TAXA_ADICIONAL", 3.9},
                     {"OBSERVACAO",
                      "Bloquear etiquetas de devolução até a conferência da "
                      "qualidade."},
                 }))),
        // Branch: a few codes, the delivery-date rule never chosen (null reads as "R").
        parametrosRow(
            with({{"CODIGO_EMPRESA", 2}}, with(common(),
                                               {
                                                   {"SEQUENCIAL_TRANSPORTADORA", 2},
                                                   {"TRANSPORTADORA_TRANSFERENCIA", 1},
                                                   {"CATEGORIA_TRANSFERENCIA", 2},
                                                   {"ALMOXARIFADO_PADRAO", 5},
                                                   {"ALMOXARIFADO_PRODUTO_1", 5},
                                                   {"ALMOXARIFADO_PRODUTO_2", 6},
                                                   {"TABELA_PRECO_ESTOQUE", 2},
                                                   {"TIPO_VALIDACAO_DATA_ENTREGA", nullptr},
                                                   {"CODIGO_BAIXA_CANCELAMENTO_NOTA", 2},
                                                   {"CODIGO_INSTRUCAO_CANCELAMENTO", 2},
                                                   {"EMPENHO_ICMS", 1},
                                                   {"OBJETO_CUSTO_ICMS", 4},
                                                   {"FORNECEDOR_ICMS", 3},
                                                   {"MULTICTE_CONTA_CONTABIL", 210105},
                                               }))),
        // Another company, with no accounting setup.
        parametrosRow(
            with({{"CODIGO_EMPRESA", 3}}, with(common(),
                                               {
                                                   {"ALMOXARIFADO_PADRAO", 7},
                                                   {"ALMOXARIFADO_PRODUTO_1", 7},
                                                   {"ALMOXARIFADO_PRODUTO_2", 8},
                                                   {"TABELA_PRECO_ESTOQUE", 4},
                                                   {"TIPO_VALIDACAO_DATA_ENTREGA", "R"},
                                                   {"CODIGO_BAIXA_CANCELAMENTO_NOTA", 1},
                                                   {"CODIGO_INSTRUCAO_CANCELAMENTO", 2},
                                               }))),
        {"KORVA_VEN.PARAMETROS_FORNECEDOR_UF",
         "ID_PARAMETROS_FORNECEDOR_UF, CODIGO_EMPRESA, UF, CODIGO_FORNECEDOR",
         {{1, 1, "GO", 1}, {2, 1, "MT", 4}, {3, 3, "SP", 2}}},
        {"KORVA_VEN.PARAMETROS_AUTORIZA_XML",
         "ID_PARAMETROS_AUTORIZA_XML, CODIGO_EMPRESA, ID_ENTIDADE",
         {{1, 1, 1}, {2, 1, 6}}},
        // Earlier versions of company 1's DANFE text, as the record's saves logged them; the
        // newest is the text the record holds.
        {"KORVA.PARAMETRO_LOG",
         "ID_PARAMETRO_LOG, NOME_TABELA, NOME_CAMPO, CHAVE_TABELA, CODIGO_EMPRESA, VALOR_ANTERIOR, "
         "VALOR_ATUAL, USUARIO, DATA_ALTERACAO",
         {{1, "KORVA_VEN.PARAMETROS", "DADOS_ADICIONAIS_DANFE", "CODIGO_EMPRESA: 1", 1, nullptr,
           "Produto de origem animal inspecionado.", "ADMIN", "2026-03-02 09:15:00"},
          {2, "KORVA_VEN.PARAMETROS", "DADOS_ADICIONAIS_DANFE", "CODIGO_EMPRESA: 1", 1,
           "Produto de origem animal inspecionado.",
           "Produto de origem animal inspecionado. Pedido #NUMERO_PEDIDO#.", "FATURAMENTO",
           "2026-06-18 14:40:00"},
          {3, "KORVA_VEN.PARAMETROS", "DADOS_ADICIONAIS_DANFE", "CODIGO_EMPRESA: 1", 1,
           "Produto de origem animal inspecionado. Pedido #NUMERO_PEDIDO#.",
           "Produto de origem animal inspecionado. Conservar resfriado entre 0 °C e 4 °C.", "ADMIN",
           "2026-09-05 10:05:00"}}},
        {"KORVA_VEN.PERMISSAO_CANCELAR_ROMANEIO",
         "ID_PERMISSAO_CANCELAR_ROMANEIO, CODIGO_EMPRESA, USUARIO",
         {{1, 1, "ADMIN"}}},
        {"KORVA_VEN.PERMISSAO_REMOVER_PEDIDO_ROM",
         "ID_PERMISSAO_REMOV_PEDIDO_ROM, CODIGO_EMPRESA, USUARIO",
         {{1, 1, "ADMIN"}, {2, 1, "VENDAS"}}},
        {"KORVA_VEN.PARAMETROS_USUARIO_COBRANCA",
         "CODIGO_EMPRESA, USUARIO",
         {{1, "ADMIN"}, {1, "FATURAMENTO"}}},
        {"KORVA_VEN.PERMISSAO_ANALISE_CREDITO",
         "ID_PERMISSAO_CREDITO, CODIGO_EMPRESA, USUARIO, SOLICITAR_CREDITO, APROVAR_CREDITO",
         {{1, 1, "VENDAS", 1, 0}, {2, 1, "ADMIN", 1, 1}}},
        {"KORVA_VEN.ALCADA_LIMITE_CREDITO",
         "ID_ALCADA_LIMITE_CREDITO, VALOR_INICIAL, VALOR_FINAL",
         {{1, 0.0, 50000.0}, {2, 50000.01, 500000.0}}},
        {"KORVA_VEN.ALCADA_LIMITE_CREDITO_USUARIO",
         "ID_ALCADA_LIMITE_CREDITO_USUAR, ID_ALCADA_LIMITE_CREDITO, USUARIO, OPERACAO",
         {{1, 1, "VENDAS", "V"}, {2, 1, "ADMIN", "A"}, {3, 2, "ADMIN", "A"}}},
        // Company 1 validates delivery dates: its general week (cut-off 17:00, Saturday 11:00)
        // and an exception version for the line "Bovinos Congelados" (cut-off 15:00).
        {"KORVA_VEN.PARAMETROS_DT_ENTREGA_PED",
         "ID_PARAMETROS_DT_ENTREGA_PED, CODIGO_EMPRESA, DIA_SEMANA, ATE_HORARIO, "
         "ATE_NUMERO_DIAS, APOS_HORARIO, APOS_NUMERO_DIAS, SEQUENCIAL_REGIAO_VENDA, "
         "SEQUENCIAL_LINHA",
         semanaDataEntrega()},
        {"KORVA_VEN.USUARIO_EXCECAO_DT_ENTREGA",
         "ID_USUARIO_EXCECAO_DT_ENTREGA, CODIGO_EMPRESA, USUARIO",
         {{1, 1, "ADMIN"}}},
        {"KORVA_VEN.USUARIO_EXCECAO_HORARIO",
         "ID_USUARIO_EXCECAO_HORARIO, CODIGO_EMPRESA, USUARIO, HORARIO_INICIAL, HORARIO_FINAL",
         {{1, 1, "MSOUZA", 0.25, 0.875}}},
        {"KORVA_VEN.USUARIO_FORMA_EXPEDICAO",
         "ID_USUARIO_FORMA_EXPEDICAO, CODIGO_EMPRESA, USUARIO",
         {{1, 1, "VENDAS"}}},
        {"KORVA_VEN.PARAMETROS_EXCECAO_AGENTE_CAN",
         "ID_PARAMETROS_EXCECAO_AGT_CAN, CODIGO_EMPRESA, CODIGO_REPRESENTANTE, DIAS_CANCELAMENTO",
         {{1, 1, 2, 5}}},
        {"KORVA_VEN.PARAMETROS_NFE_CONTINGENCIA",
         "ID_PARAM_NFE_CONTINGENCIA, CODIGO_EMPRESA, NUMERO_AUTORIZACAO, DATA_INICIO, QUANTIDADE, "
         "NUMERO_INICIAL, NUMERO_FINAL, VENCIDO",
         {{1, 1, "FSDA-2026-0001", "2026-01-10 00:00:00", 500, 1, 500, 0}}},
        {"KORVA_VEN.PARAMETRO_EXPEDICAO_TENDAL",
         "ID_PARAMETRO_EXPEDICAO_TENDAL, CODIGO_EMPRESA, SEQUENCIAL_PRODUTO",
         {{1, 1, 1}, {2, 1, 2}}},
        {"KORVA_VEN.PARAMETROS_ESTACAO_EXPEDICAO",
         "ID_PARAMETRO_ESTACAO_EXPEDICAO, ID_PARAMETRO_BALANCA, CODIGO_EMPRESA, PERMITE_CAIXARIA, "
         "PERMITE_CARNE_COM_OSSO",
         {{1, 1, 1, 1, 0}, {2, 2, 1, 0, 1}}},
        {"KORVA_VEN.PERMISSAO_CONTROLE_VIDA_RECEP",
         "ID_PERMIS_CONTROLE_VIDA_RECEP, CODIGO_EMPRESA, USUARIO",
         {{1, 1, "MSOUZA"}}},
        {"KORVA_VEN.PARAMETROS_OBS_CERTIFICADO",
         "ID_PARAMETROS_OBS_CERTIFICADO, CODIGO_EMPRESA, OBSERVACAO_GERAL, OBSERVACAO_CORPO",
         {{1, 1, "Produto inspecionado pelo Serviço de Inspeção Federal.",
           "Transporte em veículo isotérmico a temperatura controlada."}}},
    };
}

}  // namespace korva::erp::schema
