/*
 * Tests the SQL-editing helpers used by grids and searches. These helpers rewrite a statement's
 * ORDER BY and search condition around marker comment lines, quote identifiers, build comparison
 * predicates with bound values, and convert edit masks. A statement is a db::StringList with one
 * SQL line per entry, changed in place. The tests check both the exact lines and that repeated
 * calls replace earlier output rather than pile it up.
 */
#include "framework/sql_lines.h"

#include <gtest/gtest.h>

#include "db/string_list.h"
#include "framework/controls/edit_mask.h"
#include "framework/lookup/predicado.h"

namespace korva::framework {
namespace {

// Counts lines, not occurrences: a line adds one when the text appears in it at all.
int countContaining(const db::StringList& sql, std::string_view text) {
    int n = 0;
    for (const auto& line : sql.Lines()) n += line.find(text) != std::string::npos;
    return n;
}

TEST(TrocaOrdenacaoGrade, TwoClicksLeaveOneOrderingLine) {
    db::StringList sql;
    sql.Assign({"SELECT A, B FROM T", "WHERE A = 1"});
    TrocaOrdenacaoGrade(sql, "A");
    TrocaOrdenacaoGrade(sql, "B");
    // The first call appends both marker lines. The second finds the ORDER BY marker and replaces
    // the line after it, so only the last column's ordering remains, quoted.
    EXPECT_EQ(sql.Lines(),
              (std::vector<std::string>{"SELECT A, B FROM T", "WHERE A = 1", "/* Clausula WHERE */",
                                        "/* Clausula ORDER BY */", "ORDER BY \"B\""}));
}

TEST(TrocaOrdenacaoGrade, MarkerOnTheFirstLineCountsAsNotFound) {
    db::StringList sql;
    sql.Assign({"SELECT A FROM T /* Clausula ORDER BY */"});
    TrocaOrdenacaoGrade(sql, "A");
    EXPECT_EQ(sql.Count(), 4);
    EXPECT_EQ(sql[1], "/* Clausula WHERE */");
    EXPECT_EQ(sql[3], "ORDER BY \"A\"");
}

TEST(TrocaCondicaoPesquisa, ReplacesThePreviousConditionAndKeepsTheOrdering) {
    db::StringList sql;
    sql.Assign({"SELECT * FROM (", "SELECT 1 X FROM DUAL", ")", "/* Clausula WHERE */",
                "/* Clausula ORDER BY */", "ORDER BY \"X\""});
    TrocaCondicaoPesquisa(sql, "WHERE \"X\" = :P");
    TrocaCondicaoPesquisa(sql, "WHERE \"X\" <> :P");
    EXPECT_EQ(countContaining(sql, "WHERE \"X\""), 1);
    // The condition goes right after the WHERE marker at index 3, which pushes the ORDER BY marker
    // to 5 and its ordering to 6.
    EXPECT_EQ(sql[4], "WHERE \"X\" <> :P");
    EXPECT_EQ(sql[6], "ORDER BY \"X\"");
}

TEST(IdentificadorEntreAspas, DoublesAnEmbeddedQuote) {
    EXPECT_EQ(IdentificadorEntreAspas("Descrição"), "\"Descrição\"");
    EXPECT_EQ(IdentificadorEntreAspas("a\"b"), "\"a\"\"b\"");
}

// One row holds the chosen comparison, the typed value, the SQL text expected and the value
// expected in the bound parameter.
struct PredicadoCase {
    const char* operador;
    const char* valor;
    const char* sql;
    const char* parametro;
};

// Lets GoogleTest show a failing case by its operator and value, printing null fields as (null).
void PrintTo(const PredicadoCase& c, std::ostream* os) {
    *os << (c.operador ? c.operador : "(null)") << " \"" << (c.valor ? c.valor : "(null)") << "\"";
}

class PredicadoTest : public ::testing::TestWithParam<PredicadoCase> {};

TEST_P(PredicadoTest, BindsTheValueAndNeverPutsItInTheText) {
    const auto& c = GetParam();
    const Predicado p =
        MontaPredicado(QString::fromUtf8(c.operador), QString::fromUtf8(c.valor), "P");
    EXPECT_EQ(p.sql, c.sql);
    EXPECT_EQ(p.valor, QString::fromUtf8(c.parametro));
}

// Iniciado trims the value before adding the wildcard. A quote or percent sign typed by the user
// stays in the parameter unescaped, while the SQL text only names :P.
INSTANTIATE_TEST_SUITE_P(
    Comparacoes, PredicadoTest,
    ::testing::Values(PredicadoCase{"Iniciado", " ab ", "LIKE :P", "ab%"},
                      PredicadoCase{"Finalizado", "ab", "LIKE :P", "%ab"},
                      PredicadoCase{"Contendo", "d'água", "LIKE :P", "%d'água%"},
                      PredicadoCase{"Contendo", "50%", "LIKE :P", "%50%%"},
                      PredicadoCase{"=", "O'Brien", "= :P", "O'Brien"},
                      PredicadoCase{"<", "5", "< :P", "5"}, PredicadoCase{"<=", "5", "<= :P", "5"},
                      PredicadoCase{">", "5", "> :P", "5"}, PredicadoCase{">=", "5", ">= :P", "5"},
                      PredicadoCase{"<>", "10%", "<> :P", "10%"}));

TEST(Comparacoes, AreTheNineInTheirOrder) {
    EXPECT_EQ(Comparacoes(),
              (QStringList{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}));
}

TEST(ConverteMascara, HourMaskBecomesAQtInputMask) {
    // The leading ! and the middle field are dropped from the Qt mask; a 1 there sets keepLiterals
    // and a 0 leaves it false.
    const EditMask mask = ConverteMascara(QStringLiteral("!90:00;1;_"));
    EXPECT_EQ(mask.inputMask, QStringLiteral("90:00;_"));
    EXPECT_TRUE(mask.keepLiterals);
    EXPECT_FALSE(ConverteMascara(QStringLiteral("00/00;0;_")).keepLiterals);
    EXPECT_TRUE(ConverteMascara({}).inputMask.isEmpty());
}

}  // namespace
}  // namespace korva::framework
