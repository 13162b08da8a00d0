#include "db/postgres/postgres_translation.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <mutex>
#include <unordered_map>

#include "db/ascii_case.h"
#include "db/dialect/names.h"
#include "db/dialect/set_role.h"
#include "db/dialect/tokenizer.h"
#include "db/driver.h"

namespace korva::db::postgres {
namespace {

using dialect::Token;

[[noreturn]] void unsupported(std::string_view what) {
    throw DatabaseError("ORA-03001: recurso não implementado no PostgreSQL: " + std::string(what));
}

std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string quoted(std::string_view text, char quote) {
    std::string out(1, quote);
    for (char c : text) {
        out += c;
        if (c == quote) out += quote;
    }
    out += quote;
    return out;
}

// SQL*Plus habits: a closing "/" line ends the text without being part of it.
std::string_view withoutTerminator(std::string_view sql) {
    auto trimRight = [](std::string_view s) {
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
        return s;
    };
    sql = trimRight(sql);
    if (sql.ends_with("/")) {
        const auto lineStart = sql.find_last_of('\n');
        if (lineStart != std::string_view::npos) {
            bool onlySlash = true;
            for (char c : sql.substr(lineStart + 1, sql.size() - lineStart - 2)) {
                onlySlash = onlySlash && std::isspace(static_cast<unsigned char>(c));
            }
            if (onlySlash) sql = trimRight(sql.substr(0, lineStart));
        }
    }
    return sql;
}

// Writes one statement (a token range) as PostgreSQL text.
class Emitter {
  public:
    explicit Emitter(const std::vector<Token>& tokens) : t_(tokens) {}

    PgStep statement(std::size_t begin, std::size_t end) {
        out_.clear();
        binds_.clear();
        emitQuery(begin, end);
        return {PgStep::Kind::Sql, out_, binds_};
    }

    // schema.package.routine(arguments) → SELECT schema.package__routine(arguments)
    PgStep call(std::size_t begin, std::size_t end) {
        out_.clear();
        binds_.clear();
        std::string name;
        std::size_t i = begin;
        while (i < end && (t_[i].kind == Token::Kind::Word || t_[i].isSymbol("."))) {
            name += t_[i].text;
            ++i;
        }
        if (name.empty()) unsupported("passo de bloco \"" + t_[begin].text + "\"");
        put("SELECT");
        put(postgresRoutineName(name));
        if (i < end && t_[i].isSymbol("(")) {
            const std::size_t close = closing(i);
            if (close + 1 != end) unsupported("passo de bloco após a chamada de " + name);
            put("(");
            emit(i + 1, close);
            put(")");
        } else if (i != end) {
            unsupported("passo de bloco \"" + name + "\"");
        } else {
            put("()");
        }
        return {PgStep::Kind::Sql, out_, binds_};
    }

    std::size_t closing(std::size_t open) const {
        int depth = 0;
        for (std::size_t i = open; i < t_.size(); ++i) {
            if (t_[i].isSymbol("(")) ++depth;
            if (t_[i].isSymbol(")") && --depth == 0) return i;
        }
        throw DatabaseError("ORA-00907: parêntese direito não encontrado");
    }

  private:
    void put(std::string_view piece) {
        if (piece.empty()) return;
        const bool glue = out_.empty() || out_.back() == '(' || out_.back() == '.' ||
                          piece[0] == ')' || piece[0] == ',' || piece[0] == '.' || piece[0] == '(';
        if (!glue) out_ += ' ';
        out_ += piece;
    }

    std::string bind(const std::string& name) {
        const std::string upper = upperAscii(name);
        for (std::size_t i = 0; i < binds_.size(); ++i) {
            if (binds_[i] == upper) return "$" + std::to_string(i + 1);
        }
        binds_.push_back(upper);
        return "$" + std::to_string(binds_.size());
    }

    // Top-level commas of an argument list (open, close exclusive) split it.
    std::vector<std::pair<std::size_t, std::size_t>> arguments(std::size_t open,
                                                               std::size_t close) const {
        std::vector<std::pair<std::size_t, std::size_t>> args;
        std::size_t start = open + 1;
        int depth = 0;
        for (std::size_t i = open + 1; i < close; ++i) {
            if (t_[i].isSymbol("(")) ++depth;
            if (t_[i].isSymbol(")")) --depth;
            if (depth == 0 && t_[i].isSymbol(",")) {
                args.emplace_back(start, i);
                start = i + 1;
            }
        }
        if (start < close) args.emplace_back(start, close);
        return args;
    }

