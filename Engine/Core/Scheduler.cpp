/*
 * Runs per-frame updates and keyed timers for targets known only by their address. Cancelling just
 * marks an entry and parks its callback. Erasing, sorting and destroying wait until the outermost
 * Busy guard ends and calls settle, so the loops in update keep valid indexes and pointers
 * whatever a callback schedules or cancels. The pause flag and the owner are held once per target
 * in targets_, which update consults as it walks both lists. Scheduling first cancels the entry it
 * replaces, then adds a new one.
 */
#include "Engine/Core/Scheduler.h"

#include <algorithm>

#include "Engine/Base/Ref.h"

namespace engine {

struct Scheduler::Update {
    const void* target;
    int priority;
    uint64_t arrival;
    Callback callback;
    bool removed = false;
};

struct Scheduler::Timer {
    const void* target;
    std::string key;
    Callback callback;
    float interval;
    float delay;
    unsigned repeat;  // fires after the first; REPEAT_FOREVER for ever
    float elapsed = 0;
    unsigned fired = 0;
    bool removed = false;
};

namespace {
// A long hitch must not spin a short timer for ever.
constexpr int kMaxFiresPerFrame = 100;
}  // namespace

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// Creates the entry if the target is unknown. Pausing a target before anything is scheduled for it
// therefore makes it known as paused, and later schedule calls leave it so, whatever their paused
// argument says.
Scheduler::TargetState& Scheduler::stateOf(const void* target) {
    return targets_[target];
}

bool Scheduler::targetPaused(const void* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.paused;
}

Ref* Scheduler::ownerOf(const void* target) const {
    auto it = targets_.find(target);
    return it == targets_.end() ? nullptr : it->second.owner;
}

void Scheduler::adoptTarget(const void* target, bool paused) {
    auto [it, fresh] = targets_.try_emplace(target);
    if (fresh) it->second.paused = paused;
}

void Scheduler::setTargetOwner(const void* target, Ref* owner) {
    stateOf(target).owner = owner;
}

// --- Updates -------------------------------------------------------------------------------------------------

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused, Callback callback) {
    // Held across cancel and insert, so the replaced callback is destroyed only once the new entry
    // is in place.
    Busy busy(*this);
    unscheduleUpdate(target);
    adoptTarget(target, paused);
    // A replacement takes a new arrival number and so moves behind the other updates of its
    // priority.
    auto update = std::make_unique<Update>(Update{target, priority, ++arrival_, std::move(callback)});
    if (passes_ > 0) {
        // Joins in the next frame; the list is re-sorted after the current pass.
        updates_.push_back(std::move(update));
        needsSweep_ = true;
        return;
    }
    // Cancelled entries keep their priority and arrival, so the list is still sorted for this
    // search. The new arrival is the highest, so priority 0 added to 0, 0, 5 lands third.
    auto at = std::upper_bound(updates_.begin(), updates_.end(), update,
                               [](const auto& a, const auto& b) { return runsBefore(a, b); });
    updates_.insert(at, std::move(update));
}

void Scheduler::unscheduleUpdate(const void* target) {
    Busy busy(*this);
    for (auto& update : updates_) {
        if (update->target == target && !update->removed) {
            update->removed = true;
            retire(update->callback);
            needsSweep_ = true;
        }
    }
}

size_t Scheduler::getUpdateCount() const {
    return static_cast<size_t>(
        std::count_if(updates_.begin(), updates_.end(), [](const auto& u) { return !u->removed; }));
}

// --- Timers --------------------------------------------------------------------------------------------------

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    Busy busy(*this);
    unschedule(key, target);
    adoptTarget(target, paused);
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    // Negative times become 0, which makes the timer due on its next turn in update.
    timer->interval = std::max(0.f, interval);
    timer->delay = std::max(0.f, delay);
    timer->repeat = repeat;
    timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    Busy busy(*this);
    for (auto& timer : timers_) {
        if (timer->target == target && !timer->removed && timer->key == key) {
            timer->removed = true;
            retire(timer->callback);
            needsSweep_ = true;
        }
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    for (auto& timer : timers_)
        if (timer->target == target && !timer->removed && timer->key == key) return true;
    return false;
}

size_t Scheduler::getTimerCount() const {
    return static_cast<size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->removed; }));
}

