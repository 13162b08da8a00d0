#include "parametros/pages/credito_icms_devolucao/credito_rotina_inadimplencia.h"

#include <QEvent>
#include <QValidator>

#include "db/abort.h"
#include "db/field.h"
#include "db/query.h"
#include "framework/controls/db_edit.h"
#include "framework/handler_guard.h"
#include "framework/message_box.h"
#include "parametros/jobs/corpo_job.h"
#include "parametros/jobs/tipos_job.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// The column that names the routine of the delinquency job.
const char* coluna() {
    return TipoJobDe('D').colunaRotina;
}

// What the user types is written in upper case, as routine names are.
class Maiusculas : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& texto, int&) const override {
        texto = texto.toUpper();
        return Acceptable;
    }
};

}  // namespace

RotinaInadimplencia::RotinaInadimplencia(framework::DBEdit& edit, RegistroDetalhe& registro)
    : QObject(&edit), edit_(edit), registro_(registro) {
    setObjectName(edit.objectName() + QStringLiteral("_Regra"));
    edit.SetDataSource(&registro.FonteRegistro());
    edit.SetDataField(coluna());
    edit.setValidator(new Maiusculas(&edit));
    edit.OnExit = [this](QWidget*) { Saida(); };
    edit.installEventFilter(this);
}

void RotinaInadimplencia::PreenchePadrao() {
    const db::Query& registro = registro_.Registro();
    if (!registro.Active() || !registro.FieldByName(coluna()).AsString().empty()) return;
    registro_.Escreve(coluna(), db::Value(kRotinaInadimplenciaPadrao));
}

void RotinaInadimplencia::Saida() {
    const std::string rotina = registro_.Registro().FieldByName(coluna()).AsString();
    // Empty stays empty: the save gives it the standard routine when the blocking is on.
    if (rotina.empty() || NomeRotinaValido(rotina)) return;
    framework::MensagemErro(QString::fromStdString(MensagemNomeRotinaInvalido(TipoJobDe('D'))));
    db::Abort();
}

bool RotinaInadimplencia::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &edit_ && event->type() == QEvent::FocusIn) {
        framework::RunHandler([this] { PreenchePadrao(); });
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace korva::parametros
