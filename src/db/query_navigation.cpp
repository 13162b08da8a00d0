// Query: moving the current record.
#include <strings.h>

#include <algorithm>

#include "db/db_errors.h"
#include "db/query.h"
#include "db/query_internal.h"

namespace korva::db {

// Raised before any event runs, with the query's name as prefix when it has one.
void Query::requireActive() const {
    if (!Active()) {
        throw DataSetError((name_.empty() ? std::string() : name_ + ": ") +
                           "Operação não permitida em um conjunto de dados fechado");
    }
}

// BeforeScroll runs before current_ moves, so an exception there leaves the position as it was.
// Callers set bof_ and eof_ only after this returns.
void Query::scrollTo(int index) {
    if (BeforeScroll) BeforeScroll(*this);
    current_ = index;
    notifyRecordChanged();
    if (AfterScroll) AfterScroll(*this);
}

void Query::First() {
    requireActive();
    CheckBrowseMode();
    // Rows not yet read are not fetched. bof_ is set even on an empty query, and eof_ only when
    // there are no rows.
    if (!visible_.empty()) scrollTo(0);
    bof_ = true;
    eof_ = visible_.empty();
}

void Query::Last() {
    requireActive();
    CheckBrowseMode();
    // Every row is read so the last row reached is the true last one.
    FetchAll();
    if (!visible_.empty()) scrollTo(RecordCount() - 1);
    eof_ = true;
    bof_ = visible_.empty();
}

void Query::Next() {
    requireActive();
    CheckBrowseMode();
    // At the last row read, the next rowset is read before Eof is declared. For example, with 50
    // rows read and current_ 49, FetchMore adds up to 50 rows and the move reaches index 50.
    if (current_ + 1 >= RecordCount()) FetchMore();
    if (current_ + 1 < RecordCount()) {
        scrollTo(current_ + 1);
        eof_ = false;
    } else {
        eof_ = true;
    }
    bof_ = visible_.empty();
}

void Query::Prior() {
    requireActive();
    CheckBrowseMode();
    if (current_ > 0) {
        scrollTo(current_ - 1);
        bof_ = false;
    } else {
        bof_ = true;
    }
    eof_ = visible_.empty();
}

void Query::MoveBy(int distance) {
    // Moves one step at a time, so each step settles edits and fires scroll events. It stops at
    // Eof or Bof: from index 7 of 10, MoveBy(5) moves two rows, and the third Next sets Eof.
    for (; distance > 0 && !eof_; --distance) Next();
    for (; distance < 0 && !bof_; ++distance) Prior();
}

int Query::RecNo() const {
    if (state_ == DataSetState::Insert || !currentRow()) return 0;
    return current_ + 1;
}

void Query::SetRecNo(int recNo) {
    requireActive();
    CheckBrowseMode();
    // Rowsets are read until the number is reached or no rows remain. An out-of-range number then
    // leaves the position unchanged without an error.
    while (recNo > RecordCount() && FetchMore() > 0) {
    }
    if (recNo < 1 || recNo > RecordCount()) return;
    scrollTo(recNo - 1);
    bof_ = eof_ = false;
}

bool Query::Locate(std::string_view fields, const std::vector<db::Value>& values,
                   LocateOptions options) {
    requireActive();
    CheckBrowseMode();
    FetchAll();
    std::vector<const Field*> keys;
    std::size_t start = 0;
    // Names are split on ';' and trimmed of spaces. Empty names, as in "A;;B" or a trailing ';',
    // are skipped. An unknown name raises DataSetError from FieldByName.
    while (start <= fields.size()) {
        auto end = fields.find(';', start);
        if (end == std::string_view::npos) end = fields.size();
        std::string_view name = fields.substr(start, end - start);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        if (!name.empty()) keys.push_back(&FieldByName(name));
        start = end + 1;
    }
    if (keys.size() != values.size()) {
        throw DataSetError("Locate: número de campos e de valores diferente");
    }
    // The searched values in each field's type, so 12 finds 12.0 and "12" finds 12.
    std::vector<db::Value> wanted;
    wanted.reserve(values.size());
    for (std::size_t k = 0; k < keys.size(); ++k) {
        try {
            wanted.push_back(keys[k]->coerce(values[k]));
        } catch (const DataSetError&) {
            return false;  // a value the field cannot hold is nowhere in it
        }
    }
    // Non-text values compare with ==. Text needs equal length, or with partialKey a stored value
    // at least as long as the searched one; then the first b.size() characters are compared. With
    // partialKey, "Ana" finds "Anabela"; without it, it does not.
    auto matches = [&](const db::Value& have, const db::Value& want) {
        if (!have.isText() || !want.isText()) return have == want;
        const std::string& a = have.text();
        const std::string& b = want.text();
        if (options.partialKey ? a.size() < b.size() : a.size() != b.size()) return false;
        return options.caseInsensitive ? strncasecmp(a.data(), b.data(), b.size()) == 0
                                       : a.compare(0, b.size(), b) == 0;
    };
    // Searches from the first row, and the first matching row wins. RowValue reads without moving
    // the current record until the match.
    for (int r = 0; r < RecordCount(); ++r) {
        bool all = true;
        for (std::size_t k = 0; k < keys.size() && all; ++k) {
            all = matches(RowValue(r, keys[k]->Index()), wanted[k]);
        }
        if (all) {
            scrollTo(r);
            bof_ = eof_ = false;
            return true;
        }
    }
    return false;
}

Bookmark Query::GetBookmark() const {
    // Holds the Row's address: null while inserting or with no current row.
    return Bookmark{state_ == DataSetState::Insert ? nullptr : currentRow()};
}

bool Query::BookmarkValid(const Bookmark& bookmark) const {
    // A row deleted in the cache stays in rows_ but leaves visible_, so its bookmark is no longer
    // valid.
    return bookmark && std::find(visible_.begin(), visible_.end(), bookmark.row) != visible_.end();
}

void Query::GotoBookmark(const Bookmark& bookmark) {
    requireActive();
    CheckBrowseMode();
    const auto it = std::find(visible_.begin(), visible_.end(), bookmark.row);
    if (!bookmark || it == visible_.end()) throw DataSetError("Registro não encontrado");
    scrollTo(static_cast<int>(it - visible_.begin()));
    bof_ = eof_ = false;
}

}  // namespace korva::db
