/*
 * A reprocessing dialog shaped by a Reprocessamento declaration: one masked date field per
 * declared date, and a customer code, where 0 means every customer, with a lookup and a name
 * label. On its first show the dates are filled with the declaration's initial date from the
 * server clock. Reprocessar runs any pending customer exit, checks every date, refuses the run if
 * the declaration rejects any date against today's local date, and then executes the declared
 * statement with CLIENTE and one parameter per date. A wait panel covers the fields during the
 * run. The customer exit runs on focus-out to another control, after a lookup, and in the click.
 */
#include "parametros/pages/credito_icms_devolucao/parametros_venda_detalhe_reprocessar.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "db/abort.h"
#include "db/connection.h"
#include "db/format_settings.h"
#include "db/query.h"
#include "framework/forms/toolbar_button.h"
#include "framework/handler_guard.h"
#include "framework/lookup/pesquisa_global.h"
#include "framework/message_box.h"
#include "parametros/patterns/controles_declarativos.h"

namespace korva::parametros {

namespace {

// The lookup's returned value is read as the customer code.
constexpr const char* kPesquisaClientes =
    "SELECT /*PRG#4512*/ CODIGO_CLIENTE \"Código\", RAZAO_SOCIAL \"Razão Social\", "
    "NOME_FANTAZIA \"Fantasia\" FROM KORVA_FIN.CLIENTE ORDER BY CODIGO_CLIENTE";

// Reads the trade name of one code; no row leaves the label blank.
constexpr const char* kNomeCliente =
    "SELECT /*PRG#4512*/ NOME_FANTAZIA FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = "
    ":CODIGO_CLIENTE";

QLabel* rotulo(const QString& nome, const char* texto, QWidget* pai) {
    QLabel* label = CriaRotulo(texto, pai);
    label->setObjectName(nome);
    return label;
}

// With the mask, text() of an untouched field still holds the two slashes, so emptiness is tested
// with semDigitos. The width is measured on one more digit than the mask, plus 12 pixels.
QLineEdit* editData(const char* nome, QWidget* pai) {
    auto* edit = new QLineEdit(pai);
    edit->setObjectName(QString::fromUtf8(nome));
    edit->setInputMask(QStringLiteral("99/99/9999;_"));
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    return edit;
}

// "edtDataBase" → "lblDataBase".
QString nomeDoRotulo(const char* nomeEdit) {
    QString nome = QString::fromUtf8(nomeEdit);
    if (nome.startsWith(QStringLiteral("edt"))) nome.remove(0, 3);
    return QStringLiteral("lbl") + nome;
}

// Used instead of isEmpty because masked text keeps its separators.
bool semDigitos(const QString& texto) {
    return std::none_of(texto.begin(), texto.end(), [](QChar c) { return c.isDigit(); });
}

}  // namespace

DialogoReprocessamento::DialogoReprocessamento(const Reprocessamento& declaracao,
                                               db::Connection& conexao,
                                               framework::TF_PesquisaGlobalXE& pesquisa,
                                               bool podeAlterar, module::Clocks relogios,
                                               QWidget* parent)
    : TCF_Single_FormXE(parent),
      declaracao_(declaracao),
      conexao_(conexao),
      pesquisa_(pesquisa),
      podeAlterar_(podeAlterar),
      relogios_(std::move(relogios)) {
    setObjectName(QString::fromUtf8(declaracao.classe));
    setWindowTitle(QString::fromUtf8(declaracao.legenda));
    // Placed on the toolbar before B_Sair.
    B_Reprocessar = framework::CriaBotaoAntes(
        *ToolBar1, {"B_Reprocessar", "&Reprocessar", "Reprocessar os dados informados"}, *B_Sair);
    LigaClique(*B_Reprocessar, *this, [this] { B_ReprocessarClick(); });

    auto* quadro = new QWidget(ClientArea());
    quadro->setObjectName(QStringLiteral("pnlFiltros"));
    auto* grade = new QGridLayout(quadro);
    int coluna = 0;
    // Each declared date adds a label and edit pair to row 0, so coluna ends at twice the number
    // of dates. edtDatas[i] matches declaracao.datas[i], which LeDatas and the parameters rely on.
    for (const DataReprocessamento& data : declaracao.datas) {
        grade->addWidget(rotulo(nomeDoRotulo(data.nome), data.rotulo, quadro), 0, coluna++);
        QLineEdit* edit = editData(data.nome, quadro);
        edtDatas.push_back(edit);
        grade->addWidget(edit, 0, coluna++);
    }

    grade->addWidget(rotulo(QStringLiteral("lblTituloCliente"), "Cliente", quadro), 1, 0);
    edtCliente = new QLineEdit(quadro);
    edtCliente->setObjectName(QStringLiteral("edtCliente"));
    edtCliente->setAlignment(Qt::AlignRight);
    // A whole number: the customer's code, 0 for every customer.
    edtCliente->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,10}")), this));
    // front() requires at least one declared date, and FormShow uses it too.
    edtCliente->setFixedWidth(edtDatas.front()->width());
    grade->addWidget(edtCliente, 1, 1);
    btnCliente = new QToolButton(quadro);
    btnCliente->setObjectName(QStringLiteral("btnCliente"));
    btnCliente->setText(QStringLiteral("..."));
    btnCliente->setToolTip(QStringLiteral("Pesquisa Cliente (F3)"));
    btnCliente->setFocusPolicy(Qt::NoFocus);
    LigaClique(*btnCliente, *this, [this] { btnClienteClick(); });
    grade->addWidget(btnCliente, 1, 2);
    lblCliente = new QLabel(QString::fromUtf8(kClienteTodos), quadro);
    lblCliente->setObjectName(QStringLiteral("lblCliente"));
    lblCliente->setMinimumWidth(220);
    // The name spans from column 3 to the last date column. With two dates coluna is 4, giving a
    // span of 1; with three dates it is 6, giving a span of 3.
    grade->addWidget(lblCliente, 1, 3, 1, std::max(1, coluna - 3));
    // The stretch goes to the column after the last one used, at least column 4, so extra width
    // falls to the right of the fields.
    grade->setColumnStretch(std::max(4, coluna), 1);
    ClientLayout()->addWidget(quadro);
    ClientLayout()->addStretch();

