#pragma once

// Demo data as declarative row sets: a table, its column list and rows of values,
// rendered into INSERT statements by one generic routine.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "db/value.h"

namespace korva::erp::schema {

struct DemoRows {
    std::string_view table;  // qualified upper-case name
    std::string columns;     // "A, B, C"
    std::vector<std::vector<db::Value>> rows;
};

// Appends one INSERT per row. Texts are quoted with their quotes doubled; an empty text
// is stored as NULL, as Oracle would.
void appendInserts(const DemoRows& rows, std::vector<std::string>& out);

// The row sets of each area, in an order that satisfies their references.
std::vector<DemoRows> demoCompanies();
std::vector<DemoRows> demoMasterData();
std::vector<DemoRows> demoParametros();

}  // namespace korva::erp::schema
