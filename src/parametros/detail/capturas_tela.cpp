#include "parametros/detail/capturas_tela.h"

#include <QApplication>
#include <QPixmap>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "db/query.h"
#include "framework/controls/property_grid.h"
#include "framework/lookup/pesquisa_global.h"
#include "framework/main_connection.h"
#include "parametros/pages/pagina_certificado_inspecao.h"
#include "parametros/pages/pagina_expedicao.h"
#include "parametros/pages/pagina_parametros_gerais.h"
#include "parametros/pages/pagina_recepcao_produtos.h"
#include "parametros/pages/parametros_venda_detalhe_estacoes_trabalho_expedicao.h"
#include "parametros/pages/parametros_venda_detalhe_excecoes.h"
#include "parametros/patterns/grade_companheira.h"
#include "parametros/parametros_venda.h"
#include "parametros/parametros_venda_detalhe.h"

namespace korva::parametros {

namespace {

class Capturas {
  public:
    explicit Capturas(std::filesystem::path pasta) : pasta_(std::move(pasta)) {
        std::filesystem::create_directories(pasta_);
    }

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
    if (!lista.MainTable.Active() || lista.MainTable.IsEmpty()) return capturas.arquivos();

    lista.MainTable.First();
    TF_ParametrosVendaDetalhe detalhe(lista);
    detalhe.MainTable = &lista.MainTable;
    lista.MainTable.Edit();
    detalhe.show();
    for (int i = 0; i < detalhe.PageControl1->count(); ++i) {
        detalhe.PageControl1->setCurrentIndex(i);
        const QString nome = QStringLiteral("02_detalhe_%1_%2")
                                 .arg(i + 1, 2, 10, QLatin1Char('0'))
                                 .arg(detalhe.PageControl1->widget(i)->objectName());
        capturas.tira(detalhe, nome);
        QWidget* folha = detalhe.PageControl1->widget(i);
        if (folha == detalhe.TabSheetExp && detalhe.paginaExpedicao) {
            // The open categories further down the grid.
            framework::DBPropertyGrid& grade = *detalhe.paginaExpedicao->cxDBVerticalGrid1;
            for (const char* linha : {"cxDBVerticalGrid1PESO_MINIMO_BALANCAO", "VG_EXCECOES",
                                      "VG_ESTACOES_TRABALHO_CARNE_OSSO"}) {
                grade.FocaLinha(linha);
                capturas.tira(detalhe, nome + QStringLiteral("_") + QString::fromUtf8(linha));
            }
            grade.FocaLinha("cxDBVerticalGrid1TIPO_EXPEDICAO");
        }
        if (folha == detalhe.TabSheet15 && detalhe.paginaRecepcaoProdutos) {
            QTabWidget* sub = detalhe.paginaRecepcaoProdutos->pgcRecepcao;
            for (int j = 1; j < sub->count(); ++j) {
                sub->setCurrentIndex(j);
                capturas.tira(detalhe, nome + QStringLiteral("_%1").arg(sub->widget(j)->objectName()));
            }
            sub->setCurrentIndex(0);
        }
        if (folha != detalhe.TabSheet2) continue;
        QTabWidget* inferior = detalhe.paginaParametrosGerais->PGC_Bottom;
        for (int j = 1; j < inferior->count(); ++j) {
            inferior->setCurrentIndex(j);
            capturas.tira(detalhe,
                          nome + QStringLiteral("_%1").arg(inferior->widget(j)->objectName()));
        }
        inferior->setCurrentIndex(0);
    }

    // The sub-dialogs of the expedition and certificate pages, filled from the record.
    if (detalhe.paginaExpedicao) {
        TF_ParametrosVendaDetalheExcecoes excecoes(detalhe, &detalhe);
        excecoes.AbreLista();
        excecoes.show();
        capturas.tira(excecoes, QStringLiteral("04_excecoes"));
        excecoes.hide();
        TF_ParametrosVendaDetalheEstacoesTrabalhoExpedicao estacoes(
            detalhe, TipoEstacaoExpedicao::Caixaria, &detalhe);
        estacoes.AbreLista();
        estacoes.show();
        capturas.tira(estacoes, QStringLiteral("05_estacoes_caixaria"));
        estacoes.hide();
    }
    if (auto* certificado = qobject_cast<framework::TCF_DetailGridXE*>(
            detalhe.SubDialogo(QStringLiteral("TF_ParametrosVendaDetalheCertificadoInspecao")))) {
        db::Query& observacoes = detalhe.paginaCertificadoInspecao->Q_Certificado_Inspecao->Query;
        if (observacoes.Active() && !observacoes.IsEmpty()) {
            certificado->MainTable = &observacoes;
            certificado->show();
            capturas.tira(*certificado, QStringLiteral("06_observacao_certificado"));
            certificado->hide();
        }
    }

    // The lookup dialog as the carrier's button opens it: pictured, then cancelled.
    detalhe.PageControl1->setCurrentWidget(detalhe.TabSheet2);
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

    // Nothing of the pictures is kept: the record goes back as it was read.
    detalhe.hide();
    lista.MainTable.Cancel();
    lista.hide();
    return capturas.arquivos();
}

}  // namespace korva::parametros
