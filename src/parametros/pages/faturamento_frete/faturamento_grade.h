#pragma once

// The billing parameters grid at the top of the page "Faturamento": the company's billing
// switches and options in one vertical property grid bound to the record (rows and categories
// declared in a table), the switches that govern a dependent row, the three rows that pick a
// code through the lookup dialog or by its typed text, and the two lists loaded while the page
// is the current one.

#include <QObject>
#include <functional>
#include <string>

#include "db/data_source.h"
#include "db/query.h"

class QWidget;

namespace korva::framework {
class DBPropertyGrid;
class PropertyGridRow;
}  // namespace korva::framework

namespace korva::parametros {

class RegistroDetalhe;
class SequenciaPassos;

// "N": the next validation of a value typed into one of the grid's code rows runs; "S": the
// last one failed and emptied the code, so the validation of that emptied value is skipped.
// Module-wide; the show of the detail screen sets it to "N".
extern std::string IgnoraValidacaoGradeFaturamento;

class FaturamentoGrade : public QObject {
    Q_OBJECT
  public:
    // Builds the grid as a child of `pai`; the page lays it out.
    FaturamentoGrade(QWidget& pai, RegistroDetalhe& registro);
    ~FaturamentoGrade() override;

    framework::DBPropertyGrid* DBVerticalGrid_Faturamento;
    db::Query Qr_TipoCarga, Qr_ProdutoPredominante;
    db::DataSource DS_TipoCarga, DS_ProdutoPredominante;

    // The row bound to `coluna` ("DBVerticalGrid_Faturamento" + the column).
    framework::PropertyGridRow& Linha(const char* coluna) const;

    // The two lists of the grid are read while the page is the current one; the first two
    // categories are then open.
    void AoMostrarPagina();
    void FechaListas();

    // Show-time row rules: the governed row's state from its switch, with no value changed.
    void RegraEspecieCota();
    void RegraDataControleFaturamento();
    // As loaded for alteration: `on` enables the row; off disables it and, while editing,
    // empties its number.
    void habilitaQuantidadeDiasPendentes(bool on);
    void HabilitaCotaFaturamentoDias(bool on);

    // The code rows' buttons and the validation of a typed text.
    void BotaoTermoCompromisso();
    void BotaoEspecieTitulo();
    void BotaoEspecieCobranca();

    void ContribuiExibicao(SequenciaPassos& passos);

  private:
    void aoMudar(framework::PropertyGridRow& linha);
    void regraDependente(const std::string& nome);
    void horaSaida();
    void validaDigitado(const std::string& nome);

    RegistroDetalhe& registro_;
};

}  // namespace korva::parametros
