#pragma once

// The parameters as the detail screen shows them, read from its widget tree: every control
// bound to a column of the record, every property-grid row and every named check box, each
// with its caption, hint and the pages that hold it. Pages added later are read the same way.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace korva::db {
class DataSource;
}

namespace korva::parametros {

struct ParametroTela {
    QString nome;         // the control's objectName
    std::string coluna;   // the record's column it is bound to; empty when none
    QString legenda;      // its caption as the screen shows it
    QString dica;         // its hint
    QStringList paginas;  // the pages holding it, outermost first, then its group
    QPointer<QWidget> controle;
    QString chave;  // caption, hint and column without accents or case, for the search

    QString Caminho() const;
};

// Without accents and in lower case: "Romaneio" and "ROMANEIO" meet "romaneio", "Expedição"
// meets "expedicao".
QString SemAcentos(const QString& texto);

class CatalogoParametros {
  public:
    // Reads the widgets of `tela` (its own window, not its dialogs) bound to `registro`.
    CatalogoParametros(QWidget& tela, const db::DataSource& registro);

    const std::vector<ParametroTela>& Parametros() const { return parametros_; }
    // The parameters whose caption, hint or column hold every word of `texto` (accents and
    // case ignored), in the screen's order; none for an empty text.
    std::vector<const ParametroTela*> Localiza(const QString& texto) const;
    // The control bound to `coluna` (an editable one when several show it); null when no page
    // shows the column.
    const ParametroTela* DaColuna(std::string_view coluna) const;

    // Caption and page of a column of the record: its control's; for a column no control
    // shows, the column's name and the page the record's declaration gives.
    QString LegendaDaColuna(std::string_view coluna) const;
    QString PaginaDaColuna(std::string_view coluna) const;

    // Shows the pages and sub-pages that hold the parameter and focuses its control (for a
    // property-grid row, the row). False when the control is gone, hidden or disabled.
    bool Mostra(const ParametroTela& parametro) const;

  private:
    QWidget& tela_;
    std::vector<ParametroTela> parametros_;
    // The ids kept beside the codes of coded fields, by column: the code's control.
    std::map<std::string, std::size_t, std::less<>> guardadas_;
};

}  // namespace korva::parametros
