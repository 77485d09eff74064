#pragma once
// The message sink of the windows' comparison jobs: each message is a warning box on
// the user-interface thread, and a job that raises one from its worker waits there
// until the user has answered.

#include "core/jobs/JobContext.h"

namespace vel {

class JobMessageBoxes : public MessageSink {
public:
    void show(const std::string& text) override;
};

// The one sink the windows hand their jobs (it holds no state).
MessageSink& WindowJobMessages();

} // namespace vel
