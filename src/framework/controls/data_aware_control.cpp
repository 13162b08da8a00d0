#include "framework/controls/data_aware_control.h"

#include <QWidget>
#include <exception>

#include "db/abort.h"
#include "db/query.h"
#include "framework/message_box.h"

namespace korva::framework {

DataAwareControl::DataAwareControl(QWidget* self) : self_(self) {
    link_.OnDataChange = [this] { DataChanged(); };
    AplicaCorFundo(*self_, cor_);
    AplicaTextoDesabilitadoLegivel(*self_);
}

void DataAwareControl::setCorFundo(CorFundo cor) {
    cor_ = cor;
    AplicaCorFundo(*self_, cor);
}

DataAwareControl* DataAwareControl::Of(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (auto* control = dynamic_cast<DataAwareControl*>(w)) return control;
    }
    return nullptr;
}

void DataAwareControl::HandleFocusOut(Qt::FocusReason reason) {
    // Another window taking over (a message box, a popup) is not leaving the field.
    if (exitSuppressed_ || reason == Qt::ActiveWindowFocusReason ||
        reason == Qt::PopupFocusReason) {
        return;
    }
    if (db::Query* dataSet = link_.DataSet(); dataSet && dataSet->ConsultMode()) {
        // A user who may only read changed nothing: the control shows the stored value again
        // and no exit rule runs.
        DataChanged();
        return;
    }
    bool keepFocus = false;
    try {
        UpdateRecord();
        if (OnExit) OnExit(self_);
    } catch (const db::SilentAbort&) {
        keepFocus = true;
    } catch (const std::exception& error) {
        MensagemErro(QString::fromUtf8(error.what()));
        keepFocus = true;
    }
    if (keepFocus && self_->isEnabled() && self_->isVisible())
        self_->setFocus(Qt::OtherFocusReason);
}

}  // namespace korva::framework
