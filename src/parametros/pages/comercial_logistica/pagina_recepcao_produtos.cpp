/*
 * Builds and drives the product-reception settings page of the detail screen: three tabs (general,
 * return at physical entry, permissions) whose controls are bound to the company record of
 * RegistroDetalhe, plus an observation memo bound to a separate query handed in by the caller. The
 * tables kCampos, kCaixas and kSolicitados describe the controls. cria builds each coded field and
 * stores it in campos_, and Campo finds it again by column, so the constructor must build the tabs
 * before it attaches the custom search and exit handlers. Exit handlers check typed codes against
 * the database and abort on refusal. Click handlers enable or disable the controls named in the
 * CaixaHabilitadora tables, and ContribuiExibicao places the same enabling, with the grid
 * reopening, into the screen's numbered show sequence.
 */
#include "parametros/pages/comercial_logistica/pagina_recepcao_produtos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "db/abort.h"
#include "db/field.h"
#include "db/query.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/db_grid.h"
#include "framework/controls/db_memo.h"
#include "framework/controls/db_radio_group.h"
#include "framework/forms/conteudo_rolavel.h"
#include "framework/handler_guard.h"
#include "framework/message_box.h"
#include "module/routines.h"
#include "parametros/detail/sequencia_passos.h"
#include "parametros/patterns/caixa_habilitadora.h"
#include "parametros/patterns/campo_codificado.h"
#include "parametros/patterns/controles_declarativos.h"
#include "parametros/patterns/grade_companheira.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// The shared lookup list for the three layout fields. It offers only active layouts, ordered by
// id.
constexpr const char* kLayoutsAtivos =
    "SELECT /*PRG#4512*/ l.id_layout_exp \"Código\", l.descricao \"Descrição\" FROM "
    "korva_ven.layout_exp l WHERE l.ativo = 1 ORDER BY l.id_layout_exp";
// This text has no WHERE clause, so the search lambdas can append "where codigo_empresa = ..."
// straight after it. The trailing space keeps the appended text from running into the alias.
constexpr const char* kAlmoxarifados =
    " SELECT a.codigo_almoxarifado \"Código\", a.nome \"Almoxarifado\" FROM "
    "korva_mat.v_almoxarifado a ";
constexpr const char* kMensagemAlmoxarifado =
    "Atenção! Almoxarifado não cadastrado ou inativo no sistema! ";
constexpr const char* kTextoBloqueioPadrao =
    "Bloqueado automaticamente na Devolução para análise da Qualidade";
// Character limit of the blocking observation memo. The textChanged handler in criaDevolucao
// enforces it.
constexpr int kTamanhoObservacao = 400;

// A coded field with its caption and its sub-page (true: "Devolução Entrada Física").
struct LinhaCodificada {
    // Caption put on the label beside the field.
    const char* legenda;
    // Only tells which tab the row is meant for. The builders choose rows by index, not by this
    // flag.
    bool devolucao;
    // Description handed to CampoCodificadoLigado. Its edit and button names become object names
    // that the CaixaHabilitadora tables below refer to.
    CampoCodificado campo;
};

// The position of each row is relied on. criaGeral uses indices 0–2 for the layouts, 3 for the
// pallet and 4 for the default warehouse, and criaDevolucao uses 5, 6 and 7. Inserting or
// reordering rows moves fields between tabs and breaks those builders.
const LinhaCodificada kCampos[] = {
    {"Layout Testeira",
     false,
     {.coluna = "ID_LAYOUT_TESTEIRA_RECEPCAO",
      .edit = "dbLayoutTesteira",
      .botao = "btnLayoutTesteira",
      .colunaDescricao = "DESCRICAO_LAYOUT_TST_RECEPCAO",
      .fonte = {"KORVA_VEN.LAYOUT_EXP", "DESCRICAO", "ID_LAYOUT_EXP"},
      .textoPesquisa = kLayoutsAtivos,
      .saida = SaidaCodigo::Layout,
      .f3SoHabilitado = true}},
    {"Layout Tendal",
     false,
     {.coluna = "ID_LAYOUT_TENDAL_RECEPCAO",
      .edit = "dbLayoutTendal",
      .botao = "btnLayoutTendal",
      .colunaDescricao = "DESCRICAO_LAYOUT_TND_RECEPCAO",
      .fonte = {"KORVA_VEN.LAYOUT_EXP", "DESCRICAO", "ID_LAYOUT_EXP"},
      .textoPesquisa = kLayoutsAtivos,
      .saida = SaidaCodigo::Layout,
      .f3SoHabilitado = true}},
    {"Layout Etiqueta Lote",
     false,
     {.coluna = "ID_LAYOUT_ETIQUETA_LOTE_RECEP",
      .edit = "edtEtiquetaLote",
      .botao = "btnEtiquetaLote",
      .colunaDescricao = "DESC_LAYOUT_ETQ_LOTE_RECEP",
      .fonte = {"KORVA_VEN.LAYOUT_EXP", "DESCRICAO", "ID_LAYOUT_EXP"},
      .textoPesquisa = kLayoutsAtivos,
      .saida = SaidaCodigo::Layout}},
    {"Pallet",
     false,
     {.coluna = "ID_PALLET_RECEPCAO_PRODUTO",
      .edit = "dbPalletRecepcaoPrd",
      .botao = "btnPalletRecepcaoPrd",
      .colunaDescricao = "",
      .fonte = {"KORVA_PCP.PALLET", "ID_PALLET", "ID_PALLET"},
      .textoPesquisa = "",
      .saida = SaidaCodigo::Personalizada,
      .f3SoHabilitado = true}},
    {"Almoxarifado",
     false,
     {.coluna = "ALMOXARIFADO_PADRAO_RECEPCAO",
      .edit = "edtAlmoxarifadoPadrao",
      .botao = "btnAlmoxarifadoPadrao",
      .colunaDescricao = "DESCRICAO_ALMOX_DEFAULT",
      .fonte = {"korva_mat.v_almoxarifado", "Nome", "Codigo_Almoxarifado"},
      .textoPesquisa = "",
      .saida = SaidaCodigo::Personalizada,
      .mensagem = kMensagemAlmoxarifado,
      .f3SoHabilitado = true}},
    {"Almoxarifado",
     true,
     {.coluna = "ALMOXARIFADO_DEVOLUCAO",
      .edit = "DBEdit49",
      .botao = "btnAlmoxarifadoDevolucao",
      .colunaDescricao = "NOME_ALMOXARIFADO_DEVOLUCAO",
      .fonte = {"korva_mat.v_almoxarifado", "Nome", "Codigo_Almoxarifado"},
      .textoPesquisa = "",
      .saida = SaidaCodigo::Personalizada,
      .mensagem = kMensagemAlmoxarifado}},
    {"Setor Responsável",
     true,
     {.coluna = "CODIGO_SETOR",
      .edit = "Edit_CodigoSetor",
      .botao = "btnCodigoSetor",
      .colunaDescricao = "DESCRICAO_SETOR",
      .fonte = {"KORVA_PCP.SETOR_INDUSTRIA", "DESCRICAO", "CODIGO_SETOR"},
      .textoPesquisa = "SELECT S.CODIGO_SETOR \"Código\"       ,S.DESCRICAO    \"Descrição\"   "
                       "FROM KORVA_PCP.SETOR_INDUSTRIA S  WHERE S.ATIVO = 1  ORDER BY "
                       "S.CODIGO_SETOR ",
      .saida = SaidaCodigo::Personalizada,
      .comparacao = 3}},
    {"Motivo Bloqueio",
     true,
     {.coluna = "CODIGO_MOTIVO_BLOQUEIO",
      .edit = "Edt_CodigoMotivoBloqueio",
      .botao = "btnCodigoMotivoBloqueio",
      .colunaDescricao = "DESCRICAO_MOTIVO",
      .fonte = {"KORVA_PCP.MOTIVO_BLOQUEIO", "DESCRICAO", "CODIGO_MOTIVO_BLOQUEIO"},
      .textoPesquisa = "SELECT M.CODIGO_MOTIVO_BLOQUEIO \"Código\"       ,M.DESCRICAO          "
                       "   \"Descrição\"   FROM KORVA_PCP.MOTIVO_BLOQUEIO M  WHERE M.ATIVO = 1   "
                       " AND M.TIPO = 'B' ORDER BY M.CODIGO_MOTIVO_BLOQUEIO ",
      .saida = SaidaCodigo::Personalizada,
      .comparacao = 3}},
};

