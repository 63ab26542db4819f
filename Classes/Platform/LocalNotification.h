// The two reminders the device shows while the game is away: clovers full again, and 30 hours after the
// player left. Registered on going to the background, cancelled on coming back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class LocalNotification {
public:
    enum Id : int { CLOVER_MAX = 1, MIPOKORO_30H = 3 };
    static constexpr int CLOVER_RECOVERY_SECONDS = 900;
    static constexpr int CLOVER_FULL = 5;
    static constexpr int MIPOKORO_SECONDS = 108000;
    // The night ends at this hour; a reminder due earlier waits for it.
    static constexpr int NIGHT_END_HOUR = 7;

    static void registPush();
    static void registCloverMax(bool nightShift);
    static void registMipokoro30H(bool nightShift);
    static void cancelPush();
    static void cancel(int id);
    static void show(const std::string& text, int seconds, int id);
    static int getNightShiftTime(int seconds);
    // The same on a given clock, for tests: `now` in seconds since the epoch.
    static int nightShiftAt(int64_t now, int seconds);
    // Seconds until all clovers are back; none when they are exactly full.
    static std::optional<int> cloverMaxDelay(int clover, int64_t toNextClover);
};
