#pragma once

// The SQL trace sent to a file of the test, to see the statements the layer generated as
// they reached the driver.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "db/sql_trace.h"

namespace korva::db::integration {

class SqlCapture {
  public:
    explicit SqlCapture(std::filesystem::path file) : file_(std::move(file)) {
        SqlTrace::setFile(file_.string());
    }
    ~SqlCapture() { SqlTrace::setFile(""); }
    SqlCapture(const SqlCapture&) = delete;
    SqlCapture& operator=(const SqlCapture&) = delete;

    std::string text() const {
        std::ifstream in(file_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // The statements as sent (not the translations, binds or time stamps), one per entry.
    std::vector<std::string> statements() const {
        std::vector<std::string> out;
        std::istringstream in(text());
        bool inTranslation = false;
        for (std::string line; std::getline(in, line);) {
            if (line.starts_with("-- translated:")) {
                inTranslation = true;
            } else if (line.starts_with("-- ")) {
                if (line.starts_with("-- error:")) continue;
                inTranslation = false;
                out.emplace_back();
            } else if (!inTranslation && !line.starts_with("  :") && !out.empty()) {
                if (!out.back().empty()) out.back() += '\n';
                out.back() += line;
            }
        }
        return out;
    }

    // The statements that start with the word (e.g. "UPDATE").
    std::vector<std::string> startingWith(const std::string& word) const {
        std::vector<std::string> out;
        for (const auto& s : statements()) {
            if (s.starts_with(word)) out.push_back(s);
        }
        return out;
    }

  private:
    std::filesystem::path file_;
};

}  // namespace korva::db::integration