// Fifteen plain boxes, laid out by criaGeral in two columns of 8 and 7. Entry 0 (tare) gets its
// own stored values there, so it must stay first.
const CaixaMarcar kCaixas[] = {
    {"TARA_RECEPCAO", "chkTaraRecepcao", "Utiliza Tara na Recepção"},
    {"OBRIGATORIO_ORDEM_COMPRA", "chkObrigatorioOrdemCompra",
     "Obrigatório informar Ordem de Compra nas Entradas"},
    {"OBRIGATORIO_DOCUMENTO", "chkObrigatorioDocumento",
     "Obrigatório existir Documento Fiscal Cadastrado"},
    {"SCANNER_RECEPCAO", "chkScannerRecepcao", "Utiliza Scanner Serial"},
    {"SOLICITA_PLACA_RECEPCAO", "chkSolicitaPlacaRecepcao", "Solicita Placa do Caminhão"},
    {"ARREDONDA_PESO_GANCHEIRA", "chkArredondaPesoGancheira", "Arredonda Peso das Gancheiras"},
    {"UTILIZA_LEITURA_ETQ_FORNECEDOR", "chkLeituraEtqFornecedor",
     "Utiliza Leitura de Etiqueta de Fornecedor"},
    {"CONFIRMAR_PESO_TRANSFERENCIA", "chkConfirmarPesoTransferencia",
     "Utilizar Confirmação de Peso na Transferência de Produtos Tendal"},
    {"SOLICITA_PECUARISTA_RECEPCAO", "chkSolicitaPecuarista",
     "Solicita Pecuarista na Recepção de Compra de Produtos"},
    {"OBRIG_INF_TRANSP_RECEPCAO", "chkObrigInfTransportadora",
     "Obrigatório Informar Transportadora"},
    {"VALIDA_DOC_REC_TRANSF_PRODUTO", "chkValidaDocRecTransf",
     "Validar Documento de acordo com a Consistência Entrada Produto"},
    {"UTILIZA_TRANSF_PROD_RASTREADO", "chkTransfProdRastreado",
     "Utiliza Transferência de Produtos Rastreados"},
    {"DATA_BOLETIM_OCORRENCIA_ATUAL", "chkDataBoletimOcorrencia",
     "Utlilizar Data Atual no Boletim Ocorrência e não Permiitr Alterar"},
    {"PERMIT_LIBERAR_OR_SEM_CHAVE_NF", "chkLiberarOrSemChave",
     "Permitir criar e liberar Ordem de Recebimento sem chave de acesso informada"},
    {"PERMITE_REC_PROD_PESO_PADRAO", "chkRecProdPesoPadrao",
     "Permitir receber produto com \"Peso Padrão\" por peso livre"},
};

// Each reception datum: ask for it (check box) and whether it is required (radio group).
struct CampoSolicitado {
    // The "ask for it" box, bound to the UTILIZA_/SOLICITA_ column.
    CaixaMarcar pede;
    // Column of the Sim/Não radio group; it stores "1" or "0".
    const char* colunaObriga;
    // Object name of that radio group.
    const char* nomeObriga;
};

