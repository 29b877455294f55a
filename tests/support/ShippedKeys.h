#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/services/Sentence.h"

namespace chipsmith {

// A shipped translation file: key to text.
inline std::map<std::string, std::string> ShippedTexts(const std::string& language) {
    std::ifstream in(std::filesystem::path(CHIPSMITH_SHIPPED_DATA) / "StreamingAssets" / "Localization" / (language + ".txt"));
    std::map<std::string, std::string> texts;
    for (std::string line; std::getline(in, line);)
        if (const size_t equals = line.find('='); equals != std::string::npos) texts[line.substr(0, equals)] = line.substr(equals + 1);
    return texts;
}

// A sentence the editor translates: every key in it, its clauses' too, is in every shipped
// language, and the English file says what the log and the command line print. Clauses without
// a key are words passed on as they are (names, the system's own error texts).
inline void ExpectShippedKeys(const Sentence& sentence) {
    static const std::map<std::string, std::string> english = ShippedTexts("English"), french = ShippedTexts("French"),
                                                     german = ShippedTexts("German");
    if (!sentence.key.empty()) {
        EXPECT_EQ(english.count(sentence.key) ? english.at(sentence.key) : "(none)", sentence.fallback) << sentence.key;
        EXPECT_TRUE(french.count(sentence.key)) << sentence.key;
        EXPECT_TRUE(german.count(sentence.key)) << sentence.key;
    }
    for (const Sentence& clause : sentence.clauses) ExpectShippedKeys(clause);
}

}  // namespace chipsmith
