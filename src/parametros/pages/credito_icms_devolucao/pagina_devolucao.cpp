/*
 * Builds the return page inside a scroll area on the given sheet and binds its coded fields, check
 * boxes and number edit to the detail record's data source. All seven coded fields are created
 * first from kCampos, in table order, and then reparented into the abatement block and three group
 * boxes; campos_ and the position enum index the same rows. Two custom exits check the
 * cancellation instruction and turn a typed bank account number into an account id, writing the
 * results through RegistroDetalhe. The abatement box DBCheckBox16 drives two linked rules: one
 * shows the settlement type and the other locks the cancellation codes. ContribuiExibicao queues
 * both rules as display steps 15 and 23.
 */
#include "parametros/pages/credito_icms_devolucao/pagina_devolucao.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <string>

#include "db/abort.h"
#include "db/field.h"
#include "db/query.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_edit.h"
#include "framework/forms/conteudo_rolavel.h"
#include "framework/lookup/pesquisa_global.h"
#include "framework/message_box.h"
#include "parametros/detail/sequencia_passos.h"
#include "parametros/patterns/caixa_habilitadora.h"
#include "parametros/patterns/campo_codificado.h"
#include "parametros/patterns/controles_declarativos.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// The positions of the coded fields in kCampos, for the layout.
enum : int {
    // Values 0 to 6 must follow the row order of kCampos, because the constructor pushes campos_
    // in that order and code reads both campos_[k...] and kCampos[k...] through these names.
    kTipoBaixa,
    kInstrucao,
    kOcorrencia,
    kEspecie,
    kContaBancaria,
    kBaixaReceber,
    kBaixaPagar,
};

// One row of the coded-field table: the caption text, the caption's objectName, and the
// CampoCodificado that names the column, edit, button, description column, lookup source and exit
// rule.
struct LinhaCodificada {
    const char* legenda;
    const char* rotulo;  // objectName of the caption
    CampoCodificado campo;
};

