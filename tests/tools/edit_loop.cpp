// chipsmith-edit-loop DATA PROJECT: the workspace of PROJECT in a real window, where a NOT chip is
// placed through the window's own events again and again. After each placement is on the
// workspace it prints "edit <n> <milliseconds since the epoch>". Killing it is a crash in the
// middle of editing.
#include <QApplication>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <random>

#include "app/scenes/WorkspaceScene.h"
#include "editor/controls/ChipBarUI.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "persistence/SaveSystem.h"
#include "platform/graphics/Camera.h"
#include "platform/qt/QtPlatform.h"
#include "platform/services/FileSystem.h"
#include "platform/ui/Controls.h"
#include "support/WorkbenchIn.h"

using namespace chipsmith;

namespace {

// Wall-clock time counted from the epoch, so another process can compare the printed values with
// its own clock.
long long Now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Runs the event loop until the engine has counted that many more frames, and gives up with false
// after five seconds.
bool WaitFrames(QtPlatform& platform, long count) {
    const long target = platform.engine.clock.frameCount + count;
    return QTest::qWaitFor([&] { return platform.engine.clock.frameCount >= target; }, 5000);
}

// Takes a position on the canvas and maps it to the window, which receives the events. Two frames
// pass after each event, so that move, press and release do not fall into the same frame.
void ClickAt(QtPlatform& platform, Vec2 canvas) {
    QWindow* window = platform.window().windowHandle();
    const QPoint at = platform.canvas().mapTo(&platform.window(), QPoint(static_cast<int>(canvas.x), static_cast<int>(canvas.y)));
    QTest::mouseMove(window, at);
    WaitFrames(platform, 2);
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    WaitFrames(platform, 2);
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    WaitFrames(platform, 2);
}

// Null when the bar, its holder or an active child named NOT is absent. The main loop asks again
// on every turn and does not keep the pointer.
const UIElement* NotButton(Scene& scene) {
    auto* bar = scene.FindObjectOfType<ChipBarUI>();
    if (!bar || !bar->buttonHolder) return nullptr;
    for (const auto& child : bar->buttonHolder->Children())
        if (child->name == "NOT" && child->ActiveSelf()) return child->GetComponent<UIElement>();
    return nullptr;
}

}  // namespace

// Exits with 2 on wrong arguments and with 1 when the setup or a placement fails. The edit loop
// has no other end, so a run that goes well lasts until it is killed.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA PROJECT\n", argv[0]);
        return 2;
    }
    // Qt is told of one argument, the program's name, so it does not try to read DATA and PROJECT.
    // QApplication keeps a reference to this count, which therefore has to outlive it.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    // Both paths are set before the project is opened. OpenProject returns a problem on failure
    // and nothing on success.
    AppPaths::SetDataPath(CHIPSMITH_SHIPPED_DATA);
    AppPaths::SetPersistentDataPath(argv[1]);
    if (const auto problem = SaveSystem::OpenProject(argv[2])) {
        std::fprintf(stderr, "cannot open %s: %s\n", argv[2], problem->Plain().c_str());
        return 1;
    }
    QtPlatform platform;
    Scene& scene = platform.engine.scene;
    scene.Register(kWorkspaceSceneIndex, BuildWorkspaceScene);
    scene.LoadSceneNow(kWorkspaceSceneIndex);
    platform.Show(1280, 720);
    if (!QTest::qWaitForWindowExposed(&platform.window())) return 1;
    platform.window().activateWindow();
    // Clicks still reach a window that the window workbench never activates.
    if (!QTest::qWaitForWindowActive(&platform.window())) std::fprintf(stderr, "window not active; going on\n");
    WaitFrames(platform, 5);

    std::mt19937 random(static_cast<unsigned>(Now()));
    for (int n = 0;; ++n) {
        ChipEditor* editor = WorkbenchIn(platform.engine.scene)->activeChipEditor;
        const UIElement* button = NotButton(scene);
        if (!editor || !button || !platform.engine.graphics.MainCamera()) return 1;
        // Taken before the clicks, since a growing count is the sign that the chip was placed.
        const size_t before = editor->chipInteraction->allChips.size();
        // A grid of places, one chip each.
        const Vec3 world{-4.8f + 0.8f * static_cast<float>(n % 13), -2.7f + 0.6f * static_cast<float>((n / 13) % 10), 0};
        // The first click goes to the NOT button, the second to the grid place, turned into a
        // screen point by the current camera. For n = 14 that is column 1, row 1, at (-4.0, -2.1).
        // The 13 by 10 places repeat from n = 130.
        ClickAt(platform, button->ScreenRect().Center());
        ClickAt(platform, platform.engine.graphics.MainCamera()->WorldToScreenPoint(world));
        if (!QTest::qWaitFor([&] { return editor->chipInteraction->allChips.size() > before; }, 5000)) {
            std::fprintf(stderr, "edit %d was not placed\n", n);
            return 1;
        }
        std::printf("edit %d %lld\n", n, Now());
        // Without the flush, lines sent to a pipe or file could still sit in the buffer when the
        // process is killed, and be lost.
        std::fflush(stdout);
        // A pause of 20 to 200 milliseconds that keeps handling events.
        QTest::qWait(std::uniform_int_distribution<int>(20, 200)(random));
    }
}
