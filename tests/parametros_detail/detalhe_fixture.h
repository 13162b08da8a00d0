#pragma once

// The detail screen over a copy of the demo database (demo_teste.h: embedded, or on the
// run's PostgreSQL cluster), with the module's session object as
// the shared routines need it (role, formats, company), and helpers that answer the modal
// windows the rules open: message boxes and the lookup dialog.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db/value.h"
#include "demo_teste.h"
#include "module/global_library.h"
#include "parametros/parametros_venda.h"
#include "parametros/parametros_venda_detalhe.h"

namespace korva::framework {
class TF_PesquisaGlobalXE;
}
namespace korva::parametros::testing {

struct CaixaVista {
    QString titulo;
    QString texto;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    QMessageBox::StandardButtons botoes;
};

// Answers every message box with the next answer (the last repeats), keeping what it showed.
// A box shown while the session's connection holds a transaction fails the test.
class Caixas {
  public:
    explicit Caixas(std::vector<QMessageBox::StandardButton> respostas = {QMessageBox::Ok});
    const std::vector<CaixaVista>& vistas() const { return vistas_; }

  private:
    std::vector<QMessageBox::StandardButton> respostas_;
    std::vector<CaixaVista> vistas_;
    QTimer timer_;
};

// Answers the lookup dialog: `escolha` picks the row whose first column holds the value, or
// cancels when it is null. Keeps the lookup texts and the rows it offered (first column).
// `antes` runs once the dialog has read its rows, before the choice (another user's write).
class Pesquisa {
  public:
    explicit Pesquisa(db::Value escolha, std::function<void()> antes = {});
    const std::vector<std::string>& textos() const { return textos_; }
    const std::vector<std::string>& oferecidos() const { return oferecidos_; }

  private:
    db::Value escolha_;
    std::function<void()> antes_;
    std::vector<std::string> textos_;
    std::vector<std::string> oferecidos_;
    QTimer timer_;
};

class DetalheTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The list screen and a detail screen on the company's record in edit, shown and active
    // as after "&Altera". The pages are built when first shown: the tests of a page ask for
    // every page before the show (whose steps then run theirs), unless `todasAsPaginas` is
    // false.
    TF_ParametrosVendaDetalhe& abreAlteracao(int empresa, bool todasAsPaginas = true);
    // Focus into the widget; leaving it with Tab runs its exit rule.
    static void foca(QWidget& widget);
    static void digita(QWidget& edit, const QString& texto);
    static void sai(QWidget& widget);

    // Connects the session again as another demo user (CONSULTA lacks the alter right).
    void entraComo(const std::string& usuario);

    db::Value escalar(const std::string& sql);
    void executa(const std::string& sql);

    std::filesystem::path pasta_;
    std::unique_ptr<testsupport::DemoTeste> demo_;
    std::string banco_;  // the file, or the database's address on the server
    std::unique_ptr<module::TGlobal_Library> sessao_;
    std::unique_ptr<TF_ParametrosVenda> lista_;
    std::unique_ptr<TF_ParametrosVendaDetalhe> detalhe_;

  private:
    std::string usuarios_;  // the demo users' password file
    std::string configuracaoAnterior_;
    bool tinhaConfiguracao_ = false;
};

// Runs `passo` once a window of type T that `aceita` lets through is the active modal one.
template <typename T>
class QuandoModal {
  public:
    explicit QuandoModal(std::function<void(T&)> passo, std::function<bool(T&)> aceita = {}) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this, passo, aceita] {
            auto* janela = qobject_cast<T*>(QApplication::activeModalWidget());
            if (rodou_ || !janela || !janela->isVisible() || (aceita && !aceita(*janela))) return;
            rodou_ = true;
            timer_.stop();
            passo(*janela);
        });
        timer_.start();
    }
    bool rodou() const { return rodou_; }

  private:
    QTimer timer_;
    bool rodou_ = false;
};

// Runs `passo` once a detail screen is the active modal window, with every page asked for
// (the pages are built when first shown; the tests of a page reach its widgets at once).
class QuandoDetalhe : public QuandoModal<TF_ParametrosVendaDetalhe> {
  public:
    explicit QuandoDetalhe(std::function<void(TF_ParametrosVendaDetalhe&)> passo,
                           std::function<bool(TF_ParametrosVendaDetalhe&)> aceita = {})
        : QuandoModal<TF_ParametrosVendaDetalhe>(
              [passo = std::move(passo)](TF_ParametrosVendaDetalhe& tela) {
                  tela.ConstroiPaginas();
                  passo(tela);
              },
              std::move(aceita)) {}
};

// Brings the page and sub-page that hold the widget to the front.
void MostraPagina(QWidget& widget);

// What the save requires of a new record beyond its defaults: the invoice-cancellation codes
// and rural-producer series within their range.
void PreencheExigidosDoRegistroNovo(TF_ParametrosVendaDetalhe& tela);

}  // namespace korva::parametros::testing
