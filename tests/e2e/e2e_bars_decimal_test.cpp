#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <limits>
#include <string>

#include "AppFixture.h"
#include "platform/qt/DrawListPainter.h"

// Qt's keyword macro would rewrite the bar's list of signals; nothing below uses the keyword.
#undef signals

#include "app/scenes/WorkspaceScene.h"
#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/bars/DecimalDisplay.h"
#include "editor/chips/ChipSignal.h"
#include "editor/workspace/ChipEditor.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/TextLabel.h"
#include "platform/services/FileSystem.h"

namespace chipsmith::e2e {
namespace {

class BarsDecimalTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        previousData = AppPaths::PersistentDataPath();
        ASSERT_TRUE(data.isValid());
        AppPaths::SetPersistentDataPath(data.path().toStdString());  // the workspace's project goes here
    }
    void TearDown() override {
        AppFixture::TearDown();
        AppPaths::SetPersistentDataPath(previousData);
    }

    QPoint At(Vec2 world) { return InWindow(platform->engine.graphics.MainCamera()->WorldToScreenPoint({world.x, world.y, 0})); }
    void Click(Vec2 world) { ClickInWindow(At(world)); }
    void Key(Qt::Key key) {
        QTest::keyClick(&window(), key);
        ASSERT_TRUE(WaitFrames(2));
    }

    // How far the screenshot's square around `centre` is from the last frame painted with the
    // read-out's text replaced by `candidate`: the sum of channel differences.
    long Distance(const QImage& shot, const std::string& candidate, QPoint centre, int half) {
        DrawList list = platform->engine.drawList();
        for (DrawItem& item : list.items)
            if (item.kind == DrawItem::Kind::Text && item.text == shown) item.text = candidate;
        QImage painted(shot.size(), QImage::Format_RGB32);
        {
            QPainter painter(&painted);
            DrawListPainter(platform->textMetrics).Paint(painter, list);
        }
        long sum = 0;
        for (int y = centre.y() - half; y <= centre.y() + half; ++y)
            for (int x = centre.x() - half; x <= centre.x() + half; ++x) {
                const QRgb a = shot.pixel(x, y), b = painted.pixel(x, y);
                sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            }
        return sum;
    }

    std::string shown;
    QTemporaryDir data;
    std::filesystem::path previousData;
};

// A user makes a group of four inputs, switches the lower two on and reads 3 beside the group.
TEST_F(BarsDecimalTest, AGroupOfFourInputsWithTheLowerTwoOnReadsThree) {
    Open(BuildWorkspaceScene);
    ChipEditor* editor = platform->engine.scene.FindObjectOfType<ChipEditor>();
    ASSERT_NE(editor, nullptr);
    ChipInterfaceEditor& bar = *editor->inputsEditor;
    const Vec2 inBar{bar.node().Position().x, bar.node().Position().y};

    QTest::mouseMove(&window(), At(inBar));
    ASSERT_TRUE(WaitFrames(2));
    for (int i = 0; i < 3; ++i) Key(Qt::Key_Plus);
    ASSERT_EQ(bar.currentGroupSize, 4);
    Click(inBar);
    ASSERT_EQ(bar.signals.size(), 4u);
    Key(Qt::Key_Return);  // ends the editing; the pick goes a moment later
    QTest::qWait(300);
    ASSERT_TRUE(bar.selectedSignals.empty());

    // A press on a signal's disc toggles it; the disc lies on the work area's edge, beside the bar.
    for (int i : {2, 3}) {
        const Vec3 s = bar.signals[static_cast<size_t>(i)]->node().Position();
        Click({s.x + 0.1f, s.y});
    }
    std::vector<int> states;
    for (ChipSignal* s : bar.signals) states.push_back(s->currentState);
    ASSERT_EQ(states, (std::vector<int>{0, 0, 1, 1}));
    QTest::mouseMove(&window(), At({0, -3}));
    ASSERT_TRUE(WaitFrames(5));

    auto& groups = bar.node().GetComponent<DecimalDisplay>()->displayGroups;
    ASSERT_EQ(groups.size(), 1u);
    TextLabel* label = groups[0].text;
    ASSERT_TRUE(label->node().ActiveInHierarchy());
    shown = label->text;
    EXPECT_EQ(shown, "3");

    // Read the number off the screen: of the renderings of every value four bits can show, the
    // one the screenshot matches best is what the user sees.
    const QImage shot = Screenshot();
    const Vec2 c = platform->engine.graphics.MainCamera()->WorldToScreenPoint(label->node().Position());
    const int half = static_cast<int>(0.3f * platform->engine.graphics.MainCamera()->PixelsPerUnit());
    const QPoint centre(static_cast<int>(c.x), static_cast<int>(c.y));
    ASSERT_TRUE(centre.x() - half >= 0 && centre.y() - half >= 0 && centre.x() + half < shot.width() &&
                centre.y() + half < shot.height());
    std::string read;
    long best = std::numeric_limits<long>::max();
    for (int v = -8; v <= 15; ++v) {
        const long d = Distance(shot, std::to_string(v), centre, half);
        if (d < best) {
            best = d;
            read = std::to_string(v);
        }
    }
    EXPECT_EQ(read, "3");
}

}  // namespace
}  // namespace chipsmith::e2e
