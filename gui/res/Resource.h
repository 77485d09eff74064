#pragma once
// Command, indicator and resource numbers. Menus, toolbar buttons and accelerators
// carry these ids; the handlers are found by them.

namespace vel {

// Resources
constexpr int IDR_MAINFRAME = 128; // menu, toolbar and accelerators with no comparison open
constexpr int IDR_FILETYPE = 129;  // the file comparison type and its menu
constexpr int IDR_DIRTYPE = 130;   // the folder comparison type and its menu

// Pop-up menu of the file panes
constexpr int IDR_FILE_POPUP = 137;

// Commands of the program
constexpr int ID_COMPARE_FILES = 32773;
constexpr int ID_COMPARE_FOLDERS = 32774;
constexpr int ID_SET_OPTION = 32775;
constexpr int ID_EDIT_FIRST = 32777;
constexpr int ID_EDIT_SECOND = 32778;
constexpr int ID_NEXT_CHANGE = 32780;
constexpr int ID_PREV_CHANGE = 32781;
constexpr int ID_FILE_TOP = 32782;
constexpr int ID_FILE_END = 32783;
constexpr int ID_COMPARE_LINES_POPUP = 32784;
constexpr int ID_EDIT_FILE_POPUP = 32790;
constexpr int ID_PREV_MARK = 32791;
constexpr int ID_NEXT_MARK = 32792;
constexpr int ID_SET_MARK_POPUP = 32793;
constexpr int ID_REFRESH = 32794;
constexpr int ID_BOOKMARK = 32795;
constexpr int ID_COMPARE_PROPERTIES = 32801;
constexpr int ID_ALWAYS_ON_TOP = 32803;
constexpr int ID_WINDOW_TABBED = 32850; // the MDI area as tabs (Option/TabbedWindows)
constexpr int ID_COMPARE_THIS_LINE = 32804;
constexpr int ID_ESCAPE = 32809;
constexpr int ID_JUMP_LINE = 32810;
constexpr int ID_CENTER_SPLITTER = 32813;
// Merging: copying changes across, saving the sides
constexpr int ID_COPY_TO_RIGHT = 32820;
constexpr int ID_COPY_TO_LEFT = 32821;
constexpr int ID_COPY_ALL_TO_RIGHT = 32822;
constexpr int ID_COPY_ALL_TO_LEFT = 32823;
constexpr int ID_SAVE_CHANGES = 32824;
constexpr int ID_SAVE_LEFT_AS = 32825;
constexpr int ID_SAVE_RIGHT_AS = 32826;
// Reading one side again in another read mode, for this window only: the submenus, and
// the first of the commands of each side (the read mode is id - first, 0..15)
constexpr int ID_RELOAD_LEFT_AS = 32900;
constexpr int ID_RELOAD_RIGHT_AS = 32901;
constexpr int ID_RELOAD_LEFT_AS_FIRST = 32910;
constexpr int ID_RELOAD_RIGHT_AS_FIRST = 32930;
// The folder window's tree
constexpr int ID_VIEW_FOLDER_TREE = 32860;   // Option/FolderTree
constexpr int ID_EXPAND_DIFFERENCES = 32861; // opens every folder holding a difference

// Commands of the folder panes' row pop-up menu (138)
constexpr int ID_DIR_PROPERTIES = 32784;
constexpr int ID_DIR_COMPARE_PATHS = 32787;
constexpr int ID_DIR_COMPARE_TO_OTHER = 32789;
constexpr int ID_DIR_EDIT_ENTRY = 32790;

// Status bar indicators (pane 1 shares its number with ID_ESCAPE)
constexpr int ID_INDICATOR_SAME = 32809;
constexpr int ID_INDICATOR_DEF1 = 32805;
constexpr int ID_INDICATOR_DEF2 = 32806;
constexpr int ID_INDICATOR_NONE = 32807;
constexpr int ID_INDICATOR_MOVE = 32808;
constexpr int ID_INDICATOR_STATE = 32796;
constexpr int ID_INDICATOR_READ = 32851; // what each side of a file comparison was read as
// The keys of a multiple-document window (Ctrl+F6, Ctrl+Tab and with Shift)
constexpr int ID_WINDOW_NEXT = 32852;
constexpr int ID_WINDOW_PREV = 32853;
// Find Previous (Shift+F3), beside the framework's Find and Repeat
constexpr int ID_EDIT_FIND_PREV = 32854;

// Commands of the framework
constexpr int ID_FILE_CLOSE = 57602;
constexpr int ID_FILE_SAVE = 57603;
constexpr int ID_FILE_PRINT_SETUP = 57606;
constexpr int ID_FILE_PRINT = 57607;
constexpr int ID_FILE_PRINT_PREVIEW = 57609;
constexpr int ID_FILE_MRU_FILE1 = 57616;
constexpr int ID_FILE_MRU_LAST = 57631;
constexpr int ID_EDIT_COPY = 57634;
constexpr int ID_EDIT_FIND = 57636;
constexpr int ID_EDIT_REPEAT = 57640;
constexpr int ID_EDIT_UNDO = 57643;
constexpr int ID_EDIT_REDO = 57644;
constexpr int ID_WINDOW_NEW = 57648;
constexpr int ID_WINDOW_ARRANGE = 57649;
constexpr int ID_WINDOW_CASCADE = 57650;
constexpr int ID_WINDOW_TILE_HORZ = 57651;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_VIEW_TOOLBAR = 59392;
constexpr int ID_VIEW_STATUS_BAR = 59393;

} // namespace vel