    void emitParenthesized(std::pair<std::size_t, std::size_t> range) {
        put("(");
        emit(range.first, range.second);
        put(")");
    }

    // DECODE(e, s1, r1, …, default): null matches null, as in Oracle.
    void decode(std::size_t open, std::size_t close) {
        const auto args = arguments(open, close);
        if (args.size() < 3)
            throw DatabaseError("ORA-00938: argumentos insuficientes para a função");
        put("CASE");
        std::size_t i = 1;
        for (; i + 1 < args.size(); i += 2) {
            put("WHEN");
            emitParenthesized(args[0]);
            put("IS NOT DISTINCT FROM");
            emitParenthesized(args[i]);
            put("THEN");
            emitParenthesized(args[i + 1]);
        }
        if (i < args.size()) {
            put("ELSE");
            emitParenthesized(args[i]);
        }
        put("END");
    }

    // SCHEMA.PKG_NAME.ROUTINE: a package's routine (a table's column would not sit under a
    // name starting with PKG_).
    bool isPackageRoutine(std::size_t i, std::size_t end) const {
        return i + 4 < end && dialect::isErpSchema(t_[i].text) && t_[i + 1].isSymbol(".") &&
               t_[i + 2].kind == Token::Kind::Word &&
               upperAscii(t_[i + 2].text).rfind("PKG_", 0) == 0 && t_[i + 3].isSymbol(".") &&
               t_[i + 4].kind == Token::Kind::Word && !(i > 0 && t_[i - 1].isSymbol("."));
    }

    bool isSequenceReference(std::size_t i, std::size_t end, std::size_t& last) const {
        std::size_t j = i;
        while (j + 2 < end && t_[j].kind == Token::Kind::Word && t_[j + 1].isSymbol(".") &&
               t_[j + 2].kind == Token::Kind::Word) {
            if (t_[j + 2].isWord("NEXTVAL") || t_[j + 2].isWord("CURRVAL")) {
                last = j + 2;
                return true;
            }
            j += 2;
        }
        return false;
    }

    // A query whose WHERE joins with Oracle's (+) becomes FROM inner items CROSS JOIN …
    // LEFT JOIN optional item ON its (+) conditions; anything else is written as it is.
    void emitQuery(std::size_t begin, std::size_t end) {
        if (!emitOuterJoins(begin, end)) emit(begin, end);
    }

    bool hasAlias(std::size_t next, std::size_t end) const {
        if (next >= end) return false;
        const Token& token = t_[next];
        if (token.kind == Token::Kind::QuotedName) return true;
        if (token.kind != Token::Kind::Word) return false;
        for (const char* w :
             {"WHERE", "ORDER", "GROUP", "HAVING", "UNION", "MINUS", "INTERSECT", "CONNECT",
              "START", "FOR", "JOIN", "LEFT", "RIGHT", "INNER", "FULL", "CROSS", "ON"}) {
            if (token.isWord(w)) return false;
        }
        return true;
    }

    bool atDepthZero(std::size_t begin, std::size_t end, std::vector<std::size_t>& positions,
                     const std::function<bool(std::size_t)>& wanted) const {
        int depth = 0;
        for (std::size_t i = begin; i < end; ++i) {
            if (t_[i].isSymbol("(")) ++depth;
            if (t_[i].isSymbol(")")) --depth;
            if (depth == 0 && wanted(i)) positions.push_back(i);
        }
        return !positions.empty();
    }

    std::size_t firstAtDepthZero(std::size_t begin, std::size_t end,
                                 std::initializer_list<const char*> words) const {
        std::vector<std::size_t> found;
        atDepthZero(begin, end, found, [&](std::size_t i) {
            for (const char* w : words)
                if (t_[i].isWord(w)) return true;
            return false;
        });
        return found.empty() ? end : found.front();
    }

