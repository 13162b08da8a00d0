/*
 * Builds the "Cancelamento Nota" sub-page on a RegistroDetalhe record: four coded fields from
 * kCampos, three in the top grid and the destination inside the reception group, plus the two
 * reception boxes. The stock-movement and destination fields get custom exit handlers that check a
 * typed code against the same filters their lists use, and they refuse it with MensagemErro and
 * db::Abort. The destination's list, its typed-code condition and its chosen-id handling all read
 * permiteEnderecarCamara at call time. The two boxes disable each other, and the automatic-return
 * box drives a CaixaHabilitadoraLigada for the destination.
 */
#include "parametros/pages/faturamento_frete/faturamento_cancelamento.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "db/abort.h"
#include "db/field.h"
#include "db/query.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_edit.h"
#include "framework/handler_guard.h"
#include "framework/message_box.h"
#include "module/routines.h"
#include "parametros/patterns/caixa_habilitadora.h"
#include "parametros/patterns/campo_codificado.h"
#include "parametros/patterns/controles_declarativos.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// Indices into kCampos; the constructor's loop and the destination's separate placement depend on
// this order matching the array.
enum : int { kTipoBaixa, kInstrucao, kTipoMovimento, kDestino };

// The two Silenciosa entries get no handler here; the two Personalizada entries get their exit
// handlers in the constructor. The destination's empty textoPesquisa is replaced on each lookup by
// TextoPesquisaPersonalizado.
const LinhaCampoCodificado kCampos[] = {
    // The description follows the chosen type (a typed code is described the same way).
    {.legenda = "Tipo Baixa",
     .campo = {.coluna = "CODIGO_BAIXA_CANCELAMENTO_NOTA",
               .edit = "DBEdit37",
               .botao = "SpeedButton22",
               .colunaDescricao = "DESC_BAIXA_CANCELAMENTO_NOTA",
               .fonte = {"Korva_Fin.Tipo_Baixa", "Descricao", "Codigo_Tipo_Baixa", "Tipo = 'N'"},
               .textoPesquisa = "SELECT /*PRG#4512*/ Codigo_Tipo_Baixa \"Código\", Descricao "
                                "\"Descrição\" FROM Korva_Fin.Tipo_Baixa WHERE Tipo = 'N' ORDER BY "
                                "Descricao",
               .saida = SaidaCodigo::Silenciosa,
               .comparacao = 2}},
    {.legenda = "Instrução",
     .campo = {.coluna = "CODIGO_INSTRUCAO_CANCELAMENTO",
               .edit = "DBEdit48",
               .botao = "SpeedButton25",
               .colunaDescricao = "DESC_INSTRUCAO_CANCELAMENTO",
               .fonte = {"KORVA_FIN.INSTRUCAO_COBRANCA", "DESCRICAO", "CODIGO_INSTRUCAO_COBRANCA",
                         "tipo_complemento ='C' and gera_remessa = 1"},
               .textoPesquisa =
                   "SELECT /*PRG#4512*/ codigo_instrucao_cobranca \"Código\", descricao "
                   "\"Descrição\" FROM korva_fin.instrucao_cobranca where gera_remessa = 1 "
                   "and tipo_complemento = 'C'",
               .saida = SaidaCodigo::Silenciosa,
               .comparacao = 2}},
    {.legenda = "Tipo Mov. Estoque Estorno",
     .campo = {.coluna = "TIPO_MOV_ESTOQUE_CANCELAMENTO",
               .edit = "dbeTipoMovEstoqueEstorno",
               .botao = "btnPesquisaTipoMovEstoqueEstorno",
               .colunaDescricao = "DESC_MOV_CANCELAMENTO_ESTORNO",
               .fonte = {"KORVA_MAT.TIPO_MOVIMENTACAO", "descricao", "CODIGO_TIPO_MOVIMENTACAO"},
               .textoPesquisa =
                   "SELECT T.CODIGO_TIPO_MOVIMENTACAO \"Código\", T.DESCRICAO "
                   "\"Descrição\" FROM KORVA_MAT.TIPO_MOVIMENTACAO T, KORVA_MAT.ESPECIE E "
                   "WHERE T.CODIGO_ESPECIE = E.CODIGO_ESPECIE AND T.OPERACAO = 'E' AND "
                   "E.INCIDE_VALOR_CUSTO = 0 AND E.SOBREPOR_VALOR_CUSTO = 0",
               .saida = SaidaCodigo::Personalizada,
               .comparacao = 2}},
    // The lookup answers the destination's id (column 3); the record stores that id.
    {.legenda = "Destino Recepção",
     .campo = {.coluna = "CODIGO_DESTINO",
               .edit = "edtDestinoRecep",
               .botao = "btnDestino",
               .colunaDescricao = "DESC_DESTINO_RECEP",
               .fonte = {"KORVA_VEN.V_DESTINO_RECEPCAO_PRODUTO_MAT", "DESCRICAO", "CODIGO_DESTINO"},
               .textoPesquisa = "",
               .saida = SaidaCodigo::Personalizada,
               .comparacao = 3,
               .descricao = "txtDestino",
               .colunaResultado = 3}},
};

