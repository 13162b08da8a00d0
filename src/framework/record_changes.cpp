#include "framework/record_changes.h"

#include "db/field.h"
#include "db/query.h"

namespace korva::framework {
namespace {

bool isLargeObject(const db::Field& field) {
    return field.DataType() == db::DataType::Memo || field.DataType() == db::DataType::Blob;
}

// A large object counts as modified when, during the edit, its value is no longer the one
// the record was loaded with.
bool largeObjectModified(const db::Field& field) {
    const db::DataSetState state = field.DataSet().State();
    if (state != db::DataSetState::Edit && state != db::DataSetState::Insert) return false;
    return !(field.AsVariant() == field.OldValue());
}

bool fieldChanged(const db::Field& field) {
    if (isLargeObject(field)) return largeObjectModified(field);
    switch (field.DataSet().State()) {
        case db::DataSetState::Edit:
            // Compared as text, so 1 and 1.0, or null and "", are no change.
            return field.AsString() != db::fieldText(field.OldValue(), field.DataType());
        case db::DataSetState::Insert:
            return !field.IsNull();
        default:
            return false;
    }
}

}  // namespace

bool ExisteAlteracao(const db::Query* dataset) {
    if (!dataset || !dataset->Active() || dataset->IsEmpty()) return false;
    for (const db::Field* field : dataset->Fields()) {
        if (fieldChanged(*field)) return true;
    }
    return false;
}

}  // namespace korva::framework
