/*
 * Builds the ICMS page in a scroll area with two groups: one for paying the ICMS guide and one for
 * anticipated ICMS-ST, which has a payable-title part and a receivable-title part. Eight coded
 * fields are created from kCampos and placed into those groups by poe. Custom exits check the
 * supplier, the empenho and the ST account, and the cost-object buttons build their search text
 * from the account queries held by ContasIcms. planoContasUnificado_ decides throughout whether
 * accounts are checked or cost objects are left free. Two linked rules chain the receivable boxes,
 * and ContribuiExibicao queues the caption, the group visibility and those rules as display steps
 * 16, 17 and 23.
 */
#include "parametros/pages/credito_icms_devolucao/pagina_icms.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <string>

#include "db/abort.h"
#include "db/field.h"
#include "db/query.h"
#include "framework/controls/cor_fundo.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_edit.h"
#include "framework/forms/conteudo_rolavel.h"
#include "framework/handler_guard.h"
#include "framework/message_box.h"
#include "module/routines.h"
#include "parametros/detail/contas_icms.h"
#include "parametros/detail/sequencia_passos.h"
#include "parametros/patterns/caixa_habilitadora.h"
#include "parametros/patterns/campo_codificado.h"
#include "parametros/patterns/controles_declarativos.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// Indices into kCampos and campos_, which the constructor fills in the same order; criaGuia uses
// the first four and criaAntecipado the last four.
enum : int {
    kFornecedor,
    kEmpenho,
    kObjetoIcms,
    kEspecie,
    kConta,
    kObjetoIcmsSt,
    kEspecieSt,
    kEmpresaLocal,
};

// Caption text, caption objectName and field definition of one coded row.
struct LinhaCodificada {
    const char* legenda;
    const char* rotulo;
    CampoCodificado campo;
};

// Search text shared by both species fields, kEspecie and kEspecieSt.
constexpr const char* kTextoEspecies =
    "SELECT /*PRG#4512*/ codigo_especie \"Espécie Titulo\", descricao \"Descrição\" FROM "
    "korva_fin.especie_titulo ORDER BY 1";

