#pragma once

// The plain bound controls of the pages, declared in tables: check boxes, radio groups and
// number edits. The pages lay them out; these functions create and bind them.

#include <QString>
#include <functional>
#include <vector>

class QAbstractButton;
class QLabel;
class QObject;
class QToolButton;
class QWidget;

namespace korva::db {
class DataSource;
}

namespace korva::framework {
class DBCheckBox;
class DBEdit;
class DBRadioGroup;
}  // namespace korva::framework

namespace korva::parametros {

// A flag column: "1" checked, "0" clear.
struct CaixaMarcar {
    const char* coluna;
    const char* nome;  // objectName
    const char* legenda;
    const char* dica = "";
};

struct ItemRadio {
    const char* legenda;
    const char* valor;  // stored as given; a number column converts it
};

struct GrupoRadio {
    const char* coluna;
    const char* nome;
    const char* legenda;
    int colunas;
    std::vector<ItemRadio> itens;
};

// A number typed into a plain edit.
struct EditNumero {
    const char* coluna;
    const char* nome;
    const char* legenda;
    const char* unidade = "";  // shown after the edit, such as "%" or "Dias"
};

// Free text typed into a plain edit.
struct EditTexto {
    const char* coluna;
    const char* nome;
    const char* legenda;
    int largura = 0;  // the edit's widest, in pixels; 0: as wide as its row
    int maximo = 0;   // characters; 0: the column's
};

QString TextoUtf8(const char* texto);

framework::DBCheckBox* CriaCaixaMarcar(const CaixaMarcar& caixa, db::DataSource& fonte,
                                       QWidget* parent);
framework::DBRadioGroup* CriaGrupoRadio(const GrupoRadio& grupo, db::DataSource& fonte,
                                        QWidget* parent);
framework::DBEdit* CriaEditNumero(const EditNumero& edit, db::DataSource& fonte, QWidget* parent);
framework::DBEdit* CriaEditTexto(const EditTexto& edit, db::DataSource& fonte, QWidget* parent);

// A caption aligned to the right of its row.
QLabel* CriaRotulo(const char* texto, QWidget* parent);
// An action button beside a grid ("Inclui Exceção", "Exclui Exceção", ...), with its hint
// when it has one; rows with little room ask for a narrower button.
QToolButton* CriaBotaoAcao(const char* nome, const char* texto, QWidget* parent,
                           const char* dica = nullptr, int larguraMinima = 110);
// The button's click runs `acao` as a handler (a refusal ends quietly, an error is shown).
void LigaClique(QAbstractButton& botao, QObject& contexto, std::function<void()> acao);

}  // namespace korva::parametros
