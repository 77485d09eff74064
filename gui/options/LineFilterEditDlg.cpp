#include "gui/options/LineFilterEditDlg.h"

#include "gui/framework/MessageBox.h"
#include "gui/framework/QtText.h"
#include "gui/res/ControlIds.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vel {
namespace {

constexpr int kKindColumn = 0;
constexpr int kPatternColumn = 1;
constexpr int kKindRole = Qt::UserRole;
// Room around a kind's text in its column: the item's margins and a gap before the
// expressions.
constexpr int kKindColumnPadding = 16;
// The kinds in the order of the kind box.
constexpr LineFilterKind kKinds[] = {LineFilterKind::Line, LineFilterKind::Part};

int KindIndex(LineFilterKind kind) {
    return kind == LineFilterKind::Part ? 1 : 0;
}

template <class W> W* Named(W* w, int id) {
    w->setObjectName(ControlObjectName(id));
    return w;
}

QString FromUtf8(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

CLineFilterEditDlg::CLineFilterEditDlg(QWidget* parent)
    : CDialog(parent), list_(Named(new QTreeWidget(this), IDC_LINE_FILTER_LIST)),
      kind_(Named(new QComboBox(this), IDC_LINE_FILTER_KIND)),
      pattern_(Named(new QLineEdit(this), IDC_LINE_FILTER_PATTERN)) {
    setWindowTitle(VelTr("Line Filters"));
    setObjectName(QStringLiteral("lineFilterDialog"));
    list_->setColumnCount(2);
    list_->setHeaderLabels({VelTr("Kind"), VelTr("Expression")});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setMinimumSize(480, 200);
    // The kind column as wide as its longest text, whether the list is empty or not.
    int kindWidth = list_->header()->sectionSizeHint(kKindColumn);
    for (LineFilterKind kind : kKinds) {
        kind_->addItem(KindText(kind));
        kindWidth = std::max(kindWidth, list_->fontMetrics().horizontalAdvance(KindText(kind)) +
                                            kKindColumnPadding);
    }
    list_->header()->resizeSection(kKindColumn, kindWidth);
    // The stored list holds one entry per line: an expression has no line break.
    pattern_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^\\r\\n]*")), pattern_));
    auto* add = Named(new QPushButton(VelTr("&Add"), this), IDC_LINE_FILTER_ADD);
    remove_ = Named(new QPushButton(VelTr("&Remove"), this), IDC_LINE_FILTER_REMOVE);
    up_ = Named(new QPushButton(VelTr("Move &Up"), this), IDC_LINE_FILTER_UP);
    down_ = Named(new QPushButton(VelTr("Move &Down"), this), IDC_LINE_FILTER_DOWN);
    for (QPushButton* b : {add, remove_, up_, down_})
        b->setAutoDefault(false);
    LayOut(add);
    Wire(add);
}

void CLineFilterEditDlg::LayOut(QPushButton* add) {
    auto* listLabel = new QLabel(VelTr("&Filters :"), this);
    listLabel->setBuddy(list_);
    auto* kindLabel = new QLabel(VelTr("&Kind :"), this);
    kindLabel->setBuddy(kind_);
    auto* patternLabel = new QLabel(VelTr("E&xpression :"), this);
    patternLabel->setBuddy(pattern_);
    auto* fields = new QGridLayout;
    fields->addWidget(kindLabel, 0, 0);
    fields->addWidget(kind_, 0, 1, Qt::AlignLeft);
    fields->addWidget(patternLabel, 1, 0);
    fields->addWidget(pattern_, 1, 1);
    fields->setColumnStretch(1, 1);
    auto* left = new QVBoxLayout;
    left->addWidget(listLabel);
    left->addWidget(list_, 1);
    left->addLayout(fields);
    QVBoxLayout* buttons = OkCancelColumn();
    buttons->insertSpacing(2, 16);
    int at = 3;
    for (QPushButton* b : {add, remove_, up_, down_})
        buttons->insertWidget(at++, b);
    LayOutEditor(left, buttons,
                 VelTr("Ignore lines matching: such lines are left out of the comparison.\n"
                       "Ignore the matched part: the matched text is removed before the lines "
                       "are compared.\nEntries with an empty expression are removed."));
}

void CLineFilterEditDlg::Wire(QPushButton* add) {
    connect(list_, &QTreeWidget::currentItemChanged, this, [this] { ShowCurrent(); });
    // A double click on an entry goes on to its expression.
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] {
        pattern_->setFocus();
        pattern_->selectAll();
    });
    connect(kind_, &QComboBox::activated, this, [this](int index) {
        if (QTreeWidgetItem* item = list_->currentItem()) {
            item->setData(kKindColumn, kKindRole, index);
            item->setText(kKindColumn, KindText(kKinds[index]));
        }
    });
    connect(pattern_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (QTreeWidgetItem* item = list_->currentItem())
            item->setText(kPatternColumn, text);
    });
    connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(remove_, &QPushButton::clicked, this, [this] { OnRemove(); });
    // Delete in the list removes the entry there, as in a file manager's list.
    auto* del = new QShortcut(QKeySequence::Delete, list_, nullptr, nullptr, Qt::WidgetShortcut);
    connect(del, &QShortcut::activated, this, [this] { OnRemove(); });
    connect(up_, &QPushButton::clicked, this, [this] { OnMove(-1); });
    connect(down_, &QPushButton::clicked, this, [this] { OnMove(1); });
}

