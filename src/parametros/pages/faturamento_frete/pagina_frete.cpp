/*
 * Builds the "Frete" page from the declarations in frete_campos inside a scroll area of two equal
 * columns. The left column holds the "Frete CTRC" group, with nested tab sets for entries and
 * exits, the observation and the CT-e sheet, and below it the per-company box. The right column
 * holds the natures and the sales-freight closing. Every coded field laid out is appended to
 * campos_, which Campo searches and the constructor narrows. After the build, the account captions
 * are found by name and the two enabling rules are created. The show steps then run those rules
 * and the captions, reading planoContasUnificado_ at that moment.
 */
#include "parametros/pages/faturamento_frete/pagina_frete.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "db/data_source.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/db_radio_group.h"
#include "framework/forms/conteudo_rolavel.h"
#include "parametros/detail/sequencia_passos.h"
#include "parametros/pages/faturamento_frete/frete_campos.h"
#include "parametros/patterns/caixa_habilitadora.h"
#include "parametros/patterns/campo_codificado.h"
#include "parametros/patterns/controles_declarativos.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// Creates a sheet owned by the tab set and appends it as a tab.
QWidget* novaFolha(QTabWidget& conjunto, const char* nome, const char* legenda) {
    auto* folha = new QWidget(&conjunto);
    folha->setObjectName(TextoUtf8(nome));
    conjunto.addTab(folha, TextoUtf8(legenda));
    return folha;
}

// Without scroll buttons the tab bar must fit every caption, so no tab is ever hidden behind
// arrows.
QTabWidget* novoConjunto(QWidget& pai, const char* nome) {
    auto* conjunto = new QTabWidget(&pai);
    conjunto->setObjectName(TextoUtf8(nome));
    // Every page's tab in sight.
    conjunto->setUsesScrollButtons(false);
    return conjunto;
}

// A page set of the page itself: as tall as its tallest page, no more.
QTabWidget* novoConjuntoExterno(QWidget& pai, const char* nome) {
    QTabWidget* conjunto = novoConjunto(pai, nome);
    conjunto->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    return conjunto;
}

// Rows span columns 1 to 3 after a label in column 0. Stretching column 3 gives it the spare
// width.
QGridLayout* novaGrade(QWidget& pai) {
    auto* grade = new QGridLayout(&pai);
    grade->setColumnStretch(3, 1);
    return grade;
}

// Free-text edits as rows of the grid, from `linha` on; returns the next free row.
int poeEdits(std::span<const EditTexto> edits, QGridLayout& grade, int linha,
             db::DataSource& fonte) {
    QWidget* pai = grade.parentWidget();
    for (const EditTexto& declarado : edits) {
        framework::DBEdit* edit = CriaEditTexto(declarado, fonte, pai);
        QLabel* rotulo = CriaRotulo(declarado.legenda, pai);
        rotulo->setBuddy(edit);
        grade.addWidget(rotulo, linha, 0);
        grade.addWidget(edit, linha++, 1, 1, 3);
    }
    return linha;
}

// Check boxes as rows of the grid below its fields.
int poeCaixas(std::span<const CaixaMarcar> caixas, QGridLayout& grade, int linha,
              db::DataSource& fonte) {
    for (const CaixaMarcar& caixa : caixas) {
        grade.addWidget(CriaCaixaMarcar(caixa, fonte, grade.parentWidget()), linha++, 1, 1, 3);
    }
    return linha;
}

}  // namespace

// planoContasUnificado is kept as a reference, so the screen's int must outlive this page. Its
// value is read only when step 16 runs, not here.
PaginaFrete::PaginaFrete(QWidget& folha, RegistroDetalhe& registro, const int& planoContasUnificado)
    : QObject(&folha), registro_(registro), planoContasUnificado_(planoContasUnificado) {
    setObjectName(QStringLiteral("PaginaFrete"));
    // The page scrolls rather than clipping on a small screen.
    auto* rolagem = new QScrollArea(&folha);
    rolagem->setObjectName(QStringLiteral("scrFrete"));
    rolagem->setFrameShape(QFrame::NoFrame);
    QWidget* conteudo = framework::CriaConteudoRolavel(*rolagem);
    // The bills of lading and, beside them, the natures and the freight closing: the whole
    // page in sight on a laptop's screen.
    auto* lados = new QHBoxLayout(conteudo);
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(criaCtrc(*conteudo));
    esquerda->addWidget(
        CriaCaixaMarcar(frete::kControlaCtrcEmpresa, registro.FonteRegistro(), conteudo));
    esquerda->addStretch();
    auto* direita = new QVBoxLayout;
    direita->addWidget(criaOutras(*conteudo));
    direita->addStretch();
    lados->addLayout(esquerda, 1);
    lados->addLayout(direita, 1);
    auto* layoutFolha = new QVBoxLayout(&folha);
    layoutFolha->setContentsMargins(0, 0, 0, 0);
    layoutFolha->addWidget(rolagem);

    // Looked up only after the build, since these labels come from the declared fields laid out
    // above and are not created here.
    Label18 = folha.findChild<QLabel*>(QStringLiteral("Label18"));
    Label65 = folha.findChild<QLabel*>(QStringLiteral("Label65"));
    Label66 = folha.findChild<QLabel*>(QStringLiteral("Label66"));
    // Short codes: room for the descriptions in the half page.
    for (CampoCodificadoLigado* campo : campos_) campo->Codigo()->setMaximumWidth(80);
    // Created last, over the finished sheet. DBCheckBox57Click and
    // ckbCalcularTaxaEntregaSetorClick delegate to them.
    regraCte_ = new CaixaHabilitadoraLigada(frete::kRegraCte, folha, registro);
    regraTaxaEntrega_ = new CaixaHabilitadoraLigada(frete::kRegraTaxaEntrega, folha, registro);
}

