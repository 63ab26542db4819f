/*
 * Runs the downloader against a local TLS server and checks what arrives on disk and in the
 * handlers. Transfers proceed in the background, but progress, success and error reach the
 * handlers only while the test runs the main queue, which runMainQueueUntil does while it waits.
 * The fixture's handlers file what they hear under the task's identifier, so identifiers must
 * differ within a test, even across two downloaders. A gate in the server holds one response half
 * sent, so a test can look at a download in the middle.
 */
#include "Engine/Platform/Downloader.h"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/MainQueueWait.h"
#include "Engine/Platform/PlainHttpServer.h"
#include "Engine/Platform/TlsTestServer.h"

using engine::Downloader;
using engine::DownloadTask;
using engine::FileUtils;
using testing_support::runMainQueueUntil;

namespace {

// Makes the same bytes for the same size and seed, so a test can recompute what the server sent.
// The term i * 7 repeats every 256 bytes; i / 251 shifts the pattern so that misplaced blocks show
// up. With seed 3, byte 0 is 3, byte 1 is 10, and byte 251 is 3 + 1757 + 1 = 1761, which is 225
// modulo 256.
std::string payload(size_t size, char seed) {
    std::string bytes(size, 0);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + i * 7 + i / 251);
    return bytes;
}

// What the handlers heard, per task identifier.
struct Record {
    // Adds up the increments of the progress calls, to be compared with the running total in
    // lastTotal: a lost or repeated report makes them differ.
    int64_t progressSum = 0;
    int64_t lastTotal = 0;
    int64_t expected = 0;
    int successes = 0;
    int errors = 0;
    int errorCode = 0;
    int internalCode = 0;
    std::string errorText;
    // Once set it stays set, so one progress call after the task's end is enough to fail the
    // check.
    bool progressAfterEnd = false;
};

// Server handlers run on the server's threads, so the gate they wait at has a mutex. The records
// have none, because the download handlers that fill them run on the test's own thread from the
// main queue.
class DownloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.get(R"(/file/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            size_t size = std::stoul(req.matches[1]);
            // The size in the address is also the seed, cut down to a char, so files of different
            // sizes differ from their first bytes on; tests must apply the same cast.
            res.set_content(payload(size, static_cast<char>(size)), "application/octet-stream");
        });
        // Sends half of its body, then waits for the gate before the rest.
        server.get("/held", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(heldBody.size(), "application/octet-stream",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         size_t half = heldBody.size() / 2;
                                         // The first call, at offset 0, sends 150000 of the 300000
                                         // bytes. The next call comes with offset 150000 and
                                         // blocks until the gate opens.
                                         if (offset == 0) return sink.write(heldBody.data(), half);
                                         waitForGate();
                                         return sink.write(heldBody.data() + offset, heldBody.size() - offset);
                                     });
        });
        // The same bodies without a length announced ahead.
        server.get(R"(/unannounced/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const size_t size = std::stoul(req.matches[1]);
            res.set_chunked_content_provider("application/octet-stream",
                                             [size](size_t offset, httplib::DataSink& sink) {
                                                 const std::string body = payload(size, static_cast<char>(size));
                                                 // At most 16384 bytes go out per call: a body of
                                                 // 70000 takes four full parts and a last one of
                                                 // 4464, after which done() closes the chunked
                                                 // response.
                                                 const size_t part = std::min<size_t>(body.size() - offset, 16384);
                                                 sink.write(body.data() + offset, part);
                                                 if (offset + part == body.size()) sink.done();
                                                 return true;
                                             });
        });
        server.get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        server.get("/away", [](const httplib::Request& req, httplib::Response& res) {
            res.set_redirect(req.get_param_value("to"));
        });
        server.start();
        // The server's own certificate serves as the trusted one, so verification stays on and
        // succeeds.
        hints.caFile = server.certFile();
    }
    // A held response would otherwise keep its server thread waiting until the timeout runs out.
    void TearDown() override { openGate(); }

    std::unique_ptr<Downloader> makeDownloader() {
        auto downloader = std::make_unique<Downloader>(hints);
        listen(*downloader);
        return downloader;
    }
    void listen(Downloader& downloader) {
        // The lambdas keep a pointer to the fixture and share its records, so several downloaders
        // can report into one place.
        downloader.onTaskProgress = [this](const DownloadTask& task, int64_t bytes, int64_t total, int64_t expected) {
            Record& r = records[task.identifier];
            // Checked before the new values are stored, since any end already on record makes this
            // call a late one.
            if (r.successes || r.errors) r.progressAfterEnd = true;
            r.progressSum += bytes;
            r.lastTotal = total;
            r.expected = expected;
        };
        downloader.onFileTaskSuccess = [this](const DownloadTask& task) { ++records[task.identifier].successes; };
        downloader.onTaskError = [this](const DownloadTask& task, int code, int internal, const std::string& text) {
            Record& r = records[task.identifier];
            ++r.errors;
            r.errorCode = code;
            r.internalCode = internal;
            r.errorText = text;
        };
    }
    bool ended(const std::string& id) {
        // Uses find and not the index operator, so asking about a task that has reported nothing
        // does not create a record for it.
        auto it = records.find(id);
        return it != records.end() && (it->second.successes || it->second.errors);
    }
    void waitForGate() {
        std::unique_lock lock(gateMutex);
        // The predicate lets a late caller through at once when the gate is already open, and the
        // five seconds keep a failed test from hanging the server.
        gateChanged.wait_for(lock, std::chrono::seconds(5), [this] { return gateOpen; });
    }
    void openGate() {
        std::lock_guard lock(gateMutex);
        gateOpen = true;
        gateChanged.notify_all();
    }

    testing_support::TlsTestServer server;
    testing_support::TempDir dir;
    Downloader::Hints hints;
    std::map<std::string, Record> records;
    const std::string heldBody = payload(300000, 3);
    std::mutex gateMutex;
    std::condition_variable gateChanged;
    // Guarded by gateMutex, and never set back to false within a test.
    bool gateOpen = false;
};

