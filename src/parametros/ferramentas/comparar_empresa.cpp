/*
 * Compares the record's values with another company's stored ones in a dialog. The combo is filled
 * in the order of `empresas_`, so a combo index is also an index into that vector. Each change of
 * the combo calls Compara, which rereads the chosen company from the database and refills the grid
 * and the count label. Choosing a line, through the grid's own choice or the show button, stores
 * its column in `escolhida_` and accepts the dialog; closing it any other way leaves the column
 * empty.
 */
#include "parametros/ferramentas/comparar_empresa.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "parametros/ferramentas/grade_diferencas.h"
#include "parametros/ferramentas/lista_escolha.h"

namespace korva::parametros {

TF_CompararEmpresa::TF_CompararEmpresa(db::Connection& conexao,
                                       std::vector<EmpresaComParametros> empresas,
                                       ValoresParametros deste, const CatalogoParametros& catalogo,
                                       ExibicaoValores& exibicao, QWidget* parent)
    : QDialog(parent),
      conexao_(conexao),
      empresas_(std::move(empresas)),
      deste_(std::move(deste)),
      catalogo_(catalogo),
      exibicao_(exibicao) {
    setObjectName(QStringLiteral("TF_CompararEmpresa"));
    setWindowTitle(QStringLiteral("Comparar com outra empresa"));
    auto* layout = new QVBoxLayout(this);

    auto* linha = new QHBoxLayout;
    auto* rotulo = new QLabel(QStringLiteral("&Comparar com:"), this);
    rotulo->setObjectName(QStringLiteral("lblEmpresa"));
    cbxEmpresa = new QComboBox(this);
    cbxEmpresa->setObjectName(QStringLiteral("cbxEmpresa"));
    cbxEmpresa->setMinimumWidth(380);
    // Combo index i stands for empresas_[i]; Compara depends on that order.
    for (const EmpresaComParametros& empresa : empresas_) cbxEmpresa->addItem(empresa.nome);
    rotulo->setBuddy(cbxEmpresa);
    linha->addWidget(rotulo);
    linha->addWidget(cbxEmpresa);
    linha->addStretch();
    layout->addLayout(linha);

    lblDiferencas = new QLabel(this);
    lblDiferencas->setObjectName(QStringLiteral("lblDiferencas"));
    layout->addWidget(lblDiferencas);
    grdDiferencas = new GradeDiferencas(QStringLiteral("grdDiferencas"), this);
    // The grid's Enter or double click hands over the line's column directly.
    grdDiferencas->AoEscolher = [this](const std::string& coluna) {
        escolhida_ = coluna;
        accept();
    };
    layout->addWidget(grdDiferencas, 1);

    const BotoesEscolha botoes = CriaBotoesEscolha(*this, *layout, [this] {
        // When the current row yields no column, for example with no row selected, the button does
        // nothing and the dialog stays open.
        const std::string coluna = grdDiferencas->ColunaDaLinha(grdDiferencas->currentRow());
        if (coluna.empty()) return;
        escolhida_ = coluna;
        accept();
    });
    btnMostrar = botoes.mostrar;
    btnFechar = botoes.fechar;

    // Adding the first item happens before this connection exists, so the first comparison is
    // started explicitly on the next line.
    connect(cbxEmpresa, &QComboBox::currentIndexChanged, this, [this](int i) { Compara(i); });
    Compara(cbxEmpresa->currentIndex());
    cbxEmpresa->setFocus();
}

void TF_CompararEmpresa::Compara(int indice) {
    diferencas_.clear();
    // An index out of range, such as -1 for an empty combo, or a company whose values cannot be
    // read leaves the list empty, and the label reports no differences.
    if (indice >= 0 && indice < static_cast<int>(empresas_.size())) {
        const std::optional<ValoresParametros> outra =
            ValoresGravados(conexao_, empresas_[static_cast<std::size_t>(indice)].codigo);
        if (outra) diferencas_ = parametros::Diferencas(deste_, *outra);
    }
    // This keeps the combo in step when Compara is called directly; from the combo's own signal
    // the index already matches and nothing is set.
    if (cbxEmpresa->currentIndex() != indice) cbxEmpresa->setCurrentIndex(indice);
    std::optional<int> outraEmpresa;
    if (indice >= 0 && indice < static_cast<int>(empresas_.size())) {
        // The other company's code goes to the grid as a number; without a valid index it stays
        // empty.
        outraEmpresa = static_cast<int>(empresas_[static_cast<std::size_t>(indice)].codigo.toInt());
    }
    grdDiferencas->Preenche(diferencas_, catalogo_, exibicao_, QStringLiteral("Esta empresa"),
                            QStringLiteral("Outra empresa"), {}, outraEmpresa);
    // Three differences, for example, read "3 parâmetros diferem (Enter ou duplo clique mostra o
    // parâmetro):".
    lblDiferencas->setText(
        diferencas_.empty()
            ? QStringLiteral("Nenhum parâmetro difere entre as duas empresas.")
            : QStringLiteral("%1 parâmetros diferem (Enter ou duplo clique mostra o parâmetro):")
                  .arg(diferencas_.size()));
    // The show button is disabled when there is no line to choose.
    btnMostrar->setEnabled(!diferencas_.empty());
}

}  // namespace korva::parametros
