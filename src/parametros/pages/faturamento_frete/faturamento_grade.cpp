/*
 * Builds and drives the billing parameter grid: a property grid bound to the record's data source,
 * with rows declared from tables of switch rules and code-row descriptors. Every row change goes
 * to aoMudar, which applies the switch rules, the departure-time check and the validation of typed
 * codes. The buttons of the code rows open the global lookup and write the chosen code and its
 * description. The show and alteration sequence calls the public row rules through
 * ContribuiExibicao, and the page opens the two lookup lists through AoMostrarPagina.
 */
#include "parametros/pages/faturamento_frete/faturamento_grade.h"

#include <optional>
#include <stdexcept>
#include <vector>

#include "db/abort.h"
#include "db/datetime.h"
#include "db/field.h"
#include "framework/controls/property_grid.h"
#include "framework/handler_guard.h"
#include "framework/lookup/pesquisa_global.h"
#include "framework/message_box.h"
#include "module/routines.h"
#include "parametros/detail/sequencia_passos.h"
#include "parametros/patterns/registro_detalhe.h"
#include "parametros/registro/record_queries.h"

namespace korva::parametros {

// Starts as "N", so the first typed code is validated; validaDigitado reads it, and only "N" lets
// the check run.
std::string IgnoraValidacaoGradeFaturamento = "N";

namespace {

using framework::DeclaracaoCategoria;
using framework::DeclaracaoLinha;
using framework::OpcaoLinha;
using framework::PropertyGridRow;
using framework::TipoLinha;

// Width of the legend column of the grid.
constexpr int kLarguraCabecalho = 450;
// Prefix of every row name; linha() joins it to a column name.
constexpr const char* kGrade = "DBVerticalGrid_Faturamento";
constexpr const char* kCategoriaFaturamento = "DBVerticalGrid_FaturamentoCategoryRow1";
constexpr const char* kCategoriaProduto = "DBVerticalGrid_FaturamentoCategoryRow2";
constexpr const char* kCategoriaExpedicao = "DBVerticalGrid_FaturamentoCategoryRow3";

// Feeds the lookup list of the TIPO_CARGA row through DS_TipoCarga.
constexpr const char* kSqlTipoCarga = "select /*PRG#4512*/ * from korva_fis.v_tipo_carga";
// The list behind SEQ_PRODUTO_PREDOMINANTE; the row stores sequencial_produto and shows the
// "Código" column beside it.
constexpr const char* kSqlProdutoPredominante =
    "select /*PRG#4512*/ codigo_produto \"Código\", descricao \"Descrição\", sequencial_produto "
    "from korva_ven.v_produto where ativo = 'D'";

// Shown by horaSaida when manual departure time is chosen but the billing method check refuses it.
constexpr const char* kMensagemHoraSaida =
    "Informar manualmente o horário de saída é permitido somente quando o método de faturamente "
    "for \"M\"";

// Row name for a column, e.g. linha("TIPO_CARGA") gives "DBVerticalGrid_FaturamentoTIPO_CARGA";
// the grid finds rows by this name.
std::string linha(const char* coluna) {
    return std::string(kGrade) + coluna;
}

// What a governed row's value becomes when its switch is turned off while editing.
enum class AoDesligar { Mantem, Limpa, Zera };

// A switch that makes the row under it editable while it is not 0.
struct RegraDependente {
    // Column of the switch; the rule runs when the changed row's name is linha(chave).
    const char* chave;
    // Column of the governed row, whose read-only state follows the switch.
    const char* filha;
    bool limpaAoLigar = false;       // the number is typed afresh
    bool dataPadraoAoLigar = false;  // an empty date becomes today minus 10 days
    AoDesligar aoDesligar = AoDesligar::Mantem;
};

// Read by regraDependente on every row change; each switch is listed once, so at most one rule
// matches a change.
const RegraDependente kDependentes[] = {
    {.chave = "IMPRIME_CANHOTO_PENDENTE_FAT",
     .filha = "CANHOTO_PENDENTE_DIAS",
     .limpaAoLigar = true},
    {.chave = "ATIVAR_CONTROLE_DT_FATURAMENTO",
     .filha = "DATA_INICIO_CONTROLE_FAT",
     .dataPadraoAoLigar = true,
     .aoDesligar = AoDesligar::Limpa},
    {.chave = "UTILIZA_FATURAMENTO_COTA",
     .filha = "NAO_UTILIZA_CONTA_ESPECPADRAO",
     .aoDesligar = AoDesligar::Zera},
    {.chave = "COTA_FATURAMENTO_ATE",
     .filha = "COTA_QUANTIDADE_DIAS",
     .aoDesligar = AoDesligar::Limpa},
};

// Subtracted from today's date serial, e.g. serial 45000 for today gives 44990 as the default
// start date.
constexpr int kDiasAntesControleFaturamento = 10;

// A row that picks a code: the lookup behind its button, and the check of a typed text.
struct LinhaCodigo {
    // Also the row's name suffix, so aoMudar and validaDigitado match a change to this descriptor
    // by it.
    const char* exibida;  // the column the row shows and takes typed text into
    // The button: lookup text, result column, comparison and search column.
    const char* pesquisa;
    // These three numbers go to the lookup dialog's Open call in escolhe, in the order result
    // column, search column, comparison.
    int colunaResultado;
    int comparacao;
    int colunaBusca;
    // On a chosen value: `escolhida` := the value, `descrita` := its description.
    const char* escolhida;
    const char* descrita;
    // Table, description column, key column and extra condition passed to module::RetornaCampo to
    // fetch the description of a chosen value.
    const char* tabela;
    const char* colunaDescricao;
    const char* colunaChave;
    const char* condicao;
    bool chaveTexto;
    // A typed text: the query (its one parameter is the text), the warning, the column a
    // refusal empties, and the columns written from the row found (record, query).
    const char* sqlDigitado;
    // Name of the query parameter that receives the typed text.
    const char* parametro;
    const char* mensagem;
    const char* limpa;
    // Pairs of (record column, query column) copied from the found row, so a typed description
    // also fills the code.
    std::vector<std::pair<const char*, const char*>> escritas;
};

// Passed as the condition of the description lookup, so a term picked by button is checked against
// the same rule as the list.
constexpr const char* kTemParametroRomaneio =
    "EXISTS (SELECT 1 FROM KORVA.MODELO_DOCUMENTO_PARAMETRO MDP WHERE MDP.ID_MODELO_DOCUMENTO = "
    "MD.ID_MODELO_DOCUMENTO AND MDP.NOME = 'SEQUENCIAL_ROMANEIO')";

// The term row shows the description; the button and the typed text both end with the model id in
// ID_DOCUMENTO_TERMO_COMPROMISSO.
const LinhaCodigo kTermo{
    .exibida = "DESCRICAO_TERMO_COMPROMISSO",
    .pesquisa =
        "SELECT /*PRG#4512*/ MD.ID_MODELO_DOCUMENTO \"Código\", MD.DESCRICAO "
        "\"Descrição\" FROM KORVA.MODELO_DOCUMENTO MD WHERE EXISTS (SELECT 1 FROM "
        "KORVA.MODELO_DOCUMENTO_PARAMETRO MDP WHERE MDP.ID_MODELO_DOCUMENTO = "
        "MD.ID_MODELO_DOCUMENTO AND MDP.NOME = 'SEQUENCIAL_ROMANEIO') ORDER BY "
        "MD.ID_MODELO_DOCUMENTO ASC",
    .colunaResultado = 1,
    .comparacao = 2,
    .colunaBusca = 1,
    .escolhida = "ID_DOCUMENTO_TERMO_COMPROMISSO",
    .descrita = "DESCRICAO_TERMO_COMPROMISSO",
    .tabela = "KORVA.MODELO_DOCUMENTO MD",
    .colunaDescricao = "MD.DESCRICAO",
    .colunaChave = "MD.ID_MODELO_DOCUMENTO",
    .condicao = kTemParametroRomaneio,
    .chaveTexto = false,
    // A typed term meets the condition of the list: a model that takes the shipping list.
    .sqlDigitado =
        "select /*PRG#4512*/ md.id_modelo_documento, md.descricao from "
        "korva.modelo_documento md where upper( md.descricao)= upper(:descricao) "
        "and exists (select 1 from korva.modelo_documento_parametro mdp where "
        "mdp.id_modelo_documento = md.id_modelo_documento and mdp.nome = "
        "'SEQUENCIAL_ROMANEIO')",
    .parametro = "descricao",
    .mensagem = "Termo Compromisso não cadastrado !",
    .limpa = "ID_DOCUMENTO_TERMO_COMPROMISSO",
    .escritas = {{"ID_DOCUMENTO_TERMO_COMPROMISSO", "ID_MODELO_DOCUMENTO"},
                 {"DESCRICAO_TERMO_COMPROMISSO", "DESCRICAO"}},
};

// Here the shown column and the stored code are the same column, so a refused code empties the
// text the user typed.
const LinhaCodigo kEspecieTitulo{
    .exibida = "CODIGO_ESPECIE_MEIA_NOTA",
    .pesquisa =
        "SELECT /*PRG#4512*/ codigo_especie \"Espécie Titulo\", descricao "
        "\"Descrição\" FROM korva_fin.especie_titulo",
    .colunaResultado = 1,
    .comparacao = 2,
    .colunaBusca = 1,
    .escolhida = "CODIGO_ESPECIE_MEIA_NOTA",
    .descrita = "DESCRICAO_ESPECIE_MEIA_NOTA",
    .tabela = "KORVA_FIN.ESPECIE_TITULO",
    .colunaDescricao = "DESCRICAO",
    .colunaChave = "CODIGO_ESPECIE",
    .condicao = "",
    .chaveTexto = true,
    .sqlDigitado =
        "select /*PRG#4512*/ codigo_especie, descricao from korva_fin.especie_titulo "
        "where upper( codigo_especie)= upper(:codigo_especie)",
    .parametro = "codigo_especie",
    .mensagem = "Espécie Titulo não cadastrado !",
    .limpa = "CODIGO_ESPECIE_MEIA_NOTA",
    .escritas = {{"CODIGO_ESPECIE_MEIA_NOTA", "CODIGO_ESPECIE"},
                 {"DESCRICAO_ESPECIE_MEIA_NOTA", "DESCRICAO"}},
};

// The lookup lists the description first, so the result column is 2, the code.
const LinhaCodigo kEspecieCobranca{
    .exibida = "DESCRICAO_ESPECIE_COBRANCA",
    .pesquisa =
        "SELECT /*PRG#4512*/ DESCRICAO \"Descrição\", ID_ESPECIE_COBRANCA \"Código\" "
        "FROM KORVA_FIN.ESPECIE_COBRANCA",
    .colunaResultado = 2,
    .comparacao = 1,
    .colunaBusca = 1,
    .escolhida = "ESPECIE_COBRANCA_MEIA_NOTA",
    .descrita = "DESCRICAO_ESPECIE_COBRANCA",
    .tabela = "KORVA_FIN.ESPECIE_COBRANCA",
    .colunaDescricao = "DESCRICAO",
    .colunaChave = "ID_ESPECIE_COBRANCA",
    .condicao = "",
    .chaveTexto = false,
    .sqlDigitado =
        "select /*PRG#4512*/ id_especie_cobranca, descricao from "
        "korva_fin.especie_cobranca where upper( descricao)= upper(:descricao)",
    .parametro = "descricao",
    .mensagem = "Espécie Cobrança não cadastrado !",
    .limpa = "ESPECIE_COBRANCA_MEIA_NOTA",
    .escritas = {{"ESPECIE_COBRANCA_MEIA_NOTA", "ID_ESPECIE_COBRANCA"},
                 {"DESCRICAO_ESPECIE_COBRANCA", "DESCRICAO"}},
};

// The code rows that aoMudar and validaDigitado scan by name.
const LinhaCodigo* const kLinhasCodigo[] = {&kTermo, &kEspecieTitulo, &kEspecieCobranca};

// Category names must match the categoria of each declared row; AoMostrarPagina expands the first
// two by name.
const std::vector<DeclaracaoCategoria> kCategorias = {
    {.nome = kCategoriaFaturamento, .legenda = "Parâmetros Faturamento"},
    {.nome = kCategoriaProduto, .legenda = "Produto Predominante"},
    {.nome = kCategoriaExpedicao, .legenda = "Fechamento Pedidos Expedição Manual"},
};

// A switch row; most rows of the grid use the billing category.
DeclaracaoLinha chave(const char* legenda, const char* coluna,
                      const char* categoria = kCategoriaFaturamento) {
    return {.nome = linha(coluna),
            .categoria = categoria,
            .legenda = legenda,
            .campo = coluna,
            .tipo = TipoLinha::Switch};
}

// A radio row whose options pair a caption with the stored value, text or number.
DeclaracaoLinha radio(const char* legenda, const char* coluna, std::vector<OpcaoLinha> opcoes) {
    return {.nome = linha(coluna),
            .categoria = kCategoriaFaturamento,
            .legenda = legenda,
            .campo = coluna,
            .tipo = TipoLinha::Radio,
            .opcoes = std::move(opcoes)};
}

// A row under its switch, read-only until the switch's rule frees it.
DeclaracaoLinha filha(const char* legenda, const char* coluna, TipoLinha tipo) {
    // Declared read-only and non-negative; regraDependente and the show-time rules free it later.
    return {.nome = linha(coluna),
            .categoria = kCategoriaFaturamento,
            .legenda = legenda,
            .campo = coluna,
            .tipo = tipo,
            .aceitaNegativo = false,
            .filha = true,
            .somenteLeitura = true};
}

// A button row showing the descriptor's displayed column; the constructor attaches its
// OnButtonClick by that same column.
DeclaracaoLinha codigo(const char* legenda, const LinhaCodigo& instancia) {
    return {.nome = linha(instancia.exibida),
            .categoria = kCategoriaFaturamento,
            .legenda = legenda,
            .campo = instancia.exibida,
            .tipo = TipoLinha::Botao};
}

// Integer value of a column; a text that is not a number counts as 0.
long long inteiro(const db::Field& campo) {
    // Null, e.g. a switch never saved, counts as off.
    const db::Value valor = campo.AsVariant();
    if (valor.isNull()) return 0;
    // Numbers are used as they are; only text goes through std::stoll.
    if (valor.isNumber()) return valor.toInt();
    try {
        // "7" gives 7; "abc" makes std::stoll throw and gives 0; "12x" gives 12, since std::stoll
        // stops at the first non-digit.
        return std::stoll(valor.toText());
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

// Both lookup queries share the record's connection; the data sources point at them before the
// rows that list them are declared.
FaturamentoGrade::FaturamentoGrade(QWidget& pai, RegistroDetalhe& registro)
    : QObject(&pai),
      Qr_TipoCarga(registro.Registro().GetConnection()),
      Qr_ProdutoPredominante(registro.Registro().GetConnection()),
      DS_TipoCarga(&Qr_TipoCarga),
      DS_ProdutoPredominante(&Qr_ProdutoPredominante),
      registro_(registro) {
    setObjectName(QStringLiteral("FaturamentoGrade"));
    Qr_TipoCarga.SetName("Qr_TipoCarga");
    Qr_TipoCarga.SetSQLText(kSqlTipoCarga);
    Qr_ProdutoPredominante.SetName("Qr_ProdutoPredominante");
    Qr_ProdutoPredominante.SetSQLText(kSqlProdutoPredominante);

    // Declared apart because it also carries a display format.
    DeclaracaoLinha valorPauta{.nome = linha("VALOR_PAUTA_FIS"),
                               .categoria = kCategoriaFaturamento,
                               .legenda = "Valor Pauta FIS",
                               .campo = "VALOR_PAUTA_FIS",
                               .tipo = TipoLinha::Moeda,
                               .formato = ",0.00"};
    // Order here is the display order within each category; rows are bound to the record by
    // .campo.
    const std::vector<DeclaracaoLinha> linhas = {
        radio("Distribuição de Marchant", "DISTRIBUICAO_MARCHANT",
              {{"Antes da Expedição", "A"}, {"Depois da Expedição", "D"}, {"Manual", "M"}}),
        radio("Devolução Mercadoria", "DEVOLUCAO_MERCADORIA",
              {{"Pedido", "P"}, {"Nota Saída", "N"}}),
        // "Entrada" has a value of its own, so that a stored 3 reads as "Ambas" only.
        radio("ImprimeTipo Nota", "IMPRIME_TIPO_NOTA",
              {{"Branco", 0}, {"Saída", 1}, {"Entrada", 2}, {"Ambas", 3}}),
        chave("Calcular Vencimento Titulo pela Data Entrega do Pedido Venda",
              "VENCIMENTO_TITULO_DATA_ENTREGA"),
        chave("Importa Pesos do Pedido no Fechamento de Romaneios sem Leitor",
              "IMPORTA_PESOS_PEDIDO"),
        chave("Faturar Pedido de Categ.  dos Tipos Transf. e  Outras Operações pela Pauta Fiscal",
              "UTILIZA_PAUTA_TRANSFERENCIA"),
        chave("Atualizar Custo do Pedido à partir do Custo Médio",
              "ATUALIZA_CUSTO_PEDIDO_FATURADO"),
        chave("Atualiza os Totais na Nota Fiscal de Saída", "ATUALIZA_TOTAIS_NOTA_FISCAL"),
        chave("Travar Faturamento com Valores Divergentes", "TRAVAR_FAT_VALOR_DIVERGENTE"),
        chave("Imprimir Inf. Rastreabilidade no Comprovante de Entrega",
              "IMP_RASTREAB_COMPROV_ENTREGA"),
        chave("Imprimir Relação de Canhotos Pendentes por Cliente", "IMPRIME_CANHOTO_PENDENTE_FAT"),
        filha("Com quantos dias ", "CANHOTO_PENDENTE_DIAS", TipoLinha::Numero),
        chave("Ativar Controle Data Faturamento e validar Notas", "ATIVAR_CONTROLE_DT_FATURAMENTO"),
        filha("A partir da data", "DATA_INICIO_CONTROLE_FAT", TipoLinha::Data),
        chave("Informar Pedido na Nota Avulsa", "EXIBIR_PEDIDO_NOTA_AVULSA"),
        chave("Imprime IPI Nota", "IMPRIME_IPI_NOTA"),
        chave("Utiliza Faturamento por Cota", "UTILIZA_FATURAMENTO_COTA"),
        filha("NÃO utilizar cota para Espécie Cobrança preferencial do cliente",
              "NAO_UTILIZA_CONTA_ESPECPADRAO", TipoLinha::Switch),
        chave("Limitar Cota de Faturamento até", "COTA_FATURAMENTO_ATE"),
        filha("A partir de quantos dias:  ", "COTA_QUANTIDADE_DIAS", TipoLinha::Numero),
        chave("Imprime Peso Bruto", "UTILIZA_PESO_BRUTO"),
        [] {
            // A switch that also carries a tooltip, built in place so the rest of the list stays
            // declarative.
            DeclaracaoLinha lote =
                chave("Informar Número do Lote de Produto", "INF_NUMERO_LOTE_PRODUTO");
            lote.dica =
                "Habilita na tela de Fechamento do Romaneio o campo para informar o número do "
                "lote do produto para que seja impresso na Nota Fiscal";
            return lote;
        }(),
        chave("Imprime Recibo de Pgto no Comprovante de Entrega", "IMPRIME_RECIBO_PGTO_ENTREGA"),
        chave("Utiliza Selo Fiscal", "UTILIZA_SELO_FISCAL"),
        chave("Pesquisa automática de Romaneio no Faturamento", "PESQUISA_AUTOMATICA_ROMANEIO"),
        codigo("Termo Compromisso", kTermo),
        codigo("Espécie Titulo", kEspecieTitulo),
        codigo("Espécie Cobrança", kEspecieCobranca),
        valorPauta,
        radio("Data Emissão dos Títulos a Pagar de Impostos por data de", "DATA_EMISSAO_IMPOSTOS",
              {{"Faturamento do Romaneio", "F"}, {"Emissão da Nota", "N"}}),
        {.nome = linha("HORA_INICIO_FATURAMENTO"),
         .categoria = kCategoriaFaturamento,
         .legenda = "Hora Início Faturamento",
         .campo = "HORA_INICIO_FATURAMENTO",
         .tipo = TipoLinha::Hora},
        {.nome = linha("CASA_DECIMAL_PESO_NFE"),
         .categoria = kCategoriaFaturamento,
         .legenda = "Casas Decimais Peso na Nota",
         .campo = "CASA_DECIMAL_PESO_NFE",
         .tipo = TipoLinha::Lookup,
         .opcoes = {{"0", 0}, {"1", 1}, {"2", 2}, {"3", 3}}},
        radio("Hora de Saída Romaneio", "HORA_SAIDA_FATURAMENTO",
              {{"Gerar automaticamente", 0}, {"SEMPRE Informar manualmente", 1}}),
        {.nome = linha("TIPO_CARGA"),
         .categoria = kCategoriaProduto,
         .legenda = "Tipo da Carga",
         .campo = "TIPO_CARGA",
         .tipo = TipoLinha::Lookup,
         .lista = &DS_TipoCarga},
        {.nome = linha("SEQ_PRODUTO_PREDOMINANTE"),
         .categoria = kCategoriaProduto,
         .legenda = "Produto Predominante",
         .campo = "SEQ_PRODUTO_PREDOMINANTE",
         .tipo = TipoLinha::Lookup,
         .lista = &DS_ProdutoPredominante,
         .chave = "SEQUENCIAL_PRODUTO",
         .exibeAoLado = "Código"},
        {.nome = linha("PREENCHER_CEP_AUTOMATICAMENTE"),
         .categoria = kCategoriaProduto,
         .legenda = "Preencher CEP Inicial e Final automaticamente",
         .campo = "PREENCHER_CEP_AUTOMATICAMENTE",
         .tipo = TipoLinha::Switch,
         .gravaAoMudar = false},
        chave("Ativar Consistência Peso Líquido x Quantidade e Peso Expedido",
              "CONSISTE_EXPED_PESO_LIQUIDO", kCategoriaExpedicao),
    };

    // Parent is the page widget, not this object, so the grid's lifetime follows the page.
    DBVerticalGrid_Faturamento = new framework::DBPropertyGrid(&pai);
    DBVerticalGrid_Faturamento->setObjectName(QString::fromUtf8(kGrade));
    DBVerticalGrid_Faturamento->Declara(kCategorias, linhas);
    DBVerticalGrid_Faturamento->SetLarguraCabecalho(kLarguraCabecalho);
    // Binds every row to the current record of the detail screen.
    DBVerticalGrid_Faturamento->SetDataSource(&registro.FonteRegistro());
    // One handler for all rows; aoMudar dispatches by the changed row's name.
    for (PropertyGridRow* row : DBVerticalGrid_Faturamento->Linhas()) {
        row->OnChange = [this](PropertyGridRow& mudou) { aoMudar(mudou); };
    }
    // Wraps a button action so it runs through framework::RunHandler instead of being called
    // directly from the row callback.
    auto acao = [](std::function<void()> f) {
        return [f = std::move(f)](PropertyGridRow&) { framework::RunHandler(f); };
    };
    // Linha looks rows up by the descriptor's displayed column, the same name codigo() gave them.
    Linha(kTermo.exibida).OnButtonClick = acao([this] { BotaoTermoCompromisso(); });
    Linha(kEspecieTitulo.exibida).OnButtonClick = acao([this] { BotaoEspecieTitulo(); });
    Linha(kEspecieCobranca.exibida).OnButtonClick = acao([this] { BotaoEspecieCobranca(); });
}

// The grid may outlive this object as a child of the page, so it is detached from the record's
// data source here.
FaturamentoGrade::~FaturamentoGrade() {
    DBVerticalGrid_Faturamento->SetDataSource(nullptr);
}

// Used with column names only; the prefix is added here.
PropertyGridRow& FaturamentoGrade::Linha(const char* coluna) const {
    return DBVerticalGrid_Faturamento->Linha(linha(coluna));
}

// Runs after the grid has stored the new value, so the record fields read below hold it.
void FaturamentoGrade::aoMudar(PropertyGridRow& mudou) {
    const std::string& nome = mudou.Nome();
    regraDependente(nome);
    // Only the departure-time radio triggers the method check.
    if (nome == linha("HORA_SAIDA_FATURAMENTO")) horaSaida();
    for (const LinhaCodigo* instancia : kLinhasCodigo) {
        if (nome != linha(instancia->exibida)) continue;
        // A change typed into a code row is validated afresh.
        IgnoraValidacaoGradeFaturamento.assign(1, 'N');
        validaDigitado(nome);
    }
}

// Reads the switch from the record rather than from the row, so the value counted is the stored
// one converted by inteiro.
void FaturamentoGrade::regraDependente(const std::string& nome) {
    db::Query& registro = registro_.Registro();
    for (const RegraDependente& regra : kDependentes) {
        if (nome != linha(regra.chave)) continue;
        // Any nonzero value counts as on, e.g. 1 or 2; null or non-numeric text counts as off.
        const bool ligado = inteiro(registro.FieldByName(regra.chave)) != 0;
        const bool editando = registro_.EmEdicao();
        // The read-only state is set on every change of the switch, even outside edit mode.
        Linha(regra.filha).DefineSomenteLeitura(!ligado);
        if (ligado) {
            // Only with limpaAoLigar and while editing: the days row is emptied so the number is
            // typed again.
            if (regra.limpaAoLigar && editando) registro_.Escreve(regra.filha, db::Value{});
            // A date already filled is kept; only an empty one gets today minus 10 days.
            if (regra.dataPadraoAoLigar && registro.FieldByName(regra.filha).IsNull()) {
                const db::DateTime hoje = db::DateTime::now().dateOnly();
                registro_.Escreve(
                    regra.filha,
                    db::Value(db::DateTime{hoje.serial - kDiasAntesControleFaturamento}));
            }
        } else if (editando && regra.aoDesligar == AoDesligar::Limpa) {
            // Clearing and zeroing happen only while editing; with Mantem the old value stays,
            // only locked.
            registro_.Escreve(regra.filha, db::Value{});
        } else if (editando && regra.aoDesligar == AoDesligar::Zera) {
            registro_.Escreve(regra.filha, db::Value(0));
        }
    }
}

// Only HORA_SAIDA_FATURAMENTO = 1, manual entry, is checked; 0 or anything else returns at once.
void FaturamentoGrade::horaSaida() {
    db::Query& registro = registro_.Registro();
    if (inteiro(registro.FieldByName("HORA_SAIDA_FATURAMENTO")) != 1) return;
    // Accepted when Fn_CalculoFaturamentoMetodoM on the record's connection returns true.
    if (Fn_CalculoFaturamentoMetodoM(*registro.GetConnection())) return;
    framework::MensagemAviso(QString::fromUtf8(kMensagemHoraSaida));
    // The radio goes back to 0, automatic, before db::Abort is called.
    registro_.Escreve("HORA_SAIDA_FATURAMENTO", db::Value(0));
    db::Abort();
}

// Checks a typed text against its query and writes the code and description found.
void FaturamentoGrade::validaDigitado(const std::string& nome) {
    // Skipped when the flag is not "N" or the record is not being edited.
    if (IgnoraValidacaoGradeFaturamento != "N" || !registro_.EmEdicao()) return;
    const LinhaCodigo* instancia = nullptr;
    // Finds the descriptor whose displayed row changed; a name that matches none returns below.
    for (const LinhaCodigo* candidata : kLinhasCodigo) {
        if (nome == linha(candidata->exibida)) instancia = candidata;
    }
    if (!instancia) return;
    db::Query& registro = registro_.Registro();
    const std::string digitado = registro.FieldByName(instancia->exibida).AsString();
    // An emptied text empties the code and the shown column too, with no query run.
    if (digitado.empty()) {
        registro_.Escreve(instancia->limpa, db::Value{});
        registro_.Escreve(instancia->exibida, db::Value{});
        return;
    }
    // A fresh query on the record's connection, closed when it leaves scope.
    db::Query consulta(registro.GetConnection());
    consulta.SetSQLText(instancia->sqlDigitado);
    // The typed text is bound as the query's one parameter; the query compares it
    // case-insensitively.
    consulta.ParamByName(instancia->parametro).SetValue(db::Value(digitado));
    consulta.Open();
    // No match: warning, flag set to "S", code column emptied, then db::Abort.
    if (consulta.IsEmpty()) {
        framework::MensagemAviso(QString::fromUtf8(instancia->mensagem));
        // Set before the code is emptied, so the change that emptying causes is not validated as a
        // new typed value.
        IgnoraValidacaoGradeFaturamento.assign(1, 'S');
        registro_.Escreve(instancia->limpa, db::Value{});
        db::Abort();
    }
    // Reached with a found row; every pair is copied, e.g. for the term the id and the description
    // as stored.
    for (const auto& [coluna, origem] : instancia->escritas) {
        registro_.Escreve(coluna, consulta.FieldByName(origem).AsVariant());
    }
}

namespace {

// The button of a code row: the lookup; a chosen value and its description are written.
void escolhe(RegistroDetalhe& registro, const LinhaCodigo& instancia) {
    // Word search in the global lookup over the descriptor's list text; the result is the value of
    // the result column.
    const db::Value escolhido = registro.Pesquisa().Open(
        instancia.pesquisa, instancia.colunaResultado, instancia.colunaBusca, instancia.comparacao,
        framework::pgWordSearch);
    // Nothing chosen leaves the record as it was.
    if (escolhido.isNull()) return;
    registro.Escreve(instancia.escolhida, escolhido);
    // For text keys, e.g. a species code, the value is passed as text so the key column comparison
    // gets a string.
    const db::Value chave = instancia.chaveTexto ? db::Value(escolhido.toText()) : escolhido;
    const std::optional<std::string> descricao =
        module::RetornaCampo(instancia.tabela, instancia.colunaDescricao, instancia.colunaChave,
                             chave, instancia.condicao);
    // A value with no description row writes null into the described column.
    registro.Escreve(instancia.descrita, descricao ? db::Value(*descricao) : db::Value{});
}

}  // namespace

// Each button uses the same routine with its own descriptor.
void FaturamentoGrade::BotaoTermoCompromisso() {
    escolhe(registro_, kTermo);
}

void FaturamentoGrade::BotaoEspecieTitulo() {
    escolhe(registro_, kEspecieTitulo);
}

void FaturamentoGrade::BotaoEspecieCobranca() {
    escolhe(registro_, kEspecieCobranca);
}

// Closing first makes each show re-read both lists instead of keeping an earlier result.
void FaturamentoGrade::AoMostrarPagina() {
    FechaListas();
    Qr_TipoCarga.Open();
    Qr_ProdutoPredominante.Open();
    // The expedition category is left as it was; only the first two are opened.
    DBVerticalGrid_Faturamento->Categoria(kCategoriaFaturamento).Expande(true);
    DBVerticalGrid_Faturamento->Categoria(kCategoriaProduto).Expande(true);
}

// Called on leaving the page and at the start of AoMostrarPagina.
void FaturamentoGrade::FechaListas() {
    Qr_TipoCarga.Close();
    Qr_ProdutoPredominante.Close();
}

// Only changes the row state; with no open record it does nothing.
void FaturamentoGrade::RegraEspecieCota() {
    const db::Query& registro = registro_.Registro();
    // Without an active record the fields cannot be read.
    if (!registro.Active()) return;
    Linha("NAO_UTILIZA_CONTA_ESPECPADRAO")
        .DefineSomenteLeitura(inteiro(registro.FieldByName("UTILIZA_FATURAMENTO_COTA")) == 0);
}

void FaturamentoGrade::RegraDataControleFaturamento() {
    const db::Query& registro = registro_.Registro();
    if (!registro.Active()) return;
    Linha("DATA_INICIO_CONTROLE_FAT")
        .DefineSomenteLeitura(inteiro(registro.FieldByName("ATIVAR_CONTROLE_DT_FATURAMENTO")) == 0);
}

// Unlike regraDependente, turning off here empties the days even though that rule keeps them.
void FaturamentoGrade::habilitaQuantidadeDiasPendentes(bool on) {
    Linha("CANHOTO_PENDENTE_DIAS").DefineSomenteLeitura(!on);
    // Emptying only while editing, so browsing a record never changes its value.
    if (!on && registro_.EmEdicao()) registro_.Escreve("CANHOTO_PENDENTE_DIAS", db::Value{});
}

void FaturamentoGrade::HabilitaCotaFaturamentoDias(bool on) {
    Linha("COTA_QUANTIDADE_DIAS").DefineSomenteLeitura(!on);
    if (!on && registro_.EmEdicao()) registro_.Escreve("COTA_QUANTIDADE_DIAS", db::Value{});
}

// Registers this grid's steps in the show sequence, each with its number and label.
void FaturamentoGrade::ContribuiExibicao(SequenciaPassos& passos) {
    // Checks the dataset state Edit directly, not RegistroDetalhe::EmEdicao.
    auto editando = [this] { return registro_.Registro().State() == db::DataSetState::Edit; };
    // Here only 1 counts as on, while regraDependente counts any nonzero value.
    auto um = [this](const char* coluna) {
        return inteiro(registro_.Registro().FieldByName(coluna)) == 1;
    };
    // Resets the flag, so a refusal left from an earlier record does not skip validation.
    passos.Adiciona(9, "Faturamento: marca de validação da grade em N",
                    [] { IgnoraValidacaoGradeFaturamento.assign(1, 'N'); });
    passos.Adiciona(15, "Faturamento: linha da cota por espécie de cobrança",
                    [this] { RegraEspecieCota(); });
    // Steps 24 and 26 run only in Edit state, where the off case may empty the days.
    passos.Adiciona(24, "Faturamento: dias de canhoto pendente", [this, editando, um] {
        if (editando()) habilitaQuantidadeDiasPendentes(um("IMPRIME_CANHOTO_PENDENTE_FAT"));
    });
    passos.Adiciona(26, "Faturamento: dias da cota de faturamento", [this, editando, um] {
        if (editando()) HabilitaCotaFaturamentoDias(um("COTA_FATURAMENTO_ATE"));
    });
    passos.Adiciona(37, "Faturamento: linha da data de controle do faturamento",
                    [this] { RegraDataControleFaturamento(); });
}

}  // namespace korva::parametros
