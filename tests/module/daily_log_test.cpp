/*
 * Checks how DailyLog writes dated lines into one text file per day and prefix, inside a folder it
 * creates as needed, with the clock injected as a callable so every stamp and file name is
 * predictable. SetUp gives each test a fresh temporary folder and TearDown removes it. logAt
 * builds a log two levels below that folder, so missing parent folders must be created. Expected
 * file names join the prefix, or Notificacoes_ when none is given, with the day as two-digit year,
 * month and day: 29 Jan 2024 gives 240129.
 */
#include "module/daily_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "module/global_library.h"

using korva::db::DateTime;
using korva::module::DailyLog;

namespace {

class DailyLogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "korva-log-XXXXXX").string();
        // mkdtemp rewrites the trailing XXXXXX in place, which is why the buffer's data is passed
        // and the final name is read back from pattern. A null result ends the test before root is
        // set.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // The lambda captures when by value, so this log stamps that one moment on every line.
    DailyLog logAt(DateTime when) const {
        return DailyLog(root / "deep" / "LogPDV", [when] { return when; });
    }
    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path root;
    // 29 Jan 2024 14:05:09 is the moment most tests stamp. It appears as "29/01/2024 14:05:09 - "
    // in front of ordinary lines.
    const DateTime day = DateTime::fromParts(2024, 1, 29, 14, 5, 9);
};

TEST_F(DailyLogTest, WritesTheLineFormsOfARunIntoTheDailyFileOfThePrefix) {
    const DailyLog log = logAt(day);
    log.Write("INICIO da rotina", "X");
    log.Write("pedido 12 processado", "X");
    log.Write("FIM da rotina", "X");
    log.Write("inicio em minúsculas não abre bloco", "X");

    // Lines starting with INICIO or FIM are written bare, and FIM is followed by an empty line.
    // Every other line gets the date-time prefix, including a lowercase "inicio".
    EXPECT_EQ(read(root / "deep" / "LogPDV" / "X240129.txt"),
              "INICIO da rotina\n"
              "29/01/2024 14:05:09 - pedido 12 processado\n"
              "FIM da rotina\n\n"
              "29/01/2024 14:05:09 - inicio em minúsculas não abre bloco\n");
}

TEST_F(DailyLogTest, WithoutAPrefixWritesTheNotificationsFile) {
    logAt(day).Write("aviso enviado");
    EXPECT_EQ(read(root / "deep" / "LogPDV" / "Notificacoes_240129.txt"),
              "29/01/2024 14:05:09 - aviso enviado\n");
}

// Each call builds a separate DailyLog, so the second line survives only if each write appends to
// the existing day file instead of replacing it.
TEST_F(DailyLogTest, AppendsToTheDaysFileAndStartsANewOneTheNextDay) {
    logAt(day).Write("primeira", "P");
    logAt(day).Write("segunda", "P");
    logAt(DateTime::fromParts(2024, 1, 30, 0, 0, 1)).Write("outro dia", "P");
    EXPECT_EQ(read(root / "deep" / "LogPDV" / "P240129.txt"),
              "29/01/2024 14:05:09 - primeira\n29/01/2024 14:05:09 - segunda\n");
    EXPECT_EQ(read(root / "deep" / "LogPDV" / "P240130.txt"), "30/01/2024 00:00:01 - outro dia\n");
}

// A plain file named arquivo stands where a folder must be created, so creating LogPDV beneath it
// fails. Write must absorb that failure.
TEST_F(DailyLogTest, AFolderThatCannotBeCreatedWritesNothingAndRaisesNothing) {
    std::ofstream(root / "arquivo") << "não é pasta";
    const DailyLog log(root / "arquivo" / "LogPDV", [this] { return day; });
    EXPECT_NO_THROW(log.Write("perdida", "X"));
    EXPECT_FALSE(std::filesystem::exists(root / "arquivo" / "LogPDV"));
}

TEST_F(DailyLogTest, TheDefaultFolderIsLogPDVBesideTheExecutable) {
    // /proc/self/exe is a Linux path. The expected folder is LogPDV next to the running test
    // binary.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(DailyLog::defaultFolder(), exe.parent_path() / "LogPDV");
}

TEST_F(DailyLogTest, TheSessionObjectsSaveLogWritesThroughItsLog) {
    korva::module::TGlobal_Library session;
    // SetLog replaces the session's log, so SaveLog writes into root/LogPDV stamped with the fixed
    // day. A given prefix becomes the file name's start, and with none the notifications file is
    // used.
    session.SetLog(DailyLog(root / "LogPDV", [this] { return day; }));
    session.SaveLog("INICIO notificações", "Cobranca_");
    session.SaveLog("sem prefixo");
    EXPECT_EQ(read(root / "LogPDV" / "Cobranca_240129.txt"), "INICIO notificações\n");
    EXPECT_EQ(read(root / "LogPDV" / "Notificacoes_240129.txt"),
              "29/01/2024 14:05:09 - sem prefixo\n");
}

}  // namespace
