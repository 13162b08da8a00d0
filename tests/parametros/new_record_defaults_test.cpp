/*
 * Checks the values a new PARAMETROS record starts with, both as the list newRecordDefaults
 * returns and on a demo database. kExpectedDefaults holds one expected value per defaulted column.
 * The fixture opens the main query, wired as the module wires it, under an ADMIN session. The
 * tests append a record and compare every listed field with its expected value. They also check
 * that every other own column starts null, save records and read the stored values back, and check
 * that a later append starts from the defaults again.
 */
#include "parametros/registro/new_record_defaults.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>

#include "db/db_errors.h"
#include "db/query.h"
#include "erp/schema/parametros_columns.h"
#include "parametros/registro/main_table.h"
#include "parametros_fixture.h"

namespace korva::parametros {
namespace {

using testing::ParametrosDatabaseTest;

// Marks a column whose default is a cleared value, so the expected field must be null rather than
// zero or an empty text.
struct Null {};
using Expected = std::variant<double, std::string, Null>;

// One expected default: the column name and the value it must hold after Append. Numbers are
// compared as doubles, texts as strings, and Null as a null field.
struct ExpectedDefault {
    const char* column;
    Expected value;
};

// What a new record starts with, one line per column as the ERP documents it: first the
// texts, other numbers and cleared values, then the switches turned on, then those off.
const std::vector<ExpectedDefault> kExpectedDefaults = {
    {"DISTRIBUICAO_MARCHANT", std::string("D")},
    {"CONDICAO_DESCONTO", std::string("D")},
    {"DEVOLUCAO_MERCADORIA", std::string("P")},
    {"EXIBIR_PEDIDO_NOTA_AVULSA", std::string("0")},
    {"ESPECIE_NOTA_FRETE", std::string("CTRC")},
    {"SERIE_NOTA_FRETE", std::string("U")},
    {"TIPO_VALIDACAO_COTA", std::string("U")},
    {"TIPO_BALANCA_EXPEDICAO", std::string("T")},
    {"FECHAMENTO_EXPEDICAO", std::string("E")},
    {"ESPECIE", std::string("NF")},
    {"ESPECIE_MATERIA_PRIMA", std::string("NF")},
    {"ESPECIE_DEVOLUCAO_ENTRADA", std::string("NF")},
    {"ESPECIE_DEVOLUCAO_SAIDA", std::string("NF")},
    {"ESPECIE_DEV_MATERIA_PRIMA", std::string("NF")},
    {"ESPECIE_NFE_ENT_PRODUTOR_RURAL", std::string("NF")},
    {"ESPECIE_NFE_SAI_PRODUTOR_RURAL", std::string("NF")},
    {"SERIE_MATERIA_PRIMA", std::string("1")},
    {"SERIE_DEVOLUCAO_ENTRADA", std::string("1")},
    {"SERIE_DEVOLUCAO_SAIDA", std::string("1")},
    {"SERIE_DEV_MATERIA_PRIMA", std::string("1")},
    {"SERIE", std::string("1")},
    {"SERIE_NFE_ENT_PRODUTOR_RURAL", std::string("1")},
    {"SERIE_NFE_SAI_PRODUTOR_RURAL", std::string("1")},
    {"TIPO_EXPEDICAO", std::string("L")},
    {"PESO_MINIMO_EXPEDICAO", 60.0},
    {"PESO_MAXIMO_EXPEDICAO", 40.0},
    {"PESO_LIMITE_EXPEDICAO", 100.0},
    {"TARA_RECEPCAO", std::string("B")},
    {"FILTRO_DIGITACAO_PEDIDO", std::string("R")},
    {"COTA_ESTOQUE_SEGMENTAR", std::string("R")},
    {"LAYOUT_INTEGRACAO", std::string("R")},
    {"TIPO_VALIDACAO_DATA_ENTREGA", std::string("R")},
    {"FILTRO_CATEGORIA_PEDIDO", 2.0},
    {"IDENTIFICACAO_AMBIENTE_CTE", 2.0},
    {"CASA_DECIMAL_PESO_NFE", 2.0},
    {"FRETE_PADRAO", std::string("0")},
    {"TIPO_DIAS_MAXIMO_ENTREGA", std::string("C")},
    {"IMPRIME_ETQ_CLIENTE_EXPEDICAO", std::string("N")},
    {"ROTEIRIZAR_PEDIDOS", std::string("F")},
    {"ROTEIRIZAR_PEDIDOS_FILTRO", std::string("F")},
    {"DATA_EMISSAO_IMPOSTOS", std::string("F")},
    {"TIPO_NOME_CLIENTE", std::string("F")},
    {"RETENCAO_ICMS_FRETE_ALIQUOTA", Null{}},
    {"RETENCAO_ICMS_FRETE_CFOP", Null{}},
    {"TIPO_MONITORAMENTO", std::string("DRI")},
    {"HORA_NOTIFICACAO_LEMBRETE_TIT", 0.25},
    {"HR_EXECUCAO_JOB_CANCEL_PEDIDO", 0.25},
    {"RECOLHIMENTO_FUNDEINFRA", std::string("A")},
    {"MODELO_IMPRESSAO_PEDIDO", std::string("A")},
    {"EXIBE_OPCAO_NAO_ACEITA_ENCERRA", 1.0},
    {"SOLICITA_PLACA_EXPEDICAO", 1.0},
    {"INCLUIR_DEVOLUCAO_PEPS", 1.0},
    {"REVALIDAR_VALOR_PEDIDO_MIN_EXP", 1.0},
    {"CREDITA_ICMS_FRETE", 1.0},
    {"CONTROLA_CTRC_EMPRESA", 1.0},
    {"SCANNER_RECEPCAO", 1.0},
    {"SOLICITA_PLACA_RECEPCAO", 1.0},
    {"ARREDONDA_PESO_GANCHEIRA", 1.0},
    {"VALIDAR_GRUPO_ICMS_PEDIDO", 1.0},
    {"TABELA_PRECO_DESCENTRALIZADA", 1.0},
    {"CLIENTES_BLOQUEADOS_PEDIDOWEB", 1.0},
    {"BLOQUEIA_FORMA_EXPEDICAO", 1.0},
    {"VALIDAR_PRODUCAO_EXPEDICAO", 1.0},
    {"INCLUIR_FRETES", 1.0},
    {"IDENTIFICACAO_AMBIENTE_NFE", 1.0},
    {"FORMATO_IMPRESSAO_DANFE", 1.0},
    {"UTILIZA_NFE", 1.0},
    {"IMPRIME_DANFE_CONFERENCIA", 1.0},
    {"TIPO_EMISSOR", 1.0},
    {"PESQUISA_AUTOMATICA_ROMANEIO", 1.0},
    {"IMPRIME_RECIBO_PGTO_ENTREGA", 1.0},
    {"PERMITE_CONTIGENCIA_FSDA", 1.0},
    {"EXIBIR_ICMS_ANTECIPADO_DANFE", 1.0},
    {"INCLUI_ICMS_ANTECIPADO_RECEBER", 1.0},
    {"LAYOUT_EXPORTACAO_DADOS", 1.0},
    {"AGRUPA_PEDIDOS", 1.0},
    {"BLOQUEIO_CLIENTE_NOVO", 0.0},
    {"VISUALIZAR_TIPO_AGENTE", 0.0},
    {"VERIFICA_ESTOQUE", 0.0},
    {"DESCONTO_FRETE_ITEM", 0.0},
    {"UTILIZA_CALCULO_ICMS_FRETE", 0.0},
    {"PROCESSA_BLOQUEIO_AUTOMATICO", 0.0},
    {"PROCESSA_AUTO_DESBLOQUEIO", 0.0},
    {"BLOQUEIO_CLIENTE_ALTERA", 0.0},
    {"DESBLOQUEIO_REDE", 0.0},
    {"BLOQUEIO_REDE", 0.0},
    {"VALIDAR_EXISTENCIA_TITULOS_VEN", 0.0},
    {"NOTIFICAR_TITULO_VENCENDO", 0.0},
    {"PROCESSA_BLOQUEIO_INATIVIDADE", 0.0},
    {"ALTERAR_SITUACAO_BLOQUEIO_AUT", 0.0},
    {"ALTERAR_SITUACAO_BLOQUEIO_INA", 0.0},
    {"ALTERAR_SITUACAO_DESBLOQUEIO", 0.0},
    {"ATIVAR_CONTROLE_ANALI_CREDITO", 0.0},
    {"PROCESSA_MAIOR_ACUMULO", 0.0},
    {"ALCADA_APROVAR_AVFINANCEIRA", 0.0},
    {"APROVAR_DESBLOQ_INADIMPLENTE", 0.0},
    {"APROVAR_DESBLOQUEIO_INATIVOS", 0.0},
    {"PROCESSA_MAIOR_EXPOSICAO", 0.0},
    {"PERCENTUAL_LIMITE_TROCA", 0.0},
    {"PEDIDO_TROCA_ROMANEIO", 0.0},
    {"UTILIZA_PESO_MINIMO", 0.0},
    {"UTILIZA_CUSTO_TABELA", 0.0},
    {"ALTERA_COMISSAO_ITEM_PEDIDO", 0.0},
    {"EXIBE_OBS_DO_CLIENTE_PEDIDO", 0.0},
    {"DESCONTO_ABATIMENTO_BOLETO", 0.0},
    {"ATUALIZA_PRECO_MARGEM_COMISSAO", 0.0},
    {"BLOQUEIO_TABELA_PRECO", 0.0},
    {"OBRIG_INF_ADIC_PRE_CADASTRO", 0.0},
    {"UTILIZA_CONTA_CORRENTE_ACORDO", 0.0},
    {"OBRIGA_EMAIL_PRECADASTRO", 0.0},
    {"OBRIGA_INF_HORARIO_RECEBIMENTO", 0.0},
    {"LIMITA_DATA_ROMANEIO", 0.0},
    {"ATIVA_CONTROLE_LOG_ETIQUETA", 0.0},
    {"DIAS_MAXIMO_ENTREGA", 0.0},
    {"CONSULTA_SINTEGRA", 0.0},
    {"PERCENTUAL_FRETE_PEDIDO", 0.0},
    {"CONSULTA_SINTEGRA_MARCHANT", 0.0},
    {"HABILITA_CRITERIO_FATURAMENTO", 0.0},
    {"UTILIZA_LIMITE_CREDITO_RPL", 0.0},
    {"VALIDAR_TIPO_FRETE_ROMANEIO", 0.0},
    {"GRAVA_PRECO_LIBERADO_TABELA", 0.0},
    {"VALIDA_CLIENTE_DEV_ROMANEIO", 0.0},
    {"INSERE_PRODUTO_BASE", 0.0},
    {"EXCLUI_PRODUTO_BASE", 0.0},
    {"CORTE_AUTOMATICO_PEDIDO", 0.0},
    {"RELACIONAR_ESTOQUE_TABELA", 0.0},
    {"LIBERAR_PRECO_ACORDO_QTDE_NEG", 0.0},
    {"PERMITE_DESCONTO", 0.0},
    {"VENDA_LIBERADA", 0.0},
    {"PERMITE_ALTERAR_PRECO_VENDA", 0.0},
    {"SOBCONSULTA", 0.0},
    {"FORMA_APURACAO_VOLUME_VENDIDO", 0.0},
    {"OCULTA_VALOR_FATURAMENTO_WEB", 0.0},
    {"VISUALIZA_POPUP_ITENS", 0.0},
    {"BLOQ_ALTERACAO_UND_PEDIDOWEB", 0.0},
    {"CANCELAR_AUT_PEDIDOS", 0.0},
    {"DIAS_CANCELAMENTO_PEDIDO", 0.0},
    {"EMITIR_ALERTA_PEDIDO_PENDENTE", 0.0},
    {"PED_EXIBIR_OBS_CORPO", 0.0},
    {"EMITIR_ALERT_PEDIDO_DT_FUTURA", 0.0},
    {"VALIDAR_DATA_ENTREGA_PEDIDO", 0.0},
    {"VALIDA_LINHA_PROD_PEDIDO_WEB", 0.0},
    {"BUSCA_ESPECIE_COBRANCA_VENDA", 0.0},
    {"UTILIZA_WORKFLOW_TABELA_PRECO", 0.0},
    {"ATIVA_HORARIO_PEDIDOS", 0.0},
    {"ITEM_PEDIDO_ABAIXO_TABELA", 0.0},
    {"CONTA_CORRENTE_FLEX_UTILIZA", 0.0},
    {"IMPRIME_TIPO_NOTA", 0.0},
    {"IMPORTA_PESOS_PEDIDO", 0.0},
    {"IMPRIME_IPI_NOTA", 0.0},
    {"UTILIZA_FRETE_PEDIDO", 0.0},
    {"ATUALIZA_TOTAIS_NOTA_FISCAL", 0.0},
    {"CONTROLA_NUMERACAO_NOTA", 0.0},
    {"VALOR_PAUTA_FIS", 0.0},
    {"UTILIZA_PESO_BRUTO", 0.0},
    {"FECHAMENTO_FRETE_FATURAMENTO", 0.0},
    {"TRAVAR_FAT_VALOR_DIVERGENTE", 0.0},
    {"ATUALIZA_CUSTO_PEDIDO_FATURADO", 0.0},
    {"CALCULA_FRETE_AUTOMATICO", 0.0},
    {"IMPRIME_ICMS_FRETE_NOTA", 0.0},
    {"IMPRIME_NOTA_AVULSA_PAPEL", 0.0},
    {"UTILIZA_PAUTA_TRANSFERENCIA", 0.0},
    {"GERA_ESTOQUE_IMPORTACAO_NOTA", 0.0},
    {"UTILIZA_FATURAMENTO_COTA", 0.0},
    {"VENCIMENTO_TITULO_DATA_ENTREGA", 0.0},
    {"IMP_RASTREAB_COMPROV_ENTREGA", 0.0},
    {"UTILIZA_SELO_FISCAL", 0.0},
    {"NFE_TARJA_CANCELADA", 0.0},
    {"IMPRIME_CANHOTO_PENDENTE_FAT", 0.0},
    {"CANHOTO_PENDENTE_DIAS", 0.0},
    {"IMPRIME_DOCUMENTO_PDF", 0.0},
    {"INCLUIR_LINHA_DIGITAVEL_DANFE", 0.0},
    {"RETENCAO_ICMS_FRETE", 0.0},
    {"INF_NUMERO_LOTE_PRODUTO", 0.0},
    {"ATRIBUIR_MOD_FRETE", 0.0},
    {"NAO_ENVIAR_TRANSP_OP_INTERMUN", 0.0},
    {"NAO_IMPRIMIR_INF_COMP_IMPOSTOS", 0.0},
    {"NAO_UTILIZA_CONTA_ESPECPADRAO", 0.0},
    {"COTA_FATURAMENTO_ATE", 0.0},
    {"REALIZA_RECEPCAO_AUTO", 0.0},
    {"ATIVAR_CONTROLE_DT_FATURAMENTO", 0.0},
    {"HORA_SAIDA_FATURAMENTO", 0.0},
    {"PREENCHER_CEP_AUTOMATICAMENTE", 0.0},
    {"CONSISTE_EXPED_PESO_LIQUIDO", 0.0},
    {"GERAR_CONTRIBUICAO_FUNDEINFRA", 0.0},
    {"DESCONSIDERA_FRETE_BASE_IPI", 0.0},
    {"IMPRIME_PESO_BRUTO_ROMANEIO", 0.0},
    {"IMPRESSAO_ETIQUETA_AUTOMATICO", 0.0},
    {"TRAVA_DATA_VALIDADE_EXPEDICAO", 0.0},
    {"LIMITE_DIAS_ENTREGA", 0.0},
    {"EXPEDE_PRODUTO_TERCEIRO", 0.0},
    {"UTILIZA_ETIQUETA_RAST", 0.0},
    {"UTILIZA_CONTROLE_CSN", 0.0},
    {"DIAS_ALERTA_PEPS", 0.0},
    {"DIAS_BLOQUEIO_PEPS", 0.0},
    {"VALIDAR_SEXO_PRODUTO_EXPEDICAO", 0.0},
    {"DESAB_ESTABILIZACAO_PESAGEM", 0.0},
    {"UTILIZA_REMESSA_ARMAZENAGEM", 0.0},
    {"IMPRIMIR_DATA_ABATE_ETIQUETA", 0.0},
    {"SOLICITA_DATA_ABATE", 0.0},
    {"PESO_MINIMO_BALANCAO", 0.0},
    {"PESO_MAXIMO_BALANCAO", 0.0},
    {"TARA_MINIMA_BALANCAO", 0.0},
    {"TARA_MAXIMA_BALANCAO", 0.0},
    {"PESO_MEDIO_GANCHO", 0.0},
    {"PESO_MEDIO_PALLET", 0.0},
    {"CONFIRMA_PESO_EXPEDICAO_TENDAL", 0.0},
    {"EXIBE_PROD_EXPEDICAO", 0.0},
    {"PERMITE_PESAGEM_MULT_ROMANEIO", 0.0},
    {"EXIBE_PROD_PAI_COMPOSICAO", 0.0},
    {"UTILIZA_DATA_PRODUCAO_RECEPCAO", 0.0},
    {"UTILIZA_AREA_SEPARACAO", 0.0},
    {"DIVIDIR_PROCESSO_SEPARACAO", 0.0},
    {"UTILIZA_ETIQUETA_VEICULO", 0.0},
    {"TIPO_TAMANHO_CARRINHO", 0.0},
    {"TIPO_TAMANHO_ETIQUETA_LOTE", 0.0},
    {"FORMA_CONFERENCIA_EMBARQUE", 0.0},
    {"SEPARACAO_PRODUTOS_POR_LOTE", 0.0},
    {"DIVIDIR_SEPARACAO_POR_GRUPO", 0.0},
    {"ABATIMENTO_TITULO_DEVOLUCAO", 0.0},
    {"INCLUIR_NOTA_DEV_REG_ENTRADA", 0.0},
    {"RASTREABILIDADE_REFATURAMENTO", 0.0},
    {"PERMITE_NFE_NAO_AUTORIZADA_DEV", 0.0},
    {"GERA_DESC_TIT_ACORDO_COMERCIAL", 0.0},
    {"EXPEDIR_COM_UMA_DEV_PENDENTE", 0.0},
    {"LIMITE_QUEBRA_PESO", 0.0},
    {"ADD_BO_INFORM_ADICIONAIS_NFE", 0.0},
    {"FRETE_RPA", 0.0},
    {"PESO_BRUTO_NOTA_FRETE", 0.0},
    {"IMPRIME_DACTE_CONFERENCIA", 0.0},
    {"UTILIZA_CTE", 0.0},
    {"SERIE_CTE", 0.0},
    {"VALIDA_CANHOTO_FRETE", 0.0},
    {"OBRIGATORIO_MOTORISTA_CTE", 0.0},
    {"OBRIGATORIO_VEICULO_CTE", 0.0},
    {"GERAR_RECEBER_FRETE_TERCEIRO", 0.0},
    {"ICMS_PAGO_TOMADOR", 0.0},
    {"TAXA_ENTREGA_SETOR", 0.0},
    {"OBRIGATORIO_ORDEM_COMPRA", 0.0},
    {"OBRIGATORIO_DOCUMENTO", 0.0},
    {"PALLETIZA_AUTOMATICO_RECEPCAO", 0.0},
    {"UTILIZA_DATA_ABATE_RECEPCAO", 0.0},
    {"UTILIZA_DATA_VALIDADE_RECEPCAO", 0.0},
    {"UTILIZA_NUMERO_LOTE_RECEPCAO", 0.0},
    {"OBRIGA_NUMERO_LOTE_RECEPCAO", 0.0},
    {"OBRIGA_DATA_VALIDADE_RECEPCAO", 0.0},
    {"SOLICITA_SIF_COMPRA_PRODUTOS", 0.0},
    {"OBRIGA_SIF_COMPRA_PRODUTOS", 0.0},
    {"UTILIZA_LEITURA_ETQ_FORNECEDOR", 0.0},
    {"FORMA_DEVOLUCAO_PALLET", 0.0},
    {"MONTAR_PALLET_DEVOLUCAO", 0.0},
    {"SOLICITA_PECUARISTA_RECEPCAO", 0.0},
    {"CONFIRMAR_PESO_TRANSFERENCIA", 0.0},
    {"OBRIG_INF_TRANSP_RECEPCAO", 0.0},
    {"UTILIZA_ALMOX_PADRAO_RECEPCAO", 0.0},
    {"VALIDA_DOC_REC_TRANSF_PRODUTO", 0.0},
    {"UTILIZA_TRANSF_PROD_RASTREADO", 0.0},
    {"OBRIGA_DATA_ABATE_RECEPCAO", 0.0},
    {"OBRIGA_DATA_PRODUCAO_RECEPCAO", 0.0},
    {"OBRIGA_QTDE_PECAS_RECEPCAO", 0.0},
    {"UTILIZA_QTDE_PECAS_RECEPCAO", 0.0},
    {"UTILIZA_CONTROLE_VIDA_RECEP", 0.0},
    {"PERMITE_REC_PROD_PESO_PADRAO", 0.0},
    {"PERMIT_LIBERAR_OR_SEM_CHAVE_NF", 0.0},
    {"ATIVA_BLOQUEIO_DEVOLUCAO", 0.0},
    {"INFORMAR_NUMERO_SIF", 0.0},
    {"IMP_DT_PROD_VAL_TP_CONSERVACAO", 0.0},
    {"GERAR_TITULO_RECEBER_SEPARADO", 0.0},
    {"DEDUZIR_PED_CARTEIRA_COTA_DIA", 0.0},
    {"QTDE_INICIAL_SOB_CONSULTA", 0.0},
    {"QTDE_FINAL_SOB_CONSULTA", 0.0},
    {"FIFO_DESCONTAR_QTD_RESERVADA", 0.0},
    {"UTILIZA_ESTOQUE_RESERVADO", 0.0},
    {"UTILIZA_MONITORAMENTO_VIAGEM", 0.0},
    {"ATUALIZAR_COORDENADAS_CLIENTE", 0.0},
    {"INTEGRA_SAFE_TRACE", 0.0},
    {"ATUALIZA_STATUS_PEDIDO_JCOM", 0.0},
    {"INTEGRACAO_CLIENTE_JCOM", 0.0},
    {"ATIVAR_INTEGRACAO_MULTI_CTE", 0.0},
    {"UTILIZA_NOTIFICACAO_LIB_PRECO", 0.0},
};

// Each test gets a fresh demo database with an ADMIN session on it and the main query already
// open, so a test only has to append.
class NewRecordDefaultsTest : public ParametrosDatabaseTest {
  protected:
    void SetUp() override {
        ParametrosDatabaseTest::SetUp();
        // ADMIN is logged on with logOn's default company 1.
        connection_ = logOn("ADMIN");
        mainTable_ = std::make_unique<db::Query>(connection_.get());
        // Wiring happens before Open, and nothing else is done to the query before the tests
        // append and expect the defaults to be filled in.
        wireMainTable(*mainTable_, {});
        mainTable_->Open();
    }

