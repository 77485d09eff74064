#pragma once
// How the windows run a comparison job: behind the progress window, which receives
// the job's progress and end as posted window messages and may raise its abort flag.

#include "core/jobs/JobContext.h"

#include <functional>

namespace vel {

// Runs `job` (on the calling thread, the worker's) under the comparison lock with a
// context of the progress window's abort flag, a sink that posts to the progress
// window, and `messages`; returns what the job returned. The job reports its end, and
// so posts it, while the lock is still held: the receiver, which takes the lock before
// it reads the result, always sees it complete.
JobEnd RunPostingJob(MessageSink* messages, const std::function<JobEnd(const JobContext&)>& job);

} // namespace vel
