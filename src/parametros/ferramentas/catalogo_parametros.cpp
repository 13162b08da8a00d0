/*
 * Reads the detail screen's parameters from its widget tree once, at construction. Each widget
 * that `entra` accepts becomes a ParametroTela with a caption found through a chain of fallbacks,
 * a hint, the tab pages and group that hold it, and a search key without accents. A second pass
 * maps the id columns that coded fields keep beside their code onto the entry of the code's
 * control. The lookups then read that vector in screen order, and Mostra climbs back up the tree
 * to switch tabs and focus. Entries hold QPointers, so a control destroyed later makes Mostra
 * return false.
 */
#include "parametros/ferramentas/catalogo_parametros.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <map>

#include "erp/schema/parametros_columns.h"
#include "framework/controls/data_aware_control.h"
#include "framework/controls/db_edit.h"
#include "framework/controls/db_text.h"
#include "framework/controls/property_grid_category.h"
#include "framework/controls/property_grid_row.h"
#include "parametros/patterns/campo_codificado.h"

namespace korva::parametros {

namespace {

// A caption without its accelerator mark, line breaks or closing colon.
QString limpa(QString texto) {
    // "&&" is a literal ampersand in a caption, so it is parked as \x01 while the single
    // accelerator marks are removed: "Vendas && &Compras:" becomes "Vendas & Compras".
    texto.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    texto.remove(QLatin1Char('&'));
    texto.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    // simplified folds line breaks and runs of spaces into single spaces before trailing colons
    // are chopped.
    texto = texto.simplified();
    while (texto.endsWith(QLatin1Char(':'))) texto.chop(1);
    return texto.trimmed();
}

// The captions of the pages between `tela` and `controle`, outermost first.
QStringList paginasDe(QWidget& controle, QWidget& tela) {
    QStringList paginas;
    // A tab page's parent is the tab widget's inner QStackedWidget, so a widget whose parent is a
    // stack inside a QTabWidget is a page. Prepending while climbing gives outermost first: a
    // control on sub-tab "Romaneio" of tab "Vendas" yields ["Vendas", "Romaneio"].
    for (QWidget* w = &controle; w && w != &tela; w = w->parentWidget()) {
        auto* pilha = qobject_cast<QStackedWidget*>(w->parentWidget());
        auto* conjunto = pilha ? qobject_cast<QTabWidget*>(pilha->parentWidget()) : nullptr;
        if (!conjunto) continue;
        const int indice = conjunto->indexOf(w);
        if (indice >= 0) paginas.prepend(limpa(conjunto->tabText(indice)));
    }
    return paginas;
}

// The titled group nearest to the control inside its page.
QString grupoDe(QWidget& controle, QWidget& tela) {
    // A property-grid row's group is its category's caption, not an enclosing group box; a row
    // without a category has none.
    if (auto* linha = qobject_cast<framework::PropertyGridRow*>(&controle)) {
        return linha->Categoria() ? limpa(linha->Categoria()->Legenda()) : QString();
    }
    for (QWidget* w = controle.parentWidget(); w && w != &tela; w = w->parentWidget()) {
        // The climb stops at the page, so a group box wrapping the whole tab widget never counts,
        // and untitled group boxes are passed over.
        if (qobject_cast<QStackedWidget*>(w->parentWidget())) break;  // the page itself
        if (auto* grupo = qobject_cast<QGroupBox*>(w); grupo && !grupo->title().isEmpty()) {
            return limpa(grupo->title());
        }
    }
    return {};
}

// The layout that holds the widget as one of its own items.
QLayout* layoutQueContem(QLayout* layout, QWidget* widget) {
    // Controls often sit in a layout nested inside the parent's layout, so the search recurses
    // depth-first and returns the first layout that lists the widget directly.
    if (!layout) return nullptr;
    if (layout->indexOf(widget) >= 0) return layout;
    for (int i = 0; i < layout->count(); ++i) {
        if (QLayout* achado = layoutQueContem(layout->itemAt(i)->layout(), widget)) return achado;
    }
    return nullptr;
}

// The text a widget beside the control gives it as a caption: a label (not another control's
// buddy) or a check box that governs it.
QString textoDeRotulo(QWidget* vizinho, QWidget* controle) {
    if (auto* rotulo = qobject_cast<QLabel*>(vizinho)) {
        // A label whose buddy is some other control captions that control, not this one; a label
        // without a buddy is accepted.
        if (rotulo->buddy() && rotulo->buddy() != controle) return {};
        return limpa(rotulo->text());
    }
    if (auto* caixa = qobject_cast<QCheckBox*>(vizinho)) return limpa(caixa->text());
    return {};
}

// The caption at the left of the control in its row.
QString rotuloAEsquerda(QWidget& controle) {
    QWidget* pai = controle.parentWidget();
    QLayout* layout = pai ? layoutQueContem(pai->layout(), &controle) : nullptr;
    if (!layout) return {};
    const int indice = layout->indexOf(&controle);
    // In a grid the cells to the left in the same row are tried nearest first, so a control in
    // column 3 tries columns 2, 1 and 0 and takes the first non-empty caption.
    if (auto* grade = qobject_cast<QGridLayout*>(layout)) {
        int linha = 0, coluna = 0, linhas = 0, colunas = 0;
        grade->getItemPosition(indice, &linha, &coluna, &linhas, &colunas);
        for (int c = coluna - 1; c >= 0; --c) {
            QLayoutItem* item = grade->itemAtPosition(linha, c);
            if (!item || !item->widget()) continue;
            const QString texto = textoDeRotulo(item->widget(), &controle);
            if (!texto.isEmpty()) return texto;
        }
        return {};
    }
    if (auto* formulario = qobject_cast<QFormLayout*>(layout)) {
        // A form layout knows the field's label directly; a missing label makes the cast yield
        // null and the caption empty.
        return textoDeRotulo(formulario->labelForField(&controle), &controle);
    }
    if (qobject_cast<QBoxLayout*>(layout)) {
        // In a box layout the widgets placed before the control are tried nearest first; spacers
        // and nested layouts have no widget and are skipped.
        for (int i = indice - 1; i >= 0; --i) {
            QWidget* vizinho = layout->itemAt(i)->widget();
            if (!vizinho) continue;
            const QString texto = textoDeRotulo(vizinho, &controle);
            if (!texto.isEmpty()) return texto;
        }
    }
    return {};
}

QString legendaPropria(QWidget& controle) {
    if (auto* linha = qobject_cast<framework::PropertyGridRow*>(&controle)) {
        return limpa(linha->Legenda());
    }
    if (auto* grupo = qobject_cast<QGroupBox*>(&controle)) return limpa(grupo->title());
    if (auto* botao = qobject_cast<QAbstractButton*>(&controle)) return limpa(botao->text());
    return {};
}

// What the catalogue takes: controls bound to the record that the user edits (not the
// descriptions beside coded fields, nor the company chooser of the header), property-grid
// rows, and named check boxes that steer the page without a column of their own.
bool entra(QWidget& widget, const db::DataSource& registro, std::string& coluna) {
    // Property-grid rows enter when they have a name, even with an empty column.
    if (auto* linha = qobject_cast<framework::PropertyGridRow*>(&widget)) {
        coluna = linha->DataField();
        return !linha->Nome().empty();
    }
    if (auto* ligado = dynamic_cast<framework::DataAwareControl*>(&widget)) {
        // Bound controls enter only when they are bound to this record's source with a field; the
        // company code column is then refused.
        if (ligado->DataSource() != &registro || ligado->DataField().empty()) return false;
        // The description beside a coded field is shown, never edited.
        if ((qobject_cast<QLineEdit*>(&widget) && widget.focusPolicy() == Qt::NoFocus) ||
            qobject_cast<framework::DBText*>(&widget)) {
            return false;
        }
        coluna = ligado->DataField();
        return coluna != "CODIGO_EMPRESA";
    }
    auto* caixa = qobject_cast<QCheckBox*>(&widget);
    // Any other check box enters only with both an object name and a text; its column stays empty.
    return caixa && !caixa->objectName().isEmpty() && !caixa->text().isEmpty();
}

std::string_view paginaDoEsquema(std::string_view coluna) {
    // A linear search over the schema's own columns; a column the schema does not declare gives an
    // empty page.
    for (const auto& propria : erp::schema::parametrosOwnColumns()) {
        if (propria.name == coluna) return propria.page;
    }
    return {};
}

}  // namespace

QString ParametroTela::Caminho() const {
    // For example "Vendas › Romaneio › Prazos", the group coming last when it was appended.
    return paginas.join(QStringLiteral(" › "));
}

QString SemAcentos(const QString& texto) {
    QString simples;
    simples.reserve(texto.size());
    // Form D splits an accented letter into its base and a combining mark; dropping the
    // non-spacing marks and lowering case turns "Expedição" into "expedicao".
    for (const QChar c : texto.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing) continue;
        simples += c.toLower();
    }
    return simples;
}

