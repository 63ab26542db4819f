// The desktop's record of what the phone would have done outside the game: notifications, analytics, crash
// keys, shares and help-desk calls, one JSON object a line in the data folder. Tokens and the user key are
// never written: members under those names are dropped, and callers leave such values out.
#pragma once

#include <mutex>
#include <string>

#include <rapidjson/document.h>

class HostJournal {
public:
    static constexpr const char* FILE_NAME = "host-journal.jsonl";

    static HostJournal& get();
    // Opens the journal in `dataDir`; until then entries are dropped.
    void open(const std::string& dataDir);
    void close();
    const std::string& path() const { return path_; }

    // Appends {"time", "kind", "call", ...fields}; `fields` is a JSON object or null.
    void write(const std::string& kind, const std::string& call, const rapidjson::Value* fields = nullptr);
    void write(const std::string& kind, const std::string& call,
               std::initializer_list<std::pair<const char*, std::string>> texts);

    // Names whose values are secrets.
    static bool isSecretName(const std::string& name);

private:
    std::mutex mutex_;
    std::string path_;
};
