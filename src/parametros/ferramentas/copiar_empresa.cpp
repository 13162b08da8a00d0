/*
 * A modal dialog that offers the companies with stored parameters in a combo box, plus a box
 * saying whether the company's lists and the devolution-block note are copied too, and swaps the
 * notice text as that box is ticked. The stored vector keeps the same order as the combo items, so
 * the combo's current index picks the entry Escolhida returns. The caller runs exec() first and
 * then reads Escolhida and CopiaListas. Escolhida yields nothing unless the dialog ended accepted.
 */
#include "parametros/ferramentas/copiar_empresa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "parametros/ferramentas/tabelas_companheiras.h"

namespace korva::parametros {

TF_CopiarEmpresa::TF_CopiarEmpresa(std::vector<EmpresaComParametros> empresas, QWidget* parent)
    : QDialog(parent), empresas_(std::move(empresas)) {
    setObjectName(QStringLiteral("TF_CopiarEmpresa"));
    setWindowTitle(QStringLiteral("Copiar de outra empresa"));
    auto* layout = new QVBoxLayout(this);

    auto* linha = new QHBoxLayout;
    auto* rotulo = new QLabel(QStringLiteral("&Copiar os parâmetros de:"), this);
    rotulo->setObjectName(QStringLiteral("lblEmpresa"));
    cbxEmpresa = new QComboBox(this);
    cbxEmpresa->setObjectName(QStringLiteral("cbxEmpresa"));
    cbxEmpresa->setMinimumWidth(380);
    // Items are added in vector order, so combo index i names empresas_[i]; Escolhida relies on
    // this match.
    for (const EmpresaComParametros& empresa : empresas_) cbxEmpresa->addItem(empresa.nome);
    rotulo->setBuddy(cbxEmpresa);
    linha->addWidget(rotulo);
    linha->addWidget(cbxEmpresa, 1);
    layout->addLayout(linha);

    chkCopiaListas = new QCheckBox(
        QStringLiteral("Copiar também as &listas da empresa e a observação do bloqueio de "
                       "devolução"),
        this);
    chkCopiaListas->setObjectName(QStringLiteral("chkCopiaListas"));
    QStringList listas;
    // The tooltip gets one line per companion table, as "legend (page)". Each text is converted
    // with an explicit length rather than by looking for a terminating zero.
    for (const TabelaCompanheira& tabela : TabelasCompanheiras()) {
        listas << QString::fromUtf8(tabela.legenda.data(),
                                    static_cast<qsizetype>(tabela.legenda.size())) +
                      QStringLiteral(" (") +
                      QString::fromUtf8(tabela.pagina.data(),
                                        static_cast<qsizetype>(tabela.pagina.size())) +
                      QLatin1Char(')');
    }
    chkCopiaListas->setToolTip(QStringLiteral("Listas copiadas:\n") +
                               listas.join(QLatin1Char('\n')));
    layout->addWidget(chkCopiaListas);

    lblAviso = new QLabel(QString::fromUtf8(kAvisoCopia), this);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setWordWrap(true);
    lblAviso->setMinimumWidth(560);
    layout->addWidget(lblAviso);

    auto* botoes = new QDialogButtonBox(this);
    btnCopiar = botoes->addButton(QStringLiteral("Co&piar"), QDialogButtonBox::AcceptRole);
    btnCopiar->setObjectName(QStringLiteral("btnCopiar"));
    btnCancelar = botoes->addButton(QStringLiteral("C&ancelar"), QDialogButtonBox::RejectRole);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // With an empty list the copy button stays off, so the dialog can only be cancelled and
    // Escolhida then returns nothing.
    btnCopiar->setEnabled(!empresas_.empty());
    // Ticking the box swaps the notice, because copying the lists changes the flow: the record is
    // saved at once instead of waiting for "Grava".
    connect(chkCopiaListas, &QCheckBox::toggled, this, [this](bool listas) {
        lblAviso->setText(QString::fromUtf8(listas ? kAvisoCopiaComListas : kAvisoCopia));
    });
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(botoes);
    cbxEmpresa->setFocus();
}

std::optional<EmpresaComParametros> TF_CopiarEmpresa::Escolhida() const {
    const int indice = cbxEmpresa->currentIndex();
    // result() is checked so that a cancelled dialog yields nullopt even though the combo still
    // has a current index. Index -1, from an empty combo, is refused by the bounds test.
    if (result() != QDialog::Accepted || indice < 0 ||
        indice >= static_cast<int>(empresas_.size())) {
        return std::nullopt;
    }
    // Returns a copy of the vector entry.
    return empresas_[static_cast<std::size_t>(indice)];
}

bool TF_CopiarEmpresa::CopiaListas() const {
    // Meant to be read after exec(): it gives the box's state when the dialog closed.
    return chkCopiaListas->isChecked();
}

}  // namespace korva::parametros