// The supplier, empenho and account rows have Personalizada exits wired in the constructor. The
// supplier row's mensagem is the text FornecedorIcmsExit shows for an inactive entity. The two
// cost-object rows have no fixed search text; TextoPesquisaPersonalizado supplies it on each open.
const LinhaCodificada kCampos[] = {
    {.legenda = "Fornecedor",
     .rotulo = "lblFornecedorIcms",
     .campo = {.coluna = "FORNECEDOR_ICMS",
               .edit = "dbeFornecedorIcms",
               .botao = "btnFornecedorIcms",
               .colunaDescricao = "RAZAO_SOCIAL_FORNECEDOR_ICMS",
               .fonte = {"KORVA_MAT.FORNECEDOR", "RAZAO_SOCIAL", "CODIGO_FORNECEDOR",
                         "SITUACAO = 'A' "},
               .textoPesquisa = "SELECT /*PRG#4512*/ F.codigo_fornecedor \"Código\", "
                                "F.razao_social \"Razão Social\" FROM KORVA_MAT.FORNECEDOR F, "
                                "korva_ven.v_entidade E WHERE F.id_entidade = E.id_entidade AND "
                                "F.situacao = 'A' ORDER BY 2",
               .saida = SaidaCodigo::Personalizada,
               .mensagem = "Atenção! Esse Fornecedor (Guia ICMS) encontra-se inativado no "
                           "Sistema. Verificar o Cadastro de Entidades! "}},
    {.legenda = "Empenho",
     .rotulo = "Label35",
     .campo = {.coluna = "EMPENHO_ICMS",
               .edit = "dbeEmpenhoIcms",
               .botao = "btnEmpenhoIcms",
               .colunaDescricao = "DESCRICAO_EMPENHO_ICMS",
               .fonte = {"KORVA_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO"},
               .textoPesquisa = "SELECT /*PRG#4512*/ codigo_empenho \"Código\", descricao "
                                "\"Descrição\" FROM KORVA_GER.EMPENHO WHERE ativo = 1 AND "
                                "tipo_empenho_financeiro = 1 ORDER BY 2",
               .saida = SaidaCodigo::Personalizada,
               .comparacao = 2,
               .colunaBusca = 2}},
    {.legenda = "Objeto de Custo",
     .rotulo = "lblObjetoCustoIcms",
     .campo = {.coluna = "OBJETO_CUSTO_ICMS",
               .edit = "dbeObjetoCustoIcms",
               .botao = "btnObjetoCustoIcms",
               .colunaDescricao = "DESCRICAO_OBJETO_ICMS",
               .fonte = {"KORVA_GER.OBJETO_CUSTO", "DESCRICAO", "CODIGO_OBJETO_CUSTO"},
               .textoPesquisa = "",  // built by the button
               .saida = SaidaCodigo::Protegida,
               .comparacao = 2,
               .colunaBusca = 2,
               .f3SoHabilitado = true}},
    {.legenda = "Espécie Titulo",
     .rotulo = "lblEspecieIcms",
     .campo = {.coluna = "CODIGO_ESPECIE",
               .edit = "dbeEspecieIcms",
               .botao = "btnEspecieIcms",
               .colunaDescricao = "DESCRICAO_ESPECIE_ICMS",
               .fonte = {"KORVA_FIN.ESPECIE_TITULO", "DESCRICAO", "CODIGO_ESPECIE"},
               .textoPesquisa = kTextoEspecies,
               .saida = SaidaCodigo::Protegida,
               .comparacao = 2,
               .colunaBusca = 1,
               .chaveTexto = true}},
    // Accounts are kept by number, which repeats across companies: the company's own and
    // those of the companies it is a branch of, leaves only.
    {.legenda = "Conta Contábil",
     .rotulo = "lblContaIcmsSt",
     .campo = {.coluna = "CONTA",
               .edit = "dbeContaIcmsSt",
               .botao = "btnContaIcmsSt",
               .colunaDescricao = "NOME_CONTA_ICMS_ANT",
               .fonte = {"KORVA_FIS.CONTA_CONTABIL", "DESCRICAO", "CONTA"},
               .textoPesquisa =
                   "SELECT /*PRG#4512*/ C.Descricao \"Descrição\", C.conta \"Conta\" FROM "
                   "korva_fis.conta_contabil C WHERE C.ativa = 1 AND C.visivel_financeiro = 1 AND "
                   "korva_fis.pkg_conta_contabil.possui_filhos(C.codigo_conta_contabil) = 0 AND "
                   "(C.codigo_empresa = %CODIGO_EMPRESA% OR C.codigo_empresa IN (SELECT "
                   "F.codigo_empresa FROM korva_fis.filial F WHERE F.codigo_empresa_filial = "
                   "%CODIGO_EMPRESA%)) ORDER BY 1",
               .saida = SaidaCodigo::Personalizada,
               .colunaResultado = 2}},
    {.legenda = "Objeto de Custo",
     .rotulo = "lblObjetoCustoIcmsSt",
     .campo = {.coluna = "OBJETO_CUSTO_ICMSST_ANT",
               .edit = "dbeObjetoCustoIcmsSt",
               .botao = "btnObjetoCustoIcmsSt",
               .colunaDescricao = "NOME_OBJETO_CST_ANT",
               .fonte = {"KORVA_GER.OBJETO_CUSTO", "DESCRICAO", "CODIGO_OBJETO_CUSTO"},
               .textoPesquisa = "",  // built by the button
               .saida = SaidaCodigo::Protegida,
               .f3SoHabilitado = true,
               .colunaResultado = 2}},
    {.legenda = "Espécie Título",
     .rotulo = "lblEspecieIcmsSt",
     .campo = {.coluna = "CODIGO_ESPECIE_ANT",
               .edit = "dbeEspecieIcmsSt",
               .botao = "btnEspecieIcmsSt",
               .colunaDescricao = "DESCRICAO_ESPECIE_ANT",
               .fonte = {"KORVA_FIN.ESPECIE_TITULO", "DESCRICAO", "CODIGO_ESPECIE"},
               .textoPesquisa = kTextoEspecies,
               .saida = SaidaCodigo::Protegida,
               .comparacao = 2,
               .colunaBusca = 1,
               .chaveTexto = true}},
    {.legenda = "Empresa Local",
     .rotulo = "lblEmpresaLocalIcmsSt",
     .campo = {.coluna = "EMPRESA_LOCAL_ICMSST_ANT",
               .edit = "dbeEmpresaLocalIcmsSt",
               .botao = "btnEmpresaLocalIcmsSt",
               .colunaDescricao = "EMPRESA_ICMS_ANT",
               .fonte = {"korva_fis.empresa", "RAZAO_SOCIAL", "CODIGO_EMPRESA"},
               .textoPesquisa = "SELECT /*PRG#4512*/ E.codigo_empresa \"Código Empresa\", "
                                "E.razao_social \"Razão Social\" FROM korva_fis.empresa E WHERE "
                                "E.codigo_empresa IN (SELECT P.codigo_empresa FROM "
                                "korva.empresas_permitidas P) ORDER BY 1",
               .saida = SaidaCodigo::Silenciosa,
               .comparacao = 2,
               .colunaBusca = 1}},
};

