/*
 * Builds the general commercial parameters page inside `folha` as a scrolling column: a top block
 * with the exchange limit, the coded lookup fields, two radio groups, a two-column block of flags
 * and the romaneio day limit, then a tab set with the transfer fields, the client pre-registration
 * flags and two user permission lists. The namespace-scope tables declare those controls, and
 * `criaTopo`, `criaBottom` and `criaPermissoes` turn them into widgets bound to the record's data
 * source. Both `criaTopo` and `criaBottom` push their coded fields into `campos_`, which `Campo`
 * searches by column afterwards. The constructor must build the permission lists before the layout
 * and wire handlers only after it, and `ContribuiExibicao` adds the page's refresh steps to the
 * screen's show sequence.
 */
#include "parametros/pages/comercial_logistica/pagina_parametros_gerais.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "db/field.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/db_grid.h"
#include "framework/controls/db_radio_group.h"
#include "framework/forms/conteudo_rolavel.h"
#include "framework/handler_guard.h"
#include "module/routines.h"
#include "parametros/detail/sequencia_passos.h"
#include "parametros/patterns/caixa_habilitadora.h"
#include "parametros/patterns/campo_codificado.h"
#include "parametros/patterns/controles_declarativos.h"
#include "parametros/patterns/grade_companheira.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// Shared by both carrier fields. The join to `v_entidade` lists only carriers whose entity appears
// in that view, sorted by name.
constexpr const char* kTextoTransportadora =
    "SELECT t.sequencial_transportadora \"Código\", t.Razao_Social \"Descrição\"  FROM "
    "korva_ven.Transportadora t, korva_ven.v_entidade e where t.id_entidade = e.id_entidade "
    "order by razao_social";

// A coded field with its caption and where it sits: the page's top or the "Transferência"
// sub-page.
struct LinhaCodificada {
    // Caption shown in the grid's first column beside the field.
    const char* legenda;
    // False puts the field in the page's top block, true puts it on the "Transferência" tab. Each
    // of `criaTopo` and `criaBottom` keeps only its own half of the table.
    bool transferencia;
    // The column, control names, lookup and exit behaviour handed to `CampoCodificadoLigado`.
    CampoCodificado campo;
};

