/*
 * Builds the pre-registration sub-page: two group boxes of coded fields laid out from the
 * declarative tables below, then read-only displays and a radio group, and attaches exit handlers
 * and search texts to the coded fields by column name. Each exit handler checks the typed code
 * against the database. On success it writes descriptions and dependent columns through
 * RegistroDetalhe::Escreve; on failure it shows a message, puts focus back and calls db::Abort.
 * The service type fills the item columns and, together with the customer type, the sales channel
 * through Q_BuscaCanalVendas. Pairs keyed by the company code skip repeated lookups, and
 * AbrePermissaoUsuario reopens the permission query that region searches read, then clears those
 * pairs.
 */
#include "parametros/pages/integracao/integracao_pre_cadastro.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <string_view>

#include "db/abort.h"
#include "db/field.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/db_radio_group.h"
#include "framework/message_box.h"
#include "parametros/patterns/campo_codificado.h"
#include "parametros/patterns/controles_declarativos.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// Shown by exigeAtendimento whenever ID_TIPO_ATENDIMENTO is null, empty or "0".
constexpr const char* kSemAtendimento = "É Necessário Informar o Tipo de Atendimento!";

// Fills in the settings shared by six of the seven commercial rows. The description is read from
// the DESCRICAO column of tabela, located by the chave column, and mensagem is the warning
// SaidaItem shows when no description is found.
CampoCodificado item(const char* coluna, const char* edit, const char* botao, const char* descricao,
                     const char* tabela, const char* chave, const char* textoPesquisa,
                     const char* mensagem) {
    // The exit is Personalizada, so a field does nothing on exit until the constructor gives it a
    // SaidaPersonalizada handler.
    return {.coluna = coluna,
            .edit = edit,
            .botao = botao,
            .colunaDescricao = descricao,
            .fonte = {tabela, "DESCRICAO", chave},
            .textoPesquisa = textoPesquisa,
            .saida = SaidaCodigo::Personalizada,
            .mensagem = mensagem,
            .comparacao = 3,
            .f3SoHabilitado = true};
}

// The region row has an empty search text because the constructor replaces it with textoRegioes,
// which limits the list to the chosen agent. The registration-type row sets chaveTexto instead of
// f3SoHabilitado.
const LinhaCampoCodificado kPreCadastro[] = {
    {.legenda = "Agente",
     .campo = {.coluna = "CODIGO_REPRESENTANTE",
               .edit = "DBEditagente",
               .botao = "btnagente",
               .colunaDescricao = "NOME_FANTASIA_AGENTE",
               .fonte = {"KORVA_FIN.REPRESENTANTE", "NOME_FANTASIA", "CODIGO_REPRESENTANTE"},
               .textoPesquisa = "SELECT /*PRG#4512*/ RS.CODIGO_REPRESENTANTE \"Código\", "
                                "RS.NOME_FANTASIA \"Fantasia\", RS.CGC_CPF \"CPF/CNPJ\" FROM "
                                "KORVA_FIN.REPRESENTANTE RS",
               .saida = SaidaCodigo::Personalizada,
               .comparacao = 3,
               .f3SoHabilitado = true}},
    {.legenda = "Região de Venda",
     .campo = {.coluna = "SEQUENCIAL_REGIAO_VENDA",
               .edit = "dbregiaovendaprecad",
               .botao = "btnregiaovenda",
               .colunaDescricao = "DESCRICAO_REGIAO_VENDA",
               .fonte = {"KORVA_FIN.REGIAO_VENDA", "NOME", "SEQUENCIAL_REGIAO_VENDA"},
               .textoPesquisa = "",  // the agent's regions, built by the button
               .saida = SaidaCodigo::Personalizada,
               .comparacao = 3,
               .f3SoHabilitado = true}},
    // The user is the database's own session user, never a text written into the SQL.
    {.legenda = "Tipo Cadastro",
     .campo = {.coluna = "CODIGO_TIPO_CADASTRO",
               .edit = "DBEdittipocadastro",
               .botao = "btntipocadstro",
               .colunaDescricao = "DESCRICAO_TIPO_CADASTRO",
               .fonte = {"KORVA_FIN.TIPO_CADASTRO", "DESCRICAO", "CODIGO"},
               .textoPesquisa =
                   "Select /*PRG#4512*/ DISTINCT tc.Codigo \"Código\", tc.Descricao "
                   "\"Descrição\" From Korva_Fin.Tipo_Cadastro tc, korva_fin.tipo_cadastro_usuario "
                   "tcu WHERE tc.id_tipo_cadastro = tcu.id_tipo_cadastro AND tcu.usuario = USER "
                   "ORDER BY tc.codigo",
               .saida = SaidaCodigo::Personalizada,
               .comparacao = 3,
               .chaveTexto = true}},
};

