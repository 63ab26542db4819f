// The download scene. Work queued on the task pool holds the scene, so a scene change while a pack is being
// sized or unpacked leaves the worker a live scene to finish with.
#include "Scene/DownloadScene.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Data/Info/GameInfo.h"
#include "Data/Mast/ResourceMast.h"
#include "Engine/Base/Log.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Core/Scene.h"
#include "Engine/Platform/CurlTransfer.h"
#include "Engine/Platform/Downloader.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/HttpClient.h"
#include "Engine/Platform/TaskPool.h"
#include "Engine/Platform/ZipFile.h"
#include "Net/HttpInfo.h"
#include "Platform/CommonPlatform.h"
#include "Scene/DownloadWnd.h"
#include "UI/CommonDialog.h"
#include "UI/UIManager.h"

namespace {

engine::FileUtils& files() {
    return engine::FileUtils::getInstance();
}

GameManager* manager() {
    return GameManager::getInstance();
}

// Every pack is fetched to this one path, so a pack must be unpacked and its file removed before
// the next task starts. load and done keep that order by handling one pack at a time.
std::string downloadPath() {
    return GameManager::getTmpDirectoryPath() + DownloadScene::DOWNLOAD_FILE;
}

std::string formatCode(const std::string& key, int code) {
    return printed(getLocalizedString(key).c_str(), code);
}

// The text is looked up and the dialog built inside the posted task, so a caller on another thread
// touches no UI itself.
void showError(const std::string& key, int code) {
    engine::MainQueue::post([key, code] {
        CommonDialog::showErrorMessage(formatCode(key, code), getLocalizedString("LS_TEXT_DATA_DOWNLOAD"));
    });
}

void sendErrorReport(const std::string& text) {
    HttpInfo::getInstance()->reqSendErrorReport(text, nullptr);
}

// One header-only request; false when the transfer failed.
bool headPack(const std::string& url, std::string& headers) {
    engine::ensureCurl();
    CURL* easy = curl_easy_init();
    if (!easy) return false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_reset(easy);
    engine::TransportOptions options;
    options.caFile = engine::HttpClient::getDefaultCaFile();
    // The shared transport options go on first, so that the settings below have the last word on
    // this request.
    engine::applyTransportOptions(easy, options, errorBuffer);
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 1L);
    // A redirect is not followed, so the headers collected are those of the first address asked
    // and no second set is mixed in.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, DownloadScene::collectHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &headers);
    const CURLcode result = curl_easy_perform(easy);
    if (result != CURLE_OK) engine::warn("DownloadScene: size check of %s failed: %s", url.c_str(), errorBuffer);
    curl_easy_cleanup(easy);
    return result == CURLE_OK;
}

}  // namespace

engine::Scene* DownloadScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (DownloadScene* layer = create()) scene->addChild(layer);
    return scene;
}

DownloadScene* DownloadScene::create() {
    return engine::createWithInit<DownloadScene>();
}

DownloadScene::~DownloadScene() = default;

bool DownloadScene::init() {
    if (!BaseScene::init()) return false;
    // A partial file from an earlier run is removed here, before onEnter can create any download
    // task.
    const std::string partial = downloadPath() + PARTIAL_SUFFIX;
    if (files().isFileExist(partial)) files().removeFile(partial);
    return true;
}

void DownloadScene::onEnter() {
    BaseScene::onEnter();
    // The downloader doubles as the sign that setup has run: entering the scene again while it
    // exists adds no second window and starts no second size check.
    if (_downloader) return;
    _downloadWnd = DownloadWnd::create();
    if (_downloadWnd) {
        UIManager::setCenter(_downloadWnd);
        addChild(_downloadWnd);
        _downloadWnd->open(nullptr);
        _downloadWnd->setProgress(0, false);
    }
    setUpDownloader();

    GameManager::ResourceList held;
    manager()->loadResourceVersionList(held);
    // heldRows points into held without owning anything, so the comparison must be finished before
    // held is cleared. The needed list must also be complete before getRemoteFileSize, whose
    // worker walks it.
    std::vector<ResourceMast*> heldRows;
    for (const auto& pack : held) heldRows.push_back(pack.get());
    const std::vector<ResourceMast*> needed = GameInfo::getInstance()->getNeedsResouceMastList(heldRows);
    _needsResourceList.assign(needed.begin(), needed.end());
    manager()->clearResourceVersionList(held);
    getRemoteFileSize();
}