const CampoSolicitado kSolicitados[] = {
    {{"UTILIZA_QTDE_PECAS_RECEPCAO", "chkQtdePecas", "Qtde Peças"},
     "OBRIGA_QTDE_PECAS_RECEPCAO",
     "rgObrigaQtdePecas"},
    {{"UTILIZA_DATA_ABATE_RECEPCAO", "chkDataAbate", "Data Abate"},
     "OBRIGA_DATA_ABATE_RECEPCAO",
     "rgObrigaDataAbate"},
    {{"UTILIZA_DATA_PRODUCAO_RECEPCAO", "chkDataProducao", "Data Produção"},
     "OBRIGA_DATA_PRODUCAO_RECEPCAO",
     "rgObrigaDataProducao"},
    {{"UTILIZA_DATA_VALIDADE_RECEPCAO", "chkDataValidade", "Data Validade"},
     "OBRIGA_DATA_VALIDADE_RECEPCAO",
     "rgObrigaDataValidade"},
    {{"UTILIZA_NUMERO_LOTE_RECEPCAO", "chkNumeroLote", "Número Lote"},
     "OBRIGA_NUMERO_LOTE_RECEPCAO",
     "rgObrigaNumeroLote"},
    {{"SOLICITA_SIF_COMPRA_PRODUTOS", "chkSif", "SIF"},
     "OBRIGA_SIF_COMPRA_PRODUTOS",
     "rgObrigaSif"},
};

// The names in these lists are looked up in folha_ by AplicaCaixaHabilitadora. Each must equal an
// object name actually set: lblPallet in criaGeral, and the .edit and .botao names of kCampos for
// the coded fields.
const CaixaHabilitadora kPalletizacao{"DbCbPalletizaAutomatico",
                                      {"lblPallet", "dbPalletRecepcaoPrd", "btnPalletRecepcaoPrd"}};
const CaixaHabilitadora kAlmoxarifadoPadrao{
    "ckbUtilizaAlmoxarifadoPadrao",
    {"lblAlmoxarifadoPadrao", "edtAlmoxarifadoPadrao", "btnAlmoxarifadoPadrao"}};
// The radio group named here is the one created in criaDevolucao under the same object name.
const CaixaHabilitadora kFormaDevolucao{"chbFormaDevolucao", {"rdgFormaDevolucao"}};
// Covers both coded fields of the block group (kCampos rows 6 and 7). The memo is handled
// separately in HabilitaBloqueioDevolucao because it is not a named control of this table.
const CaixaHabilitadora kBloqueioDevolucao{
    "CkB_AtivaBloqueioAutomaticoEtiquetas",
    {"Edit_CodigoSetor", "btnCodigoSetor", "Edt_CodigoMotivoBloqueio", "btnCodigoMotivoBloqueio"}};

// The permission grid rows are filtered by the record's company through :CODIGO_EMPRESA. The join
// with KORVA_VEN.PARAMETROS keeps only companies that have a parameter row.
const GradeCompanheira kPermissoesControleVida = {
    .query = "Q_PermissoesControleVida",
    .sql =
        "SELECT /*PRG#4512*/ PV.ID_PERMIS_CONTROLE_VIDA_RECEP, PV.CODIGO_EMPRESA, PV.USUARIO "
        "FROM KORVA_VEN.PERMISSAO_CONTROLE_VIDA_RECEP PV, KORVA_VEN.PARAMETROS P WHERE "
        "PV.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND PV.CODIGO_EMPRESA = :CODIGO_EMPRESA ORDER BY "
        "PV.USUARIO",
    .tabela = "KORVA_VEN.PERMISSAO_CONTROLE_VIDA_RECEP",
    .colunaId = "ID_PERMIS_CONTROLE_VIDA_RECEP",
    .sequencia = "KORVA_VEN.SQ_PERMIS_CONTROLE_VIDA_RECEP",
    .parametroEmpresa = "",
    .colunasDescricao = {},
    .colunas = {{"USUARIO",
                 "Usuário com permissão para recepcionar produtos com mais de 1/3 vida "
                 "decorrido"}},
    .aplicacao = AplicacaoGrade::Imediata,
    .textoAdicionaUsuario =
        "SELECT F.USERNAME \"Usuário\" FROM KORVA_RH.FUNCIONARIO F WHERE F.USERNAME IS NOT NULL "
        "AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.PERMISSAO_CONTROLE_VIDA_RECEP PV WHERE "
        "PV.USUARIO = F.USERNAME AND PV.CODIGO_EMPRESA = ",
};

// True only when the query is open and the column's value equals 1. Any other value, or a closed
// query, counts as unchecked. The enabling routines therefore read the stored record rather than
// the widgets.
bool marcado(const db::Query& registro, const char* coluna) {
    return registro.Active() && registro.FieldByName(coluna).AsVariant().toDouble() == 1.0;
}

}  // namespace

