#include "gui/options/OptPage1.h"

#include "core/Side.h"
#include "core/text/Encoding.h"

#include "core/settings/SettingKeys.h"
#include "core/settings/Settings.h"
#include "gui/framework/QtText.h"
#include "gui/options/ExtFilterEditDlg.h"
#include "gui/options/LineFilterEditDlg.h"
#include "gui/res/ControlIds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vel {
namespace {

// The up-down control beside a number: the up arrow is a change of -1 and the down
// arrow of +1, as the system's spin control reports them.
class CSpinButton : public QWidget {
public:
    CSpinButton(std::function<void(int)> step, QWidget* parent) : QWidget(parent) {
        setObjectName(ControlObjectName(IDC_RATIO_SPIN));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        for (auto [arrow, delta] : {std::pair{Qt::UpArrow, -1}, std::pair{Qt::DownArrow, 1}}) {
            auto* b = new QToolButton(this);
            b->setObjectName(delta < 0 ? QStringLiteral("up") : QStringLiteral("down"));
            b->setArrowType(arrow);
            b->setAutoRepeat(true);
            b->setFocusPolicy(Qt::NoFocus);
            b->setFixedSize(18, 11);
            connect(b, &QToolButton::clicked, this, [step, d = delta] { step(d); });
            layout->addWidget(b);
        }
    }
};

// Up and Down in the number box step it as the arrows do.
class CArrowKeys : public QObject {
public:
    CArrowKeys(std::function<void(int)> step, QObject* parent) : QObject(parent), step_(step) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                step_(key == Qt::Key_Up ? -1 : 1);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(int)> step_;
};

} // namespace