// Each row's saida chooses how leaving the code is handled. The two Personalizada rows,
// instruction and bank account, get their handlers in the constructor. Rows marked Testada or
// ObrigatoriaAviso carry their own mensagem text.
const LinhaCodificada kCampos[] = {
    {.legenda = "Tipo Baixa",
     .rotulo = "lblTipoBaixaDevolucao",
     .campo = {.coluna = "CODIGO_BAIXA_DEVOLUCAO",
               .edit = "dbeTipoBaixaDevolucao",
               .botao = "btnTipoBaixaDevolucao",
               .colunaDescricao = "DESCRICAO_BAIXA_DEVOLUCAO",
               .fonte = {"KORVA_FIN.Tipo_Baixa", "Descricao", "Codigo_Tipo_Baixa"},
               .textoPesquisa = "SELECT /*PRG#4512*/ Codigo_Tipo_Baixa \"Código\", Descricao "
                                "\"Descrição\" FROM KORVA_FIN.Tipo_Baixa WHERE Tipo = 'N' ORDER "
                                "BY Descricao",
               .saida = SaidaCodigo::Silenciosa}},
    {.legenda = "Instrução Cancelamento",
     .rotulo = "lblInstrucaoCancelamento",
     .campo = {.coluna = "INSTRUCAO_COB_CANCELAMENTO",
               .edit = "dbeInstrucaoCancelamento",
               .botao = "btnInstrucaoCancelamento",
               .colunaDescricao = "DESC_CANC_COBRANCA_TITULO",
               .fonte = {"korva_fin.instrucao_cobranca", "descricao", "codigo_instrucao_cobranca",
                         "campo_modificacao = 'A' and  tipo_modificacao  = 'S'"},
               .textoPesquisa = "SELECT /*PRG#4512*/ codigo_instrucao_cobranca \"Código\", "
                                "descricao \"Descrição\" FROM korva_fin.instrucao_cobranca WHERE "
                                "campo_modificacao = 'A' AND tipo_modificacao = 'S' ORDER BY 1",
               .saida = SaidaCodigo::Personalizada,
               .comparacao = 2,
               .colunaBusca = 1}},
    {.legenda = "Ocorrência Titulo Pagar",
     .rotulo = "lblOcorrenciaPagar",
     .campo = {.coluna = "OCORRENCIA_PAGAR_CANCELAMENTO",
               .edit = "dbeOcorrenciaPagar",
               .botao = "btnOcorrenciaPagar",
               .colunaDescricao = "DESC_OCORRENCIA_CANCELAMENTO",
               .fonte = {"korva_fin.ocorrencia_pagar", "descricao", "id_ocorrencia_pagar",
                         "campo_modificacao = 'A' "},
               .textoPesquisa = "SELECT /*PRG#4512*/ id_ocorrencia_pagar \"Código\", descricao "
                                "\"Descrição\" FROM korva_fin.ocorrencia_pagar WHERE "
                                "campo_modificacao = 'A' ORDER BY 1",
               .saida = SaidaCodigo::Testada,
               .mensagem = "Ocorrência titulo pagar inválida ou não cadastrada como abatimento!",
               .comparacao = 2,
               .colunaBusca = 1}},
    // The species is shown by its code; the record keeps its id, which the save sets.
    {.legenda = "Espécie Crédito Comissão",
     .rotulo = "lblEspecieCreditoComissao",
     .campo = {.coluna = "CODIGO_ESPECIE_CREDITO",
               .edit = "dbeEspecieCreditoComissao",
               .botao = "btnEspecieCreditoComissao",
               .colunaDescricao = "DESC_ESPECIE_CANCEL",
               .fonte = {"korva_fin.especie_comissao", "nome", "codigo_especie", "operacao = 'C' "},
               .textoPesquisa = "SELECT /*PRG#4512*/ codigo_especie \"Código\", nome "
                                "\"Descrição\" FROM korva_fin.especie_comissao WHERE operacao = "
                                "'C' ORDER BY 1",
               .saida = SaidaCodigo::Testada,
               .mensagem = "Espédie inválida ou não cadastrada como crédito!",
               .comparacao = 2,
               .colunaBusca = 1,
               .chaveTexto = true,
               .colunaLimpaRecusa = "ESPECIE_COMISSAO_CANCELAMENTO"}},
    // Shown by its number; the record keeps the account's id (CONTA_COMPENSACAO_DEV).
    {.legenda = "Conta Bancária",
     .rotulo = "lblContaBancaria",
     .campo = {.coluna = "CONTA_BANCARIA",
               .edit = "dbeContaBancaria",
               .botao = "btnContaBancaria",
               .colunaDescricao = "DESCRICAO_CONTA",
               .fonte = {"KORVA_FIN.CONTA_CORRENTE", "NOME", "SEQUENCIAL_CONTA_CORRENTE"},
               .textoPesquisa = "SELECT /*PRG#4512*/ NUMERO_CONTA \"Número Conta\", NOME \"Nome\" "
                                "FROM KORVA_FIN.CONTA_CORRENTE WHERE ATIVA = 'S' AND "
                                "CODIGO_EMPRESA = %CODIGO_EMPRESA% ORDER BY NUMERO_CONTA",
               .saida = SaidaCodigo::Personalizada,
               .comparacao = 2,
               .colunaBusca = 1}},
    {.legenda = "Tipo Baixa Receber",
     .rotulo = "lblTipoBaixaReceber",
     .campo = {.coluna = "TIPO_BAIXA_COMPEN_DEV_RECEBER",
               .edit = "dbeTipoBaixaReceber",
               .botao = "btnTipoBaixaReceber",
               .colunaDescricao = "DESCRICAO_RECEBER",
               .fonte = {"KORVA_FIN.TIPO_BAIXA", "DESCRICAO", "CODIGO_TIPO_BAIXA",
                         "TIPO = 'CD' AND RECEBER = 1"},
               .textoPesquisa = "SELECT /*PRG#4512*/ CODIGO_TIPO_BAIXA \"Código\", "
                                "SUBSTR(DESCRICAO, 1, 60) \"Descrição\" FROM KORVA_FIN.TIPO_BAIXA "
                                "WHERE TIPO = 'CD' AND RECEBER = 1",
               .saida = SaidaCodigo::ObrigatoriaAviso,
               .mensagem = "Tipo de Baixa Receber não localizado ou não permitido para a "
                           "Operação!",
               .comparacao = 2,
               .colunaBusca = 1}},
    {.legenda = "Tipo Baixa Pagar",
     .rotulo = "lblTipoBaixaPagar",
     .campo = {.coluna = "TIPO_BAIXA_COMPEN_DEV_PAGAR",
               .edit = "dbeTipoBaixaPagar",
               .botao = "btnTipoBaixaPagar",
               .colunaDescricao = "DESCRICAO_PAGAR",
               .fonte = {"KORVA_FIN.TIPO_BAIXA", "DESCRICAO", "CODIGO_TIPO_BAIXA",
                         "TIPO = 'CD' AND PAGAR = 1"},
               .textoPesquisa = "SELECT /*PRG#4512*/ CODIGO_TIPO_BAIXA \"Código\", "
                                "SUBSTR(DESCRICAO, 1, 60) \"Descrição\" FROM KORVA_FIN.TIPO_BAIXA "
                                "WHERE TIPO = 'CD' AND PAGAR = 1",
               .saida = SaidaCodigo::ObrigatoriaAviso,
               .mensagem = "Tipo de Baixa Pagar não localizado ou não permitido para operação!",
               .comparacao = 2,
               .colunaBusca = 1}},
};

