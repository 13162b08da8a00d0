/*
 * Builds the Fundeinfra sub-page: one group box holding the "generate payable title" box, six
 * coded lookup fields, the document prefix, the due day with the next-month box, and the
 * collection radio group. The coded fields are created from kCampos into campos_. The constructor
 * then attaches custom search texts and exit rules to the account, cost-object and species fields,
 * most of them delegating to RegrasContaObjetoCusto. The generate box's rule enables the twelve
 * controls of the coded fields, and clearing the box while editing empties their columns and
 * labels. Showing the sub-page runs the exit rules in kOrdemExibicao order, and save step 2 checks
 * the account and cost object only when the box is checked.
 */
#include "parametros/pages/faturamento_frete/faturamento_fundeinfra.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <string_view>

#include "db/abort.h"
#include "db/field.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/db_radio_group.h"
#include "framework/message_box.h"
#include "parametros/detail/sequencia_passos.h"
#include "parametros/patterns/caixa_habilitadora.h"
#include "parametros/patterns/campo_codificado.h"
#include "parametros/patterns/conta_objeto_custo.h"
#include "parametros/patterns/controles_declarativos.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// A refused code does not stay in the record: each rule clears what it refuses.
const LinhaCampoCodificado kCampos[] = {
    {.legenda = "Tipo Imposto",
     .campo = {.coluna = "TIPO_IMPOSTO_FUNDEINFRA",
               .edit = "dbeTipoImpostoFundeinfra",
               .botao = "btPesquisaImpostoFundeinfra",
               .colunaDescricao = "DESCRICAO_IMPOSTO",
               .fonte = {"KORVA_FIS.TIPO_IMPOSTO", "(DESCRICAO)", "CODIGO_TIPO_IMPOSTO"},
               .textoPesquisa = "SELECT /*PRG#4512*/ i.DESCRICAO \"Descrição\", "
                                "i.CODIGO_TIPO_IMPOSTO \"Código\" FROM KORVA_FIS.TIPO_IMPOSTO i "
                                "ORDER BY i.DESCRICAO",
               .saida = SaidaCodigo::ObrigatoriaAviso,
               .mensagem = "Tipo de Imposto Fundeinfra não localizado, por favor verifique!",
               .descricao = "lblDescricaoImpostoFundeinfra",
               .colunaResultado = 2}},
    {.legenda = "Conta Contábil",
     .campo = {.coluna = "CONTA_CONTABIL_FUNDEINFRA",
               .edit = "dbeContaContabil",
               .botao = "btnContaContabilFundeinfra",
               .colunaDescricao = "",
               .fonte = {"KORVA_FIS.CONTA_CONTABIL", "DESCRICAO", "CONTA"},
               .textoPesquisa = "",  // the leaf accounts of the company, built by the button
               .saida = SaidaCodigo::Personalizada,
               .descricao = "lblDescricaoContaContabil",
               .colunaResultado = 2}},
    {.legenda = "Fornecedor",
     .campo = {.coluna = "FORNECEDOR_FUNDEINFRA",
               .edit = "dbeFornecedor",
               .botao = "btnFornecedorFundeinfra",
               .colunaDescricao = "",
               .fonte = {"KORVA_MAT.FORNECEDOR", "RAZAO_SOCIAL", "CODIGO_FORNECEDOR"},
               .textoPesquisa = "SELECT /*PRG#4512*/ CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL "
                                "\"Nome do Fornecedor\" FROM KORVA_MAT.FORNECEDOR",
               .saida = SaidaCodigo::ObrigatoriaAviso,
               .mensagem = "Fornecedor não encontrado. por favor, verifique!",
               .descricao = "lblDescricaoFornecedor"}},
    {.legenda = "Espécie",
     .campo = {.coluna = "ESPECIE_FUNDEINFRA",
               .edit = "dbeEspecie",
               .botao = "btnEspecieFundeinfra",
               .colunaDescricao = "",
               .fonte = {"KORVA_FIN.ESPECIE_TITULO", "DESCRICAO", "SEQUENCIAL_ESPECIE_TITULO"},
               .textoPesquisa = "SELECT /*PRG#4512*/ SEQUENCIAL_ESPECIE_TITULO \"Cód\", "
                                "(CODIGO_ESPECIE||' - '||DESCRICAO) \"Descrição\", CODIGO_ESPECIE "
                                "\"Código\" FROM KORVA_FIN.ESPECIE_TITULO",
               .saida = SaidaCodigo::Personalizada,
               .mensagem = "Espécie não encontrada, por favor, verifique!",
               .descricao = "lblDescricaoEspecie"}},
    {.legenda = "Empresa Local",
     .campo = {.coluna = "EMPRESA_LOCAL_FUNDEINFRA",
               .edit = "dbeEmpresaLocal",
               .botao = "btnEmpresaLocalFundeinfra",
               .colunaDescricao = "",
               .fonte = {"KORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA"},
               .textoPesquisa = "SELECT /*PRG#4512*/ RAZAO_SOCIAL \"Razão Social\", "
                                "CODIGO_EMPRESA \"Código\" FROM KORVA_FIS.EMPRESA",
               .saida = SaidaCodigo::Obrigatoria,
               .mensagem = "Empresa não encontrada. Verifique!",
               .descricao = "lblDescricaoEmpresaLocal",
               .colunaResultado = 2}},
    {.legenda = "Objeto Custo",
     .campo = {.coluna = "OBJETO_CUSTO_FUNDEINFRA",
               .edit = "dbeObjetoCusto",
               .botao = "btnObjetoCustoFundeinfra",
               .colunaDescricao = "",
               .fonte = {"KORVA_GER.OBJETO_CUSTO", "DESCRICAO", "CODIGO_OBJETO_CUSTO"},
               .textoPesquisa = "",  // active cost objects, the account's when it says so
               .saida = SaidaCodigo::Personalizada,
               .descricao = "lblDescricaoObjetoCusto",
               .colunaResultado = 2}},
};

