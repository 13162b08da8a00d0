#pragma once

namespace korva::db {
class Query;
}

namespace korva::framework {

// True when the current record of the dataset holds changes not yet posted: while editing,
// a field whose text differs from its old text; while inserting, a field that is not null;
// a large object (memo, blob) whose value is no longer the one loaded. False for no
// dataset, a closed one or one without a current record.
bool ExisteAlteracao(const db::Query* dataSet);

}  // namespace korva::framework
