#include "platform/qt/QtPlatform.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSessionManager>
#include <QWindow>

#include "platform/qt/DrawListDigest.h"
#include "platform/services/Log.h"

namespace chipsmith {

namespace {

// The handler found at construction, kept so that the destructor can put it back.
QtMessageHandler previousHandler = nullptr;

// Qt's own warnings join the log, so subscribers (the on-screen log) see them too.
void ForwardQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    const std::string line = "Qt: " + message.toStdString();
    switch (type) {
        case QtDebugMsg:
        case QtInfoMsg:
            Log::Info(line);
            break;
        case QtWarningMsg:
            Log::Warning(line);
            break;
        case QtCriticalMsg:
        case QtFatalMsg:
            Log::Error(line);
            break;
    }
}

}  // namespace

QtPlatform::QtPlatform()
    : canvas_(std::make_unique<Canvas>(textMetrics)),
      fileDialog(window_, queue_),
      screen(window_, *canvas_),
      engine(PlatformServices{&settings, &textMetrics, &fileDialog, &screen}) {
    window_.setCentralWidget(canvas_.get());
    canvas_->Show(&engine.drawList());
    window_.onClose = [this] { return screen.CloseWindow(); };
    // The session asks for the work to be kept: a session that ends, or a logout that may still
    // be cancelled; both quit, so that nothing is edited after the save.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QObject::connect(app, &QGuiApplication::commitDataRequest, &window_, [this](QSessionManager&) { QuitNow(); });
        QObject::connect(app, &QCoreApplication::aboutToQuit, &window_, [this] { screen.NotifyQuit(); });
    }
    input_ = std::make_unique<QtInput>(engine.input, *canvas_);
    mirror_ = std::make_unique<QtUIMirror>(engine.ui, MirrorContext{queue_, *canvas_, engine.input});
    input_->onPrimaryPress = [this](QWidget* under) { mirror_->OnPrimaryPress(under); };
    pacer_ = std::make_unique<FramePacer>([this](float dt) { Frame(dt); });
    previousHandler = qInstallMessageHandler(ForwardQtMessage);
}

QtPlatform::~QtPlatform() {
    qInstallMessageHandler(previousHandler);
    // The pacer's callback and onClose both capture this object. They are silenced here, before
    // the members they use are destroyed; window_ outlives screen, so a late close must find no
    // handler.
    pacer_->Stop();
    window_.onClose = nullptr;
}

void QtPlatform::Show(int width, int height) {
    window_.resize(width, height);
    window_.show();
    // The native window handle exists only once the window has been shown, so the filter is
    // attached after show().
    if (QWindow* handle = window_.windowHandle()) {
        input_->Watch(*handle);
        // Using the pacer as context ends the connection when the pacer is destroyed.
        QObject::connect(handle, &QWindow::screenChanged, pacer_.get(),
                         [this](QScreen* s) { pacer_->SetRefreshRate(s ? s->refreshRate() : 60); });
    }
    canvas_->setFocus(Qt::OtherFocusReason);
    const QScreen* s = window_.screen();
    pacer_->Start(s ? s->refreshRate() : 60);
}

void QtPlatform::QuitNow() {
    screen.NotifyQuit();
    QCoreApplication::exit(0);
}

void QtPlatform::Frame(float deltaTime) {
    const FrameStats::Clock::time_point start = FrameStats::Clock::now();
    queue_.RunPending();
    engine.ui.RouteKeys(engine.input);
    engine.RunFrame(deltaTime);
    mirror_->Sync();
    // A list the frame left as it was needs no look, one it rewrote in place shows otherwise
    // (only items that differ are rewritten); a rebuilt one may still be the same picture.
    if (!anyShown_ || engine.graphics.LastFrameChanged()) {
        const bool rewritten = anyShown_ && !engine.drawList().rebuilt;
        const uint64_t digest = rewritten ? 0 : DigestOf(engine.drawList());
        if (rewritten || !shownDigestKnown_ || digest != shownDigest_) {
            anyShown_ = true;
            shownDigest_ = digest;
            shownDigestKnown_ = !rewritten;
            ++repaintRequests_;
            canvas_->Changed();
        }
    }
    engine.input.BeginNextFrame();
    if (frameStats) frameStats->Record(start, FrameStats::Clock::now());
}

}  // namespace chipsmith
