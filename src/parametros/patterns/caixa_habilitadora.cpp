/*
 * Applies an enabling check box's state to the widgets that depend on it, and keeps them in step
 * while the box changes. AplicaCaixaHabilitadora finds each dependant by objectName under the root
 * widget, then hides it, disables it or makes it read-only, and colours it.
 * CaixaHabilitadoraLigada is parented to the root and connects the box's toggled signal to Click.
 * Click works out the effective state, applies it, and then reruns the rules of governed boxes,
 * which it finds through the "_Regra" name suffix. Columns are cleared through the
 * RegistroDetalhe, either on a user click while editing or when the box turns clear on a visible
 * screen, as the instance's limpeza chooses.
 */
#include "parametros/patterns/caixa_habilitadora.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <stdexcept>

#include "db/value.h"
#include "framework/controls/data_aware_control.h"
#include "framework/handler_guard.h"
#include "parametros/patterns/registro_detalhe.h"

namespace korva::parametros {

namespace {

// findChild searches every descendant recursively and returns null when no widget has that name.
QWidget* acha(QWidget& raiz, const std::string& nome) {
    return raiz.findChild<QWidget*>(QString::fromStdString(nome));
}

// Only data-aware controls and plain line edits take the colour; other widgets keep their own.
void pinta(QWidget& widget, framework::CorFundo cor) {
    if (auto* control = dynamic_cast<framework::DataAwareControl*>(&widget)) {
        control->setCorFundo(cor);
    } else if (qobject_cast<QLineEdit*>(&widget)) {
        framework::AplicaCorFundo(widget, cor);
    }
}

}  // namespace

void AplicaCaixaHabilitadora(const CaixaHabilitadora& instancia, QWidget& raiz, bool marcada) {
    const framework::CorFundo cor = marcada ? framework::CorFundo::Janela : instancia.corDesligado;
    for (const std::string& nome : instancia.dependentes) {
        QWidget* dependente = acha(raiz, nome);
        // A name that matches no widget is skipped without error, so a misspelt dependant simply
        // stays unaffected.
        if (!dependente) continue;
        // Visible mode only shows or hides the widget and never recolours it.
        if (instancia.modo == ModoDependentes::Visivel) {
            dependente->setVisible(marcada);
            continue;
        }
        if (instancia.modo == ModoDependentes::SomenteLeitura) {
            // Line edits become read-only rather than disabled; any other widget falls back to
            // being disabled.
            if (auto* edit = qobject_cast<QLineEdit*>(dependente)) {
                edit->setReadOnly(!marcada);
            } else {
                dependente->setEnabled(marcada);
            }
        } else {
            dependente->setEnabled(marcada);
        }
        pinta(*dependente, cor);
    }
}

CaixaHabilitadoraLigada::CaixaHabilitadoraLigada(const CaixaHabilitadora& instancia, QWidget& raiz,
                                                 RegistroDetalhe& registro)
    : QObject(&raiz), instancia_(instancia), raiz_(raiz), registro_(registro) {
    caixa_ = raiz.findChild<QCheckBox*>(QString::fromStdString(instancia.caixa));
    if (!caixa_) {
        throw std::logic_error("caixa habilitadora sem a caixa " + instancia.caixa);
    }
    // The "_Regra" suffix is how another box's Click finds this rule through its caixasGovernadas.
    setObjectName(caixa_->objectName() + QStringLiteral("_Regra"));
    // toggled: the user's click and a record with another value alike.
    connect(caixa_, &QCheckBox::toggled, this, [this](bool marcada) {
        Click();
        if (instancia_.limpeza == LimpezaColunas::DesmarcadaExibindo && !marcada) {
            framework::RunHandler([this] { desmarcadaExibindo(); });
        }
    });
    // clicked is emitted for a user click but not for setChecked, so a record loading another
    // value does not reach clicadaPeloUsuario.
    connect(caixa_, &QAbstractButton::clicked, this, [this](bool marcada) {
        framework::RunHandler([this, marcada] { clicadaPeloUsuario(marcada); });
    });
}

void CaixaHabilitadoraLigada::Click() {
    // The box counts as clear in three cases: it is unchecked, it is disabled while
    // exigeCaixaHabilitada is set, or Permitido returns false.
    const bool marcada = caixa_->isChecked() &&
                         (!instancia_.exigeCaixaHabilitada || caixa_->isEnabled()) &&
                         (!Permitido || Permitido());
    AplicaCaixaHabilitadora(instancia_, raiz_, marcada);
    // Governed rules run only after this box's dependants are set, so a governed box disabled here
    // is already disabled when its own rule checks exigeCaixaHabilitada.
    for (const std::string& governada : instancia_.caixasGovernadas) {
        auto* regra = raiz_.findChild<CaixaHabilitadoraLigada*>(QString::fromStdString(governada) +
                                                                QStringLiteral("_Regra"));
        if (regra) regra->Click();
    }
}

void CaixaHabilitadoraLigada::limpaColunas() {
    for (const std::string& coluna : instancia_.colunasLimpas) registro_.Escreve(coluna, {});
    for (const std::string& coluna : instancia_.colunasZeradas) {
        registro_.Escreve(coluna, db::Value(0));
    }
}

void CaixaHabilitadoraLigada::clicadaPeloUsuario(bool marcada) {
    // Checking the box never clears anything, and neither does unchecking it outside edit or
    // insert.
    if (instancia_.limpeza != LimpezaColunas::CliqueEmEdicao) return;
    if (marcada || !registro_.EmEdicao()) return;
    limpaColunas();
}

void CaixaHabilitadoraLigada::desmarcadaExibindo() {
    // A screen being loaded is not visible yet: the record's values stay as they were read.
    if (!raiz_.window()->isVisible() || !registro_.Registro().Active()) return;
    limpaColunas();
}

}  // namespace korva::parametros
