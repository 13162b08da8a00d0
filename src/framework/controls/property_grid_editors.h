#pragma once

// The editors a property-grid row holds, one class per family: selection editors (switch,
// radio items, drop-down list, spin) hand the value the user chose to the row at once;
// typed editors (property_grid_text_editor.h) keep the text until the row writes it (when
// the focus leaves the row or the screen forces it).

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QWidget>
#include <functional>
#include <vector>

#include "db/data_source.h"
#include "db/value.h"
#include "framework/controls/property_grid_declaration.h"

class QButtonGroup;

namespace korva::db {
class Field;
}

namespace korva::framework {

// Same value for a row: numbers by value, anything else by its text (a code "1" stored in a
// text column matches the number 1 of a list).
bool MesmoValor(const db::Value& a, const db::Value& b);
// The field's value; null when there is no field.
db::Value ValorDoCampo(const db::Field* field);

class RowEditor {
  public:
    virtual ~RowEditor() = default;

    // The widget that takes the focus.
    virtual QWidget* Widget() = 0;
    // Shows the field's value (null when unbound).
    virtual void Mostra(const db::Field* field) = 0;
    // The text the editor shows.
    virtual QString Texto() const = 0;
    virtual void DefineSomenteLeitura(bool on) = 0;
    // Typed editors: the text changed since it was shown, and the value it stands for
    // (ConvertError when it stands for none).
    virtual bool Pendente() const { return false; }
    virtual db::Value Digitado(const db::Field* field) const;
    // Selection editors whose value a click or key changes: the row refuses those while
    // read-only.
    virtual bool EscolhePorClique() const { return true; }

    // Selection editors: the user chose this value.
    std::function<void(const db::Value&)> Escolheu;
};

RowEditor* CriaEditor(const DeclaracaoLinha& declaracao, QWidget* parent);

class SwitchEditor : public QCheckBox, public RowEditor {
    Q_OBJECT
  public:
    SwitchEditor(db::Value ligado, db::Value desligado, QWidget* parent);
    QWidget* Widget() override { return this; }
    void Mostra(const db::Field* field) override;
    QString Texto() const override { return text(); }
    void DefineSomenteLeitura(bool) override {}

  private:
    db::Value ligado_;
    db::Value desligado_;
    bool carregando_ = false;
};

class RadioEditor : public QWidget, public RowEditor {
    Q_OBJECT
  public:
    RadioEditor(const std::vector<OpcaoLinha>& opcoes, int colunas, QWidget* parent);
    QWidget* Widget() override { return this; }
    void Mostra(const db::Field* field) override;
    QString Texto() const override;
    void DefineSomenteLeitura(bool) override {}
    int Indice() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void escolhe(int indice);

    std::vector<db::Value> valores_;
    QButtonGroup* grupo_;
    bool carregando_ = false;
};

class ListEditor : public QComboBox, public RowEditor {
    Q_OBJECT
  public:
    ListEditor(const DeclaracaoLinha& declaracao, QWidget* parent);
    QWidget* Widget() override { return this; }
    void Mostra(const db::Field* field) override;
    QString Texto() const override { return currentText(); }
    void DefineSomenteLeitura(bool) override {}
    // Reads the list query's rows again.
    void RecarregaLista();
    void showPopup() override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    db::DataSource* lista_;
    db::DataSource::Subscription inscricao_;
    std::string chave_;
    std::string exibe_;
    std::string aoLado_;  // the drop-down's second column
    std::vector<db::Value> chaves_;
    db::Value mostrado_;
    bool carregando_ = false;
};

class SpinEditor : public QSpinBox, public RowEditor {
    Q_OBJECT
  public:
    SpinEditor(int minimo, int maximo, QWidget* parent);
    QWidget* Widget() override { return this; }
    void Mostra(const db::Field* field) override;
    QString Texto() const override { return cleanText().trimmed(); }
    void DefineSomenteLeitura(bool on) override { setReadOnly(on); }
    bool EscolhePorClique() const override { return false; }
    bool Pendente() const override;
    db::Value Digitado(const db::Field* field) const override;

  protected:
    QValidator::State validate(QString& input, int& pos) const override;
    int valueFromText(const QString& text) const override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    QString mostrado_;
    bool carregando_ = false;
};

}  // namespace korva::framework
