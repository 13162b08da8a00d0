/*
 * Sets how the generated statements treat the columns of an open query: SetFlagKey marks the
 * columns whose name matches a key, and SetFlagField overwrites the flags of named columns.
 */
#include "framework/column_flags.h"

#include "db/query.h"

namespace korva::framework {

void SetFlagKey(db::Query& dataSet, const std::vector<std::string>& keys) {
    for (db::Field* field : dataSet.Fields()) {
        for (const std::string& key : keys) {
            if (field->FieldName() == key) {
                field->SetProviderFlags({true, true, true});
            } else {
                field->SetInWhere(false);
            }
        }
    }
}

void SetFlagField(db::Query& dataSet, const std::vector<std::string>& names, db::FieldFlags flags) {
    for (const std::string& name : names) {
        db::Field& field = dataSet.FieldByName(name);
        field.SetProviderFlags(flags);
        // Cleared for every listed column whatever flags are passed, kSemFlags included.
        field.SetRequired(false);
    }
}

}  // namespace korva::framework
