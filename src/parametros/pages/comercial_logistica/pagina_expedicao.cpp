/*
 * Builds the Expedição page as one property grid. Its rows are bound to the record's columns,
 * lookup queries feed its list rows, and three read-only button rows show and edit lists kept in
 * other tables. Every row change runs aplicaRegra, which hides, locks, clears or enables dependent
 * rows from a few fixed rules and from the kSubNiveis and kBotoes tables. The screen drives the
 * page through numbered steps. ContribuiExibicao refreshes visibility, lookup lists, sub-levels,
 * joined texts and buttons when a record is shown. ContribuiGravacao adds two checks that abort
 * the save. The exception and workstation dialogs save the record as needed first and reload the
 * joined texts when they close.
 */
#include "parametros/pages/comercial_logistica/pagina_expedicao.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "db/abort.h"
#include "db/field.h"
#include "framework/controls/property_grid.h"
#include "framework/handler_guard.h"
#include "framework/message_box.h"
#include "parametros/detail/sequencia_passos.h"
#include "parametros/pages/comercial_logistica/parametros_venda_detalhe_estacoes_trabalho_expedicao.h"
#include "parametros/pages/comercial_logistica/parametros_venda_detalhe_excecoes.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

using framework::DeclaracaoCategoria;
using framework::DeclaracaoLinha;
using framework::PropertyGridRow;
using framework::TipoLinha;

// Width passed to SetLarguraCabecalho for the grid's legend column.
constexpr int kLarguraCabecalho = 460;

// Names of the three button rows. They are bound to no column, so they do not follow the
// cxDBVerticalGrid1-plus-column pattern of linha().
const char* const kRowExcecoes = "VG_EXCECOES";
const char* const kRowCaixaria = "VG_ESTACOES_TRABALHO_CAIXARIA";
const char* const kRowCarneOsso = "VG_ESTACOES_TRABALHO_CARNE_OSSO";

// Shared by the two label-layout lookups, which run it on separate queries with separate data
// sources.
constexpr const char* kSqlLayoutEtiqueta =
    "select /*PRG#4512*/ ID_LAYOUT_EXP \"Código\", DESCRICAO \"Descrição\" from "
    "KORVA_VEN.LAYOUT_EXP WHERE ativo = 1";
constexpr const char* kSqlAutoTexto =
    "SELECT /*PRG#4512*/ A.ID_AUTO_TEXTO \"Código\", A.NOME \"Descrição\", A.ASSUNTO "
    "\"Assunto\" FROM KORVA.AUTO_TEXTO A WHERE A.ID_PROCESSO_NOTIFICACAO = 5 ORDER BY "
    "A.ID_AUTO_TEXTO";
constexpr const char* kSqlTipoMovimentacao =
    "SELECT /*PRG#4512*/ T.CODIGO_TIPO_MOVIMENTACAO \"Código\", T.DESCRICAO \"Descrição\", "
    "T.OPERACAO \"Operação\" FROM korva_mat.tipo_movimentacao T WHERE T.operacao = 'E' ORDER BY "
    "T.descricao";
constexpr const char* kSqlCamaras =
    "SELECT /*PRG#4512*/ C.descricao \"Descrição\", C.id_camara \"Código\" FROM KORVA_MAT.CAMARA C "
    "WHERE C.ativo = 1 ORDER BY C.descricao";
constexpr const char* kSqlLayout =
    "SELECT /*PRG#4512*/ L.descricao \"Descrição\", L.id_layout_exp \"Código\" FROM "
    "korva_ven.layout_exp L WHERE L.ativo = 1 AND L.novo_layout = 1 ORDER BY L.descricao";
// Lists the company's exempt products. CarregaTextos binds :codigo_empresa and joins the rows as
// CODE-DESCRIPTION separated by ';'.
constexpr const char* kSqlExcecoes =
    "SELECT /*PRG#4512*/ P.CODIGO_PRODUTO, P.DESCRICAO FROM korva_ven.parametro_expedicao_tendal "
    "T, "
    "korva_ven.produto P WHERE P.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO AND T.CODIGO_EMPRESA = "
    ":codigo_empresa ORDER BY P.CODIGO_PRODUTO";
// Aliases of the workstations allowed for Caixaria, read through textoJunto into the Caixaria
// button row.
constexpr const char* kSqlEstacoesCaixaria =
    "SELECT /*PRG#4512*/ B.NOME_ALIAS FROM korva_ven.parametros_estacao_expedicao E, "
    "korva_pcp.parametro_balanca B WHERE B.ID_PARAMETRO_BALANCA = E.ID_PARAMETRO_BALANCA AND "
    "E.CODIGO_EMPRESA = :codigo_empresa AND E.PERMITE_CAIXARIA = 1 ORDER BY B.NOME_ALIAS";
// Same as above for Carne com Osso, where the PERMITE_CARNE_COM_OSSO flag is 1.
constexpr const char* kSqlEstacoesCarneOsso =
    "SELECT /*PRG#4512*/ B.NOME_ALIAS FROM korva_ven.parametros_estacao_expedicao E, "
    "korva_pcp.parametro_balanca B WHERE B.ID_PARAMETRO_BALANCA = E.ID_PARAMETRO_BALANCA AND "
    "E.CODIGO_EMPRESA = :codigo_empresa AND E.PERMITE_CARNE_COM_OSSO = 1 ORDER BY B.NOME_ALIAS";