CatalogoParametros::CatalogoParametros(QWidget& tela, const db::DataSource& registro)
    : tela_(tela) {
    // Labels that name a control through setBuddy can sit anywhere in the tree, so they are
    // gathered by buddy first; when two labels share a buddy, emplace keeps the first one found.
    std::map<const QWidget*, QLabel*> rotulos;
    for (QLabel* rotulo : tela.findChildren<QLabel*>()) {
        if (rotulo->buddy()) rotulos.emplace(rotulo->buddy(), rotulo);
    }
    for (QWidget* widget : tela.findChildren<QWidget*>()) {
        // findChildren also reaches dialogs parented to the screen; widgets whose window is not
        // the screen are skipped.
        if (widget->window() != &tela) continue;
        std::string coluna;
        if (!entra(*widget, registro, coluna)) continue;
        ParametroTela parametro;
        parametro.nome = widget->objectName();
        parametro.coluna = coluna;
        parametro.controle = widget;
        // The caption falls back in order: the widget's own caption, its buddy label, the caption
        // to its left, its group's title, the column name, then the object name. A line edit with
        // no label inside group "Prazos" is captioned "Prazos".
        parametro.legenda = legendaPropria(*widget);
        const auto rotulo = rotulos.find(widget);
        if (parametro.legenda.isEmpty() && rotulo != rotulos.end()) {
            parametro.legenda = limpa(rotulo->second->text());
        }
        if (parametro.legenda.isEmpty()) parametro.legenda = rotuloAEsquerda(*widget);
        const QString grupo = grupoDe(*widget, tela);
        if (parametro.legenda.isEmpty()) parametro.legenda = grupo;
        if (parametro.legenda.isEmpty()) parametro.legenda = QString::fromStdString(coluna);
        if (parametro.legenda.isEmpty()) parametro.legenda = parametro.nome;
        if (auto* linha = qobject_cast<framework::PropertyGridRow*>(widget)) {
            // A property-grid row carries its hint on its header, not on the row widget.
            parametro.dica = linha->Cabecalho()->toolTip();
        } else {
            parametro.dica = widget->toolTip();
            if (parametro.dica.isEmpty() && rotulo != rotulos.end()) {
                parametro.dica = rotulo->second->toolTip();
            }
        }
        parametro.paginas = paginasDe(*widget, tela);
        // The group is appended to the path unless the caption already came from it, so the same
        // name is not shown twice.
        if (!grupo.isEmpty() && grupo != parametro.legenda) parametro.paginas.append(grupo);
        // Caption, hint and column share one key, so "dias romaneio" finds a control bound to
        // DIAS_DATA_ROMANEIO through its lowered column name.
        parametro.chave = SemAcentos(parametro.legenda + QLatin1Char(' ') + parametro.dica +
                                     QLatin1Char(' ') + QString::fromStdString(coluna));
        parametros_.push_back(std::move(parametro));
    }
    // A coded field that shows a code and keeps the record's id beside it edits that id too.
    for (CampoCodificadoLigado* campo : tela.findChildren<CampoCodificadoLigado*>()) {
        const char* guardada = campo->Instancia().chaveGuardada.coluna;
        if (!guardada || !*guardada) continue;
        for (std::size_t i = 0; i < parametros_.size(); ++i) {
            if (parametros_[i].controle == static_cast<QWidget*>(campo->Codigo())) {
                guardadas_.emplace(guardada, i);
            }
        }
    }
}

