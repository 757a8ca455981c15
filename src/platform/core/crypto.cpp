#include "platform/core/crypto.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <climits>
#include <memory>

namespace vt {
namespace {

constexpr int BlockSize = 16;

Bytes transform(ByteView input, std::string_view key, bool encipher) {
    if (key.size() != 32) throw std::runtime_error("the cipher key must have 32 bytes");
    if (input.size() > INT_MAX - BlockSize) throw std::runtime_error("the block is too large for the cipher");

    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> cipher(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    Bytes output(input.size() + BlockSize);
    int body = 0, tail = 0;
    if (!EVP_CipherInit_ex(cipher.get(), EVP_aes_256_ecb(), nullptr, asBytes(key).data(), nullptr, encipher) ||
        !EVP_CipherUpdate(cipher.get(), output.data(), &body, input.data(), static_cast<int>(input.size())) ||
        !EVP_CipherFinal_ex(cipher.get(), output.data() + body, &tail)) {
        throw std::runtime_error("the block does not decipher");
    }
    output.resize(body + tail);
    return output;
}

}  // namespace

Bytes Encrypt(ByteView contentBytes, std::string_view key) { return transform(contentBytes, key, true); }
Bytes Decipher(ByteView contentBytes, std::string_view key) { return transform(contentBytes, key, false); }

std::string sha256(ByteView bytes) {
    uint8_t digest[SHA256_DIGEST_LENGTH];
    SHA256(bytes.data(), bytes.size(), digest);
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

}  // namespace vt
