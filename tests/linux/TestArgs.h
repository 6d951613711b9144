#pragma once
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "settings/ClockSettings.h"

// A command line as main receives it, the program name first.
struct Argv {
    explicit Argv(std::vector<std::string> a) : args(std::move(a))
    {
        args.insert(args.begin(), "zanthic");
        for (std::string& s : args)
            ptrs.push_back(s.data());
    }
    int argc() const { return static_cast<int>(ptrs.size()); }
    char** argv() { return ptrs.data(); }
    std::vector<std::string> args;
    std::vector<char*> ptrs;
};

inline LOGFONTA FontOf(const CClockSettings& s)
{
    LOGFONTA lf{};
    EXPECT_EQ(s.GetStoredLogFont(&lf), static_cast<int>(sizeof lf));
    return lf;
}
