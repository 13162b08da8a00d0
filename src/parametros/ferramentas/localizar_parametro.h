#pragma once

// "Localizar parâmetro": a search box over the caption, hint and column of every parameter of
// the detail screen, accents and case ignored, listing each match with its pages. Enter (or a
// double click) on a match closes the box and names it; Down goes from the box to the list.

#include <QDialog>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace korva::parametros {

class CatalogoParametros;
struct ParametroTela;

class TF_LocalizarParametro : public QDialog {
    Q_OBJECT
  public:
    TF_LocalizarParametro(const CatalogoParametros& catalogo, QWidget* parent);

    QLineEdit* edtLocalizar;
    QLabel* lblResultados;
    QTableWidget* grdResultados;
    QPushButton* btnMostrar;
    QPushButton* btnFechar;

    // Lists the matches of the text.
    void Localiza(const QString& texto);
    const std::vector<const ParametroTela*>& Achados() const { return achados_; }
    // The match chosen, or null when the box was closed.
    const ParametroTela* Escolhido() const { return escolhido_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void escolhe(int linha);

    const CatalogoParametros& catalogo_;
    std::vector<const ParametroTela*> achados_;
    const ParametroTela* escolhido_ = nullptr;
};

}  // namespace korva::parametros
