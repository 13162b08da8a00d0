/*
 * Translates an Oracle expression, given as a token range of a SqlText, into SQLite SQL together
 * with its Oracle type where that can be told. ExpressionWriter walks the range as a sequence of
 * operands and passthrough tokens. Each operand is read by recursive descent through chain, term,
 * factor and primary. Names become columns typed through findColumn, sequence calls, ERP routine
 * calls, or built-ins mapped through kFunctions. Known types then drive conversions: arithmetic
 * picks date or numeric ora_* functions, comparisons and IN lists wrap text in ora_to_number or
 * ora_to_date, and ORDER BY items get Oracle's null order. Parentheses, subqueries and arguments
 * recurse through translateExpression or translateQuery on the same SqlText.
 */
#include <array>
#include <cctype>
#include <set>

#include "db/dialect/names.h"
#include "db/dialect/translators.h"

namespace korva::db::dialect {

namespace {

// Words that never start an operand: they pass through unchanged.
const std::set<std::string>& reservedWords() {
    // Built once on first use; isReservedWord looks up the uppercased token, so the match ignores
    // case.
    static const std::set<std::string> words{
        "SELECT",   "FROM",    "WHERE",  "AND",    "OR",     "NOT",   "AS",        "ON",
        "JOIN",     "LEFT",    "RIGHT",  "INNER",  "OUTER",  "FULL",  "CROSS",     "NATURAL",
        "USING",    "GROUP",   "BY",     "ORDER",  "HAVING", "UNION", "ALL",       "INTERSECT",
        "MINUS",    "EXCEPT",  "EXISTS", "IN",     "IS",     "LIKE",  "BETWEEN",   "ESCAPE",
        "DISTINCT", "WHEN",    "THEN",   "ELSE",   "END",    "ASC",   "DESC",      "INTO",
        "VALUES",   "SET",     "UPDATE", "DELETE", "INSERT", "OVER",  "PARTITION", "WITH",
        "PRIOR",    "CONNECT", "NULLS"};
    return words;
}

// How a translated built-in's result is typed.
enum class Result { Unknown, Number, Date, Text, FirstArgument };

struct FunctionRule {
    std::string_view oracle;
    std::string_view sqlite;
    Result result = Result::Unknown;
    int minArgs = 0;
    int maxArgs = -1;  // -1: any number
    // Arguments after the first convert to the first one's type (NVL, GREATEST, LEAST).
    bool convertToFirst = false;
};

// Oracle built-ins and their SQLite counterparts (oracle_functions.h registers the ora_* ones).
constexpr std::array kFunctions{
    FunctionRule{"NVL", "ifnull", Result::FirstArgument, 2, 2, true},
    FunctionRule{"COALESCE", "coalesce", Result::FirstArgument, 2, -1, true},
    FunctionRule{"NULLIF", "nullif", Result::FirstArgument, 2, 2},
    FunctionRule{"GREATEST", "max", Result::FirstArgument, 2, -1, true},
    FunctionRule{"LEAST", "min", Result::FirstArgument, 2, -1, true},
    FunctionRule{"TO_CHAR", "ora_to_char", Result::Text, 1, 3},
    FunctionRule{"TO_NUMBER", "ora_to_number", Result::Number, 1, 2},
    FunctionRule{"TO_DATE", "ora_to_date", Result::Date, 1, 2},
    FunctionRule{"TRUNC", "ora_trunc", Result::FirstArgument, 1, 2},
    FunctionRule{"ROUND", "ora_round", Result::FirstArgument, 1, 2},
    FunctionRule{"MOD", "ora_mod", Result::Number, 2, 2},
    FunctionRule{"ABS", "ora_abs", Result::Number, 1, 1},
    FunctionRule{"SIGN", "ora_sign", Result::Number, 1, 1},
    FunctionRule{"FLOOR", "ora_floor", Result::Number, 1, 1},
    FunctionRule{"CEIL", "ora_ceil", Result::Number, 1, 1},
    FunctionRule{"POWER", "ora_power", Result::Number, 2, 2},
    FunctionRule{"TRIM", "ora_trim", Result::Text, 1, 1},
    FunctionRule{"LTRIM", "ora_ltrim", Result::Text, 1, 2},
    FunctionRule{"RTRIM", "ora_rtrim", Result::Text, 1, 2},
    FunctionRule{"SUBSTR", "ora_substr", Result::Text, 2, 3},
    FunctionRule{"UPPER", "ora_upper", Result::Text, 1, 1},
    FunctionRule{"LOWER", "ora_lower", Result::Text, 1, 1},
    FunctionRule{"INITCAP", "ora_initcap", Result::Text, 1, 1},
    FunctionRule{"INSTR", "ora_instr", Result::Number, 2, 4},
    FunctionRule{"LENGTH", "ora_length", Result::Number, 1, 1},
    FunctionRule{"REPLACE", "ora_replace", Result::Text, 2, 3},
    FunctionRule{"TRANSLATE", "ora_translate", Result::Text, 3, 3},
    FunctionRule{"LPAD", "ora_lpad", Result::Text, 2, 3},
    FunctionRule{"RPAD", "ora_rpad", Result::Text, 2, 3},
    FunctionRule{"CONCAT", "ora_concat", Result::Text, 2, 2},
    FunctionRule{"ADD_MONTHS", "ora_add_months", Result::Date, 2, 2},
    FunctionRule{"LAST_DAY", "ora_last_day", Result::Date, 1, 1},
    FunctionRule{"MONTHS_BETWEEN", "ora_months_between", Result::Number, 2, 2},
    FunctionRule{"COUNT", "count", Result::Number},
    FunctionRule{"MIN", "min", Result::FirstArgument, 1, 1},
    FunctionRule{"MAX", "max", Result::FirstArgument, 1, 1},
};

// Case-insensitive linear search; each Oracle name appears once in kFunctions, so the first match
// is the only one.
const FunctionRule* findFunction(std::string_view name) {
    for (const auto& rule : kFunctions) {
        if (equalsNoCase(rule.oracle, name)) return &rule;
    }
    return nullptr;
}

// An empty list gives "", with no separator.
std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

std::string renderNamePart(const Token& t) {
    // Quoted names go back through quoteName so their case and characters survive; plain words
    // keep their text as written.
    return t.kind == Token::Kind::QuotedName ? quoteName(t.text) : t.text;
}

// Oracle precedence: "||", "+" and "-" share one level, left to right; "*" and "/" bind
// tighter. SQLite gives "||" the highest precedence, so chains are rebuilt explicitly.
class ExpressionWriter {
  public:
    ExpressionWriter(SqlText& text, std::size_t end) : t_(text), end_(end) {}

