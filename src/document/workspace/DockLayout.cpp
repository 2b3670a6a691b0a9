#include "document/workspace/DockLayout.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quorlane::workspace {
namespace {

// Section headers of the tool panels whose docks older layouts saved with a hidden tab bar.
constexpr std::string_view kToolPanelHeaders[] = {
    "[Window][Variables]",      "[Window][###BrushLibrary]", "[Window][###BrushStudio]",
    "[Window][###Swatches]",    "[Window][Application Log]", "[Window][Generation Log]",
};
constexpr std::string_view kHiddenTabBar = " HiddenTabBar=1";

struct Line {
    std::string text;  // without its line feed
    bool line_feed = false;
};

std::vector<Line> split_lines(const std::string& text) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back({text.substr(start), false});
            break;
        }
        lines.push_back({text.substr(start, end - start), true});
        start = end + 1;
    }
    return lines;
}

std::string join_lines(const std::vector<Line>& lines) {
    std::string text;
    for (const Line& line : lines) {
        text += line.text;
        if (line.line_feed) text.push_back('\n');
    }
    return text;
}

std::string_view without_leading_spaces(std::string_view line) {
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : line.substr(first);
}

// The hexadecimal number at the start of `digits`, up to the first other character.
std::optional<std::uint32_t> hex_at(std::string_view digits) {
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (error != std::errc() || end == digits.data()) return std::nullopt;
    return value;
}

bool is_stale_central_node(std::string_view line) {
    const std::string_view body = without_leading_spaces(line);
    return (body.starts_with("DockNode") || body.starts_with("DockSpace")) &&
           line.find("Parent=0x") != std::string_view::npos && line.find("CentralNode=1") != std::string_view::npos;
}

}  // namespace

bool restore_hidden_panel_tabs(std::string& layout) {
    std::vector<Line> lines = split_lines(layout);

    std::vector<std::uint32_t> dock_ids;
    bool in_tool_section = false;
    for (const Line& line : lines) {
        std::string_view text = line.text;
        if (text.ends_with('\r')) text.remove_suffix(1);
        if (text.starts_with('[')) {
            in_tool_section = std::find(std::begin(kToolPanelHeaders), std::end(kToolPanelHeaders), text) !=
                              std::end(kToolPanelHeaders);
            continue;
        }
        constexpr std::string_view kDockId = "DockId=0x";
        if (!in_tool_section || !text.starts_with(kDockId)) continue;
        const std::optional<std::uint32_t> id = hex_at(text.substr(kDockId.size()));
        if (id && *id != 0) dock_ids.push_back(*id);
    }
    if (dock_ids.empty()) return false;

    bool changed = false;
    for (Line& line : lines) {
        const std::string_view body = without_leading_spaces(line.text);
        if (!body.starts_with("DockNode ") && !body.starts_with("DockSpace ")) continue;
        constexpr std::string_view kId = "ID=0x";
        const std::size_t id_at = line.text.find(kId);
        const std::size_t hidden_at = line.text.find(kHiddenTabBar);
        if (id_at == std::string::npos || hidden_at == std::string::npos) continue;
        const std::optional<std::uint32_t> id = hex_at(std::string_view(line.text).substr(id_at + kId.size()));
        if (!id || std::find(dock_ids.begin(), dock_ids.end(), *id) == dock_ids.end()) continue;
        line.text.erase(hidden_at, kHiddenTabBar.size());
        changed = true;
    }
    if (changed) layout = join_lines(lines);
    return changed;
}

Result<DockLayoutCheck, std::string> check_workspace_dock_layout(const std::string& layout) {
    using Outcome = Result<DockLayoutCheck, std::string>;
    if (layout.find("[Docking][Data]") == std::string::npos)
        return Outcome::failure("its dock layout is missing the required [Docking][Data] section.");

    std::string repaired = layout;
    restore_hidden_panel_tabs(repaired);
    std::vector<Line> lines = split_lines(repaired);

    DockLayoutCheck check;
    if (std::any_of(lines.begin(), lines.end(), [](const Line& line) { return is_stale_central_node(line.text); })) {
        check.notes.push_back(
            "This workspace carries a stale central-node marker from an older Quorlane build, so a docked panel's "
            "area may look empty until you undock and redock something into it.");
    }
    std::erase_if(lines, [](const Line& line) {
        return line.text.starts_with("ViewportPos=") || line.text.starts_with("ViewportId=");
    });
    check.ini = join_lines(lines);
    return Outcome::success(std::move(check));
}

}  // namespace quorlane::workspace
