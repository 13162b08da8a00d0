#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korva::db {

// A list of text lines, such as the SQL text of a query. Rules edit it by line: they find
// marker lines ("/* Clausula ORDER BY */") and insert or delete lines around them. The owner
// hears every change through OnChange (a query closes and re-derives its parameters).
class StringList {
  public:
    StringList() = default;
    StringList(const StringList& other) : lines_(other.lines_) {}
    StringList& operator=(const StringList& other);

    int Count() const { return static_cast<int>(lines_.size()); }
    bool Empty() const { return lines_.empty(); }
    const std::string& operator[](int index) const;
    const std::string& Strings(int index) const { return (*this)[index]; }
    void SetStrings(int index, std::string line);

    int Add(std::string line);  // returns the new line's index
    void Insert(int index, std::string line);
    void Delete(int index);
    void Clear();
    // Index of the first line equal to text, ignoring case; -1 when none.
    int IndexOf(std::string_view text) const;

    // Lines joined by "\n" (each line followed by one, as a text file).
    std::string Text() const;
    // Replaces all lines; splits at "\n" (a "\r" before it is dropped).
    void SetText(std::string_view text);
    void Assign(std::vector<std::string> lines);
    const std::vector<std::string>& Lines() const { return lines_; }

    // Batches several edits into one change notification.
    void BeginUpdate() { ++updateDepth_; }
    void EndUpdate();

    std::function<void()> OnChange;

  private:
    void changed();

    std::vector<std::string> lines_;
    int updateDepth_ = 0;
    bool pendingChange_ = false;
};

}  // namespace korva::db
