// The containers that the managers file master records into: one record per key, the first row of a key staying,
// or a list per key in row order. Keys run ascending (texts byte-wise); the lists of stages, maps and offers come
// out in id order because readers walk these maps. Each container owns its records until it is cleared.
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "Data/Mast/MastRecord.h"

namespace mast {

template <auto Key>
struct KeyOf;

template <class R, class K, K R::*Member>
struct KeyOf<Member> {
    using Record = R;
    using Type = K;
};

// What both containers share: the map of rows by key, its size and its walk in key order.
template <class Map>
class KeyedRows {
public:
    void clear() { rows.clear(); }
    bool empty() const { return rows.empty(); }
    size_t size() const { return rows.size(); }
    typename Map::const_iterator begin() const { return rows.begin(); }
    typename Map::const_iterator end() const { return rows.end(); }

protected:
    Map rows;
};

// One record per key; `Key` names the record's key column, as `&StageMast::stageId`.
template <auto Key>
class SingleTable
    : public KeyedRows<std::map<typename KeyOf<Key>::Type, std::unique_ptr<typename KeyOf<Key>::Record>>> {
public:
    using Record = typename KeyOf<Key>::Record;
    using KeyType = typename KeyOf<Key>::Type;
    using Map = std::map<KeyType, std::unique_ptr<Record>>;

    // A key that is already filed keeps its record, and the new one is deleted.
    void file(std::unique_ptr<Record> record) {
        KeyType key = (*record).*Key;
        rows.try_emplace(std::move(key), std::move(record));
    }
    Sink<Record> filer() {
        return [this](std::unique_ptr<Record> record) { file(std::move(record)); };
    }

    Record* find(const KeyType& key) const {
        auto it = rows.find(key);
        return it == rows.end() ? nullptr : it->second.get();
    }
    // Throws std::out_of_range ("map::at") for a key without a record, as the checked lookups of the game expect.
    Record& at(const KeyType& key) const { return *rows.at(key); }
    // The records that `keep` accepts, in key order.
    template <class Predicate>
    std::vector<Record*> select(Predicate keep) const {
        std::vector<Record*> chosen;
        for (const auto& [key, record] : rows) {
            if (keep(static_cast<const Record&>(*record))) chosen.push_back(record.get());
        }
        return chosen;
    }
    bool erase(const KeyType& key) { return rows.erase(key) > 0; }

private:
    using KeyedRows<Map>::rows;
};

// A list of records per key, each list in row order.
template <auto Key>
class ListTable
    : public KeyedRows<std::map<typename KeyOf<Key>::Type, std::vector<std::unique_ptr<typename KeyOf<Key>::Record>>>> {
public:
    using Record = typename KeyOf<Key>::Record;
    using KeyType = typename KeyOf<Key>::Type;
    using List = std::vector<std::unique_ptr<Record>>;
    using Map = std::map<KeyType, List>;

    void file(std::unique_ptr<Record> record) {
        KeyType key = (*record).*Key;
        rows[std::move(key)].push_back(std::move(record));
    }
    Sink<Record> filer() {
        return [this](std::unique_ptr<Record> record) { file(std::move(record)); };
    }

    // The list of a key, or null when the key has no rows.
    const List* find(const KeyType& key) const {
        auto it = rows.find(key);
        return it == rows.end() ? nullptr : &it->second;
    }
    // The list of a key, empty when it has no rows.
    const List& get(const KeyType& key) const {
        static const List none;
        const List* list = find(key);
        return list == nullptr ? none : *list;
    }
    // Throws std::out_of_range ("map::at") for a key without rows.
    const List& at(const KeyType& key) const { return rows.at(key); }
    // The first record of a key's list that `match` accepts, or null.
    template <class Predicate>
    Record* findFirst(const KeyType& key, Predicate match) const {
        for (const auto& record : get(key)) {
            if (match(static_cast<const Record&>(*record))) return record.get();
        }
        return nullptr;
    }
    // The records of a key's list that `keep` accepts, in row order.
    template <class Predicate>
    std::vector<Record*> select(const KeyType& key, Predicate keep) const {
        std::vector<Record*> chosen;
        for (const auto& record : get(key)) {
            if (keep(static_cast<const Record&>(*record))) chosen.push_back(record.get());
        }
        return chosen;
    }

private:
    using KeyedRows<Map>::rows;
};

}  // namespace mast
