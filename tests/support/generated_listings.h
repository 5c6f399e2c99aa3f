#pragma once
// Listings made at random for the tests that hold the engine against the
// reference of the line rule.

#include <cstddef>
#include <random>
#include <string>

namespace qen::test {

// Listings whose bytes crowd around the places where the line rule cuts.
inline std::string generatedListing(std::mt19937& random)
{
    const auto pick = [&](std::size_t below) {
        return std::uniform_int_distribution<std::size_t>(0, below - 1)(random);
    };
    static const char bytes[] = {'\r', '\n', '\x1A', '\0', 'a', 'B', '\xE4'};
    static const std::size_t lengths[] = {0, 1, 40, 259, 260, 261, 262, 521, 522, 523};
    std::string listing;
    const std::size_t lines = pick(8) == 0 ? 400 : pick(12);
    for (std::size_t line = 0; line < lines; ++line) {
        const std::size_t length = lengths[pick(std::size(lengths))];
        for (std::size_t i = 0; i < length; ++i)
            listing += pick(4) == 0 ? bytes[pick(std::size(bytes))] : 'x';
        static const char* const ends[] = {"\n", "\r\n", "\r", ""};
        listing += ends[pick(4)];
    }
    static const char* const tails[] = {"", "\x1A", "\x1A\x1A", "\r", "\r\x1A", "\n\x1A"};
    return listing + tails[pick(std::size(tails))];
}

} // namespace qen::test
