/*
 * Follows a theme colour from the stored settings through three sliders to the camera background
 * and four materials. On its first frame the theme loads the sliders from the keys "r", "g" and
 * "b" and paints the colour it already has; the slider values reach the camera one frame later.
 * Moving a slider stores nothing until SaveColor or Reset is called. ThemeScene builds the nodes
 * and wires them up, and a test that needs stored keys must write them before it calls Build.
 */
#include <gtest/gtest.h>

#include <memory>

#include "editor/controls/ChromeTemplates.h"
#include "editor/controls/ThemeColor.h"
#include "platform/graphics/Camera.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/ui/Controls.h"
#include "support/LogCapture.h"

namespace chipsmith {
namespace {

// The value of all three channels after a reset or a first start, which makes the default a grey.
constexpr float kReset = 0.1792453f;

// The workspace's theme: the camera on "Main Camera", three sliders and the four materials.
struct ThemeScene {
    // Plain pointers into the built scene, filled by Build. They own nothing, so after a scene
    // load a test has to look its objects up again.
    Camera* camera = nullptr;
    Slider* r = nullptr;
    Slider* g = nullptr;
    Slider* b = nullptr;
    ThemeColor* theme = nullptr;

    // Builds the scene's nodes; the theme goes on a root of its own.
    void Build(Scene& scene, const std::shared_ptr<Material>* materials) {
        Node* cam = scene.CreateRoot("Main Camera");
        // The theme is given its sliders and materials below but no camera. It has to find the
        // camera in the scene by itself, both here and after another scene is loaded.
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
        Node* panel = scene.CreateRoot("Theme Panel");
        r = panel->AddChild("R")->AddComponent<Slider>();
        g = panel->AddChild("G")->AddComponent<Slider>();
        b = panel->AddChild("B")->AddComponent<Slider>();
        Node* holder = scene.CreateRoot("Theme");
        holder->SetActive(false);  // wired up before it wakes, as a scene builder does
        theme = holder->AddComponent<ThemeColor>();
        theme->color = ChromeTemplates::kStartingThemeColor;
        theme->rSlider = r;
        theme->gSlider = g;
        theme->bSlider = b;
        theme->chipEditBackground = materials[0];
        theme->chipEditBounds = materials[1];
        theme->chipPackage = materials[2];
        theme->ioBar = materials[3];
        holder->SetActive(true);
    }
};

class ThemeColorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The materials start white, so a shade read from one of them later was put there by the
        // theme.
        for (auto& m : materials) m = Material::Make(Color::White());
    }
    // Not part of SetUp, so that a test can fill the settings before the theme wakes and reads
    // them.
    void Build() { scene.Build(platform.engine.scene, materials); }

    HeadlessPlatform platform;
    std::shared_ptr<Material> materials[4];
    ThemeScene scene;
};

// Regression: a first start read the three missing keys as 0 and turned the editor black.
TEST_F(ThemeColorTest, AFirstStartKeepsTheStartingColour) {
    Build();
    platform.Frame();
    for (Slider* s : {scene.r, scene.g, scene.b}) EXPECT_FLOAT_EQ(s->value(), kReset);
    EXPECT_EQ(scene.camera->backgroundColor, ChromeTemplates::kStartingThemeColor);
    // The camera lags the sliders by a frame. The first check saw the starting colour itself; this
    // second frame shows the one that came back through the sliders.
    platform.Frame();
    EXPECT_EQ(scene.camera->backgroundColor, ChromeTemplates::kStartingThemeColor);
    EXPECT_FALSE(platform.settings.HasKey("r")) << "nothing is stored until the user saves";
}

// One stored key is enough to count as a saved colour. With g alone the result is (0, 0.5, 0), not
// the starting grey with its green replaced.
TEST_F(ThemeColorTest, KeysMissingBesideAStoredOneReadAsZero) {
    platform.settings.SetFloat("g", 0.5f);
    Build();
    platform.Frames(2);
    EXPECT_EQ(scene.camera->backgroundColor, Color(0, 0.5f, 0, 1));
}