// Metragem and Funcionários have empty search texts because the constructor supplies textoItens,
// filtered by the service type. Tipo Atendimento has an empty message because its own exit handler
// writes its messages.
const LinhaCampoCodificado kComerciais[] = {
    {.legenda = "Tipo Cliente",
     .campo = {.coluna = "CODIGO_TIPO_CLIENTE",
               .edit = "edtTipoCliente",
               .botao = "btnTipoCliente",
               .colunaDescricao = "DESCRICAO_TIPO_CLIENTE",
               .fonte = {"KORVA_FIN.TIPO_CLIENTE", "DESCRICAO", "CODIGO_TIPO_CLIENTE"},
               .textoPesquisa = "SELECT /*PRG#4512*/ TC.CODIGO_TIPO_CLIENTE \"Código\", "
                                "TC.DESCRICAO \"Descrição\" FROM KORVA_FIN.TIPO_CLIENTE TC order "
                                "by tc.codigo_tipo_cliente",
               .saida = SaidaCodigo::Personalizada,
               .comparacao = 3,
               .chaveTexto = true}},
    {.legenda = "Tamanho",
     .campo = item("ID_CLIENTE_TAMANHO", "edtTamanho", "btnTamanho", "DESCRICAO_CLIENTE_TAMANHO",
                   "KORVA_FIN.CLIENTE_TAMANHO", "ID_CLIENTE_TAMANHO",
                   "SELECT /*PRG#4512*/ T.ID_CLIENTE_TAMANHO \"Código\", T.DESCRICAO "
                   "\"Descrição\" FROM KORVA_FIN.CLIENTE_TAMANHO T order by T.ID_CLIENTE_TAMANHO",
                   "Tamanho Cliente não Cadastrado!")},
    {.legenda = "Tipo Atendimento",
     .campo =
         item("ID_TIPO_ATENDIMENTO", "edtTipoAtendimento", "btnTipoAtendimento",
              "DESCRICAO_TIPO_ATENDIMENTO", "KORVA_VEN.TIPO_ATENDIMENTO", "ID_TIPO_ATENDIMENTO",
              "SELECT /*PRG#4512*/ C.ID_TIPO_ATENDIMENTO \"Código\", C.DESCRICAO "
              "\"Descrição\" FROM KORVA_VEN.TIPO_ATENDIMENTO C ORDER BY "
              "C.ID_TIPO_ATENDIMENTO",
              "")},
    {.legenda = "Metragem",
     .campo =
         item("ID_CLIENTE_METRAGEM", "edtMetragem", "btnMetragem", "DESCRICAO_CLIENTE_METRAGEM",
              "KORVA_FIN.CLIENTE_METRAGEM", "ID_CLIENTE_METRAGEM", "",
              "Metragem Cliente não Cadastrada para este Tipo de Atendimento!")},
    {.legenda = "Funcionários",
     .campo = item("ID_CLIENTE_FUNCIONARIOS", "edtFuncionarios", "btnFuncionarios",
                   "DESCRICAO_CLIENTE_FUNCIONARIO", "KORVA_FIN.CLIENTE_FUNCIONARIOS",
                   "ID_CLIENTE_FUNCIONARIOS", "", "Funcionário Cliente não Cadastrado!")},
    {.legenda = "Nível",
     .campo = item("ID_CLIENTE_NIVEIS", "edtNivel", "btnNivel", "DESCRICAO_NIVEIS",
                   "KORVA_FIN.CLIENTE_NIVEIS", "ID_CLIENTE_NIVEIS",
                   "SELECT /*PRG#4512*/ C.ID_CLIENTE_NIVEIS \"Código\", C.DESCRICAO \"Descrição\" "
                   "FROM KORVA_FIN.CLIENTE_NIVEIS C ORDER BY C.ID_CLIENTE_NIVEIS",
                   "Níveis Cliente não Cadastrado!")},
    {.legenda = "Publico Vendas",
     .campo = item("ID_PUBLICO_VENDAS", "edtPublico", "btnPublico", "DESCRICAO_PUBLICO_VENDAS",
                   "KORVA_VEN.PUBLICO_VENDAS", "ID_PUBLICO_VENDAS",
                   "SELECT /*PRG#4512*/ P.ID_PUBLICO_VENDAS \"Código\", P.DESCRICAO \"Descrição\" "
                   "FROM KORVA_VEN.PUBLICO_VENDAS P ORDER BY P.ID_PUBLICO_VENDAS",
                   "Publico Vendas não Cadastrado!")},
};

