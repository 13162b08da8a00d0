#pragma once

// The parameters record beyond the table's own columns: the own columns read with a value
// for null, the description columns looked up in the ERP's master tables, and the computed
// ones. Each list is read by one generic builder (main_query_sql.h); the after-open rule
// derives the columns it must never write from the same lists.

#include <string>
#include <string_view>
#include <vector>

#include "db/value.h"

namespace korva::parametros {

// An own column whose stored null the query shows as a value.
struct NullValue {
    std::string_view column;
    db::Value value;  // a number or a text
};
const std::vector<NullValue>& nullValues();

// A column of a looked-up row delivered under a name of the record.
struct Delivered {
    std::string column;  // of the looked-up table
    std::string as;      // result column name
};

// One lookup: the record's own column against the key of another table. An outer join in
// meaning: a code that finds nothing delivers nulls and keeps the row.
struct DescriptionJoin {
    std::string ownColumn;
    std::string table;
    std::string key;
    std::vector<Delivered> delivered;
    // Extra condition on the looked-up row, over the aliases J (looked-up row) and P (record);
    // empty when the key alone identifies it.
    std::string scope;
};
const std::vector<DescriptionJoin>& descriptionJoins();

// The company the record belongs to: the one lookup that is an inner join (a record of a
// company that does not exist is not listed).
struct CompanyJoin {
    std::string_view table = "korva_fis.empresa";
    std::string_view alias = "E";
    std::string_view key = "CODIGO_EMPRESA";
    std::string_view delivered = "RAZAO_SOCIAL";
};
inline constexpr CompanyJoin kCompanyJoin{};

// A description column computed from own columns (Oracle expression over alias P).
struct ComputedColumn {
    std::string name;
    std::string expression;
};
const std::vector<ComputedColumn>& computedColumns();

// Every description column in select-list order: the company's name, the lookups, then the
// computed ones. These are shown and never written.
std::vector<std::string> descriptionColumnNames();

}  // namespace korva::parametros