// The abatement box. Its objectName DBCheckBox16 is also the key of both rules below, so renaming
// it means changing kVisibilidadeTipoBaixa and kTravaCancelamento as well.
const CaixaMarcar kAbatimento{"ABATIMENTO_TITULO_DEVOLUCAO", "DBCheckBox16",
                              "Utiliza Abatimento de Título"};
// Extra boxes that criaAbatimento places under the settlement type, inside the abatement block.
const CaixaMarcar kCaixasAbatimento[] = {
    {"INCLUIR_NOTA_DEV_REG_ENTRADA", "chkIncluirNotaVendaRegistroEntrada",
     "Incluir Número Nota Venda Na Observação do Registro de Entrada"},
    {"INCLUIR_FRETES", "chkIncluirFretes", "Incluir Fretes"},
};
// Options placed one per line in the page's main column, between the cancellation groups and the
// compensation row.
const CaixaMarcar kCaixasOpcoes[] = {
    {"RASTREABILIDADE_REFATURAMENTO", "chkRastreabilidadeRefaturamento",
     "Manter a Rastreabilidade das Caixas Expedidas ao Refaturar"},
    {"PERMITE_NFE_NAO_AUTORIZADA_DEV", "chkPermiteNfeNaoAutorizada",
     "Permitir NFe's não autorizadas"},
    {"GERA_DESC_TIT_ACORDO_COMERCIAL", "chkGeraDescontoAcordoComercial",
     "Realizar Automaticamente a Devolução de Desconto do Acordo Comercial (Nota de Entrada)"},
    {"EXPEDIR_COM_UMA_DEV_PENDENTE", "chkExpedirComDevolucaoPendente",
     "Permite Expedir Etiquetas com um processo de Dovolução em Aberto"},
    {"ADD_BO_INFORM_ADICIONAIS_NFE", "chkBoletimOcorrenciaDanfe",
     "Incluir Número do Boletim de Ocorrência nos Dados Adicionais do DANFE"},
};
// Number edit with its caption and unit label, laid out by hand in the Quebra Peso group.
const EditNumero kLimiteQuebraPeso{"LIMITE_QUEBRA_PESO", "dbeLimiteQuebraPeso",
                                   "Peso limite para Ajuste Estoque Automático", "KG"};