// Forgets the pause flag and the owner as well, so the target counts as new when it is next
// scheduled and its owner has to be set again.
void Scheduler::unscheduleAllForTarget(const void* target) {
    Busy busy(*this);
    // Everything scheduled has a state entry, so a target without one has nothing to cancel.
    if (targets_.erase(target) == 0) return;
    for (auto& update : updates_) {
        if (update->target == target && !update->removed) {
            update->removed = true;
            retire(update->callback);
            needsSweep_ = true;
        }
    }
    for (auto& timer : timers_) {
        if (timer->target == target && !timer->removed) {
            timer->removed = true;
            retire(timer->callback);
            needsSweep_ = true;
        }
    }
}

void Scheduler::unscheduleAll() {
    Busy busy(*this);
    for (auto& update : updates_) {
        update->removed = true;
        retire(update->callback);
    }
    for (auto& timer : timers_) {
        timer->removed = true;
        retire(timer->callback);
    }
    targets_.clear();
    needsSweep_ = true;
}

// --- Pausing -------------------------------------------------------------------------------------------------

void Scheduler::pauseTarget(const void* target) {
    stateOf(target).paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = false;
}

// --- The frame -----------------------------------------------------------------------------------------------

void Scheduler::update(float dt) {
    Busy busy(*this);
    // Makes scheduleUpdate append instead of insert; an insert in the middle would shift entries
    // under the loop index and could run one twice.
    ++passes_;

    // Entries added during the pass wait for the next frame.
    size_t updateCount = updates_.size();
    for (size_t i = 0; i < updateCount; ++i) {
        Update* update = updates_[i].get();
        if (update->removed || targetPaused(update->target)) continue;
        // Without this reference, a callback that drops the last other one to its owner would
        // destroy the object it is running in.
        RefPtr<Ref> keep(ownerOf(update->target));
        Callback call = update->callback;
        if (call) call(dt);
    }

    // Counted after the updates have run, so a timer made by an update already takes part in this
    // frame, while one made by a timer waits.
    size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        Timer* timer = timers_[i].get();
        if (timer->removed || targetPaused(timer->target)) continue;
        timer->elapsed += dt;
        RefPtr<Ref> keep(ownerOf(timer->target));
        // Catches up on missed fires. With delay 1, interval 0.5 and a frame of 1.6, it fires for
        // 1 and again for 0.5, and the 0.1 left in elapsed counts towards the next frame. Time
        // beyond the fire limit is carried over in the same way.
        for (int fires = 0; fires < kMaxFiresPerFrame && !timer->removed; ++fires) {
            float wait = timer->fired == 0 ? timer->delay : timer->interval;
            // An interval of 0 fires once a frame with the frame's time.
            if (wait <= 0) wait = timer->elapsed;
            if (timer->elapsed < wait || (fires > 0 && timer->interval <= 0 && timer->fired > 0)) break;
            timer->elapsed -= wait;
            ++timer->fired;
            // The first fire is not a repeat: with repeat 2 the third fire makes fired 3 and is
            // the last.
            bool last = timer->repeat != REPEAT_FOREVER && timer->fired > timer->repeat;
            Callback call = timer->callback;
            if (last) {
                // Marked before the call, so isScheduled is already false inside the callback,
                // which may schedule the same key afresh.
                timer->removed = true;
                retire(timer->callback);
                needsSweep_ = true;
            }
            if (call) call(wait);
            // A callback that pauses its target stops the catch-up at once; the remaining elapsed
            // time is kept for after the resume.
            if (last || targetPaused(timer->target)) break;
        }
    }
    --passes_;
}

void Scheduler::retire(Callback& callback) {
    if (callback) retired_.push_back(std::move(callback));
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    callback = nullptr;
}

void Scheduler::settle() {
    sweep();
    // Dropping a callback may destroy a node that calls back in here; the lists are consistent by now.
    std::vector<Callback> released;
    // Swapped into a local first: calls made by the destructors then add to an empty retired_ and
    // settle it themselves, without touching the list being destroyed.
    released.swap(retired_);
}

void Scheduler::sweep() {
    if (!needsSweep_) return;
    needsSweep_ = false;
    std::erase_if(updates_, [](const auto& u) { return u->removed; });
    std::erase_if(timers_, [](const auto& t) { return t->removed; });
    // Updates appended during a pass sit at the end until this sort. Timers need none, since
    // erasing keeps them in creation order.
    std::stable_sort(updates_.begin(), updates_.end(), runsBefore);
}

bool Scheduler::runsBefore(const std::unique_ptr<Update>& a, const std::unique_ptr<Update>& b) {
    if (a->priority != b->priority) return a->priority < b->priority;
    return a->arrival < b->arrival;
}

}  // namespace engine
