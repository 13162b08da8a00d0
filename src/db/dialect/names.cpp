/*
 * Maps qualified names to the names used inside SQLite and recognises a fixed list of schema
 * names. Object names are only upper-cased by upperAscii; routine names are upper-cased and each
 * dot is replaced by two underscores.
 */
#include "db/dialect/names.h"

#include <algorithm>

#include "db/dialect/tokenizer.h"
#include "db/dialect/translation.h"

namespace korva::db::dialect {

const std::vector<std::string>& erpSchemas() {
    static const std::vector<std::string> schemas{
        "KORVA",     "KORVA_VEN", "KORVA_FIS", "KORVA_FIN", "KORVA_MAT",
        "KORVA_GER", "KORVA_PCP", "KORVA_FRO", "KORVA_RH",  "KORVA_NFE"};
    return schemas;
}

std::string sqliteObjectName(std::string_view qualifiedName) {
    return upperAscii(qualifiedName);
}

// Example: "pkg.run" becomes "PKG__RUN"; a name without dots is just upper-cased.
std::string sqliteRoutineName(std::string_view qualifiedName) {
    std::string out;
    for (char c : upperAscii(qualifiedName)) {
        if (c == '.')
            out += "__";
        else
            out += c;
    }
    return out;
}

}  // namespace korva::db::dialect

namespace korva::db::dialect {

bool isErpSchema(std::string_view word) {
    const auto& schemas = erpSchemas();
    return std::any_of(schemas.begin(), schemas.end(),
                       [&](const std::string& s) { return equalsNoCase(s, word); });
}

}  // namespace korva::db::dialect
