// The analytics wrapper: every event carries who the player is and what they hold when it is tracked.
#include "Core/GameManager.h"
#include "Data/Info/PlayerAnalytics.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Core/MainQueue.h"
#include "Platform/AnalyticsClient.h"
#include "Platform/HXGameNativeInterface.h"
#include "Platform/HalvexSdkInterface.h"

namespace {

// Values of the player data's change reports as analytics properties.
void addValue(rapidjson::Document& doc, const std::string& key, const engine::Value& value) {
    // Both the key and, in the text case, the value are copied into the document's own allocator.
    // The document is read later on the main thread, when the caller's map may be gone, so it must
    // not point into that map.
    auto& alloc = doc.GetAllocator();
    rapidjson::Value name(key.c_str(), alloc);
    switch (value.getType()) {
        case engine::Value::Type::INTEGER:
            doc.AddMember(name, value.asInt(), alloc);
            break;
        case engine::Value::Type::INT64:
            doc.AddMember(name, static_cast<int64_t>(value.asInt64()), alloc);
            break;
        case engine::Value::Type::FLOAT:
        case engine::Value::Type::DOUBLE:
            doc.AddMember(name, value.asDouble(), alloc);
            break;
        // Booleans are sent as the numbers 1 and 0, not as JSON true and false. Types without a
        // case of their own fall to the default and go as the text of asString.
        case engine::Value::Type::BOOLEAN:
            doc.AddMember(name, value.asBool() ? 1 : 0, alloc);
            break;
        default:
            doc.AddMember(name, rapidjson::Value(value.asString().c_str(), alloc), alloc);
            break;
    }
}

}  // namespace

// Of the three outlets, events alone pass through ThinkingTrackWrap and so wait on the main queue.
// User properties and publisher data go straight on, in the thread of the caller.
void HalvexSdkInterface::installAnalyticsOutlets() {
    PlayerAnalytics::Outlets outlets;
    outlets.track = [](const std::string& eventName, const engine::ValueMap& properties) {
        auto doc = std::make_unique<rapidjson::Document>();
        // A new document holds null, and AddMember needs an object, so SetObject must come before
        // the loop even when the map is empty.
        doc->SetObject();
        for (const auto& [key, value] : properties) addValue(*doc, key, value);
        ThinkingTrackWrap(eventName, std::move(doc));
    };
    outlets.setUserProperty = [](const std::string& name, int value) {
        rapidjson::Document doc;
        doc.SetObject();
        rapidjson::Value key(name.c_str(), doc.GetAllocator());
        doc.AddMember(key, value, doc.GetAllocator());
        AnalyticsClient::userSet(doc);
    };
    outlets.setPublisherData = [](const std::string& key, const std::string& value) {
        HXGameNativeInterface::setData(key.c_str(), value.c_str());
    };
    PlayerAnalytics::setOutlets(std::move(outlets));
}

void HalvexSdkInterface::ThinkingTrackWrap(const std::string& eventName,
                                           std::unique_ptr<rapidjson::Document> properties) {
    // Null stands for an event without properties of its own; it still gets the common ones later.
    if (!properties) {
        properties = std::make_unique<rapidjson::Document>();
        properties->SetObject();
    }
    // The queue's task must be copyable, so the document travels in a shared holder.
    std::shared_ptr<rapidjson::Document> held(properties.release());
    // The name and the holder are captured by copy, so the caller may return at once and the
    // document lives until the task has run.
    engine::MainQueue::post([eventName, held] { trackOnMainThread(eventName, *held); });
}

void HalvexSdkInterface::trackOnMainThread(const std::string& eventName, rapidjson::Document& properties) {
    // The account is read when the task runs, so being signed in at that moment is what counts,
    // not at the call.
    const std::string openId = account().signedInUserId();
    const std::string channel = account().signedInChannelId();
    // Nobody is signed in to the publisher's library yet: such an event is never tracked.
    if (openId.empty() || channel.empty()) return;
    if (!properties.IsObject()) properties.SetObject();
    auto& alloc = properties.GetAllocator();
    // AddMember does not look for an existing key, so the old member is removed first and the
    // common value wins over one the event brought. StringRef keeps just the pointer, so keys
    // given here must outlive the document, as string literals do.
    auto text = [&](const char* key, const std::string& value) {
        properties.RemoveMember(key);
        properties.AddMember(rapidjson::StringRef(key), rapidjson::Value(value.c_str(), alloc), alloc);
    };
    auto number = [&](const char* key, int value) {
        properties.RemoveMember(key);
        properties.AddMember(rapidjson::StringRef(key), value, alloc);
    };
    // These are the holdings when the task runs. An event posted just before coins are spent can
    // therefore carry the lower amount.
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    text("open_id", openId);
    text("platform", "android");
    text("device_key", AnalyticsClient::getDeviceId());
    text("source_channel", channel);
    text("sub_channel", getInstance()->getPlatformSubChannelId());
    text("role_name", player->userName);
    number("role_level", 1);
    number("gold_num", player->GetCoin());
    number("diamond_num", player->GetRuby());
    number("energy", player->getClover());
    AnalyticsClient::track(eventName, properties, "");
}

void HalvexSdkInterface::SetLastEventReason(const std::string& reason) {
    PlayerAnalytics::setLastEventReason(reason);
}

std::string HalvexSdkInterface::GetLastEventReason() {
    return PlayerAnalytics::getLastEventReason();
}
