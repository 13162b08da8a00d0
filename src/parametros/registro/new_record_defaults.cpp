/*
 * Builds, once, the table of column values a new parameters record starts with, and writes them
 * into the inserted row. buildDefaults lists the explicit values first and then appends the on and
 * off flag groups through addAll. newRecordDefaults keeps the result in a function-local static.
 * applyNewRecordDefaults, the after-insert handler, looks up each entry by upper-cased field name
 * and sets it. A column the query lacks raises, so this list and the query text must stay in step.
 */
#include "parametros/registro/new_record_defaults.h"

#include <cctype>
#include <initializer_list>
#include <string>
#include <unordered_map>

#include "db/ascii_case.h"
#include "db/db_errors.h"
#include "db/query.h"

namespace korva::parametros {

namespace {

// Appends one entry per listed column, all sharing the same value, in the order given.
void addAll(std::vector<ColumnDefault>& into, const db::Value& value,
            std::initializer_list<std::string_view> columns) {
    // The entries keep the order of the initializer list, which is the order they are later
    // written in.
    for (auto column : columns) into.push_back({column, value});
}

// The returned order is the write order: the explicit values, then every on group, then every off
// group. A column listed twice would end with its later value. Entries mix text, integer, floating
// and null values, so a column takes the type given here. For example, "1" for the SERIE columns
// is text, while 2 for CASA_DECIMAL_PESO_NFE is a number.
std::vector<ColumnDefault> buildDefaults() {
    // Texts, numbers other than 0 and 1, and cleared values.
    std::vector<ColumnDefault> defaults = {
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
        {"ESPECIE_MATERIA_PRIMA", "NF"},
        {"ESPECIE_DEVOLUCAO_ENTRADA", "NF"},
        {"ESPECIE_DEVOLUCAO_SAIDA", "NF"},
        {"ESPECIE_DEV_MATERIA_PRIMA", "NF"},
        {"ESPECIE_NFE_ENT_PRODUTOR_RURAL", "NF"},
        {"ESPECIE_NFE_SAI_PRODUTOR_RURAL", "NF"},
        {"SERIE_MATERIA_PRIMA", "1"},
        {"SERIE_DEVOLUCAO_ENTRADA", "1"},
        {"SERIE_DEVOLUCAO_SAIDA", "1"},
        {"SERIE_DEV_MATERIA_PRIMA", "1"},
        {"SERIE", "1"},
        {"SERIE_NFE_ENT_PRODUTOR_RURAL", "1"},
        {"SERIE_NFE_SAI_PRODUTOR_RURAL", "1"},
        {"TIPO_EXPEDICAO", "L"},
        // The minimum above the maximum is the ERP's long-standing default; the expedition
        // page shows them for the user to correct.
        {"PESO_MINIMO_EXPEDICAO", 60},
        {"PESO_MAXIMO_EXPEDICAO", 40},
        {"PESO_LIMITE_EXPEDICAO", 100},
        {"TARA_RECEPCAO", "B"},
        {"FILTRO_DIGITACAO_PEDIDO", "R"},
        {"COTA_ESTOQUE_SEGMENTAR", "R"},
        {"LAYOUT_INTEGRACAO", "R"},
        {"TIPO_VALIDACAO_DATA_ENTREGA", "R"},
        {"FILTRO_CATEGORIA_PEDIDO", 2},
        {"IDENTIFICACAO_AMBIENTE_CTE", 2},
        {"CASA_DECIMAL_PESO_NFE", 2},
        // Freight paid by the sender (CIF): an NF-e code the default-modality list offers.
        {"FRETE_PADRAO", "0"},
        {"TIPO_DIAS_MAXIMO_ENTREGA", "C"},
        {"IMPRIME_ETQ_CLIENTE_EXPEDICAO", "N"},
        {"ROTEIRIZAR_PEDIDOS", "F"},
        {"ROTEIRIZAR_PEDIDOS_FILTRO", "F"},
        {"DATA_EMISSAO_IMPOSTOS", "F"},
        {"TIPO_NOME_CLIENTE", "F"},
        {"RETENCAO_ICMS_FRETE_ALIQUOTA", nullptr},
        {"RETENCAO_ICMS_FRETE_CFOP", nullptr},
        {"TIPO_MONITORAMENTO", "DRI"},
        {"HORA_NOTIFICACAO_LEMBRETE_TIT", 0.25},  // 06:00
        {"HR_EXECUCAO_JOB_CANCEL_PEDIDO", 0.25},  // 06:00
        {"RECOLHIMENTO_FUNDEINFRA", "A"},
        {"MODELO_IMPRESSAO_PEDIDO", "A"},  // the orders page's print model
    };

    // Switched on, by page.
    const db::Value on = 1;
    // The on groups share the one value built above, so each listed column gets the integer 1, not
    // the text "1" the SERIE columns receive.
    addAll(defaults, on,
           {"EXIBE_OPCAO_NAO_ACEITA_ENCERRA", "SOLICITA_PLACA_EXPEDICAO", "INCLUIR_DEVOLUCAO_PEPS",
            "REVALIDAR_VALOR_PEDIDO_MIN_EXP"});                             // Expedição
    // These two start at 1, while the other columns of the same page, such as UTILIZA_CTE, are in
    // the Frete off group further down.
    addAll(defaults, on, {"CREDITA_ICMS_FRETE", "CONTROLA_CTRC_EMPRESA"});  // Frete
    // This group carries no page note, yet its columns are written on every insert like the rest.
    // Each name must match a query field, case aside, or the insert raises.
    addAll(defaults, on,
           {"SCANNER_RECEPCAO", "SOLICITA_PLACA_RECEPCAO", "ARREDONDA_PESO_GANCHEIRA"});
    // These four start at 1 while the long Pedido group further down starts at 0. A column moved
    // from one group to the other must leave the first, or the later off value would win.
    addAll(defaults, on,
           {"VALIDAR_GRUPO_ICMS_PEDIDO", "TABELA_PRECO_DESCENTRALIZADA",
            "CLIENTES_BLOQUEADOS_PEDIDOWEB", "BLOQUEIA_FORMA_EXPEDICAO"});  // Pedido
    // A column no page shows still gets its value, so anything reading it sees 1 on a new record
    // rather than null.
    addAll(defaults, on, {"VALIDAR_PRODUCAO_EXPEDICAO"});                   // rules only
    addAll(defaults, on, {"INCLUIR_FRETES"});                               // Devolução
    // Eight columns set to 1. IDENTIFICACAO_AMBIENTE_CTE, by contrast, takes 2 in the explicit
    // list above.
    addAll(defaults, on,
           {"IDENTIFICACAO_AMBIENTE_NFE", "FORMATO_IMPRESSAO_DANFE", "UTILIZA_NFE",
            "IMPRIME_DANFE_CONFERENCIA", "TIPO_EMISSOR", "PESQUISA_AUTOMATICA_ROMANEIO",
            "IMPRIME_RECIBO_PGTO_ENTREGA", "PERMITE_CONTIGENCIA_FSDA"});  // Faturamento
    addAll(defaults, on, {"EXIBIR_ICMS_ANTECIPADO_DANFE", "INCLUI_ICMS_ANTECIPADO_RECEBER"});
    // These two start at 1, while the other integration columns are in the Integração off group at
    // the end.
    addAll(defaults, on, {"LAYOUT_EXPORTACAO_DADOS", "AGRUPA_PEDIDOS"});  // Integração

    // Switched off (or zero), by page.
    const db::Value off = 0;
    // The off groups share the integer 0 built above. For number columns this is zero, not a
    // cleared value, unlike the nullptr entries of the explicit list.
    addAll(defaults, off,
           {"BLOQUEIO_CLIENTE_NOVO", "VISUALIZAR_TIPO_AGENTE", "VERIFICA_ESTOQUE",
            "DESCONTO_FRETE_ITEM", "UTILIZA_CALCULO_ICMS_FRETE"});  // rules only
    // Every column of this group starts at 0 on a new record.
    addAll(defaults, off,
           {"PROCESSA_BLOQUEIO_AUTOMATICO", "PROCESSA_AUTO_DESBLOQUEIO", "BLOQUEIO_CLIENTE_ALTERA",
            "DESBLOQUEIO_REDE", "BLOQUEIO_REDE", "VALIDAR_EXISTENCIA_TITULOS_VEN",
            "NOTIFICAR_TITULO_VENCENDO", "PROCESSA_BLOQUEIO_INATIVIDADE",
            "ALTERAR_SITUACAO_BLOQUEIO_AUT", "ALTERAR_SITUACAO_BLOQUEIO_INA",
            "ALTERAR_SITUACAO_DESBLOQUEIO", "ATIVAR_CONTROLE_ANALI_CREDITO",
            "PROCESSA_MAIOR_ACUMULO", "ALCADA_APROVAR_AVFINANCEIRA", "APROVAR_DESBLOQ_INADIMPLENTE",
            "APROVAR_DESBLOQUEIO_INATIVOS", "PROCESSA_MAIOR_EXPOSICAO"});  // Crédito e Cobrança
    // PERCENTUAL_LIMITE_TROCA starts at 0 here. MainTable shows it with the "##0.00" format set
    // after opening, so a new record shows 0.00.
    addAll(defaults, off,
           {"PERCENTUAL_LIMITE_TROCA", "PEDIDO_TROCA_ROMANEIO", "UTILIZA_PESO_MINIMO",
            "UTILIZA_CUSTO_TABELA", "ALTERA_COMISSAO_ITEM_PEDIDO", "EXIBE_OBS_DO_CLIENTE_PEDIDO",
            "DESCONTO_ABATIMENTO_BOLETO", "ATUALIZA_PRECO_MARGEM_COMISSAO", "BLOQUEIO_TABELA_PRECO",
            "OBRIG_INF_ADIC_PRE_CADASTRO", "UTILIZA_CONTA_CORRENTE_ACORDO",
            "OBRIGA_EMAIL_PRECADASTRO", "OBRIGA_INF_HORARIO_RECEBIMENTO", "LIMITA_DATA_ROMANEIO",
            "ATIVA_CONTROLE_LOG_ETIQUETA"});  // Parâmetros Gerais
    // Numeric columns such as DIAS_MAXIMO_ENTREGA and DIAS_CANCELAMENTO_PEDIDO also start at 0
    // here, mixed in with the flags.
    addAll(defaults, off,
           {"DIAS_MAXIMO_ENTREGA",
            "CONSULTA_SINTEGRA",
            "PERCENTUAL_FRETE_PEDIDO",
            "CONSULTA_SINTEGRA_MARCHANT",
            "HABILITA_CRITERIO_FATURAMENTO",
            "UTILIZA_LIMITE_CREDITO_RPL",
            "VALIDAR_TIPO_FRETE_ROMANEIO",
            "GRAVA_PRECO_LIBERADO_TABELA",
            "VALIDA_CLIENTE_DEV_ROMANEIO",
            "INSERE_PRODUTO_BASE",
            "EXCLUI_PRODUTO_BASE",
            "CORTE_AUTOMATICO_PEDIDO",
            "RELACIONAR_ESTOQUE_TABELA",
            "LIBERAR_PRECO_ACORDO_QTDE_NEG",
            "PERMITE_DESCONTO",
            "VENDA_LIBERADA",
            "PERMITE_ALTERAR_PRECO_VENDA",
            "SOBCONSULTA",
            "FORMA_APURACAO_VOLUME_VENDIDO",
            "OCULTA_VALOR_FATURAMENTO_WEB",
            "VISUALIZA_POPUP_ITENS",
            "BLOQ_ALTERACAO_UND_PEDIDOWEB",
            "CANCELAR_AUT_PEDIDOS",
            "DIAS_CANCELAMENTO_PEDIDO",
            "EMITIR_ALERTA_PEDIDO_PENDENTE",
            "PED_EXIBIR_OBS_CORPO",
            "EMITIR_ALERT_PEDIDO_DT_FUTURA",
            "VALIDAR_DATA_ENTREGA_PEDIDO",
            "VALIDA_LINHA_PROD_PEDIDO_WEB",
            "BUSCA_ESPECIE_COBRANCA_VENDA",
            "UTILIZA_WORKFLOW_TABELA_PRECO",
            "ATIVA_HORARIO_PEDIDOS",
            "ITEM_PEDIDO_ABAIXO_TABELA",
            "CONTA_CORRENTE_FLEX_UTILIZA"});  // Pedido
    // VALOR_PAUTA_FIS starts at 0 and is shown with its own display format after opening.
    // HORA_SAIDA_FATURAMENTO starts at 0 as well, unlike the two hour columns above that take
    // 0.25.
    addAll(defaults, off,
           {"IMPRIME_TIPO_NOTA",
            "IMPORTA_PESOS_PEDIDO",
            "IMPRIME_IPI_NOTA",
            "UTILIZA_FRETE_PEDIDO",
            "ATUALIZA_TOTAIS_NOTA_FISCAL",
            "CONTROLA_NUMERACAO_NOTA",
            "VALOR_PAUTA_FIS",
            "UTILIZA_PESO_BRUTO",
            "FECHAMENTO_FRETE_FATURAMENTO",
            "TRAVAR_FAT_VALOR_DIVERGENTE",
            "ATUALIZA_CUSTO_PEDIDO_FATURADO",
            "CALCULA_FRETE_AUTOMATICO",
            "IMPRIME_ICMS_FRETE_NOTA",
            "IMPRIME_NOTA_AVULSA_PAPEL",
            "UTILIZA_PAUTA_TRANSFERENCIA",
            "GERA_ESTOQUE_IMPORTACAO_NOTA",
            "UTILIZA_FATURAMENTO_COTA",
            "VENCIMENTO_TITULO_DATA_ENTREGA",
            "IMP_RASTREAB_COMPROV_ENTREGA",
            "UTILIZA_SELO_FISCAL",
            "NFE_TARJA_CANCELADA",
            "IMPRIME_CANHOTO_PENDENTE_FAT",
            "CANHOTO_PENDENTE_DIAS",
            "IMPRIME_DOCUMENTO_PDF",
            "INCLUIR_LINHA_DIGITAVEL_DANFE",
            "RETENCAO_ICMS_FRETE",
            "INF_NUMERO_LOTE_PRODUTO",
            "ATRIBUIR_MOD_FRETE",
            "NAO_ENVIAR_TRANSP_OP_INTERMUN",
            "NAO_IMPRIMIR_INF_COMP_IMPOSTOS",
            "NAO_UTILIZA_CONTA_ESPECPADRAO",
            "COTA_FATURAMENTO_ATE",
            "REALIZA_RECEPCAO_AUTO",
            "ATIVAR_CONTROLE_DT_FATURAMENTO",
            "HORA_SAIDA_FATURAMENTO",
            "PREENCHER_CEP_AUTOMATICAMENTE",
            "CONSISTE_EXPED_PESO_LIQUIDO",
            "GERAR_CONTRIBUICAO_FUNDEINFRA",
            "DESCONSIDERA_FRETE_BASE_IPI"});  // Faturamento
    // PESO_MINIMO_BALANCAO through TARA_MAXIMA_BALANCAO and the two PESO_MEDIO columns start at 0.
    // After open they use integer and three-decimal formats, so a new record shows 0 and 0.000
    // respectively.
    addAll(defaults, off,
           {"IMPRIME_PESO_BRUTO_ROMANEIO",
            "IMPRESSAO_ETIQUETA_AUTOMATICO",
            "TRAVA_DATA_VALIDADE_EXPEDICAO",
            "LIMITE_DIAS_ENTREGA",
            "EXPEDE_PRODUTO_TERCEIRO",
            "UTILIZA_ETIQUETA_RAST",
            "UTILIZA_CONTROLE_CSN",
            "DIAS_ALERTA_PEPS",
            "DIAS_BLOQUEIO_PEPS",
            "VALIDAR_SEXO_PRODUTO_EXPEDICAO",
            "DESAB_ESTABILIZACAO_PESAGEM",
            "UTILIZA_REMESSA_ARMAZENAGEM",
            "IMPRIMIR_DATA_ABATE_ETIQUETA",
            "SOLICITA_DATA_ABATE",
            "PESO_MINIMO_BALANCAO",
            "PESO_MAXIMO_BALANCAO",
            "TARA_MINIMA_BALANCAO",
            "TARA_MAXIMA_BALANCAO",
            "PESO_MEDIO_GANCHO",
            "PESO_MEDIO_PALLET",
            "CONFIRMA_PESO_EXPEDICAO_TENDAL",
            "EXIBE_PROD_EXPEDICAO",
            "PERMITE_PESAGEM_MULT_ROMANEIO",
            "EXIBE_PROD_PAI_COMPOSICAO",
            "UTILIZA_DATA_PRODUCAO_RECEPCAO",
            "UTILIZA_AREA_SEPARACAO",
            "DIVIDIR_PROCESSO_SEPARACAO",
            "UTILIZA_ETIQUETA_VEICULO",
            "TIPO_TAMANHO_CARRINHO",
            "TIPO_TAMANHO_ETIQUETA_LOTE",
            "FORMA_CONFERENCIA_EMBARQUE",
            "SEPARACAO_PRODUTOS_POR_LOTE",
            "DIVIDIR_SEPARACAO_POR_GRUPO"});  // Expedição
    // LIMITE_QUEBRA_PESO starts at 0 among these and is shown with three decimals after opening,
    // as 0.000.
    addAll(defaults, off,
           {"ABATIMENTO_TITULO_DEVOLUCAO", "INCLUIR_NOTA_DEV_REG_ENTRADA",
            "RASTREABILIDADE_REFATURAMENTO", "PERMITE_NFE_NAO_AUTORIZADA_DEV",
            "GERA_DESC_TIT_ACORDO_COMERCIAL", "EXPEDIR_COM_UMA_DEV_PENDENTE", "LIMITE_QUEBRA_PESO",
            "ADD_BO_INFORM_ADICIONAIS_NFE"});  // Devolução Nota de Saída
    // SERIE_CTE starts at the number 0, while the note series above start at the text "1" and
    // SERIE_NOTA_FRETE at "U".
    addAll(defaults, off,
           {"FRETE_RPA", "PESO_BRUTO_NOTA_FRETE", "IMPRIME_DACTE_CONFERENCIA", "UTILIZA_CTE",
            "SERIE_CTE", "VALIDA_CANHOTO_FRETE", "OBRIGATORIO_MOTORISTA_CTE",
            "OBRIGATORIO_VEICULO_CTE", "GERAR_RECEBER_FRETE_TERCEIRO", "ICMS_PAGO_TOMADOR",
            "TAXA_ENTREGA_SETOR"});  // Frete
    // The longest off group. Lookup goes by upper-cased names, so a misspelled entry here would
    // make every insert raise at that entry.
    addAll(defaults, off, {"OBRIGATORIO_ORDEM_COMPRA",       "OBRIGATORIO_DOCUMENTO",
                           "PALLETIZA_AUTOMATICO_RECEPCAO",  "UTILIZA_DATA_ABATE_RECEPCAO",
                           "UTILIZA_DATA_VALIDADE_RECEPCAO", "UTILIZA_NUMERO_LOTE_RECEPCAO",
                           "OBRIGA_NUMERO_LOTE_RECEPCAO",    "OBRIGA_DATA_VALIDADE_RECEPCAO",
                           "SOLICITA_SIF_COMPRA_PRODUTOS",   "OBRIGA_SIF_COMPRA_PRODUTOS",
                           "UTILIZA_LEITURA_ETQ_FORNECEDOR", "FORMA_DEVOLUCAO_PALLET",
                           "MONTAR_PALLET_DEVOLUCAO",        "SOLICITA_PECUARISTA_RECEPCAO",
                           "CONFIRMAR_PESO_TRANSFERENCIA",   "OBRIG_INF_TRANSP_RECEPCAO",
                           "UTILIZA_ALMOX_PADRAO_RECEPCAO",  "VALIDA_DOC_REC_TRANSF_PRODUTO",
                           "UTILIZA_TRANSF_PROD_RASTREADO",  "OBRIGA_DATA_ABATE_RECEPCAO",
                           "OBRIGA_DATA_PRODUCAO_RECEPCAO",  "OBRIGA_QTDE_PECAS_RECEPCAO",
                           "UTILIZA_QTDE_PECAS_RECEPCAO",    "UTILIZA_CONTROLE_VIDA_RECEP",
                           "PERMITE_REC_PROD_PESO_PADRAO",   "PERMIT_LIBERAR_OR_SEM_CHAVE_NF",
                           "ATIVA_BLOQUEIO_DEVOLUCAO"});  // Recepção de Produtos
    addAll(defaults, off,
           {"INFORMAR_NUMERO_SIF", "IMP_DT_PROD_VAL_TP_CONSERVACAO"});  // Certificado
    addAll(defaults, off, {"GERAR_TITULO_RECEBER_SEPARADO"});           // ICMS
    // QTDE_INICIAL_SOB_CONSULTA and QTDE_FINAL_SOB_CONSULTA start at 0 together, as does
    // SOBCONSULTA in the Pedido group.
    addAll(defaults, off,
           {"DEDUZIR_PED_CARTEIRA_COTA_DIA", "QTDE_INICIAL_SOB_CONSULTA", "QTDE_FINAL_SOB_CONSULTA",
            "FIFO_DESCONTAR_QTD_RESERVADA", "UTILIZA_ESTOQUE_RESERVADO"});  // Estoque
    // These start at 0, while LAYOUT_EXPORTACAO_DADOS and AGRUPA_PEDIDOS, noted for the same page,
    // start at 1 above.
    addAll(defaults, off,
           {"UTILIZA_MONITORAMENTO_VIAGEM", "ATUALIZAR_COORDENADAS_CLIENTE", "INTEGRA_SAFE_TRACE",
            "ATUALIZA_STATUS_PEDIDO_JCOM", "INTEGRACAO_CLIENTE_JCOM",
            "ATIVAR_INTEGRACAO_MULTI_CTE"});  // Integração
    // A description column: only what the pricing page shows at first; never written.
    addAll(defaults, off, {"UTILIZA_NOTIFICACAO_LIB_PRECO"});
    // Returned once into the static of newRecordDefaults, which keeps that single table for the
    // program's life.
    return defaults;
}

}  // namespace

const std::vector<ColumnDefault>& newRecordDefaults() {
    // Built on the first call. C++ runs a local static's initialisation once, even with concurrent
    // first calls.
    static const std::vector<ColumnDefault> defaults = buildDefaults();
    return defaults;
}

// Runs as MainTable's AfterInsert, so every inserted row receives the whole table before the user
// edits it.
void applyNewRecordDefaults(db::Query& mainTable) {
    // Field names are indexed upper-cased so an entry matches its field whatever case either side
    // uses. If two fields differ only in case, emplace keeps the first.
    std::unordered_map<std::string, db::Field*> byName;
    for (db::Field* field : mainTable.Fields())
        byName.emplace(db::upperAscii(field->FieldName()), field);
    for (const auto& entry : newRecordDefaults()) {
        // Example: an entry "serie" and a field "SERIE" both become "SERIE" and match.
        auto found = byName.find(db::upperAscii(entry.column));
        if (found == byName.end()) {
            // The error stops at this entry: entries before it are already set on the row, later
            // ones are not, and the DataSetError reaches the insert's caller.
            throw db::DataSetError("Campo '" + std::string(entry.column) + "' não encontrado");
        }
        // The stored value is written as given, so a nullptr entry leaves the field null and a
        // text entry sets text.
        found->second->SetAsVariant(entry.value);
    }
}

}  // namespace korva::parametros