// Stored in BANDEJADO as "0", "1" or "2". edtTipoAtendimentoExit overwrites this column from the
// service type's items.
const GrupoRadio kBandejado{
    "BANDEJADO", "rdgBandejados", "Bandejado", 3, {{"Não", "0"}, {"Sim", "1"}, {"N/A", "2"}}};

// The outer joins "(+)" let a customer type with no link row still match. NVL prefers the channel
// of the link (CVI) over the customer type's own channel (CVP). A link with no service type
// matches any :ID_TIPO_ATENDIMENTO, and rows with no channel from either side are dropped.
constexpr const char* kSqlCanalVendas =
    "SELECT /*PRG#4512*/ NVL(CVI.ID_CANAL_VENDAS, CVP.ID_CANAL_VENDAS) ID_CANAL_VENDAS, "
    "NVL(CVI.DESCRICAO, CVP.DESCRICAO) DESCRICAO_CANAL_VENDAS FROM korva_fin.tipo_cliente TP, "
    "korva_fin.tipo_cliente_canal IC, korva_ven.canal_vendas CVP, korva_ven.canal_vendas CVI "
    "WHERE IC.SEQUENCIAL_TIPO_CLIENTE(+) = TP.SEQUENCIAL_TIPO_CLIENTE AND "
    "CVP.ID_CANAL_VENDAS(+) = TP.ID_CANAL_VENDAS AND CVI.ID_CANAL_VENDAS(+) = IC.ID_CANAL_VENDAS "
    "AND TP.CODIGO_TIPO_CLIENTE = :CODIGO_TIPO_CLIENTE AND NVL(IC.ID_TIPO_ATENDIMENTO, "
    ":ID_TIPO_ATENDIMENTO) = :ID_TIPO_ATENDIMENTO AND NVL(CVI.ID_CANAL_VENDAS, "
    "CVP.ID_CANAL_VENDAS) IS NOT NULL";
// Opened only by AbrePermissaoUsuario and read only by visualizaRegioes, so until it is opened
// every region list is limited per user.
constexpr const char* kSqlPermissaoUsuario =
    "SELECT /*PRG#4512*/ * FROM KORVA_RH.FUNCIONARIO WHERE USERNAME = USER";
constexpr const char* kSqlTipoCliente =
    "SELECT /*PRG#4512*/ T.DESCRICAO, T.SEQUENCIAL_TIPO_CLIENTE, T.DETALHES FROM "
    "KORVA_FIN.TIPO_CLIENTE T WHERE T.CODIGO_TIPO_CLIENTE = :CODIGO_TIPO_CLIENTE";
// Ordered by item sequence. edtTipoAtendimentoExit copies only the current row after Open.
constexpr const char* kSqlItensAtendimento =
    "SELECT /*PRG#4512*/ T.ID_CLIENTE_METRAGEM, T.ID_CLIENTE_FUNCIONARIOS, T.ID_CLIENTE_NIVEIS, "
    "T.BANDEJADO FROM KORVA_VEN.TIPO_ATENDIMENTO_ITEM T WHERE T.ID_TIPO_ATENDIMENTO = "
    ":ID_TIPO_ATENDIMENTO ORDER BY T.ID_TIPO_ATENDIMENTO_ITEM";

// Treats null, empty text and the exact text "0" as unset. For example "0" counts as unset, while
// "00" or "5" count as a value.
bool nuloOuZero(const db::Field& campo) {
    if (campo.IsNull()) return true;
    const std::string texto = campo.AsString();
    return texto.empty() || texto == "0";
}

// These two columns accept only values that appear among the service type's items, both in the
// search list (textoItens) and on exit (SaidaItem).
bool limitadoAoAtendimento(const CampoCodificado& instancia) {
    const std::string_view coluna = instancia.coluna;
    return coluna == "ID_CLIENTE_METRAGEM" || coluna == "ID_CLIENTE_FUNCIONARIOS";
}

// The level is not limited to the service type's items, but like the two limited columns it needs
// a service type before its search and its exit.
bool exigeAtendimentoNaSaida(const CampoCodificado& instancia) {
    return limitadoAoAtendimento(instancia) ||
           std::string_view(instancia.coluna) == "ID_CLIENTE_NIVEIS";
}

QGroupBox* grupo(const char* nome, const char* legenda, QWidget& pai) {
    auto* caixa = new QGroupBox(TextoUtf8(legenda), &pai);
    caixa->setObjectName(TextoUtf8(nome));
    return caixa;
}

}  // namespace

