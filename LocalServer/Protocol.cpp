// Reading request members and writing answer members, refusing what does not fit; the joined route table.
#include "Protocol.h"

#include <iterator>

namespace localserver {
namespace {

// Returns a pointer into the request body, not a copy, so it is usable only while the body lives.
// A name given twice yields its first value.
const Json* find(const Json& body, const char* name) {
    auto it = body.FindMember(name);
    return it == body.MemberEnd() ? nullptr : &it->value;
}

// Never returns, so the getters may dereference their pointer right after the check that calls
// this.
[[noreturn]] void missing(const char* name) {
    throw Refusal(ResultCode::InvalidRequest, std::string("bad or missing member ") + name);
}

}  // namespace

// Only a whole number that fits 64 bits passes: 5 is read, while 5.0 is parsed as a double and
// refused.
int64_t Call::i64(const char* name) const {
    const Json* v = find(body, name);
    if (v == nullptr || !v->IsInt64()) missing(name);
    return v->GetInt64();
}

// A number outside 32 bits is refused, not cut down: 2147483647 passes and 2147483648 does not.
int Call::i32(const char* name) const {
    const Json* v = find(body, name);
    if (v == nullptr || !v->IsInt()) missing(name);
    return v->GetInt();
}

std::string Call::str(const char* name) const {
    const Json* v = find(body, name);
    if (v == nullptr || !v->IsString()) missing(name);
    return std::string(v->GetString(), v->GetStringLength());
}

const Json& Call::array(const char* name) const {
    const Json* v = find(body, name);
    if (v == nullptr || !v->IsArray()) missing(name);
    return *v;
}

// The fallback stands in for an absent member only; one that is present as null or another type
// still refuses the request.
int Call::i32Or(const char* name, int fallback) const {
    const Json* v = find(body, name);
    if (v == nullptr) return fallback;
    if (!v->IsInt()) missing(name);
    return v->GetInt();
}

int64_t Call::i64Or(const char* name, int64_t fallback) const {
    const Json* v = find(body, name);
    if (v == nullptr) return fallback;
    if (!v->IsInt64()) missing(name);
    return v->GetInt64();
}

std::string Call::strOr(const char* name, const std::string& fallback) const {
    const Json* v = find(body, name);
    if (v == nullptr) return fallback;
    if (!v->IsString()) missing(name);
    return v->GetString();
}

// AddMember does not look for an existing name, so the old member is removed first; a later put
// then replaces an earlier one instead of sending the name twice.
void Call::put(const char* name, int64_t value) {
    out.RemoveMember(name);
    out.AddMember(Json(name, a()), Json(value), a());
}

void Call::put(const char* name, const std::string& value) {
    out.RemoveMember(name);
    out.AddMember(Json(name, a()), text(value, a()), a());
}

// AddMember takes the value over without copying, so its contents must come from this answer's
// allocator, a().
void Call::put(const char* name, Json&& value) {
    out.RemoveMember(name);
    out.AddMember(Json(name, a()), value, a());
}

// Scans in one pass without recursion and leaves malformed JSON to the parser. With a limit of 2,
// "[[1]]" gives false and "[[[" gives true at the third bracket.
bool nestedDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so that \" does not end the string early and expose
                // brackets inside it to the count.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

Json object() {
    return Json(rapidjson::kObjectType);
}
Json array() {
    return Json(rapidjson::kArrayType);
}
Json text(const std::string& value, Allocator& a) {
    return Json(value.c_str(), static_cast<rapidjson::SizeType>(value.size()), a);
}
// RapidJSON values cannot be copied implicitly; the allocator should be that of the document which
// will hold the copy.
Json copyOf(const Json& value, Allocator& a) {
    return Json(value, a);
}

// Rows keep the order of the families listed here, and ids or paths that repeat are not checked. A
// new family has to be added to this list for its paths to be in the table.
std::vector<Route> allRoutes() {
    std::vector<Route> all;
    for (auto family :
         {loginRoutes, masterRoutes, playerRoutes, stageRoutes, shopRoutes, gachaRoutes, giftRoutes, friendRoutes,
          pieceRoutes, missionRoutes, bonusRoutes, eventRoutes, festRoutes, dojoRoutes, allAreaMissionRoutes}) {
        std::vector<Route> rows = family();
        all.insert(all.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    }
    return all;
}

}  // namespace localserver
