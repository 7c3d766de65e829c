// Readable names for parameterised cases, so that ctest's list, a failure and
// --gtest_filter name a case by what it is, never by its bytes or its index
// (the check names.check refuses both).
#pragma once

#include <QString>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace TestSupport {

// The text as a gtest name: letters and digits kept, every other character
// one '_' (so that "W:101#" and "W:101##" stay two names); an empty text is
// "empty".
inline std::string caseName(std::string_view text)
{
    std::string name;
    for (const char c : text) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        name += kept ? c : '_';
    }
    return name.empty() ? std::string("empty") : name;
}

inline std::string caseName(const char *text) { return caseName(std::string_view(text ? text : "")); }
inline std::string caseName(const std::string &text) { return caseName(std::string_view(text)); }
inline std::string caseName(const QString &text) { return caseName(std::string_view(text.toStdString())); }

// Names each case of a table by one of its fields:
//   INSTANTIATE_TEST_SUITE_P(Table, Suite, ::testing::ValuesIn(kCases), TestSupport::NamedBy<&Case::name>());
template <auto Field>
struct NamedBy
{
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case> &info) const
    {
        return caseName(info.param.*Field);
    }
};

// A suite run against a live device (true) and offline (false).
inline std::string liveOrOffline(const ::testing::TestParamInfo<bool> &info)
{
    return info.param ? "Live" : "Offline";
}

} // namespace TestSupport