// The two queries share the record's connection. Every Campo lookup below dereferences its result
// without a check, so it must come after PoeCamposCodificados has filled campos_, and each name
// must match a coluna in kPreCadastro or kComerciais.
IntegracaoPreCadastro::IntegracaoPreCadastro(QWidget& folha, RegistroDetalhe& registro)
    : QObject(&folha),
      Q_BuscaCanalVendas(registro.Registro().GetConnection()),
      Q_PermissaoUsuario(registro.Registro().GetConnection()),
      registro_(registro) {
    setObjectName(QStringLiteral("IntegracaoPreCadastro"));
    Q_BuscaCanalVendas.SetName("Q_BuscaCanalVendas");
    Q_BuscaCanalVendas.SetSQLText(kSqlCanalVendas);
    Q_PermissaoUsuario.SetName("Q_PermissaoUsuario");
    Q_PermissaoUsuario.SetSQLText(kSqlPermissaoUsuario);
    db::DataSource& fonte = registro.FonteRegistro();
    auto* coluna = new QVBoxLayout(&folha);

    auto* preCadastro =
        grupo("gbxValoresPreCadastro", "Valores Padrão para os dados Pré-Cadastro", folha);
    auto* gradePre = new QGridLayout(preCadastro);
    // Column 3 takes the spare width, so codes and buttons keep their size and the description
    // column grows.
    gradePre->setColumnStretch(3, 1);
    PoeCamposCodificados(kPreCadastro, *gradePre, 0, registro, campos_);
    coluna->addWidget(preCadastro);

    auto* comerciais =
        grupo("gbxValoresComerciais", "Valores Padrão para Informações Comerciais", folha);
    auto* grade = new QGridLayout(comerciais);
    grade->setColumnStretch(3, 1);
    // PoeCamposCodificados returns the next free row, so the two display rows and the radio group
    // continue below the seven commercial rows.
    int linha = PoeCamposCodificados(kComerciais, *grade, 0, registro, campos_);
    // The customer type's details and the channel are shown, never typed.
    auto mostra = [&](const char* nome, const char* colunaRegistro, const char* legenda) {
        auto* edit = new framework::DBEdit(comerciais);
        edit->setObjectName(TextoUtf8(nome));
        edit->SetDataSource(&fonte);
        edit->SetDataField(colunaRegistro);
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::NoFocus);
        edit->setCorFundo(framework::CorFundo::FaceBotao);
        auto* rotulo = CriaRotulo(legenda, comerciais);
        rotulo->setBuddy(edit);
        grade->addWidget(rotulo, linha, 0);
        grade->addWidget(edit, linha++, 1, 1, 3);
    };
    mostra("dbtDetalheTipoCliente", "DETALHE_TIPO_CLIENTE", "Detalhe");
    mostra("dbtCanalVendas", "DESCRICAO_CANAL_VENDAS", "Canal Vendas");
    // The radio group spans all four grid columns on its own row.
    grade->addWidget(CriaGrupoRadio(kBandejado, fonte, comerciais), linha++, 0, 1, 4);
    coluna->addWidget(comerciais);
    coluna->addStretch();

    Campo("CODIGO_REPRESENTANTE")->SaidaPersonalizada = [this](CampoCodificadoLigado& c) {
        DBEditagenteExit(c);
    };
    CampoCodificadoLigado& regiao = *Campo("SEQUENCIAL_REGIAO_VENDA");
    regiao.SaidaPersonalizada = [this](CampoCodificadoLigado& c) { dbregiaovendaprecadExit(c); };
    regiao.TextoPesquisaPersonalizado = [this] { return textoRegioes(); };
    Campo("CODIGO_TIPO_CADASTRO")->SaidaPersonalizada = [this](CampoCodificadoLigado& c) {
        DBEdittipocadastroExit(c);
    };
    Campo("CODIGO_TIPO_CLIENTE")->SaidaPersonalizada = [this](CampoCodificadoLigado& c) {
        edtTipoClienteExit(c);
    };
    Campo("ID_TIPO_ATENDIMENTO")->SaidaPersonalizada = [this](CampoCodificadoLigado& c) {
        edtTipoAtendimentoExit(c);
    };
    // Every item field gets SaidaItem. For example ID_CLIENTE_TAMANHO stops there;
    // ID_CLIENTE_NIVEIS also gets the service-type check before searching; ID_CLIENTE_METRAGEM
    // gets both of these plus a search text built from its own table and key.
    for (const char* colunaItem :
         {"ID_CLIENTE_TAMANHO", "ID_CLIENTE_METRAGEM", "ID_CLIENTE_FUNCIONARIOS",
          "ID_CLIENTE_NIVEIS", "ID_PUBLICO_VENDAS"}) {
        CampoCodificadoLigado& campo = *Campo(colunaItem);
        campo.SaidaPersonalizada = [this](CampoCodificadoLigado& c) { SaidaItem(c); };
        if (!exigeAtendimentoNaSaida(campo.Instancia())) continue;
        // The service type field is looked up when the search starts, so focus goes to that
        // field's edit if the check fails.
        campo.AntesDaPesquisa = [this] { exigeAtendimento(Campo("ID_TIPO_ATENDIMENTO")); };
        if (limitadoAoAtendimento(campo.Instancia())) {
            const FonteDescricao& fonteItem = campo.Instancia().fonte;
            // The lambda copies the FonteDescricao, whose table and key strings are literals from
            // kComerciais and so outlive the lambda.
            campo.TextoPesquisaPersonalizado = [this, fonteItem] {
                return textoItens(fonteItem.tabela, fonteItem.colunaChave);
            };
        }
    }
}

