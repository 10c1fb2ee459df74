#pragma once
// Readable names for the cases of parameterised tests, so that CTest and a failure name the case
// instead of printing its bytes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

// Letters and digits as they are, every other run of characters one '_'; "empty" for an empty text.
inline std::string CaseName(std::string_view text) {
    std::string name;
    for (const char c : text) {
        const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (kept)
            name.push_back(c);
        else if (name.empty() || name.back() != '_')
            name.push_back('_');
    }
    return text.empty() ? "empty" : name;
}

// Wide texts keep their ASCII letters and digits.
inline std::string CaseName(std::wstring_view text) {
    std::string narrow;
    for (const wchar_t c : text) narrow.push_back(c < 128 ? static_cast<char>(c) : '_');
    return CaseName(std::string_view(narrow));
}

// INSTANTIATE_TEST_SUITE_P's last argument for cases that have a `name`.
struct CaseNameField {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& paramInfo) const {
        return CaseName(paramInfo.param.name);
    }
};

// The same for cases that are a text themselves.
struct CaseNameText {
    template <class Text>
    std::string operator()(const testing::TestParamInfo<Text>& paramInfo) const {
        return CaseName(paramInfo.param);
    }
};

// For tables whose texts may differ in punctuation alone: the case's number, then its text.
template <class Text>
std::string NumberedCaseName(std::size_t index, const Text& text) {
    return std::to_string(index) + "_" + CaseName(text);
}
