#pragma once

// A stored value of a parameter as the screen shows it: "Sim"/"Não" for a flag, the item's
// caption for a choice, code and description for a coded field, hours and minutes for an
// hour, a decimal comma for a number. Secret columns are never shown. Values arrive in the
// text form of the change log (registro_log.h).

#include <QString>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace korva::parametros {

class CatalogoParametros;

// What stands for the value of a secret column, whatever it holds.
inline constexpr const char* kValorOculto = "•••••• (oculto)";
// What stands for no value.
inline constexpr const char* kSemValor = "—";

class ExibicaoValores {
  public:
    explicit ExibicaoValores(const CatalogoParametros& catalogo) : catalogo_(catalogo) {}

    // A code is described within `empresa` (by default the record's company): codes repeat
    // across companies.
    QString Texto(std::string_view coluna, const std::optional<std::string>& valor,
                  const std::optional<int>& empresa = {});

  private:
    QString descricaoCodificada(std::string_view coluna, const std::string& valor,
                                const std::optional<int>& empresa);

    const CatalogoParametros& catalogo_;
    // Descriptions of codes already read (a list shows many rows of the same code).
    std::map<std::tuple<std::string, std::string, int>, QString, std::less<>> descricoes_;
};

}  // namespace korva::parametros