    bool emitOuterJoins(std::size_t begin, std::size_t end) {
        if (!t_[begin].isWord("SELECT")) return false;
        const std::size_t from = firstAtDepthZero(begin, end, {"FROM"});
        const std::size_t where = firstAtDepthZero(from, end, {"WHERE"});
        if (from == end || where == end) return false;
        const std::size_t whereEnd = firstAtDepthZero(
            where, end,
            {"GROUP", "ORDER", "HAVING", "UNION", "MINUS", "INTERSECT", "CONNECT", "START", "FOR"});
        std::vector<std::size_t> marks;
        if (!atDepthZero(where, whereEnd, marks,
                         [&](std::size_t i) { return t_[i].isSymbol("(+)"); }))
            return false;
        std::vector<std::size_t> ors;
        if (atDepthZero(where, whereEnd, ors, [&](std::size_t i) { return t_[i].isWord("OR"); }))
            unsupported("junção externa (+) com OR");

        // The FROM items and their aliases.
        struct Item {
            std::size_t begin, end;
            std::string alias;
            std::vector<std::pair<std::size_t, std::size_t>> conditions;
        };
        std::vector<Item> items;
        std::vector<std::size_t> commas;
        atDepthZero(from + 1, where, commas, [&](std::size_t i) { return t_[i].isSymbol(","); });
        commas.push_back(where);
        std::size_t start = from + 1;
        for (std::size_t comma : commas) {
            if (start >= comma) unsupported("item vazio no FROM");
            items.push_back({start, comma, upperAscii(t_[comma - 1].text), {}});
            start = comma + 1;
        }
        // The WHERE's conditions; those with (+) go to the ON of the item they mark.
        std::vector<std::pair<std::size_t, std::size_t>> rest;
        std::size_t conditionStart = where + 1;
        bool between = false;
        int depth = 0;
        for (std::size_t i = where + 1; i <= whereEnd; ++i) {
            if (i < whereEnd && t_[i].isSymbol("(")) ++depth;
            if (i < whereEnd && t_[i].isSymbol(")")) --depth;
            if (i < whereEnd && depth == 0 && t_[i].isWord("BETWEEN")) between = true;
            const bool isAnd = i < whereEnd && depth == 0 && t_[i].isWord("AND");
            if (isAnd && between) {
                between = false;
                continue;
            }
            if (!isAnd && i < whereEnd) continue;
            const std::pair<std::size_t, std::size_t> condition{conditionStart, i};
            conditionStart = i + 1;
            std::string optional;
            for (std::size_t k = condition.first; k < condition.second; ++k) {
                if (!t_[k].isSymbol("(+)")) continue;
                if (k < condition.first + 3 || !t_[k - 2].isSymbol("."))
                    unsupported("junção externa (+) sem o nome da tabela");
                optional = upperAscii(t_[k - 3].text);
            }
            if (optional.empty()) {
                rest.push_back(condition);
                continue;
            }
            auto item = std::find_if(items.begin(), items.end(),
                                     [&](const Item& it) { return it.alias == optional; });
            if (item == items.end()) unsupported("junção externa (+) de " + optional);
            item->conditions.push_back(condition);
        }

        emit(begin, from + 1);
        bool first = true;
        for (const auto& item : items) {
            if (!item.conditions.empty()) continue;
            if (!first) put("CROSS JOIN");
            first = false;
            emit(item.begin, item.end);
        }
        for (const auto& item : items) {
            if (item.conditions.empty()) continue;
            put("LEFT JOIN");
            emit(item.begin, item.end);
            put("ON");
            insideJoin_ = true;
            for (std::size_t c = 0; c < item.conditions.size(); ++c) {
                if (c) put("AND");
                put("(");
                emit(item.conditions[c].first, item.conditions[c].second);
                put(")");
            }
            insideJoin_ = false;
        }
        for (std::size_t c = 0; c < rest.size(); ++c) {
            put(c ? "AND" : "WHERE");
            put("(");
            emit(rest[c].first, rest[c].second);
            put(")");
        }
        emit(whereEnd, end);
        return true;
    }

