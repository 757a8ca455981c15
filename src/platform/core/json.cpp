#include "platform/core/json.h"

#include <fmt/core.h>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>

#include <charconv>
#include <limits>

namespace vt::json {
namespace {

struct StoredVector {
    float x = 0, y = 0, z = 0;
    VT_FIELDS(x, y, z)
};

struct StoredColor {
    float r = 0, g = 0, b = 0, a = 0;
    VT_FIELDS(r, g, b, a)
};

const rapidjson::Value& node(const void* pointer) { return *static_cast<const rapidjson::Value*>(pointer); }

void expect(bool found, const char* kind) {
    if (!found) throw Error(fmt::format("expected {}", kind));
}

/// A number of any form as a whole number, saturating at `limit`.
int64_t wholeNumber(const rapidjson::Value& value, double limit) {
    expect(value.IsNumber() && !std::isnan(value.GetDouble()), "a whole number");
    return static_cast<int64_t>(std::clamp(value.GetDouble(), -limit, limit));
}

}  // namespace

struct Writer::State {
    Style style;
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> compact{buffer};
    rapidjson::PrettyWriter<rapidjson::StringBuffer> indented{buffer};

    template <class Action>
    void apply(Action action) {
        style == Style::Compact ? action(compact) : action(indented);
    }
    void number(std::string_view digits) {
        apply([&](auto& out) { out.RawValue(digits.data(), digits.size(), rapidjson::kNumberType); });
    }
};

Writer::Writer(Style style) : m_state(new State{style}) {}
Writer::~Writer() = default;

// clang-format off
void Writer::beginObject() { m_state->apply([](auto& out) { out.StartObject(); }); }
void Writer::endObject() { m_state->apply([](auto& out) { out.EndObject(); }); }
void Writer::beginArray() { m_state->apply([](auto& out) { out.StartArray(); }); }
void Writer::endArray() { m_state->apply([](auto& out) { out.EndArray(); }); }
void Writer::key(std::string_view name) { m_state->apply([&](auto& out) { out.Key(name.data(), name.size()); }); }
void Writer::write(bool value) { m_state->apply([&](auto& out) { out.Bool(value); }); }
void Writer::write(int value) { m_state->apply([&](auto& out) { out.Int(value); }); }
void Writer::write(int64_t value) { m_state->apply([&](auto& out) { out.Int64(value); }); }
void Writer::write(const std::string& value) { m_state->apply([&](auto& out) { out.String(value.data(), value.size()); }); }
// clang-format on

void Writer::write(float value) {
    if (!std::isfinite(value)) return m_state->number(std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity");
    // The shortest text that reads back as the same float; as a double, 0.1f would be 0.10000000149011612.
    char digits[24];
    m_state->number({digits, std::to_chars(digits, std::end(digits), value).ptr});
}

void Writer::write(Vec3 value) { writeValue(*this, StoredVector{value.x, value.y, value.z}); }
void Writer::write(Color value) { writeValue(*this, StoredColor{value.r, value.g, value.b, value.a}); }
std::string Writer::text() const { return {m_state->buffer.GetString(), m_state->buffer.GetSize()}; }

bool Value::isNull() const { return node(m_node).IsNull(); }

std::optional<Value> Value::member(std::string_view name) const {
    expect(node(m_node).IsObject(), "an object");
    const auto found = node(m_node).FindMember(rapidjson::Value(rapidjson::StringRef(name.data(), name.size())));
    if (found == node(m_node).MemberEnd() || found->value.IsNull()) return std::nullopt;
    return Value(&found->value);
}

size_t Value::arraySize() const {
    expect(node(m_node).IsArray(), "an array");
    return node(m_node).Size();
}

Value Value::element(size_t index) const { return Value(&node(m_node)[index]); }

void Value::read(bool& value) const {
    value = node(m_node).IsBool() ? node(m_node).GetBool() : wholeNumber(node(m_node), 1) != 0;
}

void Value::read(int& value) const { value = wholeNumber(node(m_node), std::numeric_limits<int>::max()); }
void Value::read(int64_t& value) const { value = wholeNumber(node(m_node), 9e18); }

void Value::read(float& value) const {
    expect(node(m_node).IsNumber(), "a number");
    value = static_cast<float>(node(m_node).GetDouble());
}

void Value::read(std::string& value) const {
    expect(node(m_node).IsString(), "a text");
    value.assign(node(m_node).GetString(), node(m_node).GetStringLength());
}

void Value::read(Vec3& value) const {
    StoredVector stored;
    readValue(*this, stored);
    value = {stored.x, stored.y, stored.z};
}

void Value::read(Color& value) const {
    StoredColor stored;
    readValue(*this, stored);
    value = {stored.r, stored.g, stored.b, stored.a};
}

struct Document::State {
    rapidjson::Document tree;
};

Document::Document(std::string_view text) : m_state(std::make_unique<State>()) {
    constexpr unsigned Flags = rapidjson::kParseIterativeFlag | rapidjson::kParseNanAndInfFlag;
    if (text.empty()) throw Error("The document is empty.");
    const rapidjson::ParseResult result = m_state->tree.Parse<Flags>(text.data(), text.size());
    if (!result)
        throw Error(fmt::format("{} (at byte {})", rapidjson::GetParseError_En(result.Code()), result.Offset()));
}

Document::~Document() = default;
Value Document::root() const { return Value(static_cast<const rapidjson::Value*>(&m_state->tree)); }

}  // namespace vt::json