CampoCodificadoLigado* IntegracaoPreCadastro::Campo(const char* coluna) const {
    return CampoDaColuna(campos_, coluna);
}

// The company code of the current record, as text. It ties each remembered code to the record it
// was checked on.
std::string IntegracaoPreCadastro::chaveRegistro() const {
    return registro_.CodigoEmpresa().toText();
}

// Example: with tipoClienteLembrado_ = {"12", "5"}, company 12 and code "5" give true and skip the
// lookup. After moving to company 13 the result is false and the lookup runs again.
bool IntegracaoPreCadastro::lembrado(const std::pair<std::string, std::string>& memoria,
                                     const std::string& codigo) const {
    return memoria.first == chaveRegistro() && memoria.second == codigo;
}

// Closing before opening makes the query re-run, so the permission reflects the session user
// again. Clearing both pairs forces the next exits to read their codes afresh.
void IntegracaoPreCadastro::AbrePermissaoUsuario() {
    Q_PermissaoUsuario.Close();
    Q_PermissaoUsuario.Open();
    tipoClienteLembrado_ = {};
    atendimentoLembrado_ = {};
}

// False when the query is closed or has no employee row for the session user. In that case region
// lists and checks also join REGIAO_USUARIO for that user.
bool IntegracaoPreCadastro::visualizaRegioes() const {
    return Q_PermissaoUsuario.Active() && !Q_PermissaoUsuario.IsEmpty() &&
           Q_PermissaoUsuario.FieldByName("VISUALIZAR_REGIOES").AsFloat() == 1;
}

// Example: agent 7 without permission gives "... FROM ... REGIAO_REPRESENTANTE RR,
// KORVA_FIN.REGIAO_USUARIO U WHERE RR.CODIGO_REPRESENTANTE = 7 AND ... AND U.USUARIO = USER". A
// null agent is written as 0.
std::string IntegracaoPreCadastro::textoRegioes() const {
    const db::Field& agente = registro_.Registro().FieldByName("CODIGO_REPRESENTANTE");
    // The agent's code reaches the text as a number, never as typed text.
    const std::string codigo = std::to_string(agente.IsNull() ? 0 : agente.AsVariant().toInt());
    std::string texto =
        "SELECT /*PRG#4512*/ R.SEQUENCIAL_REGIAO_VENDA \"Região\", R.NOME \"Nome\" FROM "
        "KORVA_FIN.REGIAO_VENDA R, KORVA_FIN.REGIAO_REPRESENTANTE RR";
    // The FROM and WHERE additions each call visualizaRegioes. Both calls read the same open
    // query, so the alias U is added and used together.
    if (!visualizaRegioes()) texto += ", KORVA_FIN.REGIAO_USUARIO U";
    texto += " WHERE RR.CODIGO_REPRESENTANTE = " + codigo +
             " AND RR.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA";
    if (!visualizaRegioes()) {
        texto += " AND U.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA AND U.USUARIO = USER";
    }
    return texto;
}

// Example: chave ID_CLIENTE_METRAGEM with service type 4 lists the measurement rows that have a
// TIPO_ATENDIMENTO_ITEM row for type 4, ordered by key. The table and key come from the static
// field definitions.
std::string IntegracaoPreCadastro::textoItens(const char* tabela, const char* chave) const {
    // The service type reaches the text only as an integer.
    const db::Value atendimento =
        registro_.Registro().FieldByName("ID_TIPO_ATENDIMENTO").AsVariant();
    const std::string k = chave;
    return "SELECT /*PRG#4512*/ C." + k + " \"Código\", C.DESCRICAO \"Descrição\" FROM " + tabela +
           " C WHERE EXISTS (SELECT 1 FROM KORVA_VEN.TIPO_ATENDIMENTO_ITEM TM WHERE TM." + k +
           " = C." + k + " AND TM.ID_TIPO_ATENDIMENTO = " + std::to_string(atendimento.toInt()) +
           ") ORDER BY C." + k;
}

