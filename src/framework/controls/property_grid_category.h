#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "framework/controls/property_grid_declaration.h"

namespace korva::framework {

class DBPropertyGrid;

// A category row of a property grid: a bold caption with an expand mark, indented by its
// depth. A click expands or collapses what it holds (rows and categories).
class PropertyGridCategory : public QWidget {
    Q_OBJECT
  public:
    PropertyGridCategory(const DeclaracaoCategoria& declaracao, int nivel,
                         PropertyGridCategory* pai, DBPropertyGrid& grade, QWidget* parent);

    const std::string& Nome() const { return nome_; }
    QString Legenda() const { return legenda_; }
    PropertyGridCategory* Pai() const { return pai_; }
    int Nivel() const { return nivel_; }

    void Expande(bool on);
    bool Expandida() const { return expandida_; }
    void DefineVisivel(bool on);
    bool Visivel() const { return visivel_; }

    // What the category holds, in display order: rows and categories.
    const std::vector<QWidget*>& Filhos() const { return filhos_; }
    void AdicionaFilho(QWidget* filho) { filhos_.push_back(filho); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    std::string nome_;
    QString legenda_;
    int nivel_;
    PropertyGridCategory* pai_;
    DBPropertyGrid& grade_;
    std::vector<QWidget*> filhos_;
    bool expandida_;
    bool visivel_;
};

}  // namespace korva::framework
