#pragma once

// Private parts of Query shared by its source files.

#include <vector>

#include "db/query.h"
#include "db/value.h"

namespace korva::db {

// One row held in memory, with what the cache and the database know about it.
struct Query::Row {
    std::vector<db::Value> values;
    // Values at the last commit of the cache; filled when an existing row is first changed.
    std::vector<db::Value> original;
    // Values the database holds after an apply whose transaction is still open.
    std::vector<db::Value> dbBase;
    bool inserted = false;  // since the last commit of the cache
    bool deleted = false;   // logged as deleted; no longer visible
    bool inLog = false;
    bool inDatabase = true;  // false for an inserted row not yet written
    bool pending = false;    // holds changes not yet written
    // The deferred values (held in `values` past the query's own columns once read) no
    // longer reflect the database: read them again at the next use.
    bool deferredStale = false;
    // Reading the deferred values failed: views show the row without them until the row is
    // used again (the error reached whoever read it first).
    bool deferredFailed = false;

    const std::vector<db::Value>& base() const {
        if (!dbBase.empty()) return dbBase;
        if (!original.empty()) return original;
        return values;
    }
};

// What an apply changed on a row, to undo it when its transaction rolls back.
struct Query::Applied {
    Row* row;
    bool pending;
    bool inDatabase;
    bool deferredStale;
    std::vector<db::Value> dbBase;

    // Puts the row back as it was before the apply. Deferred values read again since were
    // read inside the transaction being undone: they are read once more.
    void undo(bool hasDeferred) {
        row->deferredStale = row->deferredStale ? deferredStale : hasDeferred;
        row->pending = pending;
        row->inDatabase = inDatabase;
        row->dbBase = std::move(dbBase);
    }
};

enum class WriteKind : int { None, Insert, Update, Delete };

inline WriteKind pendingWrite(const Query::Row& row) {
    if (!row.pending) return WriteKind::None;
    if (row.deleted) return row.inDatabase ? WriteKind::Delete : WriteKind::None;
    return row.inDatabase ? WriteKind::Update : WriteKind::Insert;
}

}  // namespace korva::db
