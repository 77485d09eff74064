#include "gui/views/DirVelView.h"

#include "core/folders/DirItem.h"
#include "core/settings/Settings.h"
#include "gui/documents/DirVelDoc.h"

namespace vel {

std::string CDirVelView::RowText(int row) const {
    auto* doc = dynamic_cast<CDirVelDoc*>(GetDocument());
    if (!doc)
        return std::string();
    const CDirItem& item = doc->Item(Side(), row);
    if (IsPlaceholder(item.Status, Side()))
        return std::string();
    return item.IsFile ? item.Name : "[" + item.Name + "]";
}

std::uint32_t CDirVelView::RowColor(int row) const {
    auto* doc = dynamic_cast<CDirVelDoc*>(GetDocument());
    if (!doc)
        return settings_.None;
    switch (doc->Item(Side(), row).Status) {
    case kDirSame:
        return settings_.Same;
    case kDirDiff1:
        return settings_.Def1;
    case kDirDiff2:
        return settings_.Def2;
    default:
        return settings_.None;
    }
}

} // namespace vel
