#include "document/workspace/DockLayout.h"

#include <string>

#include <gtest/gtest.h>

namespace quorlane::workspace {
namespace {

constexpr const char* kStaleNote =
    "This workspace carries a stale central-node marker from an older Quorlane build, so a docked panel's area may "
    "look empty until you undock and redock something into it.";

const std::string kVariablesDocked =
    "[Window][Variables]\n"
    "Pos=10,10\n"
    "DockId=0x0000000B,1\n"
    "\n"
    "[Docking][Data]\n"
    "DockSpace   ID=0x00000001 Window=0x1 Pos=0,0 Size=800,600 Split=X\n"
    "  DockNode  ID=0x0000000B Parent=0x00000001 SizeRef=200,600 HiddenTabBar=1 Selected=0x2\n"
    "  DockNode  ID=0x0000000C Parent=0x00000001 SizeRef=600,600 HiddenTabBar=1\n";

TEST(DockLayout, ToolPanelDocksGetTheirTabBarBack) {
    std::string layout = kVariablesDocked;
    EXPECT_TRUE(restore_hidden_panel_tabs(layout));
    std::string expected = kVariablesDocked;
    expected.erase(expected.find(" HiddenTabBar=1"), 15);
    EXPECT_EQ(layout, expected);
    EXPECT_FALSE(restore_hidden_panel_tabs(layout));
}

TEST(DockLayout, OtherDocksAndSectionsAreLeftAlone) {
    struct Case {
        const char* what;
        std::string layout;
    };
    const Case cases[] = {
        {"no tool panel section",
         "[Window][Preview]\nDockId=0x0000000B,1\n[Docking][Data]\nDockNode ID=0x0000000B HiddenTabBar=1\n"},
        {"dock id zero", "[Window][Variables]\nDockId=0x00000000,0\n[Docking][Data]\nDockNode ID=0x00000000 HiddenTabBar=1\n"},
        {"other dock", "[Window][Swatches###Swatches]\nDockId=0x5\n[Window][###Swatches]\nDockId=0xA\n"
                       "[Docking][Data]\nDockNode ID=0x5 HiddenTabBar=1\n"},
        {"indented dock id", "[Window][Variables]\n  DockId=0x5\n[Docking][Data]\nDockNode ID=0x5 HiddenTabBar=1\n"},
        {"no space before the key", "[Window][Variables]\nDockId=0x5\n[Docking][Data]\nDockNode ID=0x5 x=1,HiddenTabBar=1\n"},
        {"not a dock line", "[Window][Variables]\nDockId=0x5\n[Docking][Data]\nDockNodes ID=0x5 HiddenTabBar=1\n"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        std::string layout = c.layout;
        EXPECT_FALSE(restore_hidden_panel_tabs(layout)) << c.what;
        EXPECT_EQ(layout, c.layout) << c.what;
    }
}

TEST(DockLayout, EverySixToolPanelIsRecognised) {
    for (const char* header : {"[Window][Variables]", "[Window][###BrushLibrary]", "[Window][###BrushStudio]",
                               "[Window][###Swatches]", "[Window][Application Log]", "[Window][Generation Log]"}) {
        std::string layout = std::string(header) + "\r\nDockId=0xab\r\n[Docking][Data]\r\nDockSpace ID=0xAB HiddenTabBar=1\r\n";
        EXPECT_TRUE(restore_hidden_panel_tabs(layout)) << header;
        EXPECT_EQ(layout, std::string(header) + "\r\nDockId=0xab\r\n[Docking][Data]\r\nDockSpace ID=0xAB\r\n");
    }
}

TEST(DockLayout, CheckRefusesALayoutWithoutDockingData) {
    const auto checked = check_workspace_dock_layout("[Window][Preview]\nPos=0,0\n");
    ASSERT_FALSE(checked.value);
    EXPECT_EQ(*checked.error, "its dock layout is missing the required [Docking][Data] section.");
}

TEST(DockLayout, CheckRepairsTabsAndDropsViewportBindings) {
    const std::string layout =
        "[Window][Preview]\n"
        "Pos=0,0\n"
        "ViewportPos=100,100\n"
        "ViewportId=0x1234\n"
        "  ViewportPos=1,1\n"
        "\n" +
        kVariablesDocked + "ViewportId=0x9";
    const auto checked = check_workspace_dock_layout(layout);
    ASSERT_TRUE(checked.value);
    std::string expected_docks = kVariablesDocked;
    expected_docks.erase(expected_docks.find(" HiddenTabBar=1"), 15);
    EXPECT_EQ(checked.value->ini, "[Window][Preview]\nPos=0,0\n  ViewportPos=1,1\n\n" + expected_docks);
    EXPECT_TRUE(checked.value->notes.empty());

    const auto last_line = check_workspace_dock_layout("[Docking][Data]\nDockSpace ID=0x1");
    ASSERT_TRUE(last_line.value);
    EXPECT_EQ(last_line.value->ini, "[Docking][Data]\nDockSpace ID=0x1");
}

TEST(DockLayout, StaleCentralNodeMarkerAddsANote) {
    struct Case {
        std::string line;
        bool stale;
    };
    const Case cases[] = {
        {"    DockNode ID=0x2 Parent=0x1 CentralNode=1", true},
        {"DockSpace ID=0x2 Parent=0x1 CentralNode=1 HiddenTabBar=1", true},
        {"DockNode ID=0x2 CentralNode=1", false},
        {"DockNode ID=0x2 Parent=0x1 CentralNode=0", false},
        {"\tDockNode ID=0x2 Parent=0x1 CentralNode=1", false},
        {"Dock ID=0x2 Parent=0x1 CentralNode=1", false},
    };
    for (const Case& c : cases) {
        const auto checked = check_workspace_dock_layout("[Docking][Data]\n" + c.line + "\n");
        ASSERT_TRUE(checked.value) << c.line;
        EXPECT_EQ(checked.value->notes, c.stale ? std::vector<std::string>{kStaleNote} : std::vector<std::string>{})
            << c.line;
        EXPECT_EQ(checked.value->ini, "[Docking][Data]\n" + c.line + "\n") << c.line;
    }
}

}  // namespace
}  // namespace quorlane::workspace