TEST_F(ThemeColorTest, SlidersStartFromTheStoredKeys) {
    platform.settings.SetFloat("r", 0.2f);
    platform.settings.SetFloat("g", 0.4f);
    platform.settings.SetFloat("b", 0.6f);
    Build();
    platform.Frame();
    EXPECT_FLOAT_EQ(scene.r->value(), 0.2f);
    EXPECT_FLOAT_EQ(scene.g->value(), 0.4f);
    EXPECT_FLOAT_EQ(scene.b->value(), 0.6f);
    // The sliders hold the stored values after the first frame, but the camera needs this second
    // one.
    platform.Frame();
    EXPECT_EQ(scene.camera->backgroundColor, Color(0.2f, 0.4f, 0.6f, 1));
}

TEST_F(ThemeColorTest, MaterialsTakeShiftedChannelsWithAlphaZeroAndCameraKeepsAlpha) {
    Build();
    // Set between Build and the first frame, because that frame paints this colour before the
    // slider values replace it. This is also how the test gets an alpha other than 1.
    scene.theme->color = Color(0.5f, 0.3f, 0.7f, 0.8f);
    platform.Frame();
    EXPECT_EQ(scene.camera->backgroundColor, Color(0.5f, 0.3f, 0.7f, 0.8f));

    struct Expected {
        int material;
        float shift;
    };
    // A material has one fixed shift that is added to its three channels alike. For red at 0.5,
    // material 1 gets 0.5660377 and material 2 gets 0.481132.
    for (Expected e : {Expected{0, -0.009434f}, Expected{1, 0.0660377f}, Expected{2, -0.018868f}, Expected{3, 0.0155472f}}) {
        const Material& m = *materials[e.material];
        EXPECT_FLOAT_EQ(m.color.r, 0.5f + e.shift) << e.material;
        EXPECT_FLOAT_EQ(m.color.g, 0.3f + e.shift) << e.material;
        EXPECT_FLOAT_EQ(m.color.b, 0.7f + e.shift) << e.material;
        EXPECT_EQ(m.color.a, 0) << e.material;
        EXPECT_TRUE(m.opaque) << e.material;  // so a painter still shows them
    }
}

TEST_F(ThemeColorTest, ShadesStayInsideTheColourRange) {
    // The zeros have to be stored, since a start without any keys would give the grey instead of
    // black.
    for (const char* key : {"r", "g", "b"}) platform.settings.SetFloat(key, 0);
    Build();
    platform.Frame();  // sliders at 0: black
    platform.Frame();
    EXPECT_EQ(materials[2]->color.r, 0);  // 0 - 0.018868 would leave the range
    scene.r->SetValue(1);
    // One frame takes the slider's value into the theme's colour and the next one paints it.
    platform.Frame();
    platform.Frame();
    EXPECT_EQ(materials[1]->color.r, 1);  // 1 + 0.066 likewise
}

TEST_F(ThemeColorTest, SliderChangesShowOneFrameLaterAndAreNotStored) {
    Build();
    platform.Frame();
    scene.g->SetValue(0.5f);
    platform.Frame();
    // The first frame after the change still paints the old 0.179; the new 0.5 arrives with the
    // second.
    EXPECT_FLOAT_EQ(scene.camera->backgroundColor.g, kReset);
    platform.Frame();
    EXPECT_EQ(scene.camera->backgroundColor.g, 0.5f);
    EXPECT_FALSE(platform.settings.HasKey("g"));
}

TEST_F(ThemeColorTest, SaveColorStoresTheSliders) {
    Build();
    platform.Frame();
    scene.r->SetValue(0.1f);
    scene.g->SetValue(0.2f);
    scene.b->SetValue(0.3f);
    // Counted just before the call, so earlier saves don't matter. The check below asks for more
    // saves, not for an exact number.
    const int saves = platform.settings.SaveCount();
    scene.theme->SaveColor();
    EXPECT_FLOAT_EQ(platform.settings.GetFloat("r"), 0.1f);
    EXPECT_FLOAT_EQ(platform.settings.GetFloat("g"), 0.2f);
    EXPECT_FLOAT_EQ(platform.settings.GetFloat("b"), 0.3f);
    EXPECT_GT(platform.settings.SaveCount(), saves);
}

