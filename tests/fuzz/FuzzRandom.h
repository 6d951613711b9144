#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// A small deterministic generator (splitmix64): one case is one seed, so a
// failing case is run again alone from its number.
class FuzzRandom {
public:
    explicit FuzzRandom(std::uint64_t seed) : m_state(seed) {}
    FuzzRandom(std::uint64_t seed, std::uint64_t caseNumber) : m_state(seed ^ (caseNumber * 0x9E3779B97F4A7C15ull))
    {
        Next();
    }

    std::uint64_t Next();
    std::uint32_t Next32() { return static_cast<std::uint32_t>(Next() >> 32); }
    // 0 .. n-1 (0 when n is 0).
    std::uint64_t Below(std::uint64_t n) { return n ? Next() % n : 0; }
    std::int64_t Between(std::int64_t lo, std::int64_t hi)
    {
        return lo + static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(hi - lo) + 1));
    }
    // True about once in n.
    bool OneIn(std::uint64_t n) { return Below(n) == 0; }
    template <typename T>
    T Pick(std::initializer_list<T> choices)
    {
        return choices.begin()[Below(choices.size())];
    }
    std::vector<unsigned char> Bytes(std::size_t n);
    // Text of n characters from the whole byte range but zero.
    std::string Text(std::size_t n);

private:
    std::uint64_t m_state;
};
