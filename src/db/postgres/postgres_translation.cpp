/*
 * Rewrites Oracle-dialect SQL into PostgreSQL text with $n parameters, and caches each result
 * under its exact input text. translateForPostgres looks in a mutex-guarded map; otherwise it
 * calls translateUncached, which picks the kind of result: a SET ROLE, a definition sent as
 * written, COMMIT or ROLLBACK, a BEGIN…END or EXEC block cut into steps, or one statement.
 * Statements and steps go through an Emitter over the tokenizer's vector. Its emit walks a token
 * range, appends pieces to out_ and hands off to helpers for select lists, concatenations, (+)
 * joins, ROWNUM limits, Oracle functions and UPDATE/INSERT values, which call emit again on
 * sub-ranges. statement() and call() clear the text and the bind list, while the skip marks and
 * the subquery counter last as long as the Emitter.
 */
#include "db/postgres/postgres_translation.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "db/ascii_case.h"
#include "db/dialect/names.h"
#include "db/dialect/set_role.h"
#include "db/dialect/tokenizer.h"
#include "db/dialect/translators.h"
#include "db/driver.h"
#include "db/postgres/postgres_formats.h"

namespace korva::db::postgres {
namespace {

using dialect::Token;

// Every refusal of a feature throws ORA-03001 with its description; [[noreturn]] lets callers use
// it inside branches that return nothing.
[[noreturn]] void unsupported(std::string_view what) {
    throw DatabaseError("ORA-03001: recurso não implementado no PostgreSQL: " + std::string(what));
}

// Lowers byte by byte; the cast to unsigned char keeps a negative char, such as a UTF-8 byte, from
// reaching tolower, where it would be undefined.
std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Oracle folds an unquoted name to capitals and PostgreSQL to small letters: a quoted name in
// capitals ("NOME") is the unquoted one on Oracle, so it is written in small letters here. A
// name with small letters or other characters ("Descrição") stays as written.
std::string foldedName(std::string_view name) {
    // The first character must be a capital, and every character a capital, digit, _, $ or #:
    // "NOME_1" becomes "nome_1", while "1A" and "Nome" stay as written.
    const bool ordinary =
        !name.empty() && std::isupper(static_cast<unsigned char>(name.front())) &&
        std::all_of(name.begin(), name.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return std::isupper(u) || std::isdigit(u) || c == '_' || c == '$' || c == '#';
        });
    return ordinary ? lowerAscii(std::string(name)) : std::string(name);
}

// Wraps the text in the quote character and doubles each quote inside it: O'Neil with ' gives
// 'O''Neil'.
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
    // The slash is dropped only when its line holds nothing else: "SELECT 1 FROM DUAL\n/" loses
    // the last line, while "SELECT 10/\n2/" and a one-line "x/" keep their slash.
    if (sql.ends_with("/")) {
        const auto lineStart = sql.find_last_of('\n');
        if (lineStart != std::string_view::npos) {
            bool onlySlash = true;
            // The characters between the newline and the final slash, which is the last character
            // once trailing blanks are trimmed.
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
    // Keeps a reference to the token vector, so the tokens must outlive the Emitter; every index
    // below is a position in that whole vector.
    explicit Emitter(const std::vector<Token>& tokens) : t_(tokens) {}

    // Builds one SQL step from [begin, end). Only out_ and binds_ start empty; skip marks set by
    // an earlier statement stay at their absolute positions.
    PgStep statement(std::size_t begin, std::size_t end) {
        out_.clear();
        binds_.clear();
        if (t_[begin].isWord("WITH")) {
            // WITH name AS (query), …: the main query is a query of its own (ROWNUM, (+)).
            const std::size_t main = firstAtDepthZero(begin, end, {"SELECT"});
            // The WITH prefix goes through plain emit, which still sends each parenthesized SELECT
            // through emitQuery.
            emit(begin, main);
            if (main < end) emitQuery(main, end);
            return {PgStep::Kind::Sql, out_, binds_};
        }
        // UPDATE and INSERT shapes that emitWrite accepts get their values converted; everything
        // else is treated as a query.
        if (!emitWrite(begin, end)) emitQuery(begin, end);
        return {PgStep::Kind::Sql, out_, binds_};
    }

    // schema.package.routine(arguments) → SELECT schema.package__routine(arguments)
    PgStep call(std::size_t begin, std::size_t end) {
        out_.clear();
        binds_.clear();
        std::string name;
        std::size_t i = begin;
        // Joins the run of words and dots without separators: "erp.pkg_a.run(:x)" gives the name
        // "erp.pkg_a.run" and the step "SELECT erp.pkg_a__run($1)".
        while (i < end && (t_[i].kind == Token::Kind::Word || t_[i].isSymbol("."))) {
            name += t_[i].text;
            ++i;
        }
        // A step that does not open with a word, such as a parenthesis, has no routine name.
        if (name.empty()) unsupported("passo de bloco \"" + t_[begin].text + "\"");
        put("SELECT");
        put(postgresRoutineName(name));
        // Nothing may follow the closing parenthesis; a bare name becomes "name()".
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

    // Expects the index of a "(" and returns its matching ")". The scan may run to the end of the
    // whole vector, not only of a range, and ORA-00907 is thrown when the parenthesis never
    // closes.
    std::size_t closing(std::size_t open) const {
        int depth = 0;
        for (std::size_t i = open; i < t_.size(); ++i) {
            if (t_[i].isSymbol("(")) ++depth;
            if (t_[i].isSymbol(")") && --depth == 0) return i;
        }
        throw DatabaseError("ORA-00907: parêntese direito não encontrado");
    }

  private:
    // Spacing rule: no blank at the start, after "(" or ".", or before a piece that starts with
    // ")", ",", "." or "(". So "COALESCE" then "(" gives "COALESCE(", and "x", "=", "1" give "x =
    // 1". Empty pieces are ignored.
    void put(std::string_view piece) {
        if (piece.empty()) return;
        const bool glue = out_.empty() || out_.back() == '(' || out_.back() == '.' ||
                          piece[0] == ')' || piece[0] == ',' || piece[0] == '.' || piece[0] == '(';
        if (!glue) out_ += ' ';
        out_ += piece;
    }

    // Numbers binds by first appearance, case-insensitively: ":id … :ID … :nome" gives $1, $1, $2,
    // with binds_ {"ID", "NOME"}. Text built separately through emitted() still shares this list.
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
        // Example: for f(a, g(b, c)) only the outer comma splits, giving [a] and [g(b, c)]. "()"
        // gives no argument, and "f(a,)" gives only [a] because an empty tail is not added.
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

    // The parentheses keep the precedence of an argument that is now placed beside IS, AND or OR.
    void emitParenthesized(std::pair<std::size_t, std::size_t> range) {
        put("(");
        emit(range.first, range.second);
        put(")");
    }

    // DECODE(e, s1, r1, …, default): null matches null, as in Oracle.
    void decode(std::size_t open, std::size_t close) {
        // Example: DECODE(x, 1, 'a', 'b') becomes CASE WHEN (x) IS NOT DISTINCT FROM (1) THEN
        // ('a') ELSE ('b') END. An even argument count leaves a default for ELSE; an odd count has
        // no ELSE, so a miss gives null. The first argument is written again for each WHEN.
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
        // Needs five tokens (schema . PKG_x . routine), a schema that isErpSchema accepts and the
        // PKG_ prefix in any case. A "." before the schema means the name is the tail of a longer
        // one, so it does not match.
        return i + 4 < end && dialect::isErpSchema(t_[i].text) && t_[i + 1].isSymbol(".") &&
               t_[i + 2].kind == Token::Kind::Word &&
               upperAscii(t_[i + 2].text).rfind("PKG_", 0) == 0 && t_[i + 3].isSymbol(".") &&
               t_[i + 4].kind == Token::Kind::Word && !(i > 0 && t_[i - 1].isSymbol("."));
    }

    // Walks word.word pairs until a NEXTVAL or CURRVAL is the third token of a triple, and leaves
    // its index in last: in "erp.seq_x.NEXTVAL" the loop moves on past seq_x and sets last = i +
    // 4; "seq.CURRVAL" sets last = i + 2.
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
        // The ROWNUM condition must be taken first: it marks its tokens in skip_, so both the join
        // rewrite and plain emit leave them out. The LIMIT then goes after the whole range,
        // including any ORDER BY.
        const std::string limit = takeRownumLimit(begin, end);
        if (!emitOuterJoins(begin, end)) emit(begin, end);
        if (!limit.empty()) {
            put("LIMIT");
            put(limit);
        }
    }

    // "FROM (SELECT …) x WHERE" has the alias x; before WHERE, a join word or the end there is
    // none, and the caller adds a name.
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

    // Appends the depth-zero positions that satisfy wanted; the vector is not cleared first. A "("
    // is tested after depth rises and a ")" after it falls, so an outer ")" counts as depth zero.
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

    // Returns end when none of the words appears at depth zero, which callers use to mean
    // "absent".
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

    // Example: "SELECT * FROM a x, b y WHERE x.id = y.id(+) AND x.k = 1" becomes "SELECT * FROM a
    // x LEFT JOIN b y ON (x.id = y.id) WHERE (x.k = 1)". It returns false, leaving plain emission,
    // when there is no FROM, no WHERE or no (+) at the WHERE's depth zero.
    bool emitOuterJoins(std::size_t begin, std::size_t end) {
        if (!t_[begin].isWord("SELECT")) return false;
        const std::size_t from = firstAtDepthZero(begin, end, {"FROM"});
        const std::size_t where = firstAtDepthZero(from, end, {"WHERE"});
        if (from == end || where == end) return false;
        // The WHERE ends at the first clause word that follows it at depth zero, or at the range's
        // end.
        const std::size_t whereEnd = firstAtDepthZero(
            where, end,
            {"GROUP", "ORDER", "HAVING", "UNION", "MINUS", "INTERSECT", "CONNECT", "START", "FOR"});
        std::vector<std::size_t> marks;
        if (!atDepthZero(where, whereEnd, marks,
                         [&](std::size_t i) { return t_[i].isSymbol("(+)"); }))
            return false;
        std::vector<std::size_t> ors;
        // An OR at depth zero cannot be split between ON and WHERE, so ORA-01719 is thrown; an OR
        // inside parentheses is not looked at here.
        if (atDepthZero(where, whereEnd, ors, [&](std::size_t i) { return t_[i].isWord("OR"); }))
            throw DatabaseError(
                "ORA-01719: operador de junção externa (+) não permitido em operando de OR ou IN");

        // The FROM items and their aliases.
        struct Item {
            std::size_t begin, end;
            std::string alias;
            std::vector<std::pair<std::size_t, std::size_t>> conditions;
        };
        std::vector<Item> items;
        std::vector<std::size_t> commas;
        atDepthZero(from + 1, where, commas, [&](std::size_t i) { return t_[i].isSymbol(","); });
        // The WHERE's position closes the last FROM item, as if it were one more comma.
        commas.push_back(where);
        std::size_t start = from + 1;
        for (std::size_t comma : commas) {
            // Two commas in a row, or a comma right after FROM, leave an empty item.
            if (start >= comma) unsupported("item vazio no FROM");
            // The item's last token is its alias, in capitals; with no alias it is the table name,
            // so "a.id(+)" also finds "FROM a".
            items.push_back({start, comma, upperAscii(t_[comma - 1].text), {}});
            start = comma + 1;
        }
        // The WHERE's conditions; those with (+) go to the ON of the item they mark.
        std::vector<std::pair<std::size_t, std::size_t>> rest;
        std::size_t conditionStart = where + 1;
        bool between = false;
        int depth = 0;
        // Splits the WHERE at depth-zero ANDs. The AND of a BETWEEN is passed over: "x BETWEEN 1
        // AND 5 AND y.k(+) = 2" gives two conditions. The loop runs through whereEnd itself so
        // that the last condition is closed there.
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
                // The (+) must follow name . column; the name three tokens back picks the optional
                // item. When a condition holds several (+), the last one decides.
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

        // SELECT and its list are written up to FROM, because emitSelectList stops at FROM.
        emit(begin, from + 1);
        bool first = true;
        // Inner items are chained with CROSS JOIN rather than commas, since a JOIN binds tighter
        // than a comma and its ON could not see the comma items before it.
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
            // Only while the ON conditions are written does emit drop the (+) marks.
            insideJoin_ = true;
            for (std::size_t c = 0; c < item.conditions.size(); ++c) {
                if (c) put("AND");
                put("(");
                emit(item.conditions[c].first, item.conditions[c].second);
                put(")");
            }
            insideJoin_ = false;
        }
        // Drops the condition that takeRownumLimit marked: its first token is skipped.
        std::erase_if(rest, [&](const auto& c) { return skipped(c.first); });
        for (std::size_t c = 0; c < rest.size(); ++c) {
            put(c ? "AND" : "WHERE");
            put("(");
            emit(rest[c].first, rest[c].second);
            put(")");
        }
        // GROUP BY, ORDER BY and the rest are written as they come.
        emit(whereEnd, end);
        return true;
    }

    void emit(std::size_t begin, std::size_t end) {
        // Concatenations are found once for this range at its own depth; nested ranges find theirs
        // when emit is called on them.
        const auto chains = concatenations(begin, end);
        for (std::size_t i = begin; i < end; ++i) {
            if (skipped(i)) continue;
            const Token& token = t_[i];
            if (token.isWord("ROWNUM")) {
                // ROWNUM is allowed inside a select item, where it numbers the rows. In a WHERE it
                // must already have been taken as a LIMIT, so it is skipped.
                if (!inSelectList_)
                    unsupported("ROWNUM fora da lista do SELECT ou de uma condição ROWNUM <= n");
                put("row_number() over ()");
                continue;
            }
            const bool call = i + 1 < end && t_[i + 1].isSymbol("(");
            if (auto chain = chains.find(i); chain != chains.end()) {
                // Chains are checked before SELECT and function calls, so a chain that starts with
                // a call is wrapped whole. The returned end is the first token after the chain,
                // hence the - 1 before the loop's ++.
                i = emitConcatenation(chain->second) - 1;
                continue;
            }
            if (token.isWord("SELECT")) {
                // emitSelectList returns the FROM (or the range's end), so the next turn writes
                // that token.
                i = emitSelectList(i, end) - 1;
                continue;
            }
            // When the call is written, i ends at its closing parenthesis. When it returns false,
            // i is untouched and the name falls through to the cases below.
            if (call && emitOracleFunction(i, i)) continue;
            // A type name right after AS, as in CAST(x AS DATE), which emitCast leaves to this
            // path: it becomes CAST(x AS timestamp(0)), and NUMBER(10,2) becomes numeric(10,2).
            if (i > begin && t_[i - 1].isWord("AS") && emitOracleType(i)) continue;
            if (token.isSymbol("/")) {
                // emitDivision returns how many tokens after the / it wrote, so they are skipped.
                i += emitDivision(i, end);
                continue;
            }
            switch (token.kind) {
                case Token::Kind::Bind:
                    put(bind(token.text));
                    continue;
                case Token::Kind::String:
                    // Example: a quoted '10,5' next to = is written as '10,5'::text; '3' + 1
                    // becomes pg_temp.ora_numero('3') + 1. An empty literal skips both and becomes
                    // NULL, which is Oracle's reading of ''.
                    if (besideComparison(i, begin, end) && looksLikeOracleDecimal(token.text)) {
                        // '10,5' = column: a text, which a NUMBER column reads as the
                        // session writes numbers (PostgreSQL's own reading wants a point).
                        put(quoted(token.text, '\'') + "::text");
                        continue;
                    }
                    if (besideArithmetic(i, begin, end) && !token.text.empty()) {
                        // A text in arithmetic is a number as the session writes it.
                        put("pg_temp.ora_numero(" + quoted(token.text, '\'') + ")");
                        continue;
                    }
                    put(token.text.empty() ? std::string("NULL") : quoted(token.text, '\''));
                    continue;
                case Token::Kind::QuotedName:
                    // The name is folded (see foldedName) and then quoted again, with any inner
                    // double quote doubled.
                    put(quoted(foldedName(token.text), '"'));
                    continue;
                case Token::Kind::Number:
                    // Oracle's NUMBER has 38 digits; PostgreSQL's integer literals overflow.
                    put(token.text.size() >= 10 &&
                                token.text.find_first_not_of("0123456789") == std::string::npos
                            ? token.text + "::numeric"
                            : token.text);
                    continue;
                case Token::Kind::Symbol:
                    if (token.isSymbol("(+)")) {
                        // Outside a LEFT JOIN's ON, a (+) is refused.
                        if (!insideJoin_)
                            unsupported("junção externa (+) fora de um WHERE simples");
                        continue;  // the join's ON holds it as a LEFT JOIN
                    }
                    // A parenthesized SELECT is a query of its own, so it gets its own ROWNUM and
                    // (+) handling; i jumps to the ")" and the loop passes it.
                    if (token.isSymbol("(") && i + 1 < end && t_[i + 1].isWord("SELECT")) {
                        const std::size_t close = closing(i);
                        put("(");
                        emitQuery(i + 1, close);
                        put(")");
                        // PostgreSQL wants a name for a query in FROM; Oracle does not.
                        const bool inFrom =
                            i > 0 && (t_[i - 1].isWord("FROM") || t_[i - 1].isWord("JOIN"));
                        if (inFrom && !hasAlias(close + 1, end)) {
                            // The counter belongs to the Emitter, so names stay distinct within a
                            // statement and across the steps of a block that shares it.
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
            // Filled by isSequenceReference with the index of NEXTVAL or CURRVAL.
            std::size_t last = 0;
            if (token.isWord("NULL") && besideArithmetic(i, begin, end)) {
                put("NULL::numeric");  // Oracle's null in arithmetic has no type to choose
                continue;
            }
            // FROM DUAL is dropped ("SELECT 1 FROM DUAL" becomes "SELECT 1") unless DUAL is
            // followed by ".", "," or a non-reserved word such as an alias; otherwise both are
            // kept as written.
            if (token.isWord("FROM") && i + 1 < end && t_[i + 1].isWord("DUAL") &&
                !(i + 2 < end &&
                  (t_[i + 2].isSymbol(".") || t_[i + 2].isSymbol(",") ||
                   (t_[i + 2].kind == Token::Kind::Word && !dialect::isReservedWord(t_[i + 2]))))) {
                ++i;  // PostgreSQL selects without FROM
            } else if (token.isWord("USER") && !call && !(i + 1 < end && t_[i + 1].isSymbol(".")) &&
                       !(i > 0 && t_[i - 1].isSymbol("."))) {
                put("session_user");  // the login user, whatever role the session took
            } else if (call && token.isWord("TABLE") && i > 0 &&
                       (t_[i - 1].isWord("FROM") || t_[i - 1].isSymbol(","))) {
                // TABLE(schema.package.function) in FROM: the set-returning function.
                const std::size_t close = closing(i + 1);
                std::string name;
                for (std::size_t k = i + 2; k < close; ++k) name += t_[k].text;
                put(postgresRoutineName(name) + "()");
                i = close;
            } else if (token.isWord("ROWID") && !call &&
                       !(i + 1 < end && t_[i + 1].isSymbol(".")) &&
                       !(i > 0 && t_[i - 1].isSymbol("."))) {
                // ROWID follows the same bare-word rule as USER.
                put("ctid::text");  // the row's address, as text like Oracle's
            } else if (token.isWord("SYSDATE")) {
                // The (0) drops fractional seconds, matching a DATE's whole seconds.
                put("LOCALTIMESTAMP(0)");
            } else if (token.isWord("SYSTIMESTAMP")) {
                put("CURRENT_TIMESTAMP");
            } else if (call && token.isWord("NVL")) {
                // Only the name changes; the parenthesis and the arguments are written on the next
                // turns.
                put("COALESCE");
            } else if (call && token.isWord("DECODE")) {
                // decode writes the whole call, and i moves to its ")".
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
                // Oracle's reading of the text (the session's date format without a model).
                const std::size_t close = closing(i + 1);
                const auto args = arguments(i + 1, close);
                if (args.empty() || args.size() > 2)
                    throw DatabaseError("ORA-00909: número inválido de argumentos");
                put("pg_temp.ora_to_date(pg_temp.ora_texto(");
                emit(args[0].first, args[0].second);
                put("),");
                if (args.size() == 2) {
                    emit(args[1].first, args[1].second);
                } else {
                    put("'DD/MM/YYYY HH24:MI:SS'");
                }
                put(")");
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
                // Example: SCHEMA.PKG_UTIL.AGORA, where SCHEMA is an ERP schema, becomes
                // schema.pkg_util__agora(), with "()" added only when no argument list follows. i
                // lands on the routine word.
                put(postgresRoutineName(token.text + "." + t_[i + 2].text + "." + t_[i + 4].text));
                if (!(i + 5 < end && t_[i + 5].isSymbol("("))) put("()");
                i += 4;
            } else if (isSequenceReference(i, end, last)) {
                std::string name;
                // Joins the tokens before the final dot: "erp.seq_x.NEXTVAL" becomes
                // nextval('erp.seq_x').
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

    // ---- Oracle's forms that PostgreSQL writes otherwise -------------------------------

    // Words and symbols that end an operand of ||.
    bool endsChain(const Token& token) const {
        // Commas, semicolons, comparisons and clause words close an operand of ||. Arithmetic
        // symbols do not, so in a || b + 1 the second operand is "b + 1".
        if (token.kind == Token::Kind::Symbol) {
            for (const char* s : {",", ";", "=", "<>", "!=", "^=", "<", ">", "<=", ">="})
                if (token.isSymbol(s)) return true;
            return false;
        }
        if (token.kind != Token::Kind::Word) return false;
        for (const char* w :
             {"SELECT",   "FROM",      "WHERE",     "AND",   "OR",    "NOT",    "THEN",  "ELSE",
              "WHEN",     "AS",        "ON",        "BY",    "IN",    "IS",     "LIKE",  "BETWEEN",
              "HAVING",   "SET",       "VALUES",    "INTO",  "ORDER", "GROUP",  "UNION", "ALL",
              "DISTINCT", "ASC",       "DESC",      "NULLS", "USING", "EXISTS", "JOIN",  "ESCAPE",
              "MINUS",    "INTERSECT", "RETURNING", "FOR",   "WITH"})
            if (token.isWord(w)) return true;
        return false;
    }

    // Tokens that can end an operand; a following non-reserved word is then read as an alias.
    static bool endsOperandToken(const Token& token) {
        return token.kind == Token::Kind::Word || token.kind == Token::Kind::Number ||
               token.kind == Token::Kind::String || token.kind == Token::Kind::Bind ||
               token.kind == Token::Kind::QuotedName || token.isSymbol(")");
    }

    // The chain's range, end exclusive, and each operand's range between the || symbols.
    struct Chain {
        std::size_t begin, end;
        std::vector<std::pair<std::size_t, std::size_t>> operands;
    };

    // Each a || b || … at the range's own depth, by its first token: Oracle's concatenation
    // takes a null as '' (null only when every operand is) and writes numbers and dates in
    // the session's forms.
    std::unordered_map<std::size_t, Chain> concatenations(std::size_t begin,
                                                          std::size_t end) const {
        std::unordered_map<std::size_t, Chain> chains;
        int depth = 0;
        // Example: in "SELECT 'a' || x || 1 AS c FROM t" the walk left from the first || stops at
        // SELECT and the walk right stops at AS, giving operands ['a'], [x], [1], keyed by the
        // position of 'a'.
        for (std::size_t p = begin; p < end; ++p) {
            if (t_[p].isSymbol("(")) ++depth;
            if (t_[p].isSymbol(")")) --depth;
            if (depth != 0 || !t_[p].isSymbol("||")) continue;
            // Left: back to the chain's start.
            std::size_t start = p;
            // Going left, d counts closing parentheses passed, and a "(" with d at 0 is the
            // enclosing one, so the walk stops. An END raises cases so that the WHEN, THEN and
            // ELSE inside a CASE do not stop it before that CASE.
            for (int d = 0, cases = 0; start > begin; --start) {
                const Token& tk = t_[start - 1];
                if (tk.isSymbol(")")) ++d;
                if (tk.isSymbol("(") && d-- == 0) break;
                if (d == 0 && tk.isWord("END")) ++cases;
                if (d == 0 && tk.isWord("CASE") && cases > 0) --cases;
                if (d == 0 && cases == 0 && !tk.isWord("CASE") && endsChain(tk)) break;
            }
            // Right: on to the chain's end, across further ||.
            Chain chain{start, end, {}};
            std::size_t operandStart = start;
            std::size_t k = p;
            // Going right, a ")" with d at 0 closes the enclosing parenthesis; words inside a CASE
            // … END are passed over the same way.
            for (int d = 0, cases = 0; k < end; ++k) {
                const Token& tk = t_[k];
                if (tk.isSymbol("(")) ++d;
                if (tk.isSymbol(")") && d-- == 0) break;
                if (d != 0) continue;
                if (tk.isWord("CASE")) ++cases;
                if (tk.isWord("END") && cases > 0) {
                    --cases;
                    continue;
                }
                if (cases > 0) continue;
                if (tk.isSymbol("||")) {
                    chain.operands.emplace_back(operandStart, k);
                    operandStart = k + 1;
                    continue;
                }
                if (endsChain(tk)) break;
                // A word right after an operand is the column's alias.
                if (k > operandStart && tk.kind == Token::Kind::Word &&
                    !dialect::isReservedWord(tk) && endsOperandToken(t_[k - 1]))
                    break;
            }
            chain.operands.emplace_back(operandStart, k);
            chain.end = k;
            for (const auto& [b, e] : chain.operands)
                if (b >= e) throw DatabaseError("ORA-00936: expressão ausente");
            // The scan resumes after the chain, so its later || symbols are not taken as new
            // chains.
            p = k;
            chains.emplace(start, std::move(chain));
        }
        return chains;
    }

    std::size_t emitConcatenation(const Chain& chain) {
        // Example: 'a' || x becomes
        // NULLIF(concat(pg_temp.ora_texto('a'),pg_temp.ora_texto(x)),''). concat passes over
        // nulls, and NULLIF gives null when every operand was null or empty.
        put("NULLIF(concat(");
        for (std::size_t k = 0; k < chain.operands.size(); ++k) {
            if (k) put(",");
            put("pg_temp.ora_texto(");
            emit(chain.operands[k].first, chain.operands[k].second);
            put(")");
        }
        put("),'')");
        return chain.end;
    }

    // Oracle's name for an unaliased expression: its text in upper case, blanks left out.
    std::string expressionName(std::size_t begin, std::size_t end) const {
        // Example: NVL(a, 0) gives "NVL(A,0)", 'x' gives 'X', a bind gives ":" and its text in
        // capitals, and a quoted name keeps its own case without quotes.
        std::string name;
        for (std::size_t i = begin; i < end; ++i) {
            const Token& t = t_[i];
            if (t.kind == Token::Kind::String) {
                name += "'" + upperAscii(t.text) + "'";
            } else if (t.kind == Token::Kind::Bind) {
                name += ":" + upperAscii(t.text);
            } else {
                name += t.kind == Token::Kind::QuotedName ? t.text : upperAscii(t.text);
            }
        }
        return name;
    }

    // The select list, each unaliased expression named as Oracle names it ("COUNT(*)",
    // "NVL(A,0)"), where PostgreSQL would say "count" or "?column?". Returns where the list
    // ends (its FROM, or the range's end).
    std::size_t emitSelectList(std::size_t select, std::size_t end) {
        // Only the first of DISTINCT, UNIQUE or ALL is taken; UNIQUE is written as DISTINCT.
        put(t_[select].text);
        std::size_t i = select + 1;
        for (const char* w : {"DISTINCT", "UNIQUE", "ALL"}) {
            if (i < end && t_[i].isWord(w)) {
                put(t_[i].isWord("ALL") ? "ALL" : "DISTINCT");
                ++i;
                break;
            }
        }
        std::size_t listEnd = end;
        std::vector<std::size_t> commas;
        int depth = 0;
        for (std::size_t k = i; k < end; ++k) {
            if (t_[k].isSymbol("(")) ++depth;
            // A ")" that closes a parenthesis opened before the list also ends it.
            if (t_[k].isSymbol(")") && --depth < 0) {
                listEnd = k;
                break;
            }
            if (depth == 0 &&
                (t_[k].isWord("FROM") || t_[k].isWord("INTO") || t_[k].isWord("UNION") ||
                 t_[k].isWord("MINUS") || t_[k].isWord("INTERSECT") || t_[k].isSymbol(";"))) {
                listEnd = k;
                break;
            }
            if (depth == 0 && t_[k].isSymbol(",")) commas.push_back(k);
        }
        commas.push_back(listEnd);
        std::size_t start = i;
        for (std::size_t comma : commas) {
            if (start > i) put(",");
            // "SELECT a,, b" or a SELECT with no item at all gives ORA-00936.
            if (start >= comma) throw DatabaseError("ORA-00936: expressão ausente");
            // The flag is saved and restored, so it returns to its outer value after a nested
            // select list.
            const bool outer = inSelectList_;
            inSelectList_ = true;
            emit(start, comma);
            inSelectList_ = outer;
            // Example: "SELECT COUNT(*), a FROM t" becomes SELECT COUNT(*) AS "COUNT(*)", a FROM
            // t.
            if (const std::string name = nameToAdd(start, comma); !name.empty()) {
                put("AS");
                put(quoted(name, '"'));
            }
            start = comma + 1;
        }
        return listEnd;
    }

    // The name an item needs written: none for a column, an alias or *.
    std::string nameToAdd(std::size_t begin, std::size_t end) const {
        const std::size_t size = end - begin;
        const Token& last = t_[end - 1];
        // "*" and "t.*" keep no name.
        if (last.isSymbol("*")) return {};
        const bool aliasToken = last.kind == Token::Kind::QuotedName ||
                                (last.kind == Token::Kind::Word && !dialect::isReservedWord(last));
        // A trailing non-reserved word or quoted name after AS, or after something that ends an
        // operand (including END), is an alias already: "x + 1 soma" and "CASE … END nome" get no
        // name.
        if (size >= 2 && aliasToken && !t_[end - 2].isSymbol(".")) {
            const Token& before = t_[end - 2];
            if (before.isWord("AS") || (endsOperandToken(before) &&
                                        (before.kind != Token::Kind::Word ||
                                         !dialect::isReservedWord(before) || before.isWord("END"))))
                return {};
        }
        const bool erpObject =
            t_[begin].kind == Token::Kind::Word && dialect::isErpSchema(t_[begin].text);
        const bool column = last.kind == Token::Kind::Word && !erpObject &&
                            (size == 1 || t_[end - 2].isSymbol("."));
        // These words stand alone but PostgreSQL would name them otherwise, so SYSDATE is named
        // "SYSDATE".
        if (column && size == 1) {
            for (const char* w : {"SYSDATE", "SYSTIMESTAMP", "USER", "ROWNUM", "LEVEL", "ROWID"})
                if (last.isWord(w)) return upperAscii(last.text);
        }
        // A column (x or t.x, not under an ERP schema) or a lone quoted name keeps the name it
        // has.
        if (column || (size == 1 && last.kind == Token::Kind::QuotedName)) return {};
        if (size >= 2 && t_[end - 2].isSymbol(".") && t_[end - 1].isWord("NEXTVAL")) return {};
        return expressionName(begin, end);
    }

    // Text functions take any value as its text (SUBSTR(12345, 2)); Oracle's positions,
    // numbers with a decimal comma and '' as null.
    bool emitTextFunction(const Token& token,
                          const std::vector<std::pair<std::size_t, std::size_t>>& args) {
        struct TextFunction {
            const char* oracle;
            const char* postgres;
            unsigned textArguments;  // bit k: argument k is a text
            bool emptyIsNull;
            std::size_t fewest, most;  // arguments
        };
        static const TextFunction functions[] = {
            {"SUBSTR", "pg_temp.ora_substr", 0b1, false, 2, 3},
            {"INSTR", "pg_temp.ora_instr", 0b11, false, 2, 4},
            {"REPLACE", "pg_temp.ora_replace", 0b111, false, 2, 3},
            {"LENGTH", "length", 0b1, false, 1, 1},
            {"LPAD", "lpad", 0b101, true, 2, 3},
            {"RPAD", "rpad", 0b101, true, 2, 3},
            {"UPPER", "upper", 0b1, false, 1, 1},
            {"LOWER", "lower", 0b1, false, 1, 1},
            {"INITCAP", "initcap", 0b1, false, 1, 1},
            {"LTRIM", "ltrim", 0b11, true, 1, 2},
            {"RTRIM", "rtrim", 0b11, true, 1, 2},
            {"TO_NUMBER", "pg_temp.ora_numero", 0b0, false, 1, 1},
            {"TO_NUMBER", "pg_temp.ora_to_number", 0b1, false, 2, 2},
            {"TRUNC", "pg_temp.ora_trunc", 0b0, false, 1, 2},
            {"ROUND", "pg_temp.ora_round", 0b0, false, 1, 2},
        };
        const TextFunction* found = nullptr;
        for (const auto& f : functions) {
            // TO_NUMBER: of one argument, or of a text and its model.
            if (token.isWord(f.oracle) && !found) found = &f;
        }
        if (found && token.isWord("TO_NUMBER")) {
            if (args.size() > 2) unsupported("TO_NUMBER com parâmetro NLS");
            // Two arguments move to the next entry, TO_NUMBER with a model.
            if (args.size() == 2) ++found;
        }
        if (!found) return false;
        if (args.size() < found->fewest || args.size() > found->most)
            throw DatabaseError("ORA-00909: número inválido de argumentos");
        // The emptyIsNull entries are wrapped so that an empty result reads as null, as '' does in
        // Oracle: LPAD(x, 5, '0') becomes
        // NULLIF(lpad(pg_temp.ora_texto(x),5,pg_temp.ora_texto('0')),'').
        if (found->emptyIsNull) put("NULLIF(");
        put(std::string(found->postgres) + "(");
        for (std::size_t k = 0; k < args.size(); ++k) {
            if (k) put(",");
            // Bit k of textArguments wraps argument k in ora_texto: SUBSTR(12345, 2) becomes
            // pg_temp.ora_substr(pg_temp.ora_texto(12345),2). Only the first eight arguments are
            // checked.
            const bool text = k < 8 && (found->textArguments >> k) & 1U;
            if (text) put("pg_temp.ora_texto(");
            emit(args[k].first, args[k].second);
            if (text) put(")");
        }
        put(")");
        if (found->emptyIsNull) put(",'')");
        return true;
    }

    // The table a write names (schema.table), its tokens' end; empty when it is not a name.
    std::string writtenTable(std::size_t& i, std::size_t end) const {
        std::string name;
        while (i < end && t_[i].kind == Token::Kind::Word) {
            name += t_[i].text;
            ++i;
            // Continues only through ". word"; for "erp.cliente c SET" the name is "erp.cliente"
            // and i is left at c.
            if (!(i + 1 < end && t_[i].isSymbol(".") && t_[i + 1].kind == Token::Kind::Word)) break;
            name += ".";
            ++i;
        }
        return name;
    }

    // A value written to a column: converted to the column's type as Oracle converts it.
    void emitAssigned(const std::string& table, const Token& column, std::size_t begin,
                      std::size_t end) {
        // Example: nome = :n in an UPDATE of erp.cliente becomes nome =
        // pg_temp.ora_para((NULL::erp.cliente).nome,$1). The null of the table's row type carries
        // the column's type. The column is written as it appears in the statement.
        put("pg_temp.ora_para((NULL::" + table + ")." + column.text + ",");
        emit(begin, end);
        put(")");
    }

    // UPDATE table [alias] SET column = value, … and INSERT INTO table (columns) VALUES
    // (values): each value converted to its column's type. False for other shapes.
    bool emitWrite(std::size_t begin, std::size_t end) {
        // Any shape it does not recognise returns false before anything is written, so the
        // caller's plain path starts from an empty out_.
        std::size_t i = begin + 1;
        if (t_[begin].isWord("UPDATE")) {
            const std::string table = writtenTable(i, end);
            const std::size_t tableEnd = i;
            if (table.empty()) return false;
            // One word between the table and SET is taken as its alias.
            if (i < end && t_[i].kind == Token::Kind::Word && !t_[i].isWord("SET")) ++i;
            if (i >= end || !t_[i].isWord("SET")) return false;
            const std::size_t set = i;
            // The SET items run until a depth-zero WHERE or RETURNING.
            const std::size_t where = firstAtDepthZero(set, end, {"WHERE", "RETURNING"});
            std::vector<std::size_t> commas;
            atDepthZero(set + 1, where, commas, [&](std::size_t k) { return t_[k].isSymbol(","); });
            commas.push_back(where);
            std::vector<std::pair<std::size_t, std::size_t>> items;
            std::size_t start = set + 1;
            for (std::size_t comma : commas) {
                // column = value, or alias.column = value
                std::size_t eq = start;
                while (eq < comma && !t_[eq].isSymbol("=")) ++eq;
                // The left side must be one word or alias.word: "(a, b) = (SELECT …)" returns
                // false.
                if (eq == comma || eq == start || t_[eq - 1].kind != Token::Kind::Word ||
                    (eq - start != 1 && !(eq - start == 3 && t_[start + 1].isSymbol("."))))
                    return false;
                items.emplace_back(start, eq);
                start = comma + 1;
            }
            // Writes "UPDATE table", then the alias and SET.
            emit(begin, tableEnd);
            emit(tableEnd, set + 1);
            for (std::size_t k = 0; k < items.size(); ++k) {
                if (k) put(",");
                const std::size_t eq = items[k].second;
                emit(items[k].first, eq);
                put("=");
                // commas[k] is where item k's value ends: the next comma or the WHERE.
                emitAssigned(table, t_[eq - 1], eq + 1, commas[k]);
            }
            emit(where, end);
            return true;
        }
        // INSERT needs INTO, a table name, a column list and VALUES (…); INSERT … SELECT, or a
        // missing column list, returns false.
        if (!t_[begin].isWord("INSERT") || i >= end || !t_[i].isWord("INTO")) return false;
        ++i;
        const std::string table = writtenTable(i, end);
        if (table.empty() || i >= end || !t_[i].isSymbol("(")) return false;
        const std::size_t columnsOpen = i;
        const std::size_t columnsClose = closing(columnsOpen);
        const std::size_t values = columnsClose + 1;
        if (values + 1 >= end || !t_[values].isWord("VALUES") || !t_[values + 1].isSymbol("("))
            return false;
        const std::size_t valuesClose = closing(values + 1);
        const auto columns = arguments(columnsOpen, columnsClose);
        const auto items = arguments(values + 1, valuesClose);
        // Each column must be a single word, so that it can name the row type's field.
        for (const auto& c : columns)
            if (c.second != c.first + 1 || t_[c.first].kind != Token::Kind::Word) return false;
        // Value and column counts must match: fewer values give ORA-00947, more give ORA-00913.
        if (items.size() < columns.size())
            throw DatabaseError("ORA-00947: não há valores suficientes");
        if (items.size() > columns.size()) throw DatabaseError("ORA-00913: valores demais");
        // Writes everything through "VALUES (", then each converted value, then the ")" and
        // whatever follows, such as RETURNING.
        emit(begin, values + 2);
        for (std::size_t k = 0; k < items.size(); ++k) {
            if (k) put(",");
            emitAssigned(table, t_[columns[k].first], items[k].first, items[k].second);
        }
        put(")");
        emit(valuesClose + 1, end);
        return true;
    }

    bool besideComparison(std::size_t i, std::size_t begin, std::size_t end) const {
        const auto comparison = [&](std::size_t k) {
            for (const char* op : {"=", "<>", "!=", "^=", "<", ">", "<=", ">="})
                if (t_[k].isSymbol(op)) return true;
            return false;
        };
        // True when a comparison symbol is the token just before or just after.
        return (i > begin && comparison(i - 1)) || (i + 1 < end && comparison(i + 1));
    }

    static bool looksLikeOracleDecimal(const std::string& text) {
        // Exactly one comma, and only digits, commas and blanks, with a sign allowed first: "10,5"
        // and "-3,25" pass; "1,2,3", "1.5" and "a,b" do not.
        const auto comma = text.find(',');
        if (comma == std::string::npos || text.find(',', comma + 1) != std::string::npos)
            return false;
        for (std::size_t k = 0; k < text.size(); ++k) {
            const char c = text[k];
            if (!(std::isdigit(static_cast<unsigned char>(c)) || c == ',' || c == ' ' ||
                  ((c == '-' || c == '+') && k == 0)))
                return false;
        }
        return true;
    }

    // A lone operand (a literal) with + - * / on one side: a unary sign does not count.
    bool besideArithmetic(std::size_t i, std::size_t begin, std::size_t end) const {
        const auto arithmetic = [&](std::size_t k) {
            return t_[k].isSymbol("+") || t_[k].isSymbol("-") || t_[k].isSymbol("*") ||
                   t_[k].isSymbol("/");
        };
        // An arithmetic symbol before counts when an operand that is not a reserved word stands
        // before it, as in x - '3'; one after always counts.
        const bool before = i > begin && arithmetic(i - 1) && i - 1 > begin &&
                            endsOperandToken(t_[i - 2]) && !dialect::isReservedWord(t_[i - 2]);
        const bool after = i + 1 < end && arithmetic(i + 1);
        const bool unary = i > begin && (t_[i - 1].isSymbol("-") || t_[i - 1].isSymbol("+"));
        // A + or - right before the literal also counts on its own, as in = -'3', where the = is
        // no operand.
        return before || after || (unary && !before);
    }

    // A range written on its own (a piece the caller places more than once).
    std::string emitted(std::size_t begin, std::size_t end) {
        // Swaps out_ for an empty buffer, writes the range and puts the old text back, returning
        // the piece. Binds still join binds_, so the $n numbers stay shared.
        const std::string saved = std::exchange(out_, {});
        emit(begin, end);
        return std::exchange(out_, saved);
    }

    // TO_CHAR(value, 'model'[, 'nls']): the model read here, as Oracle reads it.
    void emitToChar(const std::vector<std::pair<std::size_t, std::size_t>>& args) {
        if (args.size() > 3) throw DatabaseError("ORA-00909: número inválido de argumentos");
        // The model and any NLS argument must each be a single string literal.
        const auto literalAt = [&](std::size_t k) -> std::optional<std::string_view> {
            if (k >= args.size()) return std::nullopt;
            if (args[k].second != args[k].first + 1 ||
                t_[args[k].first].kind != Token::Kind::String)
                unsupported("TO_CHAR com formato ou parâmetro NLS que não é um literal");
            return t_[args[k].first].text;
        };
        // The caller passes at least two arguments, so the model is always present.
        const std::string_view model = *literalAt(1);
        const auto nls = literalAt(2);
        // The value is written once as text and handed to the model readers, which place it in
        // their output.
        const std::string value = emitted(args[0].first, args[0].second);
        if (isNumberModel(model)) {
            put(numberToChar(value, model, nls));
            return;
        }
        try {
            put(dateToChar(value, model, nls));
        } catch (const DatabaseError& e) {
            // A model of neither kind: the value's type says which error Oracle gives.
            if (std::string_view(e.what()).substr(0, 9) != "ORA-01821") throw;
            put("pg_temp.ora_formato_invalido(" + value + ")");
        }
    }

    // CAST(x AS NUMBER) reads a text as the session writes numbers; CAST(x AS VARCHAR2(n))
    // writes a number or a date as the session does; DATE reads the session's date format.
    bool emitCast(std::size_t open, std::size_t close, std::size_t& last) {
        std::vector<std::size_t> as;
        atDepthZero(open + 1, close, as, [&](std::size_t k) { return t_[k].isWord("AS"); });
        // The last depth-zero AS names the type; none, or an AS with nothing after it, leaves the
        // call to emit.
        if (as.empty() || as.back() + 1 >= close) return false;
        const std::size_t type = as.back() + 1;
        const std::string value = emitted(open + 1, as.back());
        // NUMBER without precision is read as the session writes numbers; NUMBER(p,s) and other
        // types return false.
        if (t_[type].isWord("NUMBER") && type + 1 == close) {
            // When false is returned, the value's binds are already in binds_, but bind() reuses
            // their numbers by name when the plain path writes it again.
            put("pg_temp.ora_numero(" + value + ")");
        } else if (t_[type].isWord("VARCHAR2") || t_[type].isWord("NVARCHAR2")) {
            // Example: CAST(x AS VARCHAR2(10)) becomes CAST(pg_temp.ora_texto(x) AS varchar(10)).
            put("CAST(pg_temp.ora_texto(" + value + ") AS varchar");
            emit(type + 1, close);
            put(")");
        } else {
            return false;
        }
        last = close;
        return true;
    }

    // CAST(x AS NUMBER | VARCHAR2(n) | DATE): Oracle's types as PostgreSQL's.
    bool emitOracleType(std::size_t i) {
        // emit calls this only for a word right after AS.
        const Token& token = t_[i];
        if (token.isWord("NUMBER")) {
            put("numeric");
        } else if (token.isWord("VARCHAR2") || token.isWord("NVARCHAR2")) {
            put("varchar");
        } else if (token.isWord("DATE")) {
            put("timestamp(0)");
        } else {
            return false;
        }
        return true;
    }

    // skip_ is sized only when a ROWNUM condition is dropped; any position beyond it reads as not
    // skipped.
    bool skipped(std::size_t i) const { return i < skip_.size() && skip_[i]; }

    // "ROWNUM <= n", "ROWNUM < n" or "ROWNUM = 1" as the first or last condition of the
    // query's WHERE (no OR): taken out of it, returned as the LIMIT. Any n rows are what
    // Oracle's ROWNUM gives before an ORDER BY; the first n sorted are among them.
    std::string takeRownumLimit(std::size_t begin, std::size_t end) {
        // Example: "SELECT * FROM t WHERE a = 1 AND ROWNUM <= 10" loses " AND ROWNUM <= 10" and
        // returns GREATEST(0, floor(10))::bigint.
        if (!t_[begin].isWord("SELECT")) return {};
        const std::size_t where = firstAtDepthZero(begin, end, {"WHERE"});
        if (where == end) return {};
        const std::size_t whereEnd = firstAtDepthZero(
            where, end,
            {"GROUP", "ORDER", "HAVING", "UNION", "MINUS", "INTERSECT", "CONNECT", "START", "FOR"});
        // Only a WHERE that runs to the end or stops at ORDER or GROUP is searched; after HAVING,
        // UNION and the like, the ROWNUM is left in place.
        if (whereEnd != end && !t_[whereEnd].isWord("ORDER") && !t_[whereEnd].isWord("GROUP"))
            return {};
        std::vector<std::size_t> ands, ors;
        bool between = false;
        // The ANDs at depth zero split the conditions, except the AND of a BETWEEN.
        atDepthZero(where + 1, whereEnd, ands, [&](std::size_t i) {
            if (t_[i].isWord("BETWEEN")) between = true;
            if (!t_[i].isWord("AND")) return false;
            if (between) {
                between = false;
                return false;
            }
            return true;
        });
        // An OR at depth zero means no condition can be taken out alone.
        if (atDepthZero(where + 1, whereEnd, ors,
                        [&](std::size_t i) { return t_[i].isWord("OR"); }))
            return {};
        auto limitOf = [&](std::size_t b, std::size_t e) -> std::string {
            // The condition must read ROWNUM, then <=, < or =, then at least one token for n.
            if (e - b < 3 || !t_[b].isWord("ROWNUM")) return {};
            const Token& op = t_[b + 1];
            if (!op.isSymbol("<=") && !op.isSymbol("<") && !op.isSymbol("=")) return {};
            // n is written into its own buffer; any bind in it still joins binds_.
            const std::string saved = std::exchange(out_, {});
            emit(b + 2, e);
            const std::string n = std::exchange(out_, saved);
            // <= 2.5 gives 2 rows and <= -1 gives 0; < 3 gives 2 and < 2.5 gives 2; = n gives one
            // row when n is 1 and none otherwise.
            if (op.isSymbol("<=")) return "GREATEST(0, floor(" + n + "))::bigint";
            if (op.isSymbol("<")) return "GREATEST(0, ceil(" + n + ") - 1)::bigint";
            return "CASE WHEN(" + n + ") = 1 THEN 1 ELSE 0 END";
        };
        auto drop = [&](std::size_t b, std::size_t e) {
            // The marks use positions in the whole vector and stay set for the Emitter's life.
            skip_.resize(t_.size(), 0);
            for (std::size_t k = b; k < e; ++k) skip_[k] = 1;
        };
        const std::size_t firstEnd = ands.empty() ? whereEnd : ands.front();
        if (std::string n = limitOf(where + 1, firstEnd); !n.empty()) {
            // A lone condition drops the WHERE word with it; a first condition among others drops
            // its AND.
            drop(ands.empty() ? where : where + 1, ands.empty() ? whereEnd : firstEnd + 1);
            return n;
        }
        if (!ands.empty()) {
            // A last condition drops the AND before it.
            if (std::string n = limitOf(ands.back() + 1, whereEnd); !n.empty()) {
                drop(ands.back(), whereEnd);
                return n;
            }
        }
        return {};
    }

    // LISTAGG(v[, separator]) WITHIN GROUP (ORDER BY key [ASC|DESC]): the texts of the
    // group's values (nulls left out) in the key's order. Returns the last token written.
    std::size_t emitListagg(std::size_t close,
                            const std::vector<std::pair<std::size_t, std::size_t>>& args) {
        // The call must be followed by WITHIN GROUP (ORDER BY …).
        if (args.empty() || args.size() > 2 || close + 3 >= t_.size() ||
            !t_[close + 1].isWord("WITHIN") || !t_[close + 2].isWord("GROUP") ||
            !t_[close + 3].isSymbol("(") || close + 5 >= t_.size() ||
            !t_[close + 4].isWord("ORDER") || !t_[close + 5].isWord("BY"))
            unsupported("LISTAGG ... WITHIN GROUP sem (ORDER BY chave)");
        const std::size_t groupClose = closing(close + 3);
        std::vector<std::size_t> found;
        // Only one key is allowed, with no NULLS FIRST or LAST.
        if (atDepthZero(close + 6, groupClose, found, [&](std::size_t i) {
                return t_[i].isSymbol(",") || t_[i].isWord("NULLS");
            }))
            unsupported("LISTAGG ordenado por mais de uma chave ou com NULLS FIRST/LAST");
        // Example: LISTAGG(n, ',') WITHIN GROUP (ORDER BY n) becomes
        // NULLIF(string_agg(pg_temp.ora_texto(n),COALESCE(',','') ORDER BY n),''). A missing
        // separator is ''. string_agg leaves out nulls, and NULLIF gives null for an empty result.
        put("NULLIF(string_agg(pg_temp.ora_texto(");
        emit(args[0].first, args[0].second);
        put("),");
        if (args.size() == 2) {
            put("COALESCE(");
            emit(args[1].first, args[1].second);
            put(",'')");
        } else {
            put("''");
        }
        put("ORDER BY");
        emit(close + 6, groupClose);
        put("),'')");
        return groupClose;
    }

    // EXTRACT(unit FROM date): Oracle's DATE has no HOUR, MINUTE or SECOND to extract.
    std::size_t emitExtract(std::size_t open, std::size_t close) {
        const std::size_t unit = open + 1;
        bool known = false;
        for (const char* u : {"YEAR", "MONTH", "DAY", "HOUR", "MINUTE", "SECOND"})
            known = known || t_[unit].isWord(u);
        if (!known || unit + 2 >= close || !t_[unit + 1].isWord("FROM"))
            unsupported("EXTRACT sem YEAR, MONTH, DAY, HOUR, MINUTE ou SECOND FROM");
        const bool clock =
            t_[unit].isWord("HOUR") || t_[unit].isWord("MINUTE") || t_[unit].isWord("SECOND");
        // HOUR, MINUTE and SECOND are accepted only when the source is the bare word SYSTIMESTAMP;
        // any other source gives ORA-30076.
        if (clock && !t_[unit + 2].isWord("SYSTIMESTAMP"))
            throw DatabaseError("ORA-30076: campo de extração inválido para a origem de extração");
        // Example: EXTRACT(YEAR FROM d) becomes EXTRACT(YEAR FROM CAST(d AS timestamp)).
        put("EXTRACT(" + upperAscii(t_[unit].text) + " FROM CAST(");
        emit(unit + 2, close);
        put("AS timestamp))");
        return close;
    }

    // Oracle divides numbers exactly; PostgreSQL divides two integers to an integer.
    // Returns the tokens it wrote after the /.
    std::size_t emitDivision(std::size_t at, std::size_t end) {
        put("/");
        // Example: 7 / 2 becomes 7 / 2::numeric, which gives 3.5 and not 3. A bind divisor is cast
        // the same way; any other divisor is left to emit, and 0 is returned.
        if (at + 1 < end && t_[at + 1].kind == Token::Kind::Number) {
            put(t_[at + 1].text + "::numeric");
            return 1;
        }
        if (at + 1 < end && t_[at + 1].kind == Token::Kind::Bind) {
            put(bind(t_[at + 1].text) + "::numeric");
            return 1;
        }
        return 0;
    }

    // Functions Oracle computes otherwise: rewritten, or the session's pg_temp.ora_*.
    // Returns true with `last` at the call's closing parenthesis when it wrote the call.
    bool emitOracleFunction(std::size_t i, std::size_t& last) {
        const Token& token = t_[i];
        // Runs for any token followed by "(", such as IN or VALUES, so the closing parenthesis and
        // the arguments are found before the name is looked at.
        const std::size_t close = closing(i + 1);
        const auto args = arguments(i + 1, close);
        // Writes each argument with writeOne, separated by separator.
        auto each = [&](std::string_view separator, auto&& writeOne) {
            for (std::size_t k = 0; k < args.size(); ++k) {
                if (k) put(separator);
                writeOne(args[k]);
            }
        };
        if (token.isWord("LISTAGG")) {
            last = emitListagg(close, args);
            return true;
        }
        if (token.isWord("EXTRACT")) {
            last = emitExtract(i + 1, close);
            return true;
        }
        // emitCast decides alone; false leaves the call to emit.
        if (token.isWord("CAST")) return emitCast(i + 1, close, last);
        if (token.isWord("TRIM")) {
            // TRIM(set FROM text): Oracle's set is one character.
            std::vector<std::size_t> from;
            // TRIM('ab' FROM x) gives ORA-30001; a valid TRIM returns false and is written as it
            // stands.
            if (atDepthZero(i + 2, close, from,
                            [&](std::size_t k) { return t_[k].isWord("FROM"); }) &&
                from.front() > i + 2 && t_[from.front() - 1].kind == Token::Kind::String &&
                t_[from.front() - 1].text.size() != 1)
                throw DatabaseError("ORA-30001: o conjunto de corte deve ter um único caractere");
            return false;
        }
        // TO_CHAR with a model; one argument is handled further down.
        if (token.isWord("TO_CHAR") && args.size() >= 2) {
            emitToChar(args);
            last = close;
            return true;
        }
        if (token.isWord("NVL2")) {
            // Example: NVL2(a, b, c) becomes CASE WHEN (a) IS NOT NULL THEN (b) ELSE (c) END.
            if (args.size() != 3) throw DatabaseError("ORA-00909: número inválido de argumentos");
            put("CASE WHEN");
            emitParenthesized(args[0]);
            put("IS NOT NULL THEN");
            emitParenthesized(args[1]);
            put("ELSE");
            emitParenthesized(args[2]);
            put("END");
        } else if (token.isWord("GREATEST") || token.isWord("LEAST")) {
            // Oracle's answer is null when any argument is.
            put("CASE WHEN");
            each("OR", [&](auto a) {
                emitParenthesized(a);
                put("IS NULL");
            });
            put("THEN NULL ELSE");
            put(upperAscii(token.text));
            put("(");
            each(",", [&](auto a) { emit(a.first, a.second); });
            put(") END");
        } else if (token.isWord("MOD") && args.size() == 2) {
            // MOD(m, 0) is m.
            put("CASE WHEN");
            emitParenthesized(args[1]);
            put("= 0 THEN");
            emitParenthesized(args[0]);
            put("ELSE MOD(");
            each(",", [&](auto a) { emit(a.first, a.second); });
            put(") END");
        } else if (emitTextFunction(token, args)) {
            // written
        } else if ((token.isWord("TO_CHAR") && args.size() == 1) || token.isWord("ADD_MONTHS") ||
                   token.isWord("LAST_DAY") || token.isWord("MONTHS_BETWEEN")) {
            // TO_CHAR and LAST_DAY take one argument, ADD_MONTHS and MONTHS_BETWEEN two; any other
            // count gives ORA-00909.
            const std::size_t wanted = token.isWord("TO_CHAR") || token.isWord("LAST_DAY") ? 1 : 2;
            if (args.size() != wanted)
                throw DatabaseError("ORA-00909: número inválido de argumentos");
            // TO_CHAR(x) becomes pg_temp.ora_texto(x), and ADD_MONTHS(d, 1) becomes
            // pg_temp.ora_add_months(d,1).
            const std::string name = token.isWord("TO_CHAR") ? "texto" : lowerAscii(token.text);
            put("pg_temp.ora_" + name + "(");
            each(",", [&](auto a) { emit(a.first, a.second); });
            put(")");
        } else {
            return false;
        }
        last = close;
        return true;
    }

    // The tokens are shared by reference and never changed.
    const std::vector<Token>& t_;
    std::vector<char> skip_;  // tokens already said otherwise (a ROWNUM condition)
    // Set while a select item is written, which allows ROWNUM.
    bool inSelectList_ = false;
    // Set only while a LEFT JOIN's ON is written, which lets a (+) vanish.
    bool insideJoin_ = false;
    // Numbers the names given to subqueries in FROM that have no alias.
    int subqueries_ = 0;
    std::string out_;
    // Bind names in capitals, where element k is $k+1.
    std::vector<std::string> binds_;
};

bool isCommand(const std::vector<Token>& t, std::size_t begin, std::size_t end,
               std::string_view word) {
    // True when the range is exactly the word, or the word and WORK: "COMMIT WORK" matches, while
    // "ROLLBACK TO x" does not.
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

// A block's step is a routine call, a DML statement, COMMIT, ROLLBACK or NULL, as in the
// embedded database: no assignments, SELECT INTO or named arguments.
void refuseBlockStep(const std::vector<Token>& t, std::size_t begin, std::size_t end) {
    // A step that starts with SELECT or WITH would need an INTO target, so it is refused.
    if (t[begin].isWord("SELECT") || t[begin].isWord("WITH"))
        unsupported("SELECT INTO em bloco PL/SQL");
    for (std::size_t i = begin; i < end; ++i) {
        // The assignment is refused whether it arrives as one ":=" token or as ":" followed by
        // "=".
        if (t[i].isSymbol(":=") || (t[i].isSymbol(":") && i + 1 < end && t[i + 1].isSymbol("=")))
            unsupported("comando PL/SQL além de chamadas de rotina, COMMIT e ROLLBACK");
        if (t[i].isSymbol("=>")) unsupported("argumento nomeado (=>) em chamada de rotina");
    }
}

std::vector<PgStep> blockSteps(const std::vector<Token>& t, std::size_t begin, std::size_t end) {
    Emitter emitter(t);
    std::vector<PgStep> steps;
    std::size_t start = begin;
    // Steps end at depth-zero semicolons; parentheses are jumped over whole. The loop runs to end
    // inclusive so that text after the last ";" is still a step. Example: "BEGIN erp.pkg_a.run(1);
    // COMMIT; END;" gives the step "SELECT erp.pkg_a__run(1)", then a Commit.
    for (std::size_t i = begin; i <= end; ++i) {
        if (i < end && t[i].isSymbol("(")) {
            i = emitter.closing(i);
            continue;
        }
        if (i < end && !t[i].isSymbol(";")) continue;
        // Empty steps, as in ";;", add nothing.
        if (start < i) {
            if (t[start].isWord("DECLARE") || t[start].isWord("BEGIN") || t[start].isWord("IF"))
                unsupported("bloco PL/SQL aninhado, DECLARE ou IF");
            refuseBlockStep(t, start, i);
            if (isCommand(t, start, i, "COMMIT")) {
                steps.push_back({PgStep::Kind::Commit, {}, {}});
            } else if (isCommand(t, start, i, "ROLLBACK")) {
                steps.push_back({PgStep::Kind::Rollback, {}, {}});
            } else if (isCommand(t, start, i, "NULL")) {
                // nothing to do
            } else if (startsSqlStatement(t[start])) {
                // One Emitter serves every step; statement() and call() clear its text and binds
                // for each step.
                steps.push_back(emitter.statement(start, i));
            } else {
                steps.push_back(emitter.call(start, i));
            }
        }
        start = i + 1;
    }
    return steps;
}

// What the Oracle dialect of both engines refuses: said here before PostgreSQL would
// answer something else (or fail with its own words).
void refuseUnsupported(const std::vector<Token>& t) {
    // Checks the whole token list, nested queries included, before any text is written.
    if (!t.empty() && t[0].isWord("MERGE")) unsupported("comando MERGE");
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i].isWord("CONNECT") && i + 1 < t.size() && t[i + 1].isWord("BY"))
            unsupported("consulta hierárquica (CONNECT BY)");
        if (t[i].isSymbol("@")) unsupported("database link (@)");
        if (t[i].isWord("INTERVAL") && i + 1 < t.size() && t[i + 1].kind == Token::Kind::String)
            unsupported("literal INTERVAL");
        if (t[i].isWord("CAST") && i + 1 < t.size() && t[i + 1].isSymbol("(")) {
            int depth = 0;
            for (std::size_t k = i + 1; k < t.size(); ++k) {
                if (t[k].isSymbol("(")) ++depth;
                if (t[k].isSymbol(")") && --depth == 0) break;
                // Only an AS at the CAST's own depth names its type; types outside the list are
                // refused.
                if (depth == 1 && t[k].isWord("AS") && k + 1 < t.size()) {
                    bool known = false;
                    for (const char* type : {"NUMBER", "VARCHAR2", "NVARCHAR2", "CHAR", "DATE",
                                             "INTEGER", "INT", "TIMESTAMP"})
                        known = known || t[k + 1].isWord(type);
                    if (!known) unsupported("CAST para " + upperAscii(t[k + 1].text));
                }
            }
        }
    }
}

bool isDefinition(std::string_view sql) {
    std::size_t i = 0;
    while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
    std::size_t j = i;
    while (j < sql.size() && std::isalpha(static_cast<unsigned char>(sql[j]))) ++j;
    // Takes the first run of letters after leading blanks, in capitals: "  create table x" matches
    // CREATE.
    const std::string word = upperAscii(sql.substr(i, j - i));
    for (const char* w : {"CREATE", "DROP", "ALTER", "GRANT", "REVOKE", "COMMENT", "SET", "DO"}) {
        if (word == w) return true;
    }
    return false;
}

std::vector<std::string> parameterNames(const std::vector<Token>& tokens) {
    // Distinct bind names in order of first appearance, compared case-insensitively and kept in
    // their first spelling: ":b, :a, :B" gives ["b", "a"].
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
    // SET ROLE is tried on the raw text first, so any text it accepts never reaches the checks
    // below.
    if (auto role = dialect::parseSetRole(oracleSql)) {
        out->kind = PgTranslation::Kind::SetRole;
        out->role = std::move(role->role);
        out->rolePassword = std::move(role->password);
        return out;
    }
    const std::string_view sql = withoutTerminator(oracleSql);
    // Definitions are sent without tokenizing, minus a closing "/" line.
    if (isDefinition(sql)) {
        // The engine's own definitions, written for PostgreSQL (function bodies and all).
        out->statement = {PgStep::Kind::Sql, std::string(sql), {}};
        return out;
    }
    const std::vector<Token> t = dialect::tokenize(sql);
    // A text with no token at all, such as only blanks, gives ORA-00900.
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
        // One word after END is a label: for "BEGIN x; END fim" last stops on END and the body
        // runs from token 1 up to it.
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
        // After EXEC or EXECUTE the steps start at the second token; a statement that opens with
        // an ERP schema name and a dot is itself the first step.
        const std::size_t from = (first.isWord("EXEC") || first.isWord("EXECUTE")) ? 1 : 0;
        out->steps = blockSteps(t, from, end);
    } else {
        // Only single statements get this check; block steps are checked by refuseBlockStep.
        refuseUnsupported(t);
        out->statement = Emitter(t).statement(0, end);
    }
    return out;
}

// When the cache is full it is cleared whole before the next insert, so it never holds more than
// this many entries.
constexpr std::size_t kCacheCapacity = 4096;

}  // namespace

std::string postgresRoutineName(std::string_view qualifiedName) {
    // Lowers the name and replaces only its second dot with "__": "ERP.PKG_A.RUN" gives
    // "erp.pkg_a__run", "pkg.run" stays "pkg.run", and "a.b.c.d" gives "a.b__c.d".
    const std::string lower = lowerAscii(qualifiedName);
    const auto first = lower.find('.');
    const auto second = first == std::string::npos ? first : lower.find('.', first + 1);
    if (second == std::string::npos) return lower;
    return lower.substr(0, second) + "__" + lower.substr(second + 1);
}

std::shared_ptr<const PgTranslation> translateForPostgres(std::string_view oracleSql) {
    static std::mutex mutex;
    static std::unordered_map<std::string, std::shared_ptr<const PgTranslation>> cache;
    // The key is the exact text, so a change in case or blanks is a separate entry.
    const std::string key(oracleSql);
    {
        std::lock_guard lock(mutex);
        if (auto it = cache.find(key); it != cache.end()) return it->second;
    }
    // Translation runs without the lock, so two threads may translate the same text; an exception
    // leaves nothing cached.
    auto translated = translateUncached(oracleSql);
    // SET ROLE results, which hold the role's password, are returned without being stored.
    if (translated->kind == PgTranslation::Kind::SetRole) return translated;
    std::lock_guard lock(mutex);
    if (cache.size() >= kCacheCapacity) cache.clear();
    // try_emplace keeps an entry another thread stored first and returns that one, so each caller
    // gets the shared cached translation.
    return cache.try_emplace(key, std::move(translated)).first->second;
}

}  // namespace korva::db::postgres
