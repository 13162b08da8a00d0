#include <cctype>
#include <mutex>
#include <unordered_map>

#include "db/dialect/catalogue.h"
#include "db/dialect/names.h"
#include "db/dialect/set_role.h"
#include "db/dialect/translators.h"
#include "db/driver.h"

namespace korva::db::dialect {

namespace {

// SQL*Plus habits: a closing "/" line ends the text without being part of it.
std::string_view withoutTerminator(std::string_view sql) {
    // Strips trailing whitespace only; leading whitespace stays in the result.
    auto trimRight = [](std::string_view s) {
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
        return s;
    };
    sql = trimRight(sql);
    if (sql.ends_with("/")) {
        // Example: "SELECT 1 FROM DUAL\n  /" gives lineStart at the newline, lastLine "  /",
        // onlySlash true, and the result "SELECT 1 FROM DUAL".
        const auto lineStart = sql.find_last_of('\n', sql.size() - 1);
        const std::string_view lastLine =
            lineStart == std::string_view::npos ? sql : sql.substr(lineStart + 1);
        bool onlySlash = true;
        // Every character of the last line except the final slash must be whitespace, so "x\n10 /"
        // keeps its slash.
        for (char c : lastLine.substr(0, lastLine.size() - 1))
            onlySlash = onlySlash && std::isspace(static_cast<unsigned char>(c));
        // A slash with no newline before it (the text "/" alone, or "a /" on one line) is kept,
        // because only a slash on a line of its own is a terminator.
        if (onlySlash && lineStart != std::string_view::npos)
            sql = trimRight(sql.substr(0, lineStart));
    }
    return sql;
}

// Accepts "word", "word WORK", "word;" and "word WORK;" in any case. "COMMIT WORK;" has n=3: used
// goes 1→2→3 and matches. "COMMIT FORCE" leaves used=1 against n=2 and is refused. Needs a
// non-empty text, because it reads token 0 without checking.
bool isSimpleCommand(const SqlText& text, std::string_view word) {
    const std::size_t n = text.size();
    std::size_t used = 1;
    if (used < n && text.at(used).isWord("WORK")) ++used;
    if (used < n && text.at(used).isSymbol(";")) ++used;
    return text.at(0).isWord(word) && used == n;
}

// Texts that SQLite runs as written: the engine's own DDL and pragmas.
bool isPassThrough(const Token& first) {
    // Matches the first token in any case. Pass-through texts skip translation and keep their
    // source text.
    for (const char* w : {"CREATE", "DROP", "ALTER", "PRAGMA", "ANALYZE", "VACUUM", "REINDEX"}) {
        if (first.isWord(w)) return true;
    }
    return false;
}

// A DECLARE block is reported through text.unsupported. For BEGIN, the range is cut down to the
// tokens between BEGIN and END. For EXEC or EXECUTE, it runs from the second token to the end. A
// bare ERP call keeps the whole text as its body.
Translation translateBlock(SqlText& text) {
    Translation out;
    out.kind = Translation::Kind::Block;
    const Token& first = text.at(0);
    if (first.isWord("DECLARE")) text.unsupported("bloco PL/SQL com DECLARE", 0);
    TokenRange body = text.all();
    if (first.isWord("BEGIN")) {
        std::size_t end = text.size();
        // Trace "BEGIN p; END x;": size 6, the trailing ";" gives end=5, the label x gives end=4,
        // the END at index 3 passes, and the body is {1,3}, which is "p ;".
        if (text.at(end - 1).isSymbol(";")) --end;
        if (end > 1 && !text.at(end - 1).isWord("END")) --end;  // END label;
        // end<=1 means nothing but BEGIN (plus an optional ";" or label) was found. The error
        // points at the token at end-1.
        if (end <= 1 || !text.at(end - 1).isWord("END")) text.fail("bloco sem END", end - 1);
        body = {1, end - 1};
    } else if (first.isWord("EXEC") || first.isWord("EXECUTE")) {
        body = {1, text.size()};
    }
    out.steps = translateBlockBody(text, body);
    return out;
}

std::shared_ptr<const Translation> translateUncached(std::string_view oracleSql,
                                                     const Catalogue* catalogue) {
    auto out = std::make_shared<Translation>();
    // SET ROLE is recognised on the untokenized text and returns before tokenizing, so such a text
    // never reaches the tokenizer. Only kind, role and password are filled in.
    if (auto role = parseSetRole(oracleSql)) {
        out->kind = Translation::Kind::SetRole;
        out->role = std::move(role->role);
        out->rolePassword = std::move(role->password);
        return out;
    }
    const std::string_view sql = withoutTerminator(oracleSql);
    SqlText text(tokenize(sql));
    text.catalogue = catalogue;
    // Reached for a text that is blank or holds only comments once the terminator is stripped.
    if (text.size() == 0) throw DatabaseError("ORA-00900: instrução SQL inválida: texto vazio.");
    const Token& first = text.at(0);
    if (isSimpleCommand(text, "COMMIT")) {
        out->kind = Translation::Kind::Commit;
        return out;
    }
    if (isSimpleCommand(text, "ROLLBACK")) {
        out->kind = Translation::Kind::Rollback;
        return out;
    }
    if (isPassThrough(first)) {
        // Keeps the text after the terminator is stripped, unchanged. Only CREATE, DROP and ALTER
        // mark a schema change.
        out->sql = std::string(sql);
        out->changesSchema = !first.isWord("PRAGMA") && !first.isWord("ANALYZE") &&
                             !first.isWord("VACUUM") && !first.isWord("REINDEX");
        return out;
    }
    // A call written without BEGIN, such as "korva.pkg.proc(1)": the first word must be an ERP
    // schema and the second token a dot.
    const bool bareCall = first.kind == Token::Kind::Word && isErpSchema(first.text) &&
                          text.size() > 1 && text.at(1).isSymbol(".");
    if (first.isWord("BEGIN") || first.isWord("DECLARE") || first.isWord("EXEC") ||
        first.isWord("EXECUTE") || bareCall) {
        *out = translateBlock(text);
    } else {
        // Trailing semicolons are dropped before statement translation, so "SELECT 1 FROM DUAL;;"
        // translates as "SELECT 1 FROM DUAL".
        std::size_t end = text.size();
        while (end > 0 && text.at(end - 1).isSymbol(";")) --end;
        if (first.isWord("LOCK")) {
            out->sql = translateLockTable(text, {0, end});
            out->returnsRows = true;
        } else {
            out->sql = translateStatement(text, {0, end}, out->returnsRows);
        }
    }
    // Filled only for blocks and statements. The early returns above leave it empty.
    out->parameterNames = text.parameterNames();
    return out;
}

// Distinct texts are few (the module's own), but a caller building texts with values in
// them must not grow the cache without end.
constexpr std::size_t kCacheCapacity = 4096;

std::mutex cacheMutex;
// A function-local static map. Every access goes through cacheMutex.
std::unordered_map<std::string, std::shared_ptr<const Translation>>& cache() {
    static std::unordered_map<std::string, std::shared_ptr<const Translation>> map;
    return map;
}

}  // namespace

// Without a catalogue, the key begins with a bare "\n". A catalogue with another cacheKey
// therefore gets its own entry for the same text.
std::shared_ptr<const Translation> translate(std::string_view oracleSql,
                                             const Catalogue* catalogue) {
    // The catalogue's key ahead of the text: the same text may read other columns elsewhere.
    std::string key = catalogue ? std::to_string(catalogue->cacheKey()) : std::string();
    key += '\n';
    key += oracleSql;
    {
        std::lock_guard lock(cacheMutex);
        if (auto it = cache().find(key); it != cache().end()) return it->second;
    }
    // Runs outside the lock, so two threads may translate the same text at once. An exception here
    // propagates and nothing is cached.
    auto translated = translateUncached(oracleSql, catalogue);
    // A role statement carries a password: it must not outlive the call in a cache.
    if (translated->kind == Translation::Kind::SetRole) return translated;
    std::lock_guard lock(cacheMutex);
    // Reaching capacity empties the whole map rather than evicting one entry.
    if (cache().size() >= kCacheCapacity) cache().clear();
    // try_emplace keeps the entry stored first when another thread won the race. Both callers then
    // receive that same pointer.
    return cache().try_emplace(key, std::move(translated)).first->second;
}

}  // namespace korva::db::dialect