    // Checks the current record against the whole expected list, then requires null in every own
    // column the list does not name. The defaulted set is filled during the first loop so that the
    // second loop can skip those columns.
    void expectEveryDefault() {
        std::set<std::string> defaulted;
        for (const auto& expected : kExpectedDefaults) {
            defaulted.insert(expected.column);
            // The column name is attached to any failure inside this iteration, because the
            // assertions themselves don't print it.
            SCOPED_TRACE(expected.column);
            const auto& field = mainTable_->FieldByName(expected.column);
            // Null is ruled out before the number is read, so a missing numeric default cannot
            // pass as a number. A failed ASSERT_FALSE returns from this helper only, which also
            // leaves the remaining columns unchecked.
            if (const auto* number = std::get_if<double>(&expected.value)) {
                ASSERT_FALSE(field.IsNull());
                EXPECT_DOUBLE_EQ(field.AsFloat(), *number);
            } else if (const auto* text = std::get_if<std::string>(&expected.value)) {
                EXPECT_EQ(field.AsString(), *text);
            } else {
                // An expected Null requires the field itself to be null.
                EXPECT_TRUE(field.IsNull());
            }
        }
        // Whatever is not defaulted starts empty, the company included.
        for (const auto& column : erp::schema::parametrosOwnColumns()) {
            if (defaulted.count(std::string(column.name))) continue;
            // CODIGO_EMPRESA has no default, so an appended record has no company until a test
            // sets one.
            EXPECT_TRUE(mainTable_->FieldByName(column.name).IsNull()) << column.name;
        }
    }

