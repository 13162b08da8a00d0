// The Safe Trace rules (V61) and the last block of the save rules (V62 to V76), one row per
// rule, in the order they run.

#include <string>

#include "db/datetime.h"
#include "parametros/jobs/hora_dia.h"
#include "parametros/validacao/regras.h"
#include "parametros/validacao/rotinas.h"

namespace korva::parametros::validacao {

namespace {

using C = const Contexto&;

// Text columns the integration needs; safeTraceIncompleto reads each with Vazio, so a value made
// only of spaces passes here.
constexpr const char* kSafeTrace[] = {"HOST_SAFE_TRACE", "URL_SAFE_TRACE", "USUARIO_SAFE_TRACE",
                                      "SENHA_SAFE_TRACE", "DESTINATARIO_SAFE_TRACE"};

// Existe binds :VALOR and is true when the statement returns a row.
constexpr const char* kSqlAutoTexto =
    "SELECT /*PRG#4512*/ 1 FROM KORVA.AUTO_TEXTO A WHERE A.ID_AUTO_TEXTO = :VALOR";
constexpr const char* kSqlAutoTextoDoProcesso =
    "SELECT /*PRG#4512*/ 1 FROM KORVA.AUTO_TEXTO A WHERE A.ID_AUTO_TEXTO = :VALOR AND "
    "A.ID_PROCESSO_NOTIFICACAO = :PROCESSO";
constexpr const char* kSqlIntegracaoApi =
    "SELECT /*PRG#4512*/ 1 FROM KORVA_MAT.INTEGRACAO_API I WHERE I.ID_INTEGRACAO_API = :VALOR";

// A captureless lambda converts to the plain function pointer Valor; it writes a
// default-constructed db::Value, which the completions use to clear a column.
Valor nulo() {
    return [](C) { return db::Value{}; };
}

// Whitespace alone (space, tab, CR, LF) counts as empty, and a null column reads as empty text.
// Example: " \t" is empty, " 0 " is not.
bool vazioAparado(C r, const char* coluna) {
    const std::string texto = r.Texto(coluna);
    return texto.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Cheapest tests first: a cleared flag ends at once, a blank column or an id at or below 0 (null
// reads as 0) settles it before any query, and ExisteClienteSafeTrace is asked only when every
// column is filled.
bool safeTraceIncompleto(C r) {
    if (r.Numero("INTEGRA_SAFE_TRACE") == 0) return false;
    for (const char* coluna : kSafeTrace) {
        if (r.Vazio(coluna)) return true;
    }
    return r.Numero("ID_AUTO_TEXTO_SAFE_TRACE") <= 0 || !ExisteClienteSafeTrace(r);
}

// True only when one AUTO_TEXTO row has the column's id and the given process number.
bool autoTextoDoProcesso(C r, const char* coluna, int processo) {
    return r.Existe(kSqlAutoTextoDoProcesso,
                    {{"VALOR", r.Valor(coluna)}, {"PROCESSO", db::Value(processo)}});
}

bool horasAtivas(C r) {
    return r.Um("ATIVA_HORARIO_PEDIDOS");
}
// Needed because Numero reads null as 0: without it a missing hour would be compared as 0.
bool horasPreenchidas(C r) {
    return !r.Nulo("HORA_INICIAL") && !r.Nulo("HORA_FINAL");
}

// Registration type: the typed code, empty, unknown, the record's own type or another one.
bool tipoCadastroVazio(C r) {
    return vazioAparado(r, "CODIGO_TIPO_CADASTRO");
}
// False for a blank code and for a code that finds no id, which V68's first row reports. True when
// the record has no type yet or a number other than the typed one; e.g. typed id 12 against a
// record's 10.
bool outroTipoCadastro(C r) {
    if (tipoCadastroVazio(r)) return false;
    const db::Value id = IdTipoCadastroDigitado(r);
    return !id.isNull() &&
           (r.Nulo("ID_TIPO_CADASTRO") || id.toDouble() != r.Numero("ID_TIPO_CADASTRO"));
}

// Both sides drop the time of day, so today passes and only a later day fails; an empty column is
// left to V72a.
bool dataDepoisDeHoje(C r, const char* coluna) {
    if (r.Vazio(coluna)) return false;
    return r.Valor(coluna).toDateTime().dateOnly() > db::DateTime::now().dateOnly();
}

bool returnBlocking(C r) {
    return r.Um("ATIVA_BLOQUEIO_DEVOLUCAO");
}

bool multiCte(C r) {
    return r.Um("ATIVAR_INTEGRACAO_MULTI_CTE");
}

// Captions of the pages as the user reads them, carried in Foco.legenda.
const char* const kLegendaSafeTrace = "Integração › Safe Trace - Garantia Procedência";
const char* const kLegendaPreCadastro = "Integração › Integração Pré Cadastro Cliente";
const char* const kLegendaDevolucaoFisica = "Recepção de Produtos › Devolução Entrada Física";
const char* const kLegendaMultiCte = "Integração › Multi CTe";

// Pages are listed outermost first; the column finds the bound control on the innermost page that
// is built.
Foco preCadastro(const char* coluna) {
    return {.paginas = {"tabRoteirizacao", "TabSheetIntegracaoPreCadastro"},
            .coluna = coluna,
            .legenda = kLegendaPreCadastro};
}
Foco devolucaoFisica(const char* coluna) {
    return {.paginas = {"TabSheet15", "tabRecProdutoDevEntradaFisica"},
            .coluna = coluna,
            .legenda = kLegendaDevolucaoFisica};
}
// Faturamento has one page level; the caption defaults to the page's own name.
Foco faturamento(const char* coluna, const char* legenda = "Faturamento") {
    return {.paginas = {"TabSheet5"}, .coluna = coluna, .legenda = legenda};
}
Foco pedido(const char* coluna, const char* legenda) {
    return {.paginas = {"TabSheet7"}, .coluna = coluna, .legenda = legenda};
}
Foco multiCteFoco(const char* coluna) {
    return {.paginas = {"tabRoteirizacao", "tabMultiCTe"},
            .coluna = coluna,
            .legenda = kLegendaMultiCte};
}
Foco fechamentoFreteVenda(const char* coluna) {
    return {.paginas = {"TabSheet6", "tabFechamentoFreteVenda"},
            .coluna = coluna,
            .legenda = "Frete › Fechamento Frete de Venda"};
}

// Named so V73a's row stays short; V73b has its own text.
constexpr const char* kMensagemAutoTextoLogistica =
    "ATENÇÃO! O Auto-Texto E-mail informado para o Fechamento de Frete de Vendas não cadastrado.";

// Returned apart from the main block. V61 only stops when the flag is set; the completion runs
// when it is clear, so at most one of the two acts on a record.
const std::vector<Regra> kSafeTraceRegras = {
    {.id = "V61",
     .condicao = safeTraceIncompleto,
     .mensagem = "Atenção! O parâmetro Realiza Integração Safe Trace está marcado, portando é "
                 "necessário preencher todos os campos referênte a Integração e adicionar os "
                 "clientes que ativos na integração. ",
     .tipo = TipoMensagem::Aviso,
     .efeito = Efeito::Para,
     .onde = {.paginas = {"tabRoteirizacao"},
              .coluna = "INTEGRA_SAFE_TRACE",
              .legenda = kLegendaSafeTrace}},
    // Switched off: the columns are cleared and, unless another company still integrates,
    // the customers leave the integration, inside the save's transaction.
    {.id = "V61b",
     .condicao = [](C r) { return r.Numero("INTEGRA_SAFE_TRACE") == 0; },
     .escritas = {{.coluna = "HOST_SAFE_TRACE", .valor = nulo()},
                  {.coluna = "URL_SAFE_TRACE", .valor = nulo()},
                  {.coluna = "USUARIO_SAFE_TRACE", .valor = nulo()},
                  {.coluna = "SENHA_SAFE_TRACE", .valor = nulo()},
                  {.coluna = "DESTINATARIO_SAFE_TRACE", .valor = nulo()},
                  {.coluna = "ID_AUTO_TEXTO_SAFE_TRACE", .valor = nulo()}},
     .grava = DesativaClientesSafeTrace},
};

// Rows sharing an id form a group. A completion listed after its check runs in the save only once
// the check has passed, since a failure aborts; while listing problems, nothing aborts and the
// completion runs anyway. With a `verificacao`, `condicao` only decides whether the routine is
// asked.
const std::vector<Regra> kRegras = {
    {.id = "V62",
     .condicao =
         [](C r) {
             // Flag set with an empty default stops; flag clear makes the next row null the
             // default, so a stale default does not outlive the flag.
             return r.Numero("BUSCA_ESPECIE_COBRANCA_VENDA") != 0 &&
                    r.Vazio("ID_ESPECIE_COBRANCA_PADRAO");
         },
     .mensagem = "Atenção! O parâmetro Buscar Espécie de Cobrança da Última Venda Faturada está "
                 "marcado, portando é necessário preencher o campo Espécie Cobrança Padrão. ",
     .tipo = TipoMensagem::Aviso,
     .efeito = Efeito::Para,
     .onde = pedido("ID_ESPECIE_COBRANCA_PADRAO", "Pedido › Pedido WEB")},
    {.id = "V62",
     .condicao = [](C r) { return r.Numero("BUSCA_ESPECIE_COBRANCA_VENDA") == 0; },
     .escritas = {{.coluna = "ID_ESPECIE_COBRANCA_PADRAO", .valor = nulo()}}},
    // The toll expense belongs to the Pathfind layout (3).
    {.id = "V63",
     .condicao = [](C r) { return r.Numero("LAYOUT_EXPORTACAO_DADOS") != 3; },
     .escritas = {{.coluna = "DESCRICAO_DESPESA_PEDAGIO", .valor = nulo()},
                  {.coluna = "ID_TIPO_DESPESA_PEDAGIO", .valor = nulo()},
                  {.coluna = "CODIGO_DESPESA_PEDAGIO", .valor = nulo()}}},
    {.id = "V63a",
     .requisito =
         [](C r) {
             // Both V63a rows repeat this precondition, so they skip together when the layout
             // differs or no code is typed.
             return r.Numero("LAYOUT_EXPORTACAO_DADOS") == 3 && !r.Nulo("CODIGO_DESPESA_PEDAGIO");
         },
     .verificacao =
         [](C r) {
             // The routine's Recusa is the message. On failure the description and id are cleared
             // before the stop, and only `onde` is set, so the save unlocks that control but does
             // not move the focus.
             return DespesaRecusada(r, "CODIGO_DESPESA_PEDAGIO",
                                    "Tipo Despesa inválido ou não cadastrado.");
         },
     .efeito = Efeito::Para,
     .onde = {.paginas = {"tabRoteirizacao"},
              .coluna = "CODIGO_DESPESA_PEDAGIO",
              .legenda = "Integração › Sistema de Roteirização"},
     .limpa = {"DESCRICAO_DESPESA_PEDAGIO", "ID_TIPO_DESPESA_PEDAGIO"}},
    {.id = "V63a",
     .requisito =
         [](C r) {
             // Reached in the save only after the check passed; each lookup reads
             // KORVA_FRO.TIPO_DESPESA where CODIGO_DESPESA equals the typed code, and writes null
             // when no row matches.
             return r.Numero("LAYOUT_EXPORTACAO_DADOS") == 3 && !r.Nulo("CODIGO_DESPESA_PEDAGIO");
         },
     .escritas = {{.coluna = "DESCRICAO_DESPESA_PEDAGIO",
                   .busca = {.tabela = "KORVA_FRO.TIPO_DESPESA",
                             .resultado = "DESCRICAO",
                             .chave = "CODIGO_DESPESA",
                             .origem = "CODIGO_DESPESA_PEDAGIO"}},
                  {.coluna = "ID_TIPO_DESPESA_PEDAGIO",
                   .busca = {.tabela = "KORVA_FRO.TIPO_DESPESA",
                             .resultado = "SEQUENCIAL_TIPO_DESPESA",
                             .chave = "CODIGO_DESPESA",
                             .origem = "CODIGO_DESPESA_PEDAGIO"}}}},
    {.id = "V64",
     .condicao =
         [](C r) {
             // Example: flag 1 with days "  " stops through vazioAparado, with "0" stops through
             // Numero, with "5" passes.
             return r.Um("COTA_FATURAMENTO_ATE") && (vazioAparado(r, "COTA_QUANTIDADE_DIAS") ||
                                                     r.Numero("COTA_QUANTIDADE_DIAS") <= 0);
         },
     .mensagem = "ATENÇÃO! A Quantidade de Dias de Limitar Cota de Faturamento deverá ser maior "
                 "que zero. Por favor verifique.",
     .tipo = TipoMensagem::Aviso,
     .foco = faturamento("COTA_QUANTIDADE_DIAS"),
     .efeito = Efeito::Para},
    {.id = "V65",
     .condicao =
         [](C r) { return r.Um("HORA_SAIDA_FATURAMENTO") && !CalculoFaturamentoMetodoM(r); },
     .mensagem = "Informar manualmente o horário de saída é permitido somente quando o método de "
                 "faturamente for \"M\"",
     .tipo = TipoMensagem::Aviso,
     .foco = faturamento("HORA_SAIDA_FATURAMENTO"),
     .efeito = Efeito::Para},
    {.id = "V66",
     .condicao =
         [](C r) {
             // Fails on the first of the seven null columns, but `onde` always points at
             // CODIGO_TIPO_CLIENTE, whichever is missing.
             if (!r.Um("OBRIG_INF_ADIC_PRE_CADASTRO")) return false;
             for (const char* coluna :
                  {"CODIGO_TIPO_CLIENTE", "ID_CLIENTE_TAMANHO", "ID_CLIENTE_METRAGEM",
                   "ID_CLIENTE_NIVEIS", "ID_CLIENTE_FUNCIONARIOS", "ID_PUBLICO_VENDAS",
                   "ID_TIPO_ATENDIMENTO"}) {
                 if (r.Nulo(coluna)) return true;
             }
             return false;
         },
     .mensagem = "Se Informações Comerciais Obrigatórias no Pré Cadastro de Cliente estiver "
                 "marcado, todos os campos da aba integração pré cadastro devem ser preenchidos!! ",
     .tipo = TipoMensagem::Erro,
     .efeito = Efeito::Para,
     .onde = preCadastro("CODIGO_TIPO_CLIENTE")},
    {.id = "V67",
     .condicao =
         [](C r) {
             // Any one of the four accounting fields missing fails; the correction target is the
             // first of them.
             return r.Um("GERAR_CONTRIBUICAO_FUNDEINFRA") &&
                    (r.Nulo("EMPRESA_LOCAL_FUNDEINFRA") || r.Nulo("ESPECIE_FUNDEINFRA") ||
                     r.Nulo("FORNECEDOR_FUNDEINFRA") || r.Nulo("CONTA_CONTABIL_FUNDEINFRA"));
         },
     .mensagem = "Ao marcar \"Gerar Título Pagar Recolhimento Fundeinfra\", todos os campos para "
                 "geração do Título a Pagar devem ser preenchidos!! ",
     .tipo = TipoMensagem::Aviso,
     .efeito = Efeito::Para,
     .onde = faturamento("EMPRESA_LOCAL_FUNDEINFRA", "Faturamento › Fundeinfra")},
    // V68, registration type: an unknown code stops; another type needs the user's right,
    // without which the save goes on with the type the record had.
    {.id = "V68",
     .condicao = [](C r) { return !tipoCadastroVazio(r) && IdTipoCadastroDigitado(r).isNull(); },
     .mensagem = "Tipo Cadastro não encontrado!",
     .tipo = TipoMensagem::Simples,
     .foco = preCadastro("CODIGO_TIPO_CADASTRO"),
     .efeito = Efeito::Para},
    {.id = "V68",
     .condicao = [](C r) { return outroTipoCadastro(r) && !PodeAlterarTipoCadastro(r); },
     .mensagem = "Você não possui Permissão para Alterar o Tipo Cadastro!",
     .tipo = TipoMensagem::Aviso,
     .efeito = Efeito::Avisa,
     .onde = preCadastro("CODIGO_TIPO_CADASTRO")},
    {.id = "V68",
     .condicao =
         [](C r) {
             // Mirrors the two checks: a blank code writes null, another type with the right
             // writes the typed id, and another type without the right writes nothing, so the
             // record keeps its type. An unknown code writes nothing here either, because
             // outroTipoCadastro is false for it.
             return tipoCadastroVazio(r) || (outroTipoCadastro(r) && PodeAlterarTipoCadastro(r));
         },
     .escritas = {{.coluna = "ID_TIPO_CADASTRO",
                   .valor =
                       [](C r) {
                           // The id is looked up again at write time rather than carried from the
                           // condition.
                           return tipoCadastroVazio(r) ? db::Value{} : IdTipoCadastroDigitado(r);
                       }}}},
    {.id = "V69a",
     .requisito = horasAtivas,
     .condicao = [](C r) { return r.Nulo("HORA_INICIAL"); },
     .mensagem = "Foi ativado a regra de horário para digitação de pedidos, e o Horário Inicial "
                 "não foi configurado, por favor verifique!",
     .tipo = TipoMensagem::Erro,
     .efeito = Efeito::Para,
     .onde = pedido("HORA_INICIAL", "Pedido › Horário Digitação")},
    {.id = "V69b",
     .requisito = horasAtivas,
     .condicao = [](C r) { return r.Nulo("HORA_FINAL"); },
     .mensagem = "Foi ativado a regra de horário para digitação de pedidos, e o Horário Final não "
                 "foi configurado, por favor verifique!",
     .tipo = TipoMensagem::Erro,
     .efeito = Efeito::Para,
     .onde = pedido("HORA_FINAL", "Pedido › Horário Digitação")},
    // Hours of a minute's difference are the same hour.
    {.id = "V69c",
     .requisito = horasAtivas,
     .condicao =
         [](C r) {
             // The guard matters while listing problems, where V69a and V69b do not stop: a
             // missing hour would otherwise read as 0 and be compared.
             const double inicial = r.Numero("HORA_INICIAL");
             const double final = r.Numero("HORA_FINAL");
             return horasPreenchidas(r) && inicial > final && HorasDiferem(inicial, final);
         },
     .mensagem = "Atenção! Hora inicial não pode ser maior que a hora final, por favor verifique.",
     .tipo = TipoMensagem::Erro,
     .efeito = Efeito::Para,
     .onde = pedido("HORA_INICIAL", "Pedido › Horário Digitação")},
    {.id = "V69d",
     .requisito = horasAtivas,
     .condicao =
         [](C r) {
             // Equal hours only when both are filled, for the same reason as V69c; V69c and V69d
             // can never both fail.
             return horasPreenchidas(r) &&
                    !HorasDiferem(r.Numero("HORA_INICIAL"), r.Numero("HORA_FINAL"));
         },
     .mensagem = "Horário Inicial e Horário Final não podem ser iguais. Por favor verifique!",
     .tipo = TipoMensagem::Erro,
     .efeito = Efeito::Para,
     .onde = pedido("HORA_INICIAL", "Pedido › Horário Digitação")},
    {.id = "V70",
     .condicao = [](C r) { return !r.Um("UTILIZA_NOTIFICACAO_LIB_PRECO"); },
     .escritas = {{.coluna = "ID_AUTO_TEXTO_LIBERACAO_PRECO", .valor = nulo()},
                  {.coluna = "DESC_AUTO_TEXTO_LIB_PRECO", .valor = nulo()}}},
    {.id = "V70a",
     .requisito = [](C r) { return r.Um("UTILIZA_NOTIFICACAO_LIB_PRECO"); },
     .condicao = [](C r) { return r.Vazio("ID_AUTO_TEXTO_LIBERACAO_PRECO"); },
     .mensagem = "Atenção! Não foi informado o auto texto da notificação de Agente de Vendas na "
                 "Liberação de Preço Pedido, por favor verifique!",
     .tipo = TipoMensagem::Erro,
     .efeito = Efeito::Para,
     .onde = pedido("ID_AUTO_TEXTO_LIBERACAO_PRECO", "Pedido › Tabela de Preço")},
    {.id = "V70b",
     .requisito = [](C r) { return r.Um("UTILIZA_NOTIFICACAO_LIB_PRECO"); },
     .condicao =
         [](C r) {
             // Only a filled id is looked up, so V70a (empty) and V70b (unknown) never fail
             // together.
             return !r.Vazio("ID_AUTO_TEXTO_LIBERACAO_PRECO") &&
                    !autoTextoDoProcesso(r, "ID_AUTO_TEXTO_LIBERACAO_PRECO", 7);
         },
     .mensagem = "Auto Texto Liberação Preço Pedido não localizado. Por favor verifique.",
     .tipo = TipoMensagem::Aviso,
     .efeito = Efeito::Para,
     .onde = pedido("ID_AUTO_TEXTO_LIBERACAO_PRECO", "Pedido › Tabela de Preço")},
    {.id = "V71",
     .condicao = [](C r) { return r.Um("REALIZA_RECEPCAO_AUTO") && r.Nulo("CODIGO_DESTINO"); },
     .mensagem = "O parâmetro \"Realiza retorno automático do estoque\" na aba Faturamento - "
                 "Cancelamento Nota, está marcado. Informe o destino recepção!",
     .tipo = TipoMensagem::Aviso,
     .efeito = Efeito::Para,
     .onde = faturamento("CODIGO_DESTINO", "Faturamento › Cancelamento Nota")},
    {.id = "V72a",
     .condicao =
         [](C r) {
             // V72a reports the missing date; V72b, which skips an empty column, then handles a
             // filled one.
             return r.Um("ATIVAR_CONTROLE_DT_FATURAMENTO") && r.Vazio("DATA_INICIO_CONTROLE_FAT");
         },
     .mensagem = "Precisa ser informado data \"Validar Notas A Partir de\" no botão Ativar "
                 "Controle Data Faturamento, Verifique!",
     .tipo = TipoMensagem::Erro,
     .efeito = Efeito::Para,
     .onde = faturamento("DATA_INICIO_CONTROLE_FAT")},
    {.id = "V72b",
     .condicao =
         [](C r) {
             // Example: with the flag set, today's date passes and tomorrow's fails.
             return r.Um("ATIVAR_CONTROLE_DT_FATURAMENTO") &&
                    dataDepoisDeHoje(r, "DATA_INICIO_CONTROLE_FAT");
         },
     .mensagem = "A Data informada para o Controle de Data de Faturamento é inválida, porque é "
                 "maior que a data atual!",
     .tipo = TipoMensagem::Erro,
     .efeito = Efeito::Para,
     .onde = faturamento("DATA_INICIO_CONTROLE_FAT")},
    {.id = "V73a",
     .condicao =
         [](C r) {
             // A whitespace-only id is treated as none, and no query runs for it.
             return !vazioAparado(r, "ID_AUTO_TEXTO_LOGISTICA") &&
                    !r.Existe(kSqlAutoTexto, {{"VALOR", r.Valor("ID_AUTO_TEXTO_LOGISTICA")}});
         },
     .mensagem = kMensagemAutoTextoLogistica,
     .tipo = TipoMensagem::Aviso,
     .foco = fechamentoFreteVenda("ID_AUTO_TEXTO_LOGISTICA"),
     .efeito = Efeito::Para},
    {.id = "V73b",
     .condicao =
         [](C r) {
             // The same existence query runs again so that V73b fails only for an existing text of
             // another process, never together with V73a.
             return !vazioAparado(r, "ID_AUTO_TEXTO_LOGISTICA") &&
                    r.Existe(kSqlAutoTexto, {{"VALOR", r.Valor("ID_AUTO_TEXTO_LOGISTICA")}}) &&
                    !autoTextoDoProcesso(r, "ID_AUTO_TEXTO_LOGISTICA", 5);
         },
     .mensagem = "ATENÇÃO! O Auto-Texto E-mail informado para o Fechamento de Frete de Vendas não "
                 "é do Tipo Logística.",
     .tipo = TipoMensagem::Aviso,
     .foco = fechamentoFreteVenda("ID_AUTO_TEXTO_LOGISTICA"),
     .efeito = Efeito::Para},
    // V74, return blocking: each failure shows "Devolução Entrada Física" on its control.
    {.id = "V74a",
     .requisito = returnBlocking,
     .condicao = [](C r) { return vazioAparado(r, "ID_SETOR_INDUSTRIA"); },
     .mensagem = "Atenção! Não foi informado o Setor Responsável para a aba Recepção de Produtos- "
                 "> Devolução Entrada Física.",
     .tipo = TipoMensagem::Erro,
     .foco = devolucaoFisica("CODIGO_SETOR"),
     .efeito = Efeito::Para},
    {.id = "V74b",
     .requisito = returnBlocking,
     .condicao = [](C r) { return vazioAparado(r, "ID_MOTIVO_BLOQUEIO"); },
     .mensagem = "Atenção! Não foi informado o Motivo Bloqueio para a aba Recepção de Produtos- > "
                 "Devolução Entrada Física.",
     .tipo = TipoMensagem::Erro,
     .foco = devolucaoFisica("CODIGO_MOTIVO_BLOQUEIO"),
     .efeito = Efeito::Para},
    {.id = "V74c",
     .requisito = returnBlocking,
     .condicao =
         [](C r) {
             // The observation comes from a routine rather than a column; whitespace alone counts
             // as missing.
             const std::string nota = ObservacaoBloqueioDevolucao(r);
             return nota.find_first_not_of(" \t\r\n") == std::string::npos;
         },
     .mensagem = "Atenção! Não foi informado a Observação do Bloqueio Automático de Etiquetas "
                 "Recepcionadas por Devolução para a aba Recepção de Produtos- > Devolução Entrada "
                 "Física.",
     .tipo = TipoMensagem::Erro,
     .foco = devolucaoFisica("OBSERVACAO"),
     .efeito = Efeito::Para},
    {.id = "V74d",
     .requisito = returnBlocking,
     .condicao = [](C r) { return !vazioAparado(r, "ID_SETOR_INDUSTRIA"); },
     .verificacao = SetorBloqueioRecusado,
     .foco = devolucaoFisica("CODIGO_SETOR"),
     .efeito = Efeito::Para},
    {.id = "V74e",
     .requisito = returnBlocking,
     .condicao = [](C r) { return !vazioAparado(r, "ID_MOTIVO_BLOQUEIO"); },
     .verificacao = MotivoBloqueioRecusado,
     .foco = devolucaoFisica("CODIGO_MOTIVO_BLOQUEIO"),
     .efeito = Efeito::Para},
    {.id = "V75",
     .condicao = [](C r) { return !r.Um("CONTA_CORRENTE_FLEX_UTILIZA"); },
     .escritas = {{.coluna = "CONTA_CORRENTE_FLEX_INICIO", .valor = nulo()}}},
    {.id = "V75a",
     .condicao =
         [](C r) {
             // A date whose serial is zero or below counts as missing, just like null.
             return r.Um("CONTA_CORRENTE_FLEX_UTILIZA") &&
                    (r.Nulo("CONTA_CORRENTE_FLEX_INICIO") ||
                     r.Valor("CONTA_CORRENTE_FLEX_INICIO").toDateTime().serial <= 0);
         },
     .mensagem = "Atenção! É necessário informar a Data Início da Conta Corrente Flex. Por favor "
                 "verifique",
     .tipo = TipoMensagem::Aviso,
     .efeito = Efeito::Para,
     .onde = pedido("CONTA_CORRENTE_FLEX_INICIO", "Pedido")},
    {.id = "V76",
     .condicao = [](C r) { return !multiCte(r); },
     .escritas = {{.coluna = "CODIGO_FILIAL_INTEG_MULTI_CTE", .valor = nulo()},
                  {.coluna = "ID_INTEGRACAO_API_MULTI_CTE", .valor = nulo()},
                  {.coluna = "DESC_INTEGRACAO_API_MULTI_CTE", .valor = nulo()}}},
    {.id = "V76a",
     .requisito = multiCte,
     .condicao = [](C r) { return r.Numero("CODIGO_FILIAL_INTEG_MULTI_CTE") <= 0; },
     .mensagem = "Atenção! É necessário informar o Código Filial da Integração Multi CTe. Por "
                 "favor verifique",
     .tipo = TipoMensagem::Aviso,
     .efeito = Efeito::Para,
     .onde = multiCteFoco("CODIGO_FILIAL_INTEG_MULTI_CTE")},
    {.id = "V76b",
     .requisito = multiCte,
     .condicao = [](C r) { return r.Numero("ID_INTEGRACAO_API_MULTI_CTE") <= 0; },
     .mensagem =
         "Atenção! É necessário informar a API da Integração Multi CTe. Por favor verifique",
     .tipo = TipoMensagem::Aviso,
     .efeito = Efeito::Para,
     .onde = multiCteFoco("ID_INTEGRACAO_API_MULTI_CTE")},
    {.id = "V76c",
     .requisito = multiCte,
     .condicao =
         [](C r) {
             // Looked up only for an id above 0, so V76b (missing) and V76c (unknown) never both
             // fail.
             return r.Numero("ID_INTEGRACAO_API_MULTI_CTE") > 0 &&
                    !r.Existe(kSqlIntegracaoApi,
                              {{"VALOR", r.Valor("ID_INTEGRACAO_API_MULTI_CTE")}});
         },
     .mensagem = "API Integração Multi CTe não localizada. Por favor verifique.",
     .tipo = TipoMensagem::Aviso,
     .efeito = Efeito::Para,
     .onde = multiCteFoco("ID_INTEGRACAO_API_MULTI_CTE")},
};

}  // namespace

// The table is a namespace-scope vector, so the span stays valid for the whole run and keeps the
// rows in declared order.
std::span<const Regra> RegrasSafeTrace() {
    return kSafeTraceRegras;
}

// Same lifetime and order as above; the group-by-id layout of kRegras relies on that order.
std::span<const Regra> RegrasFinais() {
    return kRegras;
}

}  // namespace korva::parametros::validacao
