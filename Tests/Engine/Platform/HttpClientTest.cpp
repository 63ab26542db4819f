/*
 * Runs engine::HttpClient against a TLS test server and checks what its response callbacks report.
 * Each test has its own server, client and gate from the fixture: the handlers registered in SetUp
 * answer on the server's side, while callbacks copy the response into an Answer on the test's
 * stack. Callbacks run only when the test pumps the main queue, so Answers need no lock, but the
 * gate and the counters shared with handlers do need a mutex or atomics. A test therefore sends,
 * pumps until its condition holds, and only then reads the Answers.
 */
#include "Engine/Platform/HttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "Engine/Platform/CurlTransfer.h"
#include "Engine/Platform/MainQueueWait.h"
#include "Engine/Platform/PlainHttpServer.h"
#include "Engine/Platform/TlsTestServer.h"

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using engine::RefPtr;
using testing_support::runMainQueueUntil;

namespace {

// What a callback saw of an answer.
struct Answer {
    // Tells an answer that never came from one that failed, since `succeed` is false in both
    // cases.
    bool called = false;
    bool succeed = false;
    long code = 0;
    std::string error, body, tag, url, header;
    HttpClient* client = nullptr;
};

// The callback keeps a reference to `answer`, so the Answer has to outlive any delivery: pump
// until it is called, or destroy the client first. A test that sets another callback on the
// returned request cuts this link, and the Answer then stays as it was.
RefPtr<HttpRequest> makeRequest(const std::string& url, Answer& answer, const std::string& tag = "") {
    RefPtr<HttpRequest> request = HttpRequest::create();
    request->setUrl(url);
    request->setTag(tag);
    request->setResponseCallback([&answer](HttpClient* client, HttpResponse* response) {
        answer.called = true;
        answer.client = client;
        answer.succeed = response->isSucceed();
        answer.code = response->getResponseCode();
        answer.error = response->getErrorBuffer();
        answer.body = response->getResponseDataString();
        answer.tag = response->getTag();
        answer.url = response->getUrl();
        // Asked for in lower case although the handler sends "X-Greeting", so a match also shows
        // that the case of a header name does not matter.
        answer.header = response->getHeaderValue("x-greeting");
    });
    return request;
}

// A gate that holds a handler until the test opens it, for a bounded time.
struct Gate {
    std::mutex mutex;
    std::condition_variable changed;
    // Guarded by `mutex`, and never set back to false: once opened, the gate lets later handlers
    // straight through.
    bool open = false;
    void wait() {
        std::unique_lock lock(mutex);
        // The predicate covers both a wakeup without cause and a release that came before the
        // wait. The result is ignored on purpose of the bound: after five seconds the handler goes
        // on even with the gate shut, so a failed test cannot hold it for good.
        changed.wait_for(lock, std::chrono::seconds(5), [this] { return open; });
    }
    void release() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Greeting", "hi there");
            res.set_content("hello", "text/plain");
        });
        server.post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // A success code other than 200, so that the test shows success is not tied to 200
            // alone.
            res.status = 201;
            // Joins the received content type and body, so one comparison in the test proves that
            // both reached the server.
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        server.get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        server.get("/set-cookie", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Set-Cookie", "visit=abc; Path=/");
        });
        server.get("/cookie", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Cookie"), "text/plain");
        });
        server.get("/held", [this](const httplib::Request& req, httplib::Response& res) {
            int now = ++concurrent;
            // Raises the maximum without a lock. A failed exchange reloads `seen`, so the loop
            // ends once this value is stored or another handler has stored one at least as high:
            // with now = 2 and seen = 1 it stores 2, but if 3 got in first, seen becomes 3 and
            // nothing is written.
            int seen = maxConcurrent.load();
            while (now > seen && !maxConcurrent.compare_exchange_weak(seen, now)) {
            }
            gate.wait();
            // Lowered before the handler returns, thus before the answer goes out. A client that
            // waits for one answer before its next request can never be counted twice here.
            --concurrent;
            res.set_content("held " + req.get_param_value("n"), "text/plain");
        });
        server.get("/away", [](const httplib::Request& req, httplib::Response& res) {
            res.set_redirect(req.get_param_value("to"));
        });
        server.start();
        // Makes the server's own certificate the one to verify against; clients that tests create
        // themselves need the same call before they can reach this server.
        client.setSslVerification(server.certFile());
    }
    void TearDown() override {
        // Lets a handler still waiting in /held finish now instead of after its full five seconds,
        // also when an ASSERT left the test early.
        gate.release();
        engine::AutoreleasePool::shared().drain();
    }

    testing_support::TlsTestServer server;
    HttpClient client;
    Gate gate;
    std::atomic<int> concurrent{0};
    std::atomic<int> maxConcurrent{0};
};

