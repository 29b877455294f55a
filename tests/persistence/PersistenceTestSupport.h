/*
 * Gives the persistence tests a data folder of their own, a writer for small files and a reader
 * for stored expected texts.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "persistence/SaveSystem.h"
#include "platform/services/FileSystem.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace chipsmith {

// Binary mode keeps line ends as given. The temporary stream closes at the end of the statement,
// so the file is complete on return. The parent folder must already exist.
inline void WriteFile(const std::filesystem::path& p, const std::string& text = "x") {
    std::ofstream(p, std::ios::binary) << text;
}

// A fresh private data folder for each test, from SetUp to TearDown.
class DataFolderTest : public ::testing::Test {
protected:
    std::filesystem::path root;
    LogCapture errors{LogLevel::Error};

    void SetUp() override { root = data_.emplace().root; }
    void TearDown() override { data_.reset(); }

private:
    std::optional<TempDataFolder> data_;
};

// A missing fixture fails the test but does not stop it; the caller then gets an empty text.
inline std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::filesystem::path(CHIPSMITH_TEST_DATA) / "persistence" / name, std::ios::binary);
    EXPECT_TRUE(in.is_open()) << "missing fixture " << name;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace chipsmith
