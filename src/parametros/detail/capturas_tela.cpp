/*
 * Takes PNG pictures of the sale-parameter list screen, the detail screen and two of its modal
 * dialogs. Capturas owns the target folder and keeps the path of each picture it saves.
 * renderScreenshots shows the list and opens its first record for editing in a detail screen that
 * shares the list's table. It then pictures each page and the general page's lower sub-pages, and
 * uses timers that find each dialog, picture it and dismiss it. At the end the edit is cancelled
 * and both screens are hidden.
 */
#include "parametros/detail/capturas_tela.h"

#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "db/query.h"
#include "framework/lookup/pesquisa_global.h"
#include "framework/main_connection.h"
#include "parametros/pages/pagina_icms.h"
#include "parametros/pages/pagina_parametros_gerais.h"
#include "parametros/pages/parametros_venda_detalhe_fornecedor_uf.h"
#include "parametros/parametros_venda.h"
#include "parametros/parametros_venda_detalhe.h"

namespace korva::parametros {

namespace {

class Capturas {
  public:
    // The folder and any missing parents are created up front; the std::filesystem overload
    // without an error_code throws when this fails.
    explicit Capturas(std::filesystem::path pasta) : pasta_(std::move(pasta)) {
        std::filesystem::create_directories(pasta_);
    }

    // processEvents lets pending layout and painting run first, so the grab shows the page just
    // selected. A picture that fails to save is skipped and left out of the returned list.
    void tira(QWidget& janela, const QString& nome) {
        QApplication::processEvents();
        const std::filesystem::path arquivo = pasta_ / (nome.toStdString() + ".png");
        if (janela.grab().save(QString::fromStdString(arquivo.string()), "PNG")) {
            arquivos_.push_back(arquivo);
        }
    }

    std::vector<std::filesystem::path> arquivos() const { return arquivos_; }

  private:
    std::filesystem::path pasta_;
    std::vector<std::filesystem::path> arquivos_;
};

}  // namespace

std::vector<std::filesystem::path> renderScreenshots(const std::filesystem::path& folder) {
    Capturas capturas(folder);

    TF_ParametrosVenda lista(&framework::MainConnection());
    lista.resize(900, 560);
    lista.show();  // the list opens its records when shown
    capturas.tira(lista, QStringLiteral("01_lista"));
    // The detail screen needs a current record, so a closed or empty table ends the run with only
    // the list's picture.
    if (!lista.MainTable.Active() || lista.MainTable.IsEmpty()) return capturas.arquivos();

    lista.MainTable.First();
    // The detail screen works on the list's own table. Edit puts the first record in edit mode,
    // and the Cancel at the end undoes whatever the pages wrote into it.
    TF_ParametrosVendaDetalhe detalhe(lista);
    detalhe.MainTable = &lista.MainTable;
    lista.MainTable.Edit();
    detalhe.show();
    for (int i = 0; i < detalhe.PageControl1->count(); ++i) {
        detalhe.PageControl1->setCurrentIndex(i);
        // The page number is zero-padded to two digits so the files sort in page order. For
        // example, page index 0 named TabSheet1 gives "02_detalhe_01_TabSheet1".
        const QString nome = QStringLiteral("02_detalhe_%1_%2")
                                 .arg(i + 1, 2, 10, QLatin1Char('0'))
                                 .arg(detalhe.PageControl1->widget(i)->objectName());
        capturas.tira(detalhe, nome);
        // Only the general page (TabSheet2) has lower sub-pages to picture.
        if (detalhe.PageControl1->widget(i) != detalhe.TabSheet2) continue;
        QTabWidget* inferior = detalhe.paginaParametrosGerais->PGC_Bottom;
        // The loop starts at 1 because sub-page 0 is already in the page's own picture. Index 0 is
        // restored afterwards so later steps find the default sub-page.
        for (int j = 1; j < inferior->count(); ++j) {
            inferior->setCurrentIndex(j);
            capturas.tira(detalhe,
                          nome + QStringLiteral("_%1").arg(inferior->widget(j)->objectName()));
        }
        inferior->setCurrentIndex(0);
    }

    // The lookup dialog as the carrier's button opens it: pictured, then cancelled.
    detalhe.PageControl1->setCurrentWidget(detalhe.TabSheet2);
    // The timer polls every 20 ms from the event loop until the lookup dialog is the active modal
    // widget and visible. It then stops, pictures the dialog and cancels it. If the button is not
    // found, or no such dialog appears, the stop after the click ends the polling.
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* pesquisa =
            qobject_cast<framework::TF_PesquisaGlobalXE*>(QApplication::activeModalWidget());
        if (!pesquisa || !pesquisa->isVisible()) return;
        timer.stop();
        capturas.tira(*pesquisa, QStringLiteral("03_pesquisa"));
        pesquisa->B_Cancela->click();
    });
    timer.start();
    if (auto* botao = detalhe.findChild<QToolButton*>(QStringLiteral("SpeedButton1"))) {
        botao->click();
    }
    timer.stop();

    // The suppliers per state, as the ICMS page's button opens them: pictured, then closed.
    if (detalhe.paginaIcms) {
        detalhe.PageControl1->setCurrentWidget(detalhe.TabSheet8);
        QTimer fornecedores;
        fornecedores.setInterval(20);
        QObject::connect(&fornecedores, &QTimer::timeout, [&] {
            auto* dialogo = qobject_cast<TF_ParametrosVendaDetalheFornecedorUF*>(
                QApplication::activeModalWidget());
            if (!dialogo || !dialogo->isVisible()) return;
            fornecedores.stop();
            capturas.tira(*dialogo, QStringLiteral("04_fornecedores_uf"));
            dialogo->B_Sair->click();
        });
        fornecedores.start();
        detalhe.paginaIcms->btnConfigurarUF->click();
        fornecedores.stop();
    }

    // Nothing of the pictures is kept: the record goes back as it was read.
    detalhe.hide();
    // Cancel throws away the values that opening the pages may have written, so the record stays
    // as it was read.
    lista.MainTable.Cancel();
    lista.hide();
    return capturas.arquivos();
}

}  // namespace korva::parametros