// Placed in the ICMS-ST group, below the payable-title part.
const CaixaMarcar kExibirDanfe{
    "EXIBIR_ICMS_ANTECIPADO_DANFE", "DBCheckBox67",
    "Exibir Base Cálculo e Valor ICMS Antecipado nos Dados Adicionais do Danfe"};
// Receivable box that enables DBCheckBox68 through kRegraIncluiAntecipado.
const CaixaMarcar kIncluiAntecipado{"INCLUI_ICMS_ANTECIPADO_RECEBER", "DBcheckIncluiICMSAntecipado",
                                    "Incluir Valor ICMS Antecipado para Título a Receber"};
const CaixaMarcar kGerarSeparado{"GERAR_TITULO_RECEBER_SEPARADO", "DBCheckBox68",
                                 "Gerar TÍtulo Receber Separado (Não Vinculado à Primeira "
                                 "Parcela)"};
// Days edit, shown only while DBCheckBox68 is checked.
const EditNumero kDiasVencimento{"DIA_VENCIMENTO_TITULO", "DBEdit98", "Dias para o Vencimento"};

// DBCheckBox68 shows Label106 and DBEdit98, and lists DIA_VENCIMENTO_TITULO as the column its
// limpeza mode clears.
const CaixaHabilitadora kRegraGerarSeparado{.caixa = "DBCheckBox68",
                                            .dependentes = {"Label106", "DBEdit98"},
                                            .modo = ModoDependentes::Visivel,
                                            .colunasLimpas = {"DIA_VENCIMENTO_TITULO"},
                                            .limpeza = LimpezaColunas::DesmarcadaExibindo};
// Second link of the chain. DBcheckIncluiICMSAntecipado enables DBCheckBox68 and lists
// GERAR_TITULO_RECEBER_SEPARADO to zero, so the include box governs the separate-title box, which
// in turn governs the days edit.
const CaixaHabilitadora kRegraIncluiAntecipado{.caixa = "DBcheckIncluiICMSAntecipado",
                                               .dependentes = {"DBCheckBox68"},
                                               .modo = ModoDependentes::Habilita,
                                               .limpeza = LimpezaColunas::DesmarcadaExibindo,
                                               .colunasZeradas = {"GERAR_TITULO_RECEBER_SEPARADO"},
                                               .exigeCaixaHabilitada = true};

// The account of that number within the company and the companies it is a branch of, the
// company's own first.
constexpr const char* kSqlContaDaEmpresa =
    "SELECT /*PRG#4512*/ C.DESCRICAO, C.ATIVA, C.VISIVEL_FINANCEIRO FROM "
    "KORVA_FIS.CONTA_CONTABIL C WHERE C.CONTA = :CONTA AND (C.CODIGO_EMPRESA = :CODIGO_EMPRESA "
    "OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F WHERE "
    "F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)) ORDER BY DECODE(C.CODIGO_EMPRESA, "
    ":CODIGO_EMPRESA, 0, 1)";

// Builds the cost-object search: active objects only, narrowed to those linked to an account id
// when conta is not null, and sorted by ordem. For example, conta 57 with ordem "2" gives "...
// WHERE O.ativo = 1 AND O.codigo_objeto_custo IN (... = 57) ORDER BY 2"; a null conta lists every
// active object.
std::string objetosAtivos(const char* colunas, const db::Value& conta, const char* ordem) {
    std::string sql = std::string("SELECT /*PRG#4512*/ ") + colunas +
                      " FROM KORVA_GER.OBJETO_CUSTO O WHERE O.ativo = 1";
    // The account's id comes from the account query, a number of the database.
    if (!conta.isNull()) {
        sql +=
            " AND O.codigo_objeto_custo IN (SELECT X.codigo_objeto_custo FROM "
            "korva_fis.conta_contabil_objeto_custo X WHERE X.codigo_conta_contabil = " +
            std::to_string(static_cast<long long>(conta.toDouble())) + ")";
    }
    return sql + " ORDER BY " + ordem;
}

}  // namespace

