#include "core/params/ParamRowGroups.h"

namespace quorlane::params {

ParamSpecSpan param_rows_25_50(std::int32_t) { return {}; }

}  // namespace quorlane::params
