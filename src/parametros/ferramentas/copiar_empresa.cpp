#include "parametros/ferramentas/copiar_empresa.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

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
    for (const EmpresaComParametros& empresa : empresas_) cbxEmpresa->addItem(empresa.nome);
    rotulo->setBuddy(cbxEmpresa);
    linha->addWidget(rotulo);
    linha->addWidget(cbxEmpresa, 1);
    layout->addLayout(linha);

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
    btnCopiar->setEnabled(!empresas_.empty());
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(botoes);
    cbxEmpresa->setFocus();
}

std::optional<EmpresaComParametros> TF_CopiarEmpresa::Escolhida() const {
    const int indice = cbxEmpresa->currentIndex();
    if (result() != QDialog::Accepted || indice < 0 ||
        indice >= static_cast<int>(empresas_.size())) {
        return std::nullopt;
    }
    return empresas_[static_cast<std::size_t>(indice)];
}

}  // namespace korva::parametros