    // Each token that can start an operand consumes a whole chain, so "a || b + c" becomes one
    // piece; every other token becomes a passthrough piece of its own. The result has a type only
    // when the range is one operand and nothing else: "x + 1" can be typed, "x = 1" is Unknown.
    Expr sequence(std::size_t i) {
        std::vector<Piece> pieces;
        int operands = 0;
        bool onlyOperands = true;
        Expr last;
        OrderBy order;
        while (i < end_) {
            if (startsOperand(i)) {
                const std::size_t start = i;
                last = chain(i);
                pieces.push_back(
                    {last.sql, true, last.type, false, isPlainName(start, i), last.itemsType});
                ++operands;
                if (order.active) order.noteOperand(last);
                continue;
            }
            const Token& t = at(i);
            onlyOperands = false;
            // A comma or a token that ends the clause closes the current ORDER BY item, so its
            // NULLS clause lands before that token.
            if (order.active && (t.isSymbol(",") || endsOrderBy(t))) order.close(pieces);
            if (t.isWord("ORDER") && t_.isWordAt(i + 1, end_, "BY")) {
                pieces.push_back({"ORDER BY", false, OracleType::Unknown, false});
                // Inside a compound query the never-null shortcut is not taken, because each
                // member's column says nothing about the rows of the whole UNION.
                order = {.active = true, .soleRows = !t_.inCompound};
                i += 2;
                continue;
            }
            if (order.active) {
                if (t.isWord("DESC")) order.descending = true;
                if (t.isWord("NULLS")) order.explicitNulls = true;
            }
            // passthrough gives "" for an allowed (+) marker; the empty piece is dropped below.
            std::string piece = passthrough(i);
            const bool comparison = isComparison(t);
            ++i;
            if (!piece.empty())
                pieces.push_back({std::move(piece), false, OracleType::Unknown, comparison});
        }
        if (order.active) order.close(pieces);
        // Example: "1, 2" has two operands and commas, so it has no single type, but itemsType
        // below makes it Number for an IN list.
        Expr out{{}, operands == 1 && onlyOperands ? last.type : OracleType::Unknown};
        out.itemsType = itemsType(pieces);
        convertCompared(pieces);
        std::vector<std::string> parts;
        for (auto& p : pieces) parts.push_back(std::move(p.sql));
        out.sql = join(parts, " ");
        return out;
    }

  private:
    struct Piece {
        std::string sql;
        bool operand = false;
        OracleType type = OracleType::Unknown;
        bool comparison = false;
        bool plainName = false;  // a column or a bind: cheap to evaluate twice
        OracleType itemsType = OracleType::Unknown;
    };

    // The type of every item of a list "a, b, c" (or of its one item), when they share one.
    static OracleType itemsType(const std::vector<Piece>& pieces) {
        OracleType common = OracleType::Unknown;
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            const Piece& p = pieces[k];
            if (k % 2 == 1) {
                if (p.sql != ",") return OracleType::Unknown;
                continue;
            }
            if (!p.operand || p.type == OracleType::Unknown) return OracleType::Unknown;
            if (common != OracleType::Unknown && p.type != common) return OracleType::Unknown;
            common = p.type;
        }
        return pieces.size() % 2 == 1 ? common : OracleType::Unknown;
    }