// Within each half, table order is the on-screen row order. The "Tabela de Preço do Estoque" entry
// uses `SaidaCodigo::Personalizada`, and the constructor attaches `DBEdit46Exit` to it through the
// column "NUMERO_TABELA". Renaming that column here breaks the constructor's lookup.
const LinhaCodificada kCamposCodificados[] = {
    {"Transportadora",
     false,
     {"SEQUENCIAL_TRANSPORTADORA",
      "DBEdit5",
      "SpeedButton1",
      "RAZAO_SOCIAL_TRANSPORTADORA",
      {"KORVA_VEN.transportadora", "Razao_social", "Sequencial_Transportadora"},
      kTextoTransportadora,
      SaidaCodigo::Entidade,
      "Atenção! Essa Transportadora (Guia Parametros Gerais) encontra-se inativada no Sistema. "
      "Verificar o Cadastro de Entidades! "}},
    {"Almoxarifado Padrão Venda",
     false,
     {"ALMOXARIFADO_PADRAO",
      "DBEdit9",
      "b_almoxarifado",
      "DESCRICAO_ALMOXARIFADO",
      {"korva_mat.v_almoxarifado", "Nome", "Codigo_Almoxarifado"},
      "SELECT codigo_almoxarifado \"Código\", nome \"Descrição\"  FROM korva_mat.v_almoxarifado  "
      "WHERE codigo_empresa = ",
      SaidaCodigo::Obrigatoria,
      "Atenção! Almoxarifado não cadastrado ou inativo no sistema! ",
      true}},
    {"Tabela de Preço do Estoque",
     false,
     {"NUMERO_TABELA",
      "DBEdit46",
      "SpeedButton24",
      "DESC_TABELA_PRECO",
      {"KORVA_VEN.tabela_preco", "descricao", "numero_tabela"},
      "SELECT t.numero_tabela \"Tabela\", t.descricao \"Nome\"   FROM korva_ven.tabela_preco t "
      "WHERE t.codigo_empresa = ",
      SaidaCodigo::Personalizada,
      "",
      true}},
    {"Categoria Saída",
     true,
     {"CATEGORIA_TRANSFERENCIA",
      "DBEdit57",
      "SpeedButton27",
      "DESC_CATEGORIA_TRANSF",
      {"KORVA_VEN.CATEGORIA_PEDIDO", "DESCRICAO", "SEQUENCIAL_CATEGORIA_PEDIDO", "ativa = 1"},
      "SELECT /*PRG#4512*/ c.sequencial_categoria_pedido \"Código\", c.descricao \"Categoria\" "
      "FROM korva_ven.categoria_pedido c where c.operacao = 'R' and c.ativa = 1",
      SaidaCodigo::Protegida,
      "",
      false,
      2,
      2}},
    {"Categoria Entrada",
     true,
     {"CATEGORIA_ENTRADA",
      "DBEdit10",
      "b_CategoriaEntrada",
      "DESCRICAO_CATEGORIA_ENTRADA",
      {"KORVA_MAT.categoria_nota_entrada", "Descricao", "Sequencial_Categoria_Entrada"},
      "SELECT Sequencial_Categoria_Entrada \"Código\", Descricao \"Descrição\"  FROM "
      "korva_mat.Categoria_Nota_Entrada  WHERE ativa = 1  ORDER BY Descricao",
      SaidaCodigo::Silenciosa}},
    {"Transportadora ",
     true,
     {"TRANSPORTADORA_TRANSFERENCIA",
      "DBEdit16",
      "SpeedButton11",
      "DESC_TRANSPORTADORA_TRANSF",
      {"KORVA_VEN.transportadora", "Razao_social", "Sequencial_Transportadora"},
      kTextoTransportadora,
      SaidaCodigo::Entidade,
      "Atenção! Essa Transportadora (Guia Parametros Gerais / Transferencia) encontra-se "
      "inativada no Sistema. Verificar o Cadastro de Entidades! "}},
};

// Writes "1" for "Sim" and "0" for "Não" into the record column.
const GrupoRadio kAlteraComissao{"ALTERA_COMISSAO_ITEM_PEDIDO",
                                 "DBRG_AlteraComissaoItemPedido",
                                 "Alteração da comissão no item do Pedido",
                                 2,
                                 {{"Sim", "1"}, {"Não", "0"}}};
// Writes "D" or "C" into the record column. Unlike the commission group, this control is kept as a
// member.
const GrupoRadio kCondicaoDesconto{"CONDICAO_DESCONTO",
                                   "DBRG_CondicaoDesconto",
                                   "Condição Desconto",
                                   2,
                                   {{"Detalhado", "D"}, {"Por Cliente", "C"}}};

// Ten flags. `criaTopo` fills them column by column, so the first five form the left column and
// the last five the right.
const CaixaMarcar kCaixas[] = {
    {"PEDIDO_TROCA_ROMANEIO", "DBCHK_PedidoTrocaRomaneio",
     "Disponibilizar Pedidos de Troca no Romaneio"},
    {"UTILIZA_PESO_MINIMO", "DBCHK_UtilizaPesoMinimo", "Verifica Peso Mínimo na Expedição"},
    {"UTILIZA_CUSTO_TABELA", "DBCHK_UtilizaCustoTabela", "Utiliza Custo da Tabela de Preço"},
    {"EXIBE_OBS_DO_CLIENTE_PEDIDO", "DBCHK_ExibeObsClientePedido",
     "Exibir Observações do Cliente na Digitação do Pedido"},
    {"DESCONTO_ABATIMENTO_BOLETO", "DBCHK_DescontoAbatimentoBoleto",
     "Imprime Desconto/Abatimento nos Boletos Bancários"},
    {"ATUALIZA_PRECO_MARGEM_COMISSAO", "DBCHK_AtualizaPrecoMargemComissao",
     "Atualizar Preço da Tabela"},
    {"BLOQUEIO_TABELA_PRECO", "DBCHK_BloqueioTabelaPreco", "Bloqueia Tabela de Preço na Alteração"},
    {"UTILIZA_CONTA_CORRENTE_ACORDO", "DBCHK_UtilizaContaCorrente",
     "Utiliza Conta Corrente de Acordo Comercial"},
    {"OBRIGA_INF_HORARIO_RECEBIMENTO", "DBCHK_ObrigaHorarioRecebimento",
     "Obrigatório informar Horário Recebimento nas Preferências do Cliente"},
    {"ATIVA_CONTROLE_LOG_ETIQUETA", "chkControleLogsEtiquetas",
     "Ativar Controle de Log de Leitura de Etiquetas"},
};

