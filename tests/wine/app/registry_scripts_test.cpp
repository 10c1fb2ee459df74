// The two registration scripts among the program's resources, read as the component registrar reads
// them: keys with their default values, named values, and what unregistration keeps or removes.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "resources/resource.h"

namespace {

// The script comes from the module that started the process, so it has to be linked into the test
// program itself. A missing resource gives an empty string, which yields no entries and so fails
// the comparison in the tests.
std::string Script(int id) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), "REGISTRY");
    if (!found) return {};
    HGLOBAL loaded = LoadResource(module, found);
    const char* data = static_cast<const char*>(LockResource(loaded));
    // The resource carries its own length and need not end in a null, so the size is passed with
    // the pointer. The copy outlives the lookup.
    return data ? std::string(data, SizeofResource(module, found)) : std::string();
}

// Splits on whitespace, braces, equals signs and quotes. Quoted tokens keep their quotes here, so
// a quoted 'val' or '}' is never mistaken for syntax in Entries; Unquoted takes them off later.
std::vector<std::string> Tokens(const std::string& script) {
    std::vector<std::string> tokens;
    for (size_t i = 0; i < script.size();) {
        const char c = script[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            // A brace opens a block only when whitespace or the end follows. In {DB51704E-...} a
            // digit or letter follows, so the whole identifier, closing brace included, is read as
            // one bare word below.
            ++i;
        } else if (c == '{' && (i + 1 >= script.size() || std::isspace(static_cast<unsigned char>(script[i + 1])))) {
            tokens.emplace_back("{");
            ++i;
        } else if (c == '}' || c == '=') {
            tokens.emplace_back(1, c);
            ++i;
        } else if (c == '\'') {
            const size_t end = script.find('\'', i + 1);
            // Without a closing quote the rest of the script becomes this token and the loop ends.
            tokens.push_back(script.substr(i, end == std::string::npos ? std::string::npos : end - i + 1));
            i = end == std::string::npos ? script.size() : end + 1;
        } else {
            // The first character here is neither whitespace nor an equals sign, so at least one
            // is taken and the outer loop always advances.
            size_t end = i;
            while (end < script.size() && !std::isspace(static_cast<unsigned char>(script[end])) && script[end] != '=')
                ++end;
            tokens.push_back(script.substr(i, end - i));
            i = end;
        }
    }
    return tokens;
}

// The length check leaves a lone quote as it is; '' becomes an empty string.
std::string Unquoted(const std::string& token) {
    return token.size() >= 2 && token.front() == '\'' ? token.substr(1, token.size() - 2) : token;
}

// One line per key ("key PATH", with "keep" or "remove whole" on unregistration), per default value
// ("PATH = TEXT") and per named value ("PATH @NAME = TEXT").
std::set<std::string> Entries(const std::string& script) {
    const std::vector<std::string> tokens = Tokens(script);
    std::set<std::string> entries;
    // Names of the blocks now open, outermost first. The key read last waits in `last` and joins
    // the path only if a block opens after it.
    std::vector<std::string> path;
    std::string last;
    for (size_t i = 0; i < tokens.size(); ++i) {
        std::string joined;
        // Rebuilt for each token, because the braces change the path: HKCR and AppID give
        // HKCR\AppID.
        for (const std::string& part : path) joined += (joined.empty() ? "" : "\\") + part;
        const std::string& token = tokens[i];
        if (token == "{") {
            path.push_back(last);
        } else if (token == "}") {
            // A surplus closing brace is ignored rather than popping an empty vector.
            if (!path.empty()) path.pop_back();
        } else if (token == "val" && i + 4 < tokens.size()) {
            // A named value spans five tokens: val, name, =, type, text. So val AppID = s
            // '%APPID%' takes its name from i + 1 and its text from i + 4, and the type is not
            // recorded.
            entries.insert(joined + " @" + Unquoted(tokens[i + 1]) + " = " + Unquoted(tokens[i + 4]));
            i += 4;
        } else {
            std::string flag;
            // `at` moves past an optional flag to the key's name, then past a default value, and
            // ends on the last token used, since the loop adds one more.
            size_t at = i;
            if (token == "NoRemove" || token == "ForceRemove") {
                flag = token == "NoRemove" ? " keep" : " remove whole";
                ++at;
            }
            if (at >= tokens.size()) break;
            last = Unquoted(tokens[at]);
            const std::string key = joined.empty() ? last : joined + "\\" + last;
            entries.insert("key " + key + flag);
            // With ForceRemove at i, the name is at i + 1 and the default text at i + 4. The brace
            // that follows is then read next and opens this key's block.
            if (at + 3 < tokens.size() && tokens[at + 1] == "=" && tokens[at + 2] == "s") {
                entries.insert(key + " = " + Unquoted(tokens[at + 3]));
                at += 3;
            }
            i = at;
        }
    }
    return entries;
}

