#pragma once

// The parameters record query MainTable: its settings and the rules of its events. The list
// screen owns the query; these functions give it its behaviour, so the same rules also
// serve tests and tools without a screen.

#include <functional>
#include <optional>
#include <string>

namespace korva::db {
class Query;
}

namespace korva::parametros {

struct MainTableHooks {
    // The list form's button refresh; may be empty.
    std::function<void()> buttonRefresh;
    // The text of the DANFE additional-data memo of the open detail screen, lines joined by
    // line breaks; nullopt (or no hook) when no detail screen shows it, and the record's own
    // DADOS_ADICIONAIS_DANFE is written instead.
    std::function<std::optional<std::string>()> danfeText;
};

// SQL text (the descriptions of a row read when the row is used), cached updates, update table, key
// column, no "required" check.
void configureMainTable(db::Query& mainTable);

// After open: button refresh, the key flag, the description columns made unwritable, the
// display formats.
void mainTableAfterOpen(db::Query& mainTable, const MainTableHooks& hooks);

// After post: the DANFE text written in one block on a fresh statement (inside a save's
// transaction it joins that transaction; outside one the block commits it), the button
// refresh, the cached change applied, then the change log of the columns it changed. A failure of
// the block stops there with the database's message; the change stays cached.
void mainTableAfterPost(db::Query& mainTable, const MainTableHooks& hooks);

// configureMainTable, and the after-open, after-insert (new-record defaults) and after-post
// events set on the query.
void wireMainTable(db::Query& mainTable, MainTableHooks hooks);

}  // namespace korva::parametros