// Stacked vertically on the "Pré-Cadastro de Cliente" tab.
const CaixaMarcar kCaixasPreCadastro[] = {
    {"OBRIG_INF_ADIC_PRE_CADASTRO", "DBCHK_ObrigInfAdicPreCadastro",
     "Informações Comerciais Obrigatórias no Pré Cadastro de Cliente"},
    {"OBRIGA_EMAIL_PRECADASTRO", "DBCHK_ObrigaEmailPreCadastro",
     "Cadastro do e-mail de Faturamento Obrigatório"},
};

// Its caption reads as the start of a sentence that the days edit and its "Dias" label complete on
// the same row.
const CaixaMarcar kLimitarDias{"LIMITA_DATA_ROMANEIO", "DBCHK_LimitarDias",
                               "Limitar Data do Romaneio até"};
// No caption of its own, because the check box before it serves as one. The unit is shown as a
// label after the edit.
const EditNumero kDiasRomaneio{"DIAS_DATA_ROMANEIO", "DBEDT_DiasLimiteRomaneio", "", "Dias"};
// The "%" unit becomes a separate label placed right after the edit.
const EditNumero kLimiteTroca{"PERCENTUAL_LIMITE_TROCA", "DBEdit4", "Limite Troca", "%"};

// Refers to the controls by object name, so these strings must stay equal to the names in
// `kLimitarDias` and `kDiasRomaneio`.
const CaixaHabilitadora kRegraLimiteDias{"DBCHK_LimitarDias",
                                         {"DBEDT_DiasLimiteRomaneio"},
                                         ModoDependentes::Habilita,
                                         framework::CorFundo::FaceBotao,
                                         {}};

// The two permission lists differ only in table, id and sequence.
GradeCompanheira permissao(const char* query, const char* tabela, const char* alias, const char* id,
                           const char* sequencia, const char* textoAdiciona) {
    // The SQL, table, id and sequence all come from the arguments. Only the user column and its
    // caption are fixed.
    GradeCompanheira grade;
    grade.query = query;
    // For alias "PR", this yields "SELECT ... PR.ID_PERMISSAO_REMOV_PEDIDO_ROM, PR.CODIGO_EMPRESA,
    // PR.USUARIO FROM KORVA_VEN.PERMISSAO_REMOVER_PEDIDO_ROM PR, KORVA_VEN.PARAMETROS P WHERE
    // PR.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND PR.CODIGO_EMPRESA = :CODIGO_EMPRESA ORDER BY
    // PR.USUARIO". The join keeps only rows of companies that have a parameters row.
    grade.sql = std::string("SELECT /*PRG#4512*/ ") + alias + "." + id + ", " + alias +
                ".CODIGO_EMPRESA, " + alias + ".USUARIO FROM " + tabela + " " + alias +
                ", KORVA_VEN.PARAMETROS P WHERE " + alias +
                ".CODIGO_EMPRESA = P.CODIGO_EMPRESA AND " + alias +
                ".CODIGO_EMPRESA = :CODIGO_EMPRESA ORDER BY " + alias + ".USUARIO";
    grade.tabela = tabela;
    grade.colunaId = id;
    grade.sequencia = sequencia;
    // Must name the `:CODIGO_EMPRESA` bind used in `sql` above.
    grade.parametroEmpresa = "CODIGO_EMPRESA";
    grade.colunas = {{"USUARIO", "Usuário"}};
    grade.aplicacao = AplicacaoGrade::Imediata;
    // Each caller's text ends inside its NOT EXISTS subquery, right after "CODIGO_EMPRESA = ". It
    // is therefore not complete SQL as written here.
    grade.textoAdicionaUsuario = textoAdiciona;
    return grade;
}

