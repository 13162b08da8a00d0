/*
 * Renders pictures of the sales-parameter screens into PNG files in the given folder and returns
 * the paths written. renderScreenshots opens the list, then the detail form on the list's first
 * record put in edit, and walks every main page plus chosen inner pages, grid rows and
 * sub-dialogs. Each window is handed to Capturas, which saves a grab and lists the file only when
 * the save succeeds. Dialogs opened by buttons are caught by a 20 ms timer, started before the
 * click and stopped after it, that pictures the dialog and closes it with its own button. At the
 * end the edit is cancelled.
 */
#include "parametros/capturas_tela.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "db/query.h"
#include "framework/controls/property_grid.h"
#include "framework/lookup/pesquisa_global.h"
#include "framework/main_connection.h"
#include "parametros/ferramentas/capturas_ferramentas.h"
#include "parametros/pages/comercial_logistica/pagina_certificado_inspecao.h"
#include "parametros/pages/comercial_logistica/pagina_expedicao.h"
#include "parametros/pages/comercial_logistica/pagina_parametros_gerais.h"
#include "parametros/pages/comercial_logistica/pagina_pedido.h"
#include "parametros/pages/comercial_logistica/pagina_recepcao_produtos.h"
#include "parametros/pages/comercial_logistica/parametros_venda_detalhe_estacoes_trabalho_expedicao.h"
#include "parametros/pages/comercial_logistica/parametros_venda_detalhe_excecoes.h"
#include "parametros/pages/comercial_logistica/parametros_venda_detalhe_excecoes_horario.h"
#include "parametros/pages/comercial_logistica/pedido_horario_digitacao.h"
#include "parametros/pages/credito_icms_devolucao/pagina_credito_cobranca.h"
#include "parametros/pages/credito_icms_devolucao/pagina_icms.h"
#include "parametros/pages/credito_icms_devolucao/parametros_venda_detalhe_participa_credito_cobranca.h"
#include "parametros/pages/credito_icms_devolucao/parametros_venda_detalhe_reprocessar_maior_acumulo.h"
#include "parametros/pages/credito_icms_devolucao/parametros_venda_detalhe_reprocessar_maior_exposicao.h"
#include "parametros/pages/faturamento_frete/faturamento_frete.h"
#include "parametros/pages/faturamento_frete/faturamento_grade.h"
#include "parametros/pages/faturamento_frete/faturamento_nfe.h"
#include "parametros/pages/faturamento_frete/pagina_faturamento.h"
#include "parametros/pages/faturamento_frete/parametros_venda_detalhe_fornecedor_uf.h"
#include "parametros/pages/faturamento_frete/parametros_venda_detalhe_historico_dados_adicionais.h"
#include "parametros/pages/faturamento_frete/parametros_venda_detalhe_modalidade_frete.h"
#include "parametros/pages/integracao/integracao_roteirizacao.h"
#include "parametros/pages/integracao/pagina_integracao.h"
#include "parametros/parametros_venda.h"
#include "parametros/parametros_venda_detalhe.h"
#include "parametros/patterns/grade_companheira.h"

namespace korva::parametros {

namespace {

// The screen the pictures show: 1366×768, the usual office laptop, less a 40-pixel task bar.
const QSize kAreaDisponivel(1366, 728);

// A page caption as part of a file name: "Recepção de Produtos" → "Recepcao_de_Produtos".
QString nomeDeArquivo(const QString& legenda) {
    // Decomposing splits an accented letter into its base letter plus a mark, and the mark is
    // dropped as non-ASCII. Spaces, '/' and '-' become a single '_'; other characters are dropped.
    // For example, "Crédito / Cobrança" gives "Credito_Cobranca".
    QString nome;
    for (const QChar c : legenda.normalized(QString::NormalizationForm_D)) {
        if (c.isLetterOrNumber() && c.unicode() < 128) {
            nome += c;
        } else if (c.isSpace() || c == QLatin1Char('/') || c == QLatin1Char('-')) {
            if (!nome.endsWith(QLatin1Char('_'))) nome += QLatin1Char('_');
        }
    }
    while (nome.endsWith(QLatin1Char('_'))) nome.chop(1);
    return nome;
}

// Owns the output folder and the list of files written. The constructor creates the folder and any
// missing parents.
class Capturas {
  public:
    explicit Capturas(std::filesystem::path pasta) : pasta_(std::move(pasta)) {
        std::filesystem::create_directories(pasta_);
    }