COptPage1::COptPage1(VelSettings& values, QWidget* parent) : COptPage(values, parent) {
    auto* analysis =
        DropList(IDC_ANALYZE_TYPE, {"Fine (normal)", "TopDown Search (fast)",
                                    "BottomUp Search (fast)", "Fine-2 (late)", "Fine-3 (late)"});
    auto* ratio = Edit(IDC_ACCORDING_RATIO, 40);
    auto step = [this](int delta) { OnDeltaPosSpin(delta); };
    auto* spin = new CSpinButton(step, this);
    ratio->installEventFilter(new CArrowKeys(step, ratio));
    auto* ignoreBlanks = Check(IDC_IDENTIFY_TAB_SPACE, "&Ignore TAB and SPACE");
    auto* blankLines = Check(IDC_IGNORE_BLANK_LINE, "Ignore Blank Lines");
    blankLines->setEnabled(false);
    auto* binary = Check(IDC_BIN_MODE, "&Binary Analysis");
    auto* binSize = DropList(IDC_BIN_SIZE, {"1", "2", "3", "4"});
    auto* moved = Check(IDC_CHECK_MOVE, "Include &Moved Line");
    auto* noCase = Check(IDC_IGNORE_LARGE_LETTER, "Compare No &Case");
    auto* rows = new QGridLayout;
    const PerSide<int> rowStarts{{IDC_LINE_START1, IDC_LINE_START2}};
    const PerSide<int> rowEnds{{IDC_LINE_END1, IDC_LINE_END2}};
    rows->addWidget(Text("Row Range(0:NONE) : "), 0, 0);
    for (Side side : kBothSides) {
        const bool left = side == Side::Left;
        const int row = static_cast<int>(SideIndex(side));
        QLineEdit* from = Edit(rowStarts[side]);
        QLineEdit* to = Edit(rowEnds[side]);
        rows->addWidget(Text(left ? "Left : " : "Right : "), row, 1);
        // Alt+F and Alt+T lead to the first row; the rows below are one Tab away.
        rows->addWidget(Text(left ? "&From : " : "From : ", from), row, 2);
        rows->addWidget(from, row, 3);
        rows->addWidget(Text(left ? "&To : " : "To : ", to), row, 4);
        rows->addWidget(to, row, 5);
    }
    QLineEdit* areaFrom = Edit(IDC_AREA_START);
    QLineEdit* areaTo = Edit(IDC_AREA_END);
    rows->addWidget(Text("Column Range(0:NONE) : "), 2, 0);
    rows->addWidget(Text("From : ", areaFrom), 2, 2);
    rows->addWidget(areaFrom, 2, 3);
    rows->addWidget(Text("To : ", areaTo), 2, 4);
    rows->addWidget(areaTo, 2, 5);
    rows->setColumnStretch(6, 1);
    // Both read modes, then both return codes: the order of the controls.
    const struct {
        PerSide<int> ids;
        std::vector<const char*> items;
    } modeRows[] = {{{{IDC_READ_MODE_L, IDC_READ_MODE_R}},
                     {std::begin(kReadModeNames), std::end(kReadModeNames)}},
                    {{{IDC_RETURN_MODE_L, IDC_RETURN_MODE_R}}, {"<Auto>", "CRLF", "CR", "LF"}}};
    auto* modes = new QGridLayout;
    for (int row = 0; row < 2; ++row) {
        for (Side side : kBothSides) {
            const int column = 1 + 2 * static_cast<int>(SideIndex(side));
            QComboBox* list = DropList(modeRows[row].ids[side], modeRows[row].items);
            modes->addWidget(Text(side == Side::Left ? "Left : " : "Right : ", list), row, column);
            modes->addWidget(list, row, column + 1);
        }
    }
    modes->addWidget(Text("MutiByte Mode :"), 0, 0);
    modes->addWidget(Text("Return Code : "), 1, 0);
    modes->setColumnStretch(5, 1);
    auto* compReturn =
        Check(IDC_COMP_RETURN_CODE,
              "Compare Return Co&de    ( Available On Both Return Code with <Auto>  )");
    auto* ignoreComment = Check(IDC_IGNORE_COMMENT, "I&gnore Comment");
    auto* comment = Edit(IDC_COMMENT_STRING, 160);
    auto* useLineFilters = Check(IDC_USE_LINE_FILTERS, "Use &line filters");
    auto* editLineFilters = Button(IDC_EDIT_LINE_FILTERS, "Edit...");
    auto* lineFilterCount = Text("");
    lineFilterCount->setObjectName(ControlObjectName(IDC_LINE_FILTER_COUNT));
    auto* completely = Check(IDC_CHECK_COMPLETELY,
                             "Completely Comparing Files by the Co&ntents (otherwize by the Size)");
    auto* nest = Check(IDC_CHECK_NEST_DIR, "Include &Sub-Folder");
    auto* tree = Check(IDC_FOLDER_TREE, "Show Sub-Folder Contents");
    auto* update = Check(IDC_CHECK_TIME_STAMP, "Check &Update Time");
    auto* create = Check(IDC_CHECK_CREATE_TIME, "Check Create Time");
    create->setEnabled(false);
    auto* filter = DropList(IDC_EXT_FILTER, {});
    filter->setMinimumWidth(200);
    auto* edit = Button(IDC_EDIT_EXT_FILTER, "Edit...");

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(Row({Text("&Analysis type : ", analysis), analysis, nullptr}));
    layout->addLayout(Row({Text("According &Ratio : ", ratio), ratio, spin, Text("%"),
                           Text("( Match in case of more than this. )"), nullptr}));
    layout->addLayout(Row({ignoreBlanks, blankLines, nullptr}));
    layout->addLayout(
        Row({binary, Text("(  Match Byte Size : ", binSize), binSize, Text(")"), nullptr}));
    layout->addLayout(Row({moved, noCase, nullptr}));
    layout->addLayout(rows);
    layout->addLayout(modes);
    layout->addWidget(compReturn);
    layout->addLayout(Row({ignoreComment, comment, nullptr}));
    layout->addWidget(Text("(You can use multi string, divied by \\n  as a separater )"));
    layout->addLayout(Row({useLineFilters, editLineFilters, lineFilterCount, nullptr}));
    layout->addWidget(completely);
    layout->addLayout(Row({nest, tree, update, create, nullptr}));
    layout->addLayout(Row({Text("File &Ext. Filter : ", filter), filter, edit, nullptr}));
    layout->addWidget(Text("( use semicolon ;  as a separater )"));
    layout->addStretch();

    // A click flips the page's own flag and enables the dependent controls at once.
    connect(binary, &QCheckBox::clicked, this, [this] {
        EnableBinSize = !EnableBinSize;
        ApplyEnabling();
    });
    connect(ignoreComment, &QCheckBox::clicked, this, [this] {
        EnableComment = !EnableComment;
        ApplyEnabling();
    });
    connect(ignoreBlanks, &QCheckBox::clicked, this, [this] {
        EnableColumnRange = !EnableColumnRange;
        ApplyEnabling();
    });
    connect(edit, &QPushButton::clicked, this, [this] { OnEditFilter(); });
    connect(editLineFilters, &QPushButton::clicked, this, [this] { OnEditLineFilters(); });
}