// Returns at once when a service type is set. Otherwise it warns, moves focus to the given field's
// code edit when one is passed, and calls db::Abort.
void IntegracaoPreCadastro::exigeAtendimento(CampoCodificadoLigado* foco) const {
    if (!nuloOuZero(registro_.Registro().FieldByName("ID_TIPO_ATENDIMENTO"))) return;
    framework::MensagemAviso(TextoUtf8(kSemAtendimento));
    if (foco) foco->Codigo()->setFocus(Qt::OtherFocusReason);
    db::Abort();
}

// A null or zero agent clears the description with no message. Otherwise the description is
// written even when the search found nothing, and the error follows with no db::Abort, so the
// typed code stays in the record.
void IntegracaoPreCadastro::DBEditagenteExit(CampoCodificadoLigado& campo) {
    if (nuloOuZero(registro_.Registro().FieldByName("CODIGO_REPRESENTANTE"))) {
        campo.EscreveDescricao(std::nullopt);
        return;
    }
    const auto nome = campo.Procura("NOME_FANTASIA");
    campo.EscreveDescricao(nome);
    if (!nome) {
        framework::MensagemErro(
            QStringLiteral("ATENÇÃO! Agente não localizado. Por favor verifique."));
    }
}

// Checks the same agent and per-user region rules as textoRegioes, but with bound parameters, and
// writes the first column (R.NOME) as the description.
void IntegracaoPreCadastro::dbregiaovendaprecadExit(CampoCodificadoLigado& campo) {
    const db::Field& regiao = registro_.Registro().FieldByName("SEQUENCIAL_REGIAO_VENDA");
    if (nuloOuZero(regiao)) {
        campo.EscreveDescricao(std::nullopt);
        return;
    }
    const db::Field& agente = registro_.Registro().FieldByName("CODIGO_REPRESENTANTE");
    std::string sql =
        "SELECT /*PRG#4512*/ R.NOME FROM KORVA_FIN.REGIAO_VENDA R, "
        "KORVA_FIN.REGIAO_REPRESENTANTE RR";
    if (!visualizaRegioes()) sql += ", KORVA_FIN.REGIAO_USUARIO U";
    sql +=
        " WHERE R.SEQUENCIAL_REGIAO_VENDA = :SEQUENCIAL_REGIAO_VENDA AND "
        "RR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE AND RR.SEQUENCIAL_REGIAO_VENDA = "
        "R.SEQUENCIAL_REGIAO_VENDA";
    if (!visualizaRegioes()) {
        sql += " AND U.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA AND U.USUARIO = USER";
    }
    db::Query consulta(registro_.Registro().GetConnection());
    consulta.SetSQLText(sql);
    consulta.ParamByName("SEQUENCIAL_REGIAO_VENDA").SetValue(regiao.AsVariant());
    // A null agent is bound as 0, matching textoRegioes, so a region is then found only if it is
    // linked to agent 0.
    consulta.ParamByName("CODIGO_REPRESENTANTE")
        .SetValue(db::Value(agente.IsNull() ? std::int64_t{0} : agente.AsVariant().toInt()));
    consulta.Open();
    if (consulta.IsEmpty()) {
        campo.EscreveDescricao(std::nullopt);
        framework::MensagemErro(
            QStringLiteral("ATENÇÃO! Região de Venda não localizado. Por favor verifique."));
        return;
    }
    campo.EscreveDescricao(consulta.FieldAt(0).AsString());
}

// Does nothing outside editing. The edit text and the record column are both tested because either
// may be empty while the other is not.
void IntegracaoPreCadastro::DBEdittipocadastroExit(CampoCodificadoLigado& campo) {
    if (!registro_.EmEdicao()) return;
    if (campo.Codigo()->text().isEmpty() ||
        registro_.Registro().FieldByName("CODIGO_TIPO_CADASTRO").IsNull()) {
        campo.EscreveDescricao(std::nullopt);
        return;
    }
    campo.EscreveDescricao(campo.Procura("DESCRICAO"));
}

