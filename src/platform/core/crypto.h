#pragma once

#include <span>
#include <string>

#include "platform/core/bytes.h"

namespace vt {

/// AES-256 in ECB mode with PKCS7 padding; the key is a text of 32 bytes. This is a file format, not a protection.
Bytes Encrypt(ByteView contentBytes, std::string_view key);
/// Throws std::runtime_error when the length or the padding is wrong.
Bytes Decipher(ByteView contentBytes, std::string_view key);
/// The same into `plain`, which must be as long as the deciphered bytes are: no copy of a large block is made.
/// Throws std::runtime_error, as above, also when the lengths do not match.
void Decipher(ByteView contentBytes, std::string_view key, std::span<uint8_t> plain);

/// The SHA-256 digest as 64 lower-case hex digits.
std::string sha256(ByteView bytes);

}  // namespace vt