    void tira(QWidget& janela, const QString& nome) {
        // Runs pending events first, so the layout and painting from the last page switch are in
        // place before the grab.
        QApplication::processEvents();
        const std::filesystem::path arquivo = pasta_ / (nome.toStdString() + ".png");
        // A failed save leaves no entry, so the returned list holds only files that were written.
        if (janela.grab().save(QString::fromStdString(arquivo.string()), "PNG")) {
            arquivos_.push_back(arquivo);
        }
    }

    std::vector<std::filesystem::path> arquivos() const { return arquivos_; }

  private:
    std::filesystem::path pasta_;
    std::vector<std::filesystem::path> arquivos_;
};

// Brings the page forward in every page set that holds it, up to `raiz`.
void mostraPagina(QWidget& pagina, QWidget& raiz) {
    // A page sits in its page set's inner stack, so the QTabWidget is its grandparent; indexOf
    // confirms the widget really is one of its pages. The walk stops at raiz, leaving page sets
    // above it untouched.
    for (QWidget* w = &pagina; w && w != &raiz; w = w->parentWidget()) {
        auto* conjunto = qobject_cast<QTabWidget*>(
            w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
        if (conjunto && conjunto->indexOf(w) >= 0) conjunto->setCurrentWidget(w);
    }
}

// Each innermost page of the page sets of `folha`, named after the main page's picture and
// the page's caption; the first page of each set is in front again afterwards.
void tiraSubpaginas(Capturas& capturas, QWidget& janela, QWidget& folha, const QString& nome) {
    // findChildren searches at every depth, so nested sets are found too. A page that holds a set
    // of its own is skipped, which means only the innermost pages are pictured, each with all of
    // its enclosing pages brought forward.
    const QList<QTabWidget*> conjuntos = folha.findChildren<QTabWidget*>();
    for (QTabWidget* conjunto : conjuntos) {
        for (int j = 0; j < conjunto->count(); ++j) {
            QWidget* pagina = conjunto->widget(j);
            if (!pagina->findChildren<QTabWidget*>().isEmpty()) continue;
            mostraPagina(*pagina, folha);
            capturas.tira(janela,
                          nome + QStringLiteral("_%1").arg(nomeDeArquivo(conjunto->tabText(j))));
        }
    }
    for (QTabWidget* conjunto : conjuntos) conjunto->setCurrentIndex(0);
}

}  // namespace

std::vector<std::filesystem::path> renderScreenshots(const std::filesystem::path& folder) {
    Capturas capturas(folder);

    TF_ParametrosVenda lista(&framework::MainConnection());
    lista.show();  // the list opens its records when shown
    lista.resize(lista.TamanhoInicial(kAreaDisponivel));
    capturas.tira(lista, QStringLiteral("01_lista"));
    // With no open or no non-empty list, only the list's picture is returned.
    if (!lista.MainTable.Active() || lista.MainTable.IsEmpty()) return capturas.arquivos();

    lista.MainTable.First();
    // The detail form works on the list's own dataset. Edit opens the edit that every later change
    // (ticked boxes, written layouts) goes into, and the Cancel at the end undoes it.
    TF_ParametrosVendaDetalhe detalhe(lista);
    detalhe.MainTable = &lista.MainTable;
    lista.MainTable.Edit();
    // Every page is pictured: all are built before the show, which runs their steps.
    detalhe.ConstroiPaginas();
    detalhe.show();
    detalhe.resize(detalhe.TamanhoInicial(kAreaDisponivel));
    // The demo companies keep their scheduled routines off (saving them schedules nothing):
    // the credit page is pictured with them ticked, on the record that is cancelled below.
    if (detalhe.paginaCreditoCobranca) {
        // Boxes are found by object name inside TabSheet9; a name that is not found is skipped.
        for (const char* caixa :
             {"chkAtivarControlePontualidade", "chkAtivarBloqueioPorInadimplencia",
              "chkAtivarBloqueioInatividade", "chkAtivarAcumulo", "chkAtivarAcumuloMEC",
              "chkJob"}) {
            if (auto* box = detalhe.TabSheet9->findChild<QCheckBox*>(QString::fromUtf8(caixa))) {
                box->setChecked(true);
            }
        }
    }
    for (int i = 0; i < detalhe.PageControl1->count(); ++i) {
        detalhe.PageControl1->setCurrentIndex(i);
        // For example, the first page captioned "Parâmetros Gerais" is saved as
        // "02_detalhe_01_Parametros_Gerais".
        const QString nome = QStringLiteral("02_detalhe_%1_%2")
                                 .arg(i + 1, 2, 10, QLatin1Char('0'))
                                 .arg(nomeDeArquivo(detalhe.PageControl1->tabText(i)));
        capturas.tira(detalhe, nome);
        if (detalhe.PageControl1->widget(i) == detalhe.TabSheet7) {
            QTabWidget* pedidos = detalhe.paginaPedido->pgPedidos;
            // The inner walks start at 1 because the first inner page is the one in front in the
            // page's own picture: each set is put back to index 0 after its walk.
            for (int j = 1; j < pedidos->count(); ++j) {
                pedidos->setCurrentIndex(j);
                capturas.tira(detalhe,
                              nome + QStringLiteral("_%1").arg(nomeDeArquivo(pedidos->tabText(j))));
            }
            pedidos->setCurrentIndex(0);
        }
        QWidget* folha = detalhe.PageControl1->widget(i);
        if (folha == detalhe.TabSheetExp && detalhe.paginaExpedicao) {
            // The open categories further down the grid.
            framework::DBPropertyGrid& grade = *detalhe.paginaExpedicao->cxDBVerticalGrid1;
            for (const char* linha : {"cxDBVerticalGrid1PESO_MINIMO_BALANCAO", "VG_EXCECOES",
                                      "VG_ESTACOES_TRABALHO_CARNE_OSSO"}) {
                // Each row is focused so the grid scrolls to it before the picture. The grid is
                // then left on the TIPO_EXPEDICAO row.
                grade.FocaLinha(linha);
                capturas.tira(detalhe, nome + QStringLiteral("_") + QString::fromUtf8(linha));
            }
            grade.FocaLinha("cxDBVerticalGrid1TIPO_EXPEDICAO");
        }
        if (folha == detalhe.TabSheet15 && detalhe.paginaRecepcaoProdutos) {
            QTabWidget* sub = detalhe.paginaRecepcaoProdutos->pgcRecepcao;
            for (int j = 1; j < sub->count(); ++j) {
                sub->setCurrentIndex(j);
                capturas.tira(detalhe,
                              nome + QStringLiteral("_%1").arg(nomeDeArquivo(sub->tabText(j))));
            }
            sub->setCurrentIndex(0);
        }
        if (folha == detalhe.TabSheet6 && detalhe.paginaFrete) {
            // The freight page pictures all of its innermost pages.
            tiraSubpaginas(capturas, detalhe, *folha, nome);
        }
        if (folha == detalhe.TabSheet9 && detalhe.paginaCreditoCobranca) {
            QTabWidget* sub = detalhe.paginaCreditoCobranca->PageControlCredito;
            for (int j = 1; j < sub->count(); ++j) {
                sub->setCurrentIndex(j);
                capturas.tira(detalhe,
                              nome + QStringLiteral("_%1").arg(nomeDeArquivo(sub->tabText(j))));
            }
            sub->setCurrentIndex(0);
        }
        if (folha == detalhe.TabSheet5 && detalhe.paginaFaturamento) {
            PaginaFaturamento& faturamento = *detalhe.paginaFaturamento;
            // The billing grid's open categories further down.
            framework::DBPropertyGrid& grade = *faturamento.Grade->DBVerticalGrid_Faturamento;
            for (const char* linha : {"DBVerticalGrid_FaturamentoCODIGO_ESPECIE_MEIA_NOTA",
                                      "DBVerticalGrid_FaturamentoCONSISTE_EXPED_PESO_LIQUIDO"}) {
                grade.FocaLinha(linha);
                capturas.tira(detalhe, nome + QStringLiteral("_") + QString::fromUtf8(linha));
            }
            grade.FocaLinha("DBVerticalGrid_FaturamentoDISTRIBUICAO_MARCHANT");
            QTabWidget* sub = faturamento.PageControl4;
            for (int j = 1; j < sub->count(); ++j) {
                sub->setCurrentIndex(j);
                const QString subNome =
                    nome + QStringLiteral("_%1").arg(nomeDeArquivo(sub->tabText(j)));
                capturas.tira(detalhe, subNome);
                // The freight tab gets one more picture, with its modality page in front.
                if (sub->widget(j) == faturamento.tbFrete) {
                    faturamento.Frete->PageControl9->setCurrentWidget(
                        faturamento.Frete->tabFreteModalidade);
                    capturas.tira(detalhe, subNome + QStringLiteral("_Modalidade"));
                    faturamento.Frete->PageControl9->setCurrentIndex(0);
                }
                // Only TabSheet20 has its NFe pages walked.
                if (sub->widget(j) != faturamento.TabSheet20) continue;
                QTabWidget* nfe = faturamento.Nfe->PageControl5;
                for (int k = 1; k < nfe->count(); ++k) {
                    nfe->setCurrentIndex(k);
                    capturas.tira(detalhe, subNome + QStringLiteral("_%1").arg(
                                                         nomeDeArquivo(nfe->tabText(k))));
                }
                nfe->setCurrentIndex(0);
            }
            sub->setCurrentIndex(0);
        }
        if (folha == detalhe.tabRoteirizacao && detalhe.paginaIntegracao) {
            tiraSubpaginas(capturas, detalhe, *folha, nome);
            // The routing panels of layouts 3 (toll, coordinates) and 4 (Ravex, paths), and
            // a monitoring layout other than the first.
            IntegracaoRoteirizacao& rot = *detalhe.paginaIntegracao->Roteirizacao;
            mostraPagina(*detalhe.paginaIntegracao->tabSistemaRoteirizacao, *folha);
            for (int layout : {3, 4}) {
                // The layout is written into the record in edit, and the close-up handler is
                // called so the panels follow the new value. Both writes are undone by the final
                // Cancel.
                detalhe.Escreve("LAYOUT_EXPORTACAO_DADOS", db::Value(layout));
                rot.cbxLayoutIntegracaoCloseUp();
                capturas.tira(detalhe, nome + QStringLiteral("_Layout_%1").arg(layout));
            }
            detalhe.Escreve("LAYOUT_INTEGRACAO", db::Value("T"));
            rot.cbxLayoutIntegracaoCloseUp();
            mostraPagina(*rot.tabTrafegus, *folha);
            capturas.tira(detalhe, nome + QStringLiteral("_Monitoramento_Trafegus"));
            detalhe.paginaIntegracao->PageControl8->setCurrentIndex(0);
        }
        // Only TabSheet2 goes on to picture its lower page set.
        if (folha != detalhe.TabSheet2) continue;
        QTabWidget* inferior = detalhe.paginaParametrosGerais->PGC_Bottom;
        for (int j = 1; j < inferior->count(); ++j) {
            inferior->setCurrentIndex(j);
            capturas.tira(detalhe,
                          nome + QStringLiteral("_%1").arg(nomeDeArquivo(inferior->tabText(j))));
        }
        inferior->setCurrentIndex(0);
    }

    // The sub-dialogs of the expedition and certificate pages, filled from the record.
    if (detalhe.paginaExpedicao) {
        // The list is opened before the show so that the picture holds the rows. The dialogs are
        // local, so each goes away at the end of its block.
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
    // The sub-dialog is found by class name; if it is absent or of another type, the cast gives
    // null and the picture is skipped. It is pictured only over an open certificate query that has
    // rows.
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

    // A freight modality as its dialog shows it, on the list's first row.
    if (detalhe.paginaFaturamento) {
        FaturamentoFrete& frete = *detalhe.paginaFaturamento->Frete;
        db::Query& modalidades = frete.Q_ModalidadeFrete->Query;
        if (modalidades.Active() && !modalidades.IsEmpty()) {
            // The dialog is built on the modality list's source and shows that list's current row.
            TF_ParametrosVendaDetalheModalidadeFrete modalidade(frete.Q_ModalidadeFrete->Fonte,
                                                                &detalhe);
            modalidade.MainTable = &modalidades;
            modalidade.show();
            capturas.tira(modalidade, QStringLiteral("13_modalidade_frete"));
            modalidade.hide();
        }
    }

    // The DANFE text's history of the record's company, newest first.
    if (auto* historico =
            qobject_cast<TF_ParametrosVendaDetalheHistoricoDadosAdicionais*>(detalhe.SubDialogo(
                QStringLiteral("TF_ParametrosVendaDetalheHistoricoDadosAdicionais")))) {
        // The history is loaded for the record's company before the dialog is shown.
        historico->AbreHistorico(detalhe.CodigoEmpresaTexto());
        historico->show();
        capturas.tira(*historico, QStringLiteral("12_historico_dados_adicionais"));
        historico->hide();
    }

    // The lookup dialog as the carrier's button opens it: pictured, then cancelled.
    detalhe.PageControl1->setCurrentWidget(detalhe.TabSheet2);
    QTimer timer;
    timer.setInterval(20);
    // Acts only on a visible global lookup dialog. The timer stops before the grab so the dialog
    // is pictured once, and Cancel closes it without choosing anything.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* pesquisa =
            qobject_cast<framework::TF_PesquisaGlobalXE*>(QApplication::activeModalWidget());
        if (!pesquisa || !pesquisa->isVisible()) return;
        timer.stop();
        capturas.tira(*pesquisa, QStringLiteral("03_pesquisa"));
        pesquisa->B_Cancela->click();
    });
    timer.start();
    // If the button is missing, nothing opens and the timer is stopped at once.
    if (auto* botao = detalhe.findChild<QToolButton*>(QStringLiteral("SpeedButton1"))) {
        botao->click();
    }
    timer.stop();

