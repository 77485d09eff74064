#pragma once
// A splitter whose bar can be locked: while Locked is 1 the bar ignores the mouse and
// shows no sizing cursor; while 0 it is a plain splitter.

#include <QSplitter>

namespace vel {

class CLockSplitterWnd : public QSplitter {
    Q_OBJECT
public:
    explicit CLockSplitterWnd(Qt::Orientation orientation, QWidget* parent = nullptr);
    void SetLocked(int locked);
    int Locked = 0;

protected:
    QSplitterHandle* createHandle() override;
};

} // namespace vel
