/*
 * Drives the interface controls through a real window and compares the scene's elements with the
 * Qt widgets that mirror them. Tests change an element or send mouse and key events to the window,
 * then wait some frames before they look at the result, because the widgets and the input snapshot
 * follow the scene's frames. Checks read the widget's style sheet, geometry or text, the element's
 * own events and state, the input probe, or pixels of a screenshot.
 */
#include <QCheckBox>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include "AppFixture.h"
#include "InputProbe.h"
#include "platform/qt/RichLabel.h"
#include "app/scenes/FrameScene.h"
#include "platform/ui/Controls.h"

namespace chipsmith::e2e {
namespace {

class ToolkitTest : public AppFixture {
protected:
    // The frame scene with a button and a text field, and a probe of the input.
    void OpenWithControls() {
        // The lambda runs while the scene is being built and fills the fixture's pointers, so they
        // can be used once Open has returned. The button and the field sit 200 apart vertically,
        // so a click at the centre of one can't land on the other.
        Open([this](Scene& scene) {
            FrameScene::Build(scene);
            Node* ui = scene.CreateRoot("UI");
            probe = ui->AddComponent<InputProbe>();
            Node* b = ui->AddChild("Button");
            button = b->AddComponent<Button>();
            button->text = "Press me";
            button->size = {200, 60};
            button->position = {0, -100};
            button->backgroundColor = {0.9f, 0.9f, 0.9f, 1};
            button->onClick.Add([this] { ++clicks; });
            button->onPointerDown.Add([this] { ++pointerDowns; });
            Node* f = ui->AddChild("Field");
            field = f->AddComponent<TextField>();
            field->size = {300, 40};
            field->position = {0, 100};
            field->characterLimit = 5;
            field->backgroundColor = Color::White();
        });
    }
    QPoint CentreOf(const UIElement& e) { return InWindow(e.ScreenRect().Center()); }

    // Plain pointers to components that belong to the scene's nodes; they are null until
    // OpenWithControls has run.
    InputProbe* probe = nullptr;
    Button* button = nullptr;
    TextField* field = nullptr;
    // Counted apart, since a press and a completed click are separate events of the button.
    int clicks = 0;
    int pointerDowns = 0;
};

// A text wider than its button is drawn smaller so that it stays whole; one that fits keeps its
// size.
TEST_F(ToolkitTest, AButtonsTextShrinksToFitItsWidth) {
    OpenWithControls();
    auto* widget = static_cast<QPushButton*>(platform->mirror().WidgetOf(*button));
    ASSERT_NE(widget, nullptr);
    // Reads the size from the style sheet text, where the shrinking shows. The offset 11 is the
    // length of "font-size: ", so "font-size: 18px" yields 18. Without such an entry the result is
    // -1, which can't equal the normal size.
    const auto pixelSize = [widget] {
        const QString css = widget->styleSheet();
        const int at = css.indexOf(QStringLiteral("font-size: "));
        return at < 0 ? -1 : css.mid(at + 11).section(QStringLiteral("px"), 0, 0).toInt();
    };
    // Adding 0.5 before the cast rounds to the nearest whole pixel, so a font size of 17.6 is
    // expected as 18.
    const int normal = static_cast<int>(button->fontSize + 0.5f);
    button->text = "Go";
    ASSERT_TRUE(WaitFrames(2));
    EXPECT_EQ(pixelSize(), normal);
    button->text = "Importer une puce depuis un autre projet";
    ASSERT_TRUE(WaitFrames(2));
    const int shrunk = pixelSize();
    EXPECT_LT(shrunk, normal);
    // Being smaller is not enough, so the text is measured again: a copy of the widget's font is
    // set to the size found in the style sheet, and the text's advance must not exceed the
    // widget's width.
    QFont font = widget->font();
    font.setPixelSize(shrunk);
    EXPECT_LE(QFontMetricsF(font).horizontalAdvance(widget->text()), widget->width());
}

// And a toggle's, in what its box leaves.
TEST_F(ToolkitTest, AToggleTextShrinksToFitBesideItsBox) {
    OpenWithControls();
    // This control is added after the scene has opened, so its widget can't be looked up until the
    // frames below have passed.
    auto* toggle = platform->engine.scene.Find("UI")->AddChild("Toggle")->AddComponent<Toggle>();
    toggle->text = "Namen: Ein- und Ausgänge";
    toggle->fontSize = 16;
    toggle->size = {170, 40};
    ASSERT_TRUE(WaitFrames(2));
    auto* widget = static_cast<QCheckBox*>(platform->mirror().WidgetOf(*toggle));
    ASSERT_NE(widget, nullptr);
    const QString css = widget->styleSheet();
    const int at = css.indexOf(QStringLiteral("font-size: "));
    // Stops here if there is no size to read, and prints the style sheet to show what was there
    // instead.
    ASSERT_GE(at, 0) << css.toStdString();
    const int shrunk = css.mid(at + 11).section(QStringLiteral("px"), 0, 0).toInt();
    EXPECT_LT(shrunk, 16);
    QFont font = widget->font();
    font.setPixelSize(shrunk);
    // The check box draws its indicator and a gap before the text. Both widths come from the
    // widget's current style, as they differ between styles, and are added to the text's advance
    // before comparing with the whole width.
    const int box = widget->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget) +
                    widget->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, widget);
    EXPECT_LE(QFontMetricsF(font).horizontalAdvance(widget->text()) + box, widget->width());
}