// Whole sets are compared, so an extra entry fails as a missing one does, while the order in the
// script does not matter. %APPID% stays as written because nothing here substitutes it.
TEST(RegistryScriptsTest, TheApplicationIdentifier) {
    EXPECT_EQ(Entries(Script(IDR_APPID_SCRIPT)), (std::set<std::string>{
                                                     "key HKCR",
                                                     "key HKCR\\AppID keep",
                                                     "key HKCR\\AppID\\%APPID%",
                                                     "HKCR\\AppID\\%APPID% = Nimbel2",
                                                     "key HKCR\\AppID\\Nimbel2.EXE",
                                                     "HKCR\\AppID\\Nimbel2.EXE @AppID = %APPID%",
                                                 }));
}

// CLSID is shared with every other registered class, so it must be kept on unregistration; only
// the key of this class is removed whole.
TEST(RegistryScriptsTest, TheNICStatsClass) {
    const std::string classId = "{DB51704E-B951-40B6-ADD1-27F2768C6106}";
    const std::string typeLibrary = "{BCC02D3F-B7F4-45CC-9598-DF98C7D5F4D7}";
    const std::string classKey = "HKCR\\CLSID\\" + classId;
    EXPECT_EQ(Entries(Script(IDR_NICSTATS_SCRIPT)), (std::set<std::string>{
                                                        "key HKCR",
                                                        "key HKCR\\Nimbel2.NICStats.1",
                                                        "HKCR\\Nimbel2.NICStats.1 = NICStats Class",
                                                        "key HKCR\\Nimbel2.NICStats.1\\CLSID",
                                                        "HKCR\\Nimbel2.NICStats.1\\CLSID = " + classId,
                                                        "key HKCR\\Nimbel2.NICStats",
                                                        "HKCR\\Nimbel2.NICStats = NICStats Class",
                                                        "key HKCR\\Nimbel2.NICStats\\CLSID",
                                                        "HKCR\\Nimbel2.NICStats\\CLSID = " + classId,
                                                        "key HKCR\\Nimbel2.NICStats\\CurVer",
                                                        "HKCR\\Nimbel2.NICStats\\CurVer = Nimbel2.NICStats.1",
                                                        "key HKCR\\CLSID keep",
                                                        "key " + classKey + " remove whole",
                                                        classKey + " = NICStats Class",
                                                        "key " + classKey + "\\ProgID",
                                                        classKey + "\\ProgID = Nimbel2.NICStats.1",
                                                        "key " + classKey + "\\VersionIndependentProgID",
                                                        classKey + "\\VersionIndependentProgID = Nimbel2.NICStats",
                                                        "key " + classKey + "\\LocalServer32",
                                                        classKey + "\\LocalServer32 = %MODULE%",
                                                        classKey + " @AppID = {%APPID%}",
                                                        classKey + " @TypeLib = " + typeLibrary,
                                                    }));
}

}  // namespace
