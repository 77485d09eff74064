#pragma once
// The repeating timers and the waits of the windows. They run on the wall clock unless
// hooks are installed: then whoever installed them (a test) says when a tick comes and
// what a wait does, so that nothing the windows do hangs on the machine's load.

#include <chrono>
#include <functional>
#include <memory>

namespace vel {

// A tick that repeats at a fixed interval while started; it belongs to the GUI thread.
class RepeatingTick {
public:
    virtual ~RepeatingTick() = default;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
};

struct ClockHooks {
    // Makes the tick of `interval` that calls `onTick`.
    std::function<std::unique_ptr<RepeatingTick>(std::chrono::milliseconds interval,
                                                 std::function<void()> onTick)>
        makeTick;
    // Waits `duration` on the calling thread.
    std::function<void(std::chrono::milliseconds duration)> wait;
};

// Installs the hooks for the ticks made and the waits begun from now on; an empty
// member means the wall clock.
void SetClockHooks(ClockHooks hooks);

std::unique_ptr<RepeatingTick> MakeRepeatingTick(std::chrono::milliseconds interval,
                                                 std::function<void()> onTick);
void WaitFor(std::chrono::milliseconds duration);

} // namespace vel
