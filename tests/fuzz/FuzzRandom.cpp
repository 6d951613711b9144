/*
 * Each number comes from one 64-bit state that Next() advances and then mixes; Bytes and Text draw
 * once per element, so equal seeds give equal data.
 */
#include "fuzz/FuzzRandom.h"

std::uint64_t FuzzRandom::Next()
{
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::vector<unsigned char> FuzzRandom::Bytes(std::size_t n)
{
    std::vector<unsigned char> v(n);
    for (auto& b : v)
        b = static_cast<unsigned char>(Next() >> 56);
    return v;
}

std::string FuzzRandom::Text(std::size_t n)
{
    std::string s(n, ' ');
    for (auto& c : s)
        c = static_cast<char>(1 + Below(255));
    return s;
}
