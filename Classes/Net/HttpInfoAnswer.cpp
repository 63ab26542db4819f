// The check of every answer from the game server: is it ours, did it arrive, does the server accept the
// message, what does its status demand, and by its result code, who gets it.
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Core/ServerResultCode.h"
#include "Engine/Base/Log.h"
#include "Engine/Platform/HttpClient.h"
#include "Net/HttpInfo.h"
#include "Net/HttpRow.h"
#include "Net/NetServices.h"

namespace {

using P = HttpProtocol;
using Err = HttpException::ErrCode;

// Protocols are matched by their number, so the lists passed in must follow the values of the
// enum; an empty list matches nothing.
bool isOneOf(P id, std::initializer_list<int> ids) {
    for (int i : ids)
        if (static_cast<int>(id) == i) return true;
    return false;
}

// The localized text is itself the format, so its wording in each language needs a place for one
// integer.
std::string formatWithCode(const char* key, int code) {
    return printed(getLocalizedString(key), code);
}

// What a result code leads to when it does not reach the caller.
enum class Exit { NONE, TITLE, RELOAD, DELETED_PLAYER, ERROR_MESSAGE };

// applyResultCode reads title, message and exit just for rows whose toCaller is false. That is why
// the rows for the caller can hold null texts, while a row with toCaller false must name both
// keys.
struct ResultRow {
    // Both ends belong to the range: the row 80001 to 80004 takes 80004, and 80005 falls to the
    // row that leads to the title.
    int from, to;
    bool toCaller;   // the caller's callback handles the code
    bool loginCode;  // kept for the login screen
    const char* title;
    const char* message;
    bool formatted;  // the message is a format taking the code
    Exit exit;
};

// Codes not listed fall to the undefined-error row.
const ResultRow RESULT_TABLE[] = {
    {10015, 10017, true, false, nullptr, nullptr, false, Exit::NONE},
    {10027, 10030, true, false, nullptr, nullptr, false, Exit::NONE},
    {10902, 10902, true, false, nullptr, nullptr, false, Exit::NONE},
    {11001, 11002, true, false, nullptr, nullptr, false, Exit::NONE},
    {11101, 11101, true, false, nullptr, nullptr, false, Exit::NONE},
    {12002, 12004, true, false, nullptr, nullptr, false, Exit::NONE},
    {12007, 12007, true, false, nullptr, nullptr, false, Exit::NONE},
    {50003, 50003, true, false, nullptr, nullptr, false, Exit::NONE},
    {50005, 50005, true, false, nullptr, nullptr, false, Exit::NONE},
    {50007, 50007, true, false, nullptr, nullptr, false, Exit::NONE},
    {50017, 50018, true, false, nullptr, nullptr, false, Exit::NONE},
    {70013, 70013, true, false, nullptr, nullptr, false, Exit::NONE},
    {80001, 80004, true, true, nullptr, nullptr, false, Exit::NONE},
    {80011, 80011, true, true, nullptr, nullptr, false, Exit::NONE},
    {10009, 10009, false, false, "LS_TEXT_INVALID_REQUEST_VALUE", "LS_MSG_INVALID_REQUEST_VALUE", false,
     Exit::ERROR_MESSAGE},
    {10022, 10022, false, false, "LS_TEXT_DELETED_PLAYER", "LS_MSG_DELETED_PLAYER", false, Exit::DELETED_PLAYER},
    {10101, 10101, false, false, "LS_TEXT_CLOVER_OVERFLOW", "LS_MSG_CLOVER_OVERFLOW", false, Exit::RELOAD},
    {80005, 80008, false, false, "LS_TEXT_ACQUIRE_LATEST_DATA", "LS_MSG_FORMAT_ACQUIRE_LATEST_DATA", true, Exit::TITLE},
    {80009, 80010, false, false, "LS_TEXT_LINK_ERROR", "LS_MSG_LINK_ERROR", false, Exit::ERROR_MESSAGE},
    {80018, 80019, false, false, "LS_TEXT_LINK_ERROR", "LS_MSG_LINK_ERROR", false, Exit::ERROR_MESSAGE},
    {90002, 90002, false, false, "LS_TEXT_LOGIN_AUTHENTICATION", "LS_MSG_LOGIN_AGAIN", false, Exit::TITLE},
    {90004, 90004, false, false, "LS_TEXT_ACQUIRE_LATEST_DATA", "LS_MSG_FORMAT_ACQUIRE_LATEST_DATA", true,
     Exit::RELOAD},
    {99001, 99002, false, false, "LS_TEXT_ACQUIRE_LATEST_DATA", "LS_MSG_FORMAT_ACQUIRE_LATEST_DATA", true,
     Exit::RELOAD},
    {99996, 99996, false, false, "LS_TEXT_ACQUIRE_LATEST_DATA", "LS_MSG_FORMAT_ACQUIRE_LATEST_DATA", true,
     Exit::RELOAD},
    {99999, 99999, false, false, "LS_TEXT_ACQUIRE_LATEST_DATA", "LS_MSG_FORMAT_ACQUIRE_LATEST_DATA", true,
     Exit::RELOAD},
};
// The range 0 to 0 is never compared, since resultRow returns this row by name when the table has
// no match. Code 10018, for example, lies between the rows ending at 10017 and starting at 10022,
// so the player reads the undefined-error text with 10018 in it and goes to the title.
const ResultRow UNDEFINED_ROW = {
    0, 0, false, false, "LS_TEXT_ACQUIRE_LATEST_DATA", "LS_MSG_FORMAT_ERROR_UNDEFINED", true, Exit::TITLE};

// The first matching row wins. The ranges do not overlap now, so the order of rows is free; a new
// row inside an existing range would have to stand before it. Both possible results are static, so
// the reference stays valid after the call.
const ResultRow& resultRow(int code) {
    for (const ResultRow& row : RESULT_TABLE)
        if (code >= row.from && code <= row.to) return row;
    return UNDEFINED_ROW;
}

using HttpRow::num;

}  // namespace

