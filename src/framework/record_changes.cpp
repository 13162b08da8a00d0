#include "framework/record_changes.h"

#include "db/query.h"

namespace korva::framework {

bool ExisteAlteracao(const db::Query* dataSet) {
    if (!dataSet || !dataSet->Active()) return false;
    const db::DataSetState state = dataSet->State();
    if (state == db::DataSetState::Browse) return false;  // nothing held outside the cache
    if (state != db::DataSetState::Insert && dataSet->IsEmpty()) return false;
    for (const db::Field* field : dataSet->Fields()) {
        if (state == db::DataSetState::Insert) {
            if (!field->IsNull()) return true;
        } else if (db::fieldText(field->AsVariant(), field->DataType()) !=
                   db::fieldText(field->OldValue(), field->DataType())) {
            return true;
        }
    }
    return false;
}

}  // namespace korva::framework
