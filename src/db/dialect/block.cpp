/*
 * Translates the body of a PL/SQL block into the list of steps that is run one by one: a COMMIT, a
 * ROLLBACK, an INSERT, UPDATE or DELETE translated as a statement, or a routine call whose
 * arguments are translated as expressions. The body is split at top-level semicolons, and empty
 * statements and NULL are dropped. Any other statement is refused through the SqlText's
 * unsupported or fail calls.
 */
#include "db/dialect/translators.h"

namespace korva::db::dialect {

namespace {

// Reads a dotted routine name, uppercasing each part and joining the parts with dots, so
// korva_ven.pkg.proc becomes "KORVA_VEN.PKG.PROC". A trailing dot with no part after it fails.
// Next comes an optional argument list, in which named arguments are refused. Any tokens left
// after the call are refused as well.
BlockStep callStep(SqlText& text, TokenRange range) {
    BlockStep step;
    step.kind = BlockStep::Kind::Call;
    std::size_t i = range.begin;
    for (;;) {
        const Token& t = text.at(i);
        if (t.kind != Token::Kind::Word && t.kind != Token::Kind::QuotedName)
            text.fail("chamada de rotina esperada", i);
        step.routine += (step.routine.empty() ? "" : ".") + upperAscii(t.text);
        ++i;
        if (!text.isSymbolAt(i, range.end, ".")) break;
        ++i;
        if (i >= range.end) text.fail("nome de rotina incompleto", i - 1);
    }
    if (text.isSymbolAt(i, range.end, "(")) {
        const std::size_t close = text.closing(i);
        // "()" has no tokens between its parentheses, so the step gets no arguments rather than
        // one empty argument that would fail.
        if (close > i + 1) {
            for (const TokenRange& arg : text.splitTopLevel({i + 1, close}, ",")) {
                if (arg.empty()) text.fail("argumento vazio", arg.begin);
                const std::size_t named = text.findTopLevel(
                    arg.begin, arg.end, [](const Token& t) { return t.isSymbol("=>"); });
                if (named != arg.end)
                    text.unsupported("argumento nomeado (=>) em chamada de rotina", named);
                step.argumentSql.push_back(translateExpression(text, arg).sql);
            }
        }
        i = close + 1;
    }
    if (i != range.end)
        text.unsupported("comando PL/SQL além de chamadas de rotina, COMMIT e ROLLBACK", i);
    return step;
}

BlockStep step(SqlText& text, TokenRange range) {
    const Token& first = text.at(range.begin);
    // The keyword counts as a transaction step only by itself or followed by WORK, as in "COMMIT
    // WORK"; "COMMIT COMMENT ..." would fall through to callStep.
    const bool alone = range.end == range.begin + 1 ||
                       (range.end == range.begin + 2 && text.at(range.begin + 1).isWord("WORK"));
    if (first.isWord("COMMIT") && alone) return {BlockStep::Kind::Commit, {}, {}, {}};
    if (first.isWord("ROLLBACK") && alone) return {BlockStep::Kind::Rollback, {}, {}, {}};
    if (first.isWord("INSERT") || first.isWord("UPDATE") || first.isWord("DELETE")) {
        bool returnsRows = false;
        // Whether the translated statement returns rows is not kept in the step.
        return {BlockStep::Kind::Sql, translateStatement(text, range, returnsRows), {}, {}};
    }
    // SELECT ... INTO is refused here; otherwise callStep would read SELECT as a routine name.
    if (first.isWord("SELECT")) text.unsupported("SELECT INTO em bloco PL/SQL", range.begin);
    return callStep(text, range);
}

}  // namespace

std::vector<BlockStep> translateBlockBody(SqlText& text, TokenRange range) {
    std::vector<BlockStep> steps;
    for (const TokenRange& statement : text.splitTopLevel(range, ";")) {
        // Consecutive or trailing semicolons leave empty ranges, which produce no step.
        if (statement.empty()) continue;
        // NULL; is PL/SQL's empty statement.
        if (statement.end == statement.begin + 1 && text.at(statement.begin).isWord("NULL"))
            continue;
        steps.push_back(step(text, statement));
    }
    return steps;
}

}  // namespace korva::db::dialect
