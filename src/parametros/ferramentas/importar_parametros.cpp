/*
 * Builds the confirmation dialog of a parameter import, listing what the file would change before
 * anything is applied. The caller reads the result of exec(), and the dialog itself writes
 * nothing.
 */
#include "parametros/ferramentas/importar_parametros.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "parametros/ferramentas/grade_diferencas.h"

namespace korva::parametros {

// The wording of the labels depends on whether the file also changes rows of the company's lists
// (linhas non-empty).
TF_ImportarParametros::TF_ImportarParametros(const QString& arquivo,
                                             const std::vector<Diferenca>& diferencas,
                                             const std::vector<DiferencaCompanheira>& linhas,
                                             const CatalogoParametros& catalogo,
                                             ExibicaoValores& exibicao, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TF_ImportarParametros"));
    setWindowTitle(QStringLiteral("Importar parâmetros"));
    auto* layout = new QVBoxLayout(this);
    // The header counts parameters and, when there are any, list rows, each count taken from the
    // vectors' sizes.
    lblDiferencas = new QLabel(
        linhas.empty()
            ? QStringLiteral("O arquivo \"%1\" muda %2 parâmetros deste registro:")
                  .arg(arquivo)
                  .arg(diferencas.size())
            : QStringLiteral("O arquivo \"%1\" muda %2 parâmetros e %3 linhas das listas deste "
                             "registro:")
                  .arg(arquivo)
                  .arg(diferencas.size())
                  .arg(linhas.size()),
        this);
    lblDiferencas->setObjectName(QStringLiteral("lblDiferencas"));
    layout->addWidget(lblDiferencas);
    // The grid shows each parameter difference and each list row with the record's current value
    // beside the file's value.
    grdDiferencas = new GradeDiferencas(QStringLiteral("grdDiferencas"), this);
    grdDiferencas->Preenche(diferencas, catalogo, exibicao, QStringLiteral("Valor atual"),
                            QStringLiteral("Valor do arquivo"), linhas);
    layout->addWidget(grdDiferencas, 1);
    // Without list rows, applying only fills the record, and saving stays a separate step. With
    // list rows, the text tells the user that applying also saves, and that the lists change all
    // together or not at all.
    lblAviso = new QLabel(
        linhas.empty()
            ? QStringLiteral("\"Aplicar\" leva os valores do arquivo ao registro; eles só chegam "
                             "ao banco com \"Grava\", que valida o registro como sempre. As "
                             "senhas das integrações, a empresa e os jobs ficam como estão.")
            : QStringLiteral("\"Aplicar\" leva os valores do arquivo ao registro e o grava, com "
                             "a validação de sempre; gravado o registro, as listas ficam como as "
                             "do arquivo, todas ou nenhuma. As senhas das integrações, a empresa "
                             "e os jobs ficam como estão."),
        this);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setWordWrap(true);
    layout->addWidget(lblAviso);

    auto* botoes = new QDialogButtonBox(this);
    btnAplicar = botoes->addButton(QStringLiteral("A&plicar"), QDialogButtonBox::AcceptRole);
    btnAplicar->setObjectName(QStringLiteral("btnAplicar"));
    btnCancelar = botoes->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // Neither button is auto-default, so pressing Enter while moving through the grid does not
    // press Aplicar.
    btnAplicar->setAutoDefault(false);
    btnCancelar->setAutoDefault(false);
    // Accept and reject only close the dialog, and the caller acts on the result.
    connect(botoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(botoes);
    grdDiferencas->setFocus();
}

}  // namespace korva::parametros