// The callbacks can capture a bare this because the scene owns the downloader that stores them.
void DownloadScene::setUpDownloader() {
    _downloader = std::make_unique<engine::Downloader>();
    _downloader->onTaskProgress = [this](const engine::DownloadTask&, int64_t bytesReceived, int64_t, int64_t) {
        onProgress(bytesReceived);
    };
    _downloader->onFileTaskSuccess = [this](const engine::DownloadTask& task) { onFileSuccess(task); };
    _downloader->onTaskError = [this](const engine::DownloadTask&, int errorCode, int errorCodeInternal,
                                      const std::string& errorText) {
        onError(errorCode, errorCodeInternal, errorText);
    };
}

std::string DownloadScene::packUrl(const ResourceMast* pack) const {
    return GameInfo::getServerUrl() + "/" + pack->filePath;
}

// Names are compared in a lowercase copy, and since lowering keeps the length, positions found
// there also hold in the original text. For "HTTP/1.1 200 OK\r\nContent-Length: 1048576\r\n" the
// line break is at 16, the name at 17 and the value starts at 32. The first match wins, and 0 is
// returned when there is none.
int64_t DownloadScene::contentLengthOf(const std::string& headers) {
    static const std::string NAME = "content-length:";
    std::string lower(headers);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // The header's name starts a line: "x-content-length:" is another header.
    size_t at = lower.rfind(NAME, 0) == 0 ? 0 : std::string::npos;
    for (size_t line = lower.find('\n'); at == std::string::npos && line != std::string::npos;
         line = lower.find('\n', line + 1)) {
        if (lower.compare(line + 1, NAME.size(), NAME) == 0) at = line + 1;
    }
    if (at == std::string::npos) return 0;
    const size_t start = at + NAME.size();
    const size_t end = headers.find('\n', start);
    const std::string value = headers.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // strtoll skips the blank after the colon and stops at the carriage return, so neither needs
    // trimming. A value with no digits gives 0.
    return std::strtoll(value.c_str(), nullptr, 10);
}

// curl hands over one header line per call, hence the append. It takes any count other than the
// full one as a write error and aborts the transfer.
size_t DownloadScene::collectHeader(char* data, size_t size, size_t count, void* headers) {
    static_cast<std::string*>(headers)->append(data, size * count);
    return size * count;
}

// Only a failed transfer is tried again; a reply without a length counts as success with a size of
// 0. On failure of all attempts size keeps the value it came with.
bool DownloadScene::sizeOfPack(const std::function<bool(std::string& headers)>& head, int64_t& size) {
    std::string headers;
    for (int attempt = 0; attempt < SIZE_CHECK_ATTEMPTS; ++attempt) {
        // A failed attempt may have left some lines behind, which must not be read as part of the
        // next reply.
        headers.clear();
        if (head(headers)) {
            size = contentLengthOf(headers);
            return true;
        }
    }
    return false;
}

int DownloadScene::megabytesOf(int64_t bytes) {
    const int64_t megabytes = bytes / 1048576;
    return megabytes < 1 ? 1 : static_cast<int>(megabytes);
}

// Only the head of the pack is changed, or all of it when it is shorter than SCRAMBLED_BYTES. XOR
// undoes itself, so a second call on the same bytes would scramble them again.
void DownloadScene::unscramble(std::vector<uint8_t>& bytes) {
    const size_t count = std::min(bytes.size(), SCRAMBLED_BYTES);
    for (size_t i = 0; i < count; ++i) bytes[i] ^= PACK_KEY;
}

// Refuses names that are empty, start at a root, hold a colon or have ".." as a whole part between
// slashes of either kind. So "a/../b" is refused, while "a..b/c" passes because its dots are
// inside a longer part.
bool DownloadScene::isSafeEntryName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\' || name.find(':') != std::string::npos) return false;
    size_t start = 0;
    // The bound includes the size itself, since a name ending in a slash leaves an empty last part
    // there. After the last part start becomes size + 1 and the loop ends.
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

