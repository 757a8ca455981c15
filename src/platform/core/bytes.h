/*
 * Views the same memory as bytes or as text without copying, so the memory must outlive the view.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace vt {

static_assert(std::endian::native == std::endian::little, "binary files are little-endian and copied as they lie");

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

inline ByteView asBytes(std::string_view text) { return {reinterpret_cast<const uint8_t*>(text.data()), text.size()}; }
inline std::string_view asText(ByteView bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

/// The memory of a contiguous range of plain values.
template <class Range>
ByteView bytesOf(const Range& values) {
    // Three values of 4 bytes each give a view of 12 bytes. The element type must be plain, since
    // its bytes are taken as they lie.
    return {reinterpret_cast<const uint8_t*>(std::data(values)), std::size(values) * sizeof(*std::data(values))};
}

}  // namespace vt