TEST_F(HttpClientTest, AnswersCarryStatusBodyHeadersTagAndAddress) {
    Answer get, post, missing;
    RefPtr<HttpRequest> getRequest = makeRequest(server.url() + "/hello", get, "7");
    RefPtr<HttpRequest> postRequest = makeRequest(server.url() + "/echo", post);
    postRequest->setRequestType(HttpRequest::Type::POST);
    postRequest->setHeaders({"Content-Type: application/json; charset=utf-8"});
    const std::string body = "{\"a\":1}";
    postRequest->setRequestData(body.data(), body.size());
    RefPtr<HttpRequest> missingRequest = makeRequest(server.url() + "/missing", missing);
    client.send(getRequest);
    client.send(postRequest);
    // Goes beside the queue, so the three answers may come in any order; the wait below asks for
    // all of them.
    client.sendImmediate(missingRequest);
    // Answers always come later, through the main queue.
    EXPECT_FALSE(get.called);
    ASSERT_TRUE(runMainQueueUntil([&] { return get.called && post.called && missing.called; }));

    EXPECT_TRUE(get.succeed);
    EXPECT_EQ(get.code, 200);
    EXPECT_EQ(get.body, "hello");
    EXPECT_EQ(get.header, "hi there");
    EXPECT_EQ(get.tag, "7");
    EXPECT_EQ(get.url, server.url() + "/hello");
    EXPECT_EQ(get.client, &client);
    EXPECT_EQ(get.error, "");

    EXPECT_TRUE(post.succeed);
    EXPECT_EQ(post.code, 201);
    EXPECT_EQ(post.body, "application/json; charset=utf-8|" + body);

    // A 404 is a complete answer and still counts as failed: the status and body are there, and
    // the error text names the code.
    EXPECT_FALSE(missing.succeed);
    EXPECT_EQ(missing.code, 404);
    EXPECT_EQ(missing.body, "no such page");
    EXPECT_NE(missing.error.find("404"), std::string::npos);
    EXPECT_EQ(client.pendingCount(), 0u);
}

// A server that streams without end fills no more than the answer limit: the transfer fails there.
TEST_F(HttpClientTest, AnAnswerPastTheLimitFailsWithoutFillingTheMemory) {
    // Counts the bytes the sink accepted. It is atomic because the handler adds to it while the
    // test reads it.
    std::atomic<size_t> streamed{0};
    server.server().Get("/endless", [&streamed](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/json", [&streamed](size_t, httplib::DataSink& sink) {
            static const std::string chunk(size_t{1} << 20, '[');
            // A gigabyte at most, so that a client without a limit fails this test instead of the machine.
            if (streamed >= (size_t{1} << 30) || !sink.write(chunk.data(), chunk.size())) return false;
            streamed += chunk.size();
            return true;
        });
    });
    Answer endless;
    RefPtr<HttpRequest> request = makeRequest(server.url() + "/endless", endless);
    client.sendImmediate(request);
    // Far more than the default ten seconds, since a large amount of data has to pass through TLS
    // before the limit is met.
    ASSERT_TRUE(runMainQueueUntil([&] { return endless.called; }, std::chrono::seconds(120)));
    EXPECT_FALSE(endless.succeed);
    EXPECT_LE(endless.body.size(), HttpClient::MAX_ANSWER_BYTES);
    // Below the handler's own cap of 1024 chunks of one megabyte, which shows that the client
    // ended the transfer and not the handler.
    EXPECT_LT(streamed.load(), size_t{1} << 30);
}

