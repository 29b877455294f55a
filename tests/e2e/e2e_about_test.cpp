#include <QDesktopServices>
#include <QObject>
#include <QTest>
#include <QUrl>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/scenes/MainMenuScene.h"
#include "platform/scene/Node.h"
#include "platform/ui/Controls.h"

namespace chipsmith::e2e {
namespace {

// Stands for the browser: what the application asks the desktop to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    std::vector<std::string> opened;
public Q_SLOTS:
    void Open(const QUrl& url) { opened.push_back(url.toString().toStdString()); }
};

class AboutScreen : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "Open");
    }
    void TearDown() override {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        AppFixture::TearDown();
    }
    Node* Find(const char* path) { return platform->engine.scene.Find(path, true); }
    void Click(const UIElement& element) { ClickInWindow(InWindow(element.ScreenRect().Center())); }

    UrlRecorder browser;
};

// The About button opens the screen over the menu; a click on a link there opens its address in
// the browser, and Close closes the screen.
TEST_F(AboutScreen, OpensFromTheMenuAndItsLinksOpenInTheBrowser) {
    Open(BuildMainMenuScene);
    Node* about = Find("/Main Menu/About");
    ASSERT_NE(about, nullptr);
    Click(*Find("/Main Menu/New Project/About")->GetComponent<Button>());
    ASSERT_TRUE(about->ActiveSelf());
    ASSERT_TRUE(WaitFrames(3));

    // Along the middle of the links' line, the first point the window's layout puts in the second
    // link: "JSON for Modern C++".
    const Label& links = *about->Find("Links")->GetComponent<Label>();
    const Rect r = links.ScreenRect();
    Vec2 onLink{-1, r.Center().y};
    for (float x = r.x; x < r.x + r.width && onLink.x < 0; x += 2)
        if (links.FindLinkAt({x, onLink.y}) == 1) onLink.x = x + 6;
    ASSERT_GE(onLink.x, 0) << "no second link on the screen";
    ClickInWindow(InWindow(onLink));
    EXPECT_EQ(browser.opened, std::vector<std::string>{"https://json.nlohmann.me"});

    Click(*about->Find("Close")->GetComponent<Button>());
    EXPECT_FALSE(about->ActiveSelf());
    EXPECT_EQ(browser.opened.size(), 1u);
}

}  // namespace
}  // namespace chipsmith::e2e

#include "e2e_about_test.moc"
