#include "gui/options/OptPage1.h"

#include "core/settings/SettingKeys.h"
#include "core/settings/Settings.h"
#include "gui/framework/QtText.h"
#include "gui/options/ExtFilterEditDlg.h"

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
        setObjectName(QStringLiteral("c1056"));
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
    auto* analysis = DropList(1040, {"Fine (normal)", "TopDown Search (fast)",
                                     "BottomUp Search (fast)", "Fine-2 (late)", "Fine-3 (late)"});
    auto* ratio = Edit(1057, 40);
    auto step = [this](int delta) { OnDeltaPosSpin(delta); };
    auto* spin = new CSpinButton(step, this);
    ratio->installEventFilter(new CArrowKeys(step, ratio));
    auto* ignoreBlanks = Check(1041, "&Ignore TAB and SPACE");
    auto* blankLines = Check(1001, "Ignore Blank Lines");
    blankLines->setEnabled(false);
    auto* binary = Check(1015, "&Binary Analysis");
    auto* binSize = DropList(1039, {"1", "2", "3", "4"});
    auto* moved = Check(1017, "Include &Moved Line");
    auto* noCase = Check(1002, "Compare No &Case");
    auto* rows = new QGridLayout;
    const int rowEdits[2][2] = {{1054, 1055}, {1058, 1059}};
    rows->addWidget(Text("Row Range(0:NONE) : "), 0, 0);
    for (int side = 0; side < 2; ++side) {
        QLineEdit* from = Edit(rowEdits[side][0]);
        QLineEdit* to = Edit(rowEdits[side][1]);
        rows->addWidget(Text(side == 0 ? "Left : " : "Right : "), side, 1);
        rows->addWidget(Text("&From : ", from), side, 2);
        rows->addWidget(from, side, 3);
        rows->addWidget(Text("&To : ", to), side, 4);
        rows->addWidget(to, side, 5);
    }
    QLineEdit* areaFrom = Edit(1050);
    QLineEdit* areaTo = Edit(1051);
    rows->addWidget(Text("Column Range(0:NONE) : "), 2, 0);
    rows->addWidget(Text("&From : ", areaFrom), 2, 2);
    rows->addWidget(areaFrom, 2, 3);
    rows->addWidget(Text("&To : ", areaTo), 2, 4);
    rows->addWidget(areaTo, 2, 5);
    rows->setColumnStretch(6, 1);
    // Both read modes, then both return codes: the order of the controls.
    const struct {
        int ids[2];
        std::vector<const char*> items;
    } modeRows[] = {{{1042, 1043}, {"SJIS", "EUC", "JIS", "Unicode", "UTF-8", "<Auto>"}},
                    {{1047, 1048}, {"<Auto>", "CRLF", "CR", "LF"}}};
    auto* modes = new QGridLayout;
    for (int row = 0; row < 2; ++row) {
        for (int side = 0; side < 2; ++side) {
            QComboBox* list = DropList(modeRows[row].ids[side], modeRows[row].items);
            modes->addWidget(Text(side == 0 ? "Left : " : "Right : ", list), row, 1 + side * 2);
            modes->addWidget(list, row, 2 + side * 2);
        }
    }
    modes->addWidget(Text("MutiByte Mode :"), 0, 0);
    modes->addWidget(Text("Return Code : "), 1, 0);
    modes->setColumnStretch(5, 1);
    auto* compReturn =
        Check(1064, "Compare &Return Code    ( Available On Both Return Code with <Auto>  )");
    auto* ignoreComment = Check(1052, "I&gnore Comment");
    auto* comment = Edit(1053, 160);
    auto* completely =
        Check(1036, "Completely Comparing &Files by the Contents (otherwize by the Size)");
    auto* nest = Check(1037, "Include &Sub-Folder");
    auto* update = Check(1038, "Check &Update Time");
    auto* create = Check(1046, "Check Create Time");
    create->setEnabled(false);
    auto* filter = DropList(1044, {});
    filter->setMinimumWidth(200);
    auto* edit = Button(1045, "Edit...");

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
    layout->addWidget(completely);
    layout->addLayout(Row({nest, update, create, nullptr}));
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
}

