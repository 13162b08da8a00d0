/*
 * Tests three text routines of the module. SubstituiTexto replaces each occurrence of a searched
 * text. escolheEstacao picks a station name from an optional client name or the computer name.
 * RetornaEstacao does the same from the ClientName environment variable and the host name. The
 * first two are table-driven; the last one sets and then unsets that variable, so it changes the
 * process environment while it runs.
 */
#include <gtest/gtest.h>

#include <QString>
#include <QSysInfo>
#include <cstdlib>

#include "module/routines.h"

using korva::module::escolheEstacao;
using korva::module::SubstituiTexto;

namespace {

struct ReplaceCase {
    const char* text;
    const char* searched;
    const char* replacement;
    const char* expected;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) {
    *os << "\"" << c.text << "\" \"" << c.searched << "\" -> \"" << c.replacement << "\"";
}

class SubstituiTextoTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(SubstituiTextoTest, ReplacesEveryOccurrenceOnce) {
    const auto& c = GetParam();
    EXPECT_EQ(SubstituiTexto(c.text, c.searched, c.replacement), c.expected);
}

// The cases show a single pass that never rescans what it wrote: "aaa" with a to aa gives six a's,
// and "aaaa" with aa to a gives "aa" because matches do not overlap. An empty searched text leaves
// the text as it is.
INSTANTIATE_TEST_SUITE_P(Cases, SubstituiTextoTest,
                         ::testing::Values(ReplaceCase{"1,5", ",", ".", "1.5"},
                                           ReplaceCase{"aaa", "a", "aa", "aaaaaa"},  // terminates
                                           ReplaceCase{"Aba", "a", "x", "Abx"},  // case-sensitive
                                           ReplaceCase{"abcabc", "bc", "", "aa"},
                                           ReplaceCase{"xyz", "", "q", "xyz"},
                                           ReplaceCase{"", "a", "b", ""},
                                           ReplaceCase{"aaaa", "aa", "a", "aa"},
                                           ReplaceCase{"São João", "ã", "a", "Sao Joao"}));

struct StationCase {
    const char* clientName;  // nullptr: variable not set
    const char* computer;
    const char* expected;
};

void PrintTo(const StationCase& c, std::ostream* os) {
    *os << "client " << (c.clientName ? c.clientName : "(null)") << ", computer "
        << (c.computer ? c.computer : "(null)");
}

class EstacaoTest : public ::testing::TestWithParam<StationCase> {};

TEST_P(EstacaoTest, ChoosesTheUsableClientNameElseTheComputerName) {
    const auto& c = GetParam();
    // An unset variable is an empty optional, while an empty string is a present but empty value;
    // the table checks that both give the computer name.
    std::optional<std::string> client;
    if (c.clientName) client = c.clientName;
    EXPECT_EQ(escolheEstacao(client, c.computer), c.expected)
        << (c.clientName ? c.clientName : "(unset)");
}

// By the table, the client name is used, upper-cased with its blanks kept, only when it is not
// blank, not exactly "Console" once trimmed, not "MS Sans Serif", at least four characters once
// trimmed, and free of '?' and ÿ. Otherwise the computer name is upper-cased and cut to 15
// characters, as the last case shows.
INSTANTIATE_TEST_SUITE_P(
    ClientNameRules, EstacaoTest,
    ::testing::Values(StationCase{nullptr, "maquina01", "MAQUINA01"},
                      StationCase{"", "maquina01", "MAQUINA01"},
                      StationCase{"   ", "maquina01", "MAQUINA01"},
                      StationCase{"Console", "maquina01", "MAQUINA01"},
                      StationCase{" Console ", "maquina01", "MAQUINA01"},
                      StationCase{"console", "maquina01", "CONSOLE"},  // the test is exact
                      StationCase{"MS Sans Serif", "maquina01", "MAQUINA01"},
                      StationCase{"ab", "maquina01", "MAQUINA01"},
                      StationCase{" abc ", "maquina01", "MAQUINA01"},
                      StationCase{"cli?nte", "maquina01", "MAQUINA01"},
                      StationCase{"cliÿnte", "maquina01", "MAQUINA01"},
                      StationCase{"cli\xFFnte", "maquina01", "MAQUINA01"},  // 8-bit ÿ
                      StationCase{"abcd", "maquina01", "ABCD"},
                      StationCase{" caixa-03 ", "maquina01", " CAIXA-03 "},  // blanks kept
                      StationCase{"estação", "maquina01", "ESTAÇÃO"},
                      StationCase{nullptr, "estacao-muito-comprida", "ESTACAO-MUITO-C"}));

TEST(RetornaEstacao, ReadsTheClientNameFromTheEnvironment) {
    setenv("ClientName", "terminal7", 1);
    EXPECT_EQ(korva::module::RetornaEstacao(), "TERMINAL7");
    setenv("ClientName", "Console", 1);
    // The expected value is built the same way from the real host name, so the check holds on any
    // machine.
    EXPECT_EQ(korva::module::RetornaEstacao(),
              QSysInfo::machineHostName().left(15).toUpper().toStdString());
    unsetenv("ClientName");
}

}  // namespace