    // True for a column, a qualified column or a bind: every token is a name, a bind, a dot, or a
    // non-reserved word other than SYSDATE, ROWNUM and USER, and the last token is not a dot.
    // "t.col" passes; "f(x)" fails at "(".
    bool isPlainName(std::size_t begin, std::size_t end) const {
        for (std::size_t k = begin; k < end; ++k) {
            const Token& t = at(k);
            const bool part = t.kind == Token::Kind::QuotedName || t.kind == Token::Kind::Bind ||
                              (t.kind == Token::Kind::Word && !isReservedWord(t) &&
                               !t.isWord("SYSDATE") && !t.isWord("ROWNUM") && !t.isWord("USER")) ||
                              t.isSymbol(".");
            if (!part) return false;
        }
        return end == begin + 1 || (end > begin && !at(end - 1).isSymbol("."));
    }

    // Oracle sorts nulls last ascending and first descending; SQLite the other way round,
    // so every ORDER BY item without NULLS FIRST/LAST gets Oracle's. An item that is only a
    // column never null goes without: the clause would keep SQLite from walking an index in
    // its order and make it sort the rows instead.
    struct OrderBy {
        bool active = false;
        bool soleRows = true;  // the rows of one query, not of a UNION's members
        bool descending = false;
        bool explicitNulls = false;
        int operands = 0;
        bool neverNull = false;
        // neverNull holds only when the item has exactly one operand and it is a never-null
        // column; a second operand in the same item clears it.
        void noteOperand(const Expr& e) { neverNull = ++operands == 1 && e.neverNull; }
        void close(std::vector<Piece>& pieces) {
            // Example: "ORDER BY nome DESC" with a nullable nome becomes "ORDER BY nome DESC NULLS
            // FIRST". All per-item state is then reset for the next item, while active stays set
            // until the clause ends.
            const bool nullsPossible = !(soleRows && operands == 1 && neverNull);
            if (!explicitNulls && nullsPossible)
                pieces.push_back({descending ? "NULLS FIRST" : "NULLS LAST"});
            descending = explicitNulls = neverNull = false;
            operands = 0;
        }
    };

    static bool endsOrderBy(const Token& t) {
        // Tokens after which the ORDER BY list is over: a window frame (ROWS, RANGE), LIMIT,
        // OFFSET, FOR, or a closing parenthesis.
        return t.isWord("ROWS") || t.isWord("RANGE") || t.isWord("LIMIT") || t.isWord("OFFSET") ||
               t.isWord("FOR") || t.isSymbol(")");
    }

    static bool isComparison(const Token& t) {
        return t.isSymbol("=") || t.isSymbol("<>") || t.isSymbol("!=") || t.isSymbol("^=") ||
               t.isSymbol("<") || t.isSymbol(">") || t.isSymbol("<=") || t.isSymbol(">=");
    }

    // Oracle compares a number with a text as numbers and a date with a text as dates.
    static void convertCompared(std::vector<Piece>& pieces) {
        // "x [NOT] IN (a, b)": a text x compared with numbers (or dates) converts to their type.
        for (std::size_t k = 1; k + 1 < pieces.size(); ++k) {
            // Handles "x IN (...)" and "x NOT IN (...)". The list's itemsType comes from group, so
            // "code IN (1, 2)" with a text code becomes "ora_to_number(code) IN (1, 2)".
            if (!equalsNoCase(pieces[k].sql, "IN") || !pieces[k + 1].operand) continue;
            const std::size_t subject = equalsNoCase(pieces[k - 1].sql, "NOT") ? k - 1 : k;
            if (subject == 0 || !pieces[subject - 1].operand) continue;
            convertTo(pieces[k + 1].itemsType, pieces[subject - 1]);
        }
        for (std::size_t k = 1; k + 1 < pieces.size(); ++k) {
            // Each side converts to the other's known type: "'10' = 10" becomes
            // "ora_to_number('10') = 10", and a text compared with a date goes through
            // ora_to_date.
            if (!pieces[k].comparison || !pieces[k - 1].operand || !pieces[k + 1].operand) continue;
            Piece& a = pieces[k - 1];
            Piece& b = pieces[k + 1];
            convertTo(a.type, b);
            convertTo(b.type, a);
            // A column's type shows in its value: a text compared with it converts to a
            // number or a date when the column holds one.
            if (a.type == OracleType::Unknown && a.plainName && b.type == OracleType::Text)
                b.sql = "ora_as_type_of(" + a.sql + ", " + b.sql + ")";
            else if (b.type == OracleType::Unknown && b.plainName && a.type == OracleType::Text)
                a.sql = "ora_as_type_of(" + b.sql + ", " + a.sql + ")";
        }
    }

    static void convertTo(OracleType target, Piece& p) {
        // Only a piece typed Text changes, and only toward Number or Date; its type field stays as
        // it was.
        if (p.type != OracleType::Text) return;
        if (target == OracleType::Number) p.sql = "ora_to_number(" + p.sql + ")";
        if (target == OracleType::Date) p.sql = "ora_to_date(" + p.sql + ")";
    }

    // An argument converted to the type of another, as Oracle does for NVL, DECODE, ...
    static Expr converted(const Expr& e, OracleType target) {
        // Unlike convertTo, this also turns numbers and dates into text when the target is Text. A
        // number meant as a date, or a date meant as a number, is left as it is.
        if (e.type == target || e.type == OracleType::Unknown || target == OracleType::Unknown)
            return e;
        if (target == OracleType::Number && e.type == OracleType::Text)
            return {"ora_to_number(" + e.sql + ")", target};
        if (target == OracleType::Date && e.type == OracleType::Text)
            return {"ora_to_date(" + e.sql + ")", target};
        if (target == OracleType::Text) return {"ora_to_char(" + e.sql + ")", target};
        return e;
    }

