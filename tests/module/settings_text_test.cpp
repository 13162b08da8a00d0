/*
 * Checks, with a table of cases, how SettingsText reads a name's value from NAME=VALUE lines. The
 * name matches in any case and CR is cut from CRLF endings. The value keeps any '=' inside it and
 * its trailing blanks, and the first of two equal names wins. Lines without '=' are skipped. A
 * missing name, an empty value, empty text or a blank before the '=' each give an empty string.
 */
#include "module/settings_text.h"

#include <gtest/gtest.h>

using korva::module::SettingsText;

namespace {

struct SettingsCase {
    const char* text;
    const char* name;
    const char* expected;
};

// Lets gtest name a failing case by its name and text instead of raw bytes; a null member prints
// as (null), so such a case still reports.
void PrintTo(const SettingsCase& c, std::ostream* os) {
    *os << (c.name ? c.name : "(null)") << " in \"" << (c.text ? c.text : "(null)") << "\"";
}

class SettingsTextTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsTextTest, ReadsTheValueOfAName) {
    const auto& c = GetParam();
    EXPECT_EQ(SettingsText(c.text).Value(c.name), c.expected) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SettingsTextTest,
    ::testing::Values(SettingsCase{"SERVER NAME=/x.db\nUSER NAME=ADMIN\n", "SERVER NAME", "/x.db"},
                      SettingsCase{"server name=/x.db\nuser name=admin\n", "SERVER NAME", "/x.db"},
                      SettingsCase{"Default Company=12", "DEFAULT COMPANY", "12"},
                      SettingsCase{"USER NAME=ADMIN\r\nPASSWORD=a b=c \r\n", "PASSWORD", "a b=c "},
                      SettingsCase{"USER NAME=ADMIN\n", "DEFAULT COMPANY", ""},
                      SettingsCase{"DEFAULT COMPANY=\n", "DEFAULT COMPANY", ""},
                      SettingsCase{"USER NAME=A\nUSER NAME=B\n", "USER NAME", "A"},
                      SettingsCase{"linha sem igual\nUSER NAME=A", "USER NAME", "A"},
                      SettingsCase{"", "USER NAME", ""},
                      SettingsCase{"SERVER NAME =x\n", "SERVER NAME", ""},
                      // The host's 8-bit code page: Latin-1 "São" arrives as UTF-8.
                      SettingsCase{"SERVER NAME=S\xE3o\n", "SERVER NAME", "São"},
                      SettingsCase{"SERVER NAME=São\n", "server name", "São"}));

}  // namespace