// Shown by LayoutEtiquetaClienteInformado when the print form is anything but N and no layout is
// chosen.
constexpr const char* kMensagemLayoutCliente =
    "O parâmetro \"Forma Impressão\" do Grupo \"Imprimir Etiqueta de Identificação do Cliente a "
    "cada caixa Expedida\" \nfoi marcado como Imprime Por Produto ou Por Usuário, mas não foi "
    "informado o layout da etiqueta. Por favor verifique!";
// Shown by VerificaCamaraSeparacao before it aborts the save.
constexpr const char* kMensagemCamara =
    "Ao marcar o parâmetro \"Utiliza Área de Separação\" é obrigatório informar o campo "
    "\"Câmara\".";

// The grid's row bound to a column is named after it.
std::string linha(const char* coluna) {
    // For example, TIPO_EXPEDICAO gives "cxDBVerticalGrid1TIPO_EXPEDICAO". aplicaRegra compares a
    // changed row's name against these names to pick its rule, so a row built without linha()
    // would match no rule.
    return std::string("cxDBVerticalGrid1") + coluna;
}

// A row that makes others editable while its value is not 0; on the user's change to 0 the
// governed rows turn read-only and `limpa` (if any) is cleared.
struct RegraSubNivel {
    const char* controle;
    std::vector<const char*> governadas;
    const char* limpa = nullptr;
};

// Matched by row name in aplicaRegra on a change, and applied to all rows at once by
// HabilitaDesabilitaSubNiveisExpedicao. LIMITE_DIAS_ENTREGA and TIPO_MOV_DEV_ARMAZEM are locked
// but never cleared. For example, setting UTILIZA_AREA_SEPARACAO to 0 locks ID_CAMARA_SEPARACAO
// and writes null to it.
const RegraSubNivel kSubNiveis[] = {
    {.controle = "TRAVA_DATA_VALIDADE_EXPEDICAO", .governadas = {"LIMITE_DIAS_ENTREGA"}},
    {.controle = "UTILIZA_REMESSA_ARMAZENAGEM",
     .governadas = {"DIRETORIO_ARQUIVO_ARMAZENAGEM", "TIPO_MOV_DEV_ARMAZEM"},
     .limpa = "DIRETORIO_ARQUIVO_ARMAZENAGEM"},
    {.controle = "UTILIZA_AREA_SEPARACAO",
     .governadas = {"ID_CAMARA_SEPARACAO"},
     .limpa = "ID_CAMARA_SEPARACAO"},
    {.controle = "UTILIZA_ETIQUETA_VEICULO",
     .governadas = {"ID_LAYOUT_ETQ_CAMINHAO"},
     .limpa = "ID_LAYOUT_ETQ_CAMINHAO"},
    {.controle = "TIPO_TAMANHO_CARRINHO",
     .governadas = {"QUANTIDADE_ITENS_CARRINHO"},
     .limpa = "QUANTIDADE_ITENS_CARRINHO"},
    {.controle = "TIPO_TAMANHO_ETIQUETA_LOTE",
     .governadas = {"QUANTIDADE_ITENS_ETQ_LOTE"},
     .limpa = "QUANTIDADE_ITENS_ETQ_LOTE"},
};

// A row whose value 1 enables the buttons of others.
struct RegraBotao {
    const char* controle;
    std::vector<const char*> linhas;
};

// These button rows are enabled only while their switch is exactly 1. The Caixaria and Carne com
// Osso rows share one switch.
const RegraBotao kBotoes[] = {
    {.controle = "CONFIRMA_PESO_EXPEDICAO_TENDAL", .linhas = {kRowExcecoes}},
    {.controle = "PERMISSAO_ESTACAO_EXPEDICAO", .linhas = {kRowCaixaria, kRowCarneOsso}},
};

// Categories with a pai nest under that category, and each parent appears before its children.
// catEmail sits two levels deep, with Divergência de Tara and Capacidade Excedida under it.
const std::vector<DeclaracaoCategoria> kCategorias = {
    {.nome = "catTipoExpedicao", .legenda = "Tipo Expedição"},
    {.nome = "catTipoBalanca", .legenda = "Tipo Balança"},
    {.nome = "catExecucaoFechamento", .legenda = "Execução Fechamento"},
    {.nome = "catOutros", .legenda = "Outros"},
    {.nome = "catPeso", .legenda = "Peso"},
    {.nome = "catEtiquetaCliente",
     .legenda = "Imprimir Etiqueta de Identificação do Cliente a cada caixa Expedida"},
    {.nome = "catControleLogistica", .legenda = "Controle Logística"},
    {.nome = "catEmail", .pai = "catControleLogistica", .legenda = "E-mail"},
    {.nome = "catDivergenciaTara", .pai = "catEmail", .legenda = "Divergência de Tara"},
    {.nome = "catCapacidadeExcedida", .pai = "catEmail", .legenda = "Capacidade Excedida"},
    {.nome = "catFifoFefo", .legenda = "Controle FIFO/ FEFO"},
    {.nome = "catArmazenagem", .legenda = "Armazenagem Terceiros"},
    {.nome = "catControleBalancao", .legenda = "Controle Balanção"},
    {.nome = "catBalancaoCarregamento",
     .pai = "catControleBalancao",
     .legenda = "Balanção X Carregamento"},
    {.nome = "catDiversos", .legenda = "Diversos"},
    {.nome = "catExpedicaoTendal", .legenda = "Expedição Tendal"},
    {.nome = "catSeparacao", .legenda = "Separação"},
    {.nome = "catOrdemSeparacao", .pai = "catSeparacao", .legenda = "Ordem Separação"},
    {.nome = "catEmbarque", .legenda = "Embarque"},
    {.nome = "catPermissaoEstacao", .legenda = "Permissão por Estação de Trabalho"},
};

