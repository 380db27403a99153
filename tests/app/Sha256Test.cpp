#include <gtest/gtest.h>

#include <string>

#include "app/player/Sha256.h"

namespace hexfront {
namespace {

// The standard test vectors, and the same digest whichever pieces the bytes come in (whole blocks
// go straight from the input, the rest through the buffer).
TEST(Sha256, GivesTheStandardDigestsWhateverPiecesTheBytesComeIn) {
    EXPECT_EQ(Sha256::Of(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256::Of("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256::Of("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(Sha256::Of(std::string(1000000, 'a')), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");

    std::string bytes;
    for (int i = 0; i < 5 * 256; ++i) bytes += static_cast<char>(i % 256);
    const std::string whole = "d414b085826eb06778483ba35564dc849e643359f69ed9747878ba6e54985bed";
    for (std::size_t piece : {1u, 7u, 63u, 64u, 65u, 200u}) {
        Sha256 sha;
        for (std::size_t at = 0; at < bytes.size(); at += piece) sha.Update(std::string_view(bytes).substr(at, piece));
        EXPECT_EQ(sha.HexDigest(), whole) << "in pieces of " << piece;
    }
}

}  // namespace
}  // namespace hexfront