// Users allowed to remove orders from a romaneio. The first argument is the list's query name.
const GradeCompanheira kRemocaoPedido = permissao(
    "Q_RemocaoPedido", "KORVA_VEN.PERMISSAO_REMOVER_PEDIDO_ROM", "PR",
    "ID_PERMISSAO_REMOV_PEDIDO_ROM", "KORVA_VEN.SQ_PERMISSAO_REMOV_PEDIDO_ROM",
    "SELECT F.USERNAME \"Usuário\" FROM KORVA_RH.FUNCIONARIO F WHERE F.USERNAME IS NOT NULL  AND "
    "NOT EXISTS (SELECT 1 FROM KORVA_VEN.PERMISSAO_REMOVER_PEDIDO_ROM PR WHERE PR.USUARIO = "
    "F.USERNAME AND PR.CODIGO_EMPRESA = ");
// Users allowed to cancel a romaneio. Only the table, alias, id and sequence differ from the
// removal list.
const GradeCompanheira kCancelamentoRomaneio = permissao(
    "Q_CancelamentoRomaneio", "KORVA_VEN.PERMISSAO_CANCELAR_ROMANEIO", "PC",
    "ID_PERMISSAO_CANCELAR_ROMANEIO", "KORVA_VEN.SQ_PERMISSAO_CANCELAR_ROMANEIO",
    "SELECT F.USERNAME \"Usuário\" FROM KORVA_RH.FUNCIONARIO F WHERE F.USERNAME IS NOT NULL   AND "
    "NOT EXISTS(SELECT 1 FROM KORVA_VEN.PERMISSAO_CANCELAR_ROMANEIO PC WHERE PC.USUARIO = "
    "F.USERNAME AND PC.CODIGO_EMPRESA = ");

}  // namespace

// With `folha` as its QObject parent, the page is destroyed together with the sheet.
PaginaParametrosGerais::PaginaParametrosGerais(QWidget& folha, RegistroDetalhe& registro)
    : QObject(&folha), folha_(folha), registro_(registro) {
    setObjectName(QStringLiteral("PaginaParametrosGerais"));
    // Both lists must exist before the layout is built, because `criaPermissoes` dereferences them
    // when it creates their grids.
    Q_RemocaoPedido = new GradeCompanheiraLigada(kRemocaoPedido, registro, this);
    Q_CancelamentoRomaneio = new GradeCompanheiraLigada(kCancelamentoRomaneio, registro, this);

    // The page scrolls rather than clipping on a small screen.
    auto* rolagem = new QScrollArea(&folha);
    rolagem->setObjectName(QStringLiteral("scrParametrosGerais"));
    rolagem->setFrameShape(QFrame::NoFrame);
    QWidget* conteudo = framework::CriaConteudoRolavel(*rolagem);
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->addWidget(criaTopo(*conteudo));
    // Stretch 1 gives the tab set all the extra height, while the top block keeps its natural
    // size.
    coluna->addWidget(criaBottom(*conteudo), 1);
    auto* layoutFolha = new QVBoxLayout(&folha);
    // Zero margins let the scroll area fill the whole sheet.
    layoutFolha->setContentsMargins(0, 0, 0, 0);
    layoutFolha->addWidget(rolagem);

    // Built after the layout, once the check box and edit named in `kRegraLimiteDias` exist under
    // `folha`.
    limiteDias_ = new CaixaHabilitadoraLigada(kRegraLimiteDias, folha, registro);
    // `Campo` returns null when no field has that column. This works only because "NUMERO_TABELA"
    // is a top-block entry of `kCamposCodificados` that `criaTopo` has already created.
    Campo("NUMERO_TABELA")->SaidaPersonalizada = [this](CampoCodificadoLigado&) { DBEdit46Exit(); };
    // The buttons exist only after `criaPermissoes`, so the wiring has to follow the layout. This
    // button adds to the order-removal list.
    LigaClique(*btnAddUsuarioRecep, *this, [this] { btnAddUsuarioRecepClick(); });
    LigaClique(*B_ExcluiUserRemovePedido, *this, [this] { B_ExcluiUserRemovePedidoClick(); });
    LigaClique(*B_AddUserCancelRomaneio, *this, [this] { B_AddUserCancelRomaneioClick(); });
    LigaClique(*B_ExcluiUserCancelRomaneio, *this, [this] { B_ExcluiUserCancelRomaneioClick(); });
    // The days edit starts disabled until the record shows its box checked.
    AplicaCaixaHabilitadora(kRegraLimiteDias, folha, false);
}

