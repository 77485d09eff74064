#include "gui/framework/Clock.h"

#include <QTimer>

#include <thread>
#include <utility>

namespace vel {
namespace {

class TimerTick : public RepeatingTick {
public:
    TimerTick(std::chrono::milliseconds interval, std::function<void()> onTick) {
        timer_.setInterval(interval);
        QObject::connect(&timer_, &QTimer::timeout, [f = std::move(onTick)] { f(); });
    }
    void Start() override { timer_.start(); }
    void Stop() override { timer_.stop(); }
    bool IsActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

ClockHooks& Hooks() {
    static ClockHooks hooks;
    return hooks;
}

} // namespace

void SetClockHooks(ClockHooks hooks) {
    Hooks() = std::move(hooks);
}

std::unique_ptr<RepeatingTick> MakeRepeatingTick(std::chrono::milliseconds interval,
                                                 std::function<void()> onTick) {
    if (Hooks().makeTick)
        return Hooks().makeTick(interval, std::move(onTick));
    return std::make_unique<TimerTick>(interval, std::move(onTick));
}

void WaitFor(std::chrono::milliseconds duration) {
    if (Hooks().wait)
        Hooks().wait(duration);
    else
        std::this_thread::sleep_for(duration);
}

} // namespace vel
