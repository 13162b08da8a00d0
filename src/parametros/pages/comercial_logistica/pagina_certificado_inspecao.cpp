/*
 * Builds the certificate page inside the given sheet with two groups. The print-settings group has
 * edits and check boxes bound directly to the parameters record's columns. The observations group
 * shows the company's rows of PARAMETROS_OBS_CERTIFICADO through a linked companion grid. Adding,
 * modifying and deleting go through the dialog handed over by DefineDialogo, which the grid reads
 * through its Dialogo callback at each use. After every dialog action, and as step 12 of the
 * screen's display sequence, the grid is reopened with the record's company.
 */
#include "parametros/pages/comercial_logistica/pagina_certificado_inspecao.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "db/field.h"
#include "db/query.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/db_grid.h"
#include "framework/forms/detail_grid.h"
#include "framework/handler_guard.h"
#include "parametros/detail/sequencia_passos.h"
#include "parametros/patterns/controles_declarativos.h"
#include "parametros/patterns/grade_companheira.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// :CODIGO_EMPRESA is bound from the record, so the grid lists only the current company's
// observations, ordered by id. New rows take their id from the sequence.
const GradeCompanheira kObservacoes = {
    .query = "Q_Certificado_Inspecao",
    .sql =
        "SELECT /*PRG#4512*/ C.ID_PARAMETROS_OBS_CERTIFICADO, C.CODIGO_EMPRESA, "
        "C.OBSERVACAO_GERAL, C.OBSERVACAO_CORPO, SUBSTR(C.OBSERVACAO_CORPO, 1, 250) "
        "OBSERVACAO_CORPO_LISTA FROM "
        "KORVA_VEN.PARAMETROS_OBS_CERTIFICADO C WHERE C.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
        "/* Clausula ORDER BY */\n"
        "ORDER BY C.ID_PARAMETROS_OBS_CERTIFICADO",
    .tabela = "KORVA_VEN.PARAMETROS_OBS_CERTIFICADO",
    .colunaId = "ID_PARAMETROS_OBS_CERTIFICADO",
    .sequencia = "KORVA_VEN.SQ_PARAMETROS_OBS_CERTIFICADO",
    .parametroEmpresa = "",
    // The list shows the body's first 250 characters; the dialog reads and writes it whole.
    .colunasDescricao = {"OBSERVACAO_CORPO_LISTA"},
    .colunas = {{"ID_PARAMETROS_OBS_CERTIFICADO", "Código"},
                {"OBSERVACAO_GERAL", "Observação Geral"},
                {"OBSERVACAO_CORPO_LISTA", "Observação Corpo"}},
    .aplicacao = AplicacaoGrade::NaGravacao,  // the dialog's save writes the row
    .ordenaPeloTitulo = true,
};

// Two switches of the record, added in this order under the row of edits in the print group.
const CaixaMarcar kCaixas[] = {
    {"INFORMAR_NUMERO_SIF", "chkInformarNumeroSif", "Informar número SIF"},
    {"IMP_DT_PROD_VAL_TP_CONSERVACAO", "chkImpDtProdValTpConservacao",
     "Imprimir Data Produção / Validade Separada por Tipo de Conservação"},
};
// Numeric edits bound to their columns, placed after Série on the same row, with their legends as
// labels.
const EditNumero kGraus{"GRAUS_CERTIFICADO", "edtGrausCertificado", "Graus"};
const EditNumero kVias{"VIAS_CERTIFICADO", "edtViasCertificado", "Nº de Vias"};

// A text-only tool button, owned by the given parent. The minimum width of 80 keeps Adiciona,
// Modifica and Exclui aligned in the button column.
QToolButton* botao(const char* nome, const char* texto, QWidget* pai) {
    auto* button = new QToolButton(pai);
    button->setObjectName(QString::fromUtf8(nome));
    button->setText(QString::fromUtf8(texto));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMinimumWidth(80);
    return button;
}

}  // namespace