    const Token& at(std::size_t i) const { return t_.at(i); }
    bool symbolAt(std::size_t i, std::string_view s) const { return t_.isSymbolAt(i, end_, s); }

    bool startsOperand(std::size_t i) const {
        const Token& t = at(i);
        switch (t.kind) {
            case Token::Kind::String:
            case Token::Kind::Number:
            case Token::Kind::Bind:
            case Token::Kind::QuotedName:
                return true;
            case Token::Kind::Word:
                // Reserved words end operands; CASE is let through and handled in name.
                return !isReservedWord(t) || t.isWord("CASE");
            case Token::Kind::Symbol:
                // A leading sign starts an operand, and factor reads it as unary.
                return t.text == "(" || t.text == "-" || t.text == "+";
        }
        return false;
    }

    std::string passthrough(std::size_t i) {
        const Token& t = at(i);
        // (+) is accepted and dropped only where the caller set outerMarkersAllowed; the join
        // itself is built by that caller.
        if (t.isSymbol("(+)")) {
            if (!t_.outerMarkersAllowed)
                t_.unsupported("junção externa (+) fora de uma condição simples do WHERE", i);
            return {};
        }
        // Oracle's "^=" is "<>" in SQLite; PL/SQL-only symbols such as ":=" and "=>" cannot appear
        // in an expression.
        if (t.isSymbol("^=")) return "<>";
        if (t.isSymbol(";") || t.isSymbol(":=") || t.isSymbol("=>") || t.isSymbol("@"))
            t_.fail("símbolo inesperado", i);
        return t.text;
    }

    // Runs of || collect into one ora_concat call, and a following + or - takes that call as its
    // left side, keeping Oracle's left-to-right order at one level. "a || b + 1" becomes
    // ora_add(ora_concat(a, b), 1); "1 + a || b" becomes ora_concat(ora_add(1, a), b).
    Expr chain(std::size_t& i) {
        Expr acc = term(i);
        std::vector<std::string> concat;
        auto closeConcat = [&] {
            if (concat.empty()) return;
            acc = {"ora_concat(" + join(concat, ", ") + ")", OracleType::Text};
            concat.clear();
        };
        while (symbolAt(i, "||") || symbolAt(i, "+") || symbolAt(i, "-")) {
            const std::string op = at(i).text;
            const std::size_t opIndex = i++;
            // An operator with nothing usable after it fails at the operator's own position.
            if (i >= end_ || !startsOperand(i)) t_.fail("falta o operando", opIndex);
            Expr next = term(i);
            if (op == "||") {
                if (concat.empty()) concat.push_back(acc.sql);
                concat.push_back(next.sql);
            } else {
                closeConcat();
                acc = arithmetic(acc, op, next);
            }
        }
        closeConcat();
        return acc;
    }

    // "+" and "-": the ora_* operators add days to dates, subtract dates into days and
    // convert texts to numbers (or fail with ORA-01722) at run time; a date known here
    // goes straight to date arithmetic.
    static Expr arithmetic(const Expr& left, const std::string& op, const Expr& right) {
        using T = OracleType;
        if (op == "+") {
            if (left.isDate() && !right.isDate())
                return {"ora_date_add(" + left.sql + ", " + right.sql + ")", T::Date};
            if (right.isDate() && !left.isDate())
                return {"ora_date_add(" + right.sql + ", " + left.sql + ")", T::Date};
            return {"ora_add(" + left.sql + ", " + right.sql + ")", sumType(left, right)};
        }
        if (left.isDate() && right.isDate())
            return {"ora_date_diff(" + left.sql + ", " + right.sql + ")", T::Number};
        if (left.isDate() && right.type == T::Number)
            return {"ora_date_add(" + left.sql + ", ora_neg(" + right.sql + "))", T::Date};
        const T type = left.isDate() ? T::Unknown : sumType(left, right);
        return {"ora_sub(" + left.sql + ", " + right.sql + ")", type};
    }

    static OracleType sumType(const Expr& left, const Expr& right) {
        // Number only when both sides are known: a text plus a number is typed Number, since
        // ora_add converts the text; an untyped side leaves the sum Unknown.
        if (left.isDate() || right.isDate()) return OracleType::Date;
        if (left.type == OracleType::Unknown || right.type == OracleType::Unknown)
            return OracleType::Unknown;
        return OracleType::Number;
    }

    Expr term(std::size_t& i) {
        Expr acc = factor(i);
        // Because chain calls term for each operand, "*" and "/" group first; their result is
        // always typed Number.
        while (symbolAt(i, "*") || symbolAt(i, "/")) {
            const std::string op = at(i).text;
            const std::size_t opIndex = i++;
            if (i >= end_ || !startsOperand(i)) t_.fail("falta o operando", opIndex);
            const Expr right = factor(i);
            acc = {
                std::string(op == "*" ? "ora_mul(" : "ora_div(") + acc.sql + ", " + right.sql + ")",
                OracleType::Number};
        }
        return acc;
    }

