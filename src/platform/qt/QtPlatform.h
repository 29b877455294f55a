#pragma once

#include <cstdint>
#include <memory>

#include "platform/qt/Canvas.h"
#include "platform/qt/FramePacer.h"
#include "platform/qt/FrameQueue.h"
#include "platform/qt/FrameStats.h"
#include "platform/qt/MainWindow.h"
#include "platform/qt/QtFileDialog.h"
#include "platform/qt/QtInput.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/QtSettingsStore.h"
#include "platform/qt/QtTextMetrics.h"
#include "platform/qt/QtUIMirror.h"
#include "platform/scene/Engine.h"

namespace chipsmith {

// The back-end of the real window: its services, the engine, one main window whose central
// widget is the canvas, and the frame loop on the main thread. Needs a QApplication.
//
// A frame: the work Qt queued since the last one (widget events, dialog answers) -> typed keys
// to the focused field -> Engine::RunFrame -> the widgets follow their models -> a repaint, only
// when the draw list's picture changed -> the snapshot's edges cleared. Input events fill the
// snapshot as they arrive between frames. An idle window thus costs one short frame per display
// refresh and no painting.
class QtPlatform {
public:
    QtPlatform();
    ~QtPlatform();
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

private:
    // Declared first, so it is destroyed last: everything below may post to it or sit in it.
    FrameQueue queue_;
    MainWindow window_;

public:
    QtSettingsStore settings;
    QtTextMetrics textMetrics;

private:
    std::unique_ptr<Canvas> canvas_;  // the window's central widget, destroyed before the window

public:
    QtFileDialog fileDialog;
    QtScreen screen;
    Engine engine;

    // Shows the window at `width` x `height` drawing pixels and starts the frame loop.
    void Show(int width = 1600, int height = 900);
    // One whole frame, as the loop runs it.
    void Frame(float deltaTime);
    // Quits at once, saving first as closing the window does, with no question: the path of a
    // quit signal and of the desktop session's end (whose commit-data request comes here).
    void QuitNow();

    MainWindow& window() { return window_; }
    Canvas& canvas() { return *canvas_; }
    QtUIMirror& mirror() { return *mirror_; }
    FramePacer& pacer() { return *pacer_; }
    long RepaintRequests() const { return repaintRequests_; }
    // Where each frame's start and duration go, when measured (not owned).
    FrameStats* frameStats = nullptr;

private:
    std::unique_ptr<QtInput> input_;
    std::unique_ptr<QtUIMirror> mirror_;
    std::unique_ptr<FramePacer> pacer_;
    uint64_t shownDigest_ = 0;
    bool shownDigestKnown_ = false;  // false once a picture was shown without taking its digest
    bool anyShown_ = false;
    long repaintRequests_ = 0;
};

}  // namespace chipsmith