// Display formats for numeric rows: two decimals for the percentage rows and three for the
// kilogram rows, which also give an explicit negative form.
constexpr const char* kPercentual = ",0.00";
constexpr const char* kQuilos = ",0.000;-,0.000";

// Each row builder names the row after its column with linha(), so aplicaRegra and the step
// lambdas can find it. The builders differ only in the row type and its one extra field.
DeclaracaoLinha chave(const char* categoria, const char* legenda, const char* coluna) {
    return {.nome = linha(coluna),
            .categoria = categoria,
            .legenda = legenda,
            .campo = coluna,
            .tipo = TipoLinha::Switch};
}

DeclaracaoLinha numero(const char* categoria, const char* legenda, const char* coluna,
                       const char* formato = "") {
    return {.nome = linha(coluna),
            .categoria = categoria,
            .legenda = legenda,
            .campo = coluna,
            .tipo = TipoLinha::Numero,
            .formato = formato};
}

DeclaracaoLinha radio(const char* categoria, const char* legenda, const char* coluna,
                      std::vector<framework::OpcaoLinha> opcoes) {
    return {.nome = linha(coluna),
            .categoria = categoria,
            .legenda = legenda,
            .campo = coluna,
            .tipo = TipoLinha::Radio,
            .opcoes = std::move(opcoes)};
}

DeclaracaoLinha lista(const char* categoria, const char* legenda, const char* coluna,
                      db::DataSource* fonte) {
    return {.nome = linha(coluna),
            .categoria = categoria,
            .legenda = legenda,
            .campo = coluna,
            .tipo = TipoLinha::Lookup,
            .lista = fonte};
}

DeclaracaoLinha texto(const char* categoria, const char* legenda, const char* coluna) {
    return {.nome = linha(coluna),
            .categoria = categoria,
            .legenda = legenda,
            .campo = coluna,
            .tipo = TipoLinha::Texto};
}

DeclaracaoLinha spin(const char* categoria, const char* legenda, const char* coluna) {
    return {.nome = linha(coluna),
            .categoria = categoria,
            .legenda = legenda,
            .campo = coluna,
            .tipo = TipoLinha::Spin};
}

// A read-only row showing a composed list, with the button that edits it.
DeclaracaoLinha botao(const char* nome, const char* categoria, const char* legenda,
                      const char* dica) {
    // Has no campo, so the row is not bound to a column. Its text comes from CarregaTextos and its
    // button from OnButtonClick.
    return {.nome = nome,
            .categoria = categoria,
            .legenda = legenda,
            .tipo = TipoLinha::Botao,
            .dica = dica};
}

// Integer value of a governing column; a text that is not a number counts as 0.
long long inteiro(const db::Field& campo) {
    // For example: null gives 0, the number 1 gives 1, the text "1" gives 1, and "12abc" gives 12
    // because stoll stops at the first non-digit. "S" gives 0 because stoll throws and the catch
    // returns 0.
    const db::Value valor = campo.AsVariant();
    if (valor.isNull()) return 0;
    if (valor.isNumber()) return valor.toInt();
    try {
        return std::stoll(valor.toText());
    } catch (...) {
        return 0;
    }
}

}  // namespace

