/*
 * Builds the NF-e sub-page as three tabs inside the given sheet, binds the "Geral" controls to the
 * detail record's data source from declarative tables, and keeps their enabled state in line with
 * the record. The "Nota Fiscal Eletrônica" box drives the settings group and, through
 * VerificaTipoNF, the paper service-note box. The emitter radio writes TIPO_EMISSOR after a
 * confirmation, and TravaAmbienteEmissor locks production and the Korva emitter on saved records.
 * The page hooks these into the shared show and save sequences, whose steps call back into this
 * object, so the controls must exist before any step runs.
 */
#include "parametros/pages/faturamento_frete/faturamento_nfe.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "db/field.h"
#include "db/query.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/db_radio_group.h"
#include "framework/handler_guard.h"
#include "framework/message_box.h"
#include "parametros/detail/sequencia_passos.h"
#include "parametros/patterns/controles_declarativos.h"
#include "parametros/patterns/grade_companheira.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// Rows 1 to 4 of the settings grid, below "Destino", in this order; only the port edit sets a
// maximum, of 6.
const EditTexto kEdits[] = {
    {.coluna = "VERSAO_XML_NFE", .nome = "DBEdit68", .legenda = "Versão XML", .largura = 160},
    {.coluna = "VERSAO_PROCESSO_EMISSAO_NFE",
     .nome = "DBEdit70",
     .legenda = "Versão proc.",
     .largura = 160},
    {.coluna = "IP_NFE", .nome = "DBEdit72", .legenda = "IP", .largura = 160},
    {.coluna = "PORTA_NFE", .nome = "DBEdit73", .legenda = "Porta", .largura = 160, .maximo = 6},
};

// Placed above the settings group and outside it, so it stays usable when DBCheckBox47Click
// disables the group.
const CaixaMarcar kUtilizaNfe{"UTILIZA_NFE", "DBCheckBox47", "Nota Fiscal Eletrônica"};

// Laid side by side under the grid; each item's second string is the value stored. Item 0 of
// cxDBRadioGroup4 is "1 - Korva", which cxDBRadioGroup4Click relies on.
const GrupoRadio kRadios[] = {
    {"IDENTIFICACAO_AMBIENTE_NFE",
     "cxDBRadioGroup1",
     "Identificação Ambiente",
     2,
     {{"1 - Produção", "1"}, {"2 - Homologação", "2"}}},
    {"FORMATO_IMPRESSAO_DANFE",
     "cxDBRadioGroup2",
     "Formato DANFE",
     2,
     {{"1 - Retrato", "1"}, {"2 - Paisagem", "2"}}},
    {"TIPO_EMISSOR", "cxDBRadioGroup4", "Emissor", 2, {{"1 - Korva", "1"}, {"2 - Sefaz", "2"}}},
};

// CB_Imprime_NSServicoFormulario and DBCheckBox12 are looked up later by object name, so these
// names must stay as written.
const CaixaMarcar kCaixas[] = {
    {"IMPRIME_DANFE_CONFERENCIA", "DBCheckBox54", "Imprime DANFE Conferência"},
    {"IMPRIME_NOTA_AVULSA_PAPEL", "CB_Imprime_NSServicoFormulario",
     "Imprimir Nota Saída Serviço em Formulário"},
    {"NFE_TARJA_CANCELADA", "CB_IMPRIMIR_TARJA_NFE_CANCELADA", "Imprimir Tarja de NFe Cancelada"},
    {"IMPRIME_DOCUMENTO_PDF", "CB_IMPRIMIR_DODUMENTO_PDF", "Imprimir NFe - Formato PDF",
     "Será gerado um arquivo PDF e impresso na impressora padrão"},
    {"NAO_ENVIAR_TRANSP_OP_INTERMUN", "DBCheckBox12",
     "Não enviar grupo Transporte nas operações Intermunicipais"},
    {"PERMITE_CONTIGENCIA_FSDA", "DBCheckBox2", "Permite utilizar contingência FSDA"},
};

// True only when the record query is open, has the column, and holds a non-null value equal to 1;
// a closed query, a missing column or NULL all give false. For IDENTIFICACAO_AMBIENTE_NFE, 1 is "1
// - Produção"; for TIPO_EMISSOR it is "1 - Korva".
bool valorUm(const RegistroDetalhe& registro, const char* coluna) {
    const db::Query& query = registro.Registro();
    if (!query.Active()) return false;
    const db::Field* campo = query.FindField(coluna);
    return campo && !campo->IsNull() && campo->AsFloat() == 1;
}

}  // namespace