// PageControl2 gets four tabs: Entradas and Saídas, each wrapping an inner tab set of two declared
// sub-pages, then Observação and CT-e. The inner sets use the plain novoConjunto without the
// Maximum height policy.
QWidget* PaginaFrete::criaCtrc(QWidget& pai) {
    gbxFreteCtrc = new QGroupBox(QStringLiteral("Frete CTRC"), &pai);
    gbxFreteCtrc->setObjectName(QStringLiteral("gbxFreteCtrc"));
    auto* layout = new QVBoxLayout(gbxFreteCtrc);
    PageControl2 = novoConjuntoExterno(*gbxFreteCtrc, "PageControl2");
    layout->addWidget(PageControl2);

    TabSheet11 = novaFolha(*PageControl2, "TabSheet11", "Entradas - CTRC");
    QTabWidget* entradas = novoConjunto(*TabSheet11, "pgcEntradasCtrc");
    (new QVBoxLayout(TabSheet11))->addWidget(entradas);
    criaSubpagina(*entradas, frete::kTitulosPagar);
    criaSubpagina(*entradas, frete::kNotasEntrada);

    TabSheet12 = novaFolha(*PageControl2, "TabSheet12", "Saídas - CTRC");
    QTabWidget* saidas = novoConjunto(*TabSheet12, "pgcSaidasCtrc");
    (new QVBoxLayout(TabSheet12))->addWidget(saidas);
    criaSubpagina(*saidas, frete::kTituloReceber);
    criaSubpagina(*saidas, frete::kNotasSaida);

    TabSheet13 = criaSubpagina(*PageControl2, frete::kObservacao);
    TabSheet14 = criaCte(*PageControl2);
    return gbxFreteCtrc;
}

QWidget* PaginaFrete::criaOutras(QWidget& pai) {
    PageControl10 = novoConjuntoExterno(pai, "PageControl10");
    tabNaturezaOperacaoCTRC = criaSubpagina(*PageControl10, frete::kNaturezaCtrc);
    tabNaturezaOperacaoNotaEntrada = criaSubpagina(*PageControl10, frete::kNaturezaNotaEntrada);
    tabFechamentoFreteVenda = criaFechamento(*PageControl10);
    return PageControl10;
}

// Coded fields start at row 0, then edits and boxes follow on the next free rows, and the row
// after the last one stretches. Example: fields ending at row 3, one edit and two boxes use rows
// 3, 4 and 5, with the stretch on 6. The coded fields are appended to campos_.
QWidget* PaginaFrete::criaSubpagina(QTabWidget& conjunto, const frete::Subpagina& declarada) {
    QWidget* folha = novaFolha(conjunto, declarada.nome, declarada.legenda);
    QGridLayout* grade = novaGrade(*folha);
    db::DataSource& fonte = registro_.FonteRegistro();
    int linha = PoeCamposCodificados(declarada.campos, *grade, 0, registro_, campos_);
    linha = poeEdits(declarada.edits, *grade, linha, fonte);
    linha = poeCaixas(declarada.caixas, *grade, linha, fonte);
    grade->setRowStretch(linha, 1);
    return folha;
}

// The switch on top, then GroupBox25 with the edits, the environment radio group, the DACTE box
// and a nested series group, then a panel with the emitter's coded fields followed by the
// validation boxes.
QWidget* PaginaFrete::criaCte(QTabWidget& conjunto) {
    QWidget* folha = novaFolha(conjunto, "TabSheet14", "CT-e");
    db::DataSource& fonte = registro_.FonteRegistro();
    auto* coluna = new QVBoxLayout(folha);
    DBCheckBox57 = CriaCaixaMarcar(frete::kUtilizaCte, fonte, folha);
    coluna->addWidget(DBCheckBox57);

    GroupBox25 = new QGroupBox(folha);
    GroupBox25->setObjectName(QStringLiteral("GroupBox25"));
    QGridLayout* grade = novaGrade(*GroupBox25);
    int linha = poeEdits(frete::kEditsCte, *grade, 0, fonte);
    grade->addWidget(CriaGrupoRadio(frete::kAmbienteCte, fonte, GroupBox25), linha++, 1, 1, 3);
    grade->addWidget(CriaCaixaMarcar(frete::kImprimeDacte, fonte, GroupBox25), linha++, 1, 1, 3);
    auto* serie = new QGroupBox(QStringLiteral("Série Frete CT-e"), GroupBox25);
    serie->setObjectName(QStringLiteral("gbxSerieFreteCte"));
    // A one-element span reuses poeEdits for the series edit inside the series group's own grid.
    poeEdits({&frete::kSerieCte, 1}, *novaGrade(*serie), 0, fonte);
    grade->addWidget(serie, linha++, 1, 1, 3);
    coluna->addWidget(GroupBox25);

    auto* outros = new QWidget(folha);
    outros->setObjectName(QStringLiteral("pnlEmitenteCte"));
    QGridLayout* gradeOutros = novaGrade(*outros);
    // Zero margins so the panel adds no inset of its own inside the sheet's column.
    gradeOutros->setContentsMargins(0, 0, 0, 0);
    linha = PoeCamposCodificados(frete::kCamposCte, *gradeOutros, 0, registro_, campos_);
    poeCaixas(frete::kValidacoesCte, *gradeOutros, linha, fonte);
    coluna->addWidget(outros);
    coluna->addStretch();
    return folha;
}