QString COptPage1::Caption() const {
    return VelTr("Comparing");
}

void COptPage1::DoDataExchange(CDataExchange& dx) {
    DDX_CBIndex(dx, Control<QComboBox>(IDC_ANALYZE_TYPE), s_.AnalyzeType);
    Number(dx, IDC_ACCORDING_RATIO, s_.AccordingRatio, NumberKind::Unsigned, "Option",
           "AccordingRatio");
    DDX_Check(dx, Control<QCheckBox>(IDC_IDENTIFY_TAB_SPACE), s_.IdentifyTabSpace);
    DDX_Check(dx, Control<QCheckBox>(IDC_IGNORE_BLANK_LINE), s_.IgnoreBlankLine);
    DDX_Check(dx, Control<QCheckBox>(IDC_BIN_MODE), s_.BinMode);
    DDX_CBIndex(dx, Control<QComboBox>(IDC_BIN_SIZE), s_.BinSize);
    DDX_Check(dx, Control<QCheckBox>(IDC_CHECK_MOVE), s_.CheckMove);
    DDX_Check(dx, Control<QCheckBox>(IDC_IGNORE_LARGE_LETTER), s_.IgnoreLargeLetter);
    Number(dx, IDC_LINE_START1, s_.LineStart1, NumberKind::Signed, "Option", "LineStart1");
    Number(dx, IDC_LINE_END1, s_.LineEnd1, NumberKind::Signed, "Option", "LineEnd1");
    Number(dx, IDC_LINE_START2, s_.LineStart2, NumberKind::Signed, "Option", "LineStart2");
    Number(dx, IDC_LINE_END2, s_.LineEnd2, NumberKind::Signed, "Option", "LineEnd2");
    Number(dx, IDC_AREA_START, s_.AreaStart, NumberKind::Unsigned, "Option", "AreaStart");
    Number(dx, IDC_AREA_END, s_.AreaEnd, NumberKind::Unsigned, "Option", "AreaEnd");
    DDX_CBIndex(dx, Control<QComboBox>(IDC_READ_MODE_L), s_.ReadModeL);
    DDX_CBIndex(dx, Control<QComboBox>(IDC_READ_MODE_R), s_.ReadModeR);
    DDX_CBIndex(dx, Control<QComboBox>(IDC_RETURN_MODE_L), s_.ReturnModeL);
    DDX_CBIndex(dx, Control<QComboBox>(IDC_RETURN_MODE_R), s_.ReturnModeR);
    DDX_Check(dx, Control<QCheckBox>(IDC_COMP_RETURN_CODE), s_.CompReturnCode);
    DDX_Check(dx, Control<QCheckBox>(IDC_IGNORE_COMMENT), s_.IgnoreComment);
    DDX_Text(dx, Control<QLineEdit>(IDC_COMMENT_STRING), s_.CommentString, 32767);
    DDX_Check(dx, Control<QCheckBox>(IDC_USE_LINE_FILTERS), s_.UseLineFilters);
    if (dx.m_bSaveAndValidate)
        CheckLineFiltersInForce(dx);
    else
        ShowLineFilterCount();
    DDX_Check(dx, Control<QCheckBox>(IDC_CHECK_COMPLETELY), s_.CheckCompletely);
    DDX_Check(dx, Control<QCheckBox>(IDC_CHECK_NEST_DIR), s_.CheckNestDir);
    DDX_Check(dx, Control<QCheckBox>(IDC_FOLDER_TREE), s_.FolderTree);
    DDX_Check(dx, Control<QCheckBox>(IDC_CHECK_TIME_STAMP), s_.CheckTimeStamp);
    int createTime = 0; // bound to no setting
    DDX_Check(dx, Control<QCheckBox>(IDC_CHECK_CREATE_TIME), createTime);
    if (!dx.m_bSaveAndValidate)
        FillFilterList();
    DDX_CBIndex(dx, Control<QComboBox>(IDC_EXT_FILTER), s_.ExtFilter);
    if (dx.failed)
        return;
    EnableBinSize = Control<QCheckBox>(IDC_BIN_MODE)->isChecked();
    EnableComment = Control<QCheckBox>(IDC_IGNORE_COMMENT)->isChecked();
    EnableColumnRange = !Control<QCheckBox>(IDC_IDENTIFY_TAB_SPACE)->isChecked();
    ApplyEnabling();
}

