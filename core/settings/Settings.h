#pragma once
// The settings record: one field per stored value, named by its key. Fields of keys
// that occur in several sections sit in a sub-record named after the section
// (Font.Size, PrintFont.Size, PrintMargin.Left). Strings are in the internal code
// page. The record is read by every part of the system and written only by the
// options sheet and the window-state code.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vel {

class ProfileStore;

struct FontSettings {
    std::string Name;
    int Size = 0;
    int CharSet = 0; // unsigned 8-bit
    int Style = 0;   // unsigned 16-bit: bits 0..14 weight, bit 15 italic
    bool operator==(const FontSettings& o) const {
        return Name == o.Name && Size == o.Size && CharSet == o.CharSet && Style == o.Style;
    }
    bool operator!=(const FontSettings& o) const { return !(*this == o); }
};

struct MarginSettings {
    int Left = 0, Right = 0, Top = 0, Bottom = 0;
    bool operator==(const MarginSettings& o) const {
        return Left == o.Left && Right == o.Right && Top == o.Top && Bottom == o.Bottom;
    }
};

// A font object the windows build from a font section; the record only holds it, so
// that accepting new font values can drop it and the next drawing builds it again.
struct FontObject {
    virtual ~FontObject() = default;
};

struct VelSettings {
    // Option: comparison of files
    int AnalyzeType = 0; // an AnalysisType as stored: AnalysisTypeOf gives the type
    int AccordingRatio = 0;
    int IdentifyTabSpace = 0;
    int IgnoreBlankLine = 0;
    int IgnoreLargeLetter = 0;
    int CheckMove = 0;
    int BinMode = 0;
    int BinSize = 0;
    int AreaStart = 0;
    int AreaEnd = 0;
    int LineStart1 = 0;
    int LineEnd1 = 0;
    int LineStart2 = 0;
    int LineEnd2 = 0;
    int ReadModeL = 0;
    int ReadModeR = 0;
    int ReturnModeL = 0;
    int ReturnModeR = 0;
    int CompReturnCode = 0;
    int IgnoreComment = 0;
    std::string CommentString;
    // Line filters: the list in its stored form (one entry a line, see LineFilters.h; in
    // the internal code page like every text here) and whether it is used.
    std::string LineFilters;
    int UseLineFilters = 0;
    std::string LocaleLang;
    int ReadFileBlockSize = 0;
    // Option: comparison of folders
    int CheckCompletely = 0;
    int CheckNestDir = 0;
    int FolderTree = 0; // the folder window shows the sub-folders' rows in a tree
    int CheckTimeStamp = 0;
    int ExtFilter = 0;
    // Option: paths, editor and recent list
    int CheckShow2PathsDlg = 0;
    std::string InitPath;
    std::string InitPath2;
    std::string EditorPath;
    int DontAdd2MRUfromFolder = 0;
    // Option: display and output
    int TabCount = 0;
    int GridOn = 0;
    int GridWidth = 0;
    int HSplit = 0;
    int HSyncScroll = 0;
    int FlickerOff = 0;
    int FileTitle = 0;
    int SaveVPos = 0;
    int LeftViewRatio = 0;
    int HScrollMax = 0;
    int LineNumWidth = 0;
    int OnlyDiff = 0;
    int FileSaveChars = 0;
    int DirSaveChars = 0;
    // Color (0x00BBGGRR)
    std::uint32_t Back = 0, Show = 0, Text = 0, Numb = 0, Same = 0, Def1 = 0, Def2 = 0, Move = 0,
                  None = 0, Book = 0, LSel = 0;
    // The changed characters inside a changed row, on either side.
    std::uint32_t Inline1 = 0, Inline2 = 0;
    // Option: the changed characters marked inside changed rows; the MDI area in tabs.
    int InlineDiff = 0;
    int TabbedWindows = 0;
    // Font, PrintFont, PrintMargin
    FontSettings Font;
    FontSettings PrintFont;
    MarginSettings PrintMargin;
    // FolderHeader: Header0..Header6
    int FolderHeader[7] = {0, 0, 0, 0, 0, 0, 0};
    // Pos (the record holds only these; the placement values go straight to the store)
    int Save = 0;
    int FileW = 0, FileH = 0, DirW = 0, DirH = 0;

    // Run-time companions (not stored as such).
    std::vector<std::string> ExtFilterList;
    int ReadBlockBytes = 0;
    // Built by the windows on first use from a const record: caches, not settings.
    mutable std::shared_ptr<FontObject> ViewFontObject;
    mutable std::shared_ptr<FontObject> PrintFontObject;
};

// The record as the defaults of an empty store leave it (both load phases run).
VelSettings DefaultSettings();

// The two load phases, in the order of the start-up sequence: the first before the
// main window exists, the second after it.
void LoadSettingsFirstPhase(ProfileStore& store, VelSettings& s);
void LoadSettingsSecondPhase(ProfileStore& store, VelSettings& s);
inline void LoadSettings(ProfileStore& store, VelSettings& s) {
    LoadSettingsFirstPhase(store, s);
    LoadSettingsSecondPhase(store, s);
}

// Writes what the options sheet edits.
void SaveOptions(ProfileStore& store, const VelSettings& s);

// Copies the values SaveOptions writes (the filter lists among them) from one record
// into another, leaving every other field of `to` as it was.
void CopySavedOptions(const VelSettings& from, VelSettings& to);

// The selected extension filter text, or "" for none.
std::string GetCurrentExtFilter(const VelSettings& s);

// The block size in bytes for a stored ReadFileBlockSize code.
int ReadBlockBytesFor(int code);

// What accepting the options sheet does to the record besides copying the values:
// repairs the column range and says which font objects must be built again.
struct AcceptResult {
    bool viewFontChanged = false;
    bool printFontChanged = false;
};
AcceptResult AcceptOptions(const VelSettings& before, VelSettings& after);

// Sets the field of a SECTION/NAME key as the store names it (Option/AnalyzeType,
// Font/Size, ExtFilter/List1), for the headless --set overrides. The value acts as if
// the store held it: ReadBlockBytes follows ReadFileBlockSize,
// an empty ListN ends the filter lists there. A colour may be given as 0xBBGGRR.
// Returns false, with the reason in `error`, when the key names no stored value, the
// value is not an integer within the key's range (SettingKey::minValue..maxValue), a
// list would leave a gap, or the key is IgnoreBlankLine (always off).
bool ApplySettingOverride(VelSettings& s, const std::string& sectionSlashName,
                          const std::string& value, std::string* error = nullptr);

// The checks that involve two keys, for a record after its overrides: a row range whose
// start lies after its end (an end of 0 means none). False, with the reason in `error`,
// for the first such range. A column range may be inverted: line equality defines it.
bool CheckSettingRanges(const VelSettings& s, std::string* error = nullptr);

} // namespace vel