// Checks one typed code against the list's own filter (an entry operation whose species neither
// enters nor overrides the cost); an empty result means the code is refused.
constexpr const char* kSqlTipoMovimentoEstorno =
    "SELECT T.CODIGO_TIPO_MOVIMENTACAO, T.DESCRICAO FROM KORVA_MAT.TIPO_MOVIMENTACAO T, "
    "KORVA_MAT.ESPECIE E WHERE T.CODIGO_ESPECIE = E.CODIGO_ESPECIE AND "
    "T.CODIGO_TIPO_MOVIMENTACAO = :CODIGO_TIPO_MOVIMENTACAO AND T.OPERACAO = 'E' AND "
    "E.INCIDE_VALOR_CUSTO = 0 AND E.SOBREPOR_VALOR_CUSTO = 0";

// The list and a typed code accept the same destinations: active ones, tied to a chamber on
// a workstation that addresses chambers and without one elsewhere.
constexpr const char* kSqlDestinosComCamara =
    "SELECT codigo_destino \"Código\", descricao \"Descrição\", ID_DESTINO_RECEPCAO_PRODUTO "
    "\"Id\" FROM KORVA_VEN.V_DESTINO_RECEPCAO_PRODUTO_MAT where id_camara is not null AND ATIVO "
    "= 1 order by codigo_destino";
constexpr const char* kSqlDestinosSemCamara =
    "SELECT codigo_destino \"Código\", descricao \"Descrição\", ID_DESTINO_RECEPCAO_PRODUTO "
    "\"Id\" FROM KORVA_VEN.V_DESTINO_RECEPCAO_PRODUTO_MAT where id_camara is null AND ATIVO = 1 "
    "order by codigo_destino";
// The same filters as the two destination lists, used as the condition when a typed destination
// code is looked up; condicaoDestino picks one.
constexpr const char* kCondicaoComCamara = "ATIVO = 1 AND ID_CAMARA IS NOT NULL";
constexpr const char* kCondicaoSemCamara = "ATIVO = 1 AND ID_CAMARA IS NULL";

// Column, object name and caption of each reception box.
const CaixaMarcar kExigeRecepcao{"EXIGE_RECEPCAO_CANCELAMENTO", "chkExigeRecpFisRetEstCancelamento",
                                 "Exige Recepção Física de Retorno do Estoque no Cancelamento"};
const CaixaMarcar kRetornoAutomatico{"REALIZA_RECEPCAO_AUTO", "cxRetornoAutomatico",
                                     "Realiza retorno automático do Estoque"};

// The destination is usable with the automatic return only; clearing the box by a click
// while editing forgets the stored destination.
const CaixaHabilitadora kRegraDestino{
    .caixa = "cxRetornoAutomatico",
    .dependentes = {"edtDestinoRecep", "btnDestino"},
    .colunasLimpas = {"ID_DESTINO_RECEPCAO", "CODIGO_DESTINO", "DESC_DESTINO_RECEP"}};

}  // namespace