// Boxes stacked first, then the coded-field panel, then GroupBox7, where the fee box spans row 0
// and its coded fields start on row 1, then the auto-text panel. Every coded field here also lands
// in campos_.
QWidget* PaginaFrete::criaFechamento(QTabWidget& conjunto) {
    QWidget* folha = novaFolha(conjunto, "tabFechamentoFreteVenda", "Fechamento Frete de Venda");
    db::DataSource& fonte = registro_.FonteRegistro();
    auto* coluna = new QVBoxLayout(folha);
    for (const CaixaMarcar& caixa : frete::kCaixasFechamento) {
        coluna->addWidget(CriaCaixaMarcar(caixa, fonte, folha));
    }
    auto* campos = new QWidget(folha);
    campos->setObjectName(QStringLiteral("pnlFechamentoFrete"));
    QGridLayout* grade = novaGrade(*campos);
    grade->setContentsMargins(0, 0, 0, 0);
    PoeCamposCodificados(frete::kCamposFechamento, *grade, 0, registro_, campos_);
    coluna->addWidget(campos);

    GroupBox7 = new QGroupBox(folha);
    GroupBox7->setObjectName(QStringLiteral("GroupBox7"));
    QGridLayout* gradeTaxa = novaGrade(*GroupBox7);
    ckbCalcularTaxaEntregaSetor = CriaCaixaMarcar(frete::kTaxaEntregaSetor, fonte, GroupBox7);
    gradeTaxa->addWidget(ckbCalcularTaxaEntregaSetor, 0, 0, 1, 4);
    PoeCamposCodificados(frete::kCamposTaxaEntrega, *gradeTaxa, 1, registro_, campos_);
    coluna->addWidget(GroupBox7);

    auto* autoTexto = new QWidget(folha);
    autoTexto->setObjectName(QStringLiteral("pnlAutoTextoEmail"));
    QGridLayout* gradeAutoTexto = novaGrade(*autoTexto);
    gradeAutoTexto->setContentsMargins(0, 0, 0, 0);
    PoeCamposCodificados(frete::kCamposAutoTexto, *gradeAutoTexto, 0, registro_, campos_);
    coluna->addWidget(autoTexto);
    coluna->addStretch();
    return folha;
}

// Searches campos_, so it finds only fields already laid out by the builders.
CampoCodificadoLigado* PaginaFrete::Campo(const char* coluna) const {
    return CampoDaColuna(campos_, coluna);
}

void PaginaFrete::DBCheckBox57Click() {
    regraCte_->Click();
}

void PaginaFrete::ckbCalcularTaxaEntregaSetorClick() {
    regraTaxaEntrega_->Click();
}

// Any nonzero setting selects the "Conta Contábil" captions; zero selects the "Empenho" ones.
void PaginaFrete::aplicaPlanoContas() {
    const bool unificado = planoContasUnificado_ != 0;
    Label18->setText(unificado ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    Label65->setText(unificado ? QStringLiteral("Conta Contábil Dentro do Estado")
                               : QStringLiteral("Empenho Dentro do Estado"));
    Label66->setText(unificado ? QStringLiteral("Conta Contábil Fora do Estado")
                               : QStringLiteral("Empenho Fora do Estado"));
}

// Registers steps 5, 7, 16 and 30, which run the CT-e rule, bring "Entradas - CTRC" to the front,
// set the captions and run the delivery-fee rule.
void PaginaFrete::ContribuiExibicao(SequenciaPassos& passos) {
    passos.Adiciona(5, "Frete: grupo do CT-e", [this] { DBCheckBox57Click(); });
    passos.Adiciona(7, "Frete: sub-página Entradas - CTRC",
                    [this] { PageControl2->setCurrentWidget(TabSheet11); });
    passos.Adiciona(16, "Frete: legendas das contas", [this] { aplicaPlanoContas(); });
    passos.Adiciona(30, "Frete: taxa de entrega por setor",
                    [this] { ckbCalcularTaxaEntregaSetorClick(); });
}

}  // namespace korva::parametros
