/*
 * Checks that the simplest Oracle query translates to non-empty SQL.
 */
#include <gtest/gtest.h>

#include "db/dialect/translation.h"
TEST(Smoke, Translates) {
    EXPECT_FALSE(korva::db::dialect::translate("select 1 from dual")->sql.empty());
}