TEST_F(ThemeColorTest, ResetSetsAndStoresTheDefaultGrey) {
    Build();
    platform.Frame();
    scene.r->SetValue(0.9f);
    // Reset moves the sliders and writes the keys within the call, so no frame is needed before
    // the checks.
    scene.theme->Reset();
    for (Slider* s : {scene.r, scene.g, scene.b}) EXPECT_FLOAT_EQ(s->value(), kReset);
    for (const char* key : {"r", "g", "b"}) EXPECT_FLOAT_EQ(platform.settings.GetFloat(key), kReset) << key;
}

TEST_F(ThemeColorTest, ASavedColourIsThereAfterARestart) {
    Build();
    platform.Frame();
    scene.b->SetValue(0.75f);
    scene.theme->SaveColor();

    HeadlessPlatform restarted;
    restarted.settings = platform.settings;  // the store outlives the process
    std::shared_ptr<Material> fresh[4];
    for (auto& m : fresh) m = Material::Make(Color::White());
    ThemeScene again;
    again.Build(restarted.engine.scene, fresh);
    // The new theme fills its sliders from the copied settings in the first frame and paints the
    // camera in the second.
    restarted.Frames(2);
    EXPECT_FLOAT_EQ(again.b->value(), 0.75f);
    EXPECT_FLOAT_EQ(again.camera->backgroundColor.b, 0.75f);
}

TEST_F(ThemeColorTest, SaveWithoutSlidersLogsAndStoresNothing) {
    Build();
    platform.Frame();
    // One missing slider is enough to refuse the whole save: red and blue are still there, yet "r"
    // must not be written.
    Destroy(&scene.g->node());
    platform.Frame();
    LogCapture errors{LogLevel::Error};
    scene.theme->SaveColor();
    scene.theme->Reset();
    // SaveColor and Reset are both refused, which makes two lines.
    EXPECT_EQ(errors.lines.size(), 2u);
    EXPECT_FALSE(platform.settings.HasKey("r"));
}

TEST_F(ThemeColorTest, SurvivesASceneLoadAndKeepsItsColour) {
    Scene& s = platform.engine.scene;
    // This scene has a camera but neither sliders nor a theme, so a red of 0.4 on its camera can
    // only come from the theme kept across the load.
    s.Register(0, [](Scene& menu) {
        Node* cam = menu.CreateRoot("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
    });
    Build();
    platform.Frame();
    scene.r->SetValue(0.4f);
    platform.Frames(2);
    s.LoadScene(0);
    platform.Frame();
    ASSERT_NE(s.FindObjectOfType<ThemeColor>(), nullptr);
    platform.Frame();
    Camera* menuCamera = s.Find("Main Camera")->GetComponent<Camera>();
    EXPECT_FLOAT_EQ(menuCamera->backgroundColor.r, 0.4f);
}

TEST_F(ThemeColorTest, ANewSceneThemeReplacesTheKeptOne) {
    Scene& s = platform.engine.scene;
    // A lambda can't capture a member by its name, so the array is passed on through a local
    // pointer.
    std::shared_ptr<Material>* mats = materials;
    ThemeScene second;
    s.Register(1, [&second, mats](Scene& workspace) { second.Build(workspace, mats); });
    Build();
    platform.Frame();
    s.LoadScene(1);
    platform.Frames(2);
    EXPECT_EQ(s.FindObjectsOfType<ThemeColor>(true).size(), 1u);
    // The theme that remains must be the loaded scene's own, because that one is wired to the
    // sliders built with it.
    EXPECT_EQ(s.FindObjectOfType<ThemeColor>(), second.theme);
    EXPECT_EQ(s.Find("Theme", true), &second.theme->node());
}

}  // namespace
}  // namespace chipsmith
