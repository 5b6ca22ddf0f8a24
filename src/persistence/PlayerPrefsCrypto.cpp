// The optional encipherment of the preference file: DES-CBC with PKCS#7
// padding, carried as Base64 text.

#include "persistence/PlayerPrefs.h"

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace Utilities {

namespace {

// Turns the preference text into Base64-carried DES-CBC and back. Both directions take their 8
// bytes from KeyMaterial and use them as key and as starting vector, so a text deciphers only
// under the same key constant and device id prefix. Encrypt pads, enciphers and encodes; Decrypt
// undoes these steps in reverse and checks each result. The format holds no checksum, so a wrong
// key shows up only through the padding check and then IsUtf8.
bool IsUtf8(const std::vector<std::uint8_t>& bytes, size_t size) {
    size_t i = 0;
    while (i < size) {
        const std::uint8_t c = bytes[i];
        size_t extra = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // size excludes the padding while the vector still holds it, so this test keeps a cut-off
        // sequence from reading padding bytes as its continuation.
        if (i + extra >= size) return false;
        for (size_t k = 1; k <= extra; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: C3 A9 starts with 3 and becomes 3 * 64 + 0x29
            // = 0xE9.
            cp = (cp << 6) | (bytes[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // kMin is indexed by the number of extra bytes. C0 80 decodes to 0, below the 0x80 minimum
        // for two bytes, and is refused.
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

bool SetKey(des_ctx& ctx, const std::string& material) {
    std::uint8_t key[DES_KEY_SIZE];
    // Reads 8 bytes unconditionally, so material must be at least that long; KeyMaterial sees to
    // it.
    std::memcpy(key, material.data(), DES_KEY_SIZE);
    // A weak key is still set up; printable key text never makes one.
    return des_set_key(&ctx, key) == 1;
}

}  // namespace

std::string PlayerPrefs::Encrypt(std::string_view text) {
    if (text.empty()) return "";
    const std::string material = KeyMaterial();
    des_ctx ctx;
    SetKey(ctx, material);

    // The pad is 1 to 8, never 0: 13 bytes get 3 more, and 16 bytes get a full block of 8. Decrypt
    // can therefore always read a pad length from the last byte.
    const size_t pad = DES_BLOCK_SIZE - text.size() % DES_BLOCK_SIZE;
    std::vector<std::uint8_t> plain(text.begin(), text.end());
    plain.insert(plain.end(), pad, static_cast<std::uint8_t>(pad));
    std::vector<std::uint8_t> cipher(plain.size());
    std::uint8_t iv[DES_BLOCK_SIZE];
    // A working copy, because the CBC call overwrites the vector with the last cipher block.
    std::memcpy(iv, material.data(), DES_BLOCK_SIZE);
    cbc_encrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_encrypt), DES_BLOCK_SIZE, iv, cipher.size(),
                cipher.data(), plain.data());

    // The raw encoder writes no terminator, so the string has the exact length: 16 cipher bytes
    // give 24 characters.
    std::string out(BASE64_ENCODE_RAW_LENGTH(cipher.size()), '\0');
    base64_encode_raw(out.data(), cipher.size(), cipher.data());
    return out;
}

std::optional<std::string> PlayerPrefs::Decrypt(std::string_view text, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<std::string> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (text.empty()) return std::string();

    base64_decode_ctx b64;
    base64_decode_init(&b64);
    // An upper bound; the decoder puts the true count into length, which the code below uses
    // instead of cipher.size().
    std::vector<std::uint8_t> cipher(BASE64_DECODE_LENGTH(text.size()));
    size_t length = cipher.size();
    if (!base64_decode_update(&b64, &length, cipher.data(), text.size(), text.data()) || !base64_decode_final(&b64))
        return fail("not Base64 text");
    // Also rules out zero length, which the read of plain[length - 1] below depends on.
    if (length == 0 || length % DES_BLOCK_SIZE != 0) return fail("not a whole number of cipher blocks");

    const std::string material = KeyMaterial();
    des_ctx ctx;
    SetKey(ctx, material);
    std::vector<std::uint8_t> plain(length);
    std::uint8_t iv[DES_BLOCK_SIZE];
    std::memcpy(iv, material.data(), DES_BLOCK_SIZE);
    cbc_decrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_decrypt), DES_BLOCK_SIZE, iv, length, plain.data(),
                cipher.data());

    const std::uint8_t pad = plain[length - 1];
    if (pad == 0 || pad > DES_BLOCK_SIZE) return fail("bad padding (another device's key?)");
    for (size_t i = length - pad; i < length; ++i)
        if (plain[i] != pad) return fail("bad padding (another device's key?)");
    const size_t size = length - pad;
    // A wrong key can yield valid padding by chance, for example a last byte of 1; this check
    // catches most such results.
    if (!IsUtf8(plain, size)) return fail("deciphered text is not UTF-8 (another device's key?)");
    return std::string(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(size));
}

}  // namespace Utilities