    // The typing-hour exception dialog on the first exception: pictured, then left.
    PedidoHorarioDigitacao& horario = *detalhe.paginaPedido->HorarioDigitacao;
    detalhe.PageControl1->setCurrentWidget(detalhe.TabSheet7);
    detalhe.paginaPedido->pgPedidos->setCurrentWidget(detalhe.paginaPedido->tabHorarioDigitacao);
    // Removes the first handler from the reused timer; without this, both handlers would run on
    // every timeout.
    QObject::disconnect(&timer, nullptr, nullptr, nullptr);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dialogo = horario.DialogoAberto();
        if (!dialogo || !dialogo->isVisible()) return;
        timer.stop();
        capturas.tira(*dialogo, QStringLiteral("07_excecao_horario"));
        dialogo->B_Sair->click();
    });
    timer.start();
    // The dialog opens only when there is an exception to edit. When it is shown it is left with
    // B_Sair.
    if (!horario.Q_ExcecoesUsuarioPedidos->Query.IsEmpty()) horario.btnAlteraExcecaoHorarioClick();
    timer.stop();
    // The suppliers per state, as the ICMS page's button opens them: pictured, then closed.
    if (detalhe.paginaIcms) {
        detalhe.PageControl1->setCurrentWidget(detalhe.TabSheet8);
        // A timer of its own, so the exception-hour handler above never sees this dialog.
        QTimer fornecedores;
        fornecedores.setInterval(20);
        QObject::connect(&fornecedores, &QTimer::timeout, [&] {
            auto* dialogo = qobject_cast<TF_ParametrosVendaDetalheFornecedorUF*>(
                QApplication::activeModalWidget());
            if (!dialogo || !dialogo->isVisible()) return;
            fornecedores.stop();
            capturas.tira(*dialogo, QStringLiteral("08_fornecedores_uf"));
            dialogo->B_Sair->click();
        });
        fornecedores.start();
        detalhe.paginaIcms->btnConfigurarUF->click();
        fornecedores.stop();
    }

    // The credit page's dialogs, as its buttons open them: one reprocess for a customer, one
    // for every customer, and the head offices with their participation.
    {
        // All three dialogs are built on the main connection.
        db::Connection& conexao = framework::MainConnection();
        TF_ParametrosVendaDetalheReprocessarMaiorAcumulo acumulo(conexao, detalhe.Pesquisa(), true,
                                                                 &detalhe);
        acumulo.show();
        // Fills the customer field and runs the field's exit step, as if the user had typed the
        // value and left.
        acumulo.edtCliente->setText(QStringLiteral("1"));
        acumulo.edtClienteExit();
        capturas.tira(acumulo, QStringLiteral("09_reprocessar_maior_acumulo"));
        acumulo.hide();
        TF_ParametrosVendaDetalheReprocessarMaiorExposicao exposicao(conexao, detalhe.Pesquisa(),
                                                                     true, &detalhe);
        exposicao.show();
        capturas.tira(exposicao, QStringLiteral("10_reprocessar_maior_exposicao"));
        exposicao.hide();
        TF_ParametrosVendaDetalheParticipaCreditoCobranca participa(conexao, true, &detalhe);
        participa.show();
        capturas.tira(participa, QStringLiteral("11_participa_credito_cobranca"));
        participa.hide();
    }

    // The administrator's tools over the record.
    CapturaFerramentas(detalhe, detalhe, [&capturas](QWidget& janela, const QString& nome) {
        capturas.tira(janela, nome);
    });

    // Nothing of the pictures is kept: the record goes back as it was read.
    detalhe.hide();
    // Discards the edit opened before the pages were walked, including the ticked boxes and the
    // written layout values.
    lista.MainTable.Cancel();
    lista.hide();
    return capturas.arquivos();
}

}  // namespace korva::parametros
