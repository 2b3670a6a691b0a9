#include "core/params/ParamRowGroups.h"

namespace quorlane::params {

ParamSpecSpan param_rows_51_80(std::int32_t) { return {}; }

}  // namespace quorlane::params