// Builds the page under folha and hooks the exits, the pre-search checks and the UF button. It
// also tells contas_ which widgets are the cost-object controls.
PaginaIcms::PaginaIcms(QWidget& folha, RegistroDetalhe& registro, ContasIcms& contas,
                       const int& planoContasUnificado, std::function<void()> abreFornecedorUF)
    : QObject(&folha),
      registro_(registro),
      contas_(contas),
      planoContasUnificado_(planoContasUnificado),
      abreFornecedorUF_(std::move(abreFornecedorUF)) {
    setObjectName(QStringLiteral("PaginaIcms"));
    auto* rolagem = new QScrollArea(&folha);
    rolagem->setObjectName(QStringLiteral("scrIcms"));
    rolagem->setFrameShape(QFrame::NoFrame);
    QWidget* conteudo = framework::CriaConteudoRolavel(*rolagem);
    // Created on conteudo; poe later reparents each one into its group.
    for (const LinhaCodificada& linha : kCampos) {
        campos_.push_back(new CampoCodificadoLigado(linha.campo, registro, conteudo));
    }
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->addWidget(criaGuia(*conteudo));
    coluna->addWidget(criaAntecipado(*conteudo));
    coluna->addStretch();
    auto* layoutFolha = new QVBoxLayout(&folha);
    layoutFolha->setContentsMargins(0, 0, 0, 0);
    layoutFolha->addWidget(rolagem);

    campos_[kFornecedor]->SaidaPersonalizada = [this](CampoCodificadoLigado& c) {
        FornecedorIcmsExit(c);
    };
    campos_[kEmpenho]->SaidaPersonalizada = [this](CampoCodificadoLigado& c) {
        EmpenhoIcmsExit(c);
    };
    campos_[kConta]->SaidaPersonalizada = [this](CampoCodificadoLigado& c) { ContaIcmsStExit(c); };
    // The cost-object buttons check the account first, then list what it allows.
    campos_[kObjetoIcms]->AntesDaPesquisa = [this] {
        if (planoContasUnificado_ == 1) {
            contas_.verifica_conta_contabil(
                registro_.Registro().FieldByName("EMPENHO_ICMS").AsVariant());
        }
    };
    // The search text is rebuilt on every open, so it follows the account query as it stands at
    // that moment.
    campos_[kObjetoIcms]->TextoPesquisaPersonalizado = [this] { return textoObjetosIcms(); };
    campos_[kObjetoIcmsSt]->AntesDaPesquisa = [this] {
        if (planoContasUnificado_ == 1) {
            contas_.verifica_conta_contabil_st_antecipado(
                registro_.Registro().FieldByName("CONTA").AsVariant());
        }
    };
    campos_[kObjetoIcmsSt]->TextoPesquisaPersonalizado = [this] { return textoObjetosIcmsSt(); };
    // Hands ContasIcms the cost-object edit and button of each group; aplicaPlanoContas later
    // walks these same lists.
    contas_.ControlesObjetoCustoIcms = {campos_[kObjetoIcms]->Codigo(),
                                        campos_[kObjetoIcms]->Botao()};
    contas_.ControlesObjetoCustoIcmsSt = {campos_[kObjetoIcmsSt]->Codigo(),
                                          campos_[kObjetoIcmsSt]->Botao()};

    gerarSeparado_ = new CaixaHabilitadoraLigada(kRegraGerarSeparado, folha, registro);
    incluiAntecipado_ = new CaixaHabilitadoraLigada(kRegraIncluiAntecipado, folha, registro);
    // btnConfigurarUF was created in criaAntecipado above, so it exists when connected. The click
    // runs through framework::RunHandler.
    connect(btnConfigurarUF, &QPushButton::clicked, this,
            [this] { framework::RunHandler([this] { btnConfigurarUFClick(); }); });
}

