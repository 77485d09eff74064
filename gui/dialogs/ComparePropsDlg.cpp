#include "gui/dialogs/ComparePropsDlg.h"

#include "core/engine/FileComparison.h"
#include "core/folders/DirComparison.h"
#include "gui/documents/DirVelDoc.h"
#include "gui/documents/DocHost.h"
#include "gui/documents/FileVelDoc.h"
#include "gui/framework/QtText.h"
#include "gui/res/ControlIds.h"
#include "platform/MimeTypeNames.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>
#include <vector>

namespace vel {
namespace {

ComparePropsRunner g_runner;

// Places are in dialog units, as the layout was drawn for its 8-point font. Here the
// horizontal unit is as wide as the widest text needs in its place (a time, a
// counter's label), so that no text of this font is cut.
struct Units {
    Units(const QFontMetrics& m, const std::vector<std::pair<QString, int>>& fits)
        : x(std::max(1, m.horizontalAdvance(QStringLiteral(
                            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                            52)),
          y(std::max(1, m.height())) {
        for (const auto& [text, units] : fits)
            x = std::max(x, (m.horizontalAdvance(text) * 4 + units - 1) / units);
    }
    QRect rect(int l, int t, int w, int h) const {
        return QRect(l * x / 4, t * y / 8, w * x / 4, h * y / 8);
    }
    int x, y;
};

// The controls of one side's line: size, three times, attributes, folder.
const int kSideIds[2][6] = {{1022, 1024, 1025, 1026, 1031, 1033},
                            {1027, 1028, 1029, 1030, 1032, 1034}};
// The counters in the order of the texts: folders, then files; each same, different,
// only in the first, only in the second.
const int kCounterIds[8] = {1059, 1062, 1060, 1061, 1063, 1066, 1064, 1065};

} // namespace

CComparePropsDlg::CComparePropsDlg(QWidget* parent) : CDialog(parent) {
    setObjectName(QStringLiteral("dialog132"));
    setWindowTitle(VelTr("Compare Properties"));
    // The Japanese layout is a little tighter at the bottom.
    const bool tight = VelTr("Compare Properties") != QLatin1String("Compare Properties");
    const char* counters[] = {
        "Same Folder : ", "Different Folder : ", "Only in 1(L) Folder : ", "Only in 2(R) Folder : ",
        "Same File : ",   "Different File : ",   "Only in 1(L) File : ",   "Only in 2(R) File : "};
    const int labelX[] = {12, 99, 194, 298};
    const int valueX[] = {59, 156, 258, 365};
    std::vector<std::pair<QString, int>> fits{{QStringLiteral("00/00/00 00:00:00 "), 60},
                                              {VelTr("FileType : "), 38},
                                              {VelTr("Name : "), 38}};
    for (int i = 0; i < 8; ++i)
        fits.push_back({VelTr(counters[i]), valueX[i % 4] - labelX[i % 4]});
    const Units u(fontMetrics(), fits);
    auto label = [this, &u](const QString& text, int l, int t, int w, int h,
                            Qt::Alignment align = Qt::AlignLeft) {
        auto* lb = new QLabel(text, this);
        lb->setAlignment(align | Qt::AlignVCenter);
        lb->setTextFormat(Qt::PlainText);
        lb->setGeometry(u.rect(l, t, w, h));
        return lb;
    };
    auto edit = [this, &u](int id, int l, int t, int w, int h) {
        auto* e = new QLineEdit(this);
        e->setReadOnly(true);
        e->setGeometry(u.rect(l, t, w, h));
        fields_[id] = e;
    };
    label(VelTr("Name : "), 8, 6, 38, 8);
    edit(IDC_PROP_NAME, 46, 4, 167, 12);
    label(VelTr("FileType : "), 222, 5, 38, 8);
    fields_[IDC_PROP_FILE_TYPE] = label(QString(), 260, 4, 142, 10);
    const char* heads[] = {"Size", "Create", "Update", "Access", "Atrb.", "Folder"};
    const int headX[] = {40, 87, 151, 213, 267, 303};
    for (int i = 0; i < 6; ++i)
        label(VelTr(heads[i]), headX[i], 21, 50, 8);
    const char* sides[] = {"1:L", "2:R"};
    for (int s = 0; s < 2; ++s) {
        const int y = 33 + 14 * s;
        label(VelTr(sides[s]), 5, y + 1, 16, 8);
        fields_[kSideIds[s][0]] = label(QString(), 22, y, 47, 10, Qt::AlignRight);
        for (int t = 0; t < 3; ++t)
            fields_[kSideIds[s][1 + t]] = label(QString(), 73 + 63 * t, y, 60, 10);
        fields_[kSideIds[s][4]] = label(QString(), 263, y, 22, 10);
        edit(kSideIds[s][5], 288, y - 1, 120, 12);
    }
    auto* group = new QGroupBox(VelTr("Result of the Comparing Folders "), this);
    group->setGeometry(tight ? u.rect(8, 62, 393, 53) : u.rect(6, 65, 397, 58));
    group->lower();
    for (int i = 0; i < 8; ++i) {
        const int y = (i < 4 ? 78 : 102) - (tight ? 3 : 0);
        label(VelTr(counters[i]), labelX[i % 4], y + 1, valueX[i % 4] - labelX[i % 4], 8);
        fields_[kCounterIds[i]] = label(QString(), valueX[i % 4], y, 29, 11, Qt::AlignHCenter);
    }
    auto* ok = new QPushButton(VelTr("OK"), this);
    ok->setGeometry(u.rect(153, tight ? 119 : 128, 97, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    setFixedSize(u.rect(0, 0, 412, tight ? 139 : 148).size());
}

void CComparePropsDlg::SetField(int id, const std::string& text) {
    QWidget* w = fields_[id];
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(ToQt(text));
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(ToQt(text));
}

void CComparePropsDlg::DoDataExchange(CDataExchange& dx) {
    if (dx.m_bSaveAndValidate)
        return;
    SetField(IDC_PROP_NAME, Texts.name);
    SetField(IDC_PROP_FILE_TYPE, Texts.fileType);
    for (Side s : kBothSides) {
        const PropertySide& side = Texts.side[s];
        const std::string* values[6] = {&side.size,       &side.createTime, &side.updateTime,
                                        &side.accessTime, &side.attributes, &side.folder};
        for (int i = 0; i < 6; ++i)
            SetField(kSideIds[SideIndex(s)][i], *values[i]);
    }
    for (int i = 0; i < 8; ++i)
        SetField(kCounterIds[i], Texts.counters[i]);
}

bool CComparePropsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The name shows from its start; the folder boxes show the end of long paths.
    qobject_cast<QLineEdit*>(fields_[IDC_PROP_NAME])->home(false);
    for (Side side : kBothSides)
        FolderBox(side)->end(false);
    return true;
}

QString CComparePropsDlg::FieldText(int id) const {
    auto it = fields_.find(id);
    if (it == fields_.end())
        return QString();
    if (auto* e = qobject_cast<QLineEdit*>(it->second))
        return e->text();
    if (auto* l = qobject_cast<QLabel*>(it->second))
        return l->text();
    return QString();
}

QLineEdit* CComparePropsDlg::FolderBox(Side side) const {
    return qobject_cast<QLineEdit*>(
        fields_.at(side == Side::Left ? IDC_PROP_FOLDER1 : IDC_PROP_FOLDER2));
}

ComparePropsRunner SetComparePropsRunner(ComparePropsRunner runner) {
    std::swap(runner, g_runner);
    return runner;
}

void ShowCompareProperties(const PropertyTexts& texts, QWidget* parent) {
    CComparePropsDlg dialog(parent);
    dialog.Texts = texts;
    if (g_runner) {
        dialog.OnInitDialog();
        g_runner(dialog);
        return;
    }
    dialog.DoModal();
}

bool ShowDocumentProperties(CDocument* doc, QWidget* parent) {
    if (auto* dir = dynamic_cast<CDirVelDoc*>(doc)) {
        ShowCompareProperties(FolderPairProperties(dir->FirstPath(), dir->SecondPath(),
                                                   dir->Data().counters,
                                                   FromQt(dir->Host().StateText(145))),
                              parent);
        return true;
    }
    if (auto* file = dynamic_cast<CFileVelDoc*>(doc)) {
        const ChangeCounts& c = file->Data().counts;
        FileBlockCounts blocks;
        blocks.same = c.sameRuns;
        blocks.changed = c.changed;
        blocks.onlyIn1 = c.deleted;
        blocks.onlyIn2 = c.added;
        ShowCompareProperties(
            FilePairProperties(file->FirstPath(), file->SecondPath(), blocks, &MimeTypeNameFor),
            parent);
        return true;
    }
    return false;
}

} // namespace vel
