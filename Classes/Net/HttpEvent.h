// What the requests that carry an event id share: the id of the event map the player is on, and the request
// that is not sent for want of an event id.
#pragma once

#include <optional>
#include <string>

#include "Core/GameManager.h"
#include "Data/Info/GameData.h"
#include "Net/HttpData.h"

namespace HttpEvent {

// The event of the event map the player is on; nothing off an event map.
inline std::optional<std::string> onEventMap() {
    GameData* game = GameManager::getInstance()->getGameData();
    std::string id = game->getLastEventId();
    if (!game->isEventMap() || id.empty()) return std::nullopt;
    return id;
}

// Without an event id a request is skipped: its callback hears at once that no answer came. True then.
inline bool skipped(const std::optional<std::string>& eventId, const HttpData::Callback& callback) {
    if (eventId) return false;
    if (callback) callback(nullptr);
    return true;
}

}  // namespace HttpEvent