// Reparents one coded field into grupo, places it at row linha and advances linha. For the empenho
// row it keeps the caption as Label35 so that aplicaPlanoContas can relabel it.
void PaginaIcms::poe(QWidget& grupo, QGridLayout& grade, int& linha, int indice) {
    CampoCodificadoLigado& campo = *campos_[indice];
    campo.Codigo()->setParent(&grupo);
    campo.Botao()->setParent(&grupo);
    campo.Descricao()->setParent(&grupo);
    QLabel* rotulo =
        PoeCampoCodificado(grade, linha++, kCampos[indice].legenda, campo, kCampos[indice].rotulo);
    if (indice == kEmpenho) Label35 = rotulo;
}

QGroupBox* PaginaIcms::criaGuia(QWidget& pai) {
    GroupBox19 = new QGroupBox(QStringLiteral("Parâmetros para Pagamento da Guia de ICMS"), &pai);
    GroupBox19->setObjectName(QStringLiteral("GroupBox19"));
    auto* grade = new QGridLayout(GroupBox19);
    grade->setColumnStretch(3, 1);
    int linha = 0;
    // Rows 0 to 3: supplier, empenho, cost object and species.
    for (int i : {kFornecedor, kEmpenho, kObjetoIcms, kEspecie}) poe(*GroupBox19, *grade, linha, i);
    return GroupBox19;
}

QGroupBox* PaginaIcms::criaAntecipado(QWidget& pai) {
    GroupBox20 = new QGroupBox(QStringLiteral("Parâmetros para ICMS-ST Antecipado"), &pai);
    GroupBox20->setObjectName(QStringLiteral("GroupBox20"));
    auto* coluna = new QVBoxLayout(GroupBox20);
    db::DataSource& fonte = registro_.FonteRegistro();

    auto* pagar = new QGroupBox(QStringLiteral("Dados do Título a Pagar"), GroupBox20);
    pagar->setObjectName(QStringLiteral("gbxTituloPagarIcmsSt"));
    auto* grade = new QGridLayout(pagar);
    grade->setColumnStretch(3, 1);
    // The supplier is set per state, in the suppliers dialog.
    auto* rotuloFornecedor = new QLabel(QStringLiteral("Fornecedor"), pagar);
    rotuloFornecedor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    btnConfigurarUF = new QPushButton(QStringLiteral("&Configurar por UF..."), pagar);
    btnConfigurarUF->setObjectName(QStringLiteral("btnConfigurarUF"));
    btnConfigurarUF->setToolTip(QStringLiteral("Abre tela de Configuração de fornecedor por UF"));
    grade->addWidget(rotuloFornecedor, 0, 0);
    grade->addWidget(btnConfigurarUF, 0, 1, 1, 3, Qt::AlignLeft);
    // Row 0 holds the supplier caption, with the button spanning columns 1 to 3, so the coded
    // fields start at row 1 and fill rows 1 to 4.
    int linha = 1;
    for (int i : {kConta, kObjetoIcmsSt, kEspecieSt, kEmpresaLocal}) poe(*pagar, *grade, linha, i);
    coluna->addWidget(pagar);
    coluna->addWidget(CriaCaixaMarcar(kExibirDanfe, fonte, GroupBox20));

    auto* receber = new QGroupBox(QStringLiteral("Dados do Título a Receber"), GroupBox20);
    receber->setObjectName(QStringLiteral("gbxTituloReceberIcmsSt"));
    auto* linhas = new QVBoxLayout(receber);
    // Created in chain order: the include box, the separate-title box, then the days caption and
    // edit. All of them carry the objectNames that kRegraIncluiAntecipado and kRegraGerarSeparado
    // list.
    DBcheckIncluiICMSAntecipado = CriaCaixaMarcar(kIncluiAntecipado, fonte, receber);
    DBCheckBox68 = CriaCaixaMarcar(kGerarSeparado, fonte, receber);
    linhas->addWidget(DBcheckIncluiICMSAntecipado);
    linhas->addWidget(DBCheckBox68);
    auto* dias = new QHBoxLayout;
    Label106 = new QLabel(TextoUtf8(kDiasVencimento.legenda), receber);
    Label106->setObjectName(QStringLiteral("Label106"));
    DBEdit98 = CriaEditNumero(kDiasVencimento, fonte, receber);
    DBEdit98->setMaximumWidth(70);
    Label106->setBuddy(DBEdit98);
    dias->addWidget(Label106);
    dias->addWidget(DBEdit98);
    dias->addStretch();
    linhas->addLayout(dias);
    coluna->addWidget(receber);
    return GroupBox20;
}