// Parented to the sheet, so the object lives and dies with it; PageControl5 is created before the
// three builders because each parents its sheet to it.
FaturamentoNfe::FaturamentoNfe(QWidget& folha, RegistroDetalhe& registro)
    : QObject(&folha), registro_(registro) {
    setObjectName(QStringLiteral("FaturamentoNfe"));
    auto* coluna = new QVBoxLayout(&folha);
    coluna->setContentsMargins(0, 0, 0, 0);
    PageControl5 = new QTabWidget(&folha);
    PageControl5->setObjectName(QStringLiteral("PageControl5"));
    TabSheet21 = criaGeral();
    TabSheet22 = criaContingencia();
    TabSheet3 = criaAutorizacoesXml();
    PageControl5->addTab(TabSheet21, QStringLiteral("Geral"));
    PageControl5->addTab(TabSheet22, QStringLiteral("Autorização Pedido Contingência"));
    PageControl5->addTab(TabSheet3, QStringLiteral("Autorização Download XML"));
    coluna->addWidget(PageControl5);
}

QWidget* FaturamentoNfe::criaGeral() {
    auto* folha = new QWidget(PageControl5);
    folha->setObjectName(QStringLiteral("TabSheet21"));
    db::DataSource& fonte = registro_.FonteRegistro();
    auto* coluna = new QVBoxLayout(folha);
    DBCheckBox47 = CriaCaixaMarcar(kUtilizaNfe, fonte, folha);
    coluna->addWidget(DBCheckBox47);
    GroupBox17 = new QGroupBox(folha);
    GroupBox17->setObjectName(QStringLiteral("GroupBox17"));
    auto* grupo = new QVBoxLayout(GroupBox17);
    auto* grade = new QGridLayout;
    DBEdit69 = new framework::DBEdit(GroupBox17);
    DBEdit69->setObjectName(QStringLiteral("DBEdit69"));
    DBEdit69->SetDataSource(&fonte);
    DBEdit69->SetDataField("PASTA_DESTINO_NFE");
    SpeedButton35 = new QToolButton(GroupBox17);
    SpeedButton35->setObjectName(QStringLiteral("SpeedButton35"));
    SpeedButton35->setText(QStringLiteral("..."));
    // Row 0 holds the folder: the edit spans columns 1 to 3 and the chooser sits in column 4.
    // Column 3 stretches, so the short edits in column 1 keep their width.
    grade->addWidget(CriaRotulo("Destino", GroupBox17), 0, 0);
    grade->addWidget(DBEdit69, 0, 1, 1, 3);
    grade->addWidget(SpeedButton35, 0, 4);
    int linha = 1;
    for (const EditTexto& item : kEdits) {
        auto* edit = CriaEditTexto(item, fonte, GroupBox17);
        auto* rotulo = CriaRotulo(item.legenda, GroupBox17);
        rotulo->setBuddy(edit);
        grade->addWidget(rotulo, linha, 0);
        grade->addWidget(edit, linha, 1);
        ++linha;
    }
    grade->setColumnStretch(3, 1);
    grupo->addLayout(grade);
    auto* radios = new QHBoxLayout;
    for (const GrupoRadio& radio : kRadios) {
        radios->addWidget(CriaGrupoRadio(radio, fonte, GroupBox17));
    }
    grupo->addLayout(radios);
    // The radio groups and boxes come from the declarative helpers, so the members are recovered
    // by object name; a renamed table entry would leave these pointers null.
    cxDBRadioGroup1 = GroupBox17->findChild<framework::DBRadioGroup*>("cxDBRadioGroup1");
    cxDBRadioGroup4 = GroupBox17->findChild<framework::DBRadioGroup*>("cxDBRadioGroup4");
    for (const CaixaMarcar& caixa : kCaixas) {
        grupo->addWidget(CriaCaixaMarcar(caixa, fonte, GroupBox17));
    }
    CB_Imprime_NSServicoFormulario =
        GroupBox17->findChild<framework::DBCheckBox*>("CB_Imprime_NSServicoFormulario");
    coluna->addWidget(GroupBox17);
    coluna->addStretch();

    // Any change of the NF-e box's checked state reruns the group and paper-note rules.
    connect(DBCheckBox47, &QCheckBox::toggled, this, [this] { DBCheckBox47Click(); });
    // Clicking the intermunicipal transport box also runs DBCheckBox47Click, inside RunHandler.
    auto* transporte = GroupBox17->findChild<framework::DBCheckBox*>("DBCheckBox12");
    connect(transporte, &QAbstractButton::clicked, this,
            [this] { framework::RunHandler([this] { DBCheckBox47Click(); }); });
    // Queued: the group writes the clicked item's value first, then the rule asks.
    connect(
        cxDBRadioGroup4->Button(0), &QAbstractButton::clicked, this,
        [this] { framework::RunHandler([this] { cxDBRadioGroup4Click(); }); },
        Qt::QueuedConnection);
    LigaClique(*SpeedButton35, *this, [this] { SpeedButton35Click(); });
    return folha;
}