// The page becomes a child of folha, so Qt deletes it together with the sheet.
PaginaRecepcaoProdutos::PaginaRecepcaoProdutos(QWidget& folha, RegistroDetalhe& registro,
                                               db::Query& observacao,
                                               db::DataSource& fonteObservacao)
    : QObject(&folha),
      folha_(folha),
      registro_(registro),
      observacao_(observacao),
      fonteObservacao_(fonteObservacao) {
    setObjectName(QStringLiteral("PaginaRecepcaoProdutos"));
    // Must exist before the tabs are built, because criaPermissoes asks this object to create its
    // grid.
    Q_PermissoesControleVida = new GradeCompanheiraLigada(kPermissoesControleVida, registro, this);

    // The three tabs fill the sheet through one vertical layout. Each cria* call also registers
    // its coded fields, which the Campo lookups below depend on.
    pgcRecepcao = new QTabWidget(&folha);
    pgcRecepcao->setObjectName(QStringLiteral("pgcRecepcao"));
    pgcRecepcao->addTab(criaGeral(), QStringLiteral("Geral"));
    pgcRecepcao->addTab(criaDevolucao(), QStringLiteral("Devolução Entrada Física"));
    pgcRecepcao->addTab(criaPermissoes(), QStringLiteral("Permissões"));
    auto* layout = new QVBoxLayout(&folha);
    layout->addWidget(pgcRecepcao);

    // The pallet field replaces the framework's exit check with the company-restricted lookup in
    // dbPalletRecepcaoPrdExit.
    Campo("ID_PALLET_RECEPCAO_PRODUTO")->SaidaPersonalizada = [this](CampoCodificadoLigado&) {
        dbPalletRecepcaoPrdExit();
    };
    // The pallet search is built fresh each time, so it follows whichever company the record shows
    // when the search opens.
    Campo("ID_PALLET_RECEPCAO_PRODUTO")->TextoPesquisaPersonalizado = [this] {
        // Only the pallets of the record's company.
        return "SELECT /*PRG#4512*/ P.ID_PALLET \"N° Pallet\", DECODE(P.TIPO, 'M', 'Misto', "
               "'Normal') \"Tipo Pallet\", DECODE(P.SITUACAO, 'I', 'IMCOMPLETO', 'E', "
               "'ENCERRADO', 'C', 'COMPLETO') \"Situação\", DECODE(P.NUMERO_ORDEM_VENDA, NULL, "
               "NULL, TO_CHAR(P.NUMERO_ORDEM_VENDA, 'FM00000000') || ' - ' || "
               "P.DESCRICAO_ORDEM_VENDA) \"Ordem Venda\", (SELECT COUNT(*) FROM "
               "KORVA_PCP.LOTE_ENTRADA L WHERE L.ID_PALLET = P.ID_PALLET) \"Qtd Caixas "
               "Palletizadas\" FROM KORVA_PCP.PALLET P WHERE P.CODIGO_EMPRESA = " +
               registro_.CodigoEmpresaTexto() + " ORDER BY P.SITUACAO";
    };
    // With no company on the record, the unfiltered warehouse list is offered. Otherwise the
    // appended WHERE limits it, for example "... v_almoxarifado a   where codigo_empresa = 5" for
    // company 5.
    Campo("ALMOXARIFADO_PADRAO_RECEPCAO")->TextoPesquisaPersonalizado = [this] {
        const db::Value empresa = registro_.CodigoEmpresa();
        if (empresa.isNull()) return std::string(kAlmoxarifados);
        return std::string(kAlmoxarifados) +
               "  where codigo_empresa = " + registro_.CodigoEmpresaTexto();
    };
    // Unlike the default warehouse's search, this one appends the company filter without checking
    // for a null company.
    Campo("ALMOXARIFADO_DEVOLUCAO")->TextoPesquisaPersonalizado = [this] {
        // The return warehouse belongs to the record's company too.
        return std::string(kAlmoxarifados) +
               "  where codigo_empresa = " + registro_.CodigoEmpresaTexto();
    };
    // The warehouses: required, and of the record's company.
    for (const char* coluna : {"ALMOXARIFADO_PADRAO_RECEPCAO", "ALMOXARIFADO_DEVOLUCAO"}) {
        // The same exit rule serves both warehouse fields, and campo.Instancia().coluna tells
        // which record column to read. An empty edit only clears the description. Otherwise the
        // stored code must name a warehouse of the record's company.
        Campo(coluna)->SaidaPersonalizada = [this](CampoCodificadoLigado& campo) {
            if (campo.Codigo()->text().trimmed().isEmpty()) {
                campo.EscreveDescricao(std::nullopt);
                return;
            }
            // The code is read from the record field, not from the edit text. If the text is
            // non-blank but the field is null, nome stays empty and the error path runs.
            const db::Field& codigo = registro_.Registro().FieldByName(campo.Instancia().coluna);
            const auto nome =
                codigo.IsNull()
                    ? std::nullopt
                    : module::RetornaCampo("korva_mat.v_almoxarifado", "Nome",
                                           "Codigo_Almoxarifado", db::Value(codigo.AsFloat()),
                                           "CODIGO_EMPRESA = " + registro_.CodigoEmpresaTexto());
            // Found: the warehouse name becomes the description. For example, code 3 in company 5
            // shows the Nome of warehouse 3 of company 5.
            if (nome) {
                campo.EscreveDescricao(nome);
                return;
            }
            // Refusal: message, then code and description cleared and focus back in the edit,
            // before the abort.
            framework::MensagemErro(QString::fromUtf8(kMensagemAlmoxarifado));
            campo.LimpaCodigo();
            campo.EscreveDescricao(std::nullopt);
            campo.Codigo()->setFocus(Qt::OtherFocusReason);
            db::Abort();
        };
    }
    // Sector and block reason share verificaCodigoPcp; these lambdas only pick the rule.
    Campo("CODIGO_SETOR")->SaidaPersonalizada = [this](CampoCodificadoLigado&) {
        Edit_CodigoSetorExit();
    };
    Campo("CODIGO_MOTIVO_BLOQUEIO")->SaidaPersonalizada = [this](CampoCodificadoLigado&) {
        Edt_CodigoMotivoBloqueioExit();
    };

    // Each box's click re-runs its enabling routine. The same routines run at show time from
    // ContribuiExibicao, so click and display agree.
    LigaClique(*DbCbPalletizaAutomatico, *this, [this] { HabilitaPalletizacaoRecepcao(); });
    LigaClique(*ckbUtilizaAlmoxarifadoPadrao, *this,
               [this] { HabilitaAlmoxarifadoPadraoRecepcao(); });
    LigaClique(*chbFormaDevolucao, *this, [this] { chbFormaDevolucaoClick(); });
    LigaClique(*CkB_AtivaBloqueioAutomaticoEtiquetas, *this,
               [this] { CkB_AtivaBloqueioAutomaticoEtiquetasClick(); });
    // Adds or removes users in the life-control permission grid.
    LigaClique(*btnUsuarioPermissaoPedido, *this, [this] { btnUsuarioPermissaoPedidoClick(); });
    LigaClique(*btnExcluiUsuarioRecep, *this, [this] { btnExcluiUsuarioRecepClick(); });
}

// The memo's data source comes in by reference and is not owned by the page, so the memo is
// detached from it before the page is torn down.
PaginaRecepcaoProdutos::~PaginaRecepcaoProdutos() {
    Memo_ObservacaoBloqueioEtiquetas->SetDataSource(nullptr);
}

// Creates the coded field of row indice under pai and records it in campos_. It is the only way
// fields reach campos_, so a field built any other way cannot be found by Campo.
CampoCodificadoLigado* PaginaRecepcaoProdutos::cria(std::size_t indice, QWidget* pai) {
    auto* campo = new CampoCodificadoLigado(kCampos[indice].campo, registro_, pai);
    campos_.push_back(campo);
    return campo;
}