// A failed entry does not stop the walk: the rest are still written, each failure adds a report,
// and the result stays DECOMPRESS_WRITE_FAILED. Entries skipped for their name leave the result as
// it is. The folder must end in a slash, because names are simply appended to it.
int DownloadScene::unpack(const std::vector<uint8_t>& bytes, const std::string& folder,
                          std::vector<std::string>& reports) {
    std::unique_ptr<engine::ZipFile> zip = engine::ZipFile::createWithBuffer(bytes.data(), bytes.size());
    if (!zip) {
        reports.push_back("decompress error network::DownloadTask::ERROR_IMPL_INTERNAL");
        return DECOMPRESS_NOT_ARCHIVE;
    }
    int result = DECOMPRESS_OK;
    std::vector<uint8_t> entry;
    for (std::string name = zip->getFirstFilename(); !name.empty(); name = zip->getNextFilename()) {
        if (!isSafeEntryName(name)) {
            engine::warn("DownloadScene: entry %s leaves the resource folder and is skipped", name.c_str());
            continue;
        }
        if (name.back() == '/') {
            if (!files().isDirectoryExist(folder + name)) files().createDirectory(folder + name);
            continue;
        }
        // An archive need not list a folder before the files in it, so the parent is created on
        // demand: "maps/a/1.png" first ensures "maps/a/".
        const size_t slash = name.rfind('/');
        if (slash != std::string::npos && !files().isDirectoryExist(folder + name.substr(0, slash + 1)))
            files().createDirectory(folder + name.substr(0, slash + 1));
        // An entry the archive cannot deliver whole counts as a failed write.
        if (!zip->getFileData(name, entry) || !files().writeDataToFile(entry, folder + name)) {
            reports.push_back("decompress error network::DownloadTask::ERROR_FILE_OP_FAILED");
            result = DECOMPRESS_WRITE_FAILED;
        }
    }
    return result;
}

void DownloadScene::sendReports() {
    for (const std::string& report : _pendingReports) sendErrorReport(report);
    _pendingReports.clear();
}

void DownloadScene::getRemoteFileSize() {
    // Both functions hold this reference, which keeps the scene and its lists alive until the
    // sizing and its follow-up are done.
    engine::RefPtr<DownloadScene> self(this);
    engine::TaskPool::getInstance().enqueue(
        [self] {
            for (const ResourceMast* pack : self->_needsResourceList) {
                // The size in the pack's row is used when it is at least 1; otherwise the server
                // is asked with a header request.
                int64_t size = pack->fileSize;
                if (size < 1) {
                    const std::string url = self->packUrl(pack);
                    if (!sizeOfPack([&url](std::string& headers) { return headPack(url, headers); }, size)) break;
                }
                if (!isSaneListedSize(size)) {
                    engine::warn("DownloadScene: %s is listed at %lld bytes, past any pack", pack->filePath.c_str(),
                                 static_cast<long long>(size));
                    // The follow-up judges by the total alone, so it is cleared here to drop what
                    // earlier packs added and lead to the error dialog.
                    self->_totalSize = 0;
                    break;
                }
                // Kept per pack as well as summed: load derives each download's bound from it,
                // while the total serves the confirm dialog and the progress bar.
                self->_listedSizes[pack] = size;
                self->_totalSize += size;
            }
        },
        [self] {
            if (self->_totalSize != 0) {
                engine::MainQueue::post([self] { self->confirm(); });
                return;
            }
            sendErrorReport("download check error");
            openDownloadErrorDlg(ERROR_CODE_CHECK);
        });
}

// Nothing is downloaded until the player agrees. Any answer but RESULT_OK, or a dialog or window
// that could not be made, leads back to the title.
void DownloadScene::confirm() {
    DownloadConfirmDialog* dialog = DownloadConfirmDialog::createWithMByte(megabytesOf(_totalSize));
    if (!dialog || !_downloadWnd) {
        manager()->goToTitle();
        return;
    }
    engine::RefPtr<DownloadScene> self(this);
    _downloadWnd->openDialogToFront(dialog, [self](EResultCode code) {
        if (code != RESULT_OK) {
            manager()->goToTitle();
            return;
        }
        self->_downloadWnd->setText(getLocalizedString("LS_TEXT_UPDATE_DOWNLOAD"));
        self->_downloadWnd->setProgress(0, true);
        self->load();
    });
}