    Expr factor(std::size_t& i) {
        // Unary signs recurse, so "- -x" nests twice. Unary "+" disappears, keeping the operand's
        // own type.
        if (symbolAt(i, "-") || symbolAt(i, "+")) {
            const std::string op = at(i).text;
            const std::size_t opIndex = i++;
            if (i >= end_ || !startsOperand(i)) t_.fail("falta o operando", opIndex);
            // Checked before factor moves i, so "-5" stays a literal and only other operands go
            // through ora_neg.
            const bool literal = at(i).kind == Token::Kind::Number;
            const Expr operand = factor(i);
            if (op == "+") return operand;
            // A space keeps "- -1" from turning into a "--" comment.
            if (literal) return {"- " + operand.sql, OracleType::Number};
            return {"ora_neg(" + operand.sql + ")", OracleType::Number};
        }
        return primary(i);
    }

    Expr primary(std::size_t& i) {
        const Token& t = at(i);
        switch (t.kind) {
            case Token::Kind::String:
                ++i;
                // Oracle has no empty string: '' is null.
                if (t.text.empty()) return {"NULL"};
                return {quoteString(t.text), OracleType::Text};
            case Token::Kind::Number:
                ++i;
                return {t.text, OracleType::Number};
            case Token::Kind::Bind:
                ++i;
                // The bind is recorded on the SqlText and written uppercased, so ":empresa" and
                // ":EMPRESA" are one parameter; its type is unknown.
                t_.noteBind(t.text);
                return {":" + upperAscii(t.text)};
            case Token::Kind::Symbol:
                return group(i);
            default:
                return name(i);
        }
    }

    Expr group(std::size_t& i) {
        const std::size_t close = t_.closing(i);
        const TokenRange inner{i + 1, close};
        Expr out;
        // A subquery keeps no type. A parenthesised expression keeps its type and its itemsType,
        // which lets "(1, 2)" act as a Number list after IN.
        if (t_.opensQuery(i)) {
            out.sql = "(" + translateQuery(t_, inner) + ")";
        } else {
            if (inner.empty()) t_.fail("parênteses vazios", i);
            Expr e = translateExpression(t_, inner);
            out = {"(" + e.sql + ")", e.type};
            out.itemsType = e.itemsType;
        }
        i = close + 1;
        return out;
    }

    Expr caseExpression(std::size_t& i) {
        const std::size_t start = i;
        int depth = 0;
        std::size_t j = i;
        // Parenthesised spans are skipped whole, so their CASE and END do not count; depth pairs
        // each nested CASE with its own END.
        for (; j < end_; ++j) {
            if (at(j).isSymbol("(")) {
                j = t_.closing(j);
            } else if (at(j).isWord("CASE")) {
                ++depth;
            } else if (at(j).isWord("END") && --depth == 0) {
                break;
            }
        }
        if (j >= end_) t_.fail("CASE sem END", start);
        // The WHEN, THEN and ELSE parts go through as one sequence, so comparisons inside them
        // still get their conversions; the CASE itself stays untyped.
        Expr inner = translateExpression(t_, {start + 1, j});
        i = j + 1;
        return {"CASE " + inner.sql + " END"};
    }

    Expr name(std::size_t& i) {
        if (at(i).isWord("CASE")) return caseExpression(i);
        const std::size_t start = i;
        std::vector<const Token*> parts{&at(i++)};
        bool star = false;
        // A dot followed by anything other than a name or "*" ends the name at that dot.
        while (symbolAt(i, ".") && i + 1 < end_) {
            const Token& next = at(i + 1);
            if (next.isSymbol("*")) {
                star = true;
                i += 2;
                break;
            }
            if (next.kind != Token::Kind::Word && next.kind != Token::Kind::QuotedName) break;
            parts.push_back(&next);
            i += 2;
        }
        const bool call = symbolAt(i, "(");
        const std::size_t n = parts.size();
        std::vector<std::string> rendered;
        std::string qualified;
        for (const Token* p : parts) {
            rendered.push_back(renderNamePart(*p));
            qualified += (qualified.empty() ? "" : ".") + p->text;
        }
        if (star) return {join(rendered, ".") + ".*"};

        const Token& first = *parts.front();
        const Token& last = *parts.back();
        // SYSDATE, USER and ROWNUM are special only as a single bare word; "t.user" or "user(...)"
        // are read as ordinary names.
        if (n == 1 && first.isWord("SYSDATE") && !call) return {"ora_sysdate()", OracleType::Date};
        if (n == 1 && first.isWord("USER") && !call) return {"ora_user()", OracleType::Text};
        if (n == 1 && first.isWord("ROWNUM") && !call) return rownum(start);
        // The sequence is the qualified name without its last part: "korva_ven.seq_x.nextval"
        // gives "korva_ven.seq_x", mapped through sqliteObjectName.
        if (n >= 2 && (last.isWord("NEXTVAL") || last.isWord("CURRVAL"))) {
            const std::string sequence =
                qualified.substr(0, qualified.size() - last.text.size() - 1);
            const char* function = last.isWord("NEXTVAL") ? "ora_nextval" : "ora_currval";
            return {std::string(function) + "(" + quoteString(sqliteObjectName(sequence)) + ")",
                    OracleType::Number};
        }
        // A name starting with an ERP schema is a routine whether or not it has parentheses;
        // "schema.pkg.fn" is the longest form allowed.
        if (n >= 2 && first.kind == Token::Kind::Word && isErpSchema(first.text)) {
            // schema.function or schema.package.function: a routine, called with or
            // without parentheses.
            if (n > 3) t_.fail("nome com partes demais", start);
            return {sqliteRoutineName(qualified) + "(" + (call ? arguments(i).joined : "") + ")"};
        }
        if (n == 1 && call && first.kind == Token::Kind::Word) return function(first, i);
        Expr column{join(rendered, ".")};
        // Only a column or table.column without a call is looked up. neverNull needs a NOT NULL
        // column that the lookup has not marked optional.
        if (n <= 2 && !call) {
            if (const auto found = t_.findColumn(n == 2 ? &first : nullptr, last)) {
                column.type = found->facts.type;
                column.neverNull = found->facts.notNull && !found->optional;
            }
        }
        return column;
    }

