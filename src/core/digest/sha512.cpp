/*
 * Computes SHA-512 over a whole message held in memory. `sha512_hex` pads a copy of the input,
 * feeds it block by block to `absorb`, which updates the running hash, and spells the result in
 * hexadecimal. Blocks must be absorbed in order, since each starts from the hash that the one
 * before it left. `shs_sha512` first reduces its text to one byte per character.
 */
#include "core/digest/sha512.h"

#include "utf8/utf8.h"

#include <array>
#include <bit>
#include <cstdint>

namespace tolvane {
namespace {

using Word = std::uint64_t;
using Hash = std::array<Word, 8>;

constexpr std::size_t block_size = 128;
constexpr std::size_t length_field_size = 16;
constexpr std::size_t round_count = 80;

/// The fractions of the square roots of the first eight primes.
constexpr Hash initial_hash{
    0x6a09e667f3bcc908, 0xbb67ae8584caa73b, 0x3c6ef372fe94f82b, 0xa54ff53a5f1d36f1,
    0x510e527fade682d1, 0x9b05688c2b3e6c1f, 0x1f83d9abfb41bd6b, 0x5be0cd19137e2179,
};

/// The fractions of the cube roots of the first eighty primes.
constexpr std::array<Word, round_count> round_constants{
    0x428a2f98d728ae22, 0x7137449123ef65cd, 0xb5c0fbcfec4d3b2f, 0xe9b5dba58189dbbc,
    0x3956c25bf348b538, 0x59f111f1b605d019, 0x923f82a4af194f9b, 0xab1c5ed5da6d8118,
    0xd807aa98a3030242, 0x12835b0145706fbe, 0x243185be4ee4b28c, 0x550c7dc3d5ffb4e2,
    0x72be5d74f27b896f, 0x80deb1fe3b1696b1, 0x9bdc06a725c71235, 0xc19bf174cf692694,
    0xe49b69c19ef14ad2, 0xefbe4786384f25e3, 0x0fc19dc68b8cd5b5, 0x240ca1cc77ac9c65,
    0x2de92c6f592b0275, 0x4a7484aa6ea6e483, 0x5cb0a9dcbd41fbd4, 0x76f988da831153b5,
    0x983e5152ee66dfab, 0xa831c66d2db43210, 0xb00327c898fb213f, 0xbf597fc7beef0ee4,
    0xc6e00bf33da88fc2, 0xd5a79147930aa725, 0x06ca6351e003826f, 0x142929670a0e6e70,
    0x27b70a8546d22ffc, 0x2e1b21385c26c926, 0x4d2c6dfc5ac42aed, 0x53380d139d95b3df,
    0x650a73548baf63de, 0x766a0abb3c77b2a8, 0x81c2c92e47edaee6, 0x92722c851482353b,
    0xa2bfe8a14cf10364, 0xa81a664bbc423001, 0xc24b8b70d0f89791, 0xc76c51a30654be30,
    0xd192e819d6ef5218, 0xd69906245565a910, 0xf40e35855771202a, 0x106aa07032bbd1b8,
    0x19a4c116b8d2d0c8, 0x1e376c085141ab53, 0x2748774cdf8eeb99, 0x34b0bcb5e19b48a8,
    0x391c0cb3c5c95a63, 0x4ed8aa4ae3418acb, 0x5b9cca4f7763e373, 0x682e6ff3d6b2b8a3,
    0x748f82ee5defb2fc, 0x78a5636f43172f60, 0x84c87814a1f0ab72, 0x8cc702081a6439ec,
    0x90befffa23631e28, 0xa4506cebde82bde9, 0xbef9a3f7b2c67915, 0xc67178f2e372532b,
    0xca273eceea26619c, 0xd186b8c721c0c207, 0xeada7dd6cde0eb1e, 0xf57d4f7fee6ed178,
    0x06f067aa72176fba, 0x0a637dc5a2c898a6, 0x113f9804bef90dae, 0x1b710b35131c471b,
    0x28db77f523047d84, 0x32caab7b40c72493, 0x3c9ebe0a15c9bebc, 0x431d67c49c100d4c,
    0x4cc5d4becb3e42b6, 0x597f299cfc657e2a, 0x5fcb6fab3ad6faec, 0x6c44198c4a475817,
};

/// The message, a 1 bit, zeros, and its length in bits: a whole number of blocks.
std::string padded(std::string_view bytes) {
    std::string message(bytes);
    message.push_back('\x80');
    // Rounds up to whole blocks with room for the marker byte and the length field. 111 bytes need
    // 112 + 16 = 128, one block; 112 bytes need 129, so two.
    const std::size_t blocks = (message.size() + length_field_size + block_size - 1) / block_size;
    message.resize(blocks * block_size);
    auto place = message.rbegin();
    // Writes the bit count backwards from the last byte, which makes it big-endian. Bytes that it
    // does not reach keep the zeros from `resize`, so an empty message needs no step at all.
    for (Word bits = Word{bytes.size()} * 8; bits != 0; bits >>= 8) {
        *place++ = static_cast<char>(bits);
    }
    return message;
}

std::array<Word, round_count> schedule_of(std::string_view block) {
    std::array<Word, round_count> words{};
    for (std::size_t i = 0; i < block_size; ++i) {
        // Eight bytes are shifted into each word, the first ending up highest. The cast matters
        // where `char` is signed: a byte such as 0x80 would otherwise fill the upper bits with
        // ones.
        words[i / 8] = words[i / 8] << 8 | static_cast<std::uint8_t>(block[i]);
    }
    for (std::size_t t = 16; t < round_count; ++t) {
        const Word far = words[t - 15];
        const Word near = words[t - 2];
        // `>>` binds tighter than `^`, so the last term is a plain shift, not a rotation.
        const Word sigma0 = std::rotr(far, 1) ^ std::rotr(far, 8) ^ far >> 7;
        const Word sigma1 = std::rotr(near, 19) ^ std::rotr(near, 61) ^ near >> 6;
        words[t] = words[t - 16] + sigma0 + words[t - 7] + sigma1;
    }
    return words;
}

void absorb(Hash& hash, std::string_view block) {
    const auto schedule = schedule_of(block);
    Hash working = hash;
    for (std::size_t t = 0; t < round_count; ++t) {
        // The binding copies `working`, so the old eight values remain readable while it is
        // replaced below.
        const auto [a, b, c, d, e, f, g, h] = working;
        const Word sum0 = std::rotr(a, 28) ^ std::rotr(a, 34) ^ std::rotr(a, 39);
        const Word sum1 = std::rotr(e, 14) ^ std::rotr(e, 18) ^ std::rotr(e, 41);
        const Word choice = (e & f) ^ (~e & g);
        const Word majority = (a & b) ^ (a & c) ^ (b & c);
        const Word t1 = h + sum1 + choice + round_constants[t] + schedule[t];
        working = {t1 + sum0 + majority, a, b, c, d + t1, e, f, g};
    }
    for (std::size_t i = 0; i < hash.size(); ++i) {
        // Unsigned addition wraps at 64 bits, as the algorithm requires.
        hash[i] += working[i];
    }
}

} // namespace

std::string sha512_hex(std::string_view bytes) {
    const std::string message = padded(bytes);
    Hash hash = initial_hash;
    for (std::size_t start = 0; start < message.size(); start += block_size) {
        absorb(hash, std::string_view(message).substr(start, block_size));
    }
    std::string digits;
    for (const Word word : hash) {
        // Sixteen digits a word, highest first, leading zeros included, so the length is always
        // 128.
        for (int shift = 60; shift >= 0; shift -= 4) {
            digits.push_back("0123456789abcdef"[word >> shift & 15]);
        }
    }
    return digits;
}

std::string low_bytes(std::string_view text) {
    std::string bytes;
    for (std::size_t offset = 0; offset < text.size();) {
        // `utf8_next` also advances the offset. U+00E9 becomes the one byte 0xE9 and U+20AC
        // becomes 0xAC, so beyond ASCII the digest differs from that of the UTF-8 bytes.
        bytes.push_back(static_cast<char>(utf8_next(text, offset)));
    }
    return bytes;
}

std::string shs_sha512(std::string_view text) {
    return sha512_hex(low_bytes(text));
}

} // namespace tolvane
