/*
 * Builds the Multi CTe integration page on a given sheet and binds every control to the record's
 * data source. The page holds an activation box, the API and branch fields, two entry categories,
 * and an account and cost object for financial distribution. The constructor attaches custom exit,
 * search and choice handlers to the coded fields, puts the record into edit before any lookup, and
 * ties the box to the enabling of its dependents. ContribuiGravacao adds two checks to the save
 * sequence, and both only act while the box is checked.
 */
#include "parametros/pages/integracao/integracao_multi_cte.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "db/abort.h"
#include "db/field.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_edit.h"
#include "framework/message_box.h"
#include "parametros/detail/sequencia_passos.h"
#include "parametros/patterns/caixa_habilitadora.h"
#include "parametros/patterns/campo_codificado.h"
#include "parametros/patterns/conta_objeto_custo.h"
#include "parametros/patterns/controles_declarativos.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// Active entry categories. A category that uses user permission shows only when the database user
// is listed for it.
constexpr const char* kTextoCategorias =
    "SELECT /*PRG#4512*/ T.DESCRICAO \"Descrição\", T.SEQUENCIAL_CATEGORIA_ENTRADA \"Código\" "
    "FROM KORVA_mat.Categoria_Nota_Entrada t WHERE t.ATIVA = 1 AND ((T.UTILIZA_PERMISSAO_USUARIO "
    "= 0) OR (T.UTILIZA_PERMISSAO_USUARIO = 1 AND EXISTS(SELECT 1 FROM "
    "KORVA_MAT.CATEGORIA_ENTRADA_USUARIO Z WHERE Z.SEQUENCIAL_CATEGORIA_ENTRADA = "
    "T.SEQUENCIAL_CATEGORIA_ENTRADA AND Z.USUARIO = USER )))";

// Shared settings for both category fields: a verified code exit that shows the given message when
// the code is not found.
CampoCodificado categoria(const char* coluna, const char* edit, const char* botao,
                          const char* descricao, const char* mensagem) {
    return {
        .coluna = coluna,
        .edit = edit,
        .botao = botao,
        .colunaDescricao = descricao,
        .fonte = {"KORVA_MAT.CATEGORIA_NOTA_ENTRADA", "DESCRICAO", "SEQUENCIAL_CATEGORIA_ENTRADA"},
        .textoPesquisa = kTextoCategorias,
        .saida = SaidaCodigo::Verificada,
        .mensagem = mensagem,
        .colunaResultado = 2};
}

const LinhaCampoCodificado kApi[] = {
    {.legenda = "API",
     .campo = {.coluna = "ID_INTEGRACAO_API_MULTI_CTE",
               .edit = "edtAPIIntegracaoMultiCTe",
               .botao = "btnAPIIntegracaoMultiCTe",
               .colunaDescricao = "DESC_INTEGRACAO_API_MULTI_CTE",
               .fonte = {"KORVA_MAT.INTEGRACAO_API", "NOME", "ID_INTEGRACAO_API"},
               .textoPesquisa = "SELECT /*PRG#4512*/ IA.ID_INTEGRACAO_API \"Código\", IA.NOME "
                                "\"Descrição\" FROM KORVA_MAT.INTEGRACAO_API IA",
               .saida = SaidaCodigo::Personalizada,
               .comparacao = 3,
               .f3SoHabilitado = true}},
};

const LinhaCampoCodificado kCategorias[] = {
    {.legenda = "Categoria CTe",
     .campo =
         categoria("MULTICTE_CATEGORIA", "dbeCategoriaCTe", "btnCategoriaCTe",
                   "DESCR_CATEGORIA_CTE", "Categoria CTe não encontrada, por favor, verifique")},
    {.legenda = "Categoria CTe Complementar",
     .campo = categoria("MULTICTE_COMP_CATEGORIA", "dbeCategoriaCTeComplementar",
                        "btnCategoriaCTeComplementar", "DESCR_CATEGORIA_CTE_COMPL",
                        "Categoria CTe Complementar não encontrada, por favor, verifique")},
};

