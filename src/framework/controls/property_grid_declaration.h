#pragma once

// How a page declares its property grid: one line per category and one line per row, with
// designated initializers, e.g.
//   {.nome = "rowLayout", .categoria = "catEtiqueta", .legenda = "Layout Etiqueta",
//    .campo = "LAYOUT_ETQ_CLIENTE_EXPEDICAO", .tipo = TipoLinha::Lookup, .lista = &dsLayout}
// Texts are UTF-8.

#include <functional>
#include <string>
#include <vector>

#include "db/value.h"

namespace korva::db {
class DataSource;
}

namespace korva::framework {

class PropertyGridRow;

enum class TipoLinha {
    Switch,  // check box showing "Sim"/"Não"; writes `ligado`/`desligado` at once
    Radio,   // one radio item per option; writes the option's value at once
    Lookup,  // drop-down over `lista` (or the fixed `opcoes`): stores the key, shows the text
    Spin,    // whole number with up/down buttons; an empty edit is null
    Numero,  // decimal number with the module's decimal comma, shown with `formato`
    Texto,   // free text, at most the field's size (or `tamanho`) characters
    Data,    // "dd/mm/yyyy"
    Hora,    // "hh:nn"; stored as a fraction of a day, a date-time or a text by the field
    Moeda,   // money: decimal, not negative, shown with `formato` (",0.00" by default)
    Botao,   // text with an ellipsis button (F3 clicks it); the page runs the action
};

// A radio item or an entry of a fixed drop-down list.
struct OpcaoLinha {
    std::string legenda = {};
    db::Value valor;
};

struct DeclaracaoCategoria {
    std::string nome = {};  // the category's key and objectName
    std::string pai = {};   // the enclosing category; empty at the top
    std::string legenda = {};
    bool expandida = true;
    bool visivel = true;
};

struct DeclaracaoLinha {
    std::string nome = {};       // the row's key and objectName
    std::string categoria = {};  // empty: at the top, outside any category
    std::string legenda = {};
    std::string campo = {};  // the bound field; empty for a row whose text the page sets
    TipoLinha tipo = TipoLinha::Texto;
    std::vector<OpcaoLinha> opcoes = {};  // radio items; fixed list of a lookup row
    db::DataSource* lista = nullptr;      // list query of a lookup row
    std::string chave = "Código";         // list column stored in the field
    std::string exibe = "Descrição";      // list column shown
    std::string exibeAoLado = {};         // the drop-down's second column; empty: the key
    std::string formato = {};             // display format of number and money rows
    int minimo = 0;                       // spin rows
    int maximo = 999999999;
    bool aceitaNegativo = true;  // number rows; money rows never take a minus sign
    int tamanho = 0;             // text rows: maximum length; 0 takes the field's size
    int colunas = 0;             // radio rows: items per line; 0 puts all on one line
    db::Value ligado = 1;
    db::Value desligado = 0;
    // Selection rows: false keeps the user's choice until the row is left (or the screen
    // forces the exit before a save), as typed rows do.
    bool gravaAoMudar = true;
    bool filha = false;  // indented under the row before it (a row it depends on)
    bool somenteLeitura = false;
    bool visivel = true;
    std::string dica = {};  // tool tip of the caption
    // Rules of the row, also settable later on the row itself: after the user's value was
    // written; when the focus leaves the row; when the ellipsis button is clicked (or F3).
    std::function<void(PropertyGridRow&)> aoMudar = {};
    std::function<void(PropertyGridRow&)> aoSair = {};
    std::function<void(PropertyGridRow&)> aoClicarBotao = {};
};

}  // namespace korva::framework