// Clearing empties six columns, the code itself included, so a typed "0" is stored as null and the
// channel is emptied as well.
void IntegracaoPreCadastro::edtTipoClienteExit(CampoCodificadoLigado& campo) {
    const db::Field& codigo = registro_.Registro().FieldByName("CODIGO_TIPO_CLIENTE");
    if (nuloOuZero(codigo)) {
        for (const char* coluna :
             {"DESCRICAO_TIPO_CLIENTE", "DETALHE_TIPO_CLIENTE", "SEQUENCIAL_TIPO_CLIENTE",
              "CODIGO_TIPO_CLIENTE", "ID_CANAL_VENDAS", "DESCRICAO_CANAL_VENDAS"}) {
            registro_.Escreve(coluna, db::Value{});
        }
        tipoClienteLembrado_ = {};
        return;
    }
    const std::string texto = codigo.AsString();
    // The same code on the same company was read already, so the query and the channel lookup are
    // both skipped.
    if (lembrado(tipoClienteLembrado_, texto)) return;
    db::Query tipo(registro_.Registro().GetConnection());
    tipo.SetSQLText(kSqlTipoCliente);
    tipo.ParamByName("CODIGO_TIPO_CLIENTE").SetValue(db::Value(texto));
    tipo.Open();
    if (tipo.IsEmpty()) {
        framework::MensagemAviso(QStringLiteral("Tipo Cliente não Cadastrado!"));
        campo.Codigo()->setFocus(Qt::OtherFocusReason);
        db::Abort();
    }
    // Remembered once it is read: a refused code is read again the next time.
    tipoClienteLembrado_ = {chaveRegistro(), texto};
    // The three columns are written only after a row was found.
    registro_.Escreve("DESCRICAO_TIPO_CLIENTE", tipo.FieldByName("DESCRICAO").AsVariant());
    registro_.Escreve("DETALHE_TIPO_CLIENTE", tipo.FieldByName("DETALHES").AsVariant());
    registro_.Escreve("SEQUENCIAL_TIPO_CLIENTE",
                      tipo.FieldByName("SEQUENCIAL_TIPO_CLIENTE").AsVariant());
    // The channel needs both keys, so it is looked up here only when a service type is already
    // set; otherwise the channel columns keep their values.
    if (!nuloOuZero(registro_.Registro().FieldByName("ID_TIPO_ATENDIMENTO"))) CanalVendas();
}

// Clearing nulls the service type, its description, the three item columns and the channel.
// SaidaItem then runs on each item field so its description and code edit are emptied too.
void IntegracaoPreCadastro::edtTipoAtendimentoExit(CampoCodificadoLigado& campo) {
    db::Query& registro = registro_.Registro();
    const db::Field& atendimento = registro.FieldByName("ID_TIPO_ATENDIMENTO");
    if (nuloOuZero(atendimento)) {
        for (const char* coluna :
             {"DESCRICAO_TIPO_ATENDIMENTO", "ID_CLIENTE_METRAGEM", "ID_CLIENTE_FUNCIONARIOS",
              "ID_CLIENTE_NIVEIS", "ID_TIPO_ATENDIMENTO", "ID_CANAL_VENDAS",
              "DESCRICAO_CANAL_VENDAS"}) {
            registro_.Escreve(coluna, db::Value{});
        }
        atendimentoLembrado_ = {};
        for (const char* coluna :
             {"ID_CLIENTE_METRAGEM", "ID_CLIENTE_FUNCIONARIOS", "ID_CLIENTE_NIVEIS"}) {
            SaidaItem(*Campo(coluna));
        }
        return;
    }
    // The customer type must come first because CanalVendas at the end needs it as well.
    if (nuloOuZero(registro.FieldByName("CODIGO_TIPO_CLIENTE"))) {
        framework::MensagemAviso(QStringLiteral("É Necessário informar o Tipo de Cliente!"));
        Campo("CODIGO_TIPO_CLIENTE")->Codigo()->setFocus(Qt::OtherFocusReason);
        db::Abort();
    }
    // The integer's text is what gets remembered; for example a service type of 5 is stored as
    // "5".
    const std::string id = std::to_string(atendimento.AsVariant().toInt());
    if (lembrado(atendimentoLembrado_, id)) return;
    const auto descricao = campo.Procura("DESCRICAO");
    // An unknown service type returns here without writing the description, the items or the
    // channel.
    if (!descricao) return;
    registro_.Escreve("DESCRICAO_TIPO_ATENDIMENTO", db::Value(*descricao));
    db::Query itens(registro.GetConnection());
    itens.SetSQLText(kSqlItensAtendimento);
    itens.ParamByName("ID_TIPO_ATENDIMENTO").SetValue(db::Value(atendimento.AsVariant().toInt()));
    itens.Open();
    // A service type without items is refused before any item column is changed.
    if (itens.IsEmpty()) {
        framework::MensagemAviso(QStringLiteral("Itens do Tipo de Atendimento não Cadastrado!"));
        campo.Codigo()->setFocus(Qt::OtherFocusReason);
        db::Abort();
    }
    // Remembered only once the description and the items have both been read.
    atendimentoLembrado_ = {chaveRegistro(), id};
    // These four columns are overwritten from the current items row, replacing any values entered
    // earlier.
    for (const char* coluna :
         {"ID_CLIENTE_METRAGEM", "ID_CLIENTE_FUNCIONARIOS", "ID_CLIENTE_NIVEIS", "BANDEJADO"}) {
        registro_.Escreve(coluna, itens.FieldByName(coluna).AsVariant());
    }
    // Refreshes the descriptions of the three item fields for the values just copied. The service
    // type is already set, so SaidaItem's check passes.
    for (const char* coluna :
         {"ID_CLIENTE_METRAGEM", "ID_CLIENTE_FUNCIONARIOS", "ID_CLIENTE_NIVEIS"}) {
        SaidaItem(*Campo(coluna));
    }
    CanalVendas();
}

