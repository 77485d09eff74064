#include "core/settings/JobMessages.h"

#include <mutex>

namespace vel {
namespace {
std::mutex g_mutex;
JobMessageSink g_sink;
std::vector<std::string> g_unsunk;
} // namespace

void ShowJobMessage(const std::string& text) {
    JobMessageSink sink;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!g_sink) {
            g_unsunk.push_back(text);
            return;
        }
        sink = g_sink;
    }
    // Called outside the lock: a window sink blocks until the user answers.
    sink(text);
}

JobMessageSink SetJobMessageSink(JobMessageSink sink) {
    std::lock_guard<std::mutex> lock(g_mutex);
    JobMessageSink old = std::move(g_sink);
    g_sink = std::move(sink);
    return old;
}

std::vector<std::string> TakeUnsunkJobMessages() {
    std::lock_guard<std::mutex> lock(g_mutex);
    std::vector<std::string> out;
    out.swap(g_unsunk);
    return out;
}

} // namespace vel
