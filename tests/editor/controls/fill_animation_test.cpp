/*
 * Steps a fill animation frame by frame and reads its progress from the material. FillOn and
 * FillOff both restart _Fill at -5, take one step at once and leave a routine to add a hundredth
 * of _Speed after each wait, until the value is 5 or more. They differ in _On, which decides
 * whether the painted part grows from nothing or shrinks to nothing. Frame times are chosen around
 * the wait of 0.01, so a different wait would shift the expected values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor/controls/ChromeTemplates.h"
#include "editor/controls/FillAnimation.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/LogCapture.h"

namespace chipsmith {
namespace {

class TravelShaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        mat = Material::Make(Color::White());
        // Neither the start nor the end of the climb, so a later -5 proves that the component's
        // set-up wrote it.
        mat->SetFloat("_Fill", 3);
        mat->SetFloat("_Speed", 250);  // 2.5 per step: -5, -2.5, 0, 2.5, 5
        Node* n = platform.engine.scene.CreateRoot("Done");
        // Kept inactive until mat is assigned, because the set-up that runs on activation already
        // writes to the material.
        n->SetActive(false);
        controller = n->AddComponent<FillAnimation>();
        controller->mat = mat;
        n->SetActive(true);
    }
    float Fill() const { return mat->GetFloat("_Fill"); }

    HeadlessPlatform platform;
    std::shared_ptr<Material> mat;
    FillAnimation* controller = nullptr;
};

TEST_F(TravelShaderTest, SetUpPutsTheFillAtItsStart) { EXPECT_EQ(Fill(), -5); }

TEST_F(TravelShaderTest, FillOnClimbsOneStepPerWaitAndStopsAtFive) {
    controller->FillOn();
    EXPECT_EQ(mat->GetInt("_On"), 1);
    std::vector<float> seen{Fill()};  // the first step is taken at once
    for (int i = 0; i < 8; ++i) {
        platform.Frame(0.01f);
        seen.push_back(Fill());
    }
    EXPECT_EQ(seen, (std::vector<float>{-2.5f, 0, 2.5f, 5, 5, 5, 5, 5, 5}));
    EXPECT_EQ(platform.engine.routines.Count(), 0u);
}

TEST_F(TravelShaderTest, NoStepBeforeTheWaitIsOver) {
    controller->FillOn();
    // Two frames make 0.008, short of the wait of 0.01; the third brings 0.012 and with it the
    // next step.
    platform.Frame(0.004f);
    platform.Frame(0.004f);
    EXPECT_EQ(Fill(), -2.5f);
    platform.Frame(0.004f);
    EXPECT_EQ(Fill(), 0);
}

TEST_F(TravelShaderTest, StopsAtTheFirstValueOfFiveOrMore) {
    mat->SetFloat("_Speed", 300);  // -5, -2, 1, 4, 7
    controller->FillOff();
    EXPECT_EQ(mat->GetInt("_On"), 0);
    platform.Frames(10, 0.02f);
    // The end is not clamped: 4 is still below 5, so another step of 3 is taken and the value
    // stays at 7.
    EXPECT_FLOAT_EQ(Fill(), 7);
}

TEST_F(TravelShaderTest, StartingAgainRestartsTheClimbAtItsOwnSpeed) {
    controller->FillOn();
    platform.Frame(0.01f);
    EXPECT_EQ(Fill(), 0);
    controller->FillOff();
    EXPECT_EQ(Fill(), -2.5f);
    EXPECT_EQ(mat->GetInt("_On"), 0);
    platform.Frame(0.01f);
    EXPECT_EQ(Fill(), 0);  // one step, not two
    // The second call must end the first climb. Two routines side by side would add 5 per wait
    // instead of 2.5.
    EXPECT_EQ(platform.engine.routines.Count(), 1u);
}

TEST_F(TravelShaderTest, ASpeedThatNeverArrivesIsRefused) {
    LogCapture errors{LogLevel::Error};
    // Without a speed the climb would never reach 5, so no routine may start. The _On flag is
    // still set, as the last check shows.
    mat->floats.erase("_Speed");
    controller->FillOn();
    EXPECT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(platform.engine.routines.Count(), 0u);
    EXPECT_EQ(Fill(), -5);
    EXPECT_EQ(mat->GetInt("_On"), 1);
}

TEST_F(TravelShaderTest, DestroyingTheControllerEndsTheClimb) {
    controller->FillOn();
    Destroy(&controller->node());  // goes at the end of this frame, after its step
    platform.Frame(0.01f);
    platform.Frame(0.01f);
    platform.Frame(0.01f);
    // FillOn gives -2.5, the frame of the destruction adds one step to 0, and the two later frames
    // add nothing.
    EXPECT_EQ(Fill(), 0);
}

TEST_F(TravelShaderTest, ThePaintedPartSweepsInThenOut) {
    EXPECT_TRUE(mat->Fill().Empty());  // nothing before the first fill
    controller->FillOn();              // at -2.5: a quarter
    EXPECT_EQ(mat->Fill().from, 0);
    // The painted share is (_Fill + 5) / 10, here (-2.5 + 5) / 10 = 0.25.
    EXPECT_EQ(mat->Fill().to, 0.25f);
    platform.Frames(5, 0.01f);
    EXPECT_EQ(mat->Fill().to, 1);
    controller->FillOff();
    // With _On at 0 the same quarter is the lower edge, so what is left to paint runs from 0.25 to
    // 1.
    EXPECT_EQ(mat->Fill().from, 0.25f);
    EXPECT_EQ(mat->Fill().to, 1);
    platform.Frames(5, 0.01f);
    EXPECT_TRUE(mat->Fill().Empty());
}

TEST(TravelShaderTemplate, FillsInFortyStepsFromMinusFive) {
    HeadlessPlatform platform;
    auto mat = ChromeTemplates::MakeFillMaterial();
    auto* c = platform.engine.scene.CreateRoot("Done")->AddComponent<FillAnimation>();
    c->mat = mat;
    c->FillOn();
    int frames = 0;
    // The limit of 100 frames ends the loop even if the routine never does.
    while (platform.engine.routines.Count() > 0 && frames < 100) {
        platform.Frame(0.01f);
        ++frames;
    }
    EXPECT_EQ(frames, 40);  // 39 more steps, then the last wait
    EXPECT_EQ(mat->GetFloat("_Fill"), 5);
}

}  // namespace
}  // namespace chipsmith
