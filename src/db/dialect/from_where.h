#pragma once

#include <string>

#include "db/dialect/sql_text.h"

namespace korva::db::dialect {

// The FROM list and the WHERE condition of one SELECT, translated together: an old-style
// outer join "A.X = B.Y(+)" moves from the WHERE into "LEFT JOIN B ON A.X = B.Y".
struct FromWhere {
    std::string from;   // without the FROM keyword
    std::string where;  // without the WHERE keyword; empty when nothing is left
};

FromWhere translateFromWhere(SqlText& text, TokenRange from, TokenRange where);

}  // namespace korva::db::dialect
