/*
 * Declares the factory that builds a PostgreSQL driver statement from a shared session and a
 * shared translation.
 */
#pragma once

#include <memory>

#include "db/driver.h"
#include "db/postgres/postgres_session.h"
#include "db/postgres/postgres_translation.h"

namespace korva::db::postgres {

std::unique_ptr<DriverStatement> makeStatement(std::shared_ptr<PostgresSession> session,
                                               std::shared_ptr<const PgTranslation> translation);

}  // namespace korva::db::postgres
