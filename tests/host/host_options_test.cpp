// The host's first look at the settings file: what a first run is told when it is wrong.

#include "host_options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "temp_install.h"

namespace korva::host {
namespace {

// Returns the runtime_error text that checkSettingsText throws, or an empty string when the text
// is accepted, so an empty expected message means a valid file.
std::string messageOf(const std::string& text, const std::string& path, bool databaseIsFile) {
    try {
        checkSettingsText(text, path, databaseIsFile);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return {};
}

TEST(CheckSettingsText, NamesWhatIsWrong) {
    testsupport::TempFolder folder;
    const std::string database = (folder.path() / "demo.db").string();
    // The database must exist as a file for the path check to pass, while the missing path below
    // is never created.
    std::ofstream(database) << "x";
    const std::string missing = (folder.path() / "nao.db").string();
    const std::string rest = "USER NAME=ADMIN\nPASSWORD=x\nDEFAULT COMPANY=1\n";
    struct Case {
        std::string text;
        bool databaseIsFile;
        std::string message;
    };
    // CRLF line ends and a lower-case key are accepted. A server name that is no file passes when
    // databaseIsFile is false, and an empty SERVER NAME value gets the same message as no line at
    // all. The binary case passes an explicit length so its embedded zero bytes are kept.
    const Case cases[] = {
        {"SERVER NAME=" + database + "\r\n" + rest, true, ""},
        {"server name=" + database + "\n" + rest, true, ""},
        {"SERVER NAME=" + missing + "\n" + rest, true,
         "Arquivo do banco de dados não encontrado: " + missing +
             " (linha SERVER NAME de conf.txt)"},
        {"SERVER NAME=ORCL\n" + rest, false, ""},
        // A PostgreSQL server is no file, whichever the default driver.
        {"SERVER NAME=postgresql://127.0.0.1:5432/erp\n" + rest, true, ""},
        {rest, true,
         "O arquivo de configuração conf.txt não tem a linha \"SERVER NAME=<arquivo do banco de "
         "dados>\"."},
        {"SERVER NAME=\n" + rest, true,
         "O arquivo de configuração conf.txt não tem a linha \"SERVER NAME=<arquivo do banco de "
         "dados>\"."},
        {std::string("\x7f"
                     "ELF\x02\x01\x01\0\0\0",
                     10),
         true,
         "O arquivo de configuração conf.txt não é um texto. Ele deve ter a linha \"SERVER "
         "NAME=<arquivo do banco de dados>\", e também \"USER NAME=\", \"PASSWORD=\" e "
         "\"DEFAULT COMPANY=\"."},
    };
    for (const Case& c : cases) {
        // The case's text is printed on failure to show which case broke.
        EXPECT_EQ(messageOf(c.text, "conf.txt", c.databaseIsFile), c.message) << c.text;
    }
}

}  // namespace
}  // namespace korva::host
