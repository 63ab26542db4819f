// The requests that every part of the game shares: the plain file fetch, the handshake and the error report,
// and the builders of JSON arrays for request bodies.
#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Engine/Base/Log.h"
#include "Engine/Platform/HttpClient.h"
#include "Net/HttpInfo.h"
#include "Net/NetServices.h"

// Runs one raw fetch at a time, with the stored callback as the busy mark. A call made while one
// is pending returns without sending, and its callback is never called. A null body makes a GET;
// any other body, even an empty one, makes a POST.
void HttpInfo::requestRawInternal(const char* url, const char* body, RawCallback callback) {
    if (_rawCallback) return;
    _rawCallback = std::move(callback);
    engine::RefPtr<engine::HttpRequest> request = engine::HttpRequest::create();
    request->setUrl(url);
    request->setHeaders({"Content-Type: application/json; charset=utf-8", "Cache-Control: no-cache"});
    if (body) {
        request->setRequestType(engine::HttpRequest::Type::POST);
        // Counts the characters without the closing zero, so "{}" is sent as 2 bytes.
        request->setRequestData(body, std::char_traits<char>::length(body));
    } else {
        request->setRequestType(engine::HttpRequest::Type::GET);
    }
    request->setResponseCallback(
        [this](engine::HttpClient* c, engine::HttpResponse* response) { receiveGetRawInternal(c, response); });
    // Kept so that cancelRawRequest can reach the request, and stored before sending so that it is
    // there when the response comes.
    _rawRequest = request;
    client()->sendImmediate(request);
}

void HttpInfo::receiveGetRawInternal(engine::HttpClient*, engine::HttpResponse* response) {
    const std::string text = response->getResponseDataString();
    if (_rawCallback) {
        // The text pointer is good only during this call. The busy mark is cleared after it, so a
        // raw fetch started from inside the callback is still turned away.
        _rawCallback(response->isSucceed(), text.c_str());
        _rawCallback = nullptr;
    }
    _rawRequest = nullptr;
}

// Does not stop the transfer itself; it takes the response handler off the request and clears the
// busy mark, so a new fetch may start at once.
void HttpInfo::cancelRawRequest() {
    _rawCallback = nullptr;
    if (_rawRequest) _rawRequest->setResponseCallback(nullptr);
    _rawRequest = nullptr;
}

void HttpInfo::reqHandshake(const Callback& callback, bool ignoreMaintenance, bool showOverlay) {
    commonRequestProc(
        PROTOCOL::HANDSHAKE, callback,
        [ignoreMaintenance](HttpData* data) {
            data->_requestJson.AddMember("ignoreMaintenance", ignoreMaintenance ? 1 : 0,
                                         data->_requestJson.GetAllocator());
        },
        showOverlay);
}

// The report text is prefixed with the client version and revision: revision 57 puts "[",
// CLIENT_VERSION and ".57] " before it.
void HttpInfo::reqSendErrorReport(const std::string& text, const Callback& callback) {
    auto data = std::make_unique<HttpData>();
    data->_protocolId = PROTOCOL::SEND_ERROR_REPORT;
    data->setCallback(callback);
    auto& json = data->_requestJson;
    auto& alloc = json.GetAllocator();
    const std::string version = CLIENT_VERSION + "." + std::to_string(GameManager::getRevisionNo());
    const std::string info = printed("[%s] %s", version.c_str(), text.c_str());
    json.AddMember("userKey", rapidjson::Value(GameManager::getInstance()->loadUserKeyForce().c_str(), alloc), alloc);
    json.AddMember("playerId", rapidjson::Value(NetServices::get().getMyPlayerId().c_str(), alloc), alloc);
    // Copied into the allocator, because info ends with this method while the request waits in the
    // queue.
    json.AddMember("errorInfo", rapidjson::Value(info.c_str(), alloc), alloc);
    data->_isDirectRequest = true;
    pushSendQueue(data.release());
}

// Keeps the order of the values; an empty vector gives an empty array. The allocator must be that
// of the document the array is added to.
rapidjson::Value HttpInfo::makeJsonArrayUint64(const std::vector<uint64_t>& values,
                                               rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value array(rapidjson::kArrayType);
    for (uint64_t v : values) array.PushBack(rapidjson::Value(static_cast<uint64_t>(v)), allocator);
    return array;
}

rapidjson::Value HttpInfo::makeJsonArrayString(const std::vector<std::string>& values,
                                               rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value array(rapidjson::kArrayType);
    for (const std::string& v : values) array.PushBack(rapidjson::Value(v.c_str(), allocator), allocator);
    return array;
}

rapidjson::Value HttpInfo::makeJsonArrayMap(
    const std::map<int, int>* entries, rapidjson::Document::AllocatorType& allocator,
    const std::function<void(const std::pair<int, int>&, rapidjson::Document&)>& fill) {
    rapidjson::Value array(rapidjson::kArrayType);
    // A null map gives an empty array, not a JSON null.
    if (!entries) return array;
    for (const auto& entry : *entries) {
        // Built on the caller's allocator, so the members outlive this loop's document. Entries
        // come in ascending key order, and without a fill function each one becomes an empty
        // object.
        rapidjson::Document object(&allocator);
        object.SetObject();
        if (fill) fill(entry, object);
        // Moves the object into the array without a copy.
        array.PushBack(static_cast<rapidjson::Value&>(object).Move(), allocator);
    }
    return array;
}
