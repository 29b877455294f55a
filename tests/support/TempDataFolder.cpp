/*
 * Gives a test an empty data folder of its own, and on destruction puts back the earlier data path
 * and project and deletes the folder.
 */
#include "support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "persistence/SaveSystem.h"
#include "platform/services/FileSystem.h"

namespace chipsmith {

TempDataFolder::TempDataFolder() {
    // There is no current test info outside a running test, so create this object only within one.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // Parameterised tests have slashes in their names, which would otherwise make nested folders.
    for (char& c : name)
        if (c == '/') c = '-';
    root = std::filesystem::temp_directory_path() / ("chipsmith-data-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    previousData_ = AppPaths::PersistentDataPath();
    previousProject_ = SaveSystem::GetNameOfProject();
    AppPaths::SetPersistentDataPath(root);
}

TempDataFolder::~TempDataFolder() {
    SaveSystem::CloseProject();  // a project the test opened
    AppPaths::SetPersistentDataPath(previousData_);
    SaveSystem::SetActiveProject(previousProject_);
    std::filesystem::remove_all(root);
}

}  // namespace chipsmith
