#pragma once

// The typed editor of a property-grid row: text, number, money, date, time and the text of a
// button row. Numbers are shown with the row's format and typed over without it; dates and
// times take an edit mask while typed.

#include <QLineEdit>
#include <string>

#include "framework/controls/property_grid_editors.h"

namespace korva::framework {

// Text, number, money, date, time and the text of a button row.
class TextEditor : public QLineEdit, public RowEditor {
    Q_OBJECT
  public:
    TextEditor(const DeclaracaoLinha& declaracao, QWidget* parent);
    QWidget* Widget() override { return this; }
    void Mostra(const db::Field* field) override;
    QString Texto() const override { return text(); }
    void DefineSomenteLeitura(bool on) override { setReadOnly(on); }
    bool EscolhePorClique() const override { return false; }
    bool Pendente() const override { return pendente_; }
    db::Value Digitado(const db::Field* field) const override;
    // A row without a field shows the text its page gives it.
    void MostraTexto(const QString& text);

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QString textoExibido() const;  // as shown outside editing (formatted)
    QString textoEdicao() const;   // as typed over

    TipoLinha tipo_;
    QString mascara_;  // edit mask of dates and times, set while the editor has the focus
    std::string formato_;
    int tamanho_;
    db::Value valor_;
    db::DataType tipoCampo_ = db::DataType::Unknown;
    bool pendente_ = false;
    bool carregando_ = false;
};

}  // namespace korva::framework