PaginaParametrosGerais::~PaginaParametrosGerais() = default;

// Shares `campos_` with `criaBottom`. The top fields are pushed first, so they come before the
// transfer fields in the vector.
QWidget* PaginaParametrosGerais::criaTopo(QWidget& pai) {
    auto* topo = new QWidget(&pai);
    auto* layout = new QVBoxLayout(topo);
    layout->setContentsMargins(0, 0, 0, 0);
    db::DataSource& fonte = registro_.FonteRegistro();

    auto* grade = new QGridLayout;
    // Column 3 takes the spare width. Column 0 holds captions, and the exchange-limit row spans
    // columns 1 to 3.
    grade->setColumnStretch(3, 1);
    DBEdit4 = CriaEditNumero(kLimiteTroca, fonte, topo);
    QLabel* limite = CriaRotulo(kLimiteTroca.legenda, topo);
    limite->setBuddy(DBEdit4);
    auto* linhaLimite = new QHBoxLayout;
    linhaLimite->addWidget(DBEdit4);
    linhaLimite->addWidget(new QLabel(TextoUtf8(kLimiteTroca.unidade), topo));
    linhaLimite->addStretch();
    grade->addWidget(limite, 0, 0);
    grade->addLayout(linhaLimite, 0, 1, 1, 3);
    // Row 0 holds the exchange limit, so the coded fields start at row 1: carrier at 1, warehouse
    // at 2 and price table at 3.
    int linha = 1;
    for (const LinhaCodificada& item : kCamposCodificados) {
        if (item.transferencia) continue;
        auto* campo = new CampoCodificadoLigado(item.campo, registro_, topo);
        campos_.push_back(campo);
        PoeCampoCodificado(*grade, linha++, item.legenda, *campo);
    }
    layout->addLayout(grade);

    auto* radios = new QHBoxLayout;
    radios->addWidget(CriaGrupoRadio(kAlteraComissao, fonte, topo), 1);
    DBRG_CondicaoDesconto = CriaGrupoRadio(kCondicaoDesconto, fonte, topo);
    radios->addWidget(DBRG_CondicaoDesconto, 1);
    layout->addLayout(radios);

    // The flags in two columns, in the order of the table.
    auto* caixas = new QGridLayout;
    const int total = static_cast<int>(std::size(kCaixas));
    // Rounds up, so an odd count leaves the extra flag in the left column. With 10 flags this
    // gives 5, and flag i goes to row i % 5 and column i / 5.
    const int porColuna = (total + 1) / 2;
    for (int i = 0; i < total; ++i) {
        caixas->addWidget(CriaCaixaMarcar(kCaixas[i], fonte, topo), i % porColuna, i / porColuna);
    }
    layout->addLayout(caixas);

    auto* romaneio = new QHBoxLayout;
    DBCHK_LimitarDias = CriaCaixaMarcar(kLimitarDias, fonte, topo);
    DBEDT_DiasLimiteRomaneio = CriaEditNumero(kDiasRomaneio, fonte, topo);
    // Caps the days edit at 70 pixels so it stays narrow beside the check box caption.
    DBEDT_DiasLimiteRomaneio->setMaximumWidth(70);
    romaneio->addWidget(DBCHK_LimitarDias);
    romaneio->addWidget(DBEDT_DiasLimiteRomaneio);
    romaneio->addWidget(new QLabel(TextoUtf8(kDiasRomaneio.unidade), topo));
    romaneio->addStretch();
    layout->addLayout(romaneio);
    return topo;
}