// Account and cost-object columns and edits for RegrasContaObjetoCusto, with the two messages it
// raises: the account is required while generation is checked, and a cost object is required when
// the account demands one.
const ContaObjetoCusto kContaObjeto{
    .colunaConta = "CONTA_CONTABIL_FUNDEINFRA",
    .colunaObjeto = "OBJETO_CUSTO_FUNDEINFRA",
    .editConta = "dbeContaContabil",
    .editObjeto = "dbeObjetoCusto",
    .contaObrigatoria =
        "Ao marcar o parâmetro \"Gerar Título Pagar Recolhimento Fundeinfra\" é "
        "obrigatório informar o campo \"Conta Contábil\".",
    .objetoObrigatorio =
        "É obrigatório informar um \"Objeto Custo\" para a \"Conta Contábil\" "
        "informada na aba \"Faturamento -> Fundeinfra\".",
};

// The order in which showing the sub-page runs the exit rules.
constexpr const char* kOrdemExibicao[] = {"EMPRESA_LOCAL_FUNDEINFRA", "ESPECIE_FUNDEINFRA",
                                          "FORNECEDOR_FUNDEINFRA",    "CONTA_CONTABIL_FUNDEINFRA",
                                          "OBJETO_CUSTO_FUNDEINFRA",  "TIPO_IMPOSTO_FUNDEINFRA"};

const CaixaMarcar kGerar{"GERAR_CONTRIBUICAO_FUNDEINFRA", "cbkGerarFundeinfra",
                         "Gerar Título Pagar Recolhimento Fundeinfra"};
const CaixaMarcar kProximoMes{"VENCIMENTO_PROX_MES_FUNDEINFRA", "cbkVencimentoProximoMes",
                              "Vencimento no Próximo Mês"};
const EditTexto kPrefixo{"PREFIXO_DOCUMENTO_FUNDEINFRA", "dbePrefixoDocumento", "Prefixo Documento",
                         220};
