#pragma once

#include <string>
#include <string_view>

#include "db/connection.h"
#include "module/daily_log.h"

namespace korva::module {

// The driver of the main connection: KORVA_DB_DRIVER when set, else the embedded ERP
// database. A setting, so that another driver (Oracle) can be put in without code changes.
std::string driverNameSetting();

// The "DEFAULT COMPANY" text as the company number: decimal text in the module's
// formatting ("1,5" is 1.5); empty or not a number is 0.
double companyFromText(std::string_view text);

// The module's session object: owns the one connection every query of the module runs on,
// prepares each new database session for the ERP (role, formats, company) and offers a
// small daily text log. Both connections are closed when it is destroyed.
class TGlobal_Library {
  public:
    explicit TGlobal_Library(std::string driverName = driverNameSetting());
    ~TGlobal_Library();
    TGlobal_Library(const TGlobal_Library&) = delete;
    TGlobal_Library& operator=(const TGlobal_Library&) = delete;

    // The main connection. Its parameter "DEFAULT COMPANY" holds the company as text.
    db::Connection DBXConnection;
    // A spare connection for background work of the ERP's screens; never opened here.
    db::Connection SQLconectionThreads;

    // The database the settings' SERVER NAME names, and the driver for it: a PostgreSQL
    // server (postgresql://HOST:PORT/DATABASE) takes KORVA_POSTGRES, anything else the
    // session's driver. Both connections follow; takes effect at the next open.
    void UseServer(const std::string& serverName);

    // Sets the company of the open database session.
    void SetEmpresa(double company);

    // Appends message to today's log file (prefix name, or the notifications log).
    void SaveLog(std::string_view message, std::string_view name = {});
    DailyLog& Log() { return log_; }
    void SetLog(DailyLog log) { log_ = std::move(log); }

  private:
    static void DBXConnectionAfterConnect(db::Connection& connection);
    void SQLconectionThreadsBeforeConnect(db::Connection& connection);

    DailyLog log_;
    std::string defaultDriver_;
};

// The session object of the loaded module; null before load and after LibExit.
TGlobal_Library* Global_Library();
void SetGlobal_Library(TGlobal_Library* session);

// The main connection of the loaded module; ModuleError when the module is not loaded.
db::Connection& conexaoPrincipal();

}  // namespace korva::module
