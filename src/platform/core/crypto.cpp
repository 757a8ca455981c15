/*
 * Enciphers, deciphers and hashes blocks of memory with OpenSSL. Smaller jobs go through
 * `transform`, which serves both directions, returns a new buffer and leaves the padding to
 * OpenSSL. The `Decipher` that fills a caller's buffer turns OpenSSL's padding off and checks it
 * by hand, because it must write exactly as many bytes as the buffer holds.
 */
#include "platform/core/crypto.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace vt {
namespace {

constexpr int BlockSize = 16;

Bytes transform(ByteView input, std::string_view key, bool encipher) {
    if (key.size() != 32) throw std::runtime_error("the cipher key must have 32 bytes");
    // OpenSSL counts in int, and the output may be one block longer than the input, so both sizes
    // must fit.
    if (input.size() > INT_MAX - BlockSize) throw std::runtime_error("the block is too large for the cipher");

    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> cipher(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // Padding can add a full block: 16 bytes encipher to 32, while 5 encipher to 16.
    Bytes output(input.size() + BlockSize);
    int body = 0, tail = 0;
    // The order is fixed: the update hands out finished blocks, and the final call appends the
    // last one after `body`, adding the padding or checking and removing it.
    if (!EVP_CipherInit_ex(cipher.get(), EVP_aes_256_ecb(), nullptr, asBytes(key).data(), nullptr, encipher) ||
        !EVP_CipherUpdate(cipher.get(), output.data(), &body, input.data(), static_cast<int>(input.size())) ||
        !EVP_CipherFinal_ex(cipher.get(), output.data() + body, &tail)) {
        throw std::runtime_error("the block does not decipher");
    }
    output.resize(body + tail);
    return output;
}

/// Deciphers whole blocks, no padding taken off: `out` is as long as `input`.
void decipherBlocks(EVP_CIPHER_CTX* cipher, ByteView input, uint8_t* out) {
    // A single call takes at most INT_MAX bytes; ECB's blocks stand alone, so pieces can be deciphered in turn.
    constexpr size_t Piece = size_t(1) << 28;
    // A piece is a multiple of 16 bytes, so no block is split between two calls. Empty input makes
    // no call at all.
    for (size_t at = 0; at < input.size(); at += Piece) {
        const int length = static_cast<int>(std::min(Piece, input.size() - at));
        int written = 0;
        // With padding off, whole blocks come out at once, so any other count is a failure.
        if (!EVP_DecryptUpdate(cipher, out + at, &written, input.data() + at, length) || written != length)
            throw std::runtime_error("the block does not decipher");
    }
}

}  // namespace

// For 20 plain bytes the input must have (20 / 16 + 1) * 16 = 32: one block goes straight out, and
// the last holds 4 bytes of text and 12 of padding. For 32 it must have 48, the last block being
// all padding.
void Decipher(ByteView contentBytes, std::string_view key, std::span<uint8_t> plain) {
    if (key.size() != 32) throw std::runtime_error("the cipher key must have 32 bytes");
    // PKCS7 adds 1 to 16 bytes up to the next whole block.
    if (contentBytes.size() != (plain.size() / BlockSize + 1) * BlockSize)
        throw std::runtime_error("the block does not decipher to the expected length");
    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> cipher(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!cipher || !EVP_DecryptInit_ex(cipher.get(), EVP_aes_256_ecb(), nullptr, asBytes(key).data(), nullptr) ||
        !EVP_CIPHER_CTX_set_padding(cipher.get(), 0))
        throw std::runtime_error("the block does not decipher");
    // The whole blocks go straight into `plain`; the last, which holds the padding, is checked apart.
    const size_t whole = contentBytes.size() - BlockSize;
    decipherBlocks(cipher.get(), contentBytes.first(whole), plain.data());
    // Deciphered aside, since its padding would run past the end of `plain`.
    uint8_t last[BlockSize];
    decipherBlocks(cipher.get(), contentBytes.subspan(whole), last);
    const size_t rest = plain.size() - whole, padding = BlockSize - rest;
    for (size_t i = rest; i < BlockSize; ++i) {
        // PKCS7 fills the padding with its own length. On a throw here, `plain` already holds the
        // earlier blocks, so the caller must discard it.
        if (last[i] != padding) throw std::runtime_error("the block does not decipher");
    }
    std::copy_n(last, rest, plain.data() + whole);
}

Bytes Encrypt(ByteView contentBytes, std::string_view key) { return transform(contentBytes, key, true); }
Bytes Decipher(ByteView contentBytes, std::string_view key) { return transform(contentBytes, key, false); }

std::string sha256(ByteView bytes) {
    uint8_t digest[SHA256_DIGEST_LENGTH];
    SHA256(bytes.data(), bytes.size(), digest);
    // Two digits per byte keep leading zeros: 10 becomes "0a".
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

}  // namespace vt