// Each lookup query uses the record's connection. Each DS_ data source wraps the query of the same
// name and is handed to the list rows built below.
PaginaExpedicao::PaginaExpedicao(QWidget& folha, RegistroDetalhe& registro)
    : QObject(&folha),
      Q_LayoutEtiqueta(registro.Registro().GetConnection()),
      Q_LayoutEtiquetaClienteOsso(registro.Registro().GetConnection()),
      Q_AutoTexto(registro.Registro().GetConnection()),
      Q_TipoMovimentacao(registro.Registro().GetConnection()),
      Q_Camaras(registro.Registro().GetConnection()),
      Q_Layout(registro.Registro().GetConnection()),
      DS_LayoutEtiqueta(&Q_LayoutEtiqueta),
      DS_LayoutEtiquetaClienteOsso(&Q_LayoutEtiquetaClienteOsso),
      DS_AutoTexto(&Q_AutoTexto),
      DS_TipoMovimentacao(&Q_TipoMovimentacao),
      DS_Camaras(&Q_Camaras),
      DS_Layout(&Q_Layout),
      Q_ExcecoesExpedicao(registro.Registro().GetConnection()),
      folha_(folha),
      registro_(registro) {
    setObjectName(QStringLiteral("PaginaExpedicao"));
    const std::pair<db::Query*, const char*> listas[] = {
        {&Q_LayoutEtiqueta, "Q_LayoutEtiqueta"},
        {&Q_LayoutEtiquetaClienteOsso, "Q_LayoutEtiquetaClienteOsso"},
        {&Q_AutoTexto, "Q_AutoTexto"},
        {&Q_TipoMovimentacao, "Q_TipoMovimentacao"},
        {&Q_Camaras, "Q_Camaras"},
        {&Q_Layout, "Q_Layout"},
        {&Q_ExcecoesExpedicao, "Q_ExcecoesExpedicao"},
    };
    for (const auto& [query, nome] : listas) query->SetName(nome);
    Q_LayoutEtiqueta.SetSQLText(kSqlLayoutEtiqueta);
    // Both label-layout lists run the same SQL on separate queries, so each list row has its own
    // data source.
    Q_LayoutEtiquetaClienteOsso.SetSQLText(kSqlLayoutEtiqueta);
    Q_AutoTexto.SetSQLText(kSqlAutoTexto);
    Q_TipoMovimentacao.SetSQLText(kSqlTipoMovimentacao);
    Q_Camaras.SetSQLText(kSqlCamaras);
    Q_Layout.SetSQLText(kSqlLayout);
    Q_ExcecoesExpedicao.SetSQLText(kSqlExcecoes);

    const char* tipoExp = "catTipoExpedicao";
    const char* outros = "catOutros";
    const char* etiqueta = "catEtiquetaCliente";
    const char* balancao = "catBalancaoCarregamento";
    const char* ordem = "catOrdemSeparacao";
    // Rows are declared category by category, with each governed row right after its switch. Radio
    // options store either letters, which aplicaRegra compares as text, or integers, which it
    // reads through inteiro.
    const std::vector<DeclaracaoLinha> linhas = {
        radio(tipoExp, "Tipo Expedição", "TIPO_EXPEDICAO", {{"Leitor", "L"}, {"Balança", "B"}}),
        chave(tipoExp, "Utiliza Etiqueta Rastreabilidade", "UTILIZA_ETIQUETA_RAST"),
        radio("catTipoBalanca", "Tipo Balança", "TIPO_BALANCA_EXPEDICAO",
              {{"Líder", "L"}, {"Toledo", "T"}}),
        radio("catExecucaoFechamento", "Execução Fechamento", "FECHAMENTO_EXPEDICAO",
              {{"Expedição", "E"}, {"Faturamento", "F"}}),
        chave("catExecucaoFechamento", "Utiliza Controle de Certificado", "UTILIZA_CONTROLE_CSN"),
        chave(outros, "Imprime Etiqueta Automático", "IMPRESSAO_ETIQUETA_AUTOMATICO"),
        chave(outros,
              "Exibe Opção \"Não Aceita o Produto e Encerra\", nas Mensagens de Peso fora do "
              "limite",
              "EXIBE_OPCAO_NAO_ACEITA_ENCERRA"),
        chave(outros, "Imprime o Peso Bruto no Romaneio de Expedição",
              "IMPRIME_PESO_BRUTO_ROMANEIO"),
        chave(outros, "Solicita Placa do Caminhão na Expedição", "SOLICITA_PLACA_EXPEDICAO"),
        chave(outros,
              "Bloqueia Expedição de Produtos com Data Validade inferior ao prazo de entrega",
              "TRAVA_DATA_VALIDADE_EXPEDICAO"),
        spin(outros, "A partir de quantos dias:", "LIMITE_DIAS_ENTREGA"),
        chave(outros, "Expede Produto de Terceiro", "EXPEDE_PRODUTO_TERCEIRO"),
        chave(outros, "Validar Data Produção", "UTILIZA_DATA_PRODUCAO_RECEPCAO"),
        chave(outros, "Desabilitar Estabilização Balança na Pesagem  Manual",
              "DESAB_ESTABILIZACAO_PESAGEM"),
        chave(outros, "Imprimir Data de Abate na Expedição", "IMPRIMIR_DATA_ABATE_ETIQUETA"),
        chave(outros, "Validar Sexo do Produto com Etiqueta da Rastreabilidade",
              "VALIDAR_SEXO_PRODUTO_EXPEDICAO"),
        chave(outros, "Informar Data Abate na Expedição por Balança", "SOLICITA_DATA_ABATE"),
        chave(outros, "Manter Marcado \"F4 - Leitura Etiqueta\" na Expedição após cada Pesagem",
              "MANTER_MARCADO_F4_EXPEDICAO"),
        chave(outros, "Imprimir os Itens da Composição no Relatório de Conferência Expedição",
              "EXIBE_PROD_EXPEDICAO"),
        chave(outros, "Imprimir itens \"Pai\" da composição no Mapa Entrega/Comprovante Entrega",
              "EXIBE_PROD_PAI_COMPOSICAO"),
        chave(outros, "Revalidar Valor Pedido Mínimo no Encerramento da Expedição",
              "REVALIDAR_VALOR_PEDIDO_MIN_EXP"),
        chave(outros, "Ativar o processo simplificado de expedição manual no faturamento",
              "EXPEDICAO_MANUAL_SIMPLIFICADA"),
        numero("catPeso", "Mínimo (%)", "PESO_MINIMO_EXPEDICAO", kPercentual),
        numero("catPeso", "Máximo (%)", "PESO_MAXIMO_EXPEDICAO", kPercentual),
        numero("catPeso", "Limite (%)", "PESO_LIMITE_EXPEDICAO", kPercentual),
        radio(etiqueta, "Forma de Impressão", "IMPRIME_ETQ_CLIENTE_EXPEDICAO",
              {{"Não Imprime", "N"},
               {"Conforme Cadastro do Produto", "P"},
               {"Conforme Opção do Usuário (Manual)", "U"}}),
        lista(etiqueta, "Layout Etiqueta", "LAYOUT_ETQ_CLIENTE_EXPEDICAO", &DS_LayoutEtiqueta),
        chave(etiqueta, "Utiliza Layout Específico para Carne com Osso",
              "UTILIZA_LAYOUT_CARNE_OSSO_EXP"),
        lista(etiqueta, "Layout Etiqueta", "LAYOUT_CLIENTE_CARNE_OSSO",
              &DS_LayoutEtiquetaClienteOsso),
        lista("catDivergenciaTara", "Auto Texto", "ID_AUTO_TEXTO_TARA_LOGISTICA", &DS_AutoTexto),
        texto("catDivergenciaTara", "Destinatário", "EMAIL_DEST_TARA_LOGISTICA"),
        lista("catCapacidadeExcedida", "Auto Texto", "ID_AUTO_TEXTO_EXPED_LOGISTICA",
              &DS_AutoTexto),
        texto("catCapacidadeExcedida", "Destinatário", "EMAIL_DEST_EXPED_LOGISTICA"),
        numero("catFifoFefo", "Quantidade dias Alerta", "DIAS_ALERTA_PEPS"),
        numero("catFifoFefo", "Quantidade dias Bloqueio", "DIAS_BLOQUEIO_PEPS"),
        chave("catFifoFefo", "Considerar caixas de devoluções no controle",
              "INCLUIR_DEVOLUCAO_PEPS"),
        lista("catArmazenagem", "Mov. Entrada Estoque Armazem", "TIPO_MOV_ARMAZENAGEM",
              &DS_TipoMovimentacao),
        chave("catArmazenagem", "Remessa Armazenagem Central Logística",
              "UTILIZA_REMESSA_ARMAZENAGEM"),
        texto("catArmazenagem", "Diretório Padrão Troca Arquivos", "DIRETORIO_ARQUIVO_ARMAZENAGEM"),
        lista("catArmazenagem", "Mov. Devolução Estoque Armazenagem", "TIPO_MOV_DEV_ARMAZEM",
              &DS_TipoMovimentacao),
        numero(balancao, "Limite Peso Menor (Kg)", "PESO_MINIMO_BALANCAO", kQuilos),
        numero(balancao, "Limite Peso Maior (Kg)", "PESO_MAXIMO_BALANCAO", kQuilos),
        numero(balancao, "Limite Tara Maior (Kg)", "TARA_MAXIMA_BALANCAO", kQuilos),
        numero(balancao, "Limite Tara Menor (Kg)", "TARA_MINIMA_BALANCAO", kQuilos),
        numero(balancao, "Peso Médio Pallet (Kg)", "PESO_MEDIO_PALLET", kQuilos),
        numero(balancao, "Peso Médio Gancho (Kg)", "PESO_MEDIO_GANCHO", kQuilos),
        numero("catDiversos", "Tolerância Tara (%)", "PERCENTUAL_TOLERANCIA_TARA", kPercentual),
        numero("catDiversos", "Tolerância Carga sobre Capacidade (%)",
               "PERCENTUAL_TOLERANCIA_CARGA", kPercentual),
        chave("catDiversos", "Permite Selecionar a Pesagem em mais de um Romaneio",
              "PERMITE_PESAGEM_MULT_ROMANEIO"),
        chave("catExpedicaoTendal", "Utilizar Confirmação de Peso na Expedição de Tendal",
              "CONFIRMA_PESO_EXPEDICAO_TENDAL"),
        botao(kRowExcecoes, "catExpedicaoTendal", "Exceções", "Incluir exeções"),
        chave(ordem, "Utiliza Área de Separação", "UTILIZA_AREA_SEPARACAO"),
        lista(ordem, "Câmara", "ID_CAMARA_SEPARACAO", &DS_Camaras),
        chave(ordem, "Dividir Processo de Separação (Peso Fixo e Variável)",
              "DIVIDIR_PROCESSO_SEPARACAO"),
        chave(ordem, "Dividir processo por Grupo de Separação", "DIVIDIR_SEPARACAO_POR_GRUPO"),
        lista(ordem, "Layout Etiqueta Carrinho", "ID_LAYOUT_ETQ_CARRINHO", &DS_Layout),
        lista(ordem, "Layout Etiqueta Cliente", "ID_LAYOUT_ETQ_CLIENTE", &DS_Layout),
        radio(ordem, "Tamanho Carrinho (Peso Fixo)", "TIPO_TAMANHO_ETIQUETA_LOTE",
              {{"Único", 0}, {"A Cada", 1}}),
        spin(ordem, "Quantidade (Ítens)", "QUANTIDADE_ITENS_ETQ_LOTE"),
        radio(ordem, "Separação de Produtos por Lote", "SEPARACAO_PRODUTOS_POR_LOTE",
              {{"Somente codbar EAN", 0}, {"Codbar EAN ou Manual", 1}, {"Somente Manual", 2}}),
        radio(ordem, "Tamanho Carrinho (Peso Variável)", "TIPO_TAMANHO_CARRINHO",
              {{"Único", 0}, {"A Cada", 1}}),
        spin(ordem, "Quantidade (Ítens)", "QUANTIDADE_ITENS_CARRINHO"),
        chave("catEmbarque", "Utiliza etiqueta de Identificação do Veículo",
              "UTILIZA_ETIQUETA_VEICULO"),
        lista("catEmbarque", "Layout Etiqueta", "ID_LAYOUT_ETQ_CAMINHAO", &DS_Layout),
        radio("catEmbarque", "Forma Conferência", "FORMA_CONFERENCIA_EMBARQUE",
              {{"Contagem", 0}, {"Leitura de Etiquetas", 1}}),
        chave("catPermissaoEstacao", "Utiliza Permissão por Estação de Trabalho",
              "PERMISSAO_ESTACAO_EXPEDICAO"),
        botao(kRowCaixaria, "catPermissaoEstacao", "Estações de Trabalho Caixaria",
              "Incluir Estações de Trabalho"),
        botao(kRowCarneOsso, "catPermissaoEstacao", "Estações de Trabalho Carne com Osso",
              "Incluir Estações de Trabalho"),
    };

    cxDBVerticalGrid1 = new framework::DBPropertyGrid(&folha);
    cxDBVerticalGrid1->setObjectName(QStringLiteral("cxDBVerticalGrid1"));
    // Declare must run first: the Linha() lookups and the OnChange and OnButtonClick assignments
    // below need the rows to exist.
    cxDBVerticalGrid1->Declara(kCategorias, linhas);
    cxDBVerticalGrid1->SetLarguraCabecalho(kLarguraCabecalho);
    cxDBVerticalGrid1->SetDataSource(&registro.FonteRegistro());
    // Every row, including the button rows, reports its changes to aplicaRegra, which does nothing
    // for rows that no rule names.
    for (PropertyGridRow* row : cxDBVerticalGrid1->Linhas()) {
        row->OnChange = [this](PropertyGridRow& mudou) { aplicaRegra(mudou); };
    }
    // acao adapts a no-argument handler to the row's button callback and runs it through
    // RunHandler.
    auto acao = [](std::function<void()> f) {
        return [f = std::move(f)](PropertyGridRow&) { framework::RunHandler(f); };
    };
    // Marked read-only so their joined text changes only through the dialogs and CarregaTextos.
    for (const char* nome : {kRowExcecoes, kRowCaixaria, kRowCarneOsso}) {
        cxDBVerticalGrid1->Linha(nome).DefineSomenteLeitura(true);
    }
    cxDBVerticalGrid1->Linha(kRowExcecoes).OnButtonClick =
        acao([this] { VG_EXCECOESButtonClick(); });
    cxDBVerticalGrid1->Linha(kRowCaixaria).OnButtonClick =
        acao([this] { EstacoesTrabalhoButtonClick(TipoEstacaoExpedicao::Caixaria); });
    cxDBVerticalGrid1->Linha(kRowCarneOsso).OnButtonClick =
        acao([this] { EstacoesTrabalhoButtonClick(TipoEstacaoExpedicao::CarneComOsso); });

    btnExpandir = new QPushButton(QStringLiteral("Expandir Ítens"), &folha);
    btnExpandir->setObjectName(QStringLiteral("btnExpandir"));
    btnRetrair = new QPushButton(QStringLiteral("Retrair Ítens"), &folha);
    btnRetrair->setObjectName(QStringLiteral("btnRetrair"));
    // The buttons open or close every category of the grid.
    connect(btnExpandir, &QPushButton::clicked, this, [this] { cxDBVerticalGrid1->ExpandeTudo(); });
    connect(btnRetrair, &QPushButton::clicked, this, [this] { cxDBVerticalGrid1->RetraiTudo(); });

    auto* layout = new QVBoxLayout(&folha);
    layout->addWidget(cxDBVerticalGrid1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnExpandir);
    botoes->addWidget(btnRetrair);
    botoes->addStretch();
    layout->addLayout(botoes);
}