// The empty search texts are replaced in the constructor by text built when the lookup opens.
const LinhaCampoCodificado kDistribuicao[] = {
    {.legenda = "Conta Contábil",
     .campo = {.coluna = "MULTICTE_CONTA_CONTABIL",
               .edit = "dbeContaContabilMultiCteDistribuicaoFinanceira",
               .botao = "sbContaContabilMultiCteDistribuicaoFinanceira",
               .colunaDescricao = "DESCR_CONTA_CONTABIL_MC",
               .fonte = {"KORVA_FIS.CONTA_CONTABIL", "DESCRICAO", "CONTA"},
               .textoPesquisa = "",  // the leaf accounts of the company, built by the button
               .saida = SaidaCodigo::Personalizada,
               .colunaResultado = 2}},
    {.legenda = "Objeto Custo",
     .campo = {.coluna = "MULTICTE_OBJETO_CUSTO",
               .edit = "dbeObjetoCustoMultiCteDistribuicaoFinanceira",
               .botao = "sbObjetoCustoMultiCteDistribuicaoFinanceira",
               .colunaDescricao = "DESCR_OBJETO_CUSTO_MC",
               .fonte = {"KORVA_GER.OBJETO_CUSTO", "DESCRICAO", "CODIGO_OBJETO_CUSTO"},
               .textoPesquisa = "",  // active cost objects, the account's when it says so
               .saida = SaidaCodigo::Personalizada,
               .colunaResultado = 2}},
};

// Messages used by the account and cost object rules when the save is checked.
const ContaObjetoCusto kContaObjeto{
    .colunaConta = "MULTICTE_CONTA_CONTABIL",
    .colunaObjeto = "MULTICTE_OBJETO_CUSTO",
    .editConta = "dbeContaContabilMultiCteDistribuicaoFinanceira",
    .editObjeto = "dbeObjetoCustoMultiCteDistribuicaoFinanceira",
    .contaObrigatoria =
        "Ao marcar o parâmetro \"Ativar Integração Multi CTe\" é obrigatório "
        "informar o campo \"Conta Contábil\".",
    .objetoObrigatorio =
        "É obrigatório informar um \"Objeto Custo\" para a \"Conta Contábil\" "
        "informada na aba \"Integração -> Multi CTe\".",
};

const CaixaMarcar kAtivar{"ATIVAR_INTEGRACAO_MULTI_CTE", "ckbAtivarIntegracaoMultiCTe",
                          "Ativar Integração Multi CTe"};
const EditNumero kFilial{"CODIGO_FILIAL_INTEG_MULTI_CTE", "edtCodigoFilialIntegracaoMultiCTe",
                         "Código Filial"};

// Only the user's click clears the columns: showing a record never changes it.
const CaixaHabilitadora kRegraAtivar{
    .caixa = "ckbAtivarIntegracaoMultiCTe",
    .dependentes = {"edtAPIIntegracaoMultiCTe", "btnAPIIntegracaoMultiCTe",
                    "edtCodigoFilialIntegracaoMultiCTe", "dbeCategoriaCTe", "btnCategoriaCTe",
                    "dbeCategoriaCTeComplementar", "btnCategoriaCTeComplementar",
                    "dbeContaContabilMultiCteDistribuicaoFinanceira",
                    "sbContaContabilMultiCteDistribuicaoFinanceira",
                    "dbeObjetoCustoMultiCteDistribuicaoFinanceira",
                    "sbObjetoCustoMultiCteDistribuicaoFinanceira"},
    .modo = ModoDependentes::Habilita,
    .colunasLimpas = {"CODIGO_FILIAL_INTEG_MULTI_CTE", "ID_INTEGRACAO_API_MULTI_CTE",
                      "DESC_INTEGRACAO_API_MULTI_CTE", "DESCR_CATEGORIA_CTE_COMPL",
                      "DESCR_CATEGORIA_CTE", "MULTICTE_CATEGORIA", "MULTICTE_COMP_CATEGORIA",
                      "MULTICTE_CONTA_CONTABIL", "MULTICTE_OBJETO_CUSTO", "DESCR_CONTA_CONTABIL_MC",
                      "DESCR_OBJETO_CUSTO_MC"},
    .limpeza = LimpezaColunas::CliqueEmEdicao,
};

// Every page that holds the widget becomes the current one of its page set.
void mostraAbas(QWidget& widget) {
    // In a QTabWidget a page's parent is the internal stack, so the tab widget is the grandparent.
    // The indexOf check makes sure that w really is one of its pages.
    for (QWidget* w = &widget; w && w->parentWidget(); w = w->parentWidget()) {
        if (auto* abas = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget())) {
            if (abas->indexOf(w) >= 0) abas->setCurrentWidget(w);
        }
    }
}

}  // namespace

