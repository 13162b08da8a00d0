// The second block of the save rules (V35 to V60), one row per rule, in the order they run.

#include <string>

#include "parametros/validacao/regras.h"
#include "parametros/validacao/rotinas.h"

namespace korva::parametros::validacao {

namespace {

using C = const Contexto&;

// Holds the second table of save rules as a static vector of Regra rows, read through
// RegrasParceiros as a span. Besides required-field checks for expedition, invoice import,
// cancellation and reception, it checks that the partners named in the record have an active
// entity, that label layouts are active, and that expense and species codes resolve before their
// ids are written. Several ids appear on two consecutive rows, a refusing row followed by the row
// that writes the looked-up id. Builders produce the Foco of recurring screen places and the
// uniform inactive-partner rules, and templates bind Busca constants and column names at compile
// time.
constexpr const char* kLegendaFrete = "Frete";
constexpr const char* kLegendaFechamentoFrete = "Frete › Fechamento Frete de Venda";
constexpr const char* kLegendaRecepcaoGeral = "Recepção de Produtos › Geral";

// "Frete" › "Fechamento Frete de Venda": the edit of the column.
Foco fechamentoFrete(const char* coluna) {
    // Two pages: the Frete tab, then its inner sales-freight closing tab, so the focus walks down
    // to the column's edit.
    return {.paginas = {"TabSheet6", "tabFechamentoFreteVenda"},
            .coluna = coluna,
            .legenda = kLegendaFechamentoFrete};
}

// "Recepção de Produtos" › "Geral": the edit of the column.
Foco recepcaoGeral(const char* coluna) {
    // Same pattern for reception, outer page then its general inner tab; used by V43, V44, V50 and
    // V51.
    return {.paginas = {"TabSheet15", "tabRecProdutoGeral"},
            .coluna = coluna,
            .legenda = kLegendaRecepcaoGeral};
}

// The entity behind each partner code: the table, its entity id and the record's column.
constexpr Busca kTransportadora = {.tabela = "KORVA_VEN.TRANSPORTADORA",
                                   .resultado = "ID_ENTIDADE",
                                   .chave = "SEQUENCIAL_TRANSPORTADORA",
                                   .origem = "SEQUENCIAL_TRANSPORTADORA"};
// Same table and key as kTransportadora; only the record column that supplies the key differs.
constexpr Busca kTransportadoraTransferencia = {.tabela = "KORVA_VEN.TRANSPORTADORA",
                                                .resultado = "ID_ENTIDADE",
                                                .chave = "SEQUENCIAL_TRANSPORTADORA",
                                                .origem = "TRANSPORTADORA_TRANSFERENCIA"};
// Builds a supplier lookup from CODIGO_FORNECEDOR to ID_ENTIDADE, with the key read from the named
// record column.
constexpr Busca fornecedor(const char* coluna) {
    return {.tabela = "KORVA_MAT.FORNECEDOR",
            .resultado = "ID_ENTIDADE",
            .chave = "CODIGO_FORNECEDOR",
            .origem = coluna};
}
// Kept as namespace-scope constants because entidadeInativa takes its Busca as a reference
// template argument, which needs an object with static storage duration rather than a temporary.
constexpr Busca kFornecedorTituloFrete = fornecedor("FORNECEDOR_TITULO_FRETE");
constexpr Busca kFornecedorImportFrete = fornecedor("FORNECEDOR_IMPORT_FRETE");
constexpr Busca kFornecedorIcms = fornecedor("FORNECEDOR_ICMS");
constexpr Busca kFornecedorFrete = fornecedor("FORNECEDOR_FRETE");
// The agent goes through REPRESENTANTE by CODIGO_REPRESENTANTE, unlike the supplier and carrier
// lookups above.
constexpr Busca kAgenteReceberFrete = {.tabela = "KORVA_FIN.REPRESENTANTE",
                                       .resultado = "ID_ENTIDADE",
                                       .chave = "CODIGO_REPRESENTANTE",
                                       .origem = "CODIGO_AGENTE_RECEBER_FRETE"};

// A partner code (not null, not 0) whose entity is inactive; a code without entity is too.
template <const Busca& busca>
bool entidadeInativa(C r) {
    // Only code 0 short-circuits to false; any other code goes to EntidadeInativa with the bound
    // Busca, e.g. entidadeInativa<kFornecedorIcms> reads FORNECEDOR_ICMS.
    return r.Numero(busca.origem) != 0 && EntidadeInativa(r, busca);
}
// Same test for the issuer, through kBuscaEmitente from the included header; V58 uses it.
bool emitenteInativo(C r) {
    return r.Numero(kBuscaEmitente.origem) != 0 && EntidadeInativa(r, kBuscaEmitente);
}

// An active label layout, refused with its caption, column value and page.
template <const char* coluna, const char* rotulo, const char* aba>
std::optional<Recusa> layoutInativo(C r) {
    // No refusal when LayoutInativo returns false, so only an inactive layout produces the
    // warning.
    if (!LayoutInativo(r, coluna)) return std::nullopt;
    // Example: for kTesteira with column text "12" the message reads O "Layout Testeira" (12) da
    // aba "Recepção de Produtos" encontra-se inativo!, typed as Aviso, with the last member left
    // empty.
    return Recusa{TipoMensagem::Aviso,
                  std::string("O \"") + rotulo + "\" (" + r.Texto(coluna) + ") da aba \"" + aba +
                      "\" encontra-se inativo! Por favor, verifique! ",
                  {}};
}
// Arrays rather than pointers: layoutInativo takes them as const char* template arguments, and a
// string literal cannot be one, while a named array with static storage can.
constexpr char kTesteira[] = "ID_LAYOUT_TESTEIRA_RECEPCAO";
constexpr char kTendal[] = "ID_LAYOUT_TENDAL_RECEPCAO";
constexpr char kEtiquetaCliente[] = "LAYOUT_ETQ_CLIENTE_EXPEDICAO";
constexpr char kRotuloTesteira[] = "Layout Testeira";
constexpr char kRotuloTendal[] = "Layout Tendal";
constexpr char kRotuloEtiqueta[] = "Layout Etiqueta";
constexpr char kAbaRecepcao[] = "Recepção de Produtos";
constexpr char kAbaExpedicao[] = "Expedição";

// Lists each client of the company with more than one discount-condition row; any such row blocks
// choosing the per-client condition "C" in V52.
constexpr const char* kSqlClienteRepetidoNoDesconto =
    "SELECT /*PRG#4512*/ D.CODIGO_CLIENTE FROM KORVA_VEN.CONDICAO_DESCONTO D WHERE "
    "D.CODIGO_EMPRESA = :CODIGO_EMPRESA GROUP BY D.CODIGO_CLIENTE HAVING COUNT(*) > 1";

// Matches only when the movement type has operation 'E' and its species has both
// INCIDE_VALOR_CUSTO and SOBREPOR_VALOR_CUSTO at 0; V46 refuses any other type.
constexpr const char* kSqlMovimentoEstornoSemCusto =
    "SELECT /*PRG#4512*/ 1 FROM KORVA_MAT.TIPO_MOVIMENTACAO T, KORVA_MAT.ESPECIE E WHERE "
    "T.CODIGO_ESPECIE = E.CODIGO_ESPECIE AND T.CODIGO_TIPO_MOVIMENTACAO = :VALOR AND "
    "T.OPERACAO = 'E' AND E.INCIDE_VALOR_CUSTO = 0 AND E.SOBREPOR_VALOR_CUSTO = 0";

// Builds the uniform error row for an inactive partner; the caller passes a Foco without a column,
// and the column is set here so page path and column come from one call.
Regra entidade(const char* id, Condicao inativa, const char* coluna, Foco onde,
               const char* mensagem) {
    // onde is taken by value, so setting the column changes only this copy, which is then moved
    // into the row.
    onde.coluna = coluna;
    // Every row built here is an error with Efeito::Para and reports at onde, not foco.
    return {.id = id,
            .condicao = inativa,
            .mensagem = mensagem,
            .tipo = TipoMensagem::Erro,
            .efeito = Efeito::Para,
            .onde = std::move(onde)};
}

// V40, V42, V48 and V49b each put the refusing row before the row that writes the looked-up value;
// V41, placed after both V40 rows, reads ESPECIE_COMISSAO_CANCELAMENTO written by the second one.
const std::vector<Regra> kRegras = {
    {.id = "V35",
     .verificacao = NumeroTabelaRepetido,
     .efeito = Efeito::Para,
     .onde = {.paginas = {"TabSheet7"},
              .coluna = "TABELA_PRECO_DESCENTRALIZADA",
              .legenda = "Pedido › Tabela de Preço"}},
    {.id = "V36",
     .condicao =
         [](C r) { return r.Um("UTILIZA_REMESSA_ARMAZENAGEM") && r.Nulo("TIPO_MOV_ARMAZENAGEM"); },
     .mensagem = "A opção Utiliza Remessa Armazenagem está preenchida! Informe o campo Tipo Mov. "
                 "Estoque corretamente ! ",
     .tipo = TipoMensagem::Erro,
     .efeito = Efeito::Para,
     .onde = {.paginas = {"TabSheetExp"},
              .coluna = "TIPO_MOV_ARMAZENAGEM",
              .legenda = "Expedição"}},
    {.id = "V37",
     .condicao =
         [](C r) {
             // V37 and V38 share the GERA_ESTOQUE_IMPORTACAO_NOTA flag, each naming its own
             // missing field on the import page.
             return r.Um("GERA_ESTOQUE_IMPORTACAO_NOTA") && r.Nulo("ALMOXARIFADO_ESTOQUE_NOTA");
         },
     .mensagem =
         "É necessário informar o Almoxarifado corretamente na \"Aba Importação Nota Saída\" ! ",
     .tipo = TipoMensagem::Erro,
     .efeito = Efeito::Para,
     .onde = {.paginas = {"TabSheet5"},
              .coluna = "ALMOXARIFADO_ESTOQUE_NOTA",
              .legenda = "Faturamento › Importação Nota Saída"}},
    {.id = "V38",
     .condicao =
         [](C r) {
             // After this row, V39 puts 0 into an empty LIMITE_QUEBRA_PESO, testing Vazio rather
             // than Nulo.
             return r.Um("GERA_ESTOQUE_IMPORTACAO_NOTA") && r.Nulo("TIPO_MOVIMENTACAO_IMPORTACAO");
         },
     .mensagem = "É necessário informar o Tipo de Movimentação corretamente na \"Aba Importação "
                 "Nota Saída\" ! ",
     .tipo = TipoMensagem::Erro,
     .efeito = Efeito::Para,
     .onde = {.paginas = {"TabSheet5"},
              .coluna = "TIPO_MOVIMENTACAO_IMPORTACAO",
              .legenda = "Faturamento › Importação Nota Saída"}},
    {.id = "V39",
     .condicao = [](C r) { return r.Vazio("LIMITE_QUEBRA_PESO"); },
     .escritas = {{.coluna = "LIMITE_QUEBRA_PESO", .valor = [](C) { return db::Value(0); }}}},
    // A species code that names no commission species cannot become an id: the save is
    // refused naming the field, rather than failing on the conversion.
    {.id = "V40",
     .verificacao = EspecieComissaoInexistente,
     .foco = {.paginas = {"TabSheet24"},
              .coluna = "CODIGO_ESPECIE_CREDITO",
              .legenda = "Devolução Nota de Saída"},
     .efeito = Efeito::Para},
    {.id = "V40",
     .escritas = {{.coluna = "ESPECIE_COMISSAO_CANCELAMENTO",
                   .busca = {.tabela = "KORVA_FIN.ESPECIE_COMISSAO",
                             .resultado = "SEQUENCIAL_ESPECIE_COMISSAO",
                             .chave = "CODIGO_ESPECIE",
                             .origem = "CODIGO_ESPECIE_CREDITO"}}}},
    {.id = "V41",
     .condicao =
         [](C r) {
             // A filled payable occurrence needs the commission species id; the message points at
             // CODIGO_ESPECIE_CREDITO, the source column of that id, rather than at the id itself.
             return !r.Nulo("OCORRENCIA_PAGAR_CANCELAMENTO") &&
                    r.Nulo("ESPECIE_COMISSAO_CANCELAMENTO");
         },
     .mensagem = "Não foi configurado a espécie de estorno do conta corrente agente para os casos "
                 "de devolução com titulo a pagar! ",
     .tipo = TipoMensagem::Erro,
     .efeito = Efeito::Para,
     .onde = {.paginas = {"TabSheet24"},
              .coluna = "CODIGO_ESPECIE_CREDITO",
              .legenda = "Devolução Nota de Saída"}},
    {.id = "V42",
     .condicao = [](C r) { return !r.Nulo("CODIGO_EMITENTE") && EmitenteIdEntidade(r).isNull(); },
     .mensagem = "ATENÇÃO! Emitente não localizado, por favor verifique!",
     .tipo = TipoMensagem::Aviso,
     // "Frete" › "Frete CTRC" › "CT-e"
     .foco = {.paginas = {"TabSheet6", "TabSheet14"},
              .coluna = "CODIGO_EMITENTE",
              .legenda = "Frete › Frete CTRC › CT-e"},
     .efeito = Efeito::Para,
     .silenciosaComFoco = true},
    {.id = "V42",
     .condicao = [](C r) { return !r.Nulo("CODIGO_EMITENTE"); },
     .escritas = {{.coluna = "EMITENTE_ID_ENTIDADE", .valor = EmitenteIdEntidade}}},
    {.id = "V43",
     .condicao = [](C r) { return !r.Nulo(kTesteira); },
     .verificacao = layoutInativo<kTesteira, kRotuloTesteira, kAbaRecepcao>,
     .foco = recepcaoGeral(kTesteira),
     .efeito = Efeito::Para,
     .silenciosaComFoco = true},
    {.id = "V44",
     .condicao = [](C r) { return !r.Nulo(kTendal); },
     .verificacao = layoutInativo<kTendal, kRotuloTendal, kAbaRecepcao>,
     .foco = recepcaoGeral(kTendal),
     .efeito = Efeito::Para,
     .silenciosaComFoco = true},
    // The "Layout Etiqueta" row of the expedition grid; silent while the grid has the focus.
    {.id = "V45",
     .condicao = [](C r) { return !r.Nulo(kEtiquetaCliente); },
     .verificacao = layoutInativo<kEtiquetaCliente, kRotuloEtiqueta, kAbaExpedicao>,
     .foco = {.paginas = {"TabSheetExp"},
              .controle = "cxDBVerticalGrid1LAYOUT_ETQ_CLIENTE_EXPEDICAO",
              .coluna = kEtiquetaCliente,
              .legenda = "Expedição"},
     .efeito = Efeito::Para,
     .silenciosaComFoco = true},
    {.id = "V46",
     .condicao =
         [](C r) {
             // A filled cancellation movement type must match kSqlMovimentoEstornoSemCusto; a null
             // type is not checked.
             return !r.Nulo("TIPO_MOV_ESTOQUE_CANCELAMENTO") &&
                    !r.Existe(kSqlMovimentoEstornoSemCusto,
                              {{"VALOR", r.Valor("TIPO_MOV_ESTOQUE_CANCELAMENTO")}});
         },
     .mensagem = "Tipo Mov. Estorno Estoque utilizado não é permitido. Informar Tipo de "
                 "Movimentação de Entrada e que não incida no Custo Médio. ",
     .tipo = TipoMensagem::Erro,
     .efeito = Efeito::Para,
     .onde = {.paginas = {"TabSheet5"},
              .coluna = "TIPO_MOV_ESTOQUE_CANCELAMENTO",
              .legenda = "Faturamento › Cancelamento Nota"}},
    {.id = "V47",
     .condicao =
         [](C r) {
             // Zero days is allowed; only a negative count such as -1, with the flag set, is
             // refused.
             return r.Um("IMPRIME_CANHOTO_PENDENTE_FAT") && r.Numero("CANHOTO_PENDENTE_DIAS") < 0;
         },
     .mensagem = "ATENÇÃO! A Quantidade de dias Pendentes deverá ser maior ou igual a zero. Por "
                 "favor verifique.",
     .tipo = TipoMensagem::Erro,
     .efeito = Efeito::Para,
     .onde = {.paginas = {"TabSheet5"},
              .coluna = "CANHOTO_PENDENTE_DIAS",
              .legenda = "Faturamento"}},
    // The rejected expense keeps its code on the screen, without description.
    {.id = "V48",
     .condicao = [](C r) { return !r.Nulo("CODIGO_DESPESA_DESCARGA"); },
     .verificacao =
         [](C r) {
             // The text passed is the refusal message; the limpa list names the description and
             // sequential columns only, so the typed code stays on screen.
             return DespesaRecusada(r, "CODIGO_DESPESA_DESCARGA",
                                    "Tipo Despesa inválido ou não cadastrado.");
         },
     .foco = fechamentoFrete("CODIGO_DESPESA_DESCARGA"),
     .efeito = Efeito::Para,
     .limpa = {"DESCRICAO_DESPESA_DESCARGA", "SEQUENCIAL_TIPO_DESPESA_DESCAR"}},
    {.id = "V48",
     .condicao = [](C r) { return !r.Nulo("CODIGO_DESPESA_DESCARGA"); },
     .escritas = {{.coluna = "SEQUENCIAL_TIPO_DESPESA_DESCAR",
                   .busca = {.tabela = "KORVA_FRO.TIPO_DESPESA",
                             .resultado = "SEQUENCIAL_TIPO_DESPESA",
                             .chave = "CODIGO_DESPESA",
                             .origem = "CODIGO_DESPESA_DESCARGA"}}}},
    {.id = "V49",
     .condicao = [](C r) { return !r.Um("TAXA_ENTREGA_SETOR"); },
     .escritas = {{.coluna = "DESPESA_TAXA_ENTREGA", .valor = [](C) { return db::Value{}; }}}},
    {.id = "V49a",
     .requisito = [](C r) { return r.Um("TAXA_ENTREGA_SETOR"); },
     .condicao = [](C r) { return r.Nulo("CODIGO_DESPESA_TAXA_ENTREGA"); },
     .mensagem = "ATENÇÃO! É obrigatório informar a Despesa Taxa Entrega. Por favor verifique.",
     .tipo = TipoMensagem::Erro,
     .foco = fechamentoFrete("CODIGO_DESPESA_TAXA_ENTREGA"),
     .efeito = Efeito::Para},
    {.id = "V49b",
     .requisito = [](C r) { return r.Um("TAXA_ENTREGA_SETOR"); },
     .verificacao =
         [](C r) {
             // Same pattern as V48 for the delivery-fee expense, gated by the TAXA_ENTREGA_SETOR
             // requisito; V49, whose condition is the opposite flag test, writes a null
             // DESPESA_TAXA_ENTREGA instead.
             return DespesaRecusada(r, "CODIGO_DESPESA_TAXA_ENTREGA",
                                    "Tipo Despesa Taxa Entrega inválido ou não cadastrado.");
         },
     .foco = fechamentoFrete("CODIGO_DESPESA_TAXA_ENTREGA"),
     .efeito = Efeito::Para,
     .limpa = {"DESCRICAO_DESPESA_TAXA_ENTREGA", "DESPESA_TAXA_ENTREGA"}},
    {.id = "V49b",
     .requisito = [](C r) { return r.Um("TAXA_ENTREGA_SETOR"); },
     .escritas = {{.coluna = "DESPESA_TAXA_ENTREGA",
                   .busca = {.tabela = "KORVA_FRO.TIPO_DESPESA",
                             .resultado = "SEQUENCIAL_TIPO_DESPESA",
                             .chave = "CODIGO_DESPESA",
                             .origem = "CODIGO_DESPESA_TAXA_ENTREGA"}}}},
    {.id = "V50",
     .condicao =
         [](C r) {
             // V50 handles code 0 and V51 the non-zero case, so the two never report for the same
             // value.
             return r.Um("UTILIZA_ALMOX_PADRAO_RECEPCAO") &&
                    r.Numero("ALMOXARIFADO_PADRAO_RECEPCAO") == 0;
         },
     .mensagem = "É Necessário Informar o Almoxarifado Padrão para a Recepção, verifique a aba "
                 "Recepção Produtos!",
     .tipo = TipoMensagem::Aviso,
     .efeito = Efeito::Para,
     .onde = recepcaoGeral("ALMOXARIFADO_PADRAO_RECEPCAO")},
    {.id = "V51",
     .condicao =
         [](C r) {
             // A non-zero warehouse must have a NOME in V_ALMOXARIFADO with this company's code; a
             // null result, e.g. for a warehouse of another company, raises the warning.
             return r.Um("UTILIZA_ALMOX_PADRAO_RECEPCAO") &&
                    r.Numero("ALMOXARIFADO_PADRAO_RECEPCAO") != 0 &&
                    r.Consulta({.tabela = "KORVA_MAT.V_ALMOXARIFADO",
                                .resultado = "NOME",
                                .chave = "CODIGO_ALMOXARIFADO",
                                .origem = "ALMOXARIFADO_PADRAO_RECEPCAO",
                                .condicao = "CODIGO_EMPRESA = :CODIGO_EMPRESA"})
                        .isNull();
         },
     .mensagem = "Almoxarifado Informado na Recepção não Pertence a esta Empresa!",
     .tipo = TipoMensagem::Aviso,
     .efeito = Efeito::Para,
     .onde = recepcaoGeral("ALMOXARIFADO_PADRAO_RECEPCAO")},
    {.id = "V52",
     .condicao =
         [](C r) {
             // Runs the duplicate-client query only for the per-client condition "C", with the
             // company code of the record.
             return r.Texto("CONDICAO_DESCONTO") == "C" &&
                    r.Existe(kSqlClienteRepetidoNoDesconto,
                             {{"CODIGO_EMPRESA", r.Valor("CODIGO_EMPRESA")}});
         },
     .mensagem = "Não é possível definir a Condição de Desconto por Cliente pois no cadastro de "
                 "Desconto por Condição existem clientes cadastrados mais de uma vez! Verifique!",
     .tipo = TipoMensagem::Erro,
     .efeito = Efeito::Para,
     .onde = {.paginas = {"TabSheet2"},
              .coluna = "CONDICAO_DESCONTO",
              .legenda = "Parâmetros Gerais"}},
    // Active entities of the partners named in the record.
    entidade("V53", entidadeInativa<kTransportadora>, "SEQUENCIAL_TRANSPORTADORA",
             {.paginas = {"TabSheet2"}, .legenda = "Parâmetros Gerais"},
             "Atenção! Essa Transportadora (Guia Parametros Gerais) encontra-se inativada no "
             "Sistema. Verificar o Cadastro de Entidades! "),
    entidade("V54", entidadeInativa<kTransportadoraTransferencia>, "TRANSPORTADORA_TRANSFERENCIA",
             {.paginas = {"TabSheet2"}, .legenda = "Parâmetros Gerais › Transferência"},
             "Atenção! Essa Transportadora (Guia Parametros Gerais / Transferencia) encontra-se "
             "inativada no Sistema. Verificar o Cadastro de Entidades! "),
    entidade("V55", entidadeInativa<kFornecedorTituloFrete>, "FORNECEDOR_TITULO_FRETE",
             {.paginas = {"TabSheet6"}, .legenda = kLegendaFrete},
             "Atenção! Esse Fornecedor Nota/Título encontra-se inativado no Sistema. Verificar o "
             "Cadastro de Entidades! "),
    entidade("V56", entidadeInativa<kFornecedorImportFrete>, "FORNECEDOR_IMPORT_FRETE",
             {.paginas = {"TabSheet6"}, .legenda = kLegendaFrete},
             "Atenção! Esse Fornecedor para Importação encontra-se inativado no Sistema. "
             "Verificar o Cadastro de Entidades! "),
    entidade("V57", entidadeInativa<kAgenteReceberFrete>, "CODIGO_AGENTE_RECEBER_FRETE",
             {.paginas = {"TabSheet6"}, .legenda = kLegendaFrete},
             "Atenção! Esse Agente (Guia Frete) encontra-se inativado no Sistema. Verificar o "
             "Cadastro de Entidades! "),
    entidade("V58", emitenteInativo, "CODIGO_EMITENTE",
             {.paginas = {"TabSheet6", "TabSheet14"}, .legenda = "Frete › Frete CTRC › CT-e"},
             "Atenção! Esse Emitente (Guia Frete) encontra-se inativado no Sistema. Verificar o "
             "Cadastro de Entidades! "),
    entidade("V59", entidadeInativa<kFornecedorIcms>, "FORNECEDOR_ICMS",
             {.paginas = {"TabSheet8"}, .legenda = "ICMS"},
             "Atenção! Esse Fornecedor (Guia ICMS) encontra-se inativado no Sistema. Verificar o "
             "Cadastro de Entidades! "),
    entidade("V60", entidadeInativa<kFornecedorFrete>, "FORNECEDOR_FRETE",
             {.paginas = {"TabSheet6"}, .legenda = kLegendaFrete},
             "Atenção! Esse Fornecedor do Frete encontra-se inativado no Sistema. Verificar o "
             "Cadastro de Entidades! "),
};

}  // namespace

// Returns a view over the namespace-scope vector, which lives for the whole program, so callers
// may keep the span.
std::span<const Regra> RegrasParceiros() {
    return kRegras;
}

}  // namespace korva::parametros::validacao