// While DBCheckBox16 is checked, the settlement type's caption, code, button and description are
// visible. These names must match the rotulo, edit and botao of kCampos[kTipoBaixa].
const CaixaHabilitadora kVisibilidadeTipoBaixa{
    .caixa = "DBCheckBox16",
    .dependentes = {"lblTipoBaixaDevolucao", "dbeTipoBaixaDevolucao", "btnTipoBaixaDevolucao",
                    "dbeTipoBaixaDevolucao_Descricao"},
    .modo = ModoDependentes::Visivel};

// The same box drives this rule too, but here the instruction, payable occurrence and commission
// species edits and buttons become read-only instead of hidden, so their values stay in view.
const CaixaHabilitadora kTravaCancelamento{
    .caixa = "DBCheckBox16",
    .dependentes = {"dbeInstrucaoCancelamento", "btnInstrucaoCancelamento", "dbeOcorrenciaPagar",
                    "btnOcorrenciaPagar", "dbeEspecieCreditoComissao", "btnEspecieCreditoComissao"},
    .modo = ModoDependentes::SomenteLeitura};

// Active accounts of one company that have the typed number, lowest id first. More than one row
// means the number is shared and the user must pick one.
constexpr const char* kSqlContasDoNumero =
    "SELECT /*PRG#4512*/ C.SEQUENCIAL_CONTA_CORRENTE, C.NOME FROM KORVA_FIN.CONTA_CORRENTE C "
    "WHERE C.NUMERO_CONTA = :NUMERO_CONTA AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA AND "
    "C.ATIVA = 'S' ORDER BY C.SEQUENCIAL_CONTA_CORRENTE";

const QString kContaNaoLocalizada =
    QStringLiteral("Conta Corrente não localizada ou não cadastrada!");

// Shared refusal for a coded field: it warns, clears the code and its description, returns focus
// to the code edit and calls db::Abort as its last step.
void recusaComAviso(CampoCodificadoLigado& campo, const QString& mensagem) {
    framework::MensagemAviso(mensagem);
    campo.LimpaCodigo();
    campo.EscreveDescricao(std::nullopt);
    campo.Codigo()->setFocus(Qt::OtherFocusReason);
    db::Abort();
}

}  // namespace