// planoContasUnificado and validaObjetoCusto are held by reference, so they must outlive this
// object. Changes made to them by the owner are seen here, and the other way round.
IntegracaoMultiCte::IntegracaoMultiCte(QWidget& folha, RegistroDetalhe& registro,
                                       const int& planoContasUnificado, bool& validaObjetoCusto)
    : QObject(&folha),
      folha_(folha),
      registro_(registro),
      validaObjetoCusto_(validaObjetoCusto),
      contaObjeto_(
          std::make_unique<RegrasContaObjetoCusto>(kContaObjeto, registro, planoContasUnificado)) {
    setObjectName(QStringLiteral("IntegracaoMultiCte"));
    db::DataSource& fonte = registro.FonteRegistro();
    auto* coluna = new QVBoxLayout(&folha);
    ckbAtivarIntegracaoMultiCTe = CriaCaixaMarcar(kAtivar, fonte, &folha);
    coluna->addWidget(ckbAtivarIntegracaoMultiCTe);

    auto* dados = new QWidget(&folha);
    dados->setObjectName(QStringLiteral("pnlMultiCte"));
    auto* grade = new QGridLayout(dados);
    grade->setColumnStretch(3, 1);
    // The next free grid row is returned, so the branch field goes right under the API and the
    // categories after it.
    int linha = PoeCamposCodificados(kApi, *grade, 0, registro, campos_);
    edtCodigoFilialIntegracaoMultiCTe = CriaEditNumero(kFilial, fonte, dados);
    edtCodigoFilialIntegracaoMultiCTe->setMaximumWidth(110);
    auto* rotuloFilial = CriaRotulo(kFilial.legenda, dados);
    rotuloFilial->setBuddy(edtCodigoFilialIntegracaoMultiCTe);
    grade->addWidget(rotuloFilial, linha, 0);
    grade->addWidget(edtCodigoFilialIntegracaoMultiCTe, linha++, 1);
    PoeCamposCodificados(kCategorias, *grade, linha, registro, campos_);
    coluna->addWidget(dados);

    auto* distribuicao = new QGroupBox(QStringLiteral("Distribuição Financeira "), &folha);
    distribuicao->setObjectName(QStringLiteral("gbxDistribuicaoFinanceira"));
    auto* gradeDistribuicao = new QGridLayout(distribuicao);
    gradeDistribuicao->setColumnStretch(3, 1);
    PoeCamposCodificados(kDistribuicao, *gradeDistribuicao, 0, registro, campos_);
    coluna->addWidget(distribuicao);
    coluna->addStretch();

    Campo("ID_INTEGRACAO_API_MULTI_CTE")->SaidaPersonalizada = [this](CampoCodificadoLigado& c) {
        edtAPIIntegracaoMultiCTeExit(c);
    };
    CampoCodificadoLigado& conta = *Campo("MULTICTE_CONTA_CONTABIL");
    conta.TextoPesquisaPersonalizado = [this] {
        // The account search is built each time it opens, for the company chosen at that moment.
        return TextoContasFolha(registro_.EmpresaEscolhida().toInt());
    };
    conta.SaidaPersonalizada = [this](CampoCodificadoLigado& c) { contaObjeto_->SaidaConta(c); };
    CampoCodificadoLigado& objeto = *Campo("MULTICTE_OBJETO_CUSTO");
    objeto.TextoPesquisaPersonalizado = [this] { return contaObjeto_->TextoObjetos(); };
    objeto.SaidaPersonalizada = [this](CampoCodificadoLigado& c) {
        contaObjeto_->SaidaObjeto(c, validaObjetoCusto_);
    };
    // Chosen from its own list: already one the account allows.
    objeto.EscolhaPersonalizada = [this](const db::Value& escolhido) {
        registro_.Escreve("MULTICTE_OBJETO_CUSTO", escolhido);
        validaObjetoCusto_ = false;
        // During the exit check after a choice, cost object validation is off. The guard turns it
        // back on when the block ends, even if Saida throws.
        struct Restaura {
            bool& valida;
            ~Restaura() { valida = true; }
        } restaura{validaObjetoCusto_};
        Campo("MULTICTE_OBJETO_CUSTO")->Saida();
    };
    // The record goes into edit before a lookup writes into it.
    for (CampoCodificadoLigado* campo : campos_) {
        // Every coded field of the page, including the API, categories, account and object, shares
        // this hook.
        campo->AntesDaPesquisa = [this] {
            if (!registro_.EmEdicao()) registro_.Registro().Edit();
        };
    }
    ativar_ = new CaixaHabilitadoraLigada(kRegraAtivar, folha, registro);
    // Leaving the box applies the enabling only while the window is visible, so building or
    // loading the page does not change the dependents this way.
    ckbAtivarIntegracaoMultiCTe->OnExit = [this](QWidget*) {
        if (folha_.window()->isVisible()) {
            HabilitaMultiCTe(ckbAtivarIntegracaoMultiCTe->isChecked());
        }
    };
}