// Linear search over the fields created so far. It returns nullptr for an unknown column or one
// not yet created, and callers dereference the result.
CampoCodificadoLigado* PaginaRecepcaoProdutos::Campo(const char* coluna) const {
    for (CampoCodificadoLigado* campo : campos_) {
        if (std::string_view(campo->Instancia().coluna) == coluna) return campo;
    }
    return nullptr;
}

// The general tab: layout fields, plain boxes, pallet and default warehouse, and the
// requested-data group, all inside a frameless scroll area.
QWidget* PaginaRecepcaoProdutos::criaGeral() {
    tabRecProdutoGeral = new QWidget;
    tabRecProdutoGeral->setObjectName(QStringLiteral("tabRecProdutoGeral"));
    db::DataSource& fonte = registro_.FonteRegistro();
    auto* rolagem = new QScrollArea(tabRecProdutoGeral);
    rolagem->setFrameShape(QFrame::NoFrame);
    QWidget* conteudo = framework::CriaConteudoRolavel(*rolagem);
    auto* coluna = new QVBoxLayout(conteudo);

    auto* grade = new QGridLayout;
    // Column 3 holds the descriptions, so it takes the spare width.
    grade->setColumnStretch(3, 1);
    // Rows 0–2 of kCampos are the three layout fields.
    for (std::size_t i = 0; i < 3; ++i) {
        PoeCampoCodificado(*grade, static_cast<int>(i), kCampos[i].legenda, *cria(i, conteudo));
    }
    coluna->addLayout(grade);

    auto* caixas = new QGridLayout;
    const int total = static_cast<int>(std::size(kCaixas));
    // Rounding up puts the extra box in the first column. With 15 boxes porColuna is 8: box 7 goes
    // to row 7, column 0, and box 8 to row 0, column 1.
    const int porColuna = (total + 1) / 2;
    for (int i = 0; i < total; ++i) {
        framework::DBCheckBox* caixa = CriaCaixaMarcar(kCaixas[i], fonte, conteudo);
        // Only the tare box stores the letters "P" and "B" instead of the box's usual values.
        if (i == 0) caixa->SetValues(db::Value("P"), db::Value("B"));  // tare: "P" / "B"
        caixas->addWidget(caixa, i % porColuna, i / porColuna);
    }
    coluna->addLayout(caixas);

    auto* pallet = new QGridLayout;
    // Code and button stay compact while column 4 absorbs the width. The check boxes span all five
    // columns.
    pallet->setColumnStretch(4, 1);
    DbCbPalletizaAutomatico =
        CriaCaixaMarcar({"PALLETIZA_AUTOMATICO_RECEPCAO", "DbCbPalletizaAutomatico",
                         "Palletizar automaticamente produtos de Linhas que obrigam Palletização"},
                        fonte, conteudo);
    pallet->addWidget(DbCbPalletizaAutomatico, 0, 0, 1, 5);
    lblPallet = CriaRotulo("Pallet", conteudo);
    lblPallet->setObjectName(QStringLiteral("lblPallet"));
    // Row 3 of kCampos, the pallet.
    CampoCodificadoLigado* palletCampo = cria(3, conteudo);
    // Only the description is hidden; the field still exists for Campo and for the enabling
    // tables.
    palletCampo->Descricao()->hide();  // a pallet is known by its number
    lblPallet->setBuddy(palletCampo->Codigo());
    palletCampo->Codigo()->setMaximumWidth(90);
    pallet->addWidget(lblPallet, 1, 0);
    pallet->addWidget(palletCampo->Codigo(), 1, 1);
    pallet->addWidget(palletCampo->Botao(), 1, 2);
    ckbUtilizaAlmoxarifadoPadrao =
        CriaCaixaMarcar({"UTILIZA_ALMOX_PADRAO_RECEPCAO", "ckbUtilizaAlmoxarifadoPadrao",
                         "Utiliza Almoxarifado Padrão"},
                        fonte, conteudo);
    pallet->addWidget(ckbUtilizaAlmoxarifadoPadrao, 2, 0, 1, 5);
    lblAlmoxarifadoPadrao = CriaRotulo("Almoxarifado", conteudo);
    lblAlmoxarifadoPadrao->setObjectName(QStringLiteral("lblAlmoxarifadoPadrao"));
    // Row 4 of kCampos, the default warehouse. Its description spans columns 3–4 beside code and
    // button.
    CampoCodificadoLigado* almox = cria(4, conteudo);
    lblAlmoxarifadoPadrao->setBuddy(almox->Codigo());
    almox->Codigo()->setMaximumWidth(90);
    pallet->addWidget(lblAlmoxarifadoPadrao, 3, 0);
    pallet->addWidget(almox->Codigo(), 3, 1);
    pallet->addWidget(almox->Botao(), 3, 2);
    pallet->addWidget(almox->Descricao(), 3, 3, 1, 2);
    coluna->addLayout(pallet);

    auto* solicitados = new QGroupBox(QStringLiteral("Campos Solicitados"), conteudo);
    solicitados->setObjectName(QStringLiteral("grpCamposSolicitados"));
    auto* pares = new QGridLayout(solicitados);
    // Header over the radio column. Data rows start at 1, so each "ask" box sits beside its
    // "required" group.
    pares->addWidget(new QLabel(QStringLiteral("Obrigatório"), solicitados), 0, 1);
    int linha = 1;
    for (const CampoSolicitado& item : kSolicitados) {
        pares->addWidget(CriaCaixaMarcar(item.pede, fonte, solicitados), linha, 0);
        // Each radio group stores "1" for Sim and "0" for Não in its own OBRIGA_ column.
        const GrupoRadio obriga{
            item.colunaObriga, item.nomeObriga, "", 2, {{"Sim", "1"}, {"Não", "0"}}};
        pares->addWidget(CriaGrupoRadio(obriga, fonte, solicitados), linha, 1);
        ++linha;
    }
    pares->setColumnStretch(2, 1);
    coluna->addWidget(solicitados);
    coluna->addStretch();
    auto* layout = new QVBoxLayout(tabRecProdutoGeral);
    // Zero margins let the scroll area fill the tab; the margins belong to the inner content
    // layout.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rolagem);
    return tabRecProdutoGeral;
}

