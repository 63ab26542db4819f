/*
 * Finds, reads, writes and lists files for the rest of the engine. Reads by name go through
 * fullPathForFilename, which tries the search paths in order, while writes, renames and removals
 * use the path exactly as given. Whole-file reads and writes share two helpers, one with a size
 * limit and one that writes beside the target and renames. The mutex covers only the path
 * settings, not the file work, and failures come back as return values.
 */
#include "Engine/Platform/FileUtils.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

#include <fcntl.h>
#include <unistd.h>

#include "Engine/Base/Log.h"
#include "Engine/Platform/GuardedFiles.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Lets paths be joined by plain appending: "data" becomes "data/". An empty path stays empty,
// because a slash would turn it into the file system root.
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

// A variable that is set but empty counts as unset. With HOME at /home/user and no XDG_DATA_HOME
// this gives /home/user/.local/share/mipomipo/.
std::string defaultWritablePath() {
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::string(home) + "/.local/share";
    } else {
        base = fs::temp_directory_path().string();
    }
    return withSlash(base) + "mipomipo/";
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    for (auto& path : paths) path = withSlash(std::move(path));
    std::lock_guard lock(mutex_);
    searchPaths_ = std::move(paths);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard lock(mutex_);
    std::string normal = withSlash(path);
    // Compared with the slash added, so "data" and "data/" are one path. A path already listed
    // keeps its place, even when `front` is asked for.
    if (std::find(searchPaths_.begin(), searchPaths_.end(), normal) != searchPaths_.end()) return;
    searchPaths_.insert(front ? searchPaths_.begin() : searchPaths_.end(), normal);
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard lock(mutex_);
    return searchPaths_;
}

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
    std::lock_guard lock(mutex_);
    resourceRoot_ = withSlash(path);
}

std::string FileUtils::getDefaultResourceRootPath() const {
    std::lock_guard lock(mutex_);
    return resourceRoot_;
}

// Must not be called with mutex_ held: the two getters lock it themselves, and it is not
// recursive. They return copies, so the disk is searched without the lock.
std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    std::error_code error;
    if (name.front() == '/') return fs::exists(name, error) ? name : std::string();
    std::vector<std::string> dirs = getSearchPaths();
    const std::string root = getDefaultResourceRootPath();
    // One empty entry makes the loop try the resource root itself.
    if (dirs.empty()) dirs.push_back("");
    for (const std::string& dir : dirs) {
        // With the root "/app/", the search path "hd/" and the name "a.png" this tries
        // /app/hd/a.png; an absolute search path leaves the root out.
        std::string candidate = !dir.empty() && dir.front() == '/' ? dir : root + dir;
        candidate += name;
        if (fs::exists(candidate, error)) return candidate;
    }
    return {};
}

std::string FileUtils::getFileExtension(const std::string& path) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: in "dir.v2/readme" the dot is at 3 and the
    // slash at 6, so there is no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string extension = path.substr(dot);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// A name that is not found comes back unchanged, so the caller's own open or listing is what
// fails.
std::string FileUtils::resolve(const std::string& name) const {
    std::string full = fullPathForFilename(name);
    return full.empty() ? name : full;
}

std::string FileUtils::getWritablePath() const {
    std::lock_guard lock(mutex_);
    // Worked out on first use and kept, under the lock so that threads agree on one value. A
    // folder that cannot be created is not reported here; later writes into it fail instead.
    if (writablePath_.empty()) {
        writablePath_ = defaultWritablePath();
        std::error_code error;
        fs::create_directories(writablePath_, error);
    }
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& path) {
    std::error_code error;
    if (!path.empty()) fs::create_directories(path, error);
    std::lock_guard lock(mutex_);
    // An empty path clears the setting, and the next getWritablePath goes back to the default.
    writablePath_ = withSlash(path);
}

bool FileUtils::isFileExist(const std::string& name) const {
    std::error_code error;
    std::string full = fullPathForFilename(name);
    return !full.empty() && fs::is_regular_file(full, error);
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    std::error_code error;
    std::string full = fullPathForFilename(path);
    return !full.empty() && fs::is_directory(full, error);
}

int64_t FileUtils::getFileSize(const std::string& name) const {
    std::error_code error;
    std::string full = fullPathForFilename(name);
    if (full.empty() || !fs::is_regular_file(full, error)) return -1;
    auto size = fs::file_size(full, error);
    // The file may vanish after the test above, so the size call has its own error check.
    return error ? -1 : static_cast<int64_t>(size);
}

