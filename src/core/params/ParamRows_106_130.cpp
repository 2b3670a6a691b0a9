#include "core/params/ParamRowGroups.h"

namespace quorlane::params {

ParamSpecSpan param_rows_106_130(std::int32_t) { return {}; }

}  // namespace quorlane::params
