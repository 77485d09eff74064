#pragma once
// Command targets: objects that handle commands identified by their numeric ids and
// the update handlers that set the enabled, checked and text state of the menu item,
// toolbar button or status pane of an id before it shows. A command travels along a
// chain (active view, its document, the child frame, the main frame, the
// application); the first target that has a handler acts.

#include <QString>

class QAction;

#include <functional>
#include <map>
#include <vector>

namespace vel {

// The state one update handler sets for one item.
class CCmdUI {
public:
    explicit CCmdUI(int id) : m_nID(id) {}
    void Enable(bool on = true) { enabled = on; }
    void SetCheck(int state = 1) { checked = state != 0; }
    void SetText(const QString& newText) {
        text = newText;
        hasText = true;
    }

    int m_nID;
    // The menu item or button being updated (null for a status pane).
    QAction* action = nullptr;
    bool enabled = true;
    bool checked = false;
    bool hasText = false;
    QString text;
};

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;

    // True when this target has a handler for the command (and it ran).
    virtual bool OnCmdMsg(int id);
    // True when this target has an update handler for the id (and it ran).
    virtual bool OnUpdateCmdUI(CCmdUI& ui);
    bool HasCommand(int id) const;

protected:
    void OnCommand(int id, std::function<void()> handler);
    // One handler for ids first..last; it is given the id.
    void OnCommandRange(int first, int last, std::function<void(int)> handler);
    void OnUpdate(int id, std::function<void(CCmdUI&)> handler);

private:
    std::map<int, std::function<void(int)>> commands_;
    std::map<int, std::function<void(CCmdUI&)>> updates_;
};

using CommandChain = std::vector<CCmdTarget*>;

// Runs the first handler of the chain (null entries are skipped); false when none.
bool RouteCommand(const CommandChain& chain, int id);
// Runs the first update handler of the chain. Without one the item is enabled when
// some target handles the command and disabled when none does.
void RouteUpdate(const CommandChain& chain, CCmdUI& ui);

} // namespace vel