QString CLineFilterEditDlg::KindText(LineFilterKind kind) {
    return kind == LineFilterKind::Part ? VelTr("Ignore the matched part")
                                        : VelTr("Ignore lines matching");
}

void CLineFilterEditDlg::DoDataExchange(CDataExchange& dx) {
    if (!dx.m_bSaveAndValidate)
        Fill();
}

bool CLineFilterEditDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    list_->setFocus();
    return true;
}

void CLineFilterEditDlg::Fill() {
    list_->clear();
    for (const LineFilter& f : Filters)
        AddRow(f, list_->topLevelItemCount());
    if (list_->topLevelItemCount() > 0)
        list_->setCurrentItem(list_->topLevelItem(0));
    ShowCurrent();
}

void CLineFilterEditDlg::AddRow(const LineFilter& filter, int at) {
    auto* item = new QTreeWidgetItem;
    item->setData(kKindColumn, kKindRole, KindIndex(filter.kind));
    item->setText(kKindColumn, KindText(filter.kind));
    item->setText(kPatternColumn, FromUtf8(filter.pattern));
    list_->insertTopLevelItem(at, item);
}

void CLineFilterEditDlg::ShowCurrent() {
    QTreeWidgetItem* item = list_->currentItem();
    kind_->setCurrentIndex(item ? item->data(kKindColumn, kKindRole).toInt() : 0);
    pattern_->setText(item ? item->text(kPatternColumn) : QString());
    UpdateButtons();
}

void CLineFilterEditDlg::UpdateButtons() {
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    const bool any = row >= 0;
    kind_->setEnabled(any);
    pattern_->setEnabled(any);
    remove_->setEnabled(any);
    up_->setEnabled(row > 0);
    down_->setEnabled(any && row + 1 < list_->topLevelItemCount());
}

void CLineFilterEditDlg::OnAdd() {
    AddRow(LineFilter{}, list_->topLevelItemCount());
    list_->setCurrentItem(list_->topLevelItem(list_->topLevelItemCount() - 1));
    pattern_->setFocus();
}

void CLineFilterEditDlg::OnRemove() {
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    if (row < 0)
        return;
    delete list_->takeTopLevelItem(row);
    const int count = list_->topLevelItemCount();
    if (count > 0)
        list_->setCurrentItem(list_->topLevelItem(std::min(row, count - 1)));
    ShowCurrent();
    // The focus stays on the button while there is something left to remove.
    if (!remove_->isEnabled())
        list_->setFocus();
}

void CLineFilterEditDlg::OnMove(int step) {
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    const int to = row + step;
    if (row < 0 || to < 0 || to >= list_->topLevelItemCount())
        return;
    QTreeWidgetItem* item = list_->takeTopLevelItem(row);
    list_->insertTopLevelItem(to, item);
    list_->setCurrentItem(item);
    UpdateButtons();
    // At the end of the list the pressed button is disabled: the other one carries on.
    QPushButton* pressed = step < 0 ? up_ : down_;
    if (!pressed->isEnabled())
        (step < 0 ? down_ : up_)->setFocus();
}

std::vector<LineFilter> CLineFilterEditDlg::Entries(std::vector<int>* rows) const {
    std::vector<LineFilter> entries;
    for (int row = 0; row < list_->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = list_->topLevelItem(row);
        const QString pattern = item->text(kPatternColumn);
        if (pattern.isEmpty())
            continue;
        entries.push_back(
            {kKinds[item->data(kKindColumn, kKindRole).toInt()], pattern.toUtf8().toStdString()});
        if (rows)
            rows->push_back(row);
    }
    return entries;
}

void CLineFilterEditDlg::PointAt(int row, std::size_t offset) {
    list_->setCurrentItem(list_->topLevelItem(row));
    pattern_->setFocus();
    pattern_->deselect();
    pattern_->setCursorPosition(CharsBefore(pattern_->text().toUtf8().toStdString(), offset));
}

void CLineFilterEditDlg::OnOK() {
    std::vector<int> rows;
    std::vector<LineFilter> entries = Entries(&rows);
    if (const std::optional<LineFilterError> error = CheckLineFilters(entries)) {
        AfxMessageBox(LineFilterErrorText(*error, entries), MB_OK | MB_ICONWARNING, this);
        PointAt(rows[error->entry], error->offset);
        return;
    }
    Filters = std::move(entries);
    accept();
}

std::vector<LineFilter> LineFiltersOfSetting(const std::string& stored) {
    return ParseLineFilterList(ToQt(stored).toUtf8().toStdString());
}

std::string LineFiltersSetting(const std::vector<LineFilter>& filters) {
    return FromQt(FromUtf8(FormatLineFilterList(filters)));
}

QString LineFilterErrorText(const LineFilterError& error, const std::vector<LineFilter>& filters) {
    const std::string& pattern = filters[error.entry].pattern;
    // One pass over the markers: an expression may hold a "%2" of its own.
    return VelTr("Line filter %1 is not a valid expression:\n%2\n%3\n(at character %4)")
        .arg(QString::number(error.entry + 1), FromUtf8(pattern), FromUtf8(error.message),
             QString::number(CharsBefore(pattern, error.offset) + 1));
}

int CharsBefore(const std::string& utf8, std::size_t offset) {
    offset = std::min(offset, utf8.size());
    while (offset > 0 && offset < utf8.size() &&
           (static_cast<unsigned char>(utf8[offset]) & 0xC0) == 0x80)
        --offset;
    return static_cast<int>(FromUtf8(utf8.substr(0, offset)).size());
}

} // namespace vel
