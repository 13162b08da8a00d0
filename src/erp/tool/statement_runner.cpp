/*
 * Executes one SQL text on a driver connection and prints its rows as tab-separated lines under a
 * header. INSERT, UPDATE, DELETE and MERGE also print an affected-row count. The statement's first
 * word decides whether runStatement wraps it in a transaction of its own, and any failure rolls
 * back whatever transaction is open before rethrowing.
 */
#include "erp/tool/statement_runner.h"

#include <cctype>

namespace korva::erp::tool {
namespace {

// Takes the first run of letters and upper-cases it, skipping any non-letters before it, so "
// select *" gives SELECT.
std::string firstWord(const std::string& sql) {
    std::string word;
    for (char c : sql) {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        } else if (!word.empty()) {
            break;
        }
    }
    return word;
}

// Tabs and line breaks inside a value would break the row apart.
std::string cell(const db::Value& value) {
    if (value.isNull()) return {};
    std::string text = value.toText();
    for (char& c : text) {
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    }
    return text;
}

}  // namespace

void runStatement(db::DriverConnection& connection, const std::string& sql, std::ostream& out) {
    const std::string verb = firstWord(sql);
    // COMMIT, ROLLBACK and SET are never wrapped, and neither is any statement run while a
    // transaction the caller opened is still open.
    const bool ownsTransaction =
        !connection.inTransaction() && verb != "COMMIT" && verb != "ROLLBACK" && verb != "SET";
    try {
        auto statement = connection.prepare(sql);
        if (ownsTransaction) connection.begin();
        const int columns = statement->columnCount();
        bool headerDone = false;
        while (statement->step()) {
            if (!headerDone) {
                for (int i = 0; i < columns; ++i)
                    out << (i ? "\t" : "") << statement->column(i).name;
                out << '\n';
                headerDone = true;
            }
            for (int i = 0; i < columns; ++i) out << (i ? "\t" : "") << cell(statement->value(i));
            out << '\n';
        }
        // A query that returns no rows still prints its header line.
        if (!headerDone && columns > 0) {
            for (int i = 0; i < columns; ++i) out << (i ? "\t" : "") << statement->column(i).name;
            out << '\n';
        }
        if (verb == "INSERT" || verb == "UPDATE" || verb == "DELETE" || verb == "MERGE") {
            out << statement->rowsAffected() << " linha(s)\n";
        }
        // The statement is released before the commit.
        statement.reset();
        if (ownsTransaction) connection.commit();
    } catch (...) {
        if (connection.inTransaction()) connection.rollback();
        throw;
    }
}

}  // namespace korva::erp::tool
