// The "pack" subcommand: a resource pack as the game downloads it. A list names files of the package, one a
// line ("#" starts a comment); they go into a zip archive under the same paths, and the archive's first bytes
// are scrambled with the key byte that the game undoes before it opens the pack.
#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "Tools/assetc/Command.h"

namespace assetc {
namespace {

namespace fs = std::filesystem;

// One run turns a list into names, the names into a temporary archive beside the output, and that
// archive into scrambled bytes in memory that go to the output path. The command's callback hands
// the parsed options to buildPack, which has readList check the whole list before an archive is
// opened. Failures found on the way leave as exceptions.
struct PackOptions {
    std::string list;
    std::string package;
    std::string out;
    int key = 0;
};

constexpr size_t SCRAMBLED_BYTES = 500;

std::vector<std::string> readList(const std::string& path) {
    std::vector<std::string> names;
    std::istringstream lines(readTextFile(path));
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Without a "#", find gives npos and the whole line stays.
        line = line.substr(0, line.find('#'));
        line.erase(0, line.find_first_not_of(" \t"));
        // Also drops the "\r" of Windows line ends. A blank line is already empty here: npos + 1
        // wraps to 0, so nothing goes wrong.
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (line.empty()) continue;
        if (line[0] == '/' || line.find("..") != std::string::npos)
            throw SourceError(path, number, "a pack holds paths inside the package: " + line);
        names.push_back(line);
    }
    if (names.empty()) throw SourceError(path, 1, "the pack lists no file");
    return names;
}

int buildPack(const PackOptions& o) {
    const std::vector<std::string> names = readList(o.list);
    const std::string plain = o.out + ".plain";
    int error = 0;
    zip_t* zip = zip_open(plain.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) throw std::runtime_error("cannot write " + plain);
    for (const std::string& name : names) {
        const std::string source = (fs::path(o.package) / name).string();
        if (!fs::is_regular_file(source)) {
            zip_discard(zip);
            throw std::runtime_error(o.list + ": " + name + " is not in the package");
        }
        // libzip reads the file only in zip_close, so it must stay in place until then; 0 and -1
        // mean from its start to its end.
        zip_source_t* data = zip_source_file(zip, source.c_str(), 0, -1);
        // A successful add hands the source to the archive, so it is freed here only on failure.
        // With ZIP_FL_OVERWRITE a name listed twice replaces its first entry.
        if (!data || zip_file_add(zip, name.c_str(), data, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            if (data) zip_source_free(data);
            zip_discard(zip);
            throw std::runtime_error("cannot add " + source);
        }
    }
    if (zip_close(zip) != 0) throw std::runtime_error("cannot write " + plain);

    std::string bytes = readTextFile(plain);
    fs::remove(plain);
    // XOR undoes itself: with key 3 the leading "P" (0x50) becomes 0x53, and a second pass gives
    // 0x50 again. Key 0 changes nothing.
    for (size_t i = 0; i < bytes.size() && i < SCRAMBLED_BYTES; ++i)
        bytes[i] = char(uint8_t(bytes[i]) ^ uint8_t(o.key));
    writeFile(o.out, bytes);
    return 0;
}

const bool registered =
    addCommand({"pack", "Builds a scrambled resource pack from files of the package", [](CLI::App& cmd) {
                    // Shared because the options are filled during parsing and read later, after
                    // this function has returned.
                    auto o = std::make_shared<PackOptions>();
                    cmd.add_option("list", o->list, ".pack file listing package paths")->required();
                    cmd.add_option("--package", o->package, "the package folder")->required();
                    cmd.add_option("--key", o->key, "the scramble byte, 0-255")->required()->check(CLI::Range(0, 255));
                    cmd.add_option("--out", o->out, ".zip file")->required();
                    return [o] { return buildPack(*o); };
                }});

}  // namespace
}  // namespace assetc