PaginaExpedicao::~PaginaExpedicao() {
    // Detaches the grid from the record's data source before the page's members are destroyed.
    cxDBVerticalGrid1->SetDataSource(nullptr);
}

void PaginaExpedicao::aplicaRegra(const PropertyGridRow& mudou) {
    db::Query& registro = registro_.Registro();
    auto valor = [&](const char* coluna) { return inteiro(registro.FieldByName(coluna)); };
    auto texto = [&](const char* coluna) { return registro.FieldByName(coluna).AsString(); };
    auto row = [&](const char* coluna) -> PropertyGridRow& {
        return cxDBVerticalGrid1->Linha(linha(coluna));
    };
    const std::string& nome = mudou.Nome();

    // The fixed rules come first. For example, choosing L hides UTILIZA_ETIQUETA_RAST and writes 0
    // to it; choosing B shows it again without changing its value.
    if (nome == linha("TIPO_EXPEDICAO")) {
        const bool leitor = texto("TIPO_EXPEDICAO") == "L";
        row("UTILIZA_ETIQUETA_RAST").DefineVisivel(!leitor);
        if (leitor) registro_.Escreve("UTILIZA_ETIQUETA_RAST", db::Value(0));
    } else if (nome == linha("UTILIZA_ETIQUETA_RAST")) {
        // Only a value of exactly 1 shows the sex-validation row. Any other value hides it and
        // writes 0 to it.
        const bool rastreia = valor("UTILIZA_ETIQUETA_RAST") == 1;
        row("VALIDAR_SEXO_PRODUTO_EXPEDICAO").DefineVisivel(rastreia);
        if (!rastreia) registro_.Escreve("VALIDAR_SEXO_PRODUTO_EXPEDICAO", db::Value(0));
    } else if (nome == linha("TIPO_BALANCA_EXPEDICAO") || nome == linha("FECHAMENTO_EXPEDICAO")) {
        registro_.Escreve("IMPRESSAO_ETIQUETA_AUTOMATICO",
                          db::Value(texto("TIPO_BALANCA_EXPEDICAO") != "L" ? 1 : 0));
    }
    // Any nonzero value unlocks. For example, the radio value 1 (A Cada) unlocks the quantity, and
    // 0 (Único) locks it and writes null to it.
    for (const RegraSubNivel& regra : kSubNiveis) {
        if (nome != linha(regra.controle)) continue;
        const bool ligado = valor(regra.controle) != 0;
        for (const char* governada : regra.governadas) row(governada).DefineSomenteLeitura(!ligado);
        if (!ligado && regra.limpa) registro_.Escreve(regra.limpa, db::Value{});
    }
    // Button rows use == 1, a stricter test than the sub-levels' != 0, so a value of 2 unlocks a
    // sub-level but not a button.
    for (const RegraBotao& regra : kBotoes) {
        if (nome != linha(regra.controle)) continue;
        for (const char* botaoLinha : regra.linhas) {
            cxDBVerticalGrid1->Linha(botaoLinha).HabilitaBotao(valor(regra.controle) == 1);
        }
    }
}