// The switch has no default, which lets a compiler point out an enumerator without a case; a value
// outside the enum ends at UNKNOWN. The texts are literals and need no freeing.
const char* HttpException::name(ErrCode code) {
    switch (code) {
        case ErrCode::INVALID:
            return "INVALID";
        case ErrCode::MAINTENANCE:
            return "MAINTENANCE";
        case ErrCode::CLIENT_UPDATE:
            return "CLIENT_UPDATE";
        case ErrCode::MASTER_UPDATE:
            return "MASTER_UPDATE";
        case ErrCode::CONNECTION_ERROR:
            return "CONNECTION_ERROR";
        case ErrCode::SEQ_ERROR:
            return "SEQ_ERROR";
        case ErrCode::NOT_IN_QUEUE:
            return "NOT_IN_QUEUE";
        case ErrCode::DATA_LINK_ERROR:
            return "DATA_LINK_ERROR";
    }
    return "UNKNOWN";
}

// Title and message are localization keys, not finished text. An empty message is passed on as
// empty instead of being looked up. showNotice takes the message first and the title second, the
// reverse of the order here.
void HttpInfo::showDialog(const std::string& title, const std::string& message, std::function<void()> onClose) {
    NetServices::get().showNotice(message.empty() ? "" : getLocalizedString(message), getLocalizedString(title),
                                  std::move(onClose));
}

