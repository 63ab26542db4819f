// Per-frame updates and timers. A target is any object's address (a node or a plain object); everything
// scheduled for it can be paused, resumed and cancelled together. The `paused` of a schedule call only
// applies to a target the scheduler does not know yet; a known one keeps its paused state. Callbacks may schedule or
// cancel anything, themselves included: a cancelled entry is never called again, and the running call finishes on a
// copy.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Ref;

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned REPEAT_FOREVER = 0xffffffffu;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // One update per target, called every frame with the frame's delta; lower priorities run first and
    // equal ones in the order they were scheduled. Scheduling again replaces the callback and priority.
    void scheduleUpdate(const void* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(const void* target);

    // A timer that fires after `delay`, then every `interval` (0: every frame) for `repeat` more times
    // (REPEAT_FOREVER for ever). A key is unique per target: scheduling it again replaces the timer.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void schedule(Callback callback, const void* target, float interval, bool paused, const std::string& key) {
        schedule(std::move(callback), target, interval, REPEAT_FOREVER, interval, paused, key);
    }
    void scheduleOnce(Callback callback, const void* target, float delay, const std::string& key) {
        schedule(std::move(callback), target, 0, 0, delay, false, key);
    }
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // Cancels the update and every timer of the target.
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);

    // Keeps `owner` alive while any callback of `target` runs (nodes pass themselves).
    void setTargetOwner(const void* target, Ref* owner);

    // Runs the updates in priority order, then the timers in the order they were made.
    void update(float dt);

    size_t getUpdateCount() const;
    size_t getTimerCount() const;

private:
    struct Update;
    struct Timer;
    struct TargetState {
        bool paused = false;
        Ref* owner = nullptr;
    };
    TargetState& stateOf(const void* target);
    // A target new to the scheduler starts paused or not; one it knows keeps its state.
    void adoptTarget(const void* target, bool paused);
    bool targetPaused(const void* target) const;
    Ref* ownerOf(const void* target) const;
    // Entries are only erased, and dropped callbacks only destroyed, when no call is under way.
    struct Busy {
        explicit Busy(Scheduler& s) : scheduler(s) { ++scheduler.busy_; }
        ~Busy() {
            if (--scheduler.busy_ == 0) scheduler.settle();
        }
        Scheduler& scheduler;
    };
    void retire(Callback& callback);
    void settle();
    void sweep();
    static bool runsBefore(const std::unique_ptr<Update>& a, const std::unique_ptr<Update>& b);

    std::vector<std::unique_ptr<Update>> updates_;  // sorted by priority, then by arrival
    std::vector<std::unique_ptr<Timer>> timers_;
    std::unordered_map<const void*, TargetState> targets_;
    std::vector<Callback> retired_;
    int busy_ = 0;
    int passes_ = 0;
    bool needsSweep_ = false;
    uint64_t arrival_ = 0;
};

}  // namespace engine
