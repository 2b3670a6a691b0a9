#include "core/params/ParamRowGroups.h"

namespace quorlane::params {

ParamSpecSpan param_rows_0_24(std::int32_t) { return {}; }

}  // namespace quorlane::params