    // Over the fields, not in the layout: shown in the middle while the routine runs.
    pnlAguarde = new QFrame(this);
    pnlAguarde->setObjectName(QStringLiteral("pnlAguarde"));
    pnlAguarde->setFrameShape(QFrame::Box);
    pnlAguarde->setAutoFillBackground(true);
    QPalette branco = pnlAguarde->palette();
    branco.setColor(QPalette::Window, Qt::white);
    pnlAguarde->setPalette(branco);
    auto* aguardeLayout = new QVBoxLayout(pnlAguarde);
    aguardeLayout->setContentsMargins(24, 16, 24, 16);
    auto* aguarde = new QLabel(QStringLiteral("Reprocessando, aguarde..."), pnlAguarde);
    aguarde->setObjectName(QStringLiteral("lblAguarde"));
    QFont negrito = aguarde->font();
    negrito.setBold(true);
    aguarde->setFont(negrito);
    aguardeLayout->addWidget(aguarde);
    pnlAguarde->hide();

    edtCliente->setText(QStringLiteral("0"));
    setMinimumSize(460, 150);
}

void DialogoReprocessamento::showEvent(QShowEvent* event) {
    TCF_Single_FormXE::showEvent(event);
    // showEvent fires on every show. FormShow runs only the first time, so entries made later are
    // not reset.
    if (exibido_) return;
    exibido_ = true;
    framework::RunHandler([this] { FormShow(); });
}

void DialogoReprocessamento::FormShow() {
    // The routine writes computed data: a user without the alter right runs nothing.
    B_Reprocessar->setEnabled(podeAlterar_);
    // Only the date part of the server clock is used, and every date field gets the same initial
    // text.
    const db::DateTime dataServidor = relogios_.servidor().dateOnly();
    const QString data = QString::fromStdString(
        db::FormatDateTime("dd/mm/yyyy", declaracao_.dataInicial(dataServidor)));
    for (QLineEdit* edit : edtDatas) edit->setText(data);
    edtCliente->setText(QStringLiteral("0"));
    lblCliente->setText(QString::fromUtf8(kClienteTodos));
    edtDatas.front()->setFocus();
}

std::int64_t DialogoReprocessamento::Cliente() const {
    // Empty or unparsable text gives 0, the code for every customer.
    return db::TryStrToInt(edtCliente->text().toStdString()).value_or(0);
}

void DialogoReprocessamento::edtClienteExit() {
    const std::int64_t cliente = Cliente();
    // Normalizes the text: "007" becomes "7" and "" becomes "0".
    edtCliente->setText(QString::number(cliente));
    if (cliente == 0) {
        lblCliente->setText(QString::fromUtf8(kClienteTodos));
        return;
    }
    db::Query nome(&conexao_);
    nome.SetSQLText(kNomeCliente);
    nome.ParamByName("CODIGO_CLIENTE").SetValue(db::Value(cliente));
    nome.Open();
    // An unknown code keeps the typed number and leaves the label blank rather than showing the
    // all-customers text.
    lblCliente->setText(nome.IsEmpty() ? QString()
                                       : QString::fromStdString(nome.FieldAt(0).AsString()));
}

