// What every master record shares. A record class lists its columns once (type and name, in table order); from
// that list come its plain public fields, its constructor, `set`, `toString`, and one reader that fills every
// record class from its table of the master-data document.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include <rapidjson/document.h>

namespace mast {

template <class R>
struct Column {
    using Member = std::variant<int R::*, int64_t R::*, float R::*, std::string R::*>;
    std::string_view name;
    Member member;
};

// A JSON member that is read in place of a column's own name, as "eventStageId" for `stageId`.
struct Rename {
    std::string_view column;
    std::string_view member;
};

// Takes each new record; the callee owns it from then on.
template <class R>
using Sink = std::function<void(std::unique_ptr<R>)>;

// Sees a row once its columns are read and may complete the record; false drops it.
template <class R>
using RowCheck = bool (*)(const rapidjson::Value& row, R& record);

namespace detail {

constexpr size_t MAX_COLUMNS = 64;

// The table's array, or null when it is absent (silently) or is no array (with a log line).
const rapidjson::Value* findTable(const rapidjson::Value& masterData, const char* table);
// False, with a log line, for a row that is no object.
bool isRow(const rapidjson::Value& row, const char* table, size_t index);
// The column named `key`, trying `hint` first since rows usually list their members in column order; `count` when
// none.
size_t findColumn(const std::string_view* names, size_t count, std::string_view key, size_t hint);

// Where a value lands and where it came from, for the log line of a value that does not fit.
struct Origin {
    const char* table;
    size_t row;
    std::string_view member;
};
void read(const rapidjson::Value& value, int& field, const Origin& origin);
void read(const rapidjson::Value& value, int64_t& field, const Origin& origin);
void read(const rapidjson::Value& value, float& field, const Origin& origin);
void read(const rapidjson::Value& value, std::string& field, const Origin& origin);

void append(std::string& text, int value);
void append(std::string& text, int64_t value);
void append(std::string& text, float value);
void append(std::string& text, const std::string& value);

}  // namespace detail

// Reads every row of `table` in array order into a new record and hands it to `sink`. A member found under a
// column's name (or its rename) fills that column, the first of two equal names counting; a missing member, or one
// whose value does not fit the column, leaves the column 0 or empty.
template <class R>
void readTable(const rapidjson::Value& masterData, const char* table, const Sink<R>& sink,
               std::initializer_list<Rename> renames = {}, RowCheck<R> check = nullptr) {
    const rapidjson::Value* rows = detail::findTable(masterData, table);
    if (rows == nullptr) return;
    const std::span<const Column<R>> columns = R::columns();
    static_assert(sizeof(uint64_t) * 8 >= detail::MAX_COLUMNS);
    std::string_view names[detail::MAX_COLUMNS];
    for (size_t i = 0; i < columns.size(); ++i) {
        names[i] = columns[i].name;
        for (const Rename& rename : renames) {
            if (rename.column == names[i]) names[i] = rename.member;
        }
    }
    size_t index = 0;
    for (const rapidjson::Value& row : rows->GetArray()) {
        if (detail::isRow(row, table, index)) {
            auto record = std::make_unique<R>();
            uint64_t filled = 0;
            size_t hint = 0;
            for (const auto& member : row.GetObject()) {
                const std::string_view key(member.name.GetString(), member.name.GetStringLength());
                const size_t c = detail::findColumn(names, columns.size(), key, hint);
                if (c == columns.size() || (filled >> c & 1) != 0) continue;
                filled |= uint64_t{1} << c;
                hint = c + 1;
                const detail::Origin origin{table, index, names[c]};
                std::visit([&](auto field) { detail::read(member.value, (*record).*field, origin); },
                           columns[c].member);
            }
            if (check == nullptr || check(row, *record)) sink(std::move(record));
        }
        ++index;
    }
}

// The field values in column order, joined by ",": ints as "%d", int64 as "%lld", floats as "%f", texts as they
// stand.
template <class R>
std::string toString(const R& record) {
    std::string text;
    const std::span<const Column<R>> columns = R::columns();
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) text += ',';
        std::visit([&](auto field) { detail::append(text, record.*field); }, columns[i].member);
    }
    return text;
}

}  // namespace mast

#define MIPO_MAST_FIELD(T, name) T name{};
#define MIPO_MAST_PARAM(T, name) , const T& name
#define MIPO_MAST_ASSIGN(T, name) this->name = name;
#define MIPO_MAST_COLUMN(T, name) ::mast::Column<Self>{#name, &Self::name},
#define MIPO_MAST_DROP_FIRST_(first, ...) __VA_ARGS__
#define MIPO_MAST_DROP_FIRST(...) MIPO_MAST_DROP_FIRST_(__VA_ARGS__)

// The body of a record class: its fields, default constructor (every field 0 or empty), virtual destructor, `set`
// with one argument per field in column order, `toString`, the column list and the name of its table. Its
// arguments are a class name and a macro that is called, so none of them can be put in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define MIPO_MAST_RECORD(Class, TableName, COLUMNS)                                                                    \
    COLUMNS(MIPO_MAST_FIELD)                                                                                           \
    static constexpr const char* TABLE = TableName;                                                                    \
    Class() = default;                                                                                                 \
    virtual ~Class() = default;                                                                                        \
    void set(MIPO_MAST_DROP_FIRST(COLUMNS(MIPO_MAST_PARAM))){COLUMNS(MIPO_MAST_ASSIGN)} std::string toString() const { \
        return ::mast::toString(*this);                                                                                \
    }                                                                                                                  \
    static std::span<const ::mast::Column<Class>> columns() {                                                          \
        using Self = Class;                                                                                            \
        static constexpr ::mast::Column<Class> list[] = {COLUMNS(MIPO_MAST_COLUMN)};                                   \
        static_assert(std::size(list) <= ::mast::detail::MAX_COLUMNS);                                                 \
        return list;                                                                                                   \
    }
// NOLINTEND(bugprone-macro-parentheses)

// The plain reader of a record's table, for the classes that keep every row.
#define MIPO_MAST_MAKE(Class)                                                             \
    static void make(const rapidjson::Value& json, const ::mast::Sink<Class>& callback) { \
        ::mast::readTable<Class>(json, TABLE, callback);                                  \
    }