// Applies every sub-level lock from the stored values without clearing anything. It does nothing
// while the record query is closed. Of the button rows it sets only the exceptions row; step 42
// sets all three.
void PaginaExpedicao::HabilitaDesabilitaSubNiveisExpedicao() {
    db::Query& registro = registro_.Registro();
    if (!registro.Active()) return;
    for (const RegraSubNivel& regra : kSubNiveis) {
        const bool ligado = inteiro(registro.FieldByName(regra.controle)) != 0;
        for (const char* governada : regra.governadas) {
            cxDBVerticalGrid1->Linha(linha(governada)).DefineSomenteLeitura(!ligado);
        }
    }
    cxDBVerticalGrid1->Linha(kRowExcecoes)
        .HabilitaBotao(inteiro(registro.FieldByName("CONFIRMA_PESO_EXPEDICAO_TENDAL")) == 1);
}

// Runs sql once on a fresh query and joins the rows as coluna1 or coluna1-coluna2, separated by
// ';'. For example, aliases A and B give "A;B", and no rows give an empty string.
QString PaginaExpedicao::textoJunto(const char* sql, const char* coluna1, const char* coluna2) {
    db::Query query(registro_.Registro().GetConnection());
    query.SetSQLText(sql);
    const db::Value empresa = registro_.CodigoEmpresa();
    // A null company binds null, which matches no row, so a record without a company gets an empty
    // text.
    query.ParamByName("codigo_empresa")
        .SetValue(empresa.isNull() ? db::Value{} : db::Value(empresa.toInt()));
    query.Open();
    QStringList partes;
    for (query.First(); !query.Eof(); query.Next()) {
        QString parte = QString::fromStdString(query.FieldByName(coluna1).AsString());
        if (coluna2) {
            parte +=
                QStringLiteral("-") + QString::fromStdString(query.FieldByName(coluna2).AsString());
        }
        partes << parte;
    }
    return partes.join(QLatin1Char(';'));
}

