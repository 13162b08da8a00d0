/*
 * Turns a parameter's stored value, given in change-log text, into the text the screen shows for
 * it. Texto finds the parameter's control through the catalogue and tries rules in a fixed order:
 * secret column, check box or switch row, missing value, radio group, property-grid row, hour
 * edit, coded field, numeric column, and finally date or raw text. Coded fields go through
 * descricaoCodificada, which reads the field's source and caches every answer in descricoes_, so
 * one ExibicaoValores is best reused across a whole list.
 */
#include "parametros/ferramentas/valor_exibido.h"

#include <QRadioButton>
#include <charconv>

#include "erp/schema/parametros_columns.h"
#include "framework/controls/db_check_box.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/db_hora_edit.h"
#include "framework/controls/db_radio_group.h"
#include "framework/controls/property_grid_row.h"
#include "module/routines.h"
#include "parametros/ferramentas/catalogo_parametros.h"
#include "parametros/patterns/campo_codificado.h"
#include "parametros/registro/registro_log.h"

namespace korva::parametros {

namespace {

// The value is compared as log text with the control's "on" value. Anything else, including the
// empty string used for a missing value, reads as "Não".
QString simNao(const std::string& valor, const db::Value& ligado) {
    return TextoDoLog(ligado) == valor ? QStringLiteral("Sim") : QStringLiteral("Não");
}

// Accepts only text that from_chars consumes whole: "0.5" gives 0.5, while "0.5x" or "" give no
// number.
std::optional<double> numero(const std::string& valor) {
    double n = 0;
    const auto [fim, erro] = std::from_chars(valor.data(), valor.data() + valor.size(), n);
    if (erro != std::errc{} || fim != valor.data() + valor.size()) return std::nullopt;
    return n;
}

// A day fraction becomes hours and minutes through DBHoraEdit, so "0.25" shows as "06:00". Text
// that is not a number is shown unchanged.
QString hora(const std::string& valor) {
    const std::optional<double> fracao = numero(valor);
    if (!fracao) return QString::fromStdString(valor);
    return framework::DBHoraEdit::HoraDaFracao(*fracao).toString(QStringLiteral("HH:mm"));
}

// A column absent from the PARAMETROS schema list, or whose type does not start with NUMBER,
// counts as not numeric.
bool colunaNumerica(std::string_view coluna) {
    for (const auto& propria : erp::schema::parametrosOwnColumns()) {
        if (propria.name == coluna) return propria.type.starts_with("NUMBER");
    }
    return false;
}

// "2026-03-01 00:00:00" → "01/03/2026"; with its time when it has one.
QString data(const std::string& valor) {
    // Text not shaped like an ISO date (at least ten characters, with dashes at positions 4 and 7)
    // is shown as it came.
    if (valor.size() < 10 || valor[4] != '-' || valor[7] != '-')
        return QString::fromStdString(valor);
    QString texto = QString::fromStdString(valor.substr(8, 2) + "/" + valor.substr(5, 2) + "/" +
                                           valor.substr(0, 4));
    // A midnight time is dropped; otherwise the first five characters of the time are kept, so a
    // value ending "14:30:00" gains " 14:30".
    if (valor.size() >= 16 && valor.substr(11) != "00:00:00") {
        texto += QLatin1Char(' ') + QString::fromStdString(valor.substr(11, 5));
    }
    return texto;
}

QString textoDaLinha(const framework::PropertyGridRow& linha, const std::string& valor) {
    const framework::DeclaracaoLinha& declaracao = linha.Declaracao();
    // Switch rows compare against their "on" value, Hora rows convert a day fraction, and Radio
    // and Lookup rows give the caption of the option that matches. Any other type, or no matching
    // option, yields an empty string, so Texto goes on to its next rule.
    switch (declaracao.tipo) {
        case framework::TipoLinha::Switch:
            return simNao(valor, declaracao.ligado);
        case framework::TipoLinha::Hora:
            return hora(valor);
        case framework::TipoLinha::Radio:
        case framework::TipoLinha::Lookup:
            for (const framework::OpcaoLinha& opcao : declaracao.opcoes) {
                if (TextoDoLog(opcao.valor) == valor) return QString::fromStdString(opcao.legenda);
            }
            break;
        default:
            break;
    }
    return {};
}

}  // namespace

QString ExibicaoValores::Texto(std::string_view coluna, const std::optional<std::string>& valor,
                               const std::optional<int>& empresa) {
    // Checked before everything else, so a secret's value never reaches any other branch, not even
    // the description lookup.
    if (ColunaSecreta(coluna)) return QString::fromUtf8(kValorOculto);
    const ParametroTela* parametro = catalogo_.DaColuna(coluna);
    QWidget* controle = parametro ? parametro->controle.data() : nullptr;
    // A flag without value shows unchecked.
    if (auto* caixa = qobject_cast<framework::DBCheckBox*>(controle)) {
        return simNao(valor.value_or(""), caixa->ValueChecked());
    }
    if (auto* linha = qobject_cast<framework::PropertyGridRow*>(controle);
        linha && linha->Declaracao().tipo == framework::TipoLinha::Switch) {
        return simNao(valor.value_or(""), linha->Declaracao().ligado);
    }
    if (!valor) return QString::fromUtf8(kSemValor);
    if (auto* grupo = qobject_cast<framework::DBRadioGroup*>(controle)) {
        for (int i = 0; i < grupo->Count(); ++i) {
            if (TextoDoLog(grupo->Valor(i)) == *valor) {
                // The accelerator ampersand is removed from the button caption, so "&Sim" shows as
                // "Sim".
                return grupo->Button(i)->text().remove(QLatin1Char('&'));
            }
        }
    }
    if (auto* linha = qobject_cast<framework::PropertyGridRow*>(controle)) {
        if (QString texto = textoDaLinha(*linha, *valor); !texto.isEmpty()) return texto;
    }
    if (qobject_cast<framework::DBHoraEdit*>(controle)) return hora(*valor);
    // A coded field shows "code - description". An empty description (not a coded field, code not
    // found, or source unreadable) lets the value fall through to the numeric and date rules.
    if (QString descricao = descricaoCodificada(coluna, *valor, empresa); !descricao.isEmpty()) {
        return QString::fromStdString(*valor) + QStringLiteral(" - ") + descricao;
    }
    // Numbers keep their log text with a decimal comma: "1.5" shows as "1,5".
    if (colunaNumerica(coluna)) return QString::fromStdString(*valor).replace('.', ',');
    return data(*valor);
}

// The description a coded field shows for the code, read from the field's own source.
QString ExibicaoValores::descricaoCodificada(std::string_view coluna, const std::string& valor,
                                             const std::optional<int>& empresa) {
    const ParametroTela* parametro = catalogo_.DaColuna(coluna);
    QWidget* controle = parametro ? parametro->controle.data() : nullptr;
    // Only the code itself is described: an id kept beside it is another key.
    if (!controle || parametro->coluna != coluna) return {};
    // The coded-field wrapper is found in the control's window by the control's objectName plus
    // "_Campo". It counts only if its code editor is this very control.
    auto* campo = controle->window()->findChild<CampoCodificadoLigado*>(controle->objectName() +
                                                                        QStringLiteral("_Campo"));
    if (!campo || static_cast<QWidget*>(campo->Codigo()) != controle) return {};
    // The cache key is column, code and company, with -1 standing for no company, so a code is
    // read once per company.
    const auto chave = std::make_tuple(std::string(coluna), valor, empresa.value_or(-1));
    if (const auto lido = descricoes_.find(chave); lido != descricoes_.end()) return lido->second;
    const CampoCodificado& instancia = campo->Instancia();
    db::Value codigo(valor);
    // For a numeric source key, the code is passed as a number when the text parses as one;
    // otherwise it stays a string.
    if (!instancia.chaveTexto) {
        if (const std::optional<double> n = numero(valor)) codigo = db::Value(*n);
    }
    QString descricao;
    try {
        const std::optional<std::string> lida = module::RetornaCampo(
            instancia.fonte.tabela, instancia.fonte.colunaDescricao, instancia.fonte.colunaChave,
            codigo, campo->CondicaoDaFonte(empresa));
        if (lida) descricao = QString::fromStdString(*lida);
    } catch (const std::exception&) {
        // A source the lookup cannot read leaves the code alone.
    }
    // Empty results are cached too, so a failed or fruitless lookup is not repeated for the same
    // key.
    descricoes_.emplace(chave, descricao);
    return descricao;
}

}  // namespace korva::parametros