// Binds both keys, the service type as an integer, and writes the first channel row found. With no
// row, both channel columns become null.
void IntegracaoPreCadastro::CanalVendas() {
    const db::Query& registro = registro_.Registro();
    Q_BuscaCanalVendas.Close();
    Q_BuscaCanalVendas.ParamByName("CODIGO_TIPO_CLIENTE")
        .SetValue(registro.FieldByName("CODIGO_TIPO_CLIENTE").AsVariant());
    Q_BuscaCanalVendas.ParamByName("ID_TIPO_ATENDIMENTO")
        .SetValue(db::Value(registro.FieldByName("ID_TIPO_ATENDIMENTO").AsVariant().toInt()));
    Q_BuscaCanalVendas.Open();
    const bool achou = !Q_BuscaCanalVendas.IsEmpty();
    registro_.Escreve(
        "ID_CANAL_VENDAS",
        achou ? Q_BuscaCanalVendas.FieldByName("ID_CANAL_VENDAS").AsVariant() : db::Value{});
    registro_.Escreve(
        "DESCRICAO_CANAL_VENDAS",
        achou ? Q_BuscaCanalVendas.FieldByName("DESCRICAO_CANAL_VENDAS").AsVariant() : db::Value{});
    // Closed after reading, so the query holds no open result between calls and each call starts
    // fresh.
    Q_BuscaCanalVendas.Close();
}

// A null or zero value clears the description and, except for the public, the code edit. The three
// columns tied to the service type then require it. Example: measurement 3 with service type 4 is
// accepted only if TIPO_ATENDIMENTO_ITEM has a row for type 4 with measurement 3. Other columns
// are looked up by DESCRICAO alone.
void IntegracaoPreCadastro::SaidaItem(CampoCodificadoLigado& campo) {
    const CampoCodificado& instancia = campo.Instancia();
    const db::Query& registro = registro_.Registro();
    if (nuloOuZero(registro.FieldByName(instancia.coluna))) {
        campo.EscreveDescricao(std::nullopt);
        // The public keeps its id.
        if (std::string_view(instancia.coluna) != "ID_PUBLICO_VENDAS") campo.LimpaCodigo();
        return;
    }
    if (exigeAtendimentoNaSaida(instancia)) exigeAtendimento(&campo);
    std::optional<std::string> descricao;
    if (limitadoAoAtendimento(instancia)) {
        const std::string k = instancia.fonte.colunaChave;
        db::Query consulta(registro.GetConnection());
        // Only the table and key names from the static definition are joined into the text; the
        // two values are bound as parameters.
        consulta.SetSQLText("SELECT /*PRG#4512*/ C.DESCRICAO FROM " +
                            std::string(instancia.fonte.tabela) + " C WHERE C." + k +
                            " = :ID AND "
                            "EXISTS (SELECT 1 FROM KORVA_VEN.TIPO_ATENDIMENTO_ITEM TM WHERE TM." +
                            k + " = C." + k +
                            " AND TM.ID_TIPO_ATENDIMENTO = :ID_TIPO_ATENDIMENTO)");
        consulta.ParamByName("ID").SetValue(registro.FieldByName(instancia.coluna).AsVariant());
        consulta.ParamByName("ID_TIPO_ATENDIMENTO")
            .SetValue(registro.FieldByName("ID_TIPO_ATENDIMENTO").AsVariant());
        consulta.Open();
        if (!consulta.IsEmpty()) descricao = consulta.FieldAt(0).AsString();
    } else {
        descricao = campo.Procura("DESCRICAO");
    }
    // Shows the definition's own message. This path is reached when the value is not on file or,
    // for the limited columns, is not among the service type's items.
    if (!descricao) {
        framework::MensagemAviso(TextoUtf8(instancia.mensagem));
        campo.Codigo()->setFocus(Qt::OtherFocusReason);
        db::Abort();
    }
    campo.EscreveDescricao(descricao);
}

}  // namespace korva::parametros
