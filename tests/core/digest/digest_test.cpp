/*
 * Checks the hashing and decoding behind the login: SHA-512 over raw bytes and over text, Base64
 * decoding, and the two digests built from them. The digest tests restate the expected input byte
 * by byte, because the order of the parts and the treatment of characters outside ASCII must match
 * exactly.
 */
#include "core/digest/login_digests.h"
#include "core/digest/sha512.h"
#include "core/wire/credentials.h"

#include <gtest/gtest.h>

namespace tolvane {
namespace {

TEST(Sha512, MatchesTheStandardsExamplesAndTheEdgesOfABlock) {
    // SHA-512 works on blocks of 128 bytes and adds at least 17 bytes of padding and length. With
    // 111 bytes the message just fits one block; 112 and 128 bytes need a second.
    const std::pair<std::string, std::string> cases[] = {
        {"", "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce"
             "47d0d13c5d85f2b0ff8318d2877eec2f63b931bd47417a81a538327af927da3e"},
        {"abc", "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
                "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmn"
         "hijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
         "8e959b75dae313da8cf4f72814fc143f8f7779c6eb9f7fa17299aeadb6889018"
         "501d289e4900f7e4331b99dec4b5433ac7d329eeb6dd26545e96e55b874be909"},
        {std::string(1'000'000, 'a'),
         "e718483d0ce769644e2e42c7bc15b4638e1f98b13b2044285632a803afa973eb"
         "de0ff244877ea60a4cb0432ce577c31beb009c5c2c49aa2e4eadb217ad8cc09b"},
        {std::string(111, 'a'), "fa9121c7b32b9e01733d034cfc78cbf67f926c7ed83e82200ef8681819692176"
                                "0b4beff48404df811b953828274461673c68d04e297b0eb7b2b4d60fc6b566a2"},
        {std::string(128, 'a'), "b73d1929aa615934e61a871596b3f3b33359f42b8175602e89f7e06e5f658a24"
                                "3667807ed300314b95cacdd579f3e33abdfbe351909519a846d465c59582f321"},
    };
    for (const auto& [text, digest] : cases) {
        // A failure names the length, since the text itself can be a million characters long.
        EXPECT_EQ(shs_sha512(text), digest) << text.size();
    }
}

TEST(Sha512, ACharacterCountsAsTheLowByteOfItsCode) {
    // U+0141 keeps its low byte 0x41, which is the letter A.
    EXPECT_EQ(shs_sha512("\u0141"), shs_sha512("A"));
    // The low byte of U+0100 is zero, so the expected string needs its explicit length of 2;
    // without it the text would end before it began.
    EXPECT_EQ(shs_sha512("\u0100\u00E9"), sha512_hex(std::string("\x00\xE9", 2)));
}

TEST(Base64, DecodesOnlyWhatIsWellFormed) {
    EXPECT_EQ(base64_decode(""), "");
    EXPECT_EQ(base64_decode("Zg=="), "f");
    EXPECT_EQ(base64_decode("Zm8="), "fo");
    // The plus and the slash are the last two characters of the alphabet, and the bytes they give
    // lie outside ASCII.
    EXPECT_EQ(base64_decode("Zm9vYmFy+/8="), "foobar\xFB\xFF");
    // Missing or misplaced padding and a space inside the text give no result at all, while empty
    // input above is valid and decodes to nothing.
    for (const char* malformed : {"Zg", "Z===", "====", "Zg=a", "Zm 8"}) {
        EXPECT_EQ(base64_decode(malformed), std::nullopt) << malformed;
    }
}

TEST(LoginDigests, EveryByteOfTheFirstSaltCountsAsOneCharacter) {
    const LoginDigests digests = login_digests("Ada", "caf\u00E9", "w6n/", "pepper");
    // The salt decodes to C3 A9 FF. The first two bytes would be an é in UTF-8 but must stay two
    // characters, whereas the é of the password becomes the single byte E9.
    EXPECT_EQ(digests.first, sha512_hex("caf\xE9\xC3\xA9\xFF"));
    // The second digest takes the password, the name and the second salt in that order, with the
    // salt as plain text.
    EXPECT_EQ(digests.second, shs_sha512("caf\u00E9" + std::string("Adapepper")));
}

TEST(LoginDigests, TheDefaultSaltsHaveTheAgreedLengths) {
    const wire::Credentials defaults;
    // A salt that fails to decode counts as length 0 here and so fails the comparison instead of
    // throwing.
    EXPECT_EQ(base64_decode(defaults.login_salt_1).value_or("").size(), 67u);
    EXPECT_EQ(defaults.login_salt_2.size(), 161u);
}

} // namespace
} // namespace tolvane