const EditNumero kDiaVencimento{"DIAS_VENCIMENTO_FUNDEINFRA", "dbsDiaVencimento", "Dia Vencimento"};
// Stores "E" for collection at note issue and "A" for periodic collection at tax assessment. A new
// record gets "A" in tbsFundeinfraShow.
const GrupoRadio kRecolhimento{"RECOLHIMENTO_FUNDEINFRA",
                               "cxDBRadioGroup6",
                               "Recolhimento",
                               2,
                               {{"Na emissão da Nota", "E"}, {"Periodicamente na Apuração", "A"}}};

// Rule for the generate box. It enables or disables the edit and button of each of the six coded
// fields, showing the menu background colour while they are off. The six cleared columns are the
// same ones kOrdemExibicao runs, and they are cleared only on a click made while the record is
// being edited.
const CaixaHabilitadora kRegraGerar{
    .caixa = "cbkGerarFundeinfra",
    .dependentes = {"dbeTipoImpostoFundeinfra", "btPesquisaImpostoFundeinfra", "dbeContaContabil",
                    "btnContaContabilFundeinfra", "dbeFornecedor", "btnFornecedorFundeinfra",
                    "dbeEspecie", "btnEspecieFundeinfra", "dbeEmpresaLocal",
                    "btnEmpresaLocalFundeinfra", "dbeObjetoCusto", "btnObjetoCustoFundeinfra"},
    .modo = ModoDependentes::Habilita,
    .corDesligado = framework::CorFundo::Menu,
    .colunasLimpas = {"EMPRESA_LOCAL_FUNDEINFRA", "ESPECIE_FUNDEINFRA", "FORNECEDOR_FUNDEINFRA",
                      "CONTA_CONTABIL_FUNDEINFRA", "OBJETO_CUSTO_FUNDEINFRA",
                      "TIPO_IMPOSTO_FUNDEINFRA"},
    .limpeza = LimpezaColunas::CliqueEmEdicao,
};

}  // namespace