namespace {

// Reads a file in one go, or leaves `out` empty and returns false. An empty file is a success with
// no bytes, which is how callers tell it from a failed read.
bool readWhole(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out) {
    out.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    // Checked before the resize, so a file over the limit costs no memory. A negative size means
    // the stream could not tell its length.
    if (size < 0 || static_cast<uint64_t>(size) > maxBytes) return false;
    in.seekg(0);
    out.resize(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) {
        out.clear();
        return false;
    }
    return true;
}

// The file is made anew with `mode` (less the umask): one left by a stopped write would keep its own mode. Whatever
// else stands in its place, a folder say, fails the write.
bool writeWhole(const void* data, size_t size, const std::string& path, mode_t mode) {
    if (path.empty()) return false;
    // In the same folder as the target, so the rename stays within one file system.
    const std::string pending = FileUtils::pendingWritePath(path);
    std::error_code error;
    ::unlink(pending.c_str());
    const int fd = ::open(pending.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    std::FILE* file = fd < 0 ? nullptr : ::fdopen(fd, "wb");
    // When fdopen fails the descriptor is still ours to close; once it succeeds, fclose closes it.
    if (fd >= 0 && !file) ::close(fd);
    if (!file) {
        warn("FileUtils: cannot write %s", path.c_str());
        return false;
    }
    // No bytes means no fwrite, so `data` may be null when `size` is 0.
    bool ok = (size == 0 || std::fwrite(data, 1, size, file) == size);
    // `ok` stands last in this line and the next so that the flush and the close run even after an
    // earlier failure.
    ok = (std::fflush(file) == 0) && ok;
    ok = (std::fclose(file) == 0) && ok;
    // Reached with every byte handed over and the file closed; otherwise the old target stays as
    // it was.
    if (ok) fs::rename(pending, path, error);
    if (!ok || error) {
        warn("FileUtils: cannot write %s", path.c_str());
        fs::remove(pending, error);
        return false;
    }
    return true;
}

}  // namespace

bool FileUtils::getDataFromFile(const std::string& name, std::vector<uint8_t>& out) const {
    return readWhole(resolve(name), std::numeric_limits<size_t>::max(), out);
}

bool readFileWithin(const std::string& name, size_t maxBytes, std::vector<uint8_t>& out) {
    const std::string full = FileUtils::getInstance().fullPathForFilename(name);
    // The same fallback as FileUtils::resolve, which is private and out of reach here.
    return readWhole(full.empty() ? name : full, maxBytes, out);
}

std::string readTextWithin(const std::string& name, size_t maxBytes) {
    std::vector<uint8_t> data;
    // An unreadable file, one over the limit and an empty one all give the same empty text.
    if (!readFileWithin(name, maxBytes, data)) return {};
    return std::string(data.begin(), data.end());
}

bool writeOwnerOnlyFile(const void* data, size_t size, const std::string& path) {
    // Read and write for the owner alone, in force from the moment the file is created.
    return writeWhole(data, size, path, 0600);
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::vector<uint8_t> data;
    getDataFromFile(name, data);
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::vector<uint8_t> data;
    if (!getDataFromFile(name, data)) return {};
    return std::string(data.begin(), data.end());
}

std::string FileUtils::pendingWritePath(const std::string& path) {
    // A fixed name, so what a stopped write left behind is replaced by the next write of the same
    // path.
    return path + ".new";
}

bool FileUtils::writeDataToFile(const void* data, size_t size, const std::string& path) const {
    // The umask takes its bits off: 022 turns 0666 into 0644.
    return writeWhole(data, size, path, 0666);
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const {
    return writeDataToFile(data.data(), data.size(), path);
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const {
    return writeDataToFile(text.data(), text.size(), path);
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) const {
    std::error_code error;
    fs::rename(from, to, error);
    return !error;
}

bool FileUtils::removeFile(const std::string& path) const {
    std::error_code error;
    // A folder or a missing file gives false and is left alone.
    return fs::is_regular_file(path, error) && fs::remove(path, error);
}

bool FileUtils::createDirectory(const std::string& path) const {
    std::error_code error;
    fs::create_directories(path, error);
    // Asks for the state afterwards, because create_directories also returns false for a folder
    // that already existed.
    return fs::is_directory(path, error);
}

bool FileUtils::removeDirectory(const std::string& path) const {
    std::error_code error;
    fs::remove_all(path, error);
    // A folder that was never there counts as removed.
    return !fs::exists(path, error);
}

std::vector<std::string> FileUtils::listFiles(const std::string& path) const {
    std::vector<std::string> names;
    std::error_code error;
    // Stepped with increment(error) because ++ would throw. A folder that cannot be opened gives
    // an empty list.
    for (fs::directory_iterator it(resolve(path), error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (it->is_directory(error)) name += '/';
        names.push_back(std::move(name));
    }
    // The file system gives names in no set order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace engine
