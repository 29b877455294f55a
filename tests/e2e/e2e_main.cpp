#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

#include "XvfbServer.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"

namespace {

// One application for all tests, made only when tests run (listing them needs no display).
// Without a display, a virtual X server of our own serves; settings and data go to a
// temporary folder, never to the user's.
class QtEnvironment final : public ::testing::Environment {
public:
    QtEnvironment(int argc, char** argv) : argc_(argc), argv_(argv) {}

    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr || *std::getenv("DISPLAY") == '\0') {
            const std::string display = xvfb_.Start();
            ASSERT_FALSE(display.empty()) << "no display and no Xvfb to make one";
            setenv("DISPLAY", display.c_str(), 1);
        }
        setenv("QT_QPA_PLATFORM", "xcb", 0);
        ASSERT_TRUE(home_.isValid());
        setenv("XDG_CONFIG_HOME", qPrintable(home_.filePath(QStringLiteral("config"))), 1);
        setenv("XDG_DATA_HOME", qPrintable(home_.filePath(QStringLiteral("data"))), 1);
        QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
        app_ = std::make_unique<QApplication>(argc_, argv_);
        QApplication::setOrganizationName(QStringLiteral("Chipsmith"));
        QApplication::setApplicationName(QStringLiteral("Chipsmith"));
        chipsmith::Log::SetEchoToStderr(true);
        chipsmith::AppPaths::SetPersistentDataPath(home_.filePath(QStringLiteral("data/Chipsmith")).toStdString());
        chipsmith::AppPaths::SetDataPath(CHIPSMITH_SHIPPED_DATA);
    }

    void TearDown() override { app_.reset(); }

private:
    int argc_;
    char** argv_;
    chipsmith::e2e::XvfbServer xvfb_;
    QTemporaryDir home_;
    std::unique_ptr<QApplication> app_;
};

}  // namespace

// Allocations Qt's platform libraries keep until the process ends; a sanitized build would
// report them as leaks of the tests.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libfontconfig.so\n"; }

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new QtEnvironment(argc, argv));  // gtest owns it
    return RUN_ALL_TESTS();
}
