#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "persistence/SaveSystem.h"
#include "platform/services/FileSystem.h"
#include "support/LogCapture.h"

namespace chipsmith {

inline void WriteFile(const std::filesystem::path& p, const std::string& text = "x") {
    std::ofstream(p, std::ios::binary) << text;
}

// A fresh private data folder for each test; the folder and the active project are put back
// afterwards.
class DataFolderTest : public ::testing::Test {
protected:
    std::filesystem::path root;
    LogCapture errors{LogLevel::Error};

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '-';
        root = std::filesystem::temp_directory_path() / ("chipsmith-persist-" + std::to_string(getpid()) + "-" + name);
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        previousData_ = AppPaths::PersistentDataPath();
        previousProject_ = SaveSystem::GetNameOfProject();
        AppPaths::SetPersistentDataPath(root);
    }
    void TearDown() override {
        AppPaths::SetPersistentDataPath(previousData_);
        SaveSystem::SetActiveProject(previousProject_);
        std::filesystem::remove_all(root);
    }

private:
    std::filesystem::path previousData_;
    std::string previousProject_;
};

inline std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::filesystem::path(CHIPSMITH_TEST_DATA) / "persistence" / name, std::ios::binary);
    EXPECT_TRUE(in.is_open()) << "missing fixture " << name;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace chipsmith