// Same column-name search as the return page; returns nullptr for a column that has no coded row.
CampoCodificadoLigado* PaginaIcms::Campo(const char* coluna) const {
    for (CampoCodificadoLigado* campo : campos_) {
        if (std::string_view(campo->Instancia().coluna) == coluna) return campo;
    }
    return nullptr;
}

// A null supplier is left alone. An unknown supplier is cleared with an error but not aborted. A
// known one gets its RAZAO_SOCIAL; then its ID_ENTIDADE must pass module::EntidadeAtiva, or the
// exit shows the row's mensagem, refocuses and aborts.
void PaginaIcms::FornecedorIcmsExit(CampoCodificadoLigado& campo) {
    if (registro_.Registro().FieldByName("FORNECEDOR_ICMS").IsNull()) return;
    const auto razaoSocial = campo.Procura("RAZAO_SOCIAL");
    if (!razaoSocial) {
        campo.EscreveDescricao(std::nullopt);
        campo.LimpaCodigo();
        // A supplier that is gone is only cleared: the focus moves on.
        framework::MensagemErro(QStringLiteral("Fornecedor inexistente ou inativo!"));
        return;
    }
    campo.EscreveDescricao(razaoSocial);
    const auto entidade = campo.Procura("ID_ENTIDADE");
    // A missing ID_ENTIDADE is passed as 0.0.
    if (module::EntidadeAtiva(entidade ? db::Value(*entidade).toDouble() : 0.0) == 0) {
        framework::MensagemErro(QString::fromUtf8(campo.Instancia().mensagem));
        campo.Codigo()->setFocus(Qt::OtherFocusReason);
        db::Abort();
    }
}

// Writes the description even when Procura finds nothing, which clears it. With the unified chart
// it then checks the account of the empenho.
void PaginaIcms::EmpenhoIcmsExit(CampoCodificadoLigado& campo) {
    const db::Field& empenho = registro_.Registro().FieldByName("EMPENHO_ICMS");
    if (empenho.IsNull()) return;
    campo.EscreveDescricao(campo.Procura("DESCRICAO"));
    if (planoContasUnificado_ == 1) contas_.verifica_conta_contabil(empenho.AsVariant());
}

// A blank entry clears the ST cost object and both names. Otherwise the account is checked
// (unified chart only) and looked up for the company, its description is written, and it is
// refused if it is missing, inactive or not visible to finance.
void PaginaIcms::ContaIcmsStExit(CampoCodificadoLigado& campo) {
    if (campo.Codigo()->text().trimmed().isEmpty()) {
        registro_.Escreve("OBJETO_CUSTO_ICMSST_ANT", db::Value{});
        registro_.Escreve("NOME_OBJETO_CST_ANT", db::Value{});
        registro_.Escreve("NOME_CONTA_ICMS_ANT", db::Value{});
        return;
    }
    const db::Value conta = registro_.Registro().FieldByName("CONTA").AsVariant();
    if (planoContasUnificado_ == 1) contas_.verifica_conta_contabil_st_antecipado(conta);
    db::Query consulta(registro_.Registro().GetConnection());
    consulta.SetSQLText(kSqlContaDaEmpresa);
    consulta.ParamByName("CONTA").SetValue(conta);
    consulta.ParamByName("CODIGO_EMPRESA").SetValue(registro_.CodigoEmpresa());
    consulta.Open();
    // Only the first row is read; the query's ordering puts the company's own account ahead of
    // another company's account with the same number.
    const bool achou = !consulta.IsEmpty();
    // Written before the checks, so a refused account still shows its description.
    registro_.Escreve("NOME_CONTA_ICMS_ANT",
                      achou ? consulta.FieldByName("DESCRICAO").AsVariant() : db::Value{});
    auto recusa = [&](const QString& mensagem) {
        framework::MensagemAviso(mensagem);
        campo.Codigo()->setFocus(Qt::OtherFocusReason);
        db::Abort();
    };
    // Checked in order: first not found or ATIVA equal to 0, then VISIVEL_FINANCEIRO equal to 0.
    // Each refusal warns, refocuses and aborts.
    if (!achou || consulta.FieldByName("ATIVA").AsFloat() == 0) {
        recusa(QStringLiteral("Conta Desativada!!"));
    }
    if (consulta.FieldByName("VISIVEL_FINANCEIRO").AsFloat() == 0) {
        recusa(QStringLiteral("Conta não permitida para Financeiro!!"));
    }
}

