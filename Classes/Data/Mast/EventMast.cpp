// Reading the event table: an event without an "extraId" of its own takes its id as its second id.
#include "Data/Mast/EventMast.h"

#include "Core/JsonUtil.h"

void EventMast::makeCustom(const rapidjson::Value& json, const ::mast::Sink<EventMast>& callback) {
    // Without its own "extraId" an event's second id is its id; a present one, even empty, stands.
    ::mast::readTable<EventMast>(json, TABLE, callback, {}, [](const rapidjson::Value& row, EventMast& event) {
        if (JsonUtil::FindMember(row, "extraId") == nullptr) event.extraId = event.eventId;
        return true;
    });
}
