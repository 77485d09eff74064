#include "gui/options/FontGroup.h"

#include "gui/framework/Dialog.h"
#include "gui/framework/QtText.h"
#include "gui/res/ControlIds.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>

#include <algorithm>

namespace vel {
namespace {

constexpr int kItalic = 0x8000;

// Qt's font dialog lists the families in one string list model; the monospaced ones
// are moved to its head, the current family staying selected.
void ListMonospacedFirst(QFontDialog& dialog) {
    QListView* families = nullptr;
    for (QListView* view : dialog.findChildren<QListView*>()) {
        auto* model = qobject_cast<QStringListModel*>(view->model());
        if (model && (!families || model->rowCount() > families->model()->rowCount()))
            families = view;
    }
    if (!families)
        return;
    auto* model = static_cast<QStringListModel*>(families->model());
    const QString current = families->currentIndex().data().toString();
    QStringList fixed, others;
    for (const QString& family : model->stringList())
        (QFontDatabase::isFixedPitch(family) ? fixed : others).push_back(family);
    model->setStringList(fixed + others);
    const int row = static_cast<int>((fixed + others).indexOf(current));
    if (row >= 0)
        families->setCurrentIndex(model->index(row));
}

} // namespace

QFont DialogFontFor(const FontSettings& v) {
    QFont font(ToQt(v.Name));
    // A face this system lacks ("FixedSys") is offered as the family the panes fall
    // back to, so that the dialog starts on a font that exists.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    if (!QFontDatabase::hasFamily(font.family()))
        font.setFamily(QFontInfo(font).family());
    font.setPointSize(std::max(v.Size, 1));
    const int weight = v.Style & ~kItalic & 0xFFFF;
    font.setWeight(weight == 0 ? QFont::Normal : QFont::Weight(std::clamp(weight, 1, 1000)));
    font.setItalic((v.Style & kItalic) != 0);
    return font;
}

void TakeDialogFont(const QFont& font, FontSettings& v) {
    int size = font.pointSize();
    if (size <= 0) // a font given in pixels: the points it has on the screen
        size = QFontInfo(font).pointSize();
    v.Size = std::max(size, 1);
    v.Name = FromQt(font.family());
    v.Style = (static_cast<int>(font.weight()) & 0x7FFF) | (font.italic() ? kItalic : 0);
}

bool ChooseFontMonospacedFirst(QWidget* owner, QFont& font) {
    QFontDialog dialog(owner);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setCurrentFont(font);
    // No effects: colour, underline and strike-out are not part of a font section.
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
        if (QWidget* group = box->parentWidget(); group && group != &dialog)
            group->hide();
    ListMonospacedFirst(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    font = dialog.selectedFont();
    return true;
}

CFontGroup::CFontGroup(const char* title, FontSettings& values, FontSettings defaults,
                       QWidget* parent)
    : QGroupBox(VelTr(title), parent), values_(values), defaults_(std::move(defaults)),
      name_(new QLabel(this)), size_(new QLabel(this)), sample_(new QLabel(this)) {
    name_->setObjectName(ControlObjectName(IDC_FONT_NAME));
    size_->setObjectName(ControlObjectName(IDC_FONT_SIZE));
    auto* ref = new QPushButton(VelTr("Ref..."), this);
    ref->setObjectName(ControlObjectName(IDC_FONT_REF));
    auto* init = new QPushButton(VelTr("Initialize Font"), this);
    init->setObjectName(ControlObjectName(IDC_FONT_INIT));
    for (QPushButton* b : {ref, init})
        b->setAutoDefault(false);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(VelTr("FaceName :"), this), 0, 0);
    grid->addWidget(name_, 0, 1);
    grid->addWidget(ref, 0, 2);
    grid->addWidget(new QLabel(VelTr("Size : "), this), 1, 0);
    grid->addWidget(size_, 1, 1);
    grid->addWidget(init, 1, 2);
    sample_->setObjectName(ControlObjectName(IDC_FONT_SAMPLE));
    sample_->setText(QStringLiteral("AaBbYyZz 0123 \u3042\u30a2\u4e9c"));
    sample_->setFrameShape(QFrame::StyledPanel);
    grid->addWidget(sample_, 2, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    connect(ref, &QPushButton::clicked, this, [this] { OnChooseFont(); });
    connect(init, &QPushButton::clicked, this, [this] { OnInitializeFont(); });
}

void CFontGroup::ShowValues() {
    const FontSettings used = Used();
    name_->setText(ToQt(used.Name));
    size_->setText(QString::number(used.Size));
    sample_->setFont(DialogFontFor(used));
}

void CFontGroup::OnChooseFont() {
    QFont font = DialogFontFor(Used());
    const bool ok = chooseFont ? chooseFont(font) : ChooseFontMonospacedFirst(this, font);
    if (!ok)
        return;
    TakeDialogFont(font, values_);
    ShowValues();
}

void CFontGroup::OnInitializeFont() {
    values_ = defaults_;
    ShowValues();
}

} // namespace vel