// The return tab: return warehouse, pallet return mode, and the automatic block group with sector,
// reason and observation memo.
QWidget* PaginaRecepcaoProdutos::criaDevolucao() {
    tabRecProdutoDevEntradaFisica = new QWidget;
    QWidget* pagina = tabRecProdutoDevEntradaFisica;
    pagina->setObjectName(QStringLiteral("tabRecProdutoDevEntradaFisica"));
    db::DataSource& fonte = registro_.FonteRegistro();
    auto* coluna = new QVBoxLayout(pagina);

    auto* grade = new QGridLayout;
    grade->setColumnStretch(3, 1);
    auto poe = [&](int linha, std::size_t indice) {
        PoeCampoCodificado(*grade, linha, kCampos[indice].legenda, *cria(indice, pagina));
    };
    // Row 5 of kCampos, the return warehouse.
    poe(0, 5);
    coluna->addLayout(grade);

    chbFormaDevolucao = CriaCaixaMarcar(
        {"FORMA_DEVOLUCAO_PALLET", "chbFormaDevolucao", "Utiliza Forma Devolução Pallet"}, fonte,
        pagina);
    coluna->addWidget(chbFormaDevolucao);
    // "0" reuses the shipped pallet and "1" builds a new one; the group is enabled by
    // chbFormaDevolucao.
    rdgFormaDevolucao =
        CriaGrupoRadio({"MONTAR_PALLET_DEVOLUCAO",
                        "rdgFormaDevolucao",
                        "",
                        2,
                        {{"Reutiliza Pallet Expedido", "0"}, {"Montar Novo Pallet", "1"}}},
                       fonte, pagina);
    coluna->addWidget(rdgFormaDevolucao);

    auto* bloqueio = new QGroupBox(pagina);
    bloqueio->setObjectName(QStringLiteral("grpBloqueioDevolucao"));
    auto* blocoLayout = new QVBoxLayout(bloqueio);
    CkB_AtivaBloqueioAutomaticoEtiquetas =
        CriaCaixaMarcar({"ATIVA_BLOQUEIO_DEVOLUCAO", "CkB_AtivaBloqueioAutomaticoEtiquetas",
                         "Ativa Bloqueio Automático de Etiquetas Recepcionadas por Devolução"},
                        fonte, bloqueio);
    blocoLayout->addWidget(CkB_AtivaBloqueioAutomaticoEtiquetas);
    auto* codigos = new QGridLayout;
    codigos->setColumnStretch(3, 1);
    // Rows 6 and 7 of kCampos (sector, block reason), one grid row each, laid out like
    // PoeCampoCodificado but inside the group box.
    for (int i = 0; i < 2; ++i) {
        const std::size_t indice = 6 + static_cast<std::size_t>(i);
        CampoCodificadoLigado* campo = cria(indice, bloqueio);
        QLabel* label = CriaRotulo(kCampos[indice].legenda, bloqueio);
        label->setBuddy(campo->Codigo());
        campo->Codigo()->setMaximumWidth(90);
        codigos->addWidget(label, i, 0);
        codigos->addWidget(campo->Codigo(), i, 1);
        codigos->addWidget(campo->Botao(), i, 2);
        codigos->addWidget(campo->Descricao(), i, 3);
    }
    blocoLayout->addLayout(codigos);
    blocoLayout->addWidget(new QLabel(QStringLiteral("Observação"), bloqueio));
    Memo_ObservacaoBloqueioEtiquetas = new framework::DBMemo(bloqueio);
    Memo_ObservacaoBloqueioEtiquetas->setObjectName(
        QStringLiteral("Memo_ObservacaoBloqueioEtiquetas"));
    // The memo edits OBSERVACAO of the separate observation query, not the company record.
    Memo_ObservacaoBloqueioEtiquetas->SetDataSource(&fonteObservacao_);
    Memo_ObservacaoBloqueioEtiquetas->SetDataField("OBSERVACAO");
    Memo_ObservacaoBloqueioEtiquetas->setMaximumHeight(110);
    // At most 400 characters.
    connect(Memo_ObservacaoBloqueioEtiquetas, &QPlainTextEdit::textChanged, this, [this] {
        QPlainTextEdit* memo = Memo_ObservacaoBloqueioEtiquetas;
        const QString texto = memo->toPlainText();
        if (texto.size() <= kTamanhoObservacao) return;
        memo->setPlainText(texto.left(kTamanhoObservacao));
        memo->moveCursor(QTextCursor::End);
    });
    blocoLayout->addWidget(Memo_ObservacaoBloqueioEtiquetas);
    coluna->addWidget(bloqueio);
    coluna->addStretch();
    return pagina;
}

// The permissions tab: the life-control box and the user grid with its add and remove buttons.
QWidget* PaginaRecepcaoProdutos::criaPermissoes() {
    tabPermissoesRecepcao = new QWidget;
    tabPermissoesRecepcao->setObjectName(QStringLiteral("tabPermissoesRecepcao"));
    auto* layout = new QVBoxLayout(tabPermissoesRecepcao);
    chkUtilizaControleVida =
        CriaCaixaMarcar({"UTILIZA_CONTROLE_VIDA_RECEP", "chkUtilizaControleVida",
                         "Utiliza Controle de Vida do Produto"},
                        registro_.FonteRegistro(), tabPermissoesRecepcao);
    layout->addWidget(chkUtilizaControleVida);
    auto* linha = new QHBoxLayout;
    // The grid takes the spare width; the buttons stack on its right with a stretch below.
    linha->addWidget(Q_PermissoesControleVida->CriaGrade(tabPermissoesRecepcao,
                                                         QStringLiteral("grdControleVida")),
                     1);
    auto* botoes = new QVBoxLayout;
    btnUsuarioPermissaoPedido = CriaBotaoAcao("btnUsuarioPermissaoPedido", "Incluir",
                                              tabPermissoesRecepcao, "Inclui Matéria-Prima", 70);
    btnExcluiUsuarioRecep = CriaBotaoAcao("btnExcluiUsuarioRecep", "Excluir", tabPermissoesRecepcao,
                                          "Exclui Matéria-Prima", 70);
    botoes->addWidget(btnUsuarioPermissaoPedido);
    botoes->addWidget(btnExcluiUsuarioRecep);
    botoes->addStretch();
    linha->addLayout(botoes);
    layout->addLayout(linha, 1);
    return tabPermissoesRecepcao;
}

