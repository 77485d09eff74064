#include "gui/framework/CmdTarget.h"

namespace vel {

bool CCmdTarget::OnCmdMsg(int id) {
    auto it = commands_.find(id);
    if (it == commands_.end())
        return false;
    // A copy: the handler may replace the handler table (or destroy nothing but
    // itself indirectly through a posted close).
    auto handler = it->second;
    handler(id);
    return true;
}

bool CCmdTarget::OnUpdateCmdUI(CCmdUI& ui) {
    auto it = updates_.find(ui.m_nID);
    if (it == updates_.end())
        return false;
    it->second(ui);
    return true;
}

bool CCmdTarget::HasCommand(int id) const {
    return commands_.count(id) != 0;
}

void CCmdTarget::OnCommand(int id, std::function<void()> handler) {
    commands_[id] = [h = std::move(handler)](int) { h(); };
}

void CCmdTarget::OnCommandRange(int first, int last, std::function<void(int)> handler) {
    for (int id = first; id <= last; ++id)
        commands_[id] = handler;
}

void CCmdTarget::OnUpdate(int id, std::function<void(CCmdUI&)> handler) {
    updates_[id] = std::move(handler);
}

bool RouteCommand(const CommandChain& chain, int id) {
    for (CCmdTarget* target : chain)
        if (target && target->OnCmdMsg(id))
            return true;
    return false;
}

void RouteUpdate(const CommandChain& chain, CCmdUI& ui) {
    for (CCmdTarget* target : chain)
        if (target && target->OnUpdateCmdUI(ui))
            return;
    bool handled = false;
    for (CCmdTarget* target : chain)
        if (target && target->HasCommand(ui.m_nID))
            handled = true;
    ui.Enable(handled);
}

} // namespace vel