IntegracaoMultiCte::~IntegracaoMultiCte() = default;

CampoCodificadoLigado* IntegracaoMultiCte::Campo(const char* coluna) const {
    return CampoDaColuna(campos_, coluna);
}

void IntegracaoMultiCte::HabilitaMultiCTe(bool ligado) {
    AplicaCaixaHabilitadora(kRegraAtivar, folha_, ligado);
}

void IntegracaoMultiCte::edtAPIIntegracaoMultiCTeExit(CampoCodificadoLigado& campo) {
    // Outside edit the exit does nothing, and the description shown is left as it is.
    if (!registro_.EmEdicao()) return;
    const db::Field& id = registro_.Registro().FieldByName("ID_INTEGRACAO_API_MULTI_CTE");
    // No API, or id 0, clears the description without an error.
    if (id.IsNull() || id.AsFloat() == 0) {
        campo.EscreveDescricao(std::nullopt);
        return;
    }
    // A name that is not found also clears the description before the error is shown.
    const auto nome = campo.Procura("NOME");
    campo.EscreveDescricao(nome);
    if (!nome) {
        framework::MensagemErro(
            QStringLiteral("ATENÇÃO! API Integração não localizad. Por favor verifique."));
    }
}

// Both categories must be 1 or more. For example, with categoria 5 and complementar null, the
// warning is shown, the focus goes to the complementary field and the save is aborted.
void IntegracaoMultiCte::gravacaoCategorias() {
    if (!ckbAtivarIntegracaoMultiCTe->isChecked()) return;
    const db::Query& registro = registro_.Registro();
    auto acima = [&](const char* coluna, double minimo) {
        const db::Field& campo = registro.FieldByName(coluna);
        return !campo.IsNull() && campo.AsFloat() >= minimo;
    };
    const bool categoria = acima("MULTICTE_CATEGORIA", 1);
    const bool complementar = acima("MULTICTE_COMP_CATEGORIA", 1);
    if (categoria && complementar) return;
    framework::MensagemAviso(QStringLiteral(
        "Ao marcar o parâmetro \"Ativar Integração Multi CTe\" é obrigatório informar os campos "
        "\"Categoria CTe\" e \"Categoria CTe Complementar\"."));
    const char* foco = categoria ? "MULTICTE_COMP_CATEGORIA" : "MULTICTE_CATEGORIA";
    framework::DBEdit* edit = Campo(foco)->Codigo();
    // The tabs holding the field are made current first, so the focus lands on a visible control.
    mostraAbas(*edit);
    edit->setFocus(Qt::OtherFocusReason);
    db::Abort();
}

void IntegracaoMultiCte::ContribuiGravacao(SequenciaPassos& passos) {
    passos.Adiciona(1, "Integração: categorias do Multi CTe", [this] { gravacaoCategorias(); });
    // The account and object check gets the texts typed in the two code edits, not the column
    // values.
    passos.Adiciona(3, "Integração: conta contábil e objeto de custo do Multi CTe", [this] {
        if (!ckbAtivarIntegracaoMultiCTe->isChecked()) return;
        contaObjeto_->VerificaGravacao(Campo("MULTICTE_CONTA_CONTABIL")->Codigo()->text(),
                                       Campo("MULTICTE_OBJETO_CUSTO")->Codigo()->text());
    });
}

}  // namespace korva::parametros
