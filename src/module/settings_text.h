#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korva::module {

// The host's settings text: "NAME=VALUE" lines. Names match without regard to case; a
// missing name reads as an empty value; the first line of a name wins, as the host's own
// name/value lists read it. Values are kept exactly (a password may hold blanks).
class SettingsText {
  public:
    // Lines end with "\n" or "\r\n". A text that is not UTF-8 is read as Latin-1 (the
    // 8-bit code page of the ERP's hosts) and converted.
    explicit SettingsText(std::string_view text);

    std::string Value(std::string_view name) const;

  private:
    struct Entry {
        std::string name;
        std::string value;
    };
    std::vector<Entry> entries_;
};

}  // namespace korva::module
