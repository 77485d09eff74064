#pragma once
// The menus (128 with no comparison open, 129 for a file comparison, 130 for a folder
// comparison), the accelerator table 128 and the toolbar 128, as tables of ids and
// English texts.

#include <QKeySequence>

#include <vector>

namespace vel {

struct MenuItemSpec {
    int id; // 0: separator
    const char* text;
    std::vector<MenuItemSpec> items = {}; // the items of a submenu
};

// The read modes as commands from `firstId` on (firstId + mode).
std::vector<MenuItemSpec> ReadModeItems(int firstId);

struct PopupSpec {
    const char* title;
    std::vector<MenuItemSpec> items;
};

struct AccelSpec {
    int id;
    QKeySequence key;
};

struct ToolButtonSpec {
    int id; // 0: gap
    const char* icon;
    const char* tip;
};

const std::vector<PopupSpec>& MenuSpec(int resourceId);
const std::vector<AccelSpec>& AcceleratorTable();
const std::vector<ToolButtonSpec>& ToolbarSpec();

} // namespace vel