    void emit(std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            const Token& token = t_[i];
            const bool call = i + 1 < end && t_[i + 1].isSymbol("(");
            switch (token.kind) {
                case Token::Kind::Bind:
                    put(bind(token.text));
                    continue;
                case Token::Kind::String:
                    put(token.text.empty() ? std::string("NULL") : quoted(token.text, '\''));
                    continue;
                case Token::Kind::QuotedName:
                    put(quoted(token.text, '"'));
                    continue;
                case Token::Kind::Number:
                    put(token.text);
                    continue;
                case Token::Kind::Symbol:
                    if (token.isSymbol("(+)")) {
                        if (!insideJoin_)
                            unsupported("junção externa (+) fora de um WHERE simples");
                        continue;  // the join's ON holds it as a LEFT JOIN
                    }
                    if (token.isSymbol("(") && i + 1 < end && t_[i + 1].isWord("SELECT")) {
                        const std::size_t close = closing(i);
                        put("(");
                        emitQuery(i + 1, close);
                        put(")");
                        // PostgreSQL wants a name for a query in FROM; Oracle does not.
                        const bool inFrom =
                            i > 0 && (t_[i - 1].isWord("FROM") || t_[i - 1].isWord("JOIN"));
                        if (inFrom && !hasAlias(close + 1, end)) {
                            put("korva_consulta_" + std::to_string(++subqueries_));
                        }
                        i = close;
                        continue;
                    }
                    put(token.text);
                    continue;
                case Token::Kind::Word:
                    break;
            }
            std::size_t last = 0;
            if (token.isWord("FROM") && i + 1 < end && t_[i + 1].isWord("DUAL") &&
                !(i + 2 < end && t_[i + 2].isSymbol("."))) {
                ++i;  // PostgreSQL selects without FROM
            } else if (token.isWord("SYSDATE")) {
                put("LOCALTIMESTAMP(0)");
            } else if (token.isWord("SYSTIMESTAMP")) {
                put("CURRENT_TIMESTAMP");
            } else if (call && token.isWord("NVL")) {
                put("COALESCE");
            } else if (call && token.isWord("DECODE")) {
                const std::size_t close = closing(i + 1);
                decode(i + 1, close);
                i = close;
            } else if (call && token.isWord("TABLE") && i > 0 &&
                       (t_[i - 1].isWord("FROM") || t_[i - 1].isWord("JOIN") ||
                        t_[i - 1].isSymbol(","))) {
                // Oracle's TABLE(f) over a table function: PostgreSQL reads the function.
                const std::size_t close = closing(i + 1);
                emit(i + 2, close);
                i = close;
            } else if (call && token.isWord("TO_DATE")) {
                const std::size_t close = closing(i + 1);
                const auto args = arguments(i + 1, close);
                put("CAST(");
                if (args.size() == 1) {
                    emitParenthesized(args[0]);
                } else {
                    put("to_timestamp(");
                    emit(i + 2, close);
                    put(")");
                }
                put("AS timestamp(0))");
                i = close;
            } else if (call && token.isWord("TO_CHAR") &&
                       arguments(i + 1, closing(i + 1)).size() == 1) {
                const std::size_t close = closing(i + 1);
                put("CAST(");
                emit(i + 1, close + 1);
                put("AS text)");
                i = close;
            } else if (call && token.isWord("TO_NUMBER") &&
                       arguments(i + 1, closing(i + 1)).size() == 1) {
                const std::size_t close = closing(i + 1);
                put("CAST(");
                emit(i + 1, close + 1);
                put("AS numeric)");
                i = close;
            } else if (isPackageRoutine(i, end)) {
                put(postgresRoutineName(token.text + "." + t_[i + 2].text + "." + t_[i + 4].text));
                if (!(i + 5 < end && t_[i + 5].isSymbol("("))) put("()");
                i += 4;
            } else if (isSequenceReference(i, end, last)) {
                std::string name;
                for (std::size_t j = i; j + 1 < last; ++j) name += t_[j].text;
                put(t_[last].isWord("NEXTVAL") ? "nextval(" : "currval(");
                put(quoted(lowerAscii(name), '\''));
                put(")");
                i = last;
            } else {
                put(token.text);
            }
        }
    }

