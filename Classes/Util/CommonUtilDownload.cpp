// Banner and campaign pictures fetched once into the temporary download folder; one set at a time.
#include <memory>

#include "Core/GameManager.h"
#include "Engine/Platform/Downloader.h"
#include "Engine/Platform/FileUtils.h"
#include "Util/CommonUtil.h"

namespace {

std::shared_ptr<engine::Downloader> _downloader;
int _bannerCount = 0;
int _bannerDownloadCount = 0;
bool _bannerErrorSkip = false;

// The completion runs while the set still counts as busy, so a download started inside it is refused; the
// downloader lives on until the handler that ends the set has returned.
void finishSet(const std::function<void(bool)>& completion, bool result) {
    std::shared_ptr<engine::Downloader> keep = _downloader;
    completion(result);
    _downloader.reset();
}

}  // namespace

// The folder of fetched pictures, which a new start or a logout empties.
std::string GameManager::getTmpDirectoryPath() {
    return engine::FileUtils::getInstance().getWritablePath() + "pstmp/";
}

std::string CommonUtil::urlToPath(const std::string& url) {
    if (url.find(".png") == std::string::npos) return "";
    size_t slash = url.rfind('/');
    std::string name = slash == std::string::npos ? url : url.substr(slash + 1);
    return GameManager::getTmpDirectoryPath() + name;
}

void CommonUtil::downloadFile(std::string url, const std::function<void(bool)>& completion) {
    if (url.empty()) {
        completion(false);
        return;
    }
    std::unordered_map<std::string, std::string> one{{url, urlToPath(url)}};
    downloadFile(one, completion, false);
}

void CommonUtil::downloadFile(std::unordered_map<std::string, std::string>& urlToPaths,
                              const std::function<void(bool)>& completion, bool errorSkip) {
    if (_downloader) {
        completion(false);
        return;
    }
    _bannerErrorSkip = errorSkip;
    _downloader = std::make_shared<engine::Downloader>();
    _downloader->onTaskProgress = [](const engine::DownloadTask&, int64_t, int64_t, int64_t) {};
    _downloader->onFileTaskSuccess = [completion](const engine::DownloadTask&) {
        if (++_bannerDownloadCount == _bannerCount) finishSet(completion, true);
    };
    _downloader->onTaskError = [completion](const engine::DownloadTask&, int, int, const std::string&) {
        if (!_bannerErrorSkip) {
            finishSet(completion, false);
        } else if (++_bannerDownloadCount == _bannerCount) {
            finishSet(completion, true);
        }
    };

    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string folder = GameManager::getTmpDirectoryPath();
    if (!files.isDirectoryExist(folder)) files.createDirectory(folder);
    _bannerCount = 0;
    _bannerDownloadCount = 0;
    std::shared_ptr<engine::Downloader> downloader = _downloader;
    for (const auto& [url, path] : urlToPaths) {
        if (path.empty() || files.isFileExist(path) || url.empty()) continue;
        downloader->createDownloadFileTask(url, path, "");
        ++_bannerCount;
    }
    if (_bannerCount == 0) finishSet(completion, true);
}

bool CommonUtil::isDownloading() {
    return _downloader != nullptr;
}