// Requests are answered in queue order, so an answer can belong to the front record alone. A
// failed or unreadable answer leaves that record in front to be sent again, while a usable one is
// filed, popped and followed by the next send. Conditions that stop the flow are thrown as
// HttpException from this method or its helpers and end in onException, so the helpers must be
// called inside the try block.
void HttpInfo::httpReqCallBack(engine::HttpClient*, engine::HttpResponse* response) {
    engine::log("HttpInfo req callback  %s , %zu", response->getUrl().c_str(), _sendQueue.size());
    try {
        // front() on an empty deque is undefined, so this test has to come before the record is
        // fetched. The URL travels as the message because no record exists to tell what was asked.
        if (_sendQueue.empty()) throw HttpException(Err::NOT_IN_QUEUE, response->getUrl());
        HttpData* data = _sendQueue.front().get();
        const std::string seq = std::to_string(data->_seqNo);
        engine::log("HttpInfo step 111 %s , %s", seq.c_str(), response->getTag().c_str());
        // The tag must equal the record's sequence number as text: number 12 accepts the tag "12"
        // alone. The test precedes the changes of state below, so a foreign answer neither ends
        // the pending send nor stamps a receive time on the wrong record.
        if (seq != response->getTag())
            throw HttpException(Err::SEQ_ERROR, "seqNo=" + seq + ", resTag=" + response->getTag());

        const int64_t now = GameManager::getInstance()->getDeviceTimeInMillisec();
        // The spacing counts from the arrival of this answer, not from the moment its request went
        // out.
        _nextSendTime = now + SEND_SPACING_MS;
        _isSending = false;
        _isHandling = true;
        // checkSystemStatus subtracts the send time from this stamp to judge the server's date, so
        // it has to be set before that call.
        data->_receiveTime = now;
        data->_arrivedAt = response->arrivedAt();

        if (!response->isSucceed()) {
            engine::log("responseCode:%ld %s %s", response->getResponseCode(), response->getUrl().c_str(),
                        response->getErrorBuffer().c_str());
            // The record has not been popped, so this repeats the same request, or throws
            // CONNECTION_ERROR once its send count has reached the limit.
            sendNextOrFail();
            return;
        }
        rapidjson::Document answer;
        const std::vector<char>& body = *response->getResponseData();
        // A body that is no object cannot carry the frame, nor can one nested or grown past what is read: it
        // counts as unreadable and is sent again.
        if (!JsonUtil::ParseBounded(std::string_view(body.data(), body.size()), &answer) || !answer.IsObject()) {
            engine::warn("json parse error");
            sendNextOrFail();
            return;
        }

        // Values 1 and 2 reject the message before anything in it is filed. 0 marks the exchange
        // as successful; a missing member or another value leaves the flag as it was and the
        // answer is still processed.
        if (answer.HasMember("commResult")) {
            data->_commResult = num(answer, "commResult");
            if (data->_commResult == 1 || data->_commResult == 2) {
                data->_isCommSuccess = false;
                throw HttpException(Err::INVALID, "");
            }
            if (data->_commResult == 0) data->_isCommSuccess = true;
        }
        if (const rapidjson::Value* status = JsonUtil::FindMember(answer, "systemStatus"); status && status->IsObject())
            checkSystemStatus(data, *status, answer);

        // The common lists are filed before the result code is looked at, so an answer with an
        // error code delivers them too. An answer stopped by commResult or by the system status
        // does not get this far.
        receiveCommonLists(answer, data->_protocolId);

        // The protocol handlers and the callback read the answer through the record, so it must be
        // attached before either runs.
        data->setReceivedData(&answer);
        if (data->_systemResultCode == 0) {
            data->_isResultValid = true;
            engine::log("HttpInfo _protocolId : %d", static_cast<int>(data->_protocolId));
            const HttpProtocolEntry* entry = findHttpProtocol(data->_protocolId);
            // A protocol with no entry, or an entry with no answer function, files nothing of its
            // own, yet its callback still runs. The handler comes before the callback, which can
            // therefore rely on the filed data.
            if (entry && entry->answer) entry->answer(*this, *data);
            receiveDailyMissionData(answer);
            receiveAreaMissionData(answer);
        } else {
            // applyResultCode turns this back to true for codes that belong to the caller; for the
            // others the callback is skipped.
            data->_isResultValid = false;
            applyResultCode(data);
        }

        // The callback may queue requests or empty the queue, so the record leaves the queue first.
        std::unique_ptr<HttpData> answered = std::move(_sendQueue.front());
        _sendQueue.pop_front();
        // The callback runs while the answer document, a local of this block, is still alive. The
        // record's pointer is cleared right after it, before the record is destroyed.
        if (answered->_isResultValid) answered->execCallback();
        answered->_receivedData = nullptr;
        answered.reset();
        sendNextOrFail();
    } catch (const HttpException& e) {
        // A throw skips the reset in sendNextOrFail, so the handling flag is cleared here, before
        // onException opens a notice.
        _isHandling = false;
        onException(e);
    } catch (const std::exception& e) {
        // An answer step met data it cannot file: the game starts again from the title.
        _isHandling = false;
        engine::warn("[HttpInfo::httpReqCallBack] answer step failed: %s", e.what());
        pause();
        showDialog("LS_TEXT_ACQUIRE_LATEST_DATA", "", [] { NetServices::get().goToTitle(); });
    }
}

// The limit is tested against the front record before another send: with a count equal to
// SEND_RETRY_LIMIT the request is given up with CONNECTION_ERROR. An empty queue passes the test
// and still reaches send(). The throw expects the try block of httpReqCallBack around it.
void HttpInfo::sendNextOrFail() {
    _isHandling = false;
    if (!_sendQueue.empty() && _sendQueue.front()->_sendCount >= SEND_RETRY_LIMIT)
        throw HttpException(Err::CONNECTION_ERROR, "");
    send();
}

