// What the translation makes of columns whose declared facts a catalogue gives: the null
// order of an ORDER BY, conversions of compared and written values, and the cache kept per
// catalogue.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "db/dialect/catalogue.h"
#include "db/dialect/translation.h"

namespace korva::db::dialect {
namespace {

// Answers the translation's questions about columns from two fixed tables, so each test knows
// exactly which columns exist, their declared type and whether they may hold null.
class FakeCatalogue : public Catalogue {
  public:
    // "KORVA_VEN.T": ID NUMBER NOT NULL, V NUMBER, D DATE, S VARCHAR2 NOT NULL;
    // "KORVA_VEN.U": ID NUMBER NOT NULL, T_ID NUMBER NOT NULL.
    FakeCatalogue() {
        // The second member of each column's facts is true for a column declared NOT NULL,
        // matching the list above: ID and S of T, and both columns of U.
        columns_["KORVA_VEN.T"] = {{"ID", {OracleType::Number, true}},
                                   {"V", {OracleType::Number, false}},
                                   {"D", {OracleType::Date, false}},
                                   {"S", {OracleType::Text, true}}};
        columns_["KORVA_VEN.U"] = {{"ID", {OracleType::Number, true}},
                                   {"T_ID", {OracleType::Number, true}}};
    }
    // Matches the table name exactly as passed, with no case folding, so only the upper-case
    // qualified form such as "KORVA_VEN.T" is found.
    bool holdsTable(std::string_view table) const override {
        return columns_.count(std::string(table)) > 0;
    }
    std::optional<ColumnFacts> column(std::string_view table,
                                      std::string_view column) const override {
        const auto t = columns_.find(std::string(table));
        if (t == columns_.end()) return std::nullopt;
        std::string name(column);
        // Only the column name is upper-cased before the lookup, so "id" and "ID" find the same
        // facts; an unknown table or column gives no facts rather than an error.
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        const auto c = t->second.find(name);
        if (c == t->second.end()) return std::nullopt;
        return c->second;
    }
    // The Cache test gives a second instance another key and expects a different translation back,
    // so two catalogues only get separate results when their keys differ.
    std::uint64_t cacheKey() const override { return key; }
    std::uint64_t key = 900001;