// One step of the download loop: it fetches the front pack, and done calls it again once that pack
// is unpacked and taken off the list. An empty list means everything is in place, and the player
// data is then reloaded with a login.
void DownloadScene::load() {
    if (_needsResourceList.empty()) {
        CommonPlatform::addExcludedFromBackupToItemAtPath(GameInfo::getResourceDirectory());
        manager()->reloadPlayerDataWithLogin();
        // Deleted inside its own success handler, which the downloader allows.
        _downloader.reset();
        return;
    }
    if (!files().isDirectoryExist(GameManager::getTmpDirectoryPath()))
        files().createDirectory(GameManager::getTmpDirectoryPath());
    const ResourceMast* pack = _needsResourceList.front();
    // A pack without a recorded size passes 0 to downloadBoundOf.
    const auto listed = _listedSizes.find(pack);
    _downloader->createDownloadFileTask(packUrl(pack), downloadPath(), "",
                                        downloadBoundOf(listed == _listedSizes.end() ? 0 : listed->second));
}

// bytesReceived is the piece since the last report, and the sum runs on across packs. With packs
// of 1000000 and 3000000 bytes, the bar stands at 0.25 when the first is complete.
void DownloadScene::onProgress(int64_t bytesReceived) {
    _receivedSize += bytesReceived;
    float progress = 0;
    if (_receivedSize == _totalSize) {
        progress = 1;
    } else if (_totalSize <= 0) {
        return;
    } else {
        progress = float(double(_receivedSize) / double(_totalSize));
    }
    if (_downloadWnd) _downloadWnd->setProgress(progress, true);
}

// The path is copied out because the worker runs after this handler has returned. decompress
// leaves its result and reports in the scene, and the second function reads them once it has
// finished.
void DownloadScene::onFileSuccess(const engine::DownloadTask& task) {
    const std::string path = task.storagePath;
    engine::RefPtr<DownloadScene> self(this);
    engine::TaskPool::getInstance().enqueue([self, path] { self->decompress(path); },
                                            [self] {
                                                self->sendReports();
                                                self->done(self->_decompressResult, ERROR_CODE_DECOMPRESS);
                                            });
}

void DownloadScene::decompress(const std::string& path) {
    std::vector<uint8_t> bytes = files().getDataFromFile(path);
    // The archive reader needs the plain bytes, so this must come before unpack.
    unscramble(bytes);
    _decompressResult = DECOMPRESS_OK;
    std::vector<std::string> reports;
    _decompressResult = unpack(bytes, GameInfo::getResourceDirectory(), reports);
    _pendingReports.insert(_pendingReports.end(), reports.begin(), reports.end());
    // A pack that is no archive stays on disk, as it was fetched.
    if (_decompressResult == DECOMPRESS_NOT_ARCHIVE) return;
    files().removeFile(path);
    // A pack is recorded as held only after all its files were written, and recorded before it is
    // popped, as the front is what gets saved. After a write failure it stays at the front of the
    // list and unrecorded.
    if (_decompressResult == DECOMPRESS_OK && !_needsResourceList.empty()) {
        manager()->saveAddResourceVersionList(_needsResourceList.front());
        _needsResourceList.pop_front();
    }
}

// The result picks the kind of message and code is the number shown in it. Either failure ends the
// loop here, as only the last branch goes on to the next pack.
void DownloadScene::done(int result, int code) {
    if (result == DECOMPRESS_NOT_ARCHIVE) {
        openDownloadErrorDlg(code);
    } else if (result == DECOMPRESS_WRITE_FAILED) {
        openWriteErrorDlg(code);
    } else {
        load();
    }
}

void DownloadScene::onError(int errorCode, int errorCodeInternal, const std::string& errorText) {
    const std::string report = printed("download error %s (errorCode=%d) (errorCodeInternal=%d)", errorText.c_str(),
                                       errorCode, errorCodeInternal);
    sendErrorReport(report);
    openErrorDlg(errorCode, errorCodeInternal);
}

// Here result is the downloader's error code and chooses the dialog, while code is its internal
// code and is just displayed. Other errors go to the title without a message.
void DownloadScene::openErrorDlg(int result, int code) {
    if (result == engine::Downloader::ERROR_IMPL_INTERNAL) {
        openDownloadErrorDlg(code);
    } else if (result == engine::Downloader::ERROR_FILE_OP_FAILED) {
        openWriteErrorDlg(code);
    } else {
        manager()->goToTitle();
    }
}

void DownloadScene::openWriteErrorDlg(int code) {
    showError("LS_MSG_FORMAT_DOWNLOAD_WRITE_ERROR", code);
}

void DownloadScene::openDownloadErrorDlg(int code) {
    showError("LS_MSG_FORMAT_DOWNLOAD_ERROR", code);
}
