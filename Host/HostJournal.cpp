/*
 * Builds each entry as a JSON object in memory, then appends it as one line to the journal file.
 * Secret members are filtered out while the entry is copied, both at the top level and inside
 * nested objects and arrays. One shared instance holds the path, and an empty path means closed.
 */
#include "HostJournal.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Engine/Base/Clock.h"

namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A copy of `value` without secret members, at any depth.
rapidjson::Value scrubbed(const rapidjson::Value& value, rapidjson::Document::AllocatorType& alloc) {
    if (value.IsObject()) {
        rapidjson::Value out(rapidjson::kObjectType);
        for (auto it = value.MemberBegin(); it != value.MemberEnd(); ++it) {
            // The whole member goes, name and value, so nothing below a secret name is copied
            // either.
            if (!it->name.IsString() || HostJournal::isSecretName(it->name.GetString())) continue;
            out.AddMember(rapidjson::Value(it->name, alloc), scrubbed(it->value, alloc), alloc);
        }
        return out;
    }
    if (value.IsArray()) {
        rapidjson::Value out(rapidjson::kArrayType);
        for (const auto& element : value.GetArray()) out.PushBack(scrubbed(element, alloc), alloc);
        return out;
    }
    return rapidjson::Value(value, alloc);
}

}  // namespace

HostJournal& HostJournal::get() {
    static HostJournal journal;
    return journal;
}

bool HostJournal::isSecretName(const std::string& name) {
    const std::string n = lower(name);
    // The match ignores case and mostly looks for a part of the name: "accessToken" is secret.
    // "sess" must be the whole name, or words such as "assess" would be dropped too.
    return n.find("token") != std::string::npos || n.find("userkey") != std::string::npos ||
           n.find("user_key") != std::string::npos || n == "sess" || n.find("password") != std::string::npos;
}

void HostJournal::open(const std::string& dataDir) {
    std::lock_guard lock(mutex_);
    // An empty folder leaves the journal closed instead of writing to the root of the file system.
    path_ = dataDir.empty() ? std::string() : dataDir + "/" + FILE_NAME;
}

void HostJournal::close() {
    std::lock_guard lock(mutex_);
    path_.clear();
}

void HostJournal::write(const std::string& kind, const std::string& call, const rapidjson::Value* fields) {
    rapidjson::Document line;
    line.SetObject();
    auto& alloc = line.GetAllocator();
    line.AddMember("time", static_cast<int64_t>(engine::Clock::nowMs()), alloc);
    line.AddMember("kind", rapidjson::Value(kind.c_str(), alloc), alloc);
    line.AddMember("call", rapidjson::Value(call.c_str(), alloc), alloc);
    if (fields && fields->IsObject()) {
        for (auto it = fields->MemberBegin(); it != fields->MemberEnd(); ++it) {
            if (!it->name.IsString() || isSecretName(it->name.GetString())) continue;
            const std::string name = it->name.GetString();
            // These three are already set above; AddMember does not check for duplicates, so a
            // field with the same name would appear twice in the line.
            if (name == "time" || name == "kind" || name == "call") continue;
            line.AddMember(rapidjson::Value(it->name, alloc), scrubbed(it->value, alloc), alloc);
        }
    }
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    line.Accept(writer);

    // The lock covers the path check and the append, so entries from two threads cannot mix within
    // a line. The JSON is built before it, on local data only.
    std::lock_guard lock(mutex_);
    if (path_.empty()) return;
    // The file is opened for each entry and closed on return, which flushes the line; earlier
    // entries stay because of append mode.
    std::ofstream out(path_, std::ios::app);
    out << text.GetString() << '\n';
}

void HostJournal::write(const std::string& kind, const std::string& call,
                        std::initializer_list<std::pair<const char*, std::string>> texts) {
    // Names are referenced and values copied; both live until the other overload has written the
    // entry.
    rapidjson::Document fields;
    fields.SetObject();
    for (const auto& [name, value] : texts)
        fields.AddMember(rapidjson::StringRef(name), rapidjson::Value(value.c_str(), fields.GetAllocator()),
                         fields.GetAllocator());
    write(kind, call, &fields);
}