TEST_F(DownloaderTest, SeveralFilesAtOnceWithProgressAndNoLeftovers) {
    auto downloader = makeDownloader();
    const std::vector<size_t> sizes{10, 70000, 250000};
    for (size_t size : sizes) {
        std::string name = std::to_string(size);
        downloader->createDownloadFileTask(server.url() + "/file/" + name, dir / (name + ".bin"), name);
    }
    // A file already there is replaced whole.
    FileUtils::getInstance().writeStringToFile("old content", dir / "10.bin");
    ASSERT_TRUE(runMainQueueUntil([&] { return ended("10") && ended("70000") && ended("250000"); }));

    for (size_t size : sizes) {
        std::string name = std::to_string(size);
        const Record& r = records[name];
        EXPECT_EQ(r.successes, 1) << name << " " << r.errorText;
        EXPECT_EQ(r.errors, 0) << name;
        // The sum of the increments, the last running total and the announced length must all
        // equal the file's size.
        EXPECT_EQ(r.progressSum, static_cast<int64_t>(size)) << name;
        EXPECT_EQ(r.lastTotal, static_cast<int64_t>(size)) << name;
        EXPECT_EQ(r.expected, static_cast<int64_t>(size)) << name;
        EXPECT_FALSE(r.progressAfterEnd);
        EXPECT_EQ(FileUtils::getInstance().getStringFromFile(dir / (name + ".bin")),
                  payload(size, static_cast<char>(size)));
    }
    // Names are sorted as text, so 250000 comes before 70000. The exact list also proves that no
    // .tmp file stayed behind.
    EXPECT_EQ(FileUtils::getInstance().listFiles(dir.path()),
              (std::vector<std::string>{"10.bin", "250000.bin", "70000.bin"}));
}