    struct Arguments {
        std::vector<Expr> each;
        std::string joined;
    };

    // The "(...)" at i, each argument translated; i moves past the ")".
    Arguments arguments(std::size_t& i) {
        const std::size_t close = t_.closing(i);
        Arguments out;
        // "()" leaves both each and joined empty; an empty argument between commas fails.
        if (close > i + 1) {
            std::vector<std::string> texts;
            for (const TokenRange& r : t_.splitTopLevel({i + 1, close}, ",")) {
                if (r.empty()) t_.fail("argumento vazio", r.begin);
                out.each.push_back(translateExpression(t_, r));
                texts.push_back(out.each.back().sql);
            }
            out.joined = join(texts, ", ");
        }
        i = close + 1;
        return out;
    }

    // ROWNUM counts the rows as they are produced; a condition "ROWNUM <= n" is turned
    // into a LIMIT by the query translation before it gets here.
    Expr rownum(std::size_t at) {
        // row_number() OVER () numbers the rows as they come out, and is allowed only where the
        // caller set rownumAllowed.
        if (!t_.rownumAllowed)
            t_.unsupported("ROWNUM fora da lista do SELECT ou de uma condição ROWNUM <= n", at);
        return {"row_number() OVER ()", OracleType::Number};
    }

    // A call and its analytic clause "OVER (...)", one operand for the operators around it.
    Expr function(const Token& nameToken, std::size_t& i) {
        Expr call = plainFunction(nameToken, i);
        // Without "OVER (" right after, the plain call is the operand.
        if (!t_.isWordAt(i, end_, "OVER") || !t_.isSymbolAt(i + 1, end_, "(")) return call;
        const std::size_t close = t_.closing(i + 1);
        const std::string window =
            close > i + 2 ? translateExpression(t_, {i + 2, close}).sql : std::string();
        i = close + 1;
        std::string sql = call.sql;
        // SUM and AVG arrive wrapped in "ora_number(" (11 characters) plus ")". The wrapper is
        // peeled off so OVER attaches to the aggregate, then restored: "SUM(x) OVER (...)" becomes
        // "ora_number(sum(x) OVER (...))".
        const bool summed = sql.starts_with("ora_number(");
        if (summed) sql = sql.substr(11, sql.size() - 12);
        sql += " OVER (" + window + ")";
        return {summed ? "ora_number(" + sql + ")" : sql, call.type};
    }

