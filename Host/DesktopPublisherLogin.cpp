/*
 * Answers the game's publisher calls with one local account and records them in the journal. A
 * login loads or makes the account, draws a new session and posts the success, so the callback
 * runs later from the main queue and not inside the call. The other calls leave an entry at most.
 * The account lives in its file and is read again at each login.
 */
#include "DesktopPublisherLogin.h"

#include <fstream>
#include <random>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Core/JsonUtil.h"
#include "Engine/Base/Log.h"
#include "Engine/Core/MainQueue.h"
#include "HostJournal.h"

namespace {

// Each draw gives up to eight digits, lowest four bits first. Twelve digits take two draws, with
// only four digits used from the second.
std::string randomHex(size_t digits) {
    static const char HEX[] = "0123456789abcdef";
    std::random_device device;
    std::string out;
    while (out.size() < digits) {
        unsigned v = device();
        for (int i = 0; i < 8 && out.size() < digits; ++i, v >>= 4) out += HEX[v & 15];
    }
    return out;
}

// Only the current callback hears an answer: one replaced meanwhile is not called.
void answer(std::function<void(HXNativeOnlineLoginCallback*)> work) {
    // The callback is looked up when the work runs, not when it is posted; if none is set by then,
    // the answer is dropped.
    engine::MainQueue::post([work = std::move(work)] {
        if (HXNativeOnlineLoginCallback* callback = HXGameNativeInterface::getLoginCallback()) work(callback);
    });
}

// A call with its name and its value, a JSON object kept as one where it is one.
void journal(const char* call, const char* nameKey, const std::string& name, const std::string& value) {
    rapidjson::Document fields;
    fields.SetObject();
    auto& alloc = fields.GetAllocator();
    // StringRef keeps the pointer without copying, so the name key must outlive the document; the
    // callers pass literals.
    fields.AddMember(rapidjson::StringRef(nameKey), rapidjson::Value(name.c_str(), alloc), alloc);
    rapidjson::Document parsed;
    // Only as an object can the journal drop secret members inside the value. An array such as
    // [1,2] or plain text is written as a string.
    if (JsonUtil::ParseBounded(value, &parsed) && parsed.IsObject())
        fields.AddMember("value", rapidjson::Value(parsed, alloc), alloc);
    else
        fields.AddMember("value", rapidjson::Value(value.c_str(), alloc), alloc);
    HostJournal::get().write("publisher", call, &fields);
}

}  // namespace

DesktopPublisherLogin::DesktopPublisherLogin(std::string dataDir, std::string appId)
    : dataDir_(std::move(dataDir)), appId_(std::move(appId)) {}

void DesktopPublisherLogin::install(const std::string& dataDir, const std::string& appId) {
    HXGameNativeInterface::setBackend(std::make_unique<DesktopPublisherLogin>(dataDir, appId));
}

std::string DesktopPublisherLogin::newSession() {
    return randomHex(32);
}

DesktopPublisherLogin::Account DesktopPublisherLogin::account() {
    const std::string file = dataDir_ + "/" + ACCOUNT_FILE;
    rapidjson::Document json;
    // Only the user id is taken from the file; the app id is the constructor's. A file without a
    // non-empty userId counts as no account, and a new one is written over it.
    if (JsonUtil::ParseFileBounded(file, &json) && json.IsObject()) {
        const std::string userId = JsonUtil::ExtractString(json, "userId", "");
        if (!userId.empty()) return {userId, appId_};
    }

    Account made{"desktop-" + randomHex(12), appId_};
    rapidjson::Document out;
    out.SetObject();
    out.AddMember("userId", rapidjson::Value(made.userId.c_str(), out.GetAllocator()), out.GetAllocator());
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    out.Accept(writer);
    std::ofstream(file) << buffer.GetString() << '\n';
    return made;
}

void DesktopPublisherLogin::login(const std::string& mode, HXNativeOnlineLoginCallback*) {
    const Account user = account();
    const std::string session = newSession();
    HostJournal::get().write("publisher", "login", {{"mode", mode}, {"userId", user.userId}});
    // Everything is captured by value because login has returned by the time this runs. The
    // session is left out of the journal entry above.
    answer([user, session, appId = appId_](HXNativeOnlineLoginCallback* callback) {
        HXNativeOnlineUser record;
        record.channelId = CHANNEL_ID;
        record.channelUserId = user.userId.c_str();
        record.userName = user.userId.c_str();
        record.loginToken = session.c_str();
        record.appId = appId.c_str();
        callback->onLoginSuccess(&record, "");
    });
}

void DesktopPublisherLogin::logout(const std::string& mode, HXNativeOnlineLoginCallback*) {
    HostJournal::get().write("publisher", "logout", {{"mode", mode}});
    answer([](HXNativeOnlineLoginCallback* callback) { callback->onLogout(""); });
}

void DesktopPublisherLogin::setData(const std::string& key, const std::string& value) {
    journal("setData", "key", key, value);
}

// Values given to setData are only journalled, so the caller's default is the answer for every
// key.
std::string DesktopPublisherLogin::getData(const std::string&, const std::string& defaultValue) {
    return defaultValue;
}

void DesktopPublisherLogin::callCommonApi(const std::string& name, const std::string& json) {
    journal("callCommonApi", "name", name, json);
}

void DesktopPublisherLogin::onDestroy() {
    HostJournal::get().write("publisher", "onDestroy", nullptr);
}