QWidget* PaginaParametrosGerais::criaBottom(QWidget& pai) {
    PGC_Bottom = new QTabWidget(&pai);
    PGC_Bottom->setObjectName(QStringLiteral("PGC_Bottom"));
    // The minimum height keeps the permission grids usable even when the top block is tall.
    PGC_Bottom->setMinimumHeight(260);

    tabTransferencia = new QWidget(PGC_Bottom);
    tabTransferencia->setObjectName(QStringLiteral("tabTransferencia"));
    auto* grade = new QGridLayout(tabTransferencia);
    grade->setColumnStretch(3, 1);
    int linha = 0;
    // The transfer fields fill rows 0 to 2: "Categoria Saída", "Categoria Entrada", then the
    // carrier.
    for (const LinhaCodificada& item : kCamposCodificados) {
        if (!item.transferencia) continue;
        auto* campo = new CampoCodificadoLigado(item.campo, registro_, tabTransferencia);
        campos_.push_back(campo);
        PoeCampoCodificado(*grade, linha++, item.legenda, *campo);
    }
    // A stretching empty row under the last field pushes the fields to the top of the tab.
    grade->setRowStretch(linha, 1);
    PGC_Bottom->addTab(tabTransferencia, QStringLiteral("Transferência"));

    tabPreCadastroCliente = new QWidget(PGC_Bottom);
    tabPreCadastroCliente->setObjectName(QStringLiteral("tabPreCadastroCliente"));
    auto* preCadastro = new QVBoxLayout(tabPreCadastroCliente);
    for (const CaixaMarcar& caixa : kCaixasPreCadastro) {
        // Bound to the record's own data source, like the top block's flags.
        preCadastro->addWidget(
            CriaCaixaMarcar(caixa, registro_.FonteRegistro(), tabPreCadastroCliente));
    }
    preCadastro->addStretch();
    PGC_Bottom->addTab(tabPreCadastroCliente, QStringLiteral("Pré-Cadastro de Cliente"));

    // Third tab, index 2. `PreparaPGC_Bottom` returns the set to index 0, the transfer tab.
    PGC_Bottom->addTab(criaPermissoes(*PGC_Bottom), QStringLiteral("Permissões"));
    return PGC_Bottom;
}

// Stacks the cancellation group above the removal group. Each group gets stretch 1.
QWidget* PaginaParametrosGerais::criaPermissoes(QWidget& pai) {
    tabPermissoes = new QWidget(&pai);
    tabPermissoes->setObjectName(QStringLiteral("tabPermissoes"));
    auto* layout = new QVBoxLayout(tabPermissoes);

    // Stores the new group box and both buttons through the reference parameters. These are the
    // members that the constructor wires and `PreparaPGC_Bottom` stretches.
    auto grupo = [&](QGroupBox*& caixa, const char* nome, const char* titulo,
                     GradeCompanheiraLigada& lista, const char* nomeGrade, QToolButton*& inclui,
                     const char* nomeInclui, QToolButton*& exclui, const char* nomeExclui) {
        caixa = new QGroupBox(TextoUtf8(titulo), tabPermissoes);
        caixa->setObjectName(TextoUtf8(nome));
        auto* linha = new QHBoxLayout(caixa);
        linha->addWidget(lista.CriaGrade(caixa, TextoUtf8(nomeGrade)), 1);
        auto* botoes = new QVBoxLayout;
        inclui = CriaBotaoAcao(nomeInclui, "Incluir", caixa, "Inclui Matéria-Prima", 70);
        exclui = CriaBotaoAcao(nomeExclui, "Excluir", caixa, "Exclui Matéria-Prima", 70);
        botoes->addWidget(inclui);
        botoes->addWidget(exclui);
        botoes->addStretch();
        linha->addLayout(botoes);
        layout->addWidget(caixa, 1);
    };
    grupo(GBX_CancelRomaneio, "GBX_CancelRomaneio", "Cancelamento de Romaneio",
          *Q_CancelamentoRomaneio, "DBG_CancelRomaneio", B_AddUserCancelRomaneio,
          "B_AddUserCancelRomaneio", B_ExcluiUserCancelRomaneio, "B_ExcluiUserCancelRomaneio");
    grupo(GBX_RemocaoPedidos, "GBX_RemocaoPedidos", "Remoção Pedidos Romaneio", *Q_RemocaoPedido,
          "DBG_RemocaoPedidos", btnAddUsuarioRecep, "btnAddUsuarioRecep", B_ExcluiUserRemovePedido,
          "B_ExcluiUserRemovePedido");
    return tabPermissoes;
}