// The checks run from the strongest stop to the weakest: maintenance, forced client update, master
// data update. Each of them throws, so the server time, the penalties and the invite switch below
// are taken over only from an answer that may be processed.
void HttpInfo::checkSystemStatus(HttpData* data, const rapidjson::Value& status, const rapidjson::Value& answer) {
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    status.Accept(writer);
    engine::log("systemStatus = %s", text.GetString());
    NetServices& services = NetServices::get();

    if (num(status, "serverStatus") == 1) {
        data->_isCommSuccess = false;
        const std::string message = JsonUtil::ExtractString(status, "statusMessage", "");
        // The message is stored with the services and also carried by the exception, where
        // onException uses its emptiness to choose between the two maintenance notices.
        services.setServerMaintanceMessage(message);
        engine::log("ServerMaintanceMessage = %s", message.c_str());
        throw HttpException(Err::MAINTENANCE, message);
    }
    const int clientUpdate = num(status, "clientUpdate");
    // The value is handed on whatever it is. 2 stops the answer here; 1 lets it continue and leads
    // to a question further down, for GET_MASTER_VERSION alone.
    services.setUpdateApp(clientUpdate);
    if (clientUpdate == 2) {
        data->_isCommSuccess = false;
        const std::string url = JsonUtil::ExtractString(status, "downloadUrl", "");
        services.setClientDownloadUrl(url);
        engine::log("clientDownloadUrl = %s", url.c_str());
        throw HttpException(Err::CLIENT_UPDATE, "");
    }
    if (num(status, "masterDataUpdate") == 1) {
        data->_isCommSuccess = false;
        // While an account link is under way, new master data ends the link instead of announcing
        // an update. The linking state is cleared before the throw, because nothing after it in
        // this method would run. onException shows its own text for DATA_LINK_ERROR, not the one
        // carried here.
        if (services.isLinkingFlagOn()) {
            services.clearLinking();
            throw HttpException(Err::DATA_LINK_ERROR, getLocalizedString("LS_MSG_ACQUIRE_LATEST_GAME_DATA"));
        }
        throw HttpException(Err::MASTER_UPDATE, getLocalizedString("LS_MSG_GAME_DATA_UPDATED"));
    }

    const P id = data->_protocolId;
    const bool hasDate = status.HasMember("serverDate");
    // These protocols take the server's date however long the answer took, and they are the ones
    // whose answer is searched for penalties. The penalty list is read from the whole answer, not
    // from the status object.
    if (isOneOf(id, {5, 6, 112})) {
        if (hasDate) GameManager::getInstance()->setServerTime(JsonUtil::ExtractInt64(status, "serverDate", 0));
        receivePenaltyList(answer);
    } else if (hasDate && data->_receiveTime - data->_sendTime <= SERVER_DATE_MAX_DELAY_MS) {
        GameManager::getInstance()->setServerTime(JsonUtil::ExtractInt64(status, "serverDate", 0));
    }

    if (id == P::GET_MASTER_VERSION && clientUpdate == 1) {
        NetServices::get().confirm(getLocalizedString("LS_MSG_APPLICATION_RELEASE"),
                                   getLocalizedString("LS_TEXT_UPDATE"), [] { NetServices::get().openUrl(""); });
    }
    // For the protocols listed, the invite switch stays as it is, even if the flag is present. For
    // the rest, 1 turns invites off, another value turns them on, and a missing flag changes
    // nothing.
    if (!isOneOf(id, {1, 2, 3, 4, 5, 6, 72, 86, 112}) && status.HasMember("stopInviteFlg"))
        services.setInviteEnabled(num(status, "stopInviteFlg") != 1);
}

// Called for codes other than 0, while the record is still at the front of the queue. On return
// httpReqCallBack pops it in every case and runs its callback if the result was marked valid here.
void HttpInfo::applyResultCode(HttpData* data) {
    const int code = data->_systemResultCode;
    const ResultRow& row = resultRow(code);
    // The protocol's answer handler has not run for these codes, so the callback must look at the
    // result code before it counts on new data. Code 80002, for instance, is first kept for the
    // login screen and then given to the callback.
    if (row.toCaller) {
        if (row.loginCode) NetServices::get().setLoginResultCode(code);
        data->_isResultValid = true;
        return;
    }
    // This case returns before pause(), so the queue goes on with its next request. The callback
    // does not run, so the overlay is closed here.
    if (code == SERVER_MOVIE_TOO_SOON) {
        NetServices::get().showMessage(getLocalizedString("LS_MSG_ERROR_MOVIE_TOO_SHORT_INTERVAL"),
                                       getLocalizedString("LS_TEXT_ERROR_MOVIE_TOO_SHORT_INTERVAL"), nullptr);
        NetServices::get().closeBusyOverlay();
        return;
    }
    // The pause has to precede the notice, because httpReqCallBack still calls sendNextOrFail
    // after this method returns.
    pause();
    if (code == SERVER_NO_OPERATION_FOR_LONG) {
        std::string message = getLocalizedString("LS_MSG_NO_OPERATION_FOR_LONG_TIME");
        if (!data->_isDirectRequest) message += getLocalizedString("LS_MSG_ACQUIRE_GAME_INFO");
        // A direct request belongs to the start-up, which waits for it: the title starts it again.
        const bool direct = data->_isDirectRequest;
        // The notice closes long after the record has been destroyed, so the lambda holds a copy
        // of the flag and not the record.
        NetServices::get().showNotice(message, getLocalizedString("LS_TEXT_LOGIN"), [direct] {
            if (direct)
                NetServices::get().goToTitle();
            else
                NetServices::get().reloadPlayerDataWithLogin();
        });
        return;
    }
    // Code 99001 finds the row 99001 to 99002: its message takes the code as a number, and closing
    // the notice reloads the player data.
    const std::string message = row.formatted ? formatWithCode(row.message, code) : getLocalizedString(row.message);
    // An error message leads nowhere: no scene change is attached to closing it.
    if (row.exit == Exit::ERROR_MESSAGE) {
        NetServices::get().showError(message, getLocalizedString(row.title));
        return;
    }
    const Exit exit = row.exit;
    NetServices::get().showNotice(message, getLocalizedString(row.title), [exit] {
        NetServices& services = NetServices::get();
        switch (exit) {
            case Exit::TITLE:
                services.goToTitle();
                break;
            case Exit::RELOAD:
                services.reloadPlayerDataWithLogin();
                break;
            case Exit::DELETED_PLAYER:
                // The reload comes last, so that it starts after the deleted player and the data
                // held for it are gone.
                services.deletePlayer();
                services.clearMyPlayerData();
                services.reloadPlayerDataWithLogin();
                break;
            // Not reached with the present table: ERROR_MESSAGE has returned above, and the rows
            // with NONE all go to the caller.
            default:
                break;
        }
    });
}