void DialogoReprocessamento::btnClienteClick() {
    edtCliente->setFocus();
    const db::Value escolhido = pesquisa_.Open(kPesquisaClientes, 1, 2, 3, framework::pgWordSearch);
    // A cancelled lookup leaves the field and the label as they were.
    if (escolhido.isNull()) return;
    edtCliente->setText(QString::number(escolhido.toInt()));
    // The lookup window took focus with a reason that eventFilter ignores, so the exit for the
    // chosen code runs here.
    edtClienteExit();
}

std::vector<db::DateTime> DialogoReprocessamento::LeDatas() {
    std::vector<db::DateTime> datas;
    // i indexes edtDatas and declaracao_.datas together.
    for (std::size_t i = 0; i < edtDatas.size(); ++i) {
        QLineEdit& edit = *edtDatas[i];
        const QString descricao = QString::fromUtf8(declaracao_.datas[i].descricao);
        // The routine needs a date: without one nothing runs.
        if (semDigitos(edit.text())) {
            framework::MensagemAviso(QStringLiteral("Informe ") + descricao +
                                     QStringLiteral(" para reprocessar."));
            edit.setFocus();
            db::Abort();
        }
        // Text with digits can still fail, for example a partly filled field or day 31 in a 30-day
        // month.
        const auto data = db::TryStrToDateTime(edit.text().toStdString());
        if (!data) {
            framework::MensagemAviso(edit.displayText() +
                                     QStringLiteral(" não é uma data válida. Informe ") +
                                     descricao + QStringLiteral(" para reprocessar."));
            edit.setFocus();
            db::Abort();
        }
        // The time part is dropped, so each parameter is a plain date.
        datas.push_back(data->dateOnly());
    }
    return datas;
}

void DialogoReprocessamento::B_ReprocessarClick() {
    // Repeats the check behind the disabled button for a call that reaches here another way.
    if (!podeAlterar_) return;
    // The toolbar button takes no focus: the field being left runs its exit here.
    if (focusWidget() == edtCliente) edtClienteExit();
    const std::vector<db::DateTime> datas = LeDatas();
    const db::DateTime hoje = relogios_.local().dateOnly();
    for (const db::DateTime& data : datas) {
        // One refused date aborts the whole run. The check uses the local clock, while the
        // defaults came from the server clock.
        if (declaracao_.recusada(data, hoje)) {
            framework::MensagemInformacao(QString::fromUtf8(declaracao_.mensagemRecusa));
            db::Abort();
        }
    }
    // CLIENTE comes first, then each date under its declared parameter name, in declaration order.
    std::vector<db::NamedValue> parametros{{"CLIENTE", db::Value(Cliente())}};
    for (std::size_t i = 0; i < datas.size(); ++i) {
        parametros.push_back({declaracao_.datas[i].parametro, db::Value(datas[i])});
    }
    MostraAguarde(true);
    try {
        conexao_.ExecSQL(declaracao_.instrucao, parametros);
    } catch (...) {
        MostraAguarde(false);
        throw;
    }
    MostraAguarde(false);
    framework::MensagemInformacao(QString::fromUtf8(kReprocessamentoConcluido));
}

void DialogoReprocessamento::MostraAguarde(bool visivel) {
    if (!visivel) {
        pnlAguarde->hide();
        return;
    }
    pnlAguarde->adjustSize();
    // Centers the panel in the dialog: a dialog 460 wide with a panel 200 wide puts it at x 130.
    pnlAguarde->move((width() - pnlAguarde->width()) / 2, (height() - pnlAguarde->height()) / 2);
    pnlAguarde->show();
    pnlAguarde->raise();
    // The routine holds the event loop: paint the panel before it starts.
    pnlAguarde->repaint();
}

bool DialogoReprocessamento::FormKeyPress(QKeyEvent* event) {
    // F3 opens the lookup only while the customer field has focus; click() runs btnClienteClick
    // through the connected handler.
    if (event->key() == Qt::Key_F3 && focusWidget() == edtCliente) {
        btnCliente->click();
        return true;
    }
    return TCF_Single_FormXE::FormKeyPress(event);
}

bool DialogoReprocessamento::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the customer field for another control of the dialog runs its exit; a window
    // that opens over the dialog (the lookup, a message) does not.
    if (watched == edtCliente && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(event)->reason();
        // Only other reasons, such as tab or a mouse click on another control, run the exit.
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) {
            framework::RunHandler([this] { edtClienteExit(); });
        }
    }
    // The event is passed on whether or not the exit ran.
    return TCF_Single_FormXE::eventFilter(watched, event);
}

}  // namespace korva::parametros
