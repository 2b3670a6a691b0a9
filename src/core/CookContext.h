#pragma once

namespace quorlane {

// What the evaluator hands every cook besides its inputs and parameters. The node framework
// passes it on unread; its members belong to the evaluator.
struct CookContext {};

}  // namespace quorlane