// Linear search by exact column name, in creation order. With duplicates the first match wins, and
// when nothing matches it returns null.
CampoCodificadoLigado* PaginaParametrosGerais::Campo(const char* coluna) const {
    for (CampoCodificadoLigado* campo : campos_) {
        if (std::string_view(campo->Instancia().coluna) == coluna) return campo;
    }
    return nullptr;
}

// Runs on leaving the price table field. It fills the table's description and its sequential id
// from the typed number.
void PaginaParametrosGerais::DBEdit46Exit() {
    db::Query& registro = registro_.Registro();
    const db::Field& numero = registro.FieldByName("NUMERO_TABELA");
    // An empty number returns at once, leaving the description and id as they were.
    if (numero.IsNull()) return;
    // By number within the record's company (before a new record has one, the company its
    // chooser shows): the list offers only the company's tables, and a number may exist in
    // another company too.
    const db::Value chave(numero.AsString());
    const std::string daEmpresa = "codigo_empresa = " + registro_.EmpresaEscolhidaTexto();
    const auto descricao = module::RetornaCampo("KORVA_VEN.tabela_preco", "descricao",
                                                "numero_tabela", chave, daEmpresa);
    const auto sequencial = module::RetornaCampo(
        "KORVA_VEN.tabela_preco", "SEQUENCIAL_TABELA_PRECO", "numero_tabela", chave, daEmpresa);
    // Each value is written even when the other lookup failed. A number with no table in the
    // company writes null to both columns.
    registro_.Escreve("DESC_TABELA_PRECO", descricao ? db::Value(*descricao) : db::Value{});
    registro_.Escreve("TABELA_PRECO_ESTOQUE", sequencial ? db::Value(*sequencial) : db::Value{});
}

// Delegates to the enabling rule's own click handling.
void PaginaParametrosGerais::DBCHK_LimitarDiasClick() {
    limiteDias_->Click();
}

void PaginaParametrosGerais::btnAddUsuarioRecepClick() {
    Q_RemocaoPedido->AdicionaUsuario();
}

void PaginaParametrosGerais::B_ExcluiUserRemovePedidoClick() {
    Q_RemocaoPedido->ExcluiUsuario();
}

void PaginaParametrosGerais::B_AddUserCancelRomaneioClick() {
    Q_CancelamentoRomaneio->AdicionaUsuario();
}

void PaginaParametrosGerais::B_ExcluiUserCancelRomaneioClick() {
    Q_CancelamentoRomaneio->ExcluiUsuario();
}

// Reloads both permission lists for the record's company, cancellation first.
void PaginaParametrosGerais::ReabrePermissoes() {
    Q_CancelamentoRomaneio->Reabre();
    Q_RemocaoPedido->Reabre();
}

void PaginaParametrosGerais::PreparaPGC_Bottom() {
    PGC_Bottom->setCurrentIndex(0);
    // Each permission list takes half of the page set's height, whatever its size.
    if (auto* layout = qobject_cast<QVBoxLayout*>(tabPermissoes->layout())) {
        layout->setStretchFactor(GBX_CancelRomaneio, 1);
        layout->setStretchFactor(GBX_RemocaoPedidos, 1);
    }
}

// Registers three steps with the screen's show sequence: reloading the permission lists, resetting
// the tab set, and the day-limit rule.
void PaginaParametrosGerais::ContribuiExibicao(SequenciaPassos& passos) {
    passos.Adiciona(28, "Permissões de cancelamento de romaneio e remoção de pedidos",
                    [this] { ReabrePermissoes(); });
    passos.Adiciona(31, "Sub-página inicial e altura das permissões",
                    [this] { PreparaPGC_Bottom(); });
    // The day limit follows the record as loaded.
    passos.Adiciona(31, "Limite de dias do romaneio", [this] { DBCHK_LimitarDiasClick(); });
}

}  // namespace korva::parametros
