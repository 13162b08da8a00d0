/*
 * Answers the translation's questions about tables and columns straight from SQLite's schema
 * through sqlite3_table_column_metadata, so nothing is cached here. Instead cacheKey gives a key
 * that schemaChanged replaces, so translations cached under the old key go unused.
 */
#include "erp/engine/schema_catalogue.h"

#include <atomic>
#include <string>

namespace korva::erp {
namespace {

// Keys are unique across sessions: two databases may have tables of one name.
std::uint64_t nextKey() {
    // Process-wide atomic counter: the first key is 1, and no two catalogues or schema versions
    // share a key.
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

}  // namespace

SchemaCatalogue::SchemaCatalogue(sqlite3* db) : db_(db), key_(nextKey()) {}

void SchemaCatalogue::schemaChanged() {
    key_ = nextKey();
}

bool SchemaCatalogue::holdsTable(std::string_view table) const {
    const std::string name(table);
    // With no column name, SQLite checks only that the table exists, in any attached database.
    return sqlite3_table_column_metadata(db_, nullptr, name.c_str(), nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::optional<db::dialect::ColumnFacts> SchemaCatalogue::column(std::string_view table,
                                                                std::string_view column) const {
    const std::string tableName(table);
    const std::string columnName(column);
    const char* declared = nullptr;
    int notNull = 0;
    int primaryKey = 0;
    if (sqlite3_table_column_metadata(db_, nullptr, tableName.c_str(), columnName.c_str(),
                                      &declared, nullptr, &notNull, &primaryKey,
                                      nullptr) != SQLITE_OK)
        return std::nullopt;
    // Oracle's primary key columns are never null.
    return db::dialect::ColumnFacts{db::dialect::oracleTypeOfDeclared(declared ? declared : ""),
                                    notNull != 0 || primaryKey != 0};
}

}  // namespace korva::erp
