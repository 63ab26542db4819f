// Server answers: the first line of an input is the request kind's number, the rest is the body the server
// sent back. The answer goes through the client's whole check and filing: the frame, the status, the result
// code and the kind's answer step, with the dialogs they open. None of it may crash.
#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/Platform/HttpClient.h"
#include "Feature/Notice/NetNotices.h"
#include "FuzzSupport.h"
#include "Net/HttpInfo.h"
#include "Net/NetServices.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp(true);
    std::string input(reinterpret_cast<const char*>(data), size);
    size_t newline = input.find('\n');
    if (newline == 0 || newline == std::string::npos || newline > 4) return 0;
    int kind = std::atoi(input.substr(0, newline).c_str());
    if (!findHttpProtocol(HttpProtocol(kind))) return 0;
    std::string body = input.substr(newline + 1);

    NetServices::reset();
    NetNotices::install();
    NetServices::get().goToTitle = [] {};
    NetServices::get().reloadPlayerDataWithLogin = [] {};
    NetServices::get().openUrl = [](const std::string&) {};
    // The record is queued but never posted: the answer is handed in by hand.
    HttpInfo::serverUrl = "https://127.0.0.1:1";
    engine::HttpClient client;
    HttpInfo info(&client);
    info.pause();
    info.commonRequestProc(
        HttpProtocol(kind), [](HttpData*) {}, nullptr, false);
    if (!info.front()) return 0;

    engine::RefPtr<engine::HttpRequest> request = engine::HttpRequest::create();
    request->setUrl("https://127.0.0.1:1/answer");
    request->setTag(std::to_string(info.front()->_seqNo));
    engine::RefPtr<engine::HttpResponse> response = engine::HttpResponse::create(request);
    response->setResult(true, 200, "", {}, std::vector<char>(body.begin(), body.end()));
    info.httpReqCallBack(&client, response);
    info.removeAllQueue();
    fuzz::clearScene();
    return 0;
}
