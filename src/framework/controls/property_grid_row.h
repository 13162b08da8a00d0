#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "framework/controls/data_aware_control.h"
#include "framework/controls/property_grid_declaration.h"

class QLabel;
class QToolButton;

namespace korva::framework {

class DBPropertyGrid;
class PropertyGridCategory;
class RowEditor;

// One row of a property grid: its caption in the header column and one editor bound to a
// field of the grid's data source. Selection editors write at once; typed editors write
// when the focus leaves the row. Leaving the row runs its exit rule (OnExit); a rule that
// aborts keeps the focus in the row.
//
// A read-only row shows its caption and value in grey, refuses every change from the user
// (the page's rules may still write its field) and is passed over by Enter and Tab; a click
// still focuses it, and its button, if enabled, still acts.
class PropertyGridRow : public QWidget, public DataAwareControl {
    Q_OBJECT
  public:
    PropertyGridRow(const DeclaracaoLinha& declaracao, int nivel, PropertyGridCategory* categoria,
                    DBPropertyGrid& grade, QWidget* parent);

    const std::string& Nome() const { return nome_; }
    // The row as its page declared it (options, values of a switch, list of a lookup).
    const DeclaracaoLinha& Declaracao() const { return declaracao_; }
    TipoLinha Tipo() const { return tipo_; }
    QString Legenda() const;
    PropertyGridCategory* Categoria() const { return categoria_; }
    // The widget that takes the focus.
    QWidget* Editor() const;
    QLabel* Cabecalho() const { return cabecalho_; }
    // The ellipsis button of a button row; null for the other kinds.
    QToolButton* Botao() const { return botao_; }

    // The row's own visibility; its categories may hide it too.
    void DefineVisivel(bool on);
    bool Visivel() const { return visivel_; }
    void DefineSomenteLeitura(bool on);
    bool SomenteLeitura() const { return somenteLeitura_; }
    void HabilitaBotao(bool on);
    bool BotaoHabilitado() const;
    // The text of a row without a field (a list the page composes, for instance).
    void DefineTexto(const QString& text);
    // What the editor shows.
    QString Texto() const;

    // Opens the row's categories and focuses it; false when the row or a category is hidden.
    bool Foca();
    // What a click on the button and F3 do: runs OnButtonClick when the button is enabled.
    void ClicaBotao();

    // After the user's value was written into the record.
    std::function<void(PropertyGridRow&)> OnChange;
    std::function<void(PropertyGridRow&)> OnButtonClick;

    void UpdateRecord() override;
    void DataChanged() override;

    // Set by the grid.
    void DefineLarguraCabecalho(int largura);
    void DefineFocada(bool on);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void escolheu(const db::Value& valor);
    bool teclaPressionada(QKeyEvent* event);
    void aplicaAparencia();
    void vigia(QWidget* widget);

    DeclaracaoLinha declaracao_;
    std::string nome_;
    TipoLinha tipo_;
    bool comCampo_;
    int nivel_;
    PropertyGridCategory* categoria_;
    DBPropertyGrid& grade_;
    QLabel* cabecalho_;
    RowEditor* editor_;
    QToolButton* botao_ = nullptr;
    bool gravaAoMudar_;
    bool escolhaPendente_ = false;
    db::Value escolha_;  // the choice a row that does not write at once holds back
    bool visivel_;
    bool somenteLeitura_ = false;
    bool focada_ = false;
    bool botaoHabilitado_ = true;
};

}  // namespace korva::framework
