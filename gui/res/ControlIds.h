#pragma once
// Control numbers of the dialogs, beside the command numbers of Resource.h. Each page
// of the options sheet is a dialog of its own, so a number may name another control
// on another page; a control is found on its page (COptPage::Control) by the number.
// Rows of controls that a page builds from a table (the colours of "Design", the
// sides and counters of Compare Properties) keep their numbers in that table.

namespace vel {

// Options page "Comparing" (dialog 103)
constexpr int IDC_ANALYZE_TYPE = 1040;
constexpr int IDC_ACCORDING_RATIO = 1057;
constexpr int IDC_RATIO_SPIN = 1056;
constexpr int IDC_IDENTIFY_TAB_SPACE = 1041;
constexpr int IDC_IGNORE_BLANK_LINE = 1001;
constexpr int IDC_BIN_MODE = 1015;
constexpr int IDC_BIN_SIZE = 1039;
constexpr int IDC_CHECK_MOVE = 1017;
constexpr int IDC_IGNORE_LARGE_LETTER = 1002;
constexpr int IDC_LINE_START1 = 1054;
constexpr int IDC_LINE_END1 = 1055;
constexpr int IDC_LINE_START2 = 1058;
constexpr int IDC_LINE_END2 = 1059;
constexpr int IDC_AREA_START = 1050;
constexpr int IDC_AREA_END = 1051;
constexpr int IDC_READ_MODE_L = 1042;
constexpr int IDC_READ_MODE_R = 1043;
constexpr int IDC_RETURN_MODE_L = 1047;
constexpr int IDC_RETURN_MODE_R = 1048;
constexpr int IDC_COMP_RETURN_CODE = 1064;
constexpr int IDC_IGNORE_COMMENT = 1052;
constexpr int IDC_COMMENT_STRING = 1053;
constexpr int IDC_CHECK_COMPLETELY = 1036;
constexpr int IDC_CHECK_NEST_DIR = 1037;
constexpr int IDC_FOLDER_TREE = 1090; // Option/FolderTree
constexpr int IDC_CHECK_TIME_STAMP = 1038;
constexpr int IDC_CHECK_CREATE_TIME = 1046;
constexpr int IDC_EXT_FILTER = 1044;
constexpr int IDC_EDIT_EXT_FILTER = 1045;
constexpr int IDC_USE_LINE_FILTERS = 1091;  // Option/UseLineFilters
constexpr int IDC_EDIT_LINE_FILTERS = 1092; // opens the line filter editor
constexpr int IDC_LINE_FILTER_COUNT = 1093; // the number of entries in the list

// Options page "Path" (dialog 104)
constexpr int IDC_SHOW_2PATHS_DLG = 1042;
constexpr int IDC_INIT_PATH = 1006;
constexpr int IDC_INIT_PATH_REF = 1008;
constexpr int IDC_INIT_PATH2 = 1010;
constexpr int IDC_INIT_PATH2_REF = 1011;
constexpr int IDC_EDITOR_PATH = 1007;
constexpr int IDC_EDITOR_PATH_REF = 1009;
constexpr int IDC_DONT_ADD_MRU_FROM_FOLDER = 1043;

// Options page "Design" (dialog 105)
constexpr int IDC_INIT_COLORS = 1014;
constexpr int IDC_TAB_COUNT = 1043;
constexpr int IDC_GRID_ON = 1051;
constexpr int IDC_GRID_WIDTH = 1044;
constexpr int IDC_INLINE_DIFF = 1074;

// The font group of "Design" and "Print Out/Save"
constexpr int IDC_FONT_INIT = 1030;
constexpr int IDC_FONT_REF = 1031;
constexpr int IDC_FONT_NAME = 1032;
constexpr int IDC_FONT_SIZE = 1033;
constexpr int IDC_FONT_SAMPLE = 1034;

// Options page "Window" (dialog 106)
constexpr int IDC_SAVE_POS = 1038;
constexpr int IDC_HSPLIT = 1040;
constexpr int IDC_HSYNC_SCROLL = 1041;
constexpr int IDC_FLICKER_OFF = 1042;
constexpr int IDC_FILE_TITLE = 1043;
constexpr int IDC_SAVE_VPOS = 1044;

// Options page "Print Out/Save" (dialog 134)
constexpr int IDC_MARGIN_LEFT = 1040;
constexpr int IDC_MARGIN_RIGHT = 1041;
constexpr int IDC_MARGIN_TOP = 1042;
constexpr int IDC_MARGIN_BOTTOM = 1043;
constexpr int IDC_INIT_MARGIN = 1034;
constexpr int IDC_ONLY_DIFF = 1047;
constexpr int IDC_FILE_SAVE_CHARS = 1058;

// The extension filter editor
constexpr int IDC_EXT_FILTER_TEXT = 1046;

// The line filter editor
constexpr int IDC_LINE_FILTER_LIST = 1100;
constexpr int IDC_LINE_FILTER_KIND = 1101;
constexpr int IDC_LINE_FILTER_PATTERN = 1102;
constexpr int IDC_LINE_FILTER_ADD = 1103;
constexpr int IDC_LINE_FILTER_REMOVE = 1104;
constexpr int IDC_LINE_FILTER_UP = 1105;
constexpr int IDC_LINE_FILTER_DOWN = 1106;

// Compare Properties (dialog 132)
constexpr int IDC_PROP_NAME = 1035;
constexpr int IDC_PROP_FILE_TYPE = 1021;
constexpr int IDC_PROP_FOLDER1 = 1033;
constexpr int IDC_PROP_FOLDER2 = 1034;

} // namespace vel