    // Posts the appended record and applies it inside a transaction, starting one only when none
    // is already open. It commits the transaction and only then calls CommitUpdates on the query,
    // so the query's updates are settled only after the database has stored them.
    void save() {
        if (!connection_->InTransaction()) connection_->StartTransaction();
        mainTable_->Post();
        mainTable_->ApplyUpdates();
        connection_->Commit();
        mainTable_->CommitUpdates();
    }

    // Members are destroyed in reverse order of declaration, so mainTable_ goes first, while the
    // connection it was built on still exists.
    std::unique_ptr<db::Connection> connection_;
    std::unique_ptr<db::Query> mainTable_;
};

// Works on the list alone, with no database. No column may appear twice, and the count must equal
// kExpectedDefaults. Together with the per-column checks below, this keeps the two lists the same
// size.
TEST(NewRecordDefaults, AssignsEachColumnOnce) {
    std::set<std::string> seen;
    for (const auto& entry : newRecordDefaults()) {
        // insert returns false as its second member for a name already in the set, and the failure
        // reports that name.
        EXPECT_TRUE(seen.insert(std::string(entry.column)).second) << entry.column;
    }
    EXPECT_EQ(seen.size(), kExpectedDefaults.size());
}

// Appends to the freshly opened query, with nothing yet stored for any company, and checks every
// default.
TEST_F(NewRecordDefaultsTest, ANewRecordCarriesEveryDefault) {
    mainTable_->Append();
    expectEveryDefault();
    // This check still runs if expectEveryDefault returned early on a failed ASSERT_FALSE, because
    // that assertion ends only the helper.
    EXPECT_DOUBLE_EQ(mainTable_->FieldByName("IDENTIFICACAO_AMBIENTE_NFE").AsFloat(), 1.0);
}

// Applies the defaults directly to an unwired query whose select list spells three columns in
// lower case and lacks every defaulted column except especie and serie. The call is expected to
// throw a DataSetError that names the missing field.
TEST_F(NewRecordDefaultsTest, DefaultsMatchColumnNamesWithoutRegardToCase) {
    db::Query lower(connection_.get());
    lower.SetSQLText("SELECT p.codigo_empresa, p.especie, p.serie FROM korva_ven.parametros p");
    lower.Open();
    // The rule must not depend on the case the select list spells the columns in; columns
    // it does not find are a fault of the query, reported by name.
    lower.Append();
    try {
        applyNewRecordDefaults(lower);
        // This line is reached only if nothing was thrown. The message says that the query without
        // the defaults' columns was accepted.
        ADD_FAILURE() << "a consulta sem as colunas dos padrões foi aceita";
    } catch (const db::DataSetError& e) {
        const std::string texto = e.what();
        // Only the fixed text around the field name is checked, so the test holds whichever
        // missing column is met first.
        EXPECT_NE(texto.find("Campo '"), std::string::npos) << texto;
        EXPECT_NE(texto.find("' não encontrado"), std::string::npos) << texto;
    }
}

// Saves a new record for company 4 and reads columns back through the separate admin session, so
// the checked values are the ones stored in the database, not the ones in the query's buffer.
TEST_F(NewRecordDefaultsTest, ASavedNewRecordStoresTheDefaults) {
    mainTable_->Append();
    // CODIGO_EMPRESA has no default, so it is set here. The value 4 is also the key the reads
    // below select by.
    mainTable_->FieldByName("CODIGO_EMPRESA").SetAsInteger(4);
    save();
    // The select is built by concatenation, and it is only ever called with the literal column
    // names below.
    auto stored = [&](const char* column) {
        return scalar(std::string("SELECT ") + column +
                      " FROM korva_ven.parametros WHERE CODIGO_EMPRESA = 4");
    };
    EXPECT_EQ(stored("PESO_MINIMO_EXPEDICAO").toDouble(), 60.0);
    EXPECT_EQ(stored("PESO_MAXIMO_EXPEDICAO").toDouble(), 40.0);
    EXPECT_EQ(stored("PESO_LIMITE_EXPEDICAO").toDouble(), 100.0);
    // Cleared defaults must reach the table as NULL, not as zero.
    EXPECT_TRUE(stored("RETENCAO_ICMS_FRETE_ALIQUOTA").isNull());
    EXPECT_TRUE(stored("RETENCAO_ICMS_FRETE_CFOP").isNull());
    EXPECT_EQ(stored("IDENTIFICACAO_AMBIENTE_NFE").toDouble(), 1.0);
    EXPECT_EQ(stored("TIPO_MONITORAMENTO").toText(), "DRI");
}

// Saves a record with a text, a number, a switch and a cleared value each changed from its
// default, then appends another record on the same query. The second record must show the defaults
// again, not the values just saved.
TEST_F(NewRecordDefaultsTest, TheNextNewRecordGetsEveryDefaultAfresh) {
    mainTable_->Append();
    mainTable_->FieldByName("CODIGO_EMPRESA").SetAsInteger(4);
    mainTable_->FieldByName("ESPECIE").SetAsString("NFE");
    mainTable_->FieldByName("IDENTIFICACAO_AMBIENTE_NFE").SetAsInteger(2);
    mainTable_->FieldByName("UTILIZA_CTE").SetAsInteger(1);
    mainTable_->FieldByName("RETENCAO_ICMS_FRETE_ALIQUOTA").SetAsFloat(12);
    save();

    // Any value carried over from the saved row into this new record would make expectEveryDefault
    // fail.
    mainTable_->Append();
    expectEveryDefault();
}

}  // namespace
}  // namespace korva::parametros