// So does a label's, as a longer translation of "Clock" beside the clock slider needs.
TEST_F(ToolkitTest, ALabelsTextShrinksToFitItsWidth) {
    OpenWithControls();
    Label* label = platform->engine.scene.Find("UI")->AddChild("Label")->AddComponent<Label>();
    label->text = "Horloge";
    label->fontSize = 24;
    label->size = {300, 40};
    ASSERT_TRUE(WaitFrames(2));
    auto* widget = static_cast<RichLabel*>(platform->mirror().WidgetOf(*label));
    ASSERT_NE(widget, nullptr);
    // The width of the text at its full size, kept for the last check. It has to exceed 60, or
    // narrowing the label to 60 below would not force any shrinking.
    const qreal whole = widget->ContentWidth();
    EXPECT_GT(whole, 60);

    label->size = {60, 40};
    ASSERT_TRUE(WaitFrames(2));
    EXPECT_LE(widget->ContentWidth(), 60);
    // The lower bound catches a text that is shrunk far more than the width of 60 asks for.
    EXPECT_GT(widget->ContentWidth(), 40) << "no smaller than it needs to be";

    // Shrinking must start from the label's own font size and not from the last shrunk one, or the
    // text would stay small after the label grows back.
    label->size = {300, 40};
    ASSERT_TRUE(WaitFrames(2));
    EXPECT_EQ(widget->ContentWidth(), whole) << "room again: its own size again";
}

TEST_F(ToolkitTest, ClickOnAButtonReachesItsEvents) {
    OpenWithControls();
    QWidget* widget = platform->mirror().WidgetOf(*button);
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->isVisible());
    const Rect r = button->ScreenRect();
    // The widget has to lie where the element says it is on screen, with the fraction of the
    // position cut off and the size of 200 by 60 kept.
    EXPECT_EQ(widget->geometry(), QRect(static_cast<int>(r.x), static_cast<int>(r.y), 200, 60));

    QTest::mouseClick(&window(), Qt::LeftButton, {}, CentreOf(*button));
    ASSERT_TRUE(WaitFrames(2));
    EXPECT_EQ(pointerDowns, 1);
    EXPECT_EQ(clicks, 1);
    // The press is in the snapshot too, over the interface.
    EXPECT_EQ(probe->leftPresses, 1);
    EXPECT_TRUE(probe->pointerOverUIAtPress);

    // A press away from the controls: the probe still counts it, so its presses reach 2, while the
    // button's clicks stay at 1 and the press is no longer over the interface.
    QTest::mouseClick(&window(), Qt::LeftButton, {}, InWindow({20, 20}));
    ASSERT_TRUE(WaitFrames(2));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe->leftPresses, 2);
    EXPECT_FALSE(probe->pointerOverUIAtPress);
}

TEST_F(ToolkitTest, ADisabledOrHiddenButtonIsNotClicked) {
    OpenWithControls();
    // The frames after this change let the widget take on the disabled state before the click is
    // sent.
    button->interactable = false;
    ASSERT_TRUE(WaitFrames(2));
    QTest::mouseClick(&window(), Qt::LeftButton, {}, CentreOf(*button));
    ASSERT_TRUE(WaitFrames(2));
    EXPECT_EQ(clicks, 0);

    button->interactable = true;
    // The button is made interactable again first, so that being hidden is the sole reason for the
    // second click to have no effect. A hidden button must not count as interface under the
    // pointer either.
    button->node().SetActive(false);
    ASSERT_TRUE(WaitFrames(2));
    EXPECT_FALSE(platform->mirror().WidgetOf(*button)->isVisible());
    QTest::mouseClick(&window(), Qt::LeftButton, {}, CentreOf(*button));
    ASSERT_TRUE(WaitFrames(2));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(probe->pointerOverUIAtPress);
}

// Keys reach a focused field through the frame's typed text, under its character limit; a
// press outside ends the editing.
TEST_F(ToolkitTest, TypingIntoAFocusedTextField) {
    OpenWithControls();
    std::string ended;
    field->onEndEdit.Add([&](const std::string& t) { ended = t; });
    QTest::mouseClick(&window(), Qt::LeftButton, {}, CentreOf(*field));
    ASSERT_TRUE(WaitFrames(2));
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(platform->mirror().WidgetOf(*field)->hasFocus());

    // Six characters against a limit of five: the field keeps "chips" and drops the "!", while the
    // probe sees all six.
    for (const char c : std::string("chips!")) QTest::keyClick(&window(), c);
    ASSERT_TRUE(WaitFrames(2));
    EXPECT_EQ(field->text(), "chips");
    EXPECT_EQ(probe->typed, "chips!");  // the snapshot has all that was typed
    // One Backspace gives "chip", which shows that the dropped "!" was not kept in some hidden
    // buffer. The widget's text must agree with the field's.
    QTest::keyClick(&window(), Qt::Key_Backspace);
    ASSERT_TRUE(WaitFrames(2));
    EXPECT_EQ(field->text(), "chip");
    EXPECT_EQ(static_cast<QLineEdit*>(platform->mirror().WidgetOf(*field))->text(), QStringLiteral("chip"));

    // Clicking outside takes the focus from the field, reports the final text through onEndEdit
    // and hands the keyboard focus to the canvas.
    QTest::mouseClick(&window(), Qt::LeftButton, {}, InWindow({20, 20}));
    ASSERT_TRUE(WaitFrames(2));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, "chip");
    EXPECT_TRUE(platform->canvas().hasFocus());
}

