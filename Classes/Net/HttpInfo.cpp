// The request queue, its spacing and the posting of the front record.
#include "Net/HttpInfo.h"

#include <algorithm>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Core/GameManager.h"
#include "Engine/Base/Log.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Platform/HttpClient.h"
#include "Net/HXNativeOnlineLoginCallbackImpl.h"
#include "Net/NetServices.h"
#include "Platform/CommonPlatform.h"
#include "Platform/HXGameNativeInterface.h"

namespace {

const std::vector<std::string> JSON_HEADERS = {"Content-Type: application/json; charset=utf-8"};

// The handshake-free protocols: they go out before the player has an identity.
bool sendsIdentity(HttpProtocol id) {
    return id != HttpProtocol::GET_MASTER_VERSION && id != HttpProtocol::GET_ALL_MASTER_DATA &&
           id != HttpProtocol::LOGIN;
}

// The spacing between requests is measured on the device clock, while the "clientDate" put into a
// body comes from the manager's getRealCurrentTimeInMillisec().
int64_t deviceNow() {
    return GameManager::getInstance()->getDeviceTimeInMillisec();
}

}  // namespace

void HttpData::setReceivedData(rapidjson::Value* data) {
    _receivedData = data;
    // The code is reset first, so an answer that is null, not an object, lacks the member or has
    // it as text ends with -1 and not with the code of an earlier answer.
    _systemResultCode = -1;
    if (!data || !data->IsObject()) return;
    // Both ends const, so that the comparison has one reading.
    const rapidjson::Value& answer = *data;
    auto it = answer.FindMember("systemResultCode");
    if (it != answer.MemberEnd() && it->value.IsInt()) _systemResultCode = it->value.GetInt();
}

// The root manager owns the client but lies below this layer, so the client is made here, on first use, with
// the deleter the root calls when it lets its managers go.
HttpInfo* HttpInfo::getInstance() {
    GameManager* root = GameManager::getInstance();
    if (!root->httpInfo) root->httpInfo = {new HttpInfo(), [](HttpInfo* info) { delete info; }};
    return root->httpInfo.get();
}

HttpInfo::HttpInfo(engine::HttpClient* client) : _client(client) {
    engine::log("HttpInfo() QRSDK version: %s", HXGameNativeInterface::getSdkVersion());
    renewHxsdkCallbacks();
}

HttpInfo::~HttpInfo() {
    engine::log("HttpInfo::~HttpInfo");
    // The callbacks are taken back only if they are still this client's own; another client may
    // have registered its callbacks since, and those must stay.
    if (HXGameNativeInterface::getLoginCallback() == _loginCallback.get())
        HXGameNativeInterface::setLoginCallback(nullptr);
    if (HXGameNativeInterface::getExitCallback() == _exitCallback.get())
        HXGameNativeInterface::setExitCallback(nullptr);
    removeAllQueue();
    if (_isWaiting) engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    // A late answer would call into a destroyed client, so the request is cut off from it here, as
    // removeAllQueue() does for the queued one.
    if (_rawRequest) _rawRequest->setResponseCallback(nullptr);
}

engine::HttpClient* HttpInfo::client() const {
    // The shared client is looked up at each use when none was given to the constructor.
    return _client ? _client : engine::HttpClient::getInstance();
}

std::string HttpInfo::getProtocolName(const PROTOCOL& protocol) {
    return httpProtocolAt(protocol).path;
}

void HttpInfo::commonRequestProc(const PROTOCOL& protocol, const Callback& callback, const Callback& filler,
                                 bool showOverlay) {
    auto data = std::make_unique<HttpData>();
    data->_protocolId = protocol;
    if (showOverlay) {
        // The overlay opens before the request is queued and closes only when the callback runs,
        // before the caller's own callback, which can then open something of its own.
        NetServices::get().openBusyOverlay();
        data->setCallback([callback](HttpData* answered) {
            NetServices::get().closeBusyOverlay();
            if (callback) callback(answered);
        });
    } else {
        data->setCallback(callback);
    }
    // The filler has to run before the push, because an idle queue turns the body into text and
    // sends it within pushSendQueue().
    if (filler) filler(data.get());
    data->_isDirectRequest = false;
    pushSendQueue(data.release());
}

void HttpInfo::pushSendQueue(HttpData* data) {
    // The queue takes ownership of the raw pointer; callers must not delete it or rely on it
    // afterwards. While a request is out, the record only lines up behind it.
    _sendQueue.emplace_back(data);
    if (!_isSending) send();
}

void HttpInfo::removeAllQueue() {
    engine::log("HttpInfo::removeAllQueue()");
    // The records are destroyed without running their callbacks, so nobody waiting for one of
    // these answers is told.
    _sendQueue.clear();
    if (_sendingRequest) {
        // The request may still be under way in the network layer. Without its callback, its
        // answer cannot be taken for that of a later request.
        _sendingRequest->setResponseCallback(nullptr);
        _sendingRequest = nullptr;
    }
    // Numbering starts again, so the next record sent for the first time gets commSeq 1.
    _commSeq = 0;
    _isSending = false;
    // The spacing after the last answer still holds: the first request after a reset waits for it like any other.
}

