#pragma once

// The sub-page "Dados Adicionais Danfe" of the billing page: the additional-data text printed
// on the invoice, with the substitution fields the invoice printing replaces, inserted at the
// caret from their list, and the earlier versions of the text.

#include <QObject>
#include <functional>

class QToolButton;
class QWidget;

namespace korva::framework {
class DBCheckBox;
class DBMemo;
}  // namespace korva::framework

namespace korva::parametros {

class RegistroDetalhe;

inline constexpr const char* kTrechoConsumidorFinal = "<trecho_observacoes_consumidor_final>";
inline constexpr const char* kInicioTrechoConsumidor = "<inicio_trecho_consumidor_final>";
inline constexpr const char* kFinalTrechoConsumidor = "<final_trecho_consumidor_final>";

class FaturamentoDanfe : public QObject {
    Q_OBJECT
  public:
    // Builds the controls inside `folha` (tsDadosAdicionaisDanfe). `abreHistorico` shows the
    // history dialog of the text.
    FaturamentoDanfe(QWidget& folha, RegistroDetalhe& registro,
                     std::function<void()> abreHistorico);

    framework::DBMemo* mmDados;
    QToolButton* bAdicionaVariavelDados;
    QToolButton* b_modificaDanfe;
    framework::DBCheckBox* DBCheckBox76;
    framework::DBCheckBox* DBCheckBox71;

    // The list of substitution fields; the chosen one goes in at the caret.
    void bAdicionaVariavelDadosClick();
    // Inserts a field at the caret, replacing the selection; the consumer-only section goes
    // in as its two markers with the caret left before the end marker.
    void InsereVariavel(const QString& campo);
    void b_modificaDanfeClick();
    // A version taken back from the history replaces the whole text, in the record too.
    void RetornaVersao(const QString& texto);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    RegistroDetalhe& registro_;
    std::function<void()> abreHistorico_;
};

}  // namespace korva::parametros
