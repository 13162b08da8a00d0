#pragma once

// The embedded ERP database: its tables, views, triggers, sequences and demo data.
// Every object is named by its qualified upper-case name as one quoted identifier
// ("KORVA_VEN.PARAMETROS"); columns declare Oracle types literally (NUMBER(10),
// VARCHAR2(60), DATE, CLOB) so the data layer can map them with mapDeclaredType.
// Dates are stored as ISO text "YYYY-MM-DD HH:MM:SS".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korva::erp::schema {

struct ColumnDef {
    std::string name;  // upper case
    std::string type;  // Oracle declared type, e.g. "NUMBER(15,2)"
};

struct TableDef {
    std::string name;  // qualified upper case, e.g. "KORVA_FIS.EMPRESA"
    std::vector<ColumnDef> columns;
    std::vector<std::string> key;  // primary key columns; empty for keyless tables

    const ColumnDef* column(std::string_view columnName) const;
};

struct SequenceDef {
    std::string name;  // qualified upper case, e.g. "KORVA_VEN.SQ_PARAMETROS_AUTORIZA_XML"
    std::int64_t start = 1;
};

// Every table of the ERP database, in creation order.
const std::vector<TableDef>& tables();
// The table of that qualified name (any case), or nullptr.
const TableDef* findTable(std::string_view qualifiedName);

// CREATE TABLE / CREATE INDEX / CREATE VIEW / CREATE TRIGGER statements (SQLite dialect)
// in dependency order. The trigger calls ora_user() and ora_sysdate(), which the engine
// registers on every connection; the column rules call ora_regra_coluna(code, column,
// actual, maximum), which must fail with the Oracle error of that code.
std::vector<std::string> schemaStatements();

// Sequences with their first value; the engine keeps their current values.
std::vector<SequenceDef> sequences();

// INSERT statements (SQLite dialect) of the demonstration data; run after schemaStatements().
std::vector<std::string> demoDataStatements();

// CREATE TABLE text for one definition (the generic generator behind schemaStatements()).
std::string createTableSql(const TableDef& table);

}  // namespace korva::erp::schema