// Builds every control under folha, then wires the custom exits and the linked rules. The page
// object has folha as its QObject parent.
PaginaDevolucao::PaginaDevolucao(QWidget& folha, RegistroDetalhe& registro)
    : QObject(&folha), folha_(folha), registro_(registro) {
    setObjectName(QStringLiteral("PaginaDevolucao"));
    auto* rolagem = new QScrollArea(&folha);
    rolagem->setObjectName(QStringLiteral("scrDevolucao"));
    rolagem->setFrameShape(QFrame::NoFrame);
    QWidget* conteudo = framework::CriaConteudoRolavel(*rolagem);
    // The coded fields exist before the groups place them.
    for (const LinhaCodificada& linha : kCampos) {
        // Each field is created on conteudo; criaAbatimento and criaGrupo later reparent its code,
        // button and description into its block.
        campos_.push_back(new CampoCodificadoLigado(linha.campo, registro, conteudo));
    }
    auto* coluna = new QVBoxLayout(conteudo);
    // Main column order: the abatement block, the two cancellation groups side by side, the option
    // boxes, then the compensation and weight-loss groups sharing one row.
    coluna->addWidget(criaAbatimento(*conteudo));
    auto* cancelamentos = new QHBoxLayout;
    gbxCancelamentoReceber =
        criaGrupo(*conteudo, "gbxCancelamentoReceber",
                  "Cancelamento Abatimento Concedido (Titulo Receber)", {kInstrucao});
    gbxCancelamentoPagar =
        criaGrupo(*conteudo, "gbxCancelamentoPagar",
                  "Cancelamento Abatimento Concedido (Titulo Pagar)", {kOcorrencia, kEspecie});
    // Stretch 1 and 1, so the receivable and payable groups share the row width equally.
    cancelamentos->addWidget(gbxCancelamentoReceber, 1);
    cancelamentos->addWidget(gbxCancelamentoPagar, 1);
    coluna->addLayout(cancelamentos);
    for (const CaixaMarcar& caixa : kCaixasOpcoes) {
        coluna->addWidget(CriaCaixaMarcar(caixa, registro.FonteRegistro(), conteudo));
    }
    auto* inferior = new QHBoxLayout;
    gbxCompensacaoDevolucao =
        criaGrupo(*conteudo, "gbxCompensacaoDevolucao", "Compensação de Devolução",
                  {kContaBancaria, kBaixaReceber, kBaixaPagar});
    // Stretch 3 against the weight-loss group's 2, so for example 500 spare pixels split roughly
    // 300 and 200.
    inferior->addWidget(gbxCompensacaoDevolucao, 3);

    gbxQuebraPeso = new QGroupBox(QStringLiteral("Quebra Peso"), conteudo);
    gbxQuebraPeso->setObjectName(QStringLiteral("gbxQuebraPeso"));
    auto* quebra = new QHBoxLayout(gbxQuebraPeso);
    dbeLimiteQuebraPeso =
        CriaEditNumero(kLimiteQuebraPeso, registro.FonteRegistro(), gbxQuebraPeso);
    auto* rotulo = new QLabel(TextoUtf8(kLimiteQuebraPeso.legenda), gbxQuebraPeso);
    rotulo->setBuddy(dbeLimiteQuebraPeso);
    quebra->addWidget(rotulo);
    quebra->addWidget(dbeLimiteQuebraPeso);
    quebra->addWidget(new QLabel(TextoUtf8(kLimiteQuebraPeso.unidade), gbxQuebraPeso));
    quebra->addStretch();
    inferior->addWidget(gbxQuebraPeso, 2, Qt::AlignTop);
    coluna->addLayout(inferior);
    coluna->addStretch();
    auto* layoutFolha = new QVBoxLayout(&folha);
    // Zero margins let the scroll area fill the sheet edge to edge.
    layoutFolha->setContentsMargins(0, 0, 0, 0);
    layoutFolha->addWidget(rolagem);

    // Both lookups go by column name. Each name must match a kCampos row whose saida is
    // Personalizada; otherwise Campo returns nullptr and this assignment dereferences it.
    Campo("INSTRUCAO_COB_CANCELAMENTO")->SaidaPersonalizada = [this](CampoCodificadoLigado& c) {
        InstrucaoCancelamentoExit(c);
    };
    Campo("CONTA_BANCARIA")->SaidaPersonalizada = [this](CampoCodificadoLigado& c) {
        ContaBancariaExit(c);
    };
    // Built last, when every widget named in both rules already exists under folha.
    abatimento_ = new CaixaHabilitadoraLigada(kVisibilidadeTipoBaixa, folha, registro);
    travaCancelamento_ = new CaixaHabilitadoraLigada(kTravaCancelamento, folha, registro);
}

