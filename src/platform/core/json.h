// JSON of plain records. A record names its stored fields once, in file order, with VT_FIELDS.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/math.h"

#define VT_FIELDS(...)                                           \
    static constexpr std::string_view fieldNames = #__VA_ARGS__; \
    auto fields() { return std::tie(__VA_ARGS__); }              \
    auto fields() const { return std::tie(__VA_ARGS__); }

namespace vt::json {

struct Error : std::runtime_error {
    using runtime_error::runtime_error;
};

enum class Style { Compact, Indented };

class Writer {
public:
    explicit Writer(Style style);
    ~Writer();

    void beginObject();
    void key(std::string_view name);
    void endObject();
    void beginArray();
    void endArray();

    void write(bool value);
    void write(int value);
    void write(int64_t value);
    void write(float value);
    void write(const std::string& value);
    void write(Vec3 value);
    void write(Color value);

    std::string text() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

/// A view into a Document. Reading a value of the wrong kind throws Error.
class Value {
public:
    explicit Value(const void* node) : m_node(node) {}

    bool isNull() const;
    /// None when the object lacks the key, or holds null there.
    std::optional<Value> member(std::string_view name) const;
    size_t arraySize() const;
    Value element(size_t index) const;

    void read(bool& value) const;
    void read(int& value) const;
    void read(int64_t& value) const;
    void read(float& value) const;
    void read(std::string& value) const;
    void read(Vec3& value) const;
    void read(Color& value) const;

private:
    const void* m_node;
};

/// Parsed text. NaN and Infinity are accepted, and nesting of any depth costs no stack.
class Document {
public:
    explicit Document(std::string_view text);
    ~Document();
    Value root() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

template <class T>
concept Record = requires {
    T::fieldNames;
};

/// Calls visit(name, field) for each stored field of the record.
template <Record T, class Visit>
void forEachField(T& record, Visit visit) {
    static constexpr auto Names = [] {
        std::array<std::string_view, std::tuple_size_v<decltype(record.fields())>> names;
        size_t at = 0;
        for (std::string_view& name : names) {
            const size_t first = T::fieldNames.find_first_not_of(", ", at);
            at = T::fieldNames.find_first_of(", ", first);
            name = T::fieldNames.substr(first, at - first);
        }
        return names;
    }();
    size_t index = 0;
    std::apply([&](auto&... field) { (visit(Names[index++], field), ...); }, record.fields());
}

template <class T>
void writeValue(Writer& writer, const T& value) {
    if constexpr (Record<T>) {
        writer.beginObject();
        forEachField(value, [&](std::string_view name, const auto& field) {
            writer.key(name);
            writeValue(writer, field);
        });
        writer.endObject();
    } else if constexpr (std::is_enum_v<T>) {
        writer.write(static_cast<int>(value));
    } else if constexpr (requires { writer.write(value); }) {
        writer.write(value);
    } else {
        writer.beginArray();
        for (const auto& element : value) writeValue(writer, element);
        writer.endArray();
    }
}

template <class T>
void readValue(Value source, T& value) {
    if constexpr (Record<T>) {
        forEachField(value, [&](std::string_view name, auto& field) {
            if (const auto member = source.member(name)) readValue(*member, field);
        });
    } else if constexpr (std::is_enum_v<T>) {
        int number = 0;
        source.read(number);
        value = static_cast<T>(number);
    } else if constexpr (requires { source.read(value); }) {
        source.read(value);
    } else {
        value.clear();
        for (size_t i = 0; i < source.arraySize(); ++i) {
            if (!source.element(i).isNull()) readValue(source.element(i), value.emplace_back());
        }
    }
}

template <Record T>
std::string stringify(const T& record, Style style = Style::Compact) {
    Writer writer(style);
    writeValue(writer, record);
    return writer.text();
}

/// Missing keys keep the record's defaults; unknown keys and null list entries are skipped. Throws Error.
template <Record T>
T parse(std::string_view text) {
    T record;
    readValue(Document(text).root(), record);
    return record;
}

}  // namespace vt::json
