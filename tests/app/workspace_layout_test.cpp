/*
 * Checks, at two window sizes, that the root UI elements on screen stay inside the window and
 * clear of each other and of the work area. SetUp resizes the fixture's screen and runs frames
 * before anything is measured. TopElements then gathers the elements and Workspace projects the
 * world-space area to the screen, so that the test compares all rectangles in the same pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "platform/graphics/Camera.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/UIElement.h"
#include "support/WorkspaceFixture.h"

namespace chipsmith {
namespace {

struct WindowSize {
    int width, height;
};
void PrintTo(const WindowSize& s, std::ostream* os) { *os << s.width << "x" << s.height; }

// The comparisons are strict, so rectangles may share an edge: spans 0 to 10 and 10 to 15 do not
// overlap, as 10 < 10 is false.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The controls that are always on screen, as a window of a usual size shows them.
class WorkspaceLayout : public WorkspaceFixture, public ::testing::WithParamInterface<WindowSize> {
protected:
    void SetUp() override {
        WorkspaceFixture::SetUp();
        platform.screen.SetSize(GetParam().width, GetParam().height);
        user.Frames(2);
    }

    std::vector<const UIElement*> TopElements() {
        std::vector<const UIElement*> top;
        // Nested elements are left out because a child lying on its parent would count as an
        // overlap.
        for (const UIElement* e : engine().scene.FindObjectsOfType<UIElement>())
            if (!e->worldSpace && e->ParentElement() == nullptr && e->Visible()) top.push_back(e);
        return top;
    }

    // The work area with both bars, on screen.
    Rect Workspace() {
        const Camera& camera = *engine().graphics.MainCamera();
        const Node& left = editor().inputsEditor->node();
        const Node& right = editor().outputsEditor->node();
        const Node& area = editor().chipInteraction->chipArea->node();
        const Vec3 halfArea = area.LocalScale() * 0.5f;
        // World y grows upwards and screen y downwards, so the edge at +halfArea.y is the top one
        // and the returned height comes out positive.
        const Vec2 topLeft = camera.WorldToScreenPoint(
            {left.Position().x - left.LocalScale().x / 2, area.Position().y + halfArea.y, 0});
        const Vec2 bottomRight = camera.WorldToScreenPoint(
            {right.Position().x + right.LocalScale().x / 2, area.Position().y - halfArea.y, 0});
        return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
    }
};

TEST_P(WorkspaceLayout, TheControlsNeitherCoverEachOtherNorTheWorkspace) {
    const auto top = TopElements();
    // Without a floor on the count, the loops below would pass on an empty list.
    ASSERT_GE(top.size(), 8u);
    const Rect work = Workspace();
    const Rect screen{0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
    for (size_t i = 0; i < top.size(); ++i) {
        const Rect r = top[i]->ScreenRect();
        const std::string name = top[i]->node().name;
        EXPECT_GE(r.x, screen.x) << name;
        EXPECT_GE(r.y, screen.y) << name;
        EXPECT_LE(r.x + r.width, screen.width + 0.5f) << name;
        EXPECT_LE(r.y + r.height, screen.height + 0.5f) << name;
        EXPECT_FALSE(Overlap(r, work)) << name << " covers the workspace";
        // Starting at i + 1 visits each pair once and never compares an element with itself.
        for (size_t j = i + 1; j < top.size(); ++j)
            EXPECT_FALSE(Overlap(r, top[j]->ScreenRect())) << name << " and " << top[j]->node().name;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, WorkspaceLayout, ::testing::Values(WindowSize{1280, 720}, WindowSize{1600, 900}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace chipsmith
