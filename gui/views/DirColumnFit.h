#pragma once
// The widths of the folder panes' columns when the user has stored none: each column as
// wide as its title and its texts need, within the pane. Only the Name column gives way
// when they do not all fit, down to the width it has by default; a column whose stored
// width is given keeps it.

#include <array>

class QFontMetrics;

namespace vel {

class DirRowsModel;

inline constexpr int kFolderColumns = 7;
using FolderColumnWidths = std::array<int, kFolderColumns>;
// A column whose width the store holds: the stored width stands.
using FolderColumnsStored = std::array<bool, kFolderColumns>;

// What each column of a pane needs for its title and for the texts of its rows (the
// rows sampled: every name, the first rows of the other columns, whose texts have
// the same form down the list). In tree mode a name needs its indent and expander too,
// which grow with the depth in steps of the row height.
FolderColumnWidths MeasureFolderColumns(const DirRowsModel& rows, const QFontMetrics& cells,
                                        const QFontMetrics& titles, int rowHeight);

// The widths to use: `stored` columns keep `current`, a column the settings hide by
// default (width 0) stays hidden, the others take `needed`, the Name column shrunk as
// far as `nameFloor` when the total passes `room`.
FolderColumnWidths FitFolderColumns(const FolderColumnWidths& needed,
                                    const FolderColumnWidths& current,
                                    const FolderColumnsStored& stored, int room, int nameFloor);

} // namespace vel