std::vector<const ParametroTela*> CatalogoParametros::Localiza(const QString& texto) const {
    // Every word must occur somewhere in the key as a substring: "data rom" matches
    // "dias_data_romaneio". Results keep the catalogue's order.
    const QStringList palavras = SemAcentos(texto).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::vector<const ParametroTela*> achados;
    if (palavras.isEmpty()) return achados;
    for (const ParametroTela& parametro : parametros_) {
        bool todas = true;
        for (const QString& palavra : palavras) {
            if (!parametro.chave.contains(palavra)) {
                todas = false;
                break;
            }
        }
        if (todas) achados.push_back(&parametro);
    }
    return achados;
}

const ParametroTela* CatalogoParametros::DaColuna(std::string_view coluna) const {
    // A control bound to the column directly wins, the first in screen order; the kept-id map is
    // consulted only when none is.
    for (const ParametroTela& parametro : parametros_) {
        if (parametro.coluna == coluna) return &parametro;
    }
    const auto guardada = guardadas_.find(coluna);
    return guardada == guardadas_.end() ? nullptr : &parametros_[guardada->second];
}

QString CatalogoParametros::LegendaDaColuna(std::string_view coluna) const {
    if (const ParametroTela* parametro = DaColuna(coluna)) return parametro->legenda;
    // A column no control shows is named by itself.
    return QString::fromUtf8(coluna.data(), static_cast<qsizetype>(coluna.size()));
}

