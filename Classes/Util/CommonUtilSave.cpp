// The verified save files: a scrambled data file and the scrambled digest of its salted text beside it.
//
// A save writes both files under ".new" names first and renames the data file, then the verify file, into
// place. A stop before the renames keeps the old pair; a stop between them leaves the verify file waiting,
// and the next load finishes the rename, so the stored key is never lost.
#include <filesystem>

#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/GuardedFiles.h"
#include "Util/CommonUtil.h"
#include "Util/MD5.h"

namespace {

constexpr const char* SALT = "mP0m1p0";
constexpr unsigned SCRAMBLE_ADDEND = 0x5A;
constexpr const char* PENDING = ".new";

engine::FileUtils& files() {
    return engine::FileUtils::getInstance();
}
std::string writable(const std::string& name) {
    return files().getWritablePath() + name;
}

CommonUtil::ErrorReporter& errorReporter() {
    // CommonPlatform::installServices sends these through HttpInfo::reqSendErrorReport.
    static CommonUtil::ErrorReporter reporter;
    return reporter;
}

void report(const std::string& text) {
    if (errorReporter()) errorReporter()(text);
}

constexpr const char* NOT_FOUND = "file is not found";
// A saved text is short; a longer file is no save of ours and is refused unread.
constexpr int64_t MAX_SAVED_TEXT_BYTES = 64 * 1024;

// Anything at the path, a file or not, so that a folder or a broken link in a save's place is not taken for
// no save at all; a path that cannot even be looked at counts as something there.
bool somethingAt(const std::string& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

// A saved pair holds a secret such as the user key, so both files are the owner's alone from their first byte.
bool writeBytes(const std::string& bytes, const std::string& path) {
    return engine::writeOwnerOnlyFile(bytes.data(), bytes.size(), path);
}

// Settles a save that stopped part-way, before the pair is read.
void settlePendingSave(const std::string& dataPath, const std::string& verifyPath) {
    bool dataPending = files().isFileExist(dataPath + PENDING);
    bool verifyPending = files().isFileExist(verifyPath + PENDING);
    if (dataPending) {
        // Stopped before the first rename: the old pair is whole.
        files().removeFile(dataPath + PENDING);
        if (verifyPending) files().removeFile(verifyPath + PENDING);
    } else if (verifyPending) {
        // Stopped between the renames: the new data file waits for its verify file.
        files().renameFile(verifyPath + PENDING, verifyPath);
    }
}

// A pair written by an older build may be readable by others: it is narrowed to its owner before it is read.
void narrowToOwner(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (error || !fs::is_regular_file(status)) return;
    if ((status.permissions() & (fs::perms::group_all | fs::perms::others_all)) != fs::perms::none)
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, error);
}

}  // namespace

std::string CommonUtil::xorScramble(const std::string& bytes) {
    std::string out = bytes;
    for (size_t i = 0; i < out.size(); ++i) out[i] = char(uint8_t(out[i]) ^ uint8_t(i + SCRAMBLE_ADDEND));
    return out;
}

std::string CommonUtil::getMD5(const std::string& text) {
    return MD5(text).hexdigest();
}

std::string CommonUtil::getMd5XorStr(const std::string& text) {
    return xorScramble(getMD5(SALT + text));
}

bool CommonUtil::challengeMd5XorStr(const std::string& text, const std::string& candidate) {
    return candidate == getMd5XorStr(text);
}

void CommonUtil::saveXorString(const std::string& dataName, const std::string& verifyName, const std::string& text) {
    std::string digest = getMD5(SALT + text);
    if (digest.empty()) throw SaveXorStringError("failed make md5 hash");
    std::string dataPath = writable(dataName), verifyPath = writable(verifyName);
    settlePendingSave(dataPath, verifyPath);
    if (!writeBytes(xorScramble(text), dataPath + PENDING) || !writeBytes(xorScramble(digest), verifyPath + PENDING)) {
        files().removeFile(dataPath + PENDING);
        files().removeFile(verifyPath + PENDING);
        return;
    }
    if (!files().renameFile(dataPath + PENDING, dataPath)) {
        files().removeFile(dataPath + PENDING);
        files().removeFile(verifyPath + PENDING);
        return;
    }
    files().renameFile(verifyPath + PENDING, verifyPath);
}

std::string CommonUtil::loadXorFile(const std::string& fullPath) {
    if (!somethingAt(fullPath)) throw LoadUserKeyError(NOT_FOUND);
    std::vector<uint8_t> data;
    // A folder, a file without read rights or one of another size than a save's is there but unreadable.
    if (!files().isFileExist(fullPath) || files().getFileSize(fullPath) > MAX_SAVED_TEXT_BYTES ||
        !files().getDataFromFile(fullPath, data))
        throw LoadUserKeyError("file cannot be read");
    return xorScramble(std::string(data.begin(), data.end()));
}

std::string CommonUtil::loadXorString(const std::string& dataName, const std::string& verifyName) {
    std::string dataPath = writable(dataName), verifyPath = writable(verifyName);
    settlePendingSave(dataPath, verifyPath);
    narrowToOwner(dataPath);
    narrowToOwner(verifyPath);
    if (!somethingAt(dataPath)) return "";
    std::string text;
    try {
        text = loadXorFile(dataPath);
    } catch (const LoadUserKeyError& e) {
        // Answering "no save" here would make a new account and lose this one.
        report("[loadXorString] data file unreadable: " + e.message);
        throw;
    }
    if (!files().isFileExist(verifyPath)) {
        report("[loadXorString] verify file missing. str=" + text);
        throw LoadUserKeyError("verify file is not found");
    }
    std::string stored = loadXorFile(verifyPath);
    std::string expected = getMD5(SALT + text);
    if (stored != expected) {
        report("[loadXorString] verify failed. str=" + text + ", str-MD5=" + expected + ", vrf=" + stored);
        throw LoadUserKeyError("verify failed");
    }
    return text;
}

void CommonUtil::removeXorStringFile(const std::string& dataName, const std::string& verifyName) {
    files().removeFile(writable(dataName));
    files().removeFile(writable(verifyName));
}

CommonUtil::ErrorReporter CommonUtil::setErrorReporter(ErrorReporter reporter) {
    ErrorReporter previous = std::move(errorReporter());
    errorReporter() = std::move(reporter);
    return previous;
}