    Expr plainFunction(const Token& nameToken, std::size_t& i) {
        // The name token sits just before the "(", so start is where errors about this call point.
        const std::size_t start = i - 1;
        // These forms have keywords inside their parentheses (FROM, AS, WITHIN GROUP), so they
        // parse their own arguments instead of the comma split below.
        if (nameToken.isWord("EXTRACT")) return extract(i);
        if (nameToken.isWord("TRIM") && trimHasFrom(i)) return trimFrom(i);
        if (nameToken.isWord("LISTAGG")) return listagg(i);
        if (nameToken.isWord("CAST")) return cast(i);
        Arguments args = arguments(i);
        if (nameToken.isWord("DECODE")) return decode(args, start);
        if (nameToken.isWord("NVL2")) {
            if (args.each.size() != 3) t_.fail("NVL2 pede três argumentos", start);
            // Both result branches come out as the second argument's type, so NVL2(x, 1, '0')
            // yields ora_to_number('0') on the null side.
            const Expr other = converted(args.each[2], args.each[1].type);
            return {"CASE WHEN (" + args.each[0].sql + ") IS NOT NULL THEN " + args.each[1].sql +
                        " ELSE " + other.sql + " END",
                    args.each[1].type};
        }
        if (nameToken.isWord("SUM") || nameToken.isWord("AVG")) {
            const std::string call = lowerName(nameToken.text) + "(" + args.joined + ")";
            return {"ora_number(" + call + ")", OracleType::Number};
        }
        const FunctionRule* rule = findFunction(nameToken.text);
        // A name absent from kFunctions passes through with its arguments translated and no type.
        if (!rule) return {nameToken.text + "(" + args.joined + ")"};
        const int count = static_cast<int>(args.each.size());
        if (count < rule->minArgs || (rule->maxArgs >= 0 && count > rule->maxArgs))
            t_.refuse("ORA-00909: número de argumentos inválido para " + upperAscii(nameToken.text),
                      start);
        std::string joined = args.joined;
        OracleType firstType = args.each.empty() ? OracleType::Unknown : args.each.front().type;
        // When the first argument is untyped, the first typed argument decides. COALESCE(x, '5',
        // 3) with an untyped x takes Text from '5', turns 3 into ora_to_char(3), and the result is
        // typed Text. NVL(n, '0') with a Number n gives ifnull(n, ora_to_number('0')).
        if (rule->convertToFirst && firstType == OracleType::Unknown) {
            for (const Expr& e : args.each) {
                if (e.type != OracleType::Unknown) {
                    firstType = e.type;
                    break;
                }
            }
        }
        if (rule->convertToFirst && firstType != OracleType::Unknown) {
            std::vector<std::string> texts;
            for (const Expr& e : args.each) texts.push_back(converted(e, firstType).sql);
            joined = join(texts, ", ");
        }
        OracleType type = OracleType::Unknown;
        switch (rule->result) {
            case Result::Number:
                type = OracleType::Number;
                break;
            case Result::Date:
                type = OracleType::Date;
                break;
            case Result::Text:
                type = OracleType::Text;
                break;
            case Result::FirstArgument:
                type = firstType;
                break;
            case Result::Unknown:
                break;
        }
        return {std::string(rule->sqlite) + "(" + joined + ")", type};
    }

    // CAST(expr AS NUMBER[(p[, s])] | INTEGER | DATE | VARCHAR2(n) | CHAR(n)): Oracle's
    // conversions, not SQLite's affinities (which would read a date as its year).
    Expr cast(std::size_t& i) {
        const std::size_t close = t_.closing(i);
        const std::size_t as =
            t_.findTopLevel(i + 1, close, [](const Token& t) { return t.isWord("AS"); });
        if (as == i + 1 || as + 1 >= close) t_.fail("CAST pede expressão AS tipo", i);
        const Expr e = translateExpression(t_, {i + 1, as});
        const std::string type = upperAscii(at(as + 1).text);
        std::vector<std::string> sizes;
        if (t_.isSymbolAt(as + 2, close, "(")) {
            for (std::size_t k = as + 3; k < t_.closing(as + 2); ++k) {
                if (at(k).kind == Token::Kind::Number) sizes.push_back(at(k).text);
            }
        }
        i = close + 1;
        const std::string number =
            e.type == OracleType::Number ? e.sql : "ora_to_number(" + e.sql + ")";
        if (type == "NUMBER" || type == "NUMERIC" || type == "DECIMAL" || type == "FLOAT") {
            if (type == "FLOAT" || sizes.empty()) return {number, OracleType::Number};
            const std::string scale = sizes.size() > 1 ? sizes[1] : "0";
            return {"ora_round(" + number + ", " + scale + ")", OracleType::Number};
        }
        if (type == "INTEGER" || type == "INT" || type == "SMALLINT")
            return {"ora_round(" + number + ")", OracleType::Number};
        if (type == "DATE")
            return {e.isDate() ? e.sql : "ora_to_date(" + e.sql + ")", OracleType::Date};
        if (type == "VARCHAR2" || type == "VARCHAR" || type == "CHAR" || type == "NVARCHAR2")
            return {"ora_to_char(" + e.sql + ")", OracleType::Text};
        // Any other target type, such as TIMESTAMP, is refused here.
        t_.unsupported("CAST para " + type, as + 1);
    }

    static std::string lowerName(const std::string& name) {
        std::string out;
        for (char c : name) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    }

    // EXTRACT(YEAR|MONTH|DAY|HOUR|MINUTE|SECOND FROM date)
    Expr extract(std::size_t& i) {
        const std::size_t close = t_.closing(i);
        const std::size_t unit = i + 1;
        static const std::set<std::string> units{"YEAR", "MONTH",  "DAY",
                                                 "HOUR", "MINUTE", "SECOND"};
        if (unit >= close || at(unit).kind != Token::Kind::Word ||
            !units.count(upperAscii(at(unit).text)) || !t_.isWordAt(unit + 1, close, "FROM"))
            t_.unsupported("EXTRACT sem YEAR, MONTH, DAY, HOUR, MINUTE ou SECOND FROM", unit);
        if (unit + 2 >= close) t_.fail("falta o operando", unit + 1);
        const Expr source = translateExpression(t_, {unit + 2, close});
        i = close + 1;
        return {"ora_extract('" + upperAscii(at(unit).text) + "', " + source.sql + ")",
                OracleType::Number};
    }

    // Only the FROM form comes here; plain TRIM(s) goes through kFunctions as ora_trim.
    bool trimHasFrom(std::size_t open) const {
        const std::size_t close = t_.closing(open);
        return t_.findTopLevel(open + 1, close, [](const Token& t) { return t.isWord("FROM"); }) <
               close;
    }

