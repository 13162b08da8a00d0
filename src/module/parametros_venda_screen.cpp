#include "module/parametros_venda_screen.h"

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

namespace korva::module {
namespace {

// Stands in for the list screen until it is built: a window with the screen's name and
// caption, so that the entry points can open, show and close it.
class TF_ParametrosVenda : public QDialog {
  public:
    TF_ParametrosVenda() {
        setObjectName(QStringLiteral("TF_ParametrosVenda"));
        setWindowTitle(QString::fromUtf8(kTituloParametrosVenda));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QString::fromUtf8(kTituloParametrosVenda), this));
        resize(640, 400);
    }
};

}  // namespace

QWidget* criaTelaParametrosVenda() {
    return new TF_ParametrosVenda();
}

}  // namespace korva::module