// The flag is kept by reference, so ObjetoCustoEscolhido and the cost-object exit rule read and
// write the screen's own variable. That variable must outlive this object. The same holds for the
// chart-of-accounts value passed to the rules object.
FaturamentoFundeinfra::FaturamentoFundeinfra(QWidget& folha, RegistroDetalhe& registro,
                                             const int& planoContasUnificado,
                                             bool& validaObjetoCusto)
    : QObject(&folha),
      folha_(folha),
      registro_(registro),
      validaObjetoCusto_(validaObjetoCusto),
      contaObjeto_(
          std::make_unique<RegrasContaObjetoCusto>(kContaObjeto, registro, planoContasUnificado)) {
    setObjectName(QStringLiteral("FaturamentoFundeinfra"));
    db::DataSource& fonte = registro.FonteRegistro();
    auto* coluna = new QVBoxLayout(&folha);

    auto* grupo = new QGroupBox(QStringLiteral("Título Pagar"), &folha);
    grupo->setObjectName(QStringLiteral("gbxTituloPagarFundeinfra"));
    auto* grade = new QGridLayout(grupo);
    grade->setColumnStretch(3, 1);
    // Row 0 of the grid, spanning four columns. The coded fields start at row 1.
    cbkGerarFundeinfra = CriaCaixaMarcar(kGerar, fonte, grupo);
    grade->addWidget(cbkGerarFundeinfra, 0, 0, 1, 4);
    // Fills campos_ in kCampos order. Its result is used as the next free grid row, which the
    // prefix and due-day rows then advance with linha++.
    int linha = PoeCamposCodificados(kCampos, *grade, 1, registro, campos_);
    auto* prefixo = CriaEditTexto(kPrefixo, fonte, grupo);
    auto* rotuloPrefixo = CriaRotulo(kPrefixo.legenda, grupo);
    rotuloPrefixo->setBuddy(prefixo);
    grade->addWidget(rotuloPrefixo, linha, 0);
    grade->addWidget(prefixo, linha++, 1, 1, 3, Qt::AlignLeft);
    auto* dia = CriaEditNumero(kDiaVencimento, fonte, grupo);
    dia->setMaximumWidth(70);
    auto* rotuloDia = CriaRotulo(kDiaVencimento.legenda, grupo);
    rotuloDia->setBuddy(dia);
    grade->addWidget(rotuloDia, linha, 0);
    auto* linhaDia = new QHBoxLayout;
    linhaDia->addWidget(dia);
    linhaDia->addWidget(CriaCaixaMarcar(kProximoMes, fonte, grupo));
    linhaDia->addStretch();
    grade->addLayout(linhaDia, linha++, 1, 1, 3);
    grade->addWidget(CriaGrupoRadio(kRecolhimento, fonte, grupo), linha++, 0, 1, 4);
    coluna->addWidget(grupo);
    coluna->addStretch();

    // These hooks can only be set after PoeCamposCodificados, because Campo searches campos_. The
    // account search lists the leaf accounts of the chosen company, whose code is converted to an
    // int.
    Campo("CONTA_CONTABIL_FUNDEINFRA")->TextoPesquisaPersonalizado = [this] {
        return TextoContasFolha(registro_.EmpresaEscolhida().toInt());
    };
    // The account's exit rule is carried out by RegrasContaObjetoCusto.
    Campo("CONTA_CONTABIL_FUNDEINFRA")->SaidaPersonalizada = [this](CampoCodificadoLigado& c) {
        contaObjeto_->SaidaConta(c);
    };
    CampoCodificadoLigado& objeto = *Campo("OBJETO_CUSTO_FUNDEINFRA");
    // The cost-object search text comes from the rules object, and its exit rule is passed the
    // screen's validation flag.
    objeto.TextoPesquisaPersonalizado = [this] { return contaObjeto_->TextoObjetos(); };
    objeto.SaidaPersonalizada = [this](CampoCodificadoLigado& c) {
        contaObjeto_->SaidaObjeto(c, validaObjetoCusto_);
    };
    // A value chosen from the list is first written to the record, then rechecked with the account
    // check switched off.
    objeto.EscolhaPersonalizada = [this](const db::Value& escolhido) {
        registro_.Escreve("OBJETO_CUSTO_FUNDEINFRA", escolhido);
        ObjetoCustoEscolhido();
    };
    // The species field needs its own exit because its label combines two looked-up columns.
    Campo("ESPECIE_FUNDEINFRA")->SaidaPersonalizada = [this](CampoCodificadoLigado& c) {
        dbeEspecieExit(c);
    };
    // An emptied code empties its label at once.
    for (CampoCodificadoLigado* campo : campos_) {
        // Reacts to every keystroke: a code that is blank after trimming clears its label at once,
        // without waiting for the exit rule.
        connect(campo->Codigo(), &QLineEdit::textChanged, this, [campo](const QString& texto) {
            if (texto.trimmed().isEmpty()) campo->Descricao()->clear();
        });
    }
    // Built on the whole sheet after every control exists, because its dependents are found by
    // object name.
    gerar_ = new CaixaHabilitadoraLigada(kRegraGerar, folha, registro);
    // toggled also fires when the state changes in code, not only when the user clicks. Outside
    // edit mode the labels are left untouched.
    connect(cbkGerarFundeinfra, &QCheckBox::toggled, this, [this](bool marcada) {
        if (!marcada && registro_.EmEdicao()) esvaziaRotulos();
    });
}

FaturamentoFundeinfra::~FaturamentoFundeinfra() = default;

CampoCodificadoLigado* FaturamentoFundeinfra::Campo(const char* coluna) const {
    // Looks up the field by its column name among those built from kCampos.
    return CampoDaColuna(campos_, coluna);
}

void FaturamentoFundeinfra::esvaziaRotulos() {
    // Clears only the labels. The rule clears the record columns.
    for (CampoCodificadoLigado* campo : campos_) campo->Descricao()->clear();
}