// Runs when leaving the pallet edit. A null code is accepted as "no pallet". Otherwise the pallet
// must exist in KORVA_PCP.PALLET for the record's company.
void PaginaRecepcaoProdutos::dbPalletRecepcaoPrdExit() {
    CampoCodificadoLigado& campo = *Campo("ID_PALLET_RECEPCAO_PRODUTO");
    const db::Field& codigo = registro_.Registro().FieldByName("ID_PALLET_RECEPCAO_PRODUTO");
    if (codigo.IsNull()) return;
    // A pallet of the record's company only.
    const auto achado = module::RetornaCampo("KORVA_PCP.PALLET", "ID_PALLET", "ID_PALLET",
                                             db::Value(codigo.AsFloat()),
                                             "CODIGO_EMPRESA = " + registro_.CodigoEmpresaTexto());
    // For example, pallet 120 belonging to company 2 while the record is company 5 is not found
    // here and is refused.
    if (achado) return;
    framework::MensagemAviso(QStringLiteral("Pallet informado \"") +
                                 QString::fromStdString(codigo.AsString()) +
                                 QStringLiteral("\" não encontrado!"),
                             QStringLiteral(".:: Advertência ::."));
    // The code is cleared and focus kept in the edit, so the user must type another pallet or
    // leave it empty.
    campo.LimpaCodigo();
    campo.Codigo()->setFocus(Qt::OtherFocusReason);
    db::Abort();
}

namespace {

// The ordered checks of the sector and the block reason: unknown, inactive, and (for the
// reason) of another type than blocking. Each refusal clears the description and the id,
// keeps the focus in the edit and aborts.
struct CodigoPcp {
    // Selects by the :CODIGO parameter. It must return DESCRICAO, ATIVO, the id column named by
    // colunaId, and TIPO when verificaTipo is set.
    const char* sql;
    const char* colunaDescricao;
    // Record column that receives the id. It must have the same name in the query and in the
    // record.
    const char* colunaId;
    const char* nome;  // "Setor Responsável", "Motivo Bloqueio"
    // Only the block reason sets this; its TIPO must be "B".
    bool verificaTipo;
};

// Checks one PCP code and copies its description and id into the record. It does nothing unless
// the record is being edited.
void verificaCodigoPcp(const CodigoPcp& regra, RegistroDetalhe& registro,
                       CampoCodificadoLigado& campo) {
    if (!registro.EmEdicao()) return;
    db::Query& rec = registro.Registro();
    const std::string codigo = rec.FieldByName(campo.Instancia().coluna).AsString();
    // Clearing writes nulls to both the description and the id column, leaving the code column as
    // typed.
    auto limpa = [&] {
        registro.Escreve(regra.colunaDescricao, db::Value{});
        registro.Escreve(regra.colunaId, db::Value{});
    };
    // A blank code is a valid "none": description and id are cleared without a query or message.
    if (QString::fromStdString(codigo).trimmed().isEmpty()) {
        limpa();
        return;
    }
    db::Query query(rec.GetConnection());
    query.SetSQLText(regra.sql);
    query.ParamByName("CODIGO").SetValue(db::Value(codigo));
    query.Open();
    // Focus is moved back only when the edit can take it, because the block group may be disabled.
    auto recusa = [&](const QString& texto) {
        framework::MensagemAviso(texto);
        limpa();
        if (campo.Codigo()->isEnabled() && campo.Codigo()->isVisible()) {
            campo.Codigo()->setFocus(Qt::OtherFocusReason);
        }
        db::Abort();
    };
    const QString nome = QString::fromUtf8(regra.nome);
    // Checks run in order: not found, then inactive, then wrong type. Each refusal clears, warns
    // and aborts.
    if (query.IsEmpty()) recusa(nome + QStringLiteral(" inválido ou não cadastrado."));
    const QString descricao = QString::fromStdString(query.FieldByName("DESCRICAO").AsString());
    // The query wraps ATIVO in NVL(...,0), so a null flag counts as inactive and is refused.
    if (query.FieldByName("ATIVO").AsInteger() == 0) {
        recusa(nome + QStringLiteral(" ") + descricao + QStringLiteral(" inativo no sistema."));
    }
    if (regra.verificaTipo && query.FieldByName("TIPO").AsString() != "B") {
        recusa(nome + QStringLiteral(" ") + descricao +
               QStringLiteral(" não é do tipo de Bloqueio."));
    }
    // Success: for example, sector code "10", found and active, writes its DESCRICAO to
    // DESCRICAO_SETOR and its ID_SETOR_INDUSTRIA to the record.
    registro.Escreve(regra.colunaDescricao, query.FieldByName("DESCRICAO").AsVariant());
    registro.Escreve(regra.colunaId, query.FieldByName(regra.colunaId).AsVariant());
}

// Sector rule: the type is not checked.
const CodigoPcp kSetor{
    "SELECT /*PRG#4512*/ S.CODIGO_SETOR, S.DESCRICAO, S.ID_SETOR_INDUSTRIA, NVL(S.ATIVO,0) ATIVO "
    "FROM KORVA_PCP.SETOR_INDUSTRIA S WHERE S.CODIGO_SETOR = :CODIGO",
    "DESCRICAO_SETOR", "ID_SETOR_INDUSTRIA", "Setor Responsável", false};
// Block-reason rule: TIPO must be "B".
const CodigoPcp kMotivo{
    "SELECT /*PRG#4512*/ M.ID_MOTIVO_BLOQUEIO, M.DESCRICAO, M.TIPO, NVL(M.ATIVO,0) ATIVO FROM "
    "KORVA_PCP.MOTIVO_BLOQUEIO M WHERE M.CODIGO_MOTIVO_BLOQUEIO = :CODIGO",
    "DESCRICAO_MOTIVO", "ID_MOTIVO_BLOQUEIO", "Motivo Bloqueio", true};

}  // namespace

