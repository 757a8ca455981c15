#pragma once

#include <string>

#include "platform/core/bytes.h"

namespace vt {

/// AES-256 in ECB mode with PKCS7 padding; the key is a text of 32 bytes. This is a file format, not a protection.
Bytes Encrypt(ByteView contentBytes, std::string_view key);
/// Throws std::runtime_error when the length or the padding is wrong.
Bytes Decipher(ByteView contentBytes, std::string_view key);

/// The SHA-256 digest as 64 lower-case hex digits.
std::string sha256(ByteView bytes);

}  // namespace vt
