#pragma once
// The windows' clock for a test: their ticks come only when the test advances the time,
// and their waits return at once, recorded. So no window test hangs on a timer that the
// machine's load delays or lets fire once too often.

#include "gui/framework/Clock.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vel::test {

class ManualClock {
public:
    using ms = std::chrono::milliseconds;

    ManualClock() : state_(std::make_shared<State>()) {
        std::weak_ptr<State> state = state_;
        SetClockHooks({[state](ms interval, std::function<void()> onTick) {
                           return std::unique_ptr<RepeatingTick>(
                               new Tick(state.lock(), interval, std::move(onTick)));
                       },
                       [this](ms duration) { waits.push_back(duration); }});
    }
    ~ManualClock() { SetClockHooks({}); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    // Moves the time on by `d`, each started tick firing at every whole interval since
    // its start, in the order their times come.
    void Advance(ms d) {
        const ms target = state_->now + d;
        for (;;) {
            Tick* next = nullptr;
            for (Tick* t : state_->ticks)
                if (t->active && t->due <= target && (!next || t->due < next->due))
                    next = t;
            if (!next)
                break;
            state_->now = next->due;
            next->due += next->interval;
            next->onTick();
        }
        state_->now = target;
    }
    std::size_t ActiveTicks() const {
        return static_cast<std::size_t>(std::count_if(state_->ticks.begin(), state_->ticks.end(),
                                                      [](Tick* t) { return t->active; }));
    }
    std::vector<ms> waits;

private:
    struct Tick;
    struct State {
        ms now{0};
        std::vector<Tick*> ticks;
    };
    struct Tick : RepeatingTick {
        Tick(std::shared_ptr<State> s, ms i, std::function<void()> f)
            : state(std::move(s)), interval(i), onTick(std::move(f)) {
            if (state)
                state->ticks.push_back(this);
        }
        ~Tick() override {
            if (state)
                state->ticks.erase(std::find(state->ticks.begin(), state->ticks.end(), this));
        }
        void Start() override {
            active = true;
            due = (state ? state->now : ms{0}) + interval;
        }
        void Stop() override { active = false; }
        bool IsActive() const override { return active; }
        std::shared_ptr<State> state;
        ms interval;
        std::function<void()> onTick;
        bool active = false;
        ms due{0};
    };
    std::shared_ptr<State> state_;
};

} // namespace vel::test
