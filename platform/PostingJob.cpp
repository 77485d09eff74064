#include "platform/PostingJob.h"

#include "platform/CompareState.h"

namespace vel {

JobEnd RunPostingJob(MessageSink* messages, const std::function<JobEnd(const JobContext&)>& job) {
    PostingProgressSink posting;
    std::lock_guard<std::mutex> lock(g_csCompare);
    return job(JobContext{&g_bAbortCompare, &posting, messages});
}

} // namespace vel
