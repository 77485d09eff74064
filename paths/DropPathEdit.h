#pragma once
// A path box that takes a dropped item: one item replaces the whole text with its
// path; a drop of two or more changes nothing.

#include <QLineEdit>

namespace vel {

class CDropPathEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CDropPathEdit(QWidget* parent = nullptr);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

} // namespace vel
