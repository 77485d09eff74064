#include "gui/views/DirVelView.h"

#include "core/ChangeNavigation.h"
#include "core/folders/DirComparison.h"
#include "core/paths/PathHelpers.h"
#include "core/settings/Settings.h"
#include "gui/documents/DirVelDoc.h"
#include "gui/documents/DocHost.h"
#include "gui/frames/LegendStatusBar.h"
#include "gui/framework/QtText.h"
#include "gui/views/DirRowDelegate.h"
#include "gui/views/DirRowsModel.h"
#include "gui/views/PaneDrops.h"

#include <QDragEnterEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QUrl>

#include <algorithm>
#include <limits>

namespace vel {
namespace {
// The frame of the selected row while the pane has no focus.
constexpr int kInactiveFrameWidth = 2;
} // namespace

CDirVelView::CDirVelView(const VelSettings& settings, Side side, QWidget* parent)
    : QTableView(parent), settings_(settings), model_(new DirRowsModel(
                                                   side, [this] { return GetDocument(); }, this)),
      delegate_(new DirRowDelegate(settings, *model_, side, this)) {
    storedWidths_.fill(true);
    setModel(model_);
    setItemDelegate(delegate_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setShowGrid(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    QHeaderView* rows = verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(fontMetrics().height() + 4);
    QHeaderView* columns = horizontalHeader();
    columns->setMinimumSectionSize(0);
    columns->setStretchLastSection(false);
    columns->setSectionsClickable(true);
    columns->setHighlightSections(false);
    columns->setSortIndicatorShown(true);
    columns->setSortIndicator(-1, Qt::AscendingOrder);
    columns->setSectionResizeMode(QHeaderView::Interactive);
    ApplyColumnWidths();
    connect(columns, &QHeaderView::sectionClicked, this, [this](int c) { OnColumnClick(c); });
    connect(columns, &QHeaderView::sectionResized, this, [this] {
        if (!fitting_)
            userSized_ = true;
        MatchHorizontalBars();
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // The user scrolled (bar, wheel, keys): the other pane follows.
        if (!syncing_ && GetDocument() && GetDocument()->rowCount != 0)
            GetDocument()->SetTopLine(GetParentFrame(), value);
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { OnActivateRow(); });
    RegisterCommands();
}

CDirVelView::~CDirVelView() = default;

CDirVelDoc* CDirVelView::GetDocument() const {
    return dynamic_cast<CDirVelDoc*>(CView::GetDocument());
}

int CDirVelView::TopRow() const {
    return verticalScrollBar()->value();
}

int CDirVelView::SelectedRow() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

int CDirVelView::SelectedEntry() const {
    CDirVelDoc* doc = GetDocument();
    return doc ? doc->IndexOf(SelectedRow()) : -1;
}

long CDirVelView::PaintedCells() const {
    return delegate_->PaintedCells();
}

int CDirVelView::SideListLength() const {
    CDirVelDoc* doc = GetDocument();
    if (!doc)
        return 0;
    return static_cast<int>(doc->Data().items[GetSide()].size());
}

bool CDirVelView::AddressedTo(CMDIChildWnd* frame) const {
    return !frame || frame == GetParentFrame();
}

void CDirVelView::ApplyColumnWidths() {
    // A width of 0 hides the column until the user widens it. Changed widths are not
    // written back.
    fitting_ = true;
    for (int c = 0; c < DirRowsModel::kColumns; ++c)
        horizontalHeader()->resizeSection(c, std::max(settings_.FolderHeader[c], 0));
    fitting_ = false;
}

void CDirVelView::SetStoredColumnWidths(const FolderColumnsStored& stored) {
    storedWidths_ = stored;
}

const FolderColumnWidths& CDirVelView::ColumnNeeds() {
    // A pane whose rows are not there yet needs nothing; it is measured once they are.
    if (!measured_ && model_->rowCount() > 0) {
        needs_ = MeasureFolderColumns(*model_, fontMetrics(), horizontalHeader()->fontMetrics(),
                                      verticalHeader()->defaultSectionSize());
        measured_ = true;
    }
    return needs_;
}

void CDirVelView::FitColumns() {
    CDirVelView* partner = PartnerPane();
    const bool allStored =
        std::all_of(storedWidths_.begin(), storedWidths_.end(), [](bool stored) { return stored; });
    if (allStored || userSized_ || (partner && partner->userSized_) || model_->rowCount() == 0)
        return;
    // Both panes take the widths of the wider texts, so that the columns line up.
    FolderColumnWidths needed = ColumnNeeds();
    if (partner)
        for (int c = 0; c < kFolderColumns; ++c)
            needed[c] = std::max(needed[c], partner->ColumnNeeds()[c]);
    FolderColumnWidths base;
    std::copy(std::begin(settings_.FolderHeader), std::end(settings_.FolderHeader), base.begin());
    // One set of widths within the narrower pane's room, so that a name is cut, or not,
    // alike on both sides (the panes' widths differ when the splitter is off the middle).
    int room = std::numeric_limits<int>::max();
    for (CDirVelView* pane : {this, partner})
        if (pane)
            room = std::min(room, pane->ColumnRoom());
    const FolderColumnWidths widths =
        FitFolderColumns(needed, base, storedWidths_, room, std::max(base[0], 0));
    for (CDirVelView* pane : {this, partner}) {
        if (!pane)
            continue;
        pane->fitting_ = true;
        for (int c = 0; c < kFolderColumns; ++c)
            if (pane->horizontalHeader()->sectionSize(c) != widths[c])
                pane->horizontalHeader()->resizeSection(c, widths[c]);
        pane->fitting_ = false;
    }
}

int CDirVelView::ColumnRoom() const {
    // The vertical bar's width is kept free when the rows need the bar, even with the
    // horizontal bar's height to spare.
    const QSize room = maximumViewportSize();
    const int rowsHeight = model_->rowCount() * verticalHeader()->defaultSectionSize();
    const bool bar = verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
                     rowsHeight > room.height() - horizontalScrollBar()->sizeHint().height();
    return room.width() - (bar ? verticalScrollBar()->sizeHint().width() : 0);
}

CDirVelView* CDirVelView::PartnerPane() const {
    CDirVelDoc* doc = GetDocument();
    if (!doc)
        return nullptr;
    for (CView* view : doc->GetViews()) {
        auto* pane = dynamic_cast<CDirVelView*>(view);
        if (pane && pane != this && pane->GetParentFrame() == GetParentFrame())
            return pane;
    }
    return nullptr;
}

bool CDirVelView::NeedsHorizontalBar() const {
    return horizontalHeader()->length() > ColumnRoom();
}

void CDirVelView::MatchHorizontalBars() {
    CDirVelView* partner = PartnerPane();
    const bool needed = NeedsHorizontalBar() || (partner && partner->NeedsHorizontalBar());
    const Qt::ScrollBarPolicy policy = needed ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    for (CDirVelView* pane : {this, partner})
        if (pane && pane->horizontalScrollBarPolicy() != policy)
            pane->setHorizontalScrollBarPolicy(policy);
}

void CDirVelView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    FitColumns();
    MatchHorizontalBars();
}

void CDirVelView::OnInitialUpdate() {
    CView::OnInitialUpdate();
    ApplyColumnWidths();
    CDirVelDoc* doc = GetDocument();
    if (!doc)
        return;
    doc->topRow = 0;
    RebuildRows();
    measured_ = false;
    FitColumns();
    MatchHorizontalBars();
    if (GetSide() == Side::Left) {
        FocusFirstRow();
    } else {
        // The first pane sorts, and this pane takes over its order.
        doc->UpdateAllViews(this, ViewHint::SortFromSecondPane);
        // The sort carried the focus along with the entry that was listed first; the
        // keys of a new window start from the top row.
        if (CDirVelView* first = PartnerPane())
            first->FocusFirstRow();
    }
}

void CDirVelView::FocusFirstRow() {
    if (model_->rowCount() > 0)
        selectionModel()->setCurrentIndex(model_->index(0, 0), QItemSelectionModel::NoUpdate);
}

void CDirVelView::SelectRowAndGoTo(int select, int top) {
    // Selected first: making the row current scrolls it into view, and the top row
    // asked for then stands.
    selectionModel()->setCurrentIndex(
        model_->index(select, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    GoToRow(top);
}

void CDirVelView::OnUpdate(CView*, ViewHint hint, CMDIChildWnd* frame) {
    CDirVelDoc* doc = GetDocument();
    if (!doc || doc->rowCount == 0)
        return;
    viewport()->update();
    switch (hint) {
    case ViewHint::NewResult:
        SetWindowTitle();
        measured_ = false;
        FitColumns();
        MatchHorizontalBars();
        break;
    case ViewHint::ScrollToTop:
        if (AddressedTo(frame))
            ScrollToTopRow(doc->topRow);
        break;
    case ViewHint::RepaintNow:
        break;
    case ViewHint::RowsChanged:
        doc->topRow = TopRow();
        RebuildRows();
        measured_ = false;
        FitColumns();
        MatchHorizontalBars();
        break;
    case ViewHint::SortAgain:
    case ViewHint::SortFromSecondPane:
        SortRows();
        break;
    case ViewHint::RememberTop:
        rememberedRow_ = TopRow();
        break;
    case ViewHint::RestoreTop:
        if (rememberedRow_ < static_cast<int>(doc->Data().items[Side::Left].size()))
            GoToRow(rememberedRow_);
        break;
    case ViewHint::TakeOtherOrder:
        model_->TakeOverOrder();
        // Tree mode on or off, a folder opened or closed: the names to fit are others.
        measured_ = false;
        FitColumns();
        MatchHorizontalBars();
        break;
    default:
        break;
    }
}

void CDirVelView::SetWindowTitle() {
    CDirVelDoc* doc = GetDocument();
    doc->SetTitle(AbbreviatePath(doc->FirstPath(), 80, true) + "  -  " +
                  AbbreviatePath(doc->SecondPath(), 80, true));
}

void CDirVelView::RebuildRows() {
    if (CDirVelDoc* doc = GetDocument())
        doc->ResetDisplayOrder();
    model_->Rebuild();
}

void CDirVelView::SortRows() {
    CDirVelDoc* doc = GetDocument();
    model_->ReorderKeepingEntries([&] { doc->SortDisplayOrder(GetSide()); });
    doc->UpdateAllViews(this, ViewHint::TakeOtherOrder);
    ShowSortIndicator();
    if (CDirVelView* partner = PartnerPane())
        partner->ShowSortIndicator();
}

void CDirVelView::ShowSortIndicator() {
    const CDirVelDoc* doc = GetDocument();
    if (!doc)
        return;
    // The arrow in the header of the column the rows follow, pointing as they run
    // (none before the first sort).
    const CDirComparison& data = doc->Data();
    horizontalHeader()->setSortIndicator(!data.sortSide ? -1 : data.sortColumn,
                                         data.sortAscending ? Qt::AscendingOrder
                                                            : Qt::DescendingOrder);
}

void CDirVelView::OnColumnClick(int column) {
    CDirVelDoc* doc = GetDocument();
    if (!doc || doc->rowCount == 0) {
        ShowSortIndicator(); // the header's own click moved it
        return;
    }
    doc->Data().ClickSortColumn(column, GetSide());
    SortRows();
}

void CDirVelView::GoToRow(int row) {
    if (CDirVelDoc* doc = GetDocument())
        doc->SetTopLine(GetParentFrame(), row);
}

void CDirVelView::ScrollToTopRow(int row) {
    syncing_ = true;
    verticalScrollBar()->setValue(row);
    syncing_ = false;
}

void CDirVelView::OnNextChange() {
    GoToChange(&NextChangeTopRow);
}

void CDirVelView::OnPrevChange() {
    GoToChange(&PrevChangeTopRow);
}

void CDirVelView::GoToChange(int (*target)(const RowDiffers&, int, int)) {
    CDirVelDoc* doc = GetDocument();
    if (!doc || doc->Data().items[Side::Left].empty())
        return;
    const int rows = static_cast<int>(doc->DisplayOrder().size());
    // The moves go from the top row. Where the list could not scroll to the top row
    // the last move asked for, and nothing has moved since, they go from that row: from
    // the one shown, every press would find the same block again (all of a short
    // listing fits without scrolling).
    int from = TopRow();
    if (lastMove_.askedTop >= 0 && from == lastMove_.shownTop &&
        SelectedRow() == lastMove_.selected)
        from = lastMove_.askedTop;
    const int row = target([doc](int r) { return doc->RowDiffers(r); }, from, rows);
    if (row < 0)
        return;
    // The block's first row is selected, so that Enter opens the pair the move showed.
    int first = row;
    while (first + 1 < rows && !doc->RowDiffers(first))
        ++first;
    SelectRowAndGoTo(first, row);
    lastMove_ = {row, TopRow(), first};
}

// Home and End reach the pane as these commands, not as the list's own keys: they move
// the selection as the list's keys would.
void CDirVelView::OnFolderTop() {
    CDirVelDoc* doc = GetDocument();
    if (doc && !doc->Data().items[Side::Left].empty())
        SelectRowAndGoTo(0, 0);
}

void CDirVelView::OnFolderEnd() {
    CDirVelDoc* doc = GetDocument();
    if (doc && doc->rowCount != 0)
        SelectRowAndGoTo(doc->rowCount - 1, doc->rowCount - 1);
}

void CDirVelView::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (event->modifiers() & Qt::ShiftModifier)
            OnRowProperties();
        else
            OnActivateRow();
        event->accept();
        return;
    }
    if (TreeKey(event)) {
        event->accept();
        return;
    }
    int step = 0;
    if (key == Qt::Key_Up)
        step = -1;
    else if (key == Qt::Key_Down)
        step = 1;
    else if (key == Qt::Key_PageUp)
        step = -16;
    else if (key == Qt::Key_PageDown)
        step = 16;
    const int top = TopRow();
    // The list's own handling (moving the selection) happens either way; the panes
    // then show the row one line or sixteen lines on from the first visible one.
    QTableView::keyPressEvent(event);
    if (step != 0 && SideListLength() > 0)
        GoToRow(std::clamp(top + step, 0, SideListLength() - 1));
}

void CDirVelView::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CDirVelView::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CDirVelView::dropEvent(QDropEvent* event) {
    DropOnPane(event, GetDocument(), GetSide());
}

void CDirVelView::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    const auto rowRect = [this](int r) {
        return QRect(-horizontalOffset(), rowViewportPosition(r), horizontalHeader()->length(),
                     rowHeight(r));
    };
    QPainter p(viewport());
    const QModelIndex current = currentIndex();
    if (hasFocus()) {
        if (!current.isValid())
            return;
        // The focus rectangle around the whole row of the focus item.
        QPen pen(ColorFromRef(settings_.Text));
        pen.setStyle(Qt::DotLine);
        p.setPen(pen);
        p.drawRect(rowRect(current.row()).adjusted(0, 0, -1, -1));
        return;
    }
    // Without the focus the selected row keeps a frame in the inactive selection
    // colour, so the user still sees what Enter will open; its state colour stays.
    const int selected = SelectedRow();
    if (selected < 0)
        return;
    QPen pen(palette().color(QPalette::Inactive, QPalette::Highlight), kInactiveFrameWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(rowRect(selected).adjusted(1, 1, -1, -1));
}

void CDirVelView::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    viewport()->update();
}

void CDirVelView::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    viewport()->update();
}

} // namespace vel
