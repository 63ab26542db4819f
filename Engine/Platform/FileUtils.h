// Files: the ordered search paths that relative names are looked up in, the writable folder, whole-file
// reads and writes, folders, and value maps kept as XML property lists. Every call may be made from any
// thread; the search paths and the writable path are guarded by a lock.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "Engine/Base/Value.h"

namespace engine {

class FileUtils {
public:
    static FileUtils& getInstance();

    // Where relative search paths (and "", the root itself) are found: the package folder, set by the host.
    // Empty means the working folder.
    void setDefaultResourceRootPath(const std::string& path);
    std::string getDefaultResourceRootPath() const;

    // Relative names are tried against each search path in order; an absolute name is used as it is.
    // A relative search path lies under the resource root.
    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(const std::string& path, bool front = false);
    std::vector<std::string> getSearchPaths() const;
    // The first existing file or folder for `name`, or "" when none exists. Without search paths the
    // resource root is searched.
    std::string fullPathForFilename(const std::string& name) const;
    // The extension in lower case with its dot (".html"), or "" when the last name has none.
    static std::string getFileExtension(const std::string& path);

    // Ends in "/". Set by the host; by default a folder under the XDG data home, created on first use.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    bool isFileExist(const std::string& name) const;
    bool isDirectoryExist(const std::string& path) const;
    // The size in bytes, or -1 when there is no such file.
    int64_t getFileSize(const std::string& name) const;

    // Empty when the file cannot be read.
    std::string getStringFromFile(const std::string& name) const;
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;
    bool getDataFromFile(const std::string& name, std::vector<uint8_t>& out) const;

    // Writes go to a temporary file beside the target and are renamed over it, so a reader never sees half a file.
    bool writeStringToFile(const std::string& text, const std::string& path) const;
    bool writeDataToFile(const void* data, size_t size, const std::string& path) const;
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& path) const;
    // The temporary name that a write of `path` uses.
    static std::string pendingWritePath(const std::string& path);

    bool renameFile(const std::string& from, const std::string& to) const;
    bool removeFile(const std::string& path) const;
    // Creates every missing folder on the way; true when the folder exists afterwards.
    bool createDirectory(const std::string& path) const;
    // Removes the folder and everything in it; true when it is gone afterwards.
    bool removeDirectory(const std::string& path) const;
    // Names in the folder, sorted; folders end in "/".
    std::vector<std::string> listFiles(const std::string& path) const;

    // Property lists. A missing, corrupt or truncated file gives an empty container and one log line.
    ValueMap getValueMapFromFile(const std::string& name) const;
    ValueVector getValueVectorFromFile(const std::string& name) const;
    ValueMap getValueMapFromData(const char* data, size_t size) const;
    bool writeValueMapToFile(const ValueMap& map, const std::string& path) const;
    bool writeValueVectorToFile(const ValueVector& vector, const std::string& path) const;
    std::string valueMapToXml(const ValueMap& map) const;

private:
    FileUtils() = default;
    std::string resolve(const std::string& name) const;

    mutable std::mutex mutex_;
    std::vector<std::string> searchPaths_;
    std::string resourceRoot_;
    mutable std::string writablePath_;
};

}  // namespace engine
