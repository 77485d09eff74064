#pragma once
// The one reporting function for the message boxes that the comparison jobs raise on
// their worker thread (the content test of the folder scan, the read error of the file
// comparison). The windows install a sink that shows the box and waits for OK; the
// headless mode installs one that prints to standard error and goes on. Without a
// sink the messages are kept for the caller (tests read them).

#include <functional>
#include <string>
#include <vector>

namespace vel {

using JobMessageSink = std::function<void(const std::string& text)>;

// Text is in the internal code page. Safe to call from any thread.
void ShowJobMessage(const std::string& text);
// Installs a sink (empty: none); returns the previous one.
JobMessageSink SetJobMessageSink(JobMessageSink sink);
// Messages that arrived while no sink was installed, and forgets them.
std::vector<std::string> TakeUnsunkJobMessages();

} // namespace vel