    const std::vector<Token>& t_;
    bool insideJoin_ = false;
    int subqueries_ = 0;
    std::string out_;
    std::vector<std::string> binds_;
};

bool isCommand(const std::vector<Token>& t, std::size_t begin, std::size_t end,
               std::string_view word) {
    std::size_t used = begin + 1;
    if (used < end && t[used].isWord("WORK")) ++used;
    return begin < end && t[begin].isWord(word) && used == end;
}

bool startsSqlStatement(const Token& first) {
    for (const char* w : {"SELECT", "WITH", "INSERT", "UPDATE", "DELETE", "MERGE", "LOCK"}) {
        if (first.isWord(w)) return true;
    }
    return false;
}

std::vector<PgStep> blockSteps(const std::vector<Token>& t, std::size_t begin, std::size_t end) {
    Emitter emitter(t);
    std::vector<PgStep> steps;
    std::size_t start = begin;
    for (std::size_t i = begin; i <= end; ++i) {
        if (i < end && t[i].isSymbol("(")) {
            i = emitter.closing(i);
            continue;
        }
        if (i < end && !t[i].isSymbol(";")) continue;
        if (start < i) {
            if (t[start].isWord("DECLARE") || t[start].isWord("BEGIN") || t[start].isWord("IF"))
                unsupported("bloco PL/SQL aninhado, DECLARE ou IF");
            if (isCommand(t, start, i, "COMMIT")) {
                steps.push_back({PgStep::Kind::Commit, {}, {}});
            } else if (isCommand(t, start, i, "ROLLBACK")) {
                steps.push_back({PgStep::Kind::Rollback, {}, {}});
            } else if (isCommand(t, start, i, "NULL")) {
                // nothing to do
            } else if (startsSqlStatement(t[start])) {
                steps.push_back(emitter.statement(start, i));
            } else {
                steps.push_back(emitter.call(start, i));
            }
        }
        start = i + 1;
    }
    return steps;
}

bool isDefinition(std::string_view sql) {
    std::size_t i = 0;
    while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
    std::size_t j = i;
    while (j < sql.size() && std::isalpha(static_cast<unsigned char>(sql[j]))) ++j;
    const std::string word = upperAscii(sql.substr(i, j - i));
    for (const char* w : {"CREATE", "DROP", "ALTER", "GRANT", "REVOKE", "COMMENT", "SET", "DO"}) {
        if (word == w) return true;
    }
    return false;
}

std::vector<std::string> parameterNames(const std::vector<Token>& tokens) {
    std::vector<std::string> names;
    for (const Token& token : tokens) {
        if (token.kind != Token::Kind::Bind) continue;
        bool known = false;
        for (const auto& name : names) known = known || dialect::equalsNoCase(name, token.text);
        if (!known) names.push_back(token.text);
    }
    return names;
}

std::shared_ptr<const PgTranslation> translateUncached(std::string_view oracleSql) {
    auto out = std::make_shared<PgTranslation>();
    if (auto role = dialect::parseSetRole(oracleSql)) {
        out->kind = PgTranslation::Kind::SetRole;
        out->role = std::move(role->role);
        out->rolePassword = std::move(role->password);
        return out;
    }
    const std::string_view sql = withoutTerminator(oracleSql);
    if (isDefinition(sql)) {
        // The engine's own definitions, written for PostgreSQL (function bodies and all).
        out->statement = {PgStep::Kind::Sql, std::string(sql), {}};
        return out;
    }
    const std::vector<Token> t = dialect::tokenize(sql);
    if (t.empty()) throw DatabaseError("ORA-00900: instrução SQL inválida: texto vazio.");
    std::size_t end = t.size();
    while (end > 0 && t[end - 1].isSymbol(";")) --end;
    const Token& first = t[0];
    out->parameterNames = parameterNames(t);
    if (isCommand(t, 0, end, "COMMIT")) {
        out->kind = PgTranslation::Kind::Commit;
    } else if (isCommand(t, 0, end, "ROLLBACK")) {
        out->kind = PgTranslation::Kind::Rollback;
    } else if (first.isWord("BEGIN")) {
        std::size_t last = end;
        if (last > 1 && !t[last - 1].isWord("END")) --last;  // END label
        if (last <= 1 || !t[last - 1].isWord("END")) {
            throw DatabaseError("ORA-06550: bloco sem END");
        }
        out->kind = PgTranslation::Kind::Block;
        out->steps = blockSteps(t, 1, last - 1);
    } else if (first.isWord("DECLARE")) {
        unsupported("bloco PL/SQL com DECLARE");
    } else if (first.isWord("EXEC") || first.isWord("EXECUTE") ||
               (first.kind == Token::Kind::Word && dialect::isErpSchema(first.text) &&
                t.size() > 1 && t[1].isSymbol("."))) {
        out->kind = PgTranslation::Kind::Block;
        const std::size_t from = (first.isWord("EXEC") || first.isWord("EXECUTE")) ? 1 : 0;
        out->steps = blockSteps(t, from, end);
    } else {
        out->statement = Emitter(t).statement(0, end);
    }
    return out;
}

constexpr std::size_t kCacheCapacity = 4096;

}  // namespace

std::string postgresRoutineName(std::string_view qualifiedName) {
    const std::string lower = lowerAscii(qualifiedName);
    const auto first = lower.find('.');
    const auto second = first == std::string::npos ? first : lower.find('.', first + 1);
    if (second == std::string::npos) return lower;
    return lower.substr(0, second) + "__" + lower.substr(second + 1);
}

std::shared_ptr<const PgTranslation> translateForPostgres(std::string_view oracleSql) {
    static std::mutex mutex;
    static std::unordered_map<std::string, std::shared_ptr<const PgTranslation>> cache;
    const std::string key(oracleSql);
    {
        std::lock_guard lock(mutex);
        if (auto it = cache.find(key); it != cache.end()) return it->second;
    }
    auto translated = translateUncached(oracleSql);
    if (translated->kind == PgTranslation::Kind::SetRole) return translated;
    std::lock_guard lock(mutex);
    if (cache.size() >= kCacheCapacity) cache.clear();
    return cache.try_emplace(key, std::move(translated)).first->second;
}

}  // namespace korva::db::postgres