void FaturamentoFundeinfra::cbkGerarFundeinfraClick() {
    // The generate box's behaviour lives entirely in its CaixaHabilitadoraLigada rule.
    gerar_->Click();
}

// The cost object chosen from its own list is already one the account allows.
void FaturamentoFundeinfra::ObjetoCustoEscolhido() {
    // The flag is switched off only while the exit runs. Restaura sets it back to true, whatever
    // it held before, even when the exit aborts.
    validaObjetoCusto_ = false;
    struct Restaura {
        bool& valida;
        ~Restaura() { valida = true; }
    } restaura{validaObjetoCusto_};
    Campo("OBJETO_CUSTO_FUNDEINFRA")->Saida();
}

void FaturamentoFundeinfra::dbeEspecieExit(CampoCodificadoLigado& campo) {
    // A blank species code is valid: its label is emptied and no lookup is made.
    if (campo.Codigo()->text().trimmed().isEmpty()) {
        campo.EscreveDescricao(std::nullopt);
        return;
    }
    // The edit holds SEQUENCIAL_ESPECIE_TITULO, and CODIGO_ESPECIE is looked up from it. DESCRICAO
    // is looked up only when the species exists.
    const auto codigo = campo.Procura("CODIGO_ESPECIE");
    const auto descricao = codigo ? campo.Procura("DESCRICAO") : std::nullopt;
    // An unknown species shows a warning, wipes both the code and the label, puts focus back on
    // the edit and aborts the exit.
    if (!codigo) {
        framework::MensagemAviso(QString::fromUtf8(campo.Instancia().mensagem));
        campo.EscreveDescricao(std::nullopt);
        campo.LimpaCodigo();
        campo.Codigo()->setFocus(Qt::OtherFocusReason);
        db::Abort();
    }
    // A sequential whose CODIGO_ESPECIE is "NF" with DESCRICAO "Nota" gives the label "NF - Nota".
    // A missing description leaves "NF - ".
    campo.EscreveDescricao(*codigo + " - " + descricao.value_or(""));
}

void FaturamentoFundeinfra::tbsFundeinfraShow() {
    // Only a record being inserted gets "A" as its default. An existing record keeps its stored
    // collection mode.
    if (registro_.Inserindo()) registro_.Escreve("RECOLHIMENTO_FUNDEINFRA", db::Value("A"));
    // Uses the fixed order of kOrdemExibicao, not the on-screen order, so the local company is
    // checked first and the tax type last.
    for (const char* coluna : kOrdemExibicao) Campo(coluna)->Saida();
    // Reapplies the disabled state when generation is off. When it is on, the controls keep their
    // current state.
    if (!cbkGerarFundeinfra->isChecked()) AplicaCaixaHabilitadora(kRegraGerar, folha_, false);
}

void FaturamentoFundeinfra::ContribuiExibicao(SequenciaPassos& passos) {
    // Display step 44 sets the six fields on or off from the box as it stands for the record being
    // shown.
    passos.Adiciona(44, "Faturamento: campos do Fundeinfra conforme a geração do título", [this] {
        AplicaCaixaHabilitadora(kRegraGerar, folha_, cbkGerarFundeinfra->isChecked());
    });
}

void FaturamentoFundeinfra::ContribuiGravacao(SequenciaPassos& passos) {
    // Save step 2 hands over the texts currently in the edits, not the record columns. Nothing is
    // checked while generation is off.
    passos.Adiciona(2, "Faturamento: conta contábil e objeto de custo do Fundeinfra", [this] {
        if (!cbkGerarFundeinfra->isChecked()) return;
        contaObjeto_->VerificaGravacao(Campo("CONTA_CONTABIL_FUNDEINFRA")->Codigo()->text(),
                                       Campo("OBJETO_CUSTO_FUNDEINFRA")->Codigo()->text());
    });
}

}  // namespace korva::parametros