// Builds the abatement block on one zero-margin container: the DBCheckBox16 box, the
// settlement-type coded field in grid row 0, then the kCaixasAbatimento boxes.
QWidget* PaginaDevolucao::criaAbatimento(QWidget& pai) {
    auto* caixa = new QWidget(&pai);
    auto* layout = new QVBoxLayout(caixa);
    layout->setContentsMargins(0, 0, 0, 0);
    db::DataSource& fonte = registro_.FonteRegistro();
    DBCheckBox16 = CriaCaixaMarcar(kAbatimento, fonte, caixa);
    layout->addWidget(DBCheckBox16);
    auto* grade = new QGridLayout;
    // Column 3 takes the spare width of the grid.
    grade->setColumnStretch(3, 1);
    // Moves the three widgets from conteudo into this block before the grid places them.
    campos_[kTipoBaixa]->Codigo()->setParent(caixa);
    campos_[kTipoBaixa]->Botao()->setParent(caixa);
    campos_[kTipoBaixa]->Descricao()->setParent(caixa);
    layout->addLayout(grade);
    PoeCampoCodificado(*grade, 0, kCampos[kTipoBaixa].legenda, *campos_[kTipoBaixa],
                       kCampos[kTipoBaixa].rotulo);
    for (const CaixaMarcar& item : kCaixasAbatimento) {
        layout->addWidget(CriaCaixaMarcar(item, fonte, caixa));
    }
    return caixa;
}

// Builds a titled group and places the given kCampos indices in grid rows 0, 1 and so on. For
// {kOcorrencia, kEspecie} the fields land in rows 0 and 1, and row 2 takes the stretch, which
// keeps them at the top.
QGroupBox* PaginaDevolucao::criaGrupo(QWidget& pai, const char* nome, const char* titulo,
                                      std::initializer_list<int> campos) {
    auto* grupo = new QGroupBox(TextoUtf8(titulo), &pai);
    grupo->setObjectName(TextoUtf8(nome));
    auto* grade = new QGridLayout(grupo);
    grade->setColumnStretch(3, 1);
    int linha = 0;
    for (int i : campos) {
        CampoCodificadoLigado& campo = *campos_[i];
        campo.Codigo()->setParent(grupo);
        campo.Botao()->setParent(grupo);
        campo.Descricao()->setParent(grupo);
        PoeCampoCodificado(*grade, linha++, kCampos[i].legenda, campo, kCampos[i].rotulo);
    }
    grade->setRowStretch(linha, 1);
    return grupo;
}

// Linear search on each field's coluna. Returns nullptr when no row has that column; for example
// Campo("CONTA_COMPENSACAO_DEV") finds nothing, because that column is not the coluna of any coded
// row.
CampoCodificadoLigado* PaginaDevolucao::Campo(const char* coluna) const {
    for (CampoCodificadoLigado* campo : campos_) {
        if (std::string_view(campo->Instancia().coluna) == coluna) return campo;
    }
    return nullptr;
}

void PaginaDevolucao::DBCheckBox16Click() {
    abatimento_->Click();
}

void PaginaDevolucao::TravaCodigosCancelamento() {
    travaCancelamento_->Click();
}

// An empty code is accepted as is. Otherwise Procura must find a descricao for the instruction,
// and that description is written. A nonzero gera_estorno_comissao, for example 1, is then refused
// as well.
void PaginaDevolucao::InstrucaoCancelamentoExit(CampoCodificadoLigado& campo) {
    if (campo.Codigo()->text().trimmed().isEmpty()) return;
    const auto descricao = campo.Procura("descricao");
    if (!descricao) {
        recusaComAviso(campo, QStringLiteral("Instrução de cobrança inválida ou não cadastrada "
                                             "como abatimento!"));
    }
    // Written before the commission check; a refusal there clears it again through recusaComAviso.
    campo.EscreveDescricao(descricao);
    // An instruction without the setting reverses no commission, as one set to 0.
    const auto estorno = campo.Procura("gera_estorno_comissao");
    if (estorno && db::Value(*estorno).toDouble() != 0) {
        recusaComAviso(campo, QStringLiteral("Essa instrução esta configurada para gerar estorno "
                                             "na comissão do agente. Favor Verifique!"));
    }
}

// Empties the account's id, the typed number and its description together, so no id outlives the
// number it came from.
void PaginaDevolucao::limpaContaBancaria() {
    registro_.Escreve("CONTA_COMPENSACAO_DEV", db::Value{});
    registro_.Escreve("CONTA_BANCARIA", db::Value{});
    registro_.Escreve("DESCRICAO_CONTA", db::Value{});
}

