#include <array>
#include <set>

#include "db/dialect/names.h"
#include "db/dialect/translators.h"

namespace korva::db::dialect {

namespace {

// Words that never start an operand: they pass through unchanged.
const std::set<std::string>& reservedWords() {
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

// How a translated built-in's result is typed for date arithmetic.
enum class Result { Other, Date, DateIfFirstArgumentIs };

struct FunctionRule {
    std::string_view oracle;
    std::string_view sqlite;
    Result result = Result::Other;
};

// Oracle built-ins with a direct SQLite counterpart (oracle_functions.h registers the ora_* ones).
constexpr std::array kFunctions{
    FunctionRule{"NVL", "ifnull", Result::DateIfFirstArgumentIs},
    FunctionRule{"TO_CHAR", "ora_to_char"},
    FunctionRule{"TO_NUMBER", "ora_to_number"},
    FunctionRule{"TO_DATE", "ora_to_date", Result::Date},
    FunctionRule{"TRUNC", "ora_trunc", Result::DateIfFirstArgumentIs},
    FunctionRule{"TRIM", "ora_trim"},
    FunctionRule{"LTRIM", "ora_ltrim"},
    FunctionRule{"RTRIM", "ora_rtrim"},
    FunctionRule{"SUBSTR", "ora_substr"},
    FunctionRule{"UPPER", "ora_upper"},
    FunctionRule{"LOWER", "ora_lower"},
    FunctionRule{"INSTR", "ora_instr"},
    FunctionRule{"REPLACE", "ora_replace"},
    FunctionRule{"CONCAT", "ora_concat"},
    FunctionRule{"GREATEST", "max"},
    FunctionRule{"LEAST", "min"},
};

const FunctionRule* findFunction(std::string_view name) {
    for (const auto& rule : kFunctions) {
        if (equalsNoCase(rule.oracle, name)) return &rule;
    }
    return nullptr;
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

std::string renderNamePart(const Token& t) {
    return t.kind == Token::Kind::QuotedName ? quoteName(t.text) : t.text;
}

// Oracle precedence: "||", "+" and "-" share one level, left to right; "*" and "/" bind
// tighter. SQLite gives "||" the highest precedence, so chains are rebuilt explicitly.
class ExpressionWriter {
  public:
    ExpressionWriter(SqlText& text, std::size_t end) : t_(text), end_(end) {}

    Expr sequence(std::size_t i) {
        std::vector<std::string> parts;
        int operands = 0;
        bool onlyOperands = true;
        Expr last;
        while (i < end_) {
            if (startsOperand(i)) {
                last = chain(i);
                parts.push_back(last.sql);
                ++operands;
            } else {
                std::string piece = passthrough(i);
                ++i;
                if (!piece.empty()) parts.push_back(std::move(piece));
                onlyOperands = false;
            }
        }
        return {join(parts, " "), operands == 1 && onlyOperands && last.isDate};
    }

  private:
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
                return !isReservedWord(t) || t.isWord("CASE");
            case Token::Kind::Symbol:
                return t.text == "(" || t.text == "-" || t.text == "+";
        }
        return false;
    }

    std::string passthrough(std::size_t i) {
        const Token& t = at(i);
        if (t.isSymbol("(+)")) {
            if (!t_.outerMarkersAllowed)
                t_.fail("junção externa (+) fora de uma condição simples do WHERE", i);
            return {};
        }
        if (t.isSymbol("^=")) return "<>";
        if (t.isSymbol(";") || t.isSymbol(":=") || t.isSymbol("=>") || t.isSymbol("@"))
            t_.fail("símbolo inesperado", i);
        return t.text;
    }

    Expr chain(std::size_t& i) {
        Expr acc = term(i);
        std::vector<std::string> concat;
        auto closeConcat = [&] {
            if (concat.empty()) return;
            acc = {"ora_concat(" + join(concat, ", ") + ")", false};
            concat.clear();
        };
        while (symbolAt(i, "||") || symbolAt(i, "+") || symbolAt(i, "-")) {
            const std::string op = at(i).text;
            const std::size_t opIndex = i++;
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

    static Expr arithmetic(const Expr& left, const std::string& op, const Expr& right) {
        if (op == "+") {
            if (left.isDate) return {"ora_date_add(" + left.sql + ", " + right.sql + ")", true};
            if (right.isDate) return {"ora_date_add(" + right.sql + ", " + left.sql + ")", true};
            return {left.sql + " + " + right.sql, false};
        }
        if (left.isDate && right.isDate)
            return {"ora_date_diff(" + left.sql + ", " + right.sql + ")", false};
        if (left.isDate) return {"ora_date_add(" + left.sql + ", -(" + right.sql + "))", true};
        return {left.sql + " - " + right.sql, false};
    }

    Expr term(std::size_t& i) {
        Expr acc = factor(i);
        while (symbolAt(i, "*") || symbolAt(i, "/")) {
            const std::string op = at(i).text;
            const std::size_t opIndex = i++;
            if (i >= end_ || !startsOperand(i)) t_.fail("falta o operando", opIndex);
            acc = {acc.sql + " " + op + " " + factor(i).sql, false};
        }
        return acc;
    }

    Expr factor(std::size_t& i) {
        if (symbolAt(i, "-") || symbolAt(i, "+")) {
            const std::string op = at(i).text;
            const std::size_t opIndex = i++;
            if (i >= end_ || !startsOperand(i)) t_.fail("falta o operando", opIndex);
            // A space keeps "- -1" from turning into a "--" comment.
            return {op + " " + factor(i).sql, false};
        }
        return primary(i);
    }

    Expr primary(std::size_t& i) {
        const Token& t = at(i);
        switch (t.kind) {
            case Token::Kind::String:
                ++i;
                // Oracle has no empty string: '' is null.
                return {t.text.empty() ? "NULL" : quoteString(t.text)};
            case Token::Kind::Number:
                ++i;
                return {t.text};
            case Token::Kind::Bind:
                ++i;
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
        if (t_.opensQuery(i)) {
            out.sql = "(" + translateQuery(t_, inner) + ")";
        } else {
            if (inner.empty()) t_.fail("parênteses vazios", i);
            Expr e = translateExpression(t_, inner);
            out = {"(" + e.sql + ")", e.isDate};
        }
        i = close + 1;
        return out;
    }

    Expr caseExpression(std::size_t& i) {
        const std::size_t start = i;
        int depth = 0;
        std::size_t j = i;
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
        Expr inner = translateExpression(t_, {start + 1, j});
        i = j + 1;
        return {"CASE " + inner.sql + " END", false};
    }

    Expr name(std::size_t& i) {
        if (at(i).isWord("CASE")) return caseExpression(i);
        const std::size_t start = i;
        std::vector<const Token*> parts{&at(i++)};
        bool star = false;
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
        if (n == 1 && first.isWord("SYSDATE") && !call) return {"ora_sysdate()", true};
        if (n == 1 && first.isWord("USER") && !call) return {"ora_user()"};
        if (n >= 2 && (last.isWord("NEXTVAL") || last.isWord("CURRVAL"))) {
            const std::string sequence =
                qualified.substr(0, qualified.size() - last.text.size() - 1);
            const char* function = last.isWord("NEXTVAL") ? "ora_nextval" : "ora_currval";
            return {std::string(function) + "(" + quoteString(sqliteObjectName(sequence)) + ")"};
        }
        if (n >= 2 && first.kind == Token::Kind::Word && isErpSchema(first.text)) {
            // schema.function or schema.package.function: a routine, called with or
            // without parentheses.
            if (n > 3) t_.fail("nome com partes demais", start);
            return {sqliteRoutineName(qualified) + "(" + (call ? arguments(i).joined : "") + ")"};
        }
        if (n == 1 && call && first.kind == Token::Kind::Word) return function(first, i);
        return {join(rendered, ".")};
    }

    struct Arguments {
        std::vector<Expr> each;
        std::string joined;
    };

    // The "(...)" at i, each argument translated; i moves past the ")".
    Arguments arguments(std::size_t& i) {
        const std::size_t close = t_.closing(i);
        Arguments out;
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

    Expr function(const Token& nameToken, std::size_t& i) {
        const std::size_t start = i - 1;
        Arguments args = arguments(i);
        if (nameToken.isWord("DECODE")) return decode(args, start);
        if (nameToken.isWord("NVL2")) {
            if (args.each.size() != 3) t_.fail("NVL2 pede três argumentos", start);
            return {"CASE WHEN (" + args.each[0].sql + ") IS NOT NULL THEN " + args.each[1].sql +
                    " ELSE " + args.each[2].sql + " END"};
        }
        const FunctionRule* rule = findFunction(nameToken.text);
        if (!rule) return {nameToken.text + "(" + args.joined + ")"};
        const bool isDate =
            rule->result == Result::Date || (rule->result == Result::DateIfFirstArgumentIs &&
                                             !args.each.empty() && args.each.front().isDate);
        return {std::string(rule->sqlite) + "(" + args.joined + ")", isDate};
    }

    // DECODE matches a null search value with a null expression, as "IS" does.
    Expr decode(const Arguments& args, std::size_t start) {
        if (args.each.size() < 3) t_.fail("DECODE pede ao menos três argumentos", start);
        const std::string subject = "(" + args.each[0].sql + ")";
        std::string out = "CASE";
        std::size_t k = 1;
        for (; k + 1 < args.each.size(); k += 2) {
            out +=
                " WHEN " + subject + " IS (" + args.each[k].sql + ") THEN " + args.each[k + 1].sql;
        }
        if (k < args.each.size()) out += " ELSE " + args.each[k].sql;
        return {out + " END"};
    }

    SqlText& t_;
    std::size_t end_;
};

}  // namespace

bool isReservedWord(const Token& token) {
    return token.kind == Token::Kind::Word && reservedWords().count(upperAscii(token.text)) > 0;
}

Expr translateExpression(SqlText& text, TokenRange range) {
    return ExpressionWriter(text, range.end).sequence(range.begin);
}

}  // namespace korva::db::dialect
