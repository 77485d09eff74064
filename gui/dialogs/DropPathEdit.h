#pragma once
// A path box that takes a dropped item: one item replaces the whole text with its
// path; a drop of two or more changes nothing.

#include <QLineEdit>

class QMimeData;

namespace vel {

class CDropPathEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CDropPathEdit(QWidget* parent = nullptr);
    // What a drop of these items does to the text.
    void TakeDrop(const QMimeData* data);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

} // namespace vel