FaturamentoCancelamento::FaturamentoCancelamento(QWidget& folha, RegistroDetalhe& registro,
                                                 std::function<int()> permiteEnderecarCamara)
    : QObject(&folha),
      registro_(registro),
      permiteEnderecarCamara_(std::move(permiteEnderecarCamara)) {
    setObjectName(QStringLiteral("FaturamentoCancelamento"));
    db::DataSource& fonte = registro.FonteRegistro();
    auto* coluna = new QVBoxLayout(&folha);
    auto* grade = new QGridLayout;
    // Column 3 takes the grid's spare width.
    grade->setColumnStretch(3, 1);
    // Only the first three entries go in the top grid, each on the row equal to its index; the
    // destination is built below inside the group box.
    for (int i = kTipoBaixa; i <= kTipoMovimento; ++i) {
        campos_.push_back(new CampoCodificadoLigado(kCampos[i].campo, registro, &folha));
        PoeCampoCodificado(*grade, i, kCampos[i].legenda, *campos_.back());
    }
    coluna->addLayout(grade);

    grExigeRecepcao = new QGroupBox(&folha);
    grExigeRecepcao->setObjectName(QStringLiteral("grExigeRecepcao"));
    auto* recepcao = new QVBoxLayout(grExigeRecepcao);
    chkExigeRecpFisRetEstCancelamento = CriaCaixaMarcar(kExigeRecepcao, fonte, grExigeRecepcao);
    cxRetornoAutomatico = CriaCaixaMarcar(kRetornoAutomatico, fonte, grExigeRecepcao);
    recepcao->addWidget(chkExigeRecpFisRetEstCancelamento);
    recepcao->addWidget(cxRetornoAutomatico);
    auto* gradeDestino = new QGridLayout;
    gradeDestino->setColumnStretch(3, 1);
    // The destination is pushed fourth, so campos_ keeps kCampos' order; it sits on row 0 of its
    // own grid within grExigeRecepcao.
    campos_.push_back(
        new CampoCodificadoLigado(kCampos[kDestino].campo, registro, grExigeRecepcao));
    PoeCampoCodificado(*gradeDestino, 0, kCampos[kDestino].legenda, *campos_.back());
    recepcao->addLayout(gradeDestino);
    coluna->addWidget(grExigeRecepcao);
    coluna->addStretch();

    // Campo returns nullptr for an unknown column, so the column names used here must be among
    // those pushed above.
    Campo("TIPO_MOV_ESTOQUE_CANCELAMENTO")->SaidaPersonalizada = [this](CampoCodificadoLigado& c) {
        dbeTipoMovEstoqueEstornoExit(c);
    };
    CampoCodificadoLigado& destino = *Campo("CODIGO_DESTINO");
    destino.SaidaPersonalizada = [this](CampoCodificadoLigado& c) { edtDestinoRecepExit(c); };
    // Evaluated at each lookup, so the workstation setting is read fresh every time; only the
    // value 1 picks the list with chambers.
    destino.TextoPesquisaPersonalizado = [this] {
        return std::string(permiteEnderecarCamara_() == 1 ? kSqlDestinosComCamara
                                                          : kSqlDestinosSemCamara);
    };
    // The list answers the destination's id, not its code, so btnDestinoEscolhido translates the
    // choice.
    destino.EscolhaPersonalizada = [this](const db::Value& id) { btnDestinoEscolhido(id); };

    destino_ = new CaixaHabilitadoraLigada(kRegraDestino, folha, registro);
    // toggled fires on any change of the check state, programmatic ones included, so the enabled
    // states follow loaded data as well as clicks; clicked below fires only on user clicks.
    connect(chkExigeRecpFisRetEstCancelamento, &QCheckBox::toggled, this,
            [this] { chkExigeRecpFisRetEstCancelamentoClick(); });
    connect(cxRetornoAutomatico, &QCheckBox::toggled, this, [this] { cxRetornoAutomaticoClick(); });
    // Checking the physical reception by hand gives up the automatic return.
    connect(chkExigeRecpFisRetEstCancelamento, &QAbstractButton::clicked, this,
            [this](bool marcada) {
                framework::RunHandler([this, marcada] {
                    // Unchecking the box, or clicking it while the record is not being edited,
                    // changes nothing.
                    if (!marcada || !registro_.EmEdicao()) return;
                    // The automatic return is turned off in the record only when it is checked;
                    // the destination is cleared in either case.
                    if (cxRetornoAutomatico->isChecked()) {
                        registro_.Escreve("REALIZA_RECEPCAO_AUTO", db::Value(0));
                    }
                    limpaDestino();
                });
            });
}

// Linear search over the fields by their column name; returns nullptr when none matches.
CampoCodificadoLigado* FaturamentoCancelamento::Campo(const char* coluna) const {
    for (CampoCodificadoLigado* campo : campos_) {
        if (std::string_view(campo->Instancia().coluna) == coluna) return campo;
    }
    return nullptr;
}

