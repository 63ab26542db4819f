// Reading the text file and answering lookups.
#include "Core/LocalizedManager.h"

#include <atomic>

#include "Core/JsonUtil.h"
#include "Engine/Platform/GuardedFiles.h"

namespace {

void trimEnd(std::string& s, const char* chars) {
    // When the text holds nothing but the trimmed characters, no last one is found and the whole
    // text is erased.
    size_t end = s.find_last_not_of(chars);
    s.erase(end == std::string::npos ? 0 : end + 1);
}
void trimStart(std::string& s, const char* chars) {
    s.erase(0, std::min(s.find_first_not_of(chars), s.size()));
}

}  // namespace

// The instance is made on the first call with an empty table, so until a file is loaded each
// lookup returns its key.
LocalizedManager* LocalizedManager::getInstance() {
    static LocalizedManager instance;
    return &instance;
}

std::string LocalizedManager::getString(const std::string& key) const {
    // The local pointer keeps this table alive until the text is copied out, even if another
    // thread swaps in a new one meanwhile.
    std::shared_ptr<const Table> table = std::atomic_load(&table_);
    auto it = table->find(key);
    return it == table->end() ? key : it->second;
}

void LocalizedManager::setCurrentLanguage(int language) {
    currentLanguage_ = language;
    loadLocalizedString();
}

bool LocalizedManager::loadLocalizedString() {
    // A text file past the bound of any outside text is refused unread, like one that cannot be read.
    std::string content = engine::readTextWithin(getLocalizedFileName(currentLanguage_), JsonUtil::MAX_TEXT_BYTES);
    if (content.empty()) return false;
    // The new table is parsed in full before the swap, so a reader sees either the old table or
    // the new one, never a half-filled one.
    std::atomic_store(&table_, std::shared_ptr<const Table>(std::make_shared<Table>(parse(content))));
    return true;
}

std::map<std::string, std::string> LocalizedManager::parse(const std::string& content) {
    Table table;
    size_t pos = 0;
    while (pos < content.size()) {
        size_t end = content.find('\n', pos);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(pos, end - pos);
        pos = end + 1;
        // The first equals sign splits the line, so the text may contain more of them. Lines
        // without one, such as blank lines, are skipped.
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq);
        std::string text = line.substr(eq + 1);
        // The trims run from the outside in: carriage return, blanks, then semicolon and closing
        // quote. The line "LS_MSG_A" = " Hi "; gives the key LS_MSG_A and the text Hi with its
        // inner blanks kept, since blanks go before the quotes do.
        trimEnd(text, "\r");
        trimStart(key, " \t");
        trimEnd(key, " \t");
        trimStart(text, " \t");
        trimEnd(text, " \t");
        trimStart(key, "\"");
        trimEnd(key, "\"");
        trimStart(text, "\"");
        trimEnd(text, ";");
        trimEnd(text, "\"");
        // Turns each written backslash and n into a real line break. The search resumes just after
        // the break it put in.
        for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) {
            text.replace(at, 2, "\n");
        }
        table.emplace(std::move(key), std::move(text));
    }
    return table;
}

std::string getLocalizedString(const std::string& key) {
    return LocalizedManager::getInstance()->getString(key);
}
