#pragma once

// A vertical property grid bound to one record: captioned rows, each with one editor bound to
// a field, grouped under nested categories that expand and collapse. Rows and categories are
// declared in tables (property_grid_declaration.h) and found by name.
//
// Keyboard: Enter and Tab move to the next row that is visible and editable, Shift+Tab to
// the previous one, across categories; rows of a collapsed category are passed over (a
// collapsed category was closed on purpose; FocaLinha opens it). After the last row the focus
// leaves the grid as Tab leaves any control. F3 clicks the button of a button row.

#include <QMetaObject>
#include <QScrollArea>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "framework/controls/property_grid_category.h"
#include "framework/controls/property_grid_declaration.h"
#include "framework/controls/property_grid_row.h"

class QVBoxLayout;

namespace korva::db {
class DataSource;
}

namespace korva::framework {

class DBPropertyGrid : public QScrollArea {
    Q_OBJECT
  public:
    static constexpr int kRecuo = 14;  // indentation per category level, in pixels

    explicit DBPropertyGrid(QWidget* parent = nullptr);
    ~DBPropertyGrid() override;

    // Builds the categories and rows, once. A category appears before the first row it holds
    // (rows keep the table's order); a parent category must be declared before its children.
    // std::invalid_argument for an unknown or repeated name.
    void Declara(const std::vector<DeclaracaoCategoria>& categorias,
                 const std::vector<DeclaracaoLinha>& linhas);

    void SetDataSource(db::DataSource* source);
    db::DataSource* DataSource() const { return source_; }

    // Width of the caption column (indentation included).
    void SetLarguraCabecalho(int largura);
    int LarguraCabecalho() const { return largura_; }

    // std::invalid_argument for an unknown name.
    PropertyGridRow& Linha(std::string_view nome) const;
    PropertyGridCategory& Categoria(std::string_view nome) const;
    const std::vector<PropertyGridRow*>& Linhas() const { return linhas_; }
    const std::vector<PropertyGridCategory*>& Categorias() const { return categorias_; }

    // Opens the row's categories, scrolls to it and focuses its editor (a read-only row too);
    // null when the row or one of its categories is hidden.
    PropertyGridRow* FocaLinha(std::string_view nome);
    // The row holding the focus; null when the focus is elsewhere.
    PropertyGridRow* LinhaFocada() const { return focada_; }

    void ExpandeTudo();
    void RetraiTudo();

    // What Enter does: the focus to the next (or previous) visible editable row.
    void MoveFoco(bool proxima);

    // Shows and hides rows and categories by their own state and their categories'.
    void AtualizaVisibilidade();

  signals:
    void linhaFocadaMudou(PropertyGridRow* linha);

  protected:
    bool viewportEvent(QEvent* event) override;

  private:
    void focoMudou(QWidget* agora);
    PropertyGridRow* linhaDe(QWidget* widget) const;
    void atualiza(const std::vector<QWidget*>& itens, bool mostra);
    void expandeTodas(bool on);

    QWidget* conteudo_;
    QVBoxLayout* layout_;
    db::DataSource* source_ = nullptr;
    int largura_ = 250;
    std::vector<PropertyGridRow*> linhas_;
    std::vector<PropertyGridCategory*> categorias_;
    std::vector<QWidget*> topo_;  // what stands outside any category, in display order
    std::map<std::string, PropertyGridRow*, std::less<>> porNomeLinha_;
    std::map<std::string, PropertyGridCategory*, std::less<>> porNomeCategoria_;
    PropertyGridRow* focada_ = nullptr;
    QMetaObject::Connection focoConexao_;
};

}  // namespace korva::framework