void COptPage1::ApplyEnabling() {
    Control<QComboBox>(IDC_BIN_SIZE)->setEnabled(EnableBinSize);
    Control<QLineEdit>(IDC_COMMENT_STRING)->setEnabled(EnableComment);
    Control<QLineEdit>(IDC_AREA_START)->setEnabled(EnableColumnRange);
    Control<QLineEdit>(IDC_AREA_END)->setEnabled(EnableColumnRange);
}

void COptPage1::FillFilterList() {
    auto* list = Control<QComboBox>(IDC_EXT_FILTER);
    list->clear();
    for (const std::string& l : s_.ExtFilterList)
        list->addItem(ToQt(l));
    list->setCurrentIndex(-1);
}

void COptPage1::ShowLineFilterCount() {
    Control<QLabel>(IDC_LINE_FILTER_COUNT)
        ->setText(
            VelTr("( filters in the list : %1 )").arg(LineFiltersOfSetting(s_.LineFilters).size()));
}

void COptPage1::CheckLineFiltersInForce(CDataExchange& dx) {
    // A list edited outside the window (the settings file, --set) is checked too before
    // it is switched on: a comparison never runs with part of the filters.
    if (dx.failed || !s_.UseLineFilters)
        return;
    const std::vector<LineFilter> filters = LineFiltersOfSetting(s_.LineFilters);
    if (const std::optional<LineFilterError> error = CheckLineFilters(filters))
        FailExchange(dx, Control<QPushButton>(IDC_EDIT_LINE_FILTERS),
                     LineFilterErrorText(*error, filters));
}

void COptPage1::OnEditLineFilters() {
    CLineFilterEditDlg editor(this);
    editor.Filters = LineFiltersOfSetting(s_.LineFilters);
    const bool ok = runLineFilterEditor ? (editor.OnInitDialog(), runLineFilterEditor(editor))
                                        : editor.DoModal() == QDialog::Accepted;
    if (!ok)
        return;
    s_.LineFilters = LineFiltersSetting(editor.Filters);
    ShowLineFilterCount();
}

void COptPage1::OnDeltaPosSpin(int delta) {
    QLineEdit* edit = Control<QLineEdit>(IDC_ACCORDING_RATIO);
    // The number as the system reads a box: leading digits after an optional sign, 0
    // when there are none.
    const QString t = edit->text().trimmed();
    int end = (t.startsWith('-') || t.startsWith('+')) ? 1 : 0;
    while (end < t.size() && t[end].isDigit() && end < 11)
        ++end;
    const long long value = t.left(end).toLongLong() + (delta > 0 ? -1 : 1);
    if (value >= 0 && value <= 100)
        edit->setText(QString::number(value));
}

void COptPage1::OnEditFilter() {
    std::vector<std::string>& lists = s_.ExtFilterList;
    CExtFilterEditDlg editor(this);
    for (std::size_t i = 1; i < lists.size(); ++i)
        editor.FilterText += lists[i] + "\r\n";
    // List 0 stays first and the store holds 32 lists: the editor fills the rest.
    editor.MaxLines = kMaxExtFilterLists - (lists.empty() ? 0 : 1);
    const bool ok = runFilterEditor ? (editor.OnInitDialog(), runFilterEditor(editor))
                                    : editor.DoModal() == QDialog::Accepted;
    if (!ok)
        return;
    std::vector<std::string> result;
    if (!lists.empty())
        result.push_back(lists[0]);
    result.insert(result.end(), editor.FilterLines.begin(), editor.FilterLines.end());
    lists = std::move(result);
    FillFilterList();
    s_.ExtFilter = -1;
}

} // namespace vel
