/*
 * Binds the declared hour edits found among a page's children to their text columns and runs their
 * exit rule. The rule keeps the text column and the fraction-of-day column in step.
 */
#include "parametros/jobs/edicao_hora.h"

#include <QRegularExpression>

#include "db/abort.h"
#include "db/field.h"
#include "db/query.h"
#include "framework/controls/db_edit.h"
#include "framework/message_box.h"
#include "parametros/jobs/hora_dia.h"
#include "parametros/jobs/tipos_job.h"

namespace korva::parametros {

void LigaEdicaoHora(framework::DBEdit& edit, const EdicaoHora& edicao) {
    edit.SetEditMask(QString::fromUtf8(kMascaraHora));
    // The lambda holds references, so the EdicaoHora entry must live as long as the edit.
    edit.OnExit = [&edit, &edicao](QWidget*) { SaiEdicaoHora(edit, edicao); };
}

void LigaEdicoesHora(QWidget& pagina, db::DataSource& registro) {
    for (const EdicaoHora& edicao : EdicoesHora()) {
        auto* edit = pagina.findChild<framework::DBEdit*>(QString::fromUtf8(edicao.objectName));
        // Declared edits missing from this page are skipped, so one list serves pages that hold
        // only some of them.
        if (!edit) continue;
        edit->SetDataSource(&registro);
        edit->SetDataField(edicao.colunaTexto);
        LigaEdicaoHora(*edit, edicao);
    }
}

namespace {

// An edit left empty keeps no hour: both columns become null, so the rules that require an
// hour see that none was given (and no job runs at midnight for it).
void limpaHora(framework::DBEdit& edit, const EdicaoHora& edicao) {
    db::Field* campoTexto = edit.Field();
    if (!campoTexto) return;
    db::Query& registro = campoTexto->DataSet();
    db::Field& campoHora = registro.FieldByName(edicao.colunaHora);
    // With nothing to clear, the record is not put into edit and stays unmodified.
    if (campoTexto->IsNull() && campoHora.IsNull()) return;
    if (registro.State() == db::DataSetState::Browse) registro.Edit();
    if (!campoTexto->IsNull()) campoTexto->Clear();
    if (!campoHora.IsNull()) campoHora.Clear();
}

}  // namespace

void SaiEdicaoHora(framework::DBEdit& edit, const EdicaoHora& edicao) {
    // A mask holding only blanks and the separator counts as left empty.
    if (!edit.displayText().contains(QRegularExpression(QStringLiteral("[0-9]")))) {
        limpaHora(edit, edicao);
        return;
    }
    QString texto = edit.displayText();
    // Example: "08:3_" becomes "08:30". A half-typed "8_:30" becomes "80:30", which HoraValida
    // then refuses.
    texto.replace(u'_', u'0');
    edit.setText(texto);
    const std::string hora = texto.toStdString();
    if (!HoraValida(hora)) {
        framework::MensagemAviso(QStringLiteral("Atenção! Hora Inválida. Por favor verifique."));
        // Aborting after the warning stops the rule before the record is put into edit.
        db::Abort();
    }
    db::Field* campoTexto = edit.Field();
    if (!campoTexto) return;
    db::Query& registro = campoTexto->DataSet();
    if (registro.State() == db::DataSetState::Browse) registro.Edit();
    // Writing only on a change avoids marking the record modified on a mere exit.
    if (campoTexto->AsString() != hora) campoTexto->SetAsString(hora);
    db::Field& campoHora = registro.FieldByName(edicao.colunaHora);
    const double fracao = HoraParaFracaoDia(hora);
    // The tolerance keeps a stored fraction of the same minute from being rewritten.
    if (campoHora.IsNull() || HorasDiferem(fracao, campoHora.AsFloat()))
        campoHora.SetAsFloat(fracao);
}

}  // namespace korva::parametros