TEST_F(DownloaderTest, WritesToTmpUntilCompleteThenRenames) {
    auto downloader = makeDownloader();
    const std::string target = dir / "pack.vmk";
    FileUtils::getInstance().writeStringToFile("previous", target);
    downloader->createDownloadFileTask(server.url() + "/held", target, "held");
    // Once some bytes have been reported, the download is surely under way, and the closed gate
    // keeps it from completing.
    ASSERT_TRUE(runMainQueueUntil([&] { return records["held"].progressSum > 0; }));
    EXPECT_TRUE(FileUtils::getInstance().isFileExist(target + ".tmp"));
    // The old file stays readable under its name during the transfer, so an interrupted download
    // costs nothing that was there before.
    EXPECT_EQ(FileUtils::getInstance().getStringFromFile(target), "previous");
    EXPECT_EQ(records["held"].successes, 0);
    EXPECT_EQ(Downloader::unfinishedTaskCount(), 1);

    openGate();
    // Its end is posted before it reaches the handler, and from then on the task no longer counts as unfinished.
    for (int i = 0; i < 2500 && Downloader::unfinishedTaskCount() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The loop above sleeps for at most 2500 times 2 ms, about 5 seconds, and leaves the main
    // queue alone, so this count drops without any handler having run.
    EXPECT_EQ(Downloader::unfinishedTaskCount(), 0);
    EXPECT_EQ(records["held"].successes, 0);
    // The two counts differ here: the transfer is over, but the task stays live until its success
    // has been delivered.
    EXPECT_EQ(Downloader::liveTaskCount(), 1);
    ASSERT_TRUE(runMainQueueUntil([&] { return ended("held"); }));
    EXPECT_EQ(records["held"].successes, 1);
    EXPECT_EQ(FileUtils::getInstance().getStringFromFile(target), heldBody);
    EXPECT_FALSE(FileUtils::getInstance().isFileExist(target + ".tmp"));
}

TEST_F(DownloaderTest, ErrorsCarryTheirCodes) {
    auto downloader = makeDownloader();
    testing_support::TempDir other;
    testing_support::makeCertificate(other / "c.pem", other / "k.pem");
    Downloader::Hints strangerHints = hints;
    // Trusts only a certificate unrelated to the server's, so the same address that works for the
    // other downloader fails at verification.
    strangerHints.caFile = other / "c.pem";
    Downloader stranger(strangerHints);
    listen(stranger);

    downloader->createDownloadFileTask(server.url() + "/missing", dir / "missing.bin", "404");
    // The folder does not exist and the downloader does not create it, so opening the file fails
    // with ENOENT.
    downloader->createDownloadFileTask(server.url() + "/file/5", dir / "no/folder/f.bin", "folder");
    // An empty address is reported through the error handler like the other failures, so callers
    // need just one path for errors.
    downloader->createDownloadFileTask("", dir / "x.bin", "params");
    // Nothing listens on port 1.
    downloader->createDownloadFileTask("https://127.0.0.1:1/file/5", dir / "refused.bin", "refused");
    stranger.createDownloadFileTask(server.url() + "/file/5", dir / "untrusted.bin", "untrusted");
    ASSERT_TRUE(runMainQueueUntil(
        [&] { return ended("404") && ended("folder") && ended("params") && ended("refused") && ended("untrusted"); }));

    struct Expected {
        const char* id;
        int code;
        int internal;
    };
    // What the internal code means depends on the case: an HTTP status for 404, an errno value for
    // the folder, a curl code for the two connection failures, and 0 for bad parameters.
    for (const Expected& e : {Expected{"404", Downloader::ERROR_IMPL_INTERNAL, 404},
                              Expected{"folder", Downloader::ERROR_FILE_OP_FAILED, ENOENT},
                              Expected{"params", Downloader::ERROR_INVALID_PARAMS, 0},
                              Expected{"refused", Downloader::ERROR_IMPL_INTERNAL, CURLE_COULDNT_CONNECT},
                              Expected{"untrusted", Downloader::ERROR_IMPL_INTERNAL, CURLE_PEER_FAILED_VERIFICATION}}) {
        const Record& r = records[e.id];
        EXPECT_EQ(r.errors, 1) << e.id;
        EXPECT_EQ(r.successes, 0) << e.id;
        EXPECT_EQ(r.errorCode, e.code) << e.id;
        EXPECT_EQ(r.internalCode, e.internal) << e.id;
        EXPECT_FALSE(r.errorText.empty()) << e.id;
    }
    // Nothing is left of the failed files, and nothing was written elsewhere.
    EXPECT_TRUE(FileUtils::getInstance().listFiles(dir.path()).empty());
    EXPECT_EQ(Downloader::unfinishedTaskCount(), 0);
}

// Only https is fetched: a plain address fails before anything is sent, and so does a redirect to one.
TEST_F(DownloaderTest, APlainAddressOrARedirectToOneIsRefused) {
    testing_support::PlainHttpServer plain("/file");
    const std::string plainUrl = plain.url();
    auto downloader = makeDownloader();
    downloader->createDownloadFileTask(plainUrl, dir / "plain.bin", "plain");
    // The first request goes to the TLS server and is allowed; the refusal has to come when the
    // redirect is followed.
    downloader->createDownloadFileTask(server.url() + "/away?to=" + plainUrl, dir / "away.bin", "away");
    ASSERT_TRUE(runMainQueueUntil([&] { return ended("plain") && ended("away"); }));
    for (const char* id : {"plain", "away"}) {
        EXPECT_EQ(records[id].errors, 1) << id;
        EXPECT_EQ(records[id].internalCode, CURLE_UNSUPPORTED_PROTOCOL) << id;
    }
    // The error codes alone would not prove that nothing was sent, so the plain server's own count
    // must be zero too.
    EXPECT_EQ(plain.reached(), 0);
    EXPECT_TRUE(FileUtils::getInstance().listFiles(dir.path()).empty());
}

// A body larger than its bound fails, whether its length was announced or only counted, and leaves no file; one
// of exactly the bound lands.
TEST_F(DownloaderTest, ABodyPastItsBoundFailsAndLeavesNothing) {
    auto downloader = makeDownloader();
    // A body of 70000 bytes is tried against 69999, one too few, and against 70000, which just
    // fits. Each bound is tried with and without an announced length, and -1 sets no bound.
    const struct {
        const char* id;
        const char* path;
        int64_t bound;
        bool lands;
    } cases[] = {
        {"announced", "/file/70000", 69999, false},  {"unannounced", "/unannounced/70000", 69999, false},
        {"exact", "/file/70000", 70000, true},       {"exactUnannounced", "/unannounced/70000", 70000, true},
        {"unbound", "/unannounced/70000", -1, true},
    };
    for (const auto& c : cases)
        downloader->createDownloadFileTask(server.url() + c.path, dir / (std::string(c.id) + ".bin"), c.id, c.bound);
    ASSERT_TRUE(runMainQueueUntil(
        [&] { return std::all_of(std::begin(cases), std::end(cases), [&](const auto& c) { return ended(c.id); }); }));
    for (const auto& c : cases) {
        const Record& r = records[c.id];
        EXPECT_EQ(r.successes, c.lands ? 1 : 0) << c.id << " " << r.errorText;
        EXPECT_EQ(FileUtils::getInstance().isFileExist(dir / (std::string(c.id) + ".bin")), c.lands) << c.id;
        EXPECT_FALSE(FileUtils::getInstance().isFileExist(dir / (std::string(c.id) + ".bin.tmp"))) << c.id;
        // The remaining checks concern error codes, which a file that landed does not have.
        if (c.lands) continue;
        EXPECT_EQ(r.errorCode, Downloader::ERROR_IMPL_INTERNAL) << c.id;
        // Both ways of finding the excess end in the same curl code, so callers need not tell them
        // apart.
        EXPECT_EQ(r.internalCode, CURLE_FILESIZE_EXCEEDED) << c.id;
    }
}

TEST_F(DownloaderTest, ReleasedInsideItsHandlerAbandonsTheRestSilently) {
    auto downloader = makeDownloader();
    int calls = 0;
    downloader->onTaskProgress = [&](const DownloadTask& task, int64_t, int64_t, int64_t) {
        // The held task may report progress at any moment, so only the small one is counted.
        if (task.identifier == "small") ++calls;
    };
    downloader->onTaskError = [&](const DownloadTask&, int, int, const std::string&) { ++calls; };
    downloader->onFileTaskSuccess = [&](const DownloadTask& task) {
        ++calls;
        EXPECT_EQ(task.identifier, "small");
        // This destroys the downloader that owns the running handler, so it has to be the last
        // statement: nothing captured and nothing of the task is used after it.
        downloader.reset();
    };
    // Started first and stuck at the gate, so that a second task is still under way when the
    // downloader goes.
    downloader->createDownloadFileTask(server.url() + "/held", dir / "held.bin", "held");
    downloader->createDownloadFileTask(server.url() + "/file/100", dir / "small.bin", "small");
    ASSERT_TRUE(runMainQueueUntil([&] { return downloader == nullptr; }));
    // The held file never ends, but an abandoned task is nothing to wait for.
    EXPECT_EQ(Downloader::unfinishedTaskCount(), 0);
    // The number of progress calls varies from run to run, so the count is remembered here and
    // compared, not fixed in advance.
    int callsAtRelease = calls;
    openGate();
    // The opened gate lets the server send the rest. Running the queue for about 100 ms gives any
    // late report the chance to show itself.
    for (int i = 0; i < 50; ++i) {
        engine::MainQueue::runPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(calls, callsAtRelease);
    // Neither held.bin nor its .tmp file may remain from the abandoned task.
    EXPECT_EQ(FileUtils::getInstance().listFiles(dir.path()), (std::vector<std::string>{"small.bin"}));
}

}  // namespace
