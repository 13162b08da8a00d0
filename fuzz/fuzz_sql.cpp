// Fuzz target of the SQL path everything typed or built goes through: the Oracle-dialect
// tokenizer and translator, and the lookup dialog's search condition.
//
// An input starting with 'L' is a lookup search: the next byte picks the comparison, the
// rest is the searched column's name and the typed word, split at the first line break.
// An input starting with 'F' is a format model and a text, split at the first line break,
// for the number and date format models (TO_CHAR, TO_NUMBER, TO_DATE).
// Any other input is SQL text handed to the tokenizer and the translator.
//
// Properties: nothing crashes or hangs; the translator refuses bad text only with
// DatabaseError; the typed word never reaches the statement's text (the statement is the
// same whatever is typed, with one bind variable), and the column name stays one quoted name.

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "db/db_errors.h"
#include "db/dialect/oracle_date_format.h"
#include "db/dialect/oracle_number_format.h"
#include "db/dialect/tokenizer.h"
#include "db/dialect/translation.h"
#include "db/string_list.h"
#include "framework/lookup/predicado.h"
#include "framework/sql_lines.h"

namespace {

using korva::db::DatabaseError;
using korva::db::dialect::Token;

[[noreturn]] void falha(const std::string& motivo, std::string_view entrada) {
    std::cerr << "propriedade violada: " << motivo << "\nentrada: " << entrada << "\n";
    std::abort();
}

void sql(std::string_view texto) {
    try {
        korva::db::dialect::tokenize(texto);
    } catch (const DatabaseError&) {
    }
    try {
        korva::db::dialect::translate(texto);
    } catch (const DatabaseError&) {
    }
}

// Format models and texts: nothing crashes or hangs, whatever the model or the text.
void formatos(std::string_view entrada) {
    namespace d = korva::db::dialect;
    const std::size_t quebra = entrada.find('\n');
    const std::string_view modelo = entrada.substr(0, quebra);
    const std::string_view texto =
        quebra == std::string_view::npos ? std::string_view() : entrada.substr(quebra + 1);
    for (double valor : {0.0, -1234.5678, 1.005, 9.999e20, 255.0, -0.00012}) {
        d::formatOracleNumber(valor, modelo);
    }
    d::parseOracleNumber(texto, modelo);
    d::parseOracleNumber(texto);
    d::parseOracleDateChecked(texto, modelo);
    d::formatOracleDate(korva::db::DateTime::fromParts(2024, 2, 29, 13, 5, 7), modelo);
}

constexpr const char* kSelect =
    "SELECT t.numero_tabela \"Tabela\", t.descricao \"Nome\" FROM korva_ven.tabela_preco t "
    "WHERE t.codigo_empresa = 1";

// The statement the lookup dialog runs for a search, as its lines.
std::string pesquisa(const std::string& coluna, const QString& comparacao, const QString& palavra,
                     korva::framework::Predicado& predicado) {
    korva::db::StringList linhas;
    linhas.Assign({"SELECT * FROM (", kSelect, ")", std::string(korva::framework::kMarcaWhere),
                   std::string(korva::framework::kMarcaOrderBy), "ORDER BY \"Tabela\""});
    const std::string expressao =
        "Upper(" + korva::framework::IdentificadorEntreAspas(coluna) + ")";
    predicado = korva::framework::MontaPredicado(comparacao, palavra.toUpper(), "PESQUISA");
    korva::framework::TrocaCondicaoPesquisa(linhas, "WHERE " + expressao + " " + predicado.sql);
    return linhas.Text();
}

void busca(std::string_view entrada) {
    if (entrada.empty()) return;
    const QStringList& comparacoes = korva::framework::Comparacoes();
    const QString comparacao =
        comparacoes[static_cast<unsigned char>(entrada[0]) % comparacoes.size()];
    entrada.remove_prefix(1);
    const std::size_t quebra = entrada.find('\n');
    std::string coluna(entrada.substr(0, quebra));
    if (coluna.find('\0') != std::string::npos) coluna = "Nome";  // names hold no NUL
    const QString palavra = quebra == std::string_view::npos
                                ? QString()
                                : QString::fromUtf8(entrada.substr(quebra + 1));

    korva::framework::Predicado digitado;
    korva::framework::Predicado referencia;
    const std::string texto = pesquisa(coluna, comparacao, palavra, digitado);
    const std::string esperado = pesquisa(coluna, comparacao, QStringLiteral("x"), referencia);
    if (texto != esperado) falha("o texto digitado mudou o SQL", texto);
    if (digitado.sql != referencia.sql) falha("o texto digitado mudou a condição", digitado.sql);
    if (!digitado.valor.contains(palavra.trimmed().toUpper())) falha("valor perdido", texto);

    std::vector<Token> tokens;
    try {
        tokens = korva::db::dialect::tokenize(texto);
    } catch (const DatabaseError&) {
        return;  // a name the database cannot hold (empty): refused, never run
    }
    int nomes = 0;
    int binds = 0;
    for (const Token& token : tokens) {
        if (token.kind == Token::Kind::QuotedName && token.text == coluna) ++nomes;
        if (token.kind == Token::Kind::Bind) {
            ++binds;
            if (token.text != "PESQUISA") falha("bind inesperado: " + token.text, texto);
        }
        if (token.kind == Token::Kind::String) falha("literal no SQL da pesquisa", texto);
    }
    if (binds != 1) falha("o SQL da pesquisa deve ter um bind", texto);
    if (nomes < 1) falha("a coluna não ficou um nome entre aspas", texto);
    try {
        korva::db::dialect::translate(texto);
    } catch (const DatabaseError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view entrada(reinterpret_cast<const char*>(data), size);
    if (!entrada.empty() && entrada.front() == 'L') {
        busca(entrada.substr(1));
    } else if (!entrada.empty() && entrada.front() == 'F') {
        formatos(entrada.substr(1));
    } else {
        sql(entrada);
    }
    return 0;
}