  private:
    std::map<std::string, std::map<std::string, ColumnFacts>> columns_;
};

const FakeCatalogue& catalogue() {
    static const FakeCatalogue instance;
    return instance;
}

// Looks only for the word NULLS anywhere in the translated text; the cases need its presence, not
// whether FIRST or LAST follows.
bool sortsNullsExplicitly(const std::string& oracle) {
    return translate(oracle, &catalogue())->sql.find("NULLS") != std::string::npos;
}

// Oracle sorts nulls last ascending and first descending, so the clause may be dropped only where
// the sort key is a bare column that can never be null. Traced: "order by t.id" is the NOT NULL
// ID, no clause; "t.v" may be null, clause; "t.id + 0" and position 1 are not bare columns,
// clause; "u.id" on the optional side of a left, right or (+) join may be null, clause.
TEST(NullOrder, LeftOutOnlyForAColumnNeverNull) {
    struct Case {
        const char* sql;
        bool nullsClause;
    };
    const Case cases[] = {
        {"select t.id from korva_ven.t t order by t.id", false},
        {"select id from korva_ven.t order by id desc", false},
        {"select t.s from korva_ven.t t order by t.s, t.id", false},
        {"select t.v from korva_ven.t t order by t.v", true},
        {"select t.id from korva_ven.t t order by t.id + 0", true},
        {"select t.id from korva_ven.t t order by 1", true},
        // An alias of the select list may name another value than the column.
        {"select v id from korva_ven.t order by id", true},
        // The optional side of an outer join.
        {"select t.id from korva_ven.t t left join korva_ven.u u on u.t_id = t.id order by u.id",
         true},
        {"select t.id from korva_ven.t t, korva_ven.u u where u.t_id(+) = t.id order by u.id",
         true},
        {"select t.id from korva_ven.t t, korva_ven.u u where u.t_id(+) = t.id order by t.id",
         false},
        {"select t.id from korva_ven.u u right join korva_ven.t t on u.t_id = t.id order by u.id",
         true},
        // Every member's rows, some of which may be null.
        {"select id from korva_ven.t union all select null from dual order by id", true},
        // Columns of no known table, or of two.
        {"select x.id from (select id from korva_ven.t) x order by x.id", true},
        {"select id from korva_ven.t, korva_ven.u order by id", true},
        {"with w as (select id from korva_ven.t) select id from w order by id", true},
    };
    for (const Case& c : cases) EXPECT_EQ(sortsNullsExplicitly(c.sql), c.nullsClause) << c.sql;
}

// With no catalogue nothing is known of t.id, so even this NOT NULL column keeps the explicit
// NULLS LAST of an ascending sort.
TEST(NullOrder, WithoutCatalogueEveryItemGetsOracles) {
    EXPECT_NE(translate("select t.id from korva_ven.t t order by t.id")->sql.find("NULLS LAST"),
              std::string::npos);
}

// Fragments must appear verbatim, spacing included, as in "(1 , 2)". S is text and V a number, so
// the text side converts: "s = 5" wraps s, "v = '5'" wraps the literal; written values, binds
// included, convert to the target column's type.
TEST(DeclaredTypes, ComparedAndWrittenValuesConvert) {
    struct Case {
        const char* oracle;
        const char* fragment;
    };
    const Case cases[] = {
        {"select 1 from korva_ven.t where s = 5", "ora_to_number(s) = 5"},
        {"select 1 from korva_ven.t where v = '5'", "v = ora_to_number('5')"},
        {"select 1 from korva_ven.t where s not in (1, 2)", "ora_to_number(s) not in (1 , 2)"},
        {"select 1 from korva_ven.t where d = '01/01/2024'", "d = ora_to_date('01/01/2024')"},
        {"select d + 1 from korva_ven.t", "ora_date_add(d, 1)"},
        {"select d - d from korva_ven.t", "ora_date_diff(d, d)"},
        {"update korva_ven.t set d = '01/01/2024', v = :v, s = 5",
         "SET d = ora_to_date('01/01/2024'), v = ora_assign_number(:V), s = ora_to_char(5)"},
        {"insert into korva_ven.t (id, d) values (:id, :d)",
         "VALUES (ora_assign_number(:ID) , ora_assign_date(:D))"},
    };
    for (const Case& c : cases) {
        const std::string sql = translate(c.oracle, &catalogue())->sql;
        EXPECT_NE(sql.find(c.fragment), std::string::npos) << c.oracle << "\n" << sql;
    }
}

// Each statement must throw; reaching ADD_FAILURE means it translated. Only the first nine
// characters, the length of "ORA-00932", are compared, so the message after the code may vary.
TEST(DeclaredTypes, NumberAndDateNeverConvertIntoEachOther) {
    for (const char* sql : {"update korva_ven.t set d = 5", "update korva_ven.t set v = sysdate",
                            "insert into korva_ven.t (id, d) values (1, 2)"}) {
        try {
            translate(sql, &catalogue());
            ADD_FAILURE() << sql;
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, 9), "ORA-00932") << e.what();
        }
    }
}

// Results are compared as handles: the same text and catalogue must give back the same
// translation, while another cache key, or no catalogue at all, must give a different one.
TEST(Cache, KeptPerCatalogue) {
    FakeCatalogue other;
    other.key = 900002;
    const char* sql = "select t.id from korva_ven.t t order by t.id";
    EXPECT_EQ(translate(sql, &catalogue()), translate(sql, &catalogue()));
    EXPECT_NE(translate(sql, &catalogue()), translate(sql, &other));
    EXPECT_NE(translate(sql, &catalogue()), translate(sql));
}

}  // namespace
}  // namespace korva::db::dialect