void PaginaExpedicao::CarregaTextos() {
    // Each record gets its own text: a company without exempt products shows none, never
    // the text of the company shown before.
    TextoExcecoesExpedicao.clear();
    // Closing before rebinding makes Open run again with the current company instead of keeping
    // the previous result.
    Q_ExcecoesExpedicao.Close();
    const db::Value empresa = registro_.CodigoEmpresa();
    Q_ExcecoesExpedicao.ParamByName("codigo_empresa")
        .SetValue(empresa.isNull() ? db::Value{} : db::Value(empresa.toInt()));
    Q_ExcecoesExpedicao.Open();
    QStringList produtos;
    for (Q_ExcecoesExpedicao.First(); !Q_ExcecoesExpedicao.Eof(); Q_ExcecoesExpedicao.Next()) {
        produtos << QString::fromStdString(
                        Q_ExcecoesExpedicao.FieldByName("CODIGO_PRODUTO").AsString()) +
                        QStringLiteral("-") +
                        QString::fromStdString(
                            Q_ExcecoesExpedicao.FieldByName("DESCRICAO").AsString());
    }
    TextoExcecoesExpedicao = produtos.join(QLatin1Char(';'));
    // Button rows get their text directly because they are bound to no column.
    cxDBVerticalGrid1->Linha(kRowExcecoes).DefineTexto(TextoExcecoesExpedicao);
    cxDBVerticalGrid1->Linha(kRowCaixaria)
        .DefineTexto(textoJunto(kSqlEstacoesCaixaria, "NOME_ALIAS", nullptr));
    cxDBVerticalGrid1->Linha(kRowCarneOsso)
        .DefineTexto(textoJunto(kSqlEstacoesCarneOsso, "NOME_ALIAS", nullptr));
}

void PaginaExpedicao::VG_EXCECOESButtonClick() {
    // Returns silently unless the switch is exactly 1, the same test that enables this button.
    if (inteiro(registro_.Registro().FieldByName("CONFIRMA_PESO_EXPEDICAO_TENDAL")) != 1) return;
    // Exempt products belong to a stored company: a record never saved is saved first,
    // with all the checks of the screen's save.
    registro_.GravaRegistroNovo();
    {
        // The dialog is scoped so it is destroyed before the texts reload.
        TF_ParametrosVendaDetalheExcecoes dialogo(registro_, folha_.window());
        dialogo.AbreLista();
        dialogo.exec();
    }
    // Reloads all three texts so the row shows what the dialog wrote.
    CarregaTextos();
}

void PaginaExpedicao::EstacoesTrabalhoButtonClick(TipoEstacaoExpedicao tipo) {
    if (inteiro(registro_.Registro().FieldByName("PERMISSAO_ESTACAO_EXPEDICAO")) != 1) return;
    // Unlike the exceptions button, this saves only a record in edit, and editing continues
    // afterwards.
    if (registro_.EmEdicao()) registro_.GravaEContinuaEditando();
    {
        TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao dialogo(registro_, tipo,
                                                                   folha_.window());
        dialogo.AbreLista();
        dialogo.exec();
    }
    CarregaTextos();
}

