#pragma once

// The benchmarks' record that schedules jobs: company 1 in edit with every routine on (or
// off) at 07:00, and the columns the switched-on routines require.

#include "db/query.h"

namespace korva::bench {

void PreparaRegistroComJobs(db::Query& registro, bool ligado);

}  // namespace korva::bench