// Turns the typed account number into an account id of the record's company. A blank entry clears
// all three account columns; no match warns, clears and aborts; a single match is taken directly;
// several matches open a picker limited to those ids.
void PaginaDevolucao::ContaBancariaExit(CampoCodificadoLigado& campo) {
    if (campo.Codigo()->text().trimmed().isEmpty()) {
        limpaContaBancaria();
        return;
    }
    db::Query contas(registro_.Registro().GetConnection());
    contas.SetSQLText(kSqlContasDoNumero);
    // The text is trimmed, so " 123 " searches for number "123".
    contas.ParamByName("NUMERO_CONTA")
        .SetValue(db::Value(campo.Codigo()->text().trimmed().toStdString()));
    contas.ParamByName("CODIGO_EMPRESA").SetValue(registro_.CodigoEmpresa());
    contas.Open();
    if (contas.IsEmpty()) {
        framework::MensagemAviso(kContaNaoLocalizada);
        limpaContaBancaria();
        campo.Codigo()->setFocus(Qt::OtherFocusReason);
        db::Abort();
    }
    // With one row these are the final values; with several rows they are replaced by the user's
    // pick below.
    db::Value conta = contas.FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsVariant();
    db::Value nome = contas.FieldByName("NOME").AsVariant();
    if (contas.RecordCount() > 1) {
        // Several active accounts of the company share the number: the user picks one among
        // them, listed by their ids (numbers read from the database, never the typed text).
        std::string ids;
        // Builds the IN list; for example, ids 17 and 42 give "17, 42".
        for (contas.First(); !contas.Eof(); contas.Next()) {
            if (!ids.empty()) ids += ", ";
            ids += std::to_string(contas.FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsInteger());
        }
        const std::string sql =
            "SELECT /*PRG#4512*/ C.SEQUENCIAL_CONTA_CORRENTE \"Sequencial\", C.NUMERO_CONTA "
            "\"Número Conta\", C.NOME \"Nome\", C.AGENCIA \"Agência\", C.CODIGO_BANCO \"Banco\" "
            "FROM KORVA_FIN.CONTA_CORRENTE C WHERE C.SEQUENCIAL_CONTA_CORRENTE IN (" +
            ids + ") ORDER BY 1";
        // A null result means nothing was picked. The id and description are then cleared, but the
        // typed number in CONTA_BANCARIA is kept so it can be corrected.
        conta = registro_.Pesquisa().Open(sql, 1, 3, 3, framework::pgWordSearch);
        if (conta.isNull()) {
            registro_.Escreve("CONTA_COMPENSACAO_DEV", db::Value{});
            registro_.Escreve("DESCRICAO_CONTA", db::Value{});
            campo.Codigo()->setFocus(Qt::OtherFocusReason);
            db::Abort();
        }
        // Moves the query to the picked row, so the name read next belongs to that account.
        contas.Locate("SEQUENCIAL_CONTA_CORRENTE", conta);
        nome = contas.FieldByName("NOME").AsVariant();
    }
    // CONTA_BANCARIA is not written here and keeps the number as typed; the resolved id goes to
    // CONTA_COMPENSACAO_DEV.
    registro_.Escreve("CONTA_COMPENSACAO_DEV", conta);
    registro_.Escreve("DESCRICAO_CONTA", nome);
}

// Both rules are queued as numbered display steps; the ICMS page also adds its own step 23.
void PaginaDevolucao::ContribuiExibicao(SequenciaPassos& passos) {
    passos.Adiciona(15, "Visibilidade do tipo de baixa do abatimento",
                    [this] { DBCheckBox16Click(); });
    passos.Adiciona(23, "Trava dos códigos de cancelamento do abatimento",
                    [this] { TravaCodigosCancelamento(); });
}

}  // namespace korva::parametros