QString COptPage1::Caption() const {
    return VelTr("Comparing");
}

void COptPage1::DoDataExchange(CDataExchange& dx) {
    DDX_CBIndex(dx, Control<QComboBox>(1040), s_.AnalyzeType);
    Number(dx, 1057, s_.AccordingRatio, NumberKind::Unsigned, "Option", "AccordingRatio");
    DDX_Check(dx, Control<QCheckBox>(1041), s_.IdentifyTabSpace);
    DDX_Check(dx, Control<QCheckBox>(1001), s_.IgnoreBlankLine);
    DDX_Check(dx, Control<QCheckBox>(1015), s_.BinMode);
    DDX_CBIndex(dx, Control<QComboBox>(1039), s_.BinSize);
    DDX_Check(dx, Control<QCheckBox>(1017), s_.CheckMove);
    DDX_Check(dx, Control<QCheckBox>(1002), s_.IgnoreLargeLetter);
    Number(dx, 1054, s_.LineStart1, NumberKind::Signed, "Option", "LineStart1");
    Number(dx, 1055, s_.LineEnd1, NumberKind::Signed, "Option", "LineEnd1");
    Number(dx, 1058, s_.LineStart2, NumberKind::Signed, "Option", "LineStart2");
    Number(dx, 1059, s_.LineEnd2, NumberKind::Signed, "Option", "LineEnd2");
    Number(dx, 1050, s_.AreaStart, NumberKind::Unsigned, "Option", "AreaStart");
    Number(dx, 1051, s_.AreaEnd, NumberKind::Unsigned, "Option", "AreaEnd");
    DDX_CBIndex(dx, Control<QComboBox>(1042), s_.ReadModeL);
    DDX_CBIndex(dx, Control<QComboBox>(1043), s_.ReadModeR);
    DDX_CBIndex(dx, Control<QComboBox>(1047), s_.ReturnModeL);
    DDX_CBIndex(dx, Control<QComboBox>(1048), s_.ReturnModeR);
    DDX_Check(dx, Control<QCheckBox>(1064), s_.CompReturnCode);
    DDX_Check(dx, Control<QCheckBox>(1052), s_.IgnoreComment);
    DDX_Text(dx, Control<QLineEdit>(1053), s_.CommentString, 32767);
    DDX_Check(dx, Control<QCheckBox>(1036), s_.CheckCompletely);
    DDX_Check(dx, Control<QCheckBox>(1037), s_.CheckNestDir);
    DDX_Check(dx, Control<QCheckBox>(1038), s_.CheckTimeStamp);
    int createTime = 0; // bound to no setting
    DDX_Check(dx, Control<QCheckBox>(1046), createTime);
    if (!dx.m_bSaveAndValidate)
        FillFilterList();
    DDX_CBIndex(dx, Control<QComboBox>(1044), s_.ExtFilter);
    if (dx.failed)
        return;
    EnableBinSize = Control<QCheckBox>(1015)->isChecked();
    EnableComment = Control<QCheckBox>(1052)->isChecked();
    EnableColumnRange = !Control<QCheckBox>(1041)->isChecked();
    ApplyEnabling();
}

void COptPage1::ApplyEnabling() {
    Control<QComboBox>(1039)->setEnabled(EnableBinSize);
    Control<QLineEdit>(1053)->setEnabled(EnableComment);
    Control<QLineEdit>(1050)->setEnabled(EnableColumnRange);
    Control<QLineEdit>(1051)->setEnabled(EnableColumnRange);
}

void COptPage1::FillFilterList() {
    auto* list = Control<QComboBox>(1044);
    list->clear();
    for (const std::string& l : s_.ExtFilterList)
        list->addItem(ToQt(l));
    list->setCurrentIndex(-1);
}

void COptPage1::OnDeltaPosSpin(int delta) {
    QLineEdit* edit = Control<QLineEdit>(1057);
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