TEST_F(HttpClientTest, QueueSendsOneAtATimeWhileImmediateGoesBeside) {
    Answer a, b, now;
    client.send(makeRequest(server.url() + "/held?n=1", a));
    client.send(makeRequest(server.url() + "/held?n=2", b));
    Answer hello;
    client.sendImmediate(makeRequest(server.url() + "/hello", hello));
    // The immediate request overtakes the held queue.
    ASSERT_TRUE(runMainQueueUntil([&] { return hello.called && concurrent == 1; }));
    EXPECT_FALSE(a.called);
    // The /hello answer has already been delivered, so only the two requests to /held are left to
    // count.
    EXPECT_EQ(client.unansweredCount(), 2u) << "one held, one queued behind it";
    gate.release();
    // Answered but not yet delivered: the answers wait in the main queue and count as pending only.
    for (int i = 0; i < 2500 && client.unansweredCount() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The loop above sleeps without pumping the main queue, for at least five seconds in all
    // before it gives up. That keeps both answers undelivered, so the two counters can be told
    // apart: 0 unanswered, yet 2 pending.
    EXPECT_EQ(client.unansweredCount(), 0u);
    EXPECT_EQ(client.pendingCount(), 2u);
    EXPECT_FALSE(a.called);
    ASSERT_TRUE(runMainQueueUntil([&] { return a.called && b.called; }));
    EXPECT_EQ(a.body, "held 1");
    EXPECT_EQ(b.body, "held 2");
    // Both queued requests passed through the handler, and it never held two of them at once.
    EXPECT_EQ(maxConcurrent, 1);
}

// An answer is stamped when the worker has it whole, not when the main thread gets round to its callback: a
// frame that runs late shows as time between the two. A failed answer is stamped the same way.
TEST_F(HttpClientTest, AnAnswerIsStampedOnArrivalNotAtItsCallback) {
    const auto sent = std::chrono::steady_clock::now();
    Answer hello, missing;
    std::chrono::steady_clock::time_point helloArrived, missingArrived, calledAt;
    RefPtr<HttpRequest> helloRequest = makeRequest(server.url() + "/hello", hello);
    // Takes the place of the callback from makeRequest, so of the Answer's fields only `called` is
    // filled.
    helloRequest->setResponseCallback([&](HttpClient*, HttpResponse* response) {
        hello.called = true;
        helloArrived = response->arrivedAt();
        calledAt = std::chrono::steady_clock::now();
    });
    RefPtr<HttpRequest> missingRequest = makeRequest(server.url() + "/missing", missing);
    missingRequest->setResponseCallback([&](HttpClient*, HttpResponse* response) {
        missing.called = true;
        missingArrived = response->arrivedAt();
    });
    client.sendImmediate(helloRequest);
    client.sendImmediate(missingRequest);
    // Both answers are in the main queue once none is left on the network.
    for (int i = 0; i < 2500 && client.unansweredCount() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(client.unansweredCount(), 0u);
    // Read after the network count fell to 0, so it is an upper bound for both arrival stamps and
    // a lower bound for the callbacks.
    const auto queued = std::chrono::steady_clock::now();
    // The clock moves on before the callbacks run, so that a stamp taken there would be later than `queued`.
    while (std::chrono::steady_clock::now() == queued) {
    }
    // One run without a wait is enough, as both answers are already in the queue.
    engine::MainQueue::runPending();
    ASSERT_TRUE(hello.called && missing.called);
    for (auto arrived : {helloArrived, missingArrived}) {
        EXPECT_GE(arrived, sent);
        EXPECT_LE(arrived, queued);
    }
    EXPECT_GT(calledAt, queued);
}

TEST_F(HttpClientTest, CookiesAreKeptPerClient) {
    client.enableCookies();
    Answer set, read;
    client.send(makeRequest(server.url() + "/set-cookie", set));
    // Has to go through the same queue as the request before it: sent with sendImmediate, it could
    // leave before the cookie had arrived.
    client.send(makeRequest(server.url() + "/cookie", read));
    ASSERT_TRUE(runMainQueueUntil([&] { return read.called; }));
    EXPECT_EQ(read.body, "visit=abc");

    HttpClient other;
    other.setSslVerification(server.certFile());
    // Cookies are on here too, so a missing cookie shows separate storage and not a switched-off
    // feature.
    other.enableCookies();
    Answer fresh;
    other.send(makeRequest(server.url() + "/cookie", fresh));
    ASSERT_TRUE(runMainQueueUntil([&] { return fresh.called; }));
    // Needed beside the body check, because a failed request could leave an empty body as well.
    EXPECT_TRUE(fresh.succeed);
    EXPECT_EQ(fresh.body, "");
}

TEST_F(HttpClientTest, ACookieFileCarriesCookiesToTheNextClient) {
    testing_support::TempDir dir;
    {
        // Destroyed at the end of this block, before `next` is created, so the file is the only
        // way for the cookie to pass from one client to the other.
        HttpClient first;
        first.setSslVerification(server.certFile());
        first.enableCookies(dir / "cookies.txt");
        Answer set;
        first.send(makeRequest(server.url() + "/set-cookie", set));
        ASSERT_TRUE(runMainQueueUntil([&] { return set.called; }));
    }
    HttpClient next;
    next.setSslVerification(server.certFile());
    next.enableCookies(dir / "cookies.txt");
    Answer read;
    next.send(makeRequest(server.url() + "/cookie", read));
    ASSERT_TRUE(runMainQueueUntil([&] { return read.called; }));
    EXPECT_EQ(read.body, "visit=abc");
}

TEST_F(HttpClientTest, UntrustedCertificatesAreRefused) {
    testing_support::TempDir dir;
    // Unrelated to the server's certificate, so a client that verifies against it has no ground to
    // accept the server.
    testing_support::makeCertificate(dir / "other.pem", dir / "other.key");
    for (const std::string& caFile : {dir / "other.pem", std::string()}) {
        HttpClient stranger;
        stranger.setSslVerification(caFile);
        Answer answer;
        stranger.send(makeRequest(server.url() + "/hello", answer));
        ASSERT_TRUE(runMainQueueUntil([&] { return answer.called; }));
        EXPECT_FALSE(answer.succeed) << caFile;
        // No HTTP status at all, unlike the 404 case: the connection fails before any answer is
        // read.
        EXPECT_EQ(answer.code, 0);
        EXPECT_FALSE(answer.error.empty());
        EXPECT_EQ(answer.body, "");
    }
}

// Only https is spoken: a plain address is refused before anything is sent, and so is a redirect to one.
TEST_F(HttpClientTest, PlainHttpIsRefusedAndSoIsARedirectToIt) {
    testing_support::PlainHttpServer plain("/hello");
    const std::string plainUrl = plain.url();
    // The second address is https and passes a check of the first URL; only the redirect it
    // answers with leads to the plain server.
    for (const std::string& url : {plainUrl, server.url() + "/away?to=" + plainUrl}) {
        Answer answer;
        RefPtr<HttpRequest> request = makeRequest(url, answer);
        client.send(request);
        ASSERT_TRUE(runMainQueueUntil([&] { return answer.called; })) << url;
        EXPECT_FALSE(answer.succeed && answer.body == "hello") << url;
        EXPECT_NE(answer.code, 200) << url;
    }
    // Counted on the server's side, so it holds whatever the client reports.
    EXPECT_EQ(plain.reached(), 0);
    const std::pair<const char*, bool> urls[] = {{"https://game.example/x", true},
                                                 {"https://127.0.0.1:8443", true},
                                                 {"http://game.example", false},
                                                 {"ftp://game.example", false},
                                                 {"https://", false},
                                                 {"game.example", false}};
    for (auto [url, https] : urls) EXPECT_EQ(engine::isHttpsUrl(url), https) << url;
}

TEST_F(HttpClientTest, CallbackCanBeEmptiedOrReplacedInFlight) {
    Answer first, second, emptied;
    RefPtr<HttpRequest> replaced = makeRequest(server.url() + "/hello", first);
    // Set before the send, it replaces the callback that would fill `first`, which must therefore
    // stay untouched.
    replaced->setResponseCallback([&](HttpClient*, HttpResponse* response) {
        second.called = true;
        second.body = response->getResponseDataString();
    });
    client.send(replaced);
    {
        // The caller lets go of its request and empties the callback; the client keeps the request alive.
        RefPtr<HttpRequest> request = makeRequest(server.url() + "/hello", emptied);
        client.send(request);
        // The request is already sent, but the main queue has not been pumped since, so its answer
        // cannot have been delivered before the callback is emptied.
        request->setResponseCallback(nullptr);
    }
    // The emptied request never reports back, so the wait goes by the client's count instead of a
    // `called` flag.
    ASSERT_TRUE(runMainQueueUntil([&] { return client.pendingCount() == 0; }));
    EXPECT_FALSE(first.called);
    EXPECT_TRUE(second.called);
    EXPECT_EQ(second.body, "hello");
    EXPECT_FALSE(emptied.called);
}

TEST_F(HttpClientTest, TimeoutAndDestroyedClientEndRequests) {
    client.setTimeoutForRead(1);
    EXPECT_EQ(client.getTimeoutForRead(), 1);
    Answer late;
    client.send(makeRequest(server.url() + "/held?n=1", late));
    // The limit of four seconds lies between the read timeout of one and the gate's five, so an
    // answer in time can only come from the timeout.
    ASSERT_TRUE(runMainQueueUntil([&] { return late.called; }, std::chrono::seconds(4)));
    EXPECT_FALSE(late.succeed);
    EXPECT_FALSE(late.error.empty());
    gate.release();

    // Declared outside the block, so it would still be there for a callback that ran after the
    // client's end.
    Answer abandoned;
    {
        HttpClient shortLived;
        shortLived.setSslVerification(server.certFile());
        shortLived.send(makeRequest(server.url() + "/hello", abandoned));
    }
    // Gives anything the destroyed client left in the main queue a chance to run, so that the
    // check below means something.
    for (int i = 0; i < 20; ++i) engine::MainQueue::runPending();
    EXPECT_FALSE(abandoned.called);
}

}  // namespace