// The list is restricted only when the chart value is 1 and PossuiObjetoCusto on the ICMS account
// query returns more than 1; a result of 0 or 1 leaves every active object listed. ORDER BY 2
// sorts this list by the description, its second column.
std::string PaginaIcms::textoObjetosIcms() const {
    const bool restrito = planoContasUnificado_ == 1 &&
                          ContasIcms::PossuiObjetoCusto(contas_.Q_ContaContabilIcms) > 1;
    return objetosAtivos(
        "O.codigo_objeto_custo \"Código\", O.descricao \"Objeto de Custo\"",
        restrito ? ContasIcms::CodigoContaContabil(contas_.Q_ContaContabilIcms) : db::Value{}, "2");
}

// Same rule on the ST account query. The columns are swapped here, so the same ORDER BY 2 sorts
// this list by code.
std::string PaginaIcms::textoObjetosIcmsSt() const {
    const bool restrito = planoContasUnificado_ == 1 &&
                          ContasIcms::PossuiObjetoCusto(contas_.Q_ContaContabilIcmsSt) > 1;
    return objetosAtivos(
        "O.Descricao \"Descrição\", O.Codigo_Objeto_Custo \"Código\"",
        restrito ? ContasIcms::CodigoContaContabil(contas_.Q_ContaContabilIcmsSt) : db::Value{},
        "2");
}

// Delegates to the linked rule of DBCheckBox68.
void PaginaIcms::DBCheckBox68Click() {
    gerarSeparado_->Click();
}

// Delegates to the linked rule of the include box.
void PaginaIcms::DBcheckIncluiICMSAntecipadoClick() {
    incluiAntecipado_->Click();
}

void PaginaIcms::btnConfigurarUFClick() {
    // The list belongs to the record's company: a new record is saved first.
    registro_.GravaRegistroNovo();
    // With an empty callback the record is still saved, but nothing opens.
    if (abreFornecedorUF_) abreFornecedorUF_();
}

// Relabels the empenho caption for any nonzero chart value. It frees the cost-object controls
// unless the chart value is exactly 1 and the record is in Edit. For example, value 2 shows "Conta
// Contábil" and still enables them.
void PaginaIcms::aplicaPlanoContas() {
    const bool unificado = planoContasUnificado_ != 0;
    Label35->setText(unificado ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    // Outside the unified chart, or before the account routines ran, the cost objects are free.
    if (planoContasUnificado_ == 1 && registro_.Registro().State() == db::DataSetState::Edit) {
        return;
    }
    for (const auto* controles :
         {&contas_.ControlesObjetoCustoIcms, &contas_.ControlesObjetoCustoIcmsSt}) {
        for (const QPointer<QWidget>& controle : *controles) {
            // A QPointer becomes null once its widget is destroyed; such entries are skipped.
            if (!controle) continue;
            controle->setEnabled(true);
            framework::AplicaCorFundo(*controle, framework::CorFundo::Janela);
        }
    }
}

// Queues three numbered display steps; the return page also uses step 23.
void PaginaIcms::ContribuiExibicao(SequenciaPassos& passos) {
    passos.Adiciona(16, "Legenda do empenho e objetos de custo livres",
                    [this] { aplicaPlanoContas(); });
    passos.Adiciona(17, "Parâmetros para ICMS-ST Antecipado", [this] {
        // Read on the record's connection, as the screen reads its other settings.
        db::Query config(registro_.Registro().GetConnection());
        config.SetSQLText("SELECT /*PRG#4512*/ utiliza_icms_st_antecipado FROM KORVA.CONFIG_KORVA");
        config.Open();
        // Visible only when the config row exists and its first column is 1; with no row the group
        // is hidden.
        GroupBox20->setVisible(!config.IsEmpty() && config.FieldAt(0).AsFloat() == 1);
    });
    passos.Adiciona(23, "Títulos a receber do ICMS-ST antecipado", [this] {
        // The separate-title rule runs before the include rule.
        DBCheckBox68Click();
        DBcheckIncluiICMSAntecipadoClick();
    });
}

}  // namespace korva::parametros