// A label that takes the pointer is clicked like a button, and its links are found in the
// widget's real layout; the characters given a colour of their own show it.
TEST_F(ToolkitTest, ClickOnALabelFindsTheLinkUnderThePointer) {
    Label* label = nullptr;
    std::vector<int> linksClicked;
    Open([&](Scene& scene) {
        FrameScene::Build(scene);
        label = scene.CreateRoot("Credits")->AddComponent<Label>();
        label->raycastTarget = true;
        label->size = {600, 80};
        label->fontSize = 40;
        label->text = "Made <link=\"a\">here</link> and <link=\"b\">there</link>";
        label->color = {0.8f, 0.8f, 0.8f, 1};
        // Index 0 is the "M" of "Made", the first visible character.
        label->characterColors[0] = {1, 0, 0, 1};
        label->onPointerClick.Add([&](Vec2 p) { linksClicked.push_back(label->FindLinkAt(p)); });
    });
    const Rect r = label->ScreenRect();
    // The rich text is centred: "there" ends near the right of the text, "Made" starts it.
    const QImage shot = Screenshot();
    // The starting values are crossed on purpose: if no text pixel is found, -1 is not greater
    // than 100000 and the assertion after the loops stops the test before it clicks at a
    // meaningless place.
    int rightmostText = -1, leftmostText = 100000;
    bool redSeen = false;
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
            const QColor c = shot.pixelColor(x, y);
            // The label's grey has a red part of about 204 (0.8 of 255), so a red part above 150
            // finds both grey and red letters. A low green part singles out the red letter.
            if (c.red() > 150 && c.green() < 60) redSeen = true;
            if (c.red() > 150) {
                rightmostText = std::max(rightmostText, x);
                leftmostText = std::min(leftmostText, x);
            }
        }
    }
    ASSERT_GT(rightmostText, leftmostText);
    EXPECT_TRUE(redSeen);
    const int y = static_cast<int>(r.y + r.height / 2);
    // Stepping a few pixels inwards from both ends lands on the last letter of "there" and on the
    // "M" of "Made". The first is in the second link, index 1; the second is in no link, which
    // gives -1.
    for (const int x : {rightmostText - 8, leftmostText + 3}) {
        QTest::mouseClick(&window(), Qt::LeftButton, {}, InWindow({static_cast<float>(x), static_cast<float>(y)}));
        ASSERT_TRUE(WaitFrames(2));
    }
    EXPECT_EQ(linksClicked, (std::vector<int>{1, -1}));
}

// The fill effect of an element's material covers the part of its width the material says.
TEST_F(ToolkitTest, TheFillEffectCoversItsPartOfTheElement) {
    Panel* panel = nullptr;
    Open([&](Scene& scene) {
        FrameScene::Build(scene);
        panel = scene.CreateRoot("Panel")->AddComponent<Panel>();
        panel->size = {400, 100};
        panel->backgroundColor = {0, 0, 1, 1};
        // The material's green is painted over the panel's blue background. With "_On" at 1 and
        // "_Fill" at 0 the left half is green, so the sample at a quarter of the width is green
        // and the one at three quarters is blue.
        panel->material = Material::Make({0, 1, 0, 1});
        panel->material->SetInt("_On", 1);
        panel->material->SetFloat("_Fill", 0);  // half way
    });
    ASSERT_TRUE(WaitFrames(3));
    const Rect r = panel->ScreenRect();
    const int y = static_cast<int>(r.y + r.height / 2);
    QImage shot = Screenshot();
    EXPECT_TRUE(Near(shot.pixel(static_cast<int>(r.x + r.width * 0.25f), y), QColor(0, 255, 0)));
    EXPECT_TRUE(Near(shot.pixel(static_cast<int>(r.x + r.width * 0.75f), y), QColor(0, 0, 255)));

    // Nothing but the material changes here, so the new picture also shows that a change to a
    // material alone gets the element painted again.
    panel->material->SetInt("_On", 0);  // now the right part, from the fill position on
    ASSERT_TRUE(WaitFrames(3));
    shot = Screenshot();
    EXPECT_TRUE(Near(shot.pixel(static_cast<int>(r.x + r.width * 0.25f), y), QColor(0, 0, 255)));
    EXPECT_TRUE(Near(shot.pixel(static_cast<int>(r.x + r.width * 0.75f), y), QColor(0, 255, 0)));
}

}  // namespace
}  // namespace chipsmith::e2e