void FaturamentoNfe::DBCheckBox47Click() {
    // Disabling GroupBox17 disables every control inside it, including the print boxes that
    // VerificaTipoNF then adjusts.
    GroupBox17->setEnabled(DBCheckBox47->isChecked());
    VerificaTipoNF();
}

void FaturamentoNfe::VerificaTipoNF() {
    // The environment is read from the record, not from the radio. Example: NF-e checked with
    // environment 2 (homologação) falls through and disables the box.
    if (DBCheckBox47->isChecked() && valorUm(registro_, "IDENTIFICACAO_AMBIENTE_NFE")) {
        CB_Imprime_NSServicoFormulario->setEnabled(true);
        return;
    }
    CB_Imprime_NSServicoFormulario->setEnabled(false);
    // Unchecked in the record too; a record already at 0 is left untouched.
    if (CB_Imprime_NSServicoFormulario->isChecked() && registro_.EmEdicao()) {
        registro_.Escreve("IMPRIME_NOTA_AVULSA_PAPEL", db::Value(0));
    }
}

void FaturamentoNfe::cxDBRadioGroup4Click() {
    // Goes on only while item 0, "1 - Korva", is the selection when the queued call arrives.
    if (cxDBRadioGroup4->ItemIndex() != 0) return;
    const auto resposta = framework::Confirma(
        QStringLiteral("Uma vez escolhido Emissor Korva, não será possível voltar para Emissor "
                       "Sefaz.\rDeseja Continuar?"));
    // Confirmed, 1 is written and the group is disabled for the rest of this display. Refused, 2
    // is written so the record returns to Sefaz.
    if (resposta == QMessageBox::Yes) {
        registro_.Escreve("TIPO_EMISSOR", db::Value(1));
        cxDBRadioGroup4->setEnabled(false);
        return;
    }
    registro_.Escreve("TIPO_EMISSOR", db::Value(2));
}

void FaturamentoNfe::SpeedButton35Click() {
    // Outside edit or insert the chooser does not open, so nothing is written to a browsed record.
    if (!registro_.EmEdicao()) return;
    QString inicio = DBEdit69->text().trimmed();
    // An empty field starts the dialog in the application's folder.
    if (inicio.isEmpty()) inicio = QCoreApplication::applicationDirPath();
    const QString pasta = QFileDialog::getExistingDirectory(
        DBEdit69->window(), QStringLiteral("Destino"), inicio, QFileDialog::ShowDirsOnly);
    // A cancelled dialog returns an empty string and leaves the field unchanged.
    if (pasta.isEmpty()) return;
    registro_.Escreve("PASTA_DESTINO_NFE", db::Value(pasta.toStdString()));
}

// On saved records this only locks: a value other than 1 leaves a group as it was, and no group is
// enabled again here, so an earlier lock stays.
void FaturamentoNfe::TravaAmbienteEmissor() {
    // A new record has saved nothing yet: it chooses freely before its first save.
    if (registro_.Inserindo()) {
        cxDBRadioGroup1->setEnabled(true);
        cxDBRadioGroup4->setEnabled(true);
        return;
    }
    if (valorUm(registro_, "IDENTIFICACAO_AMBIENTE_NFE")) cxDBRadioGroup1->setEnabled(false);
    if (valorUm(registro_, "TIPO_EMISSOR")) cxDBRadioGroup4->setEnabled(false);
}

// Adiciona takes a number and a label per step. Step 5 applies the NF-e box rules, 12 reopens both
// lists for the company, 19 locks environment and emitter, and 21 returns to the Geral tab. The
// lambdas capture this, so the steps must not run after the object is destroyed.
void FaturamentoNfe::ContribuiExibicao(SequenciaPassos& passos) {
    passos.Adiciona(5, "Faturamento: VerificaTipoNF e grupo da NF-e",
                    [this] { DBCheckBox47Click(); });
    passos.Adiciona(12, "Faturamento: contingência e autorizações de download do XML",
                    [this] { AbreListas(); });
    passos.Adiciona(19, "Faturamento: ambiente e emissor da NF-e",
                    [this] { TravaAmbienteEmissor(); });
    passos.Adiciona(21, "Faturamento: sub-página Geral da NF-e",
                    [this] { PageControl5->setCurrentWidget(TabSheet21); });
}

// On save, step 8 posts a contingency row still being added, so typed data reaches the database
// along with the record.
void FaturamentoNfe::ContribuiGravacao(SequenciaPassos& passos) {
    passos.Adiciona(8, "Faturamento: contingência da NF-e em inclusão",
                    [this] { GravaContingenciaPendente(); });
}

}  // namespace korva::parametros
