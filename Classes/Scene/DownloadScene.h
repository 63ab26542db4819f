// The resource download: the packs that the server's resource masters list and this device does not hold are
// sized, confirmed by the player, fetched one by one to one file, unscrambled, unpacked into the resource
// folder and recorded; after the last one the login starts again. The size check and the unpacking run on the
// task pool's worker, so the window keeps moving.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "UI/BaseScene.h"

namespace engine {
class Downloader;
class Scene;
struct DownloadTask;
}  // namespace engine
class DownloadWnd;
class ResourceMast;

class DownloadScene : public BaseScene {
public:
    // Outcomes of an unpacking, as the downloader numbers its own failures.
    static constexpr int DECOMPRESS_OK = 0;
    static constexpr int DECOMPRESS_WRITE_FAILED = -2;
    static constexpr int DECOMPRESS_NOT_ARCHIVE = -3;
    static constexpr int ERROR_CODE_CHECK = 7;
    static constexpr int ERROR_CODE_DECOMPRESS = 1;
    // The start of a pack is scrambled with this byte by the tool that builds the packs.
    static inline uint8_t PACK_KEY = 0x6B;
    static constexpr size_t SCRAMBLED_BYTES = 500;
    static constexpr int SIZE_CHECK_ATTEMPTS = 3;
    static inline const std::string DOWNLOAD_FILE = "downloadtmp.vmk";
    static inline const std::string PARTIAL_SUFFIX = ".tmp";
    // No pack is larger than this, whatever its listing says: what an archive may unpack to, with room for its own
    // headers.
    static constexpr int64_t MAX_PACK_BYTES = int64_t{1} << 30;

    static engine::Scene* createScene();
    static DownloadScene* create();
    ~DownloadScene() override;
    bool init() override;
    void onEnter() override;

    void getRemoteFileSize();
    void load();
    void decompress(const std::string& path);
    void done(int result, int code);
    void openErrorDlg(int result, int code);
    static void openWriteErrorDlg(int code);
    static void openDownloadErrorDlg(int code);

    // --- The rules, apart from the scene ------------------------------------------------------------------
    // The "Content-Length" of a block of response headers, whatever the letter case; 0 without one.
    static int64_t contentLengthOf(const std::string& headers);
    // The header callback of the size check: keeps one header line, exactly as long as the transfer hands it
    // (the line carries no terminator), in the std::string behind `headers`.
    static size_t collectHeader(char* data, size_t size, size_t count, void* headers);
    // The size of one pack through `head`, a header-only request that fills the headers it is given and says
    // whether the transfer went through. Each of the attempts starts from empty headers, so a failed
    // attempt's lines are never read with the next one's; false when every attempt failed.
    static bool sizeOfPack(const std::function<bool(std::string& headers)>& head, int64_t& size);
    // A pack's listed size (from its master, or else the size check) bounds its download: a body past it is
    // refused. Without a listed size the cap bounds it; a listing past the cap is refused before anything is
    // fetched, as a failed size check.
    static bool isSaneListedSize(int64_t listed) { return listed <= MAX_PACK_BYTES; }
    static int64_t downloadBoundOf(int64_t listed) { return listed >= 1 ? listed : MAX_PACK_BYTES; }
    // What the confirmation shows: whole megabytes, and at least 1.
    static int megabytesOf(int64_t bytes);
    // Undoes, or does, the scramble of a pack's first bytes.
    static void unscramble(std::vector<uint8_t>& bytes);
    // Entries that would land outside the resource folder are never written.
    static bool isSafeEntryName(const std::string& name);
    // Unpacks a whole pack into `folder`: the outcome, with each failure's report added to `reports`.
    static int unpack(const std::vector<uint8_t>& bytes, const std::string& folder, std::vector<std::string>& reports);

private:
    void setUpDownloader();
    void confirm();
    void onProgress(int64_t bytesReceived);
    void onFileSuccess(const engine::DownloadTask& task);
    void onError(int errorCode, int errorCodeInternal, const std::string& errorText);
    // Reports made on the worker are sent from the main thread.
    void sendReports();
    std::string packUrl(const ResourceMast* pack) const;

    std::unique_ptr<engine::Downloader> _downloader;
    std::list<ResourceMast*> _needsResourceList;
    // Each needed pack's listed size, as the size check found it.
    std::map<const ResourceMast*, int64_t> _listedSizes;
    int _decompressResult = DECOMPRESS_OK;
    int64_t _receivedSize = 0;
    int64_t _totalSize = 0;
    DownloadWnd* _downloadWnd = nullptr;
    std::vector<std::string> _pendingReports;
};
