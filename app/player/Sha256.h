// Sha256: the SHA-256 digest of a byte stream, fed in pieces. Traces of the headless player are
// identified by it, so that two runs can be compared by one short string.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace hexfront {

class Sha256 {
public:
    Sha256();
    void Update(std::string_view bytes);
    // The digest as 64 lowercase hex digits; the object is used up afterwards.
    std::string HexDigest();

    static std::string Of(std::string_view bytes);

private:
    void Block(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_{};
    std::array<std::uint8_t, 64> buffer_{};
    std::size_t buffered_ = 0;
    std::uint64_t length_ = 0;  // bytes seen
};

}  // namespace hexfront