void PaginaExpedicao::Ativa() const {
    // Walks up from the sheet to the nearest QTabWidget and selects the sheet in it. Only that tab
    // widget is switched, and nothing changes if there is none.
    for (QWidget* pai = folha_.parentWidget(); pai; pai = pai->parentWidget()) {
        if (auto* paginas = qobject_cast<QTabWidget*>(pai)) {
            paginas->setCurrentWidget(&folha_);
            return;
        }
    }
}

bool PaginaExpedicao::LayoutEtiquetaClienteInformado() {
    const db::Query& registro = registro_.Registro();
    // Returns true when the record is closed, when the print form is N, or when a layout is set.
    // Otherwise it warns, shows the page, focuses the layout row if the grid is enabled and
    // visible, and returns false so the caller can abort.
    if (!registro.Active()) return true;
    if (registro.FieldByName("IMPRIME_ETQ_CLIENTE_EXPEDICAO").AsString() == "N" ||
        !registro.FieldByName("LAYOUT_ETQ_CLIENTE_EXPEDICAO").IsNull()) {
        return true;
    }
    framework::MensagemAviso(QString::fromUtf8(kMensagemLayoutCliente));
    Ativa();
    if (cxDBVerticalGrid1->isEnabled() && cxDBVerticalGrid1->isVisible()) {
        cxDBVerticalGrid1->FocaLinha(linha("LAYOUT_ETQ_CLIENTE_EXPEDICAO"));
    }
    return false;
}

void PaginaExpedicao::VerificaCamaraSeparacao() {
    const db::Query& registro = registro_.Registro();
    // Returns without action unless area separation is exactly 1 and no chamber is set. In that
    // case it warns, shows the page and aborts the save through db::Abort.
    if (inteiro(registro.FieldByName("UTILIZA_AREA_SEPARACAO")) != 1 ||
        !registro.FieldByName("ID_CAMARA_SEPARACAO").IsNull()) {
        return;
    }
    framework::MensagemAviso(QString::fromUtf8(kMensagemCamara));
    Ativa();
    db::Abort();
}

void PaginaExpedicao::reabreListas(std::initializer_list<db::Query*> listas) {
    // Close followed by Open reruns each lookup, so the lists pick up rows added since they were
    // last opened.
    for (db::Query* query : listas) {
        query->Close();
        query->Open();
    }
}

void PaginaExpedicao::AoMostrarPagina() const {
    // Opens every category each time the page is shown.
    cxDBVerticalGrid1->ExpandeTudo();
}

void PaginaExpedicao::ContribuiExibicao(SequenciaPassos& passos) {
    // The step numbers place these actions among other pages' steps in the display sequence, so
    // the texts of step 40 load after the lookups of step 39. This step shows the traceability row
    // only for B and, unlike aplicaRegra, writes nothing to the record.
    passos.Adiciona(8, "Expedição: linha da etiqueta de rastreabilidade", [this] {
        const db::Query& registro = registro_.Registro();
        cxDBVerticalGrid1->Linha(linha("UTILIZA_ETIQUETA_RAST"))
            .DefineVisivel(registro.Active() &&
                           registro.FieldByName("TIPO_EXPEDICAO").AsString() == "B");
    });
    passos.Adiciona(12, "Expedição: layouts de etiqueta", [this] {
        reabreListas({&Q_LayoutEtiqueta, &Q_LayoutEtiquetaClienteOsso});
    });
    passos.Adiciona(37, "Expedição: sub-níveis",
                    [this] { HabilitaDesabilitaSubNiveisExpedicao(); });
    passos.Adiciona(39, "Expedição: listas da grade", [this] {
        reabreListas({&Q_AutoTexto, &Q_TipoMovimentacao, &Q_Camaras, &Q_Layout});
    });
    passos.Adiciona(40, "Expedição: exceções e estações", [this] { CarregaTextos(); });
    // Sets all three button rows from the stored switches, each requiring exactly 1. It does
    // nothing while the record query is closed.
    passos.Adiciona(42, "Expedição: botões das exceções e das estações", [this] {
        const db::Query& registro = registro_.Registro();
        if (!registro.Active()) return;
        cxDBVerticalGrid1->Linha(kRowExcecoes)
            .HabilitaBotao(inteiro(registro.FieldByName("CONFIRMA_PESO_EXPEDICAO_TENDAL")) == 1);
        const bool estacoes = inteiro(registro.FieldByName("PERMISSAO_ESTACAO_EXPEDICAO")) == 1;
        cxDBVerticalGrid1->Linha(kRowCaixaria).HabilitaBotao(estacoes);
        cxDBVerticalGrid1->Linha(kRowCarneOsso).HabilitaBotao(estacoes);
    });
}

void PaginaExpedicao::ContribuiGravacao(SequenciaPassos& passos) {
    // Steps 6 and 7 stop the save before any later step runs; each check warns and switches to
    // this page first.
    passos.Adiciona(6, "Expedição: layout da etiqueta do cliente", [this] {
        if (!LayoutEtiquetaClienteInformado()) db::Abort();
    });
    passos.Adiciona(7, "Expedição: câmara da área de separação",
                    [this] { VerificaCamaraSeparacao(); });
}

}  // namespace korva::parametros
