#include "platform/CompareState.h"

namespace vel {

std::mutex g_csCompare;
std::atomic<bool> g_bAbortCompare{false};
ProgressSlot g_hwndProgress;

JobEnd JobEndFromCode(std::intptr_t code) {
    switch (code) {
    case static_cast<std::intptr_t>(JobEnd::Finished):
        return JobEnd::Finished;
    case static_cast<std::intptr_t>(JobEnd::Aborted):
        return JobEnd::Aborted;
    default:
        return JobEnd::Failed;
    }
}

void PostingProgressSink::progress(int percent) {
    if (percent != lastPosted_ && g_hwndProgress.post(WM_APP_COMPARE_PROGRESS, percent))
        lastPosted_ = percent;
}

void PostingProgressSink::ended(JobEnd end) {
    g_hwndProgress.post(WM_APP_COMPARE_DONE, static_cast<std::intptr_t>(end));
}

void ProgressSlot::set(PostTarget* target) {
    std::lock_guard<std::mutex> lock(mutex_);
    target_ = target;
}

PostTarget* ProgressSlot::get() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return target_;
}

bool ProgressSlot::post(unsigned message, std::intptr_t wParam, std::intptr_t lParam) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!target_)
        return false;
    target_->post(message, wParam, lParam);
    return true;
}

void RecordingPostTarget::post(unsigned message, std::intptr_t wParam, std::intptr_t lParam) {
    std::lock_guard<std::mutex> lock(mutex_);
    messages_.push_back({message, wParam, lParam});
}

std::vector<PostedMessage> RecordingPostTarget::messages() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return messages_;
}

int RecordingPostTarget::doneCode() const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = messages_.rbegin(); it != messages_.rend(); ++it)
        if (it->message == WM_APP_COMPARE_DONE)
            return static_cast<int>(it->wParam);
    return -1;
}

void RecordingPostTarget::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    messages_.clear();
}

} // namespace vel
