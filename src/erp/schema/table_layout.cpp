/*
 * Turns the compact TableLayout strings into TableDef values. splitTopLevel breaks the column list
 * and the key into comma-separated items that lie outside parentheses. parseOne splits each column
 * item at its first space into a name and a type, then checks every key item against the columns
 * it has parsed. parseTableLayouts applies this to each layout in order, and any malformed layout
 * stops the whole parse with a std::logic_error that names the table.
 */
#include "erp/schema/table_layout.h"

#include <stdexcept>
#include <string>

namespace korva::erp::schema {

namespace {

// Only space, tab and newline count as blanks; input made only of them gives an empty view.
std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\n");
    return s.substr(first, last - first + 1);
}

// Splits on commas outside parentheses, so "NUMBER(15,2)" stays whole.
std::vector<std::string_view> splitTopLevel(std::string_view text) {
    std::vector<std::string_view> parts;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(') ++depth;
        if (text[i] == ')') --depth;
        if (text[i] == ',' && depth == 0) {
            parts.push_back(trim(text.substr(start, i - start)));
            start = i + 1;
        }
    }
    // The text after the last comma is dropped when blank, so an empty key string gives no key
    // columns and a trailing comma adds no item.
    const auto last = trim(text.substr(start));
    if (!last.empty()) parts.push_back(last);
    return parts;
}

TableDef parseOne(const TableLayout& layout) {
    TableDef table{std::string(layout.name), {}, {}};
    for (const auto part : splitTopLevel(layout.columns)) {
        // The first space separates the name from the type, so "CONTA NUMBER(15)" gives name CONTA
        // and type NUMBER(15); a type containing spaces stays whole after trimming.
        const auto space = part.find(' ');
        if (space == std::string_view::npos) {
            throw std::logic_error("column without type in " + table.name + ": " +
                                   std::string(part));
        }
        table.columns.push_back(
            {std::string(part.substr(0, space)), std::string(trim(part.substr(space + 1)))});
    }
    // Key columns are checked only after all columns are parsed, because table.column looks each
    // one up case-insensitively among them.
    for (const auto keyColumn : splitTopLevel(layout.key)) {
        if (!table.column(keyColumn)) {
            throw std::logic_error("key column not declared in " + table.name + ": " +
                                   std::string(keyColumn));
        }
        table.key.emplace_back(keyColumn);
    }
    return table;
}

}  // namespace

std::vector<TableDef> parseTableLayouts(std::span<const TableLayout> layouts) {
    std::vector<TableDef> result;
    result.reserve(layouts.size());
    for (const auto& layout : layouts) result.push_back(parseOne(layout));
    return result;
}

}  // namespace korva::erp::schema
