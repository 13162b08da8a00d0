#pragma once

// TF_ParametrosVendaDetalhe: the detail screen of one company's sales parameters. It edits
// the current row of the list screen's MainTable; this shell holds the company chooser and
// the page set the pages fill.

#include <optional>
#include <string>

#include "db/data_source.h"
#include "db/query.h"
#include "framework/forms/detail_grid.h"

class QFrame;
class QLabel;
class QTabWidget;

namespace korva::framework {
class DBLookupComboBox;
}

namespace korva::parametros {

class TF_ParametrosVenda;

inline constexpr const char* kCaptionParametrosVendaDetalhe =
    "Detalhes Parâmetros Módulo de Vendas";

class TF_ParametrosVendaDetalhe : public framework::TCF_DetailGridXE {
    Q_OBJECT
  public:
    explicit TF_ParametrosVendaDetalhe(TF_ParametrosVenda& lista);
    ~TF_ParametrosVendaDetalhe() override;

    TF_ParametrosVenda& Lista() const { return lista_; }

    // Header: the company chooser over Q_Empresa, bound to CODIGO_EMPRESA of the record.
    QFrame* pnlEmpresa;
    QLabel* lblEmpresa;
    framework::DBLookupComboBox* DBLookupComboBox1;
    db::Query Q_Empresa;
    db::DataSource DS_Empresa;

    // The page set; each page's controls are added by that page.
    QTabWidget* PageControl1;
    QWidget* TabSheet2;               // "Parâmetros Gerais"
    QWidget* tabEstoqueCentralizado;  // "Estoque"
    QWidget* TabSheet7;               // "Pedido"
    QWidget* TabSheet5;               // "Faturamento"
    QWidget* TabSheet6;               // "Frete"
    QWidget* TabSheetExp;             // "Expedição"
    QWidget* TabSheet15;              // "Recepção de Produtos"
    QWidget* TabSheet8;               // "ICMS"
    QWidget* TabSheet9;               // "Crédito e Cobrança"
    QWidget* TabSheet10;              // "Certificado Inspeção Sanitária"
    QWidget* TabSheet24;              // "Devolução Nota de Saída"
    QWidget* tabRoteirizacao;         // "Integração"

    // Read at each showing by the pages that need them.
    int plano_contas_unificado = 0;
    bool vValidaObjetoCustoDaContaContabil = false;
    int permite_enderecar_camara = 0;
    std::string nomeTerminal;

    // The DANFE additional-data text as the billing page's memo holds it, lines joined by
    // line breaks; nullopt while no page shows the memo (the record's own column is written
    // then). A page that owns the memo sets DanfeMemoText.
    std::function<std::string()> DanfeMemoText;
    std::optional<std::string> TextoDadosAdicionaisDanfe() const;

    // Close-up and exit of the company chooser: the chosen company becomes the record's.
    void DBLookupComboBox1CloseUp();

  protected:
    void FormShow(QObject* sender) override;

  private:
    // Shows the session's company in the chooser without writing it yet.
    void mostraEmpresaDaSessao();

    TF_ParametrosVenda& lista_;
};

}  // namespace korva::parametros
