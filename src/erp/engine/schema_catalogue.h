#pragma once

// The column facts of one session's database for the translation: declared types and
// NOT NULL, read from SQLite's own schema.

#include <sqlite3.h>

#include <cstdint>

#include "db/dialect/catalogue.h"

namespace korva::erp {

class SchemaCatalogue : public db::dialect::Catalogue {
  public:
    explicit SchemaCatalogue(sqlite3* db);

    bool holdsTable(std::string_view table) const override;
    std::optional<db::dialect::ColumnFacts> column(std::string_view table,
                                                   std::string_view column) const override;
    std::uint64_t cacheKey() const override { return key_; }

    // After DDL of this session: texts translated before may have read other facts.
    void schemaChanged();

  private:
    sqlite3* db_;
    std::uint64_t key_;
};

}  // namespace korva::erp