void HttpInfo::forgetSpacing() {
    if (_isWaiting) engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
    _isWaiting = false;
    // Zero lies before any present device time, so the next send() goes out without waiting.
    _nextSendTime = 0;
}

// Only further sends are held back: a request already posted goes on, and new records still queue
// up.
void HttpInfo::pause() {
    engine::log("HttpInfo::pause()");
    _isPaused = true;
}

void HttpInfo::restart() {
    if (!_isPaused) return;
    engine::log("HttpInfo::restart()");
    _isPaused = false;
    send();
}

void HttpInfo::send() {
    engine::log("HttpInfo::send: %d, %d, %d", _isPaused, _isSending, _isWaiting);
    // A refused call leaves no trace, but the record stays in the queue, so whoever ends the
    // hindrance must call send() again, as restart() and update() do.
    if (_isPaused || _isSending || _isWaiting || _isHandling) return;
    // A device clock set back (or a new run on a stepped clock) waits one spacing, not the time it went back.
    _nextSendTime = std::min(_nextSendTime, deviceNow() + SEND_SPACING_MS);
    // The test includes equality: with a next time of 5000 a call at 5000 still waits and one at
    // 5001 goes out. update() uses the same test, so the two cannot disagree and schedule each
    // other in a loop.
    if (_nextSendTime >= deviceNow()) {
        _isWaiting = true;
        engine::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, false,
                                                                        [this](float dt) { update(dt); });
        return;
    }
    if (_sendQueue.empty()) return;

    // The record is only looked at, not taken out: it stays the front and is owned by the queue
    // while its request is under way.
    HttpData* data = _sendQueue.front().get();
    NetServices::get().setLastSendTime();
    data->_sendTime = deviceNow();

    if (serverUrl.empty()) {
        // Without a server address the queue pauses instead of trying again. The record has not
        // been numbered yet, so it keeps its place and gets its commSeq when it is really sent.
        pause();
        showDialog("LS_TEXT_SERVER_INFO_REACQUIRE", "LS_MSG_SERVER_INFO_CAN_NOT_ACQUIRE",
                   [] { NetServices::get().goToTitle(); });
        return;
    }

    auto& json = data->_requestJson;
    auto& alloc = json.GetAllocator();
    // These members are added once per record. AddMember does not look for an existing name, so
    // adding them on a resend would double them. A record first sent as number 3 is resent as 3,
    // while its _sendCount goes from 1 to 2.
    if (data->_isFirstSend) {
        ++_commSeq;
        json.AddMember("commSeq", _commSeq, alloc);
        json.AddMember("clientDate", GameManager::getInstance()->getRealCurrentTimeInMillisec(), alloc);
        data->_seqNo = _commSeq;
        if (sendsIdentity(data->_protocolId)) {
            // The texts are copied into the body's allocator, so the body does not depend on the
            // strings they came from.
            json.AddMember("playerId", rapidjson::Value(NetServices::get().getMyPlayerId().c_str(), alloc), alloc);
            json.AddMember("token", rapidjson::Value(GameManager::getInstance()->getToken().c_str(), alloc), alloc);
            json.AddMember("dailyMissionIsValid", NetServices::get().isDailyMissionValid() ? 1 : 0, alloc);
        }
        data->_isFirstSend = false;
    }

    const std::string path = getProtocolName(data->_protocolId);
    // A crash report then names the request that was last under way.
    CommonPlatform::setCrashlyticsLog("Protocol", path);
    const std::string url = serverUrl + path;
    if (_sendingRequest) {
        _sendingRequest->setResponseCallback(nullptr);
        _sendingRequest = nullptr;
    }

    rapidjson::StringBuffer body;
    rapidjson::Writer<rapidjson::StringBuffer> writer(body);
    json.Accept(writer);

    engine::RefPtr<engine::HttpRequest> request = engine::HttpRequest::create();
    request->setRequestType(engine::HttpRequest::Type::POST);
    request->setUrl(url);
    request->setHeaders(JSON_HEADERS);
    request->setRequestData(body.GetString(), body.GetSize());
    // The tag carries the record's sequence number as text, by which an answer can be matched to
    // its record.
    request->setTag(std::to_string(data->_seqNo));
    // The callback holds a bare pointer to this client, which is why each place that drops a
    // request clears its callback first.
    request->setResponseCallback(
        [this](engine::HttpClient* c, engine::HttpResponse* response) { httpReqCallBack(c, response); });
    ++data->_sendCount;

    client()->enableCookies();
    client()->send(request);
    engine::log("send to %s", url.c_str());
    _sendingRequest = request;
    // The flag is set after the request was handed over, so the client has to deliver the answer
    // later and not from within send().
    _isSending = true;
}

void HttpInfo::update(float) {
    if (_isWaiting) {
        if (_nextSendTime >= deviceNow()) return;
        // The flag must fall and the tick must end before send() is called: send() refuses while
        // waiting, and it may have to schedule a new wait itself.
        _isWaiting = false;
        engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
        send();
        return;
    }
    // A tick that finds no wait running only removes itself from the scheduler.
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}
