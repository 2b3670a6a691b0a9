#pragma once

// Preparing a dock layout (the UI's settings text, "[Window][...]" and "[Docking][Data]"
// sections) that was exported on another machine or by an older build.

#include <string>
#include <vector>

#include "core/base/Result.h"

namespace quorlane::workspace {

struct DockLayoutCheck {
    std::string ini;                 // the prepared layout
    std::vector<std::string> notes;  // remarks for the user
};

// Refuses a layout without "[Docking][Data]"; otherwise shows the hidden tab bars of the tool
// panels again, notes a stale central-node marker and drops the "ViewportPos=" and "ViewportId="
// lines of the exporting machine.
Result<DockLayoutCheck, std::string> check_workspace_dock_layout(const std::string& layout);

// Removes " HiddenTabBar=1" from the dock nodes that hold one of the six tool panels (Variables,
// Brush Library, Brush Studio, Swatches, Application Log, Generation Log). True when it changed
// anything.
bool restore_hidden_panel_tabs(std::string& layout);

}  // namespace quorlane::workspace
