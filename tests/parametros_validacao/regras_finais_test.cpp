// The Safe Trace rules and the last block of the save rules, through the detail screen's
// "&Grava" over the demo database: the stops, the completions, the saves the edge values let
// through, the customers' Safe Trace flag inside the save's transaction, and the registration
// type the user has no right to.

#include <QToolButton>
#include <string>

#include "casos_regras.h"
#include "db/datetime.h"

namespace korva::parametros::testing {
namespace {

// Expected for each V61 stop, whether a field or the customer list is missing.
const QString kSafeTrace = QStringLiteral(
    "Atenção! O parâmetro Realiza Integração Safe Trace está marcado, portando é necessário "
    "preencher todos os campos referênte a Integração e adicionar os clientes que ativos na "
    "integração. ");
// V63a with a toll code that finds no expense.
const QString kDespesaInexistente = QStringLiteral("Tipo Despesa inválido ou não cadastrado.");
// V63a with a debit expense, code 103.
const QString kSomenteCredito =
    QStringLiteral("Tipo Despesa inválido. Só é permitido informar um Tipo Despesa de Crédito.");
// V69c, where the start hour is later than the end hour.
const QString kHoraInicialMaior = QStringLiteral(
    "Atenção! Hora inicial não pode ser maior que a hora final, por favor verifique.");
// V69d, where the two hours are equal.
const QString kHorasIguais =
    QStringLiteral("Horário Inicial e Horário Final não podem ser iguais. Por favor verifique!");
// V73b, an auto text of another process, id 5.
const QString kAutoTextoNaoLogistica = QStringLiteral(
    "ATENÇÃO! O Auto-Texto E-mail informado para o Fechamento de Frete de Vendas não é do Tipo "
    "Logística.");

// Hours are stored as fractions of a day: 8/24 ≈ 0.3333 and 18/24 = 0.75.
const double kOitoHoras = 8.0 / 24;
const double kDezoitoHoras = 18.0 / 24;

// dateOnly drops the time and serial counts days. hoje() is today, which V72b and V75a accept;
// hoje(1) is tomorrow, which V72b rejects.
db::Value hoje(int dias = 0) {
    return db::Value(db::DateTime{db::DateTime::now().dateOnly().serial + dias});
}

// The Safe Trace fields all filled. Cases that stop take one away with com(), and
// V61IntegracaoCompleta saves it whole.
const Valores kSafeTraceCompleto = {{"INTEGRA_SAFE_TRACE", db::Value(1)},
                                    {"HOST_SAFE_TRACE", db::Value("safetrace.example.com")},
                                    {"URL_SAFE_TRACE", db::Value("/api/v1")},
                                    {"USUARIO_SAFE_TRACE", db::Value("korva")},
                                    {"SENHA_SAFE_TRACE", db::Value("segredo")},
                                    {"DESTINATARIO_SAFE_TRACE", db::Value("qualidade@korva")},
                                    {"ID_AUTO_TEXTO_SAFE_TRACE", db::Value(7)}};

// Appends mais after base. The pairs are typed in order, so a column repeated in mais overrides
// base; with a null HOST_SAFE_TRACE, the host is typed and then cleared.
Valores com(Valores base, const Valores& mais) {
    base.insert(base.end(), mais.begin(), mais.end());
    return base;
}

// On its own this passes for company 1 (V74BloqueioDevolucaoCompleto), so each V74 stop changes
// just one related field.
const Valores kBloqueioDevolucao = {{"ATIVA_BLOQUEIO_DEVOLUCAO", db::Value(1)}};

// The initializers are positional: nome, modo, empresa, banco, valores, mensagem, icone, titulo,
// pagina, foco, registro. To give pagina or registro, the earlier fields must be spelled out.
// V61SemClientesNaLista stops with every field filled because the update leaves no customer with
// the Safe Trace flag. In V63a the record keeps the typed code, while ID_TIPO_DESPESA_PEDAGIO
// stays null. V74cSemObservacao uses company 2, where the observation is missing.
// ID_AUTO_TEXTO_SAFE_TRACE 0 and ID_INTEGRACAO_API_MULTI_CTE 0 count as not informed, while 99
// counts as not found.
const Parada kParadas[] = {
    {"V61SemClientesNaLista",
     Modo::Alteracao,
     1,
     {"UPDATE korva_fin.cliente SET ATIVO_SAFE_TRACE = 0"},
     kSafeTraceCompleto,
     kSafeTrace,
     QMessageBox::Warning},
    {"V61SemHost",
     Modo::Alteracao,
     1,
     {},
     com(kSafeTraceCompleto, {{"HOST_SAFE_TRACE", db::Value{}}}),
     kSafeTrace,
     QMessageBox::Warning},
    {"V61SemAutoTexto",
     Modo::Alteracao,
     1,
     {},
     com(kSafeTraceCompleto, {{"ID_AUTO_TEXTO_SAFE_TRACE", db::Value(0)}}),
     kSafeTrace,
     QMessageBox::Warning},
    {"V62",
     Modo::Alteracao,
     1,
     {},
     {{"BUSCA_ESPECIE_COBRANCA_VENDA", db::Value(1)}, {"ID_ESPECIE_COBRANCA_PADRAO", db::Value{}}},
     QStringLiteral("Atenção! O parâmetro Buscar Espécie de Cobrança da Última Venda Faturada está "
                    "marcado, portando é necessário preencher o campo Espécie Cobrança Padrão. "),
     QMessageBox::Warning},
    {"V63aDespesaInexistente",
     Modo::Alteracao,
     1,
     {},
     {{"LAYOUT_EXPORTACAO_DADOS", db::Value(3)}, {"CODIGO_DESPESA_PEDAGIO", db::Value(999)}},
     kDespesaInexistente,
     QMessageBox::Warning,
     kTituloModulo,
     nullptr,
     nullptr,
     {{"DESCRICAO_DESPESA_PEDAGIO", db::Value{}}, {"ID_TIPO_DESPESA_PEDAGIO", db::Value{}}}},
    {"V63aDespesaDeDebito",
     Modo::Alteracao,
     1,
     {},
     {{"LAYOUT_EXPORTACAO_DADOS", db::Value(3)}, {"CODIGO_DESPESA_PEDAGIO", db::Value(103)}},
     kSomenteCredito,
     QMessageBox::Warning,
     kTituloModulo,
     nullptr,
     nullptr,
     {{"CODIGO_DESPESA_PEDAGIO", db::Value(103)}, {"ID_TIPO_DESPESA_PEDAGIO", db::Value{}}}},
    {"V64",
     Modo::Alteracao,
     1,
     {},
     {{"COTA_FATURAMENTO_ATE", db::Value(1)}, {"COTA_QUANTIDADE_DIAS", db::Value(0)}},
     QStringLiteral("ATENÇÃO! A Quantidade de Dias de Limitar Cota de Faturamento deverá ser maior "
                    "que zero. Por favor verifique."),
     QMessageBox::Warning,
     kTituloModulo,
     "TabSheet5"},
    {"V65SemMetodoM",
     Modo::Alteracao,
     1,
     {"UPDATE korva.config_korva SET CALCULO_FATURAMENTO = 'METODO_P'"},
     {{"HORA_SAIDA_FATURAMENTO", db::Value(1)}},
     QStringLiteral("Informar manualmente o horário de saída é permitido somente quando o método "
                    "de faturamente for \"M\""),
     QMessageBox::Warning,
     kTituloModulo,
     "TabSheet5"},
    {"V66",
     Modo::Alteracao,
     1,
     {},
     {{"OBRIG_INF_ADIC_PRE_CADASTRO", db::Value(1)}, {"ID_CLIENTE_NIVEIS", db::Value{}}},
     QStringLiteral("Se Informações Comerciais Obrigatórias no Pré Cadastro de Cliente estiver "
                    "marcado, todos os campos da aba integração pré cadastro devem ser "
                    "preenchidos!! "),
     QMessageBox::Critical},
    {"V67",
     Modo::Alteracao,
     1,
     {},
     {{"FORNECEDOR_FUNDEINFRA", db::Value{}}},
     QStringLiteral("Ao marcar \"Gerar Título Pagar Recolhimento Fundeinfra\", todos os campos "
                    "para geração do Título a Pagar devem ser preenchidos!! "),
     QMessageBox::Warning},
    {"V68TipoCadastroInexistente",
     Modo::Alteracao,
     1,
     {},
     {{"CODIGO_TIPO_CADASTRO", db::Value("XXX")}},
     QStringLiteral("Tipo Cadastro não encontrado!"),
     QMessageBox::NoIcon},
    {"V69aSemHoraInicial",
     Modo::Alteracao,
     1,
     {},
     {{"HORA_INICIAL", db::Value{}}},
     QStringLiteral("Foi ativado a regra de horário para digitação de pedidos, e o Horário Inicial "
                    "não foi configurado, por favor verifique!"),
     QMessageBox::Critical},
    {"V69bSemHoraFinal",
     Modo::Alteracao,
     1,
     {},
     {{"HORA_FINAL", db::Value{}}},
     QStringLiteral("Foi ativado a regra de horário para digitação de pedidos, e o Horário Final "
                    "não foi configurado, por favor verifique!"),
     QMessageBox::Critical},
    {"V69cDezoitoAsOito",
     Modo::Alteracao,
     1,
     {},
     {{"HORA_INICIAL", db::Value(kDezoitoHoras)}, {"HORA_FINAL", db::Value(kOitoHoras)}},
     kHoraInicialMaior,
     QMessageBox::Critical},
    {"V69dOitoAsOito",
     Modo::Alteracao,
     1,
     {},
     {{"HORA_INICIAL", db::Value(kOitoHoras)}, {"HORA_FINAL", db::Value(0.3333333333)}},
     kHorasIguais,
     QMessageBox::Critical},
    {"V70aSemAutoTexto",
     Modo::Alteracao,
     1,
     {},
     {{"ID_AUTO_TEXTO_LIBERACAO_PRECO", db::Value{}}},
     QStringLiteral("Atenção! Não foi informado o auto texto da notificação de Agente de Vendas "
                    "na Liberação de Preço Pedido, por favor verifique!"),
     QMessageBox::Critical},
    {"V70bAutoTextoDeOutroProcesso",
     Modo::Alteracao,
     1,
     {},
     {{"ID_AUTO_TEXTO_LIBERACAO_PRECO", db::Value(1)}},
     QStringLiteral("Auto Texto Liberação Preço Pedido não localizado. Por favor verifique."),
     QMessageBox::Warning},
    {"V71",
     Modo::Alteracao,
     1,
     {},
     {{"REALIZA_RECEPCAO_AUTO", db::Value(1)}, {"CODIGO_DESTINO", db::Value{}}},
     QStringLiteral("O parâmetro \"Realiza retorno automático do estoque\" na aba Faturamento - "
                    "Cancelamento Nota, está marcado. Informe o destino recepção!"),
     QMessageBox::Warning},
    {"V72aSemData",
     Modo::Alteracao,
     1,
     {},
     {{"ATIVAR_CONTROLE_DT_FATURAMENTO", db::Value(1)}, {"DATA_INICIO_CONTROLE_FAT", db::Value{}}},
     QStringLiteral("Precisa ser informado data \"Validar Notas A Partir de\" no botão Ativar "
                    "Controle Data Faturamento, Verifique!"),
     QMessageBox::Critical},
    {"V72bAmanha",
     Modo::Alteracao,
     1,
     {},
     {{"ATIVAR_CONTROLE_DT_FATURAMENTO", db::Value(1)}, {"DATA_INICIO_CONTROLE_FAT", hoje(1)}},
     QStringLiteral("A Data informada para o Controle de Data de Faturamento é inválida, porque é "
                    "maior que a data atual!"),
     QMessageBox::Critical},
    {"V73aAutoTextoInexistente",
     Modo::Alteracao,
     1,
     {},
     {{"ID_AUTO_TEXTO_LOGISTICA", db::Value(99)}},
     QStringLiteral("ATENÇÃO! O Auto-Texto E-mail informado para o Fechamento de Frete de Vendas "
                    "não cadastrado."),
     QMessageBox::Warning,
     kTituloModulo,
     "TabSheet6"},
    {"V73bProcesso7",
     Modo::Alteracao,
     1,
     {},
     {{"ID_AUTO_TEXTO_LOGISTICA", db::Value(5)}},
     kAutoTextoNaoLogistica,
     QMessageBox::Warning,
     kTituloModulo,
     "TabSheet6"},
    {"V74aSemSetor",
     Modo::Alteracao,
     1,
     {},
     com(kBloqueioDevolucao, {{"ID_SETOR_INDUSTRIA", db::Value{}}}),
     QStringLiteral("Atenção! Não foi informado o Setor Responsável para a aba Recepção de "
                    "Produtos- > Devolução Entrada Física."),
     QMessageBox::Critical,
     kTituloModulo,
     "TabSheet15"},
    {"V74bSemMotivo",
     Modo::Alteracao,
     1,
     {},
     com(kBloqueioDevolucao, {{"ID_MOTIVO_BLOQUEIO", db::Value{}}}),
     QStringLiteral("Atenção! Não foi informado o Motivo Bloqueio para a aba Recepção de "
                    "Produtos- > Devolução Entrada Física."),
     QMessageBox::Critical},
    {"V74cSemObservacao",
     Modo::Alteracao,
     2,
     {},
     com(kBloqueioDevolucao, {{"ID_SETOR_INDUSTRIA", db::Value(1)},
                              {"CODIGO_SETOR", db::Value(10)},
                              {"ID_MOTIVO_BLOQUEIO", db::Value(1)},
                              {"CODIGO_MOTIVO_BLOQUEIO", db::Value(1)}}),
     QStringLiteral("Atenção! Não foi informado a Observação do Bloqueio Automático de Etiquetas "
                    "Recepcionadas por Devolução para a aba Recepção de Produtos- > Devolução "
                    "Entrada Física."),
     QMessageBox::Critical},
    {"V74dSetorInexistente",
     Modo::Alteracao,
     1,
     {},
     com(kBloqueioDevolucao, {{"CODIGO_SETOR", db::Value(99)}}),
     QStringLiteral("Setor Responsável inválido ou não cadastrado."),
     QMessageBox::Warning},
    {"V74dSetorInativo",
     Modo::Alteracao,
     1,
     {"UPDATE korva_pcp.setor_industria SET ATIVO = NULL WHERE ID_SETOR_INDUSTRIA = 2"},
     kBloqueioDevolucao,
     QStringLiteral("Setor Responsável Qualidade inativo no sistema."),
     QMessageBox::Warning},
    {"V74eMotivoInativo",
     Modo::Alteracao,
     1,
     {},
     com(kBloqueioDevolucao,
         {{"ID_MOTIVO_BLOQUEIO", db::Value(3)}, {"CODIGO_MOTIVO_BLOQUEIO", db::Value(3)}}),
     QStringLiteral("Motivo Bloqueio Motivo Antigo inativo no sistema."),
     QMessageBox::Warning},
    {"V74eMotivoDeLiberacao",
     Modo::Alteracao,
     1,
     {},
     com(kBloqueioDevolucao,
         {{"ID_MOTIVO_BLOQUEIO", db::Value(4)}, {"CODIGO_MOTIVO_BLOQUEIO", db::Value(4)}}),
     QStringLiteral("Motivo Bloqueio Liberação pela Qualidade não é do tipo de Bloqueio."),
     QMessageBox::Warning},
    {"V75aSemDataInicio",
     Modo::Alteracao,
     1,
     {},
     {{"CONTA_CORRENTE_FLEX_UTILIZA", db::Value(1)}, {"CONTA_CORRENTE_FLEX_INICIO", db::Value{}}},
     QStringLiteral("Atenção! É necessário informar a Data Início da Conta Corrente Flex. Por "
                    "favor verifique"),
     QMessageBox::Warning},
    {"V76aSemFilial",
     Modo::Alteracao,
     1,
     {},
     {{"CODIGO_FILIAL_INTEG_MULTI_CTE", db::Value{}}},
     QStringLiteral("Atenção! É necessário informar o Código Filial da Integração Multi CTe. Por "
                    "favor verifique"),
     QMessageBox::Warning},
    {"V76bSemApi",
     Modo::Alteracao,
     1,
     {},
     {{"ID_INTEGRACAO_API_MULTI_CTE", db::Value(0)}},
     QStringLiteral(
         "Atenção! É necessário informar a API da Integração Multi CTe. Por favor verifique"),
     QMessageBox::Warning},
    {"V76cApiInexistente",
     Modo::Alteracao,
     1,
     {},
     {{"ID_INTEGRACAO_API_MULTI_CTE", db::Value(99)}},
     QStringLiteral("API Integração Multi CTe não localizada. Por favor verifique."),
     QMessageBox::Warning},
};

// ParadaTest cases from this file are prefixed Finais, which keeps their names apart from the
// other suites'.
INSTANTIATE_TEST_SUITE_P(Finais, ParadaTest, ::testing::ValuesIn(kParadas),
                         [](const auto& info) { return std::string(info.param.nome); });

// Multi CTe on without its branch code: the screen's own checks of the integration (its
// categories, its account) pass, the last rule of the validation stops.
const Valores kParaNoFim = {{"ATIVAR_INTEGRACAO_MULTI_CTE", db::Value(1)},
                            {"MULTICTE_CATEGORIA", db::Value(2)},
                            {"MULTICTE_COMP_CATEGORIA", db::Value(3)},
                            {"MULTICTE_CONTA_CONTABIL", db::Value(210104)},
                            {"CODIGO_FILIAL_INTEG_MULTI_CTE", db::Value(0)}};
// The same text as V76aSemFilial. CODIGO_FILIAL_INTEG_MULTI_CTE 0 in kParaNoFim stops like an
// empty one.
const QString kMensagemNoFim = QStringLiteral(
    "Atenção! É necessário informar o Código Filial da Integração Multi CTe. Por favor verifique");

// Builds a completion on company 1 with no statements, replacing the default V33 stop with
// kParaNoFim. Because the last rule stops, every earlier completion has already been written when
// the column is checked.
Completa noFim(const char* nome, Valores valores, const char* coluna, db::Value esperado) {
    return {nome,          1, {}, std::move(valores), coluna, std::move(esperado), kParaNoFim,
            kMensagemNoFim};
}

// Layout 4 clears the three toll columns. Layout 3 with code 104 fills id 4 and the description
// "Taxa de Entrega". Type COM, which the user has a right to, fills ID_TIPO_CADASTRO with 2, and a
// cleared type clears it.
const Completa kCompletas[] = {
    noFim("V61bLimpaOsCamposSafeTrace", {{"HOST_SAFE_TRACE", db::Value("host")}}, "HOST_SAFE_TRACE",
          db::Value{}),
    noFim("V61bLimpaOAutoTexto", {{"ID_AUTO_TEXTO_SAFE_TRACE", db::Value(7)}},
          "ID_AUTO_TEXTO_SAFE_TRACE", db::Value{}),
    noFim("V62SemBuscaLimpaAEspecie", {{"BUSCA_ESPECIE_COBRANCA_VENDA", db::Value(0)}},
          "ID_ESPECIE_COBRANCA_PADRAO", db::Value{}),
    // Layout 4 with a toll expense: the three toll columns are cleared without a message.
    noFim("V63Layout4LimpaOCodigo",
          {{"LAYOUT_EXPORTACAO_DADOS", db::Value(4)}, {"CODIGO_DESPESA_PEDAGIO", db::Value(104)}},
          "CODIGO_DESPESA_PEDAGIO", db::Value{}),
    noFim("V63Layout4LimpaOId", {{"LAYOUT_EXPORTACAO_DADOS", db::Value(4)}},
          "ID_TIPO_DESPESA_PEDAGIO", db::Value{}),
    noFim("V63Layout4LimpaADescricao",
          {{"LAYOUT_EXPORTACAO_DADOS", db::Value(4)},
           {"DESCRICAO_DESPESA_PEDAGIO", db::Value("Pedágio")}},
          "DESCRICAO_DESPESA_PEDAGIO", db::Value{}),
    noFim("V63aId",
          {{"LAYOUT_EXPORTACAO_DADOS", db::Value(3)}, {"CODIGO_DESPESA_PEDAGIO", db::Value(104)}},
          "ID_TIPO_DESPESA_PEDAGIO", db::Value(4)),
    noFim("V63aDescricao",
          {{"LAYOUT_EXPORTACAO_DADOS", db::Value(3)}, {"CODIGO_DESPESA_PEDAGIO", db::Value(104)}},
          "DESCRICAO_DESPESA_PEDAGIO", db::Value("Taxa de Entrega")),
    noFim("V68OutroTipoComDireito", {{"CODIGO_TIPO_CADASTRO", db::Value("COM")}},
          "ID_TIPO_CADASTRO", db::Value(2)),
    noFim("V68TipoApagado", {{"CODIGO_TIPO_CADASTRO", db::Value{}}}, "ID_TIPO_CADASTRO",
          db::Value{}),
    noFim("V70SemNotificacao", {{"UTILIZA_NOTIFICACAO_LIB_PRECO", db::Value(0)}},
          "ID_AUTO_TEXTO_LIBERACAO_PRECO", db::Value{}),
    noFim("V75SemContaFlex",
          {{"CONTA_CORRENTE_FLEX_UTILIZA", db::Value(0)}, {"CONTA_CORRENTE_FLEX_INICIO", hoje()}},
          "CONTA_CORRENTE_FLEX_INICIO", db::Value{}),
};

// The parameter type differs, so the Finais prefix can be reused here.
INSTANTIATE_TEST_SUITE_P(Finais, CompletaTest, ::testing::ValuesIn(kCompletas),
                         [](const auto& info) { return std::string(info.param.nome); });

// The passing side of each stop. Hours from 8 to 18 pass where 18 to 8 and 8 to 8 stop. Today
// passes where tomorrow stops. Auto text 3 passes where 5 stops. For V74 only the flag is typed
// and the other fields come from company 1's row.
const Passa kPassagens[] = {
    {"V65ComMetodoM", 1, {}, {{"HORA_SAIDA_FATURAMENTO", db::Value(1)}}},
    {"V69OitoAsDezoito",
     1,
     {},
     {{"HORA_INICIAL", db::Value(kOitoHoras)}, {"HORA_FINAL", db::Value(kDezoitoHoras)}}},
    {"V72bHoje",
     1,
     {},
     {{"ATIVAR_CONTROLE_DT_FATURAMENTO", db::Value(1)}, {"DATA_INICIO_CONTROLE_FAT", hoje()}}},
    {"V73bProcesso5", 1, {}, {{"ID_AUTO_TEXTO_LOGISTICA", db::Value(3)}}},
    {"V74BloqueioDevolucaoCompleto", 1, {}, kBloqueioDevolucao},
    {"V75aComDataInicio",
     1,
     {},
     {{"CONTA_CORRENTE_FLEX_UTILIZA", db::Value(1)}, {"CONTA_CORRENTE_FLEX_INICIO", hoje()}}},
    {"V76SemMultiCteLimpaAApi",
     1,
     {},
     {{"ATIVAR_INTEGRACAO_MULTI_CTE", db::Value(0)}},
     "ID_INTEGRACAO_API_MULTI_CTE",
     db::Value{}},
    {"V61IntegracaoCompleta", 1, {}, kSafeTraceCompleto, "INTEGRA_SAFE_TRACE", db::Value(1)},
};

// Same naming as the other Finais suites.
INSTANTIATE_TEST_SUITE_P(Finais, PassaTest, ::testing::ValuesIn(kPassagens),
                         [](const auto& info) { return std::string(info.param.nome); });

// V61b: switching Safe Trace off takes the customers out of it, unless another company still
// integrates; inside the save's transaction, so a later stop keeps them.
struct SafeTraceDesligado {
    // Names the case.
    const char* nome;
    // Statements run before the precondition check.
    std::vector<std::string> banco;
    // Typed before the save.
    Valores valores;
    // True when the save must close the screen with no box, false when exactly one box must stop
    // it.
    bool gravou;
    db::Value ativoCliente;  // customer 1's flag afterwards
};

void PrintTo(const SafeTraceDesligado& c, std::ostream* os) {
    *os << c.nome;
}

// Checks customer 1's Safe Trace flag before and after a save of company 1.
class SafeTraceTest : public DetalheTest,
                      public ::testing::WithParamInterface<SafeTraceDesligado> {};

// The precondition requires customer 1 to start with the flag at 1, so a 0 afterwards can only
// come from this save.
TEST_P(SafeTraceTest, TheCustomersFollowTheSave) {
    const SafeTraceDesligado& caso = GetParam();
    for (const auto& sql : caso.banco) executa(sql);
    ASSERT_EQ(escalar("SELECT ATIVO_SAFE_TRACE FROM korva_fin.cliente WHERE CODIGO_CLIENTE = 1"),
              db::Value(1));
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    for (const auto& [coluna, valor] : caso.valores) tela.Escreve(coluna, valor);
    Caixas caixas;
    tela.B_Grava->click();
    // A hidden screen means the save went through, and that is asserted to equal gravou.
    EXPECT_EQ(!tela.isVisible(), caso.gravou);
    EXPECT_EQ(caixas.vistas().size(), caso.gravou ? 0u : 1u);
    EXPECT_EQ(escalar("SELECT ATIVO_SAFE_TRACE FROM korva_fin.cliente WHERE CODIGO_CLIENTE = 1"),
              caso.ativoCliente);
}

// With no other company integrating, the flag goes from 1 to 0. When company 2 integrates, it
// stays 1. When kParaNoFim stops the save, it stays 1 although the save had run the V61b step.
const SafeTraceDesligado kSafeTraceDesligado[] = {
    {"NenhumaOutraEmpresaIntegra", {}, {}, true, db::Value(0)},
    {"OutraEmpresaIntegra",
     {"UPDATE korva_ven.parametros SET INTEGRA_SAFE_TRACE = 1 WHERE CODIGO_EMPRESA = 2"},
     {},
     true,
     db::Value(1)},
    {"RegraPosteriorParaDesfaz", {}, kParaNoFim, false, db::Value(1)},
};

// Names come from nome.
INSTANTIATE_TEST_SUITE_P(Finais, SafeTraceTest, ::testing::ValuesIn(kSafeTraceDesligado),
                         [](const auto& info) { return std::string(info.param.nome); });

// V68: a registration type the user has no right to is only warned about; the record is
// saved with the type it had.
class TipoCadastroTest : public DetalheTest {};

// Without ADMIN's rights to registration types, typing COM shows one warning, yet the save still
// closes the screen. ID_TIPO_CADASTRO stays 1, where V68OutroTipoComDireito, with the right,
// stores 2.
TEST_F(TipoCadastroTest, WithoutTheRightTheSaveKeepsTheOldType) {
    executa("DELETE FROM korva_fin.tipo_cadastro_usuario WHERE USUARIO = 'ADMIN'");
    TF_ParametrosVendaDetalhe& tela = abreAlteracao(1);
    tela.Escreve("CODIGO_TIPO_CADASTRO", db::Value("COM"));
    Caixas caixas;
    tela.B_Grava->click();
    ASSERT_EQ(caixas.vistas().size(), 1u);
    EXPECT_EQ(caixas.vistas()[0].texto,
              QStringLiteral("Você não possui Permissão para Alterar o Tipo Cadastro!"));
    EXPECT_EQ(caixas.vistas()[0].icone, QMessageBox::Warning);
    EXPECT_FALSE(tela.isVisible());
    EXPECT_EQ(escalar("SELECT ID_TIPO_CADASTRO FROM korva_ven.parametros WHERE CODIGO_EMPRESA = 1"),
              db::Value(1));
}

}  // namespace
}  // namespace korva::parametros::testing