PaginaCertificadoInspecao::PaginaCertificadoInspecao(QWidget& folha, RegistroDetalhe& registro)
    : QObject(&folha), registro_(registro) {
    setObjectName(QStringLiteral("PaginaCertificadoInspecao"));
    // The companion grid is a child of the page and so lives as long as the page. Its Dialogo
    // callback captures this and reads dialogo_ at each call, so a dialog set later through
    // DefineDialogo is the one used.
    Q_Certificado_Inspecao = new GradeCompanheiraLigada(kObservacoes, registro, this);
    Q_Certificado_Inspecao->Dialogo = [this] { return dialogo_; };
    // Every bound control of the print group uses the record's own data source, so editing them
    // writes the parameters record itself.
    db::DataSource& fonte = registro.FonteRegistro();

    auto* impressao = new QGroupBox(QStringLiteral("Parâmetros de Impressão"), &folha);
    impressao->setObjectName(QStringLiteral("grpParametrosImpressao"));
    auto* linhaImpressao = new QHBoxLayout;
    auto* serie = new framework::DBEdit(impressao);
    serie->setObjectName(QStringLiteral("edtSerieCertificado"));
    serie->SetDataSource(&fonte);
    serie->SetDataField("SERIE_CERTIFICADO");
    serie->setMaximumWidth(80);
    linhaImpressao->addWidget(new QLabel(QStringLiteral("Série Certificado"), impressao));
    linhaImpressao->addWidget(serie);
    // Adds a label and then an edit for each number, giving the row order Série, Graus, Vias. The
    // stretch after them keeps the row packed to the left.
    for (const EditNumero* numero : {&kGraus, &kVias}) {
        framework::DBEdit* edit = CriaEditNumero(*numero, fonte, impressao);
        edit->setMaximumWidth(80);
        linhaImpressao->addWidget(new QLabel(TextoUtf8(numero->legenda), impressao));
        linhaImpressao->addWidget(edit);
    }
    linhaImpressao->addStretch();
    auto* colunaImpressao = new QVBoxLayout(impressao);
    colunaImpressao->addLayout(linhaImpressao);
    for (const CaixaMarcar& caixa : kCaixas) {
        colunaImpressao->addWidget(CriaCaixaMarcar(caixa, fonte, impressao));
    }

    auto* observacoes = new QGroupBox(QStringLiteral("Observações"), &folha);
    observacoes->setObjectName(QStringLiteral("grpObservacoes"));
    auto* linha = new QHBoxLayout(observacoes);
    framework::DBGrid* grade =
        Q_Certificado_Inspecao->CriaGrade(observacoes, QStringLiteral("DBGrid3"));
    // Every title readable: the columns share the width.
    grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Stretch factor 1 gives the grid all spare width of the row; the button column keeps only its
    // own width.
    linha->addWidget(grade, 1);
    auto* botoes = new QVBoxLayout;
    btnAdiciona = botao("btnAdiciona", "Adiciona", observacoes);
    btnModifica = botao("btnModifica", "Modifica", observacoes);
    btnExclui = botao("btnExclui", "Exclui", observacoes);
    for (QToolButton* b : {btnAdiciona, btnModifica, btnExclui}) botoes->addWidget(b);
    botoes->addStretch();
    linha->addLayout(botoes);

    // liga connects a button's click to one of the page's click methods, run through
    // framework::RunHandler.
    auto liga = [this](QToolButton* b, void (PaginaCertificadoInspecao::*acao)()) {
        connect(b, &QToolButton::clicked, this,
                [this, acao] { framework::RunHandler([this, acao] { (this->*acao)(); }); });
    };
    liga(btnAdiciona, &PaginaCertificadoInspecao::btnAdicionaClick);
    liga(btnModifica, &PaginaCertificadoInspecao::btnModificaClick);
    liga(btnExclui, &PaginaCertificadoInspecao::btnExcluiClick);
    // A double click takes the same path as Modifica.
    connect(grade, &QAbstractItemView::doubleClicked, this,
            [this] { framework::RunHandler([this] { btnModificaClick(); }); });
    // The context menu clicks the buttons that are enabled.
    const struct {
        const char* texto;
        QKeySequence tecla;
        QToolButton* alvo;
    } itens[] = {{"Ad&iciona", QKeySequence(Qt::Key_Insert), btnAdiciona},
                 {"Modi&fica", QKeySequence(Qt::Key_Return), btnModifica},
                 {"Excl&ui", QKeySequence(Qt::CTRL | Qt::Key_Delete), btnExclui}};
    // Each action is attached to the grid with a WidgetShortcut context, so Insert, Return and
    // Ctrl+Delete act only while the grid has focus. An action clicks its button only while the
    // button is enabled, so a disabled button also disables its shortcut and menu item.
    for (const auto& item : itens) {
        auto* acao = new QAction(QString::fromUtf8(item.texto), grade);
        acao->setShortcut(item.tecla);
        acao->setShortcutContext(Qt::WidgetShortcut);
        QToolButton* alvo = item.alvo;
        connect(acao, &QAction::triggered, this, [alvo] {
            if (alvo->isEnabled()) alvo->click();
        });
        grade->addAction(acao);
    }
    // ActionsContextMenu shows the three actions above as the grid's right-click menu.
    grade->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto* layout = new QVBoxLayout(&folha);
    layout->addWidget(impressao);
    // Stretch 1 makes the observations group take the sheet's spare height; the print group keeps
    // its own height.
    layout->addWidget(observacoes, 1);
}

PaginaCertificadoInspecao::~PaginaCertificadoInspecao() = default;

// Only stores the pointer. The default destructor does not delete it.
void PaginaCertificadoInspecao::DefineDialogo(framework::TCF_DetailGridXE* dialogo) {
    dialogo_ = dialogo;
}

void PaginaCertificadoInspecao::btnAdicionaClick() {
    // The observation belongs to a stored company: a record never saved is saved first.
    registro_.GravaRegistroNovo();
    Q_Certificado_Inspecao->IncluiPorDialogo();
    // Reopening with the company makes the list show the row the dialog wrote, with its
    // 250-character excerpt computed by the query.
    Q_Certificado_Inspecao->ReabreComEmpresa();
}

// Edits the grid's current row through the dialog, then reopens the list so the change shows.
void PaginaCertificadoInspecao::btnModificaClick() {
    Q_Certificado_Inspecao->AlteraPorDialogo();
    Q_Certificado_Inspecao->ReabreComEmpresa();
}

// Deletes through the dialog, then reopens the list so the removed row disappears.
void PaginaCertificadoInspecao::btnExcluiClick() {
    Q_Certificado_Inspecao->ExcluiPorDialogo();
    Q_Certificado_Inspecao->ReabreComEmpresa();
}

// Registered as step 12 of the display sequence, so each record shown lists its own company's
// observations.
void PaginaCertificadoInspecao::ContribuiExibicao(SequenciaPassos& passos) {
    passos.Adiciona(12, "Certificado: observações",
                    [this] { Q_Certificado_Inspecao->ReabreComEmpresa(); });
}

}  // namespace korva::parametros
