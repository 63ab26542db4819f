/*
 * Opens a zip from its own copy of the caller's bytes, adds up the sizes it claims, and hands out
 * entries by name. The factory fills the name list in index order and attaches the archive last,
 * so an object that reaches a caller has an open one. Reading an entry goes through libzip, while
 * listing and lookup use only the stored names, with one cursor for all walks of the object.
 */
#include "Engine/Platform/ZipFile.h"

#include <zip.h>

#include <algorithm>
#include <cstring>

#include "Engine/Base/Log.h"

namespace engine {

struct ZipFile::Archive {
    std::vector<uint8_t> bytes;
    zip_t* zip = nullptr;
    // Runs before the bytes are freed, as libzip reads from them for as long as the archive is
    // open.
    ~Archive() {
        if (zip) zip_discard(zip);
    }
};

std::unique_ptr<ZipFile> ZipFile::createWithBuffer(const void* data, size_t size) {
    // libzip takes no bytes at all for a new, empty archive.
    if (!data || size == 0) {
        warn("ZipFile: not a readable archive (no bytes)");
        return nullptr;
    }
    auto archive = std::make_unique<Archive>();
    archive->bytes.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(archive->bytes.data(), archive->bytes.size(), 0, &error);
    if (source) {
        archive->zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
        // A failed open leaves the source with the caller; after a good one the archive owns it.
        if (!archive->zip) zip_source_free(source);
    }
    if (!archive->zip) {
        warn("ZipFile: not a readable archive (%zu bytes): %s", size, zip_error_strerror(&error));
        zip_error_fini(&error);
        return nullptr;
    }
    zip_error_fini(&error);

    std::unique_ptr<ZipFile> file(new ZipFile());
    zip_int64_t count = zip_get_num_entries(archive->zip, 0);
    uint64_t unpacked = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive->zip, static_cast<zip_uint64_t>(i), 0);
        file->names_.push_back(name ? name : "");
        zip_stat_t stat;
        if (zip_stat_index(archive->zip, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            continue;
        // The cap keeps a huge claimed size from wrapping the sum and still takes it past the
        // limit. Nine entries of 60 MiB reach 540 MiB at the ninth and are refused, though each is
        // under the 64 MiB allowed for one.
        unpacked += std::min(stat.size, MAX_UNPACKED_BYTES + 1);
        if (stat.size > MAX_ENTRY_BYTES || unpacked > MAX_UNPACKED_BYTES) {
            log("ZipFile: not a readable archive (%zu bytes): entry %s unpacks past the limit", size,
                file->names_.back().c_str());
            return nullptr;
        }
    }
    file->archive_ = std::move(archive);
    return file;
}

ZipFile::~ZipFile() = default;

bool ZipFile::hasEntry(const std::string& name) const {
    return std::find(names_.begin(), names_.end(), name) != names_.end();
}

bool ZipFile::getFileData(const std::string& name, std::vector<uint8_t>& out) const {
    out.clear();
    zip_t* zip = archive_->zip;
    zip_stat_t stat;
    if (name.empty() || zip_stat(zip, name.c_str(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        warn("ZipFile: no entry %s", name.c_str());
        return false;
    }
    zip_file_t* entry = zip_fopen_index(zip, stat.index, 0);
    if (!entry) {
        warn("ZipFile: cannot open entry %s: %s", name.c_str(), zip_strerror(zip));
        return false;
    }
    out.resize(static_cast<size_t>(stat.size));
    zip_int64_t read = stat.size ? zip_fread(entry, out.data(), stat.size) : 0;
    // A last read past the end makes libzip check the entry's checksum.
    char probe;
    zip_int64_t extra = zip_fread(entry, &probe, 1);
    // Zero from the probe means a proper end, 1 means more bytes than the declared size, and -1 a
    // failed read or checksum.
    bool ok = read == static_cast<zip_int64_t>(stat.size) && extra == 0;
    if (!ok) warn("ZipFile: entry %s is damaged: %s", name.c_str(), zip_file_strerror(entry));
    zip_fclose(entry);
    if (!ok) out.clear();
    return ok;
}

std::string ZipFile::getFirstFilename() {
    cursor_ = 0;
    return getNextFilename();
}

std::string ZipFile::getNextFilename() {
    return cursor_ < names_.size() ? names_[cursor_++] : std::string();
}

}  // namespace engine
