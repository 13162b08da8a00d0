#pragma once

// The hour edits of the pages: a masked edit over a time's text column whose exit rule
// refuses an hour of the day that does not exist and keeps the time column in step.

class QWidget;

namespace korva::db {
class DataSource;
}
namespace korva::framework {
class DBEdit;
}

namespace korva::parametros {

struct EdicaoHora;

// Gives the edit its mask and its exit rule; the page has bound it to the record already.
void LigaEdicaoHora(framework::DBEdit& edit, const EdicaoHora& edicao);

// What a page that holds hour edits calls once: every declared hour edit among its
// children is bound to its text column of the record and given its mask and exit rule.
void LigaEdicoesHora(QWidget& pagina, db::DataSource& registro);

// The exit rule: an edit left empty clears the text and the time column (no hour, not
// midnight); otherwise blanks of the mask become zeros, an hour outside 00:00–23:59 is
// refused (warning, the focus stays) and a valid one stores its fraction of a day.
void SaiEdicaoHora(framework::DBEdit& edit, const EdicaoHora& edicao);

}  // namespace korva::parametros
