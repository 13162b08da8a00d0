/*
 * Stores the lines in a vector and routes every edit through changed. changed calls OnChange at
 * once, or, between BeginUpdate and EndUpdate, records a single pending notification that fires
 * when the outermost EndUpdate runs. Positions outside the list throw std::out_of_range; Insert
 * also accepts Count(), which appends.
 */
#include "db/string_list.h"

#include <strings.h>

#include <stdexcept>

namespace korva::db {

// Copies only the lines and keeps this list's OnChange and update state; self-assignment does
// nothing and sends no notification.
StringList& StringList::operator=(const StringList& other) {
    if (this != &other) {
        lines_ = other.lines_;
        changed();
    }
    return *this;
}

const std::string& StringList::operator[](int index) const {
    if (index < 0 || index >= Count()) throw std::out_of_range("Índice de linha fora dos limites");
    return lines_[static_cast<std::size_t>(index)];
}

void StringList::SetStrings(int index, std::string line) {
    if (index < 0 || index >= Count()) throw std::out_of_range("Índice de linha fora dos limites");
    lines_[static_cast<std::size_t>(index)] = std::move(line);
    changed();
}

int StringList::Add(std::string line) {
    lines_.push_back(std::move(line));
    changed();
    // The new line is always last, so its index is Count() - 1.
    return Count() - 1;
}

void StringList::Insert(int index, std::string line) {
    if (index < 0 || index > Count()) throw std::out_of_range("Índice de linha fora dos limites");
    lines_.insert(lines_.begin() + index, std::move(line));
    changed();
}

void StringList::Delete(int index) {
    if (index < 0 || index >= Count()) throw std::out_of_range("Índice de linha fora dos limites");
    lines_.erase(lines_.begin() + index);
    changed();
}

void StringList::Clear() {
    // Clearing an already empty list sends no notification.
    if (lines_.empty()) return;
    lines_.clear();
    changed();
}

int StringList::IndexOf(std::string_view text) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const std::string& line = lines_[i];
        // Comparing lengths first lets strncasecmp over text.size() bytes cover both strings in
        // full.
        if (line.size() == text.size() && strncasecmp(line.data(), text.data(), text.size()) == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string StringList::Text() const {
    std::size_t size = 0;
    for (const auto& line : lines_) size += line.size() + 1;
    std::string out;
    out.reserve(size);
    for (const auto& line : lines_) {
        out += line;
        out += '\n';
    }
    return out;
}

void StringList::SetText(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A trailing "\n" adds no empty last line, so "a\r\nb\n" gives {"a", "b"} and Text() of that
    // gives "a\nb\n" back. Two newlines in a row give an empty line, and an empty text gives no
    // lines.
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    // Assign notifies once for the whole replacement, not once per line.
    Assign(std::move(lines));
}

void StringList::Assign(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    changed();
}

void StringList::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate is ignored. Nested pairs notify only when the
    // depth returns to zero, and only if an edit happened meanwhile.
    if (updateDepth_ > 0 && --updateDepth_ == 0 && pendingChange_) {
        pendingChange_ = false;
        if (OnChange) OnChange();
    }
}

void StringList::changed() {
    if (updateDepth_ > 0) {
        pendingChange_ = true;
        return;
    }
    if (OnChange) OnChange();
}

}  // namespace korva::db