    // TRIM([LEADING|TRAILING|BOTH] [c] FROM s)
    Expr trimFrom(std::size_t& i) {
        const std::size_t close = t_.closing(i);
        std::size_t k = i + 1;
        // BOTH is the default side, and a single space is the default set when nothing stands
        // before FROM. "TRIM(LEADING '0' FROM c)" becomes ora_trim_from('LEADING', '0', c).
        std::string side = "BOTH";
        if (t_.isWordAt(k, close, "LEADING") || t_.isWordAt(k, close, "TRAILING") ||
            t_.isWordAt(k, close, "BOTH"))
            side = upperAscii(at(k++).text);
        const std::size_t from =
            t_.findTopLevel(k, close, [](const Token& t) { return t.isWord("FROM"); });
        const std::string set = from > k ? translateExpression(t_, {k, from}).sql : "' '";
        if (from + 1 >= close) t_.fail("falta o operando", from);
        const Expr source = translateExpression(t_, {from + 1, close});
        i = close + 1;
        return {"ora_trim_from('" + side + "', " + set + ", " + source.sql + ")", OracleType::Text};
    }

    // LISTAGG(value[, separator]) [WITHIN GROUP (ORDER BY key [ASC|DESC])]
    Expr listagg(std::size_t& i) {
        const std::size_t start = i - 1;
        Arguments args = arguments(i);
        if (args.each.empty() || args.each.size() > 2)
            t_.refuse("ORA-00909: número de argumentos inválido para LISTAGG", start);
        // A missing separator is passed as NULL. Without WITHIN GROUP the call takes two
        // arguments; with it, a 1 or 0 for descending and the key follow.
        const std::string separator = args.each.size() > 1 ? args.each[1].sql : "NULL";
        if (!t_.isWordAt(i, end_, "WITHIN"))
            return {"ora_listagg(" + args.each[0].sql + ", " + separator + ")", OracleType::Text};
        if (!t_.isWordAt(i + 1, end_, "GROUP") || !t_.isSymbolAt(i + 2, end_, "(") ||
            !t_.isWordAt(i + 3, end_, "ORDER") || !t_.isWordAt(i + 4, end_, "BY"))
            t_.unsupported("LISTAGG ... WITHIN GROUP sem (ORDER BY chave)", i);
        const std::size_t close = t_.closing(i + 2);
        std::size_t keyEnd = close;
        bool descending = false;
        // A trailing ASC or DESC is taken off the key range; ASC leaves descending false.
        if (t_.isWordAt(keyEnd - 1, close, "DESC") || t_.isWordAt(keyEnd - 1, close, "ASC")) {
            descending = at(keyEnd - 1).isWord("DESC");
            --keyEnd;
        }
        const TokenRange key{i + 5, keyEnd};
        if (key.empty()) t_.fail("falta a chave do ORDER BY", i + 4);
        // A second key or a NULLS clause is refused, because the call carries only one key and one
        // direction.
        if (t_.findTopLevel(key.begin, key.end, [](const Token& t) {
                return t.isSymbol(",") || t.isWord("NULLS");
            }) < key.end)
            t_.unsupported("LISTAGG ordenado por mais de uma chave ou com NULLS FIRST/LAST",
                           key.begin);
        const Expr keyExpr = translateExpression(t_, key);
        i = close + 1;
        return {"ora_listagg(" + args.each[0].sql + ", " + separator + ", " +
                    (descending ? "1" : "0") + ", " + keyExpr.sql + ")",
                OracleType::Text};
    }

    // DECODE matches a null search value with a null expression, as "IS" does. The subject
    // and the search values compare as the first search value's type, and the results
    // come out as the first result's type.
    Expr decode(const Arguments& args, std::size_t start) {
        if (args.each.size() < 3) t_.fail("DECODE pede ao menos três argumentos", start);
        const OracleType searchType = args.each[1].type;
        const OracleType resultType = args.each[2].type;
        const std::string subject = "(" + converted(args.each[0], searchType).sql + ")";
        std::string out = "CASE";
        std::size_t k = 1;
        for (; k + 1 < args.each.size(); k += 2) {
            out += " WHEN " + subject + " IS (" + converted(args.each[k], searchType).sql +
                   ") THEN " + converted(args.each[k + 1], resultType).sql;
        }
        if (k < args.each.size()) out += " ELSE " + converted(args.each[k], resultType).sql;
        return {out + " END", resultType};
    }

    // The SqlText is shared with every nested translation; its flags (outerMarkersAllowed,
    // rownumAllowed, inCompound) come from the caller. end_ bounds every lookahead of this writer.
    SqlText& t_;
    std::size_t end_;
};

}  // namespace

bool isReservedWord(const Token& token) {
    // Only plain words can be reserved; a quoted name such as "ORDER" in quotes never is.
    return token.kind == Token::Kind::Word && reservedWords().count(upperAscii(token.text)) > 0;
}

Expr translateExpression(SqlText& text, TokenRange range) {
    // Each call gets a fresh writer bounded at range.end, so nested ranges never read past their
    // own end.
    return ExpressionWriter(text, range.end).sequence(range.begin);
}

}  // namespace korva::db::dialect
