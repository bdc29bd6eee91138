/*
 * Holds is_ip_address to the verdicts of inet_pton instead of a written list of answers, so the C
 * library decides what counts as an address. One test feeds both functions hand-picked texts
 * around the edges of the two notations, the other random chains of address pieces. A mismatch
 * prints the text that caused it.
 */
#include "game/ip_lookup.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <array>
#include <random>
#include <string>

namespace tolvane {
namespace {

/// Whether the C library reads `text` as an address of either kind.
bool c_library_takes(const std::string& text) {
    in6_addr parsed;
    // Anything but 1 is a refusal: inet_pton gives 0 for text it cannot read and -1 for a family
    // it does not know. An in6_addr has room for either kind of address, and its content is never
    // read.
    return inet_pton(AF_INET, text.c_str(), &parsed) == 1 ||
           inet_pton(AF_INET6, text.c_str(), &parsed) == 1;
}

TEST(IpAddress, TakesWhatTheCLibraryTakes) {
    const std::string cases[] = {
        "0.0.0.0",
        "255.255.255.255",
        "203.0.113.7",
        "203.0.113.256",
        "01.2.3.4",
        "1.2.3",
        "1.2.3.4.",
        ".1.2.3.4",
        "1..2.3",
        "1.2.3.4.5",
        "+1.2.3.4",
        "1.2.3.-4",
        " 1.2.3.4",
        "0x1.2.3.4",
        "1234.1.1.1",
        "::",
        "::1",
        "1::",
        ":1",
        "1:",
        ":::",
        "1:::2",
        "1::2::3",
        "2001:db8::7",
        "2001:DB8:0:0:0:0:0:7",
        "1:2:3:4:5:6:7:8",
        "1:2:3:4:5:6:7:8:9",
        "1:2:3:4:5:6:7::",
        "1:2:3:4:5:6:7:8::",
        "::1:2:3:4:5:6:7",
        "::1:2:3:4:5:6:7:8",
        "12345::",
        "00000::1",
        "0000::",
        "g::",
        "::-1",
        "::+1",
        "::ffff:1.2.3.4",
        "1:2:3:4:5:6:1.2.3.4",
        "1:2:3:4:5:6:7:1.2.3.4",
        "::1:2:3:4:5:6:1.2.3.4",
        "1.2.3.4::",
        "::1.2.3.4:5",
        "::a1.2.3.4",
        "::1.2.3",
        "fe80::1%eth0",
        "[::1]",
        "",
    };
    for (const std::string& text : cases) {
        EXPECT_EQ(is_ip_address(text), c_library_takes(text)) << text;
    }
}

TEST(IpAddress, TakesWhatTheCLibraryTakesOfTextsMadeOfAddressPieces) {
    const std::array<std::string_view, 15> pieces = {"",     "0",       "00",    "7",   "ff",
                                                     "FfFf", "0ffff",   "10000", "255", "256",
                                                     "01",   "1.2.3.4", "g",     ".",   "::"};
    const std::array<std::string_view, 4> joints = {":", ":", ".", "::"};
    std::mt19937 random(16);
    int taken = 0;
    for (int round = 0; round < 50'000; ++round) {
        std::string text;
        const int count = std::uniform_int_distribution(1, 10)(random);
        for (int i = 0; i < count; ++i) {
            text += pieces[random() % pieces.size()];
            // The last piece gets no joint, so whole addresses can come out: "7", the joint "::"
            // and "ff" make "7::ff".
            text += i + 1 < count ? joints[random() % joints.size()] : "";
        }
        taken += c_library_takes(text);
        ASSERT_EQ(is_ip_address(text), c_library_takes(text)) << text;
    }
    // Two refusals agree as well, so without enough real addresses a function that refused
    // everything would pass the loop.
    EXPECT_GT(taken, 1000) << "Too few addresses among the texts to show anything.";
}

} // namespace
} // namespace tolvane