void PaginaRecepcaoProdutos::Edit_CodigoSetorExit() {
    verificaCodigoPcp(kSetor, registro_, *Campo("CODIGO_SETOR"));
}

void PaginaRecepcaoProdutos::Edt_CodigoMotivoBloqueioExit() {
    verificaCodigoPcp(kMotivo, registro_, *Campo("CODIGO_MOTIVO_BLOQUEIO"));
}

// Enables the pallet label, edit and button from the stored PALLETIZA_AUTOMATICO_RECEPCAO value,
// not from the box widget.
void PaginaRecepcaoProdutos::HabilitaPalletizacaoRecepcao() {
    AplicaCaixaHabilitadora(kPalletizacao, folha_,
                            marcado(registro_.Registro(), "PALLETIZA_AUTOMATICO_RECEPCAO"));
}

void PaginaRecepcaoProdutos::HabilitaAlmoxarifadoPadraoRecepcao() {
    const bool usa = marcado(registro_.Registro(), "UTILIZA_ALMOX_PADRAO_RECEPCAO");
    AplicaCaixaHabilitadora(kAlmoxarifadoPadrao, folha_, usa);
    // Nothing is written outside edit mode, so at show time the fields are only enabled or
    // disabled. Turning the box off while editing empties the warehouse code and description.
    if (usa || !registro_.EmEdicao()) return;
    const db::Query& registro = registro_.Registro();
    // Cleared only when something is there: a clean record stays clean.
    if (!registro.FieldByName("ALMOXARIFADO_PADRAO_RECEPCAO").IsNull()) {
        registro_.Escreve("ALMOXARIFADO_PADRAO_RECEPCAO", db::Value{});
    }
    if (!registro.FieldByName("DESCRICAO_ALMOX_DEFAULT").IsNull()) {
        registro_.Escreve("DESCRICAO_ALMOX_DEFAULT", db::Value{});
    }
}

// Reads the box widget itself rather than the record column.
void PaginaRecepcaoProdutos::chbFormaDevolucaoClick() {
    AplicaCaixaHabilitadora(kFormaDevolucao, folha_, chbFormaDevolucao->isChecked());
}

// On: block fields enabled, memo writable with window background. Off: the same fields disabled
// and the memo read-only with button-face background.
void PaginaRecepcaoProdutos::HabilitaBloqueioDevolucao(bool ligado) {
    AplicaCaixaHabilitadora(kBloqueioDevolucao, folha_, ligado);
    Memo_ObservacaoBloqueioEtiquetas->setReadOnly(!ligado);
    Memo_ObservacaoBloqueioEtiquetas->setCorFundo(ligado ? framework::CorFundo::Janela
                                                         : framework::CorFundo::FaceBotao);
}

void PaginaRecepcaoProdutos::CkB_AtivaBloqueioAutomaticoEtiquetasClick() {
    const bool ligado = CkB_AtivaBloqueioAutomaticoEtiquetas->isChecked();
    HabilitaBloqueioDevolucao(ligado);
    // The default text is filled only when this click starts the edit. If the observation query is
    // closed or already in Edit, only the enabling is applied.
    if (!observacao_.Active() || observacao_.State() == db::DataSetState::Edit) return;
    observacao_.Edit();
    db::Field& texto = observacao_.FieldByName("OBSERVACAO");
    // Only an empty observation receives the default text; existing text is kept. Unchecking still
    // puts the query into edit and leaves the text as it is.
    if (ligado && QString::fromStdString(texto.AsString()).trimmed().isEmpty()) {
        texto.SetAsString(kTextoBloqueioPadrao);
    }
}

void PaginaRecepcaoProdutos::btnUsuarioPermissaoPedidoClick() {
    // The permission belongs to a stored company: a record never saved is saved first.
    registro_.GravaRegistroNovo();
    // Adding happens after the save, so the new permission row can carry the saved company's code.
    Q_PermissoesControleVida->AdicionaUsuario();
}

void PaginaRecepcaoProdutos::btnExcluiUsuarioRecepClick() {
    Q_PermissoesControleVida->ExcluiUsuario();
}

// The numbers place each action within the screen's shared show sequence, where other pages add
// their own steps.
void PaginaRecepcaoProdutos::ContribuiExibicao(SequenciaPassos& passos) {
    // Reopens the permission grid with the record's company before the later steps enable
    // controls.
    passos.Adiciona(12, "Recepção: permissões de controle de vida",
                    [this] { Q_PermissoesControleVida->ReabreComEmpresa(); });
    // Both routines read the record's stored flags, so they reflect the record just shown.
    passos.Adiciona(18, "Recepção: palletização e almoxarifado padrão", [this] {
        HabilitaPalletizacaoRecepcao();
        HabilitaAlmoxarifadoPadraoRecepcao();
    });
    passos.Adiciona(23, "Recepção: forma de devolução do pallet",
                    [this] { chbFormaDevolucaoClick(); });
    // The read-only override must come after HabilitaBloqueioDevolucao. That call sets the memo
    // writable whenever blocking is on, and run in the other order it would undo the lock.
    passos.Adiciona(38, "Recepção: bloqueio de devolução", [this] {
        HabilitaBloqueioDevolucao(marcado(registro_.Registro(), "ATIVA_BLOQUEIO_DEVOLUCAO"));
        // The observation is typed only by a user who may alter the record.
        if (!registro_.PodeAlterar()) Memo_ObservacaoBloqueioEtiquetas->setReadOnly(true);
    });
}

}  // namespace korva::parametros
