#pragma once

// The table-driven cases of the save rules, shared by the rule blocks' tests: a save that
// stops (message, kind, page, focus, nothing written), a completion (the column written into
// the record) and a save that passes.

#include <QMessageBox>
#include <QString>
#include <string>
#include <utility>
#include <vector>

#include "db/field.h"
#include "db/query.h"
#include "db/value.h"
#include "detalhe_fixture.h"

namespace korva::parametros::testing {

using Valores = std::vector<std::pair<const char*, db::Value>>;

inline const QString kTituloModulo = QStringLiteral("Parâmetros Módulo de Vendas");

enum class Modo { Alteracao, Inclusao };

// A stopping rule: the values typed, the box it shows and where it leaves the user.
struct Parada {
    const char* nome;
    Modo modo;
    int empresa;                     // the company altered (a new record is company 4)
    std::vector<std::string> banco;  // statements run before the screen opens
    Valores valores;
    QString mensagem;
    QMessageBox::Icon icone;
    QString titulo = kTituloModulo;
    const char* pagina = nullptr;  // objectName of a page that must be the current one
    const char* foco = nullptr;    // objectName of the control that must have the focus
    Valores registro = {};         // values the record holds after the stop
};

inline void PrintTo(const Parada& c, std::ostream* os) {
    *os << c.nome;
}

class ParadaTest : public DetalheTest, public ::testing::WithParamInterface<Parada> {
  protected:
    // The stored row of the company, every column as text.
    std::vector<std::string> linha(int empresa) {
        db::Query query(&sessao_->DBXConnection);
        query.SetSQLText("SELECT * FROM korva_ven.parametros WHERE CODIGO_EMPRESA = " +
                         std::to_string(empresa));
        query.Open();
        std::vector<std::string> valores;
        for (const db::Field* campo : query.Fields()) valores.push_back(campo->AsString());
        return valores;
    }

    void confere(TF_ParametrosVendaDetalhe& tela, const std::vector<CaixaVista>& vistas) {
        const Parada& caso = GetParam();
        ASSERT_GE(vistas.size(), 1u);
        EXPECT_EQ(vistas[0].texto, caso.mensagem);
        EXPECT_EQ(vistas[0].icone, caso.icone);
        EXPECT_EQ(vistas[0].titulo, caso.titulo);
        EXPECT_EQ(vistas[0].botoes, QMessageBox::StandardButtons(QMessageBox::Ok));
        EXPECT_TRUE(tela.isVisible());
        EXPECT_NE(lista_->MainTable.State(), db::DataSetState::Browse);
        if (caso.pagina) {
            auto* pagina = tela.findChild<QWidget*>(QString::fromUtf8(caso.pagina));
            ASSERT_NE(pagina, nullptr);
            EXPECT_TRUE(pagina->isVisible()) << caso.pagina;
        }
        if (caso.foco) {
            ASSERT_NE(tela.focusWidget(), nullptr);
            EXPECT_EQ(tela.focusWidget()->objectName(), QString::fromUtf8(caso.foco));
        }
        for (const auto& [coluna, valor] : caso.registro) {
            const db::Field& campo = lista_->MainTable.FieldByName(coluna);
            EXPECT_EQ(campo.AsString(), db::fieldText(valor, campo.DataType())) << coluna;
        }
    }
};

// A completing rule: the values typed and the column it writes. A later rule (by default V33,
// a sale category as the transfer category) stops the save, so the test also shows that what
// the rules wrote stays in the record.
struct Completa {
    const char* nome;
    int empresa;
    std::vector<std::string> banco;
    Valores valores;
    const char* coluna;
    db::Value esperado;
    Valores parada = {{"CATEGORIA_TRANSFERENCIA", db::Value(1)}};
    QString mensagemParada = QStringLiteral("Categoria de Saída de Transferência inválida! ");
};

inline void PrintTo(const Completa& c, std::ostream* os) {
    *os << c.nome;
}

class CompletaTest : public DetalheTest, public ::testing::WithParamInterface<Completa> {};

// A save that passes: the values typed; optionally a column it stored.
struct Passa {
    const char* nome;
    int empresa;
    std::vector<std::string> banco;
    Valores valores;
    const char* coluna = nullptr;  // a column the save stored, and its value
    db::Value esperado = {};
};

inline void PrintTo(const Passa& c, std::ostream* os) {
    *os << c.nome;
}

class PassaTest : public DetalheTest, public ::testing::WithParamInterface<Passa> {};

}  // namespace korva::parametros::testing