QString CatalogoParametros::PaginaDaColuna(std::string_view coluna) const {
    if (const ParametroTela* parametro = DaColuna(coluna)) return parametro->Caminho();
    // Without a control, the schema's declared page is used, or an empty text when the schema
    // lacks the column.
    const std::string_view pagina = paginaDoEsquema(coluna);
    return QString::fromUtf8(pagina.data(), static_cast<qsizetype>(pagina.size()));
}

bool CatalogoParametros::Mostra(const ParametroTela& parametro) const {
    QWidget* controle = parametro.controle.data();
    if (!controle) return false;
    std::vector<QWidget*> caminho;
    // The chain is gathered upward and walked outermost first, so each enclosing tab is made
    // current before the tabs inside it.
    for (QWidget* w = controle; w && w != &tela_; w = w->parentWidget()) caminho.push_back(w);
    for (auto it = caminho.rbegin(); it != caminho.rend(); ++it) {
        auto* pilha = qobject_cast<QStackedWidget*>((*it)->parentWidget());
        auto* conjunto = pilha ? qobject_cast<QTabWidget*>(pilha->parentWidget()) : nullptr;
        if (conjunto && conjunto->indexOf(*it) >= 0) conjunto->setCurrentWidget(*it);
    }
    if (auto* linha = qobject_cast<framework::PropertyGridRow*>(controle)) return linha->Foca();
    // Visibility is checked only after the tabs are switched, because a control on a tab that is
    // not current reports itself as hidden.
    if (!controle->isVisible() || !controle->isEnabled()) return false;
    controle->setFocus(Qt::OtherFocusReason);
    return true;
}

}  // namespace korva::parametros