// Apart from the connection error, no case sends again: the queue stands still until the scene
// change or reload chosen by the notice. The lambdas that capture this need the HttpInfo object to
// outlive the open notice.
void HttpInfo::onException(const HttpException& e) {
    engine::warn("[HttpInfo::httpReqCallBack] Exception occurred. %s", HttpException::name(e.getErrCode()));
    NetServices& services = NetServices::get();
    // The record stays queued and unanswered, so its busy overlay stays too: the notices open above it, and the
    // scene change to the title or the reload takes it down with the scene.
    switch (e.getErrCode()) {
        case Err::INVALID:
            showDialog("LS_TEXT_ERROR_CODE_INVALID", "LS_MSG_ERROR_CODE_INVALID", [this] {
                NetServices::get().goToTitle();
                reqSendErrorReport("[HttpException::ErrCode::INVALID]", nullptr);
            });
            break;
        case Err::MAINTENANCE: {
            // A maintenance without a message of its own gets the maintenance notice, which leads to the title
            // only by its close button.
            if (e.getMessage().empty()) {
                services.showMaintenance([] { NetServices::get().goToTitle(); });
                break;
            }
            services.showNotice(e.getMessage(), "服务器维护中", [] { NetServices::get().goToTitle(); });
            break;
        }
        case Err::CLIENT_UPDATE:
            services.showUpdate([] { NetServices::get().goToTitle(); });
            break;
        case Err::MASTER_UPDATE: {
            services.showNotice(e.getMessage(), getLocalizedString("LS_MSG_MASTER_UPDATE"), [this] {
                NetServices::get().goToTitle();
                reqSendErrorReport("[HttpException::ErrCode::MASTER_UPDATE]", nullptr);
            });
            break;
        }
        case Err::CONNECTION_ERROR:
            // The retry calls send() directly and not sendNextOrFail, whose limit check would
            // throw again for the same record.
            showDialog("LS_TEXT_NETWORK_ERROR", "LS_MSG_NETWORK_ERROR", [this] { send(); });
            break;
        case Err::SEQ_ERROR: {
            // The exception is gone by the time the notice closes, so the report text is built now
            // and copied into the lambda.
            const std::string report = "[HttpException::ErrCode::SEQ_ERROR] " + e.getMessage();
            services.showNotice("", getLocalizedString("LS_MSG_SEQ_ERROR"), [this, report] {
                NetServices::get().reloadPlayerDataWithLogin();
                reqSendErrorReport(report, nullptr);
            });
            break;
        }
        case Err::NOT_IN_QUEUE:
            // With no record there is nothing to repeat or to tell the player, so the stray answer
            // is just logged.
            engine::warn("receive data is not in queue %s", e.getMessage().c_str());
            break;
        case Err::DATA_LINK_ERROR:
            services.showMessage(getLocalizedString("LS_MSG_DATA_LINK_ERROR"),
                                 getLocalizedString("LS_TEXT_DATA_LINK_ERROR"), [] { NetServices::get().goToTitle(); });
            break;
    }
}
