#include "gui/frames/MainMenus.h"

#include "core/text/Encoding.h"
#include "gui/res/Resource.h"

namespace vel {
namespace {

const MenuItemSpec kSep{0, nullptr};

std::vector<MenuItemSpec> FileMenu(bool withDocument) {
    std::vector<MenuItemSpec> items{{ID_COMPARE_FOLDERS, "Compare Fol&ders..."},
                                    {ID_COMPARE_FILES, "Compare &Files..."}};
    if (withDocument)
        items.insert(items.end(), {{ID_FILE_CLOSE, "&Close"},
                                   kSep,
                                   {ID_FILE_PRINT, "&Print...\tCtrl+P"},
                                   {ID_FILE_PRINT_PREVIEW, "Pre&view Print"}});
    else
        items.push_back(kSep);
    items.push_back({ID_FILE_PRINT_SETUP, "Set Printe&r"});
    if (withDocument)
        items.insert(items.end(), {kSep, {ID_FILE_SAVE, "&Save Results To File...\tCtrl+S"}});
    items.insert(items.end(),
                 {kSep, {ID_FILE_MRU_FILE1, "Recent File Lists"}, kSep, {ID_APP_EXIT, "&Exit"}});
    return items;
}

const PopupSpec kOptionMenu{"&Option", {{ID_SET_OPTION, "Set &Option..."}}};
const PopupSpec kHelpMenu{
    "&Help", {{ID_ALWAYS_ON_TOP, "Always On &Top"}, kSep, {ID_APP_ABOUT, "&About..."}}};
const PopupSpec kWindowMenu{"&Window",
                            {{ID_WINDOW_NEW, "&New Window"},
                             {ID_WINDOW_CASCADE, "&Cascade Window"},
                             {ID_WINDOW_TILE_HORZ, "&Tile Window"},
                             {ID_WINDOW_TABBED, "Ta&bbed Windows"},
                             {ID_WINDOW_ARRANGE, "&Arrange Icon"},
                             kSep,
                             {ID_CENTER_SPLITTER, "Center Splitter"}}};

} // namespace

std::vector<MenuItemSpec> ReadModeItems(int firstId) {
    std::vector<MenuItemSpec> items;
    for (int mode = 0; mode <= kReadModeLast; ++mode)
        items.push_back({firstId + mode, kReadModeNames[mode]});
    return items;
}

namespace {

std::vector<PopupSpec> MainMenu() {
    return {{"&File", FileMenu(false)},
            {"&View", {{ID_VIEW_TOOLBAR, "&ToolBar"}, {ID_VIEW_STATUS_BAR, "&StatusBar"}}},
            kOptionMenu,
            kHelpMenu};
}

std::vector<PopupSpec> FileTypeMenu() {
    return {{"&File", FileMenu(true)},
            {"&View",
             {{ID_VIEW_TOOLBAR, "&ToolBar"},
              {ID_VIEW_STATUS_BAR, "&StatusBar"},
              kSep,
              {ID_PREV_CHANGE, "&Prev. Change\tF7"},
              {ID_NEXT_CHANGE, "&Next Change\tF8"},
              kSep,
              {ID_BOOKMARK, "Book&Mark at Visible Top Line\tCtrl+F2"},
              {ID_PREV_MARK, "Prev. Mark\tShift+F2"},
              {ID_NEXT_MARK, "Next Mark\tF2"},
              kSep,
              {ID_FILE_TOP, "File Top\tCtrl+Home"},
              {ID_JUMP_LINE, "&Jump Line\tCtrl+G"},
              {ID_FILE_END, "File End\tCtrl+End"},
              kSep,
              {ID_COMPARE_PROPERTIES, "&Compare Properties..."},
              kSep,
              {ID_RELOAD_LEFT_AS, "Reload &Left As", ReadModeItems(ID_RELOAD_LEFT_AS_FIRST)},
              {ID_RELOAD_RIGHT_AS, "Reload Ri&ght As", ReadModeItems(ID_RELOAD_RIGHT_AS_FIRST)},
              {ID_REFRESH, "&Refresh View(Compare Again)\tF5"}}},
            {"&Edit",
             {{ID_EDIT_FIRST, "Edit &First File (Left View)"},
              {ID_EDIT_SECOND, "Edit &Second File (Right View)"},
              kSep,
              {ID_EDIT_COPY, "&Copy\tCtrl+C"},
              kSep,
              {ID_EDIT_FIND, "Fin&d...\tCtrl+F"},
              {ID_EDIT_REPEAT, "Find &Next\tF3"},
              {ID_EDIT_FIND_PREV, "Find &Previous\tShift+F3"},
              kSep,
              {ID_EDIT_UNDO, "&Undo\tCtrl+Z"},
              {ID_EDIT_REDO, "&Redo\tCtrl+Y"},
              kSep,
              {ID_COPY_TO_RIGHT, "Copy to R&ight\tAlt+Right"},
              {ID_COPY_TO_LEFT, "Copy to &Left\tAlt+Left"},
              {ID_COPY_ALL_TO_RIGHT, "Copy &All to Right"},
              {ID_COPY_ALL_TO_LEFT, "Copy All &to Left"},
              kSep,
              {ID_SAVE_CHANGES, "Sa&ve Changes\tCtrl+Shift+S"},
              {ID_SAVE_LEFT_AS, "Save L&eft As..."},
              {ID_SAVE_RIGHT_AS, "Save Rig&ht As..."}}},
            kOptionMenu,
            kWindowMenu,
            kHelpMenu};
}

std::vector<PopupSpec> DirTypeMenu() {
    return {{"&File", FileMenu(true)},
            {"&View",
             {{ID_VIEW_TOOLBAR, "&ToolBar"},
              {ID_VIEW_STATUS_BAR, "&StatusBar"},
              kSep,
              {ID_PREV_CHANGE, "Prev. Change\tF7"},
              {ID_NEXT_CHANGE, "Next Change\tF8"},
              kSep,
              {ID_FILE_TOP, "Folder Top\tCtrl+Home"},
              {ID_FILE_END, "Folder End\tCtrl+End"},
              kSep,
              {ID_VIEW_FOLDER_TREE, "Show Sub-Folder Contents"},
              {ID_EXPAND_DIFFERENCES, "Expand Differences"},
              kSep,
              {ID_COMPARE_PROPERTIES, "&Compare Properties..."},
              kSep,
              {ID_REFRESH, "&Refresh View(Compare Again)\tF5"}}},
            {"&Edit",
             {{ID_EDIT_FIRST, "Edit &First Folder (Left View)"},
              {ID_EDIT_SECOND, "Edit &Second Folder (Right View)"},
              kSep,
              {ID_EDIT_COPY, "&Copy\tCtrl+C"}}},
            kOptionMenu,
            kWindowMenu,
            kHelpMenu};
}

} // namespace

const std::vector<PopupSpec>& MenuSpec(int resourceId) {
    static const std::vector<PopupSpec> main = MainMenu();
    static const std::vector<PopupSpec> file = FileTypeMenu();
    static const std::vector<PopupSpec> dir = DirTypeMenu();
    return resourceId == IDR_FILETYPE ? file : resourceId == IDR_DIRTYPE ? dir : main;
}

const std::vector<AccelSpec>& AcceleratorTable() {
    static const std::vector<AccelSpec> table{
        {ID_EDIT_COPY, QKeySequence(Qt::CTRL | Qt::Key_C)},
        {ID_JUMP_LINE, QKeySequence(Qt::CTRL | Qt::Key_G)},
        {ID_EDIT_FIND, QKeySequence(Qt::CTRL | Qt::Key_F)},
        {ID_EDIT_REPEAT, QKeySequence(Qt::Key_F3)},
        {ID_EDIT_FIND_PREV, QKeySequence(Qt::SHIFT | Qt::Key_F3)},
        {ID_FILE_PRINT, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {ID_FILE_SAVE, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {ID_SAVE_CHANGES, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {ID_EDIT_UNDO, QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {ID_EDIT_REDO, QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {ID_EDIT_REDO, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        {ID_COPY_TO_RIGHT, QKeySequence(Qt::ALT | Qt::Key_Right)},
        {ID_COPY_TO_LEFT, QKeySequence(Qt::ALT | Qt::Key_Left)},
        {ID_FILE_END, QKeySequence(Qt::Key_End)},
        {ID_FILE_END, QKeySequence(Qt::CTRL | Qt::Key_End)},
        {ID_ESCAPE, QKeySequence(Qt::Key_Escape)},
        {ID_NEXT_MARK, QKeySequence(Qt::Key_F2)},
        {ID_BOOKMARK, QKeySequence(Qt::CTRL | Qt::Key_F2)},
        {ID_PREV_MARK, QKeySequence(Qt::SHIFT | Qt::Key_F2)},
        {ID_NEXT_CHANGE, QKeySequence(Qt::Key_F4)},
        {ID_PREV_CHANGE, QKeySequence(Qt::SHIFT | Qt::Key_F4)},
        {ID_REFRESH, QKeySequence(Qt::Key_F5)},
        {ID_PREV_CHANGE, QKeySequence(Qt::Key_F7)},
        {ID_NEXT_CHANGE, QKeySequence(Qt::Key_F8)},
        {ID_FILE_TOP, QKeySequence(Qt::Key_Home)},
        {ID_FILE_TOP, QKeySequence(Qt::CTRL | Qt::Key_Home)},
        // What a multiple-document window's system menu gives every child window.
        {ID_FILE_CLOSE, QKeySequence(Qt::CTRL | Qt::Key_F4)},
        {ID_FILE_CLOSE, QKeySequence(Qt::CTRL | Qt::Key_W)},
        {ID_WINDOW_NEXT, QKeySequence(Qt::CTRL | Qt::Key_F6)},
        {ID_WINDOW_NEXT, QKeySequence(Qt::CTRL | Qt::Key_Tab)},
        {ID_WINDOW_PREV, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6)},
        {ID_WINDOW_PREV, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)},
    };
    return table;
}

const std::vector<ToolButtonSpec>& ToolbarSpec() {
    static const std::vector<ToolButtonSpec> buttons{
        {ID_COMPARE_FOLDERS, "compare_folders", "Compare Folders"},
        {ID_COMPARE_FILES, "compare_files", "Compare Files"},
        {0, nullptr, nullptr},
        {ID_BOOKMARK, "bookmark", "BookMark"},
        {ID_PREV_MARK, "prev_mark", "Prev. Mark"},
        {ID_NEXT_MARK, "next_mark", "Next Mark"},
        {0, nullptr, nullptr},
        {ID_REFRESH, "refresh", "Refresh(ReCompare)"},
        {0, nullptr, nullptr},
        {ID_PREV_CHANGE, "prev_change", "Prev. Change"},
        {ID_NEXT_CHANGE, "next_change", "Next Change"},
        {0, nullptr, nullptr},
        {ID_COPY_TO_RIGHT, "copy_to_right", "Copy to Right"},
        {ID_COPY_TO_LEFT, "copy_to_left", "Copy to Left"},
        {ID_EDIT_UNDO, "undo", "Undo"},
        {ID_EDIT_REDO, "redo", "Redo"},
        {ID_SAVE_CHANGES, "save_changes", "Save Changes"},
        {0, nullptr, nullptr},
        {ID_SET_OPTION, "option", "Option"},
        {0, nullptr, nullptr},
        {ID_CENTER_SPLITTER, "center_splitter", "Center Splitter"},
        {0, nullptr, nullptr},
        {ID_APP_ABOUT, "about", "About"},
    };
    return buttons;
}

} // namespace vel
