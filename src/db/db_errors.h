#pragma once

#include <stdexcept>
#include <string>

#include "db/driver.h"

namespace korva::db {

// Misuse of a dataset or a field (wrong state, unknown field or parameter, a value that
// does not fit the field). Messages are the user's language, ready to be shown.
class DataSetError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A text that is not a number or a date in the module's formatting.
class ConvertError : public DataSetError {
  public:
    using DataSetError::DataSetError;
};

// A generated UPDATE or DELETE found no row: someone else deleted the row or changed its
// key since it was read. Derives from DatabaseError so that save handlers treat it like any
// other database refusal.
class UpdateConflictError : public DatabaseError {
  public:
    UpdateConflictError() : DatabaseError(kMessage) {}
    static constexpr const char* kMessage = "Registro não encontrado ou alterado por outro usuário";
};

// The transaction the layer began was ended by something else (a ROLLBACK statement, a
// block's ROLLBACK, the engine on its own): what it held is gone, so committing it, writing
// into it or starting another over it fails, never reports success.
class TransactionLostError : public DatabaseError {
  public:
    TransactionLostError() : DatabaseError(kMessage) {}
    static constexpr const char* kMessage = "transação encerrada fora de hora";
};

}  // namespace korva::db
