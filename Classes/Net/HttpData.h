// One request to the game server together with its answer. The queue of HttpInfo owns it from the moment it
// is queued; callbacks get it only while its answer is being handled.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include <rapidjson/document.h>

#include "Net/HttpProtocol.h"

class HttpData {
public:
    using Callback = std::function<void(HttpData*)>;

    HttpData() { _requestJson.SetObject(); }
    virtual ~HttpData() = default;
    HttpData(const HttpData&) = delete;
    HttpData& operator=(const HttpData&) = delete;

    void setCallback(Callback callback) { _callback = std::move(callback); }
    void execCallback() {
        if (_callback) _callback(this);
    }
    // Points at the answer object (not owned) and takes its result code, -1 when it has none.
    void setReceivedData(rapidjson::Value* data);

    int _seqNo = 0;
    HttpProtocol _protocolId = HttpProtocol::NONE;
    int _sendCount = 0;
    rapidjson::Document _requestJson;
    bool _isFirstSend = true;
    rapidjson::Value* _receivedData = nullptr;
    int _commResult = -1;
    int _systemResultCode = -1;
    bool _isCommSuccess = false;
    bool _isResultValid = false;
    int64_t _sendTime = 0;
    int64_t _receiveTime = 0;
    // When the network layer had the whole answer, before it waited for the main thread.
    std::chrono::steady_clock::time_point _arrivedAt;
    Callback _callback;
    bool _isDirectRequest = false;
};