void FaturamentoCancelamento::dbeTipoMovEstoqueEstornoExit(CampoCodificadoLigado& campo) {
    const db::Value codigo =
        registro_.Registro().FieldByName("TIPO_MOV_ESTOQUE_CANCELAMENTO").AsVariant();
    // An empty code is left alone, with no description lookup and no check.
    if (codigo.isNull()) return;
    // The description comes from the unfiltered source table first, so a type outside the filter
    // shows its description until the check below clears it.
    campo.EscreveDescricao(campo.Procura("descricao"));
    db::Query tipo(registro_.Registro().GetConnection());
    tipo.SetSQLText(kSqlTipoMovimentoEstorno);
    tipo.ParamByName("CODIGO_TIPO_MOVIMENTACAO").SetValue(codigo);
    tipo.Open();
    // Any row means the type passes the filter and stays in the record.
    if (!tipo.IsEmpty()) return;
    framework::MensagemErro(
        QStringLiteral("Tipo Mov. Estorno Estoque utilizado não é permitido. Informar Tipo de "
                       "Movimentação de Entrada e que não incida no Custo Médio."));
    // A refused type does not stay in the record.
    campo.LimpaCodigo();
    campo.EscreveDescricao(std::nullopt);
    // Focus goes back to the code edit before the abort, so the user can type another type at
    // once.
    campo.Codigo()->setFocus(Qt::OtherFocusReason);
    db::Abort();
}

std::string FaturamentoCancelamento::condicaoDestino() const {
    // Any value other than 1 from the workstation setting selects the condition without a chamber.
    return permiteEnderecarCamara_() == 1 ? kCondicaoComCamara : kCondicaoSemCamara;
}

void FaturamentoCancelamento::limpaDestino() {
    // The same three columns that kRegraDestino clears.
    registro_.Escreve("CODIGO_DESTINO", db::Value{});
    registro_.Escreve("ID_DESTINO_RECEPCAO", db::Value{});
    registro_.Escreve("DESC_DESTINO_RECEP", db::Value{});
}

void FaturamentoCancelamento::edtDestinoRecepExit(CampoCodificadoLigado& campo) {
    const db::Field& codigo = registro_.Registro().FieldByName("CODIGO_DESTINO");
    // A null or zero code counts as no destination and clears the code, id and description
    // together.
    if (codigo.IsNull() || codigo.AsFloat() == 0) {
        limpaDestino();
        return;
    }
    // The code is read as a number for the key. Example: code 5 on a workstation answering 1 is
    // looked up with ATIVO = 1 AND ID_CAMARA IS NOT NULL, so an inactive or chamberless
    // destination 5 is not found.
    const db::Value chave(codigo.AsFloat());
    const std::string condicao = condicaoDestino();
    const auto descricao = module::RetornaCampo("KORVA_VEN.V_DESTINO_RECEPCAO_PRODUTO_MAT",
                                                "DESCRICAO", "CODIGO_DESTINO", chave, condicao);
    if (!descricao) {
        framework::MensagemErro(
            QStringLiteral("Destino de Recepção não encontrado. Por favor, verifique!"));
        campo.Codigo()->setFocus(Qt::OtherFocusReason);
        db::Abort();
    }
    // The id is read with the same key and condition as the description; a missing id stores null.
    const auto id =
        module::RetornaCampo("KORVA_VEN.V_DESTINO_RECEPCAO_PRODUTO_MAT",
                             "ID_DESTINO_RECEPCAO_PRODUTO", "CODIGO_DESTINO", chave, condicao);
    campo.EscreveDescricao(descricao);
    registro_.Escreve("ID_DESTINO_RECEPCAO",
                      id ? db::Value(db::Value(*id).toDouble()) : db::Value{});
}

// Translates the chosen id to its code and writes both, then reuses the exit so the description
// and id are read again under the current condition.
void FaturamentoCancelamento::btnDestinoEscolhido(const db::Value& id) {
    const auto codigo = module::RetornaCampo("KORVA_VEN.V_DESTINO_RECEPCAO_PRODUTO_MAT",
                                             "CODIGO_DESTINO", "ID_DESTINO_RECEPCAO_PRODUTO", id);
    registro_.Escreve("ID_DESTINO_RECEPCAO", id);
    if (codigo) registro_.Escreve("CODIGO_DESTINO", db::Value(*codigo));
    edtDestinoRecepExit(*Campo("CODIGO_DESTINO"));
}

void FaturamentoCancelamento::chkExigeRecpFisRetEstCancelamentoClick() {
    // A checked physical reception disables the automatic-return box, and unchecking enables it
    // again.
    const bool exige = chkExigeRecpFisRetEstCancelamento->isChecked();
    cxRetornoAutomatico->setEnabled(!exige);
}

void FaturamentoCancelamento::cxRetornoAutomaticoClick() {
    const bool automatico = cxRetornoAutomatico->isChecked();
    chkExigeRecpFisRetEstCancelamento->setEnabled(!automatico);
    // Passes the box's new state to the destination rule, which enables or disables the
    // destination edit and button.
    destino_->Click();
}

}  // namespace korva::parametros
