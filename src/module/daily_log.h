#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "db/datetime.h"

namespace korva::module {

// Daily text logs, one file per prefix and day, in one folder. A message containing "INICIO"
// opens a run's block and is written as it is; one containing "FIM" closes it with a blank
// line after it; any other message is written after the date and time.
class DailyLog {
  public:
    using Clock = std::function<db::DateTime()>;

    explicit DailyLog(std::filesystem::path folder, Clock now = &db::DateTime::now);

    // "LogPDV" beside the running program's executable file.
    static std::filesystem::path defaultFolder();

    const std::filesystem::path& Folder() const { return folder_; }
    // name + "yymmdd.txt", or "Notificacoes_yymmdd.txt" without a name.
    std::filesystem::path FileFor(std::string_view name, db::DateTime day) const;

    // A folder that cannot be created means no log and no error; a file that cannot be
    // written raises ModuleError.
    void Write(std::string_view message, std::string_view name = {}) const;

  private:
    std::filesystem::path folder_;
    Clock now_;
};

}  // namespace korva::module
