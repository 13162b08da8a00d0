/*
 * Checks that tokenize splits Oracle SQL text into tokens, using describe to flatten each token
 * list into one string such as W[select] S[it's] for comparison. The cases pin these rules: a
 * doubled quote inside a string or quoted name becomes one quote, and comments vanish even when
 * they hold quotes or binds. A bind keeps its name without the colon, and the outer-join marker is
 * one token even with spaces inside it. Unterminated strings, names and comments, and a stray ?,
 * must throw DatabaseError.
 */
#include "db/dialect/tokenizer.h"

#include <gtest/gtest.h>

#include "db/driver.h"

namespace korva::db::dialect {
namespace {

using Kind = Token::Kind;

// Tags each token by kind, with Y for every kind not listed, so an empty token list gives an empty
// string.
std::string describe(const std::vector<Token>& tokens) {
    std::string out;
    for (const Token& t : tokens) {
        const char* tag = t.kind == Kind::Word         ? "W"
                          : t.kind == Kind::QuotedName ? "Q"
                          : t.kind == Kind::String     ? "S"
                          : t.kind == Kind::Number     ? "N"
                          : t.kind == Kind::Bind       ? "B"
                                                       : "Y";
        // The separating space goes before every token but the first, so the result has no leading
        // or trailing space.
        out += std::string(out.empty() ? "" : " ") + tag + "[" + t.text + "]";
    }
    return out;
}

struct TokenCase {
    const char* sql;
    const char* expected;
};

// Lets gtest name a failing case by its SQL text instead of dumping the struct's bytes.
void PrintTo(const TokenCase& c, std::ostream* os) {
    *os << c.sql;
}

class TokenizerCases : public ::testing::TestWithParam<TokenCase> {};

TEST_P(TokenizerCases, SplitsAsOracleReadsIt) {
    EXPECT_EQ(describe(tokenize(GetParam().sql)), GetParam().expected);
}

// "b.y( + )" still yields a single (+) token, but in "f(+1)" the plus is followed by more than a
// closing parenthesis, so it stays three separate tokens.
INSTANTIATE_TEST_SUITE_P(
    Tokenizer, TokenizerCases,
    ::testing::Values(TokenCase{"select 'it''s' from dual", "W[select] S[it's] W[from] W[dual]"},
                      TokenCase{"'a -- b /* c */'", "S[a -- b /* c */]"},
                      TokenCase{"select /*PRG#4512*/ 1", "W[select] N[1]"},
                      TokenCase{"a /* it's: :x */ b -- ' :y\nc", "W[a] W[b] W[c]"},
                      TokenCase{"\"Descrição\" \"a\"\"b\"", "Q[Descrição] Q[a\"b]"},
                      TokenCase{":empresa, :1 :=", "B[empresa] Y[,] B[1] Y[:=]"},
                      TokenCase{"a||b", "W[a] Y[||] W[b]"},
                      TokenCase{"b.y(+) = 1", "W[b] Y[.] W[y] Y[(+)] Y[=] N[1]"},
                      TokenCase{"b.y( + )", "W[b] Y[.] W[y] Y[(+)]"},
                      TokenCase{"f(+1)", "W[f] Y[(] Y[+] N[1] Y[)]"},
                      TokenCase{"1.5 .5 10e3 3", "N[1.5] N[.5] N[10e3] N[3]"},
                      TokenCase{"a<>b a!=b a<=b",
                                "W[a] Y[<>] W[b] W[a] Y[!=] W[b] W[a] Y[<=] W[b]"},
                      TokenCase{"x.NEXTVAL", "W[x] Y[.] W[NEXTVAL]"}, TokenCase{"''", "S[]"}));

TEST(Tokenizer, RefusesUnterminatedTexts) {
    for (const char* sql : {"select 'abc", "select \"abc", "select /* x", "select ?"}) {
        EXPECT_THROW(tokenize(sql), DatabaseError) << sql;
    }
}

}  // namespace
}  // namespace korva::db::dialect
