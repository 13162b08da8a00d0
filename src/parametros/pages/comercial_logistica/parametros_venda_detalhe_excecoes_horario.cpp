/*
 * Builds the detail dialog that edits one row of the typing-hour exceptions: a user edit with a
 * lookup button, and two hour edits, all bound to the data source passed in. The lookup button and
 * the edit's exit both end in edtUsuarioExit. That method checks the name against the employee
 * table and writes the found user name into USUARIO, first putting a browsed row into edit.
 */
#include "parametros/pages/comercial_logistica/parametros_venda_detalhe_excecoes_horario.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "db/abort.h"
#include "db/field.h"
#include "db/query.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/db_hora_edit.h"
#include "framework/handler_guard.h"
#include "framework/lookup/pesquisa_global.h"
#include "framework/message_box.h"
#include "module/routines.h"

namespace korva::parametros {

namespace {

// The lookup text is split around the company code, which btnUsuarioClick puts between the two
// parts. The closing part leaves out users that already have an exception, whatever its company.
constexpr const char* kTextoUsuarios =
    "SELECT F.USERNAME \"Usuário\" FROM KORVA_RH.FUNCIONARIO F WHERE F.USERNAME IS NOT NULL AND "
    "F.CODIGO_EMPRESA = ";
constexpr const char* kTextoUsuariosFim =
    "  AND NOT EXISTS(SELECT 1 FROM KORVA_VEN.USUARIO_EXCECAO_HORARIO UE WHERE UE.USUARIO = "
    "F.USERNAME)";

}  // namespace

TF_ParametrosVendaDetalheExcecoesHorario::TF_ParametrosVendaDetalheExcecoesHorario(
    QWidget* parent, db::DataSource& fonte, framework::TF_PesquisaGlobalXE& pesquisa)
    : TCF_DetailGridXE(parent), pesquisa_(pesquisa) {
    setObjectName(QStringLiteral("TF_ParametrosVendaDetalheExcecoesHorario"));
    setWindowTitle(QString::fromUtf8(kCaptionExcecoesHorario));

    auto* painel = new QWidget(ClientArea());
    auto* grade = new QGridLayout(painel);
    edtUsuario = new framework::DBEdit(painel);
    edtUsuario->setObjectName(QStringLiteral("edtUsuario"));
    edtUsuario->SetDataSource(&fonte);
    edtUsuario->SetDataField("USUARIO");
    edtUsuario->OnExit = [this](QWidget*) { edtUsuarioExit(); };
    btnUsuario = new QToolButton(painel);
    btnUsuario->setObjectName(QStringLiteral("btnUsuario"));
    btnUsuario->setText(QStringLiteral("..."));
    // With no focus policy, clicking the button leaves the focus in the user edit, so the edit's
    // exit check does not run before the lookup.
    btnUsuario->setFocusPolicy(Qt::NoFocus);
    connect(btnUsuario, &QToolButton::clicked, this,
            [this] { framework::RunHandler([this] { btnUsuarioClick(); }); });
    auto* usuario = new QLabel(QStringLiteral("Usuário"), painel);
    usuario->setBuddy(edtUsuario);
    grade->addWidget(usuario, 0, 0);
    grade->addWidget(edtUsuario, 0, 1, 1, 2);
    grade->addWidget(btnUsuario, 0, 3);

    // Creates one bound hour edit with its buddy label, placing the label in column 0 and the edit
    // in column 1 of the given row.
    auto horaEdit = [&](framework::DBHoraEdit*& edit, const char* nome, const char* coluna,
                        const char* legenda, int linha) {
        edit = new framework::DBHoraEdit(painel);
        edit->setObjectName(QString::fromUtf8(nome));
        edit->SetDataSource(&fonte);
        edit->SetDataField(coluna);
        auto* label = new QLabel(QString::fromUtf8(legenda), painel);
        label->setBuddy(edit);
        grade->addWidget(label, linha, 0);
        grade->addWidget(edit, linha, 1);
    };
    horaEdit(edtHoraInicial, "edtHoraInicial", "HORARIO_INICIAL", "Hora Inicial", 1);
    horaEdit(edtHoraFinal, "edtHoraFinal", "HORARIO_FINAL", "Hora Final", 2);
    // Column 2 takes the spare width and row 3 the spare height, so the fields stay packed at the
    // top left.
    grade->setColumnStretch(2, 1);
    grade->setRowStretch(3, 1);
    ClientLayout()->addWidget(painel, 1);
    FirstTabField = edtUsuario;
    setMinimumWidth(420);
}

void TF_ParametrosVendaDetalheExcecoesHorario::btnUsuarioClick() {
    if (!MainTable) return;
    const db::Field& empresa = MainTable->FieldByName("CODIGO_EMPRESA");
    // The company as an integer: the row's own, never typed text.
    const std::string codigo =
        empresa.IsNull() ? std::string("-1") : std::to_string(empresa.AsInteger());
    const db::Value escolhido = pesquisa_.Open(kTextoUsuarios + codigo + kTextoUsuariosFim, 1, 1, 1,
                                               framework::pgWordSearch);
    if (escolhido.isNull()) return;
    // Only a browsed row is switched to edit; a row already in insert or edit is written as it
    // stands.
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    MainTable->FieldByName("USUARIO").SetAsVariant(escolhido);
    // The chosen name goes through the same check and write as a typed one.
    edtUsuarioExit();
}

void TF_ParametrosVendaDetalheExcecoesHorario::edtUsuarioExit() {
    // Spaces anywhere are removed only to test for emptiness, and an empty edit is accepted
    // without any lookup. The lookup itself uses the text trimmed at the ends only, so inner
    // spaces stay.
    const QString digitado = edtUsuario->text().simplified().remove(u' ');
    if (digitado.isEmpty()) return;
    const auto achado = module::RetornaCampo("KORVA_RH.FUNCIONARIO", "USERNAME", "USERNAME",
                                             db::Value(edtUsuario->text().trimmed().toStdString()));
    // When no employee has that user name, the error is shown and the focus is put back in the
    // edit before db::Abort is called.
    if (!achado) {
        framework::MensagemErro(QString::fromUtf8("Usuário náo encontrado, por favor verifique"));
        edtUsuario->setFocus(Qt::OtherFocusReason);
        db::Abort();
    }
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    // USUARIO receives the name as read from the employee table, not the text as typed.
    MainTable->FieldByName("USUARIO").SetAsString(*achado);
}

}  // namespace korva::parametros
