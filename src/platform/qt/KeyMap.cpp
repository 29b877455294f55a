/*
 * Translates Qt key events into Key values, preferring a key's position on the keyboard to the
 * character it types. PhysicalKey looks the native scan code up in a compile-time table where the
 * platform reports evdev codes, and falls back to Qt's own key value on other platforms or when
 * the table has no answer.
 */
#include "platform/qt/KeyMap.h"

#include <QGuiApplication>
#include <array>

namespace chipsmith {

namespace {

// Indexed by evdev key code (linux/input-event-codes.h).
constexpr std::array<Key, 112> kEvdev = [] {
    // Codes that are not assigned below keep the zero value of Key.
    std::array<Key, 112> t{};
    t[1] = Key::Escape;
    // The digit row ends with 0, so t[2] is Alpha1 and t[11] is Alpha0.
    const Key digits[] = {Key::Alpha1, Key::Alpha2, Key::Alpha3, Key::Alpha4, Key::Alpha5,
                          Key::Alpha6, Key::Alpha7, Key::Alpha8, Key::Alpha9, Key::Alpha0};
    for (int i = 0; i < 10; ++i) t[2 + i] = digits[i];
    t[12] = Key::Minus;
    t[13] = Key::Equals;
    t[14] = Key::Backspace;
    t[15] = Key::Tab;
    // Letters are named by their place on a US keyboard: on a French AZERTY one, the key marked A
    // has code 16 and gives Key::Q.
    const Key row1[] = {Key::Q, Key::W, Key::E, Key::R, Key::T, Key::Y, Key::U, Key::I, Key::O, Key::P};
    for (int i = 0; i < 10; ++i) t[16 + i] = row1[i];
    t[28] = Key::Return;
    t[29] = Key::LeftControl;
    const Key row2[] = {Key::A, Key::S, Key::D, Key::F, Key::G, Key::H, Key::J, Key::K, Key::L};
    for (int i = 0; i < 9; ++i) t[30 + i] = row2[i];
    t[42] = Key::LeftShift;
    const Key row3[] = {Key::Z, Key::X, Key::C, Key::V, Key::B, Key::N, Key::M};
    for (int i = 0; i < 7; ++i) t[44 + i] = row3[i];
    t[54] = Key::RightShift;
    t[56] = Key::LeftAlt;
    t[57] = Key::Space;
    const Key f1to10[] = {Key::F1, Key::F2, Key::F3, Key::F4, Key::F5, Key::F6, Key::F7, Key::F8, Key::F9, Key::F10};
    for (int i = 0; i < 10; ++i) t[59 + i] = f1to10[i];
    // The keypad's codes run along its rows from the top, 7 8 9 minus, 4 5 6 plus, 1 2 3 0, so
    // they do not follow the digits' values.
    t[71] = Key::Keypad7;
    t[72] = Key::Keypad8;
    t[73] = Key::Keypad9;
    t[74] = Key::KeypadMinus;
    t[75] = Key::Keypad4;
    t[76] = Key::Keypad5;
    t[77] = Key::Keypad6;
    t[78] = Key::KeypadPlus;
    t[79] = Key::Keypad1;
    t[80] = Key::Keypad2;
    t[81] = Key::Keypad3;
    t[82] = Key::Keypad0;
    t[87] = Key::F11;
    t[88] = Key::F12;
    t[96] = Key::KeypadEnter;
    t[97] = Key::RightControl;
    t[100] = Key::RightAlt;
    t[102] = Key::Home;
    t[103] = Key::UpArrow;
    t[104] = Key::PageUp;
    t[105] = Key::LeftArrow;
    t[106] = Key::RightArrow;
    t[107] = Key::End;
    t[108] = Key::DownArrow;
    t[109] = Key::PageDown;
    t[110] = Key::Insert;
    t[111] = Key::Delete;
    return t;
}();

bool ScanCodesAreEvdev() {
    // Asked once and kept, so the first call must come after the QGuiApplication exists; before
    // that the platform name is empty.
    static const bool evdev = [] {
        const QString platform = QGuiApplication::platformName();
        return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
    }();
    return evdev;
}

}  // namespace

// Codes from 112 up lie outside the table and give None.
Key KeyFromEvdevCode(unsigned code) { return code < kEvdev.size() ? kEvdev[code] : Key::None; }

Key KeyFromQtKey(int qtKey, bool keypad) {
    // Relies on Key listing its letters consecutively from A, as Qt does: Key_C is 2 past Key_A
    // and gives Key::A + 2. The digits and function keys below need the same of their ranges.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<Key>(static_cast<int>(Key::A) + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
        const int first = static_cast<int>(keypad ? Key::Keypad0 : Key::Alpha0);
        return static_cast<Key>(first + (qtKey - Qt::Key_0));
    }
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (qtKey - Qt::Key_F1));
    switch (qtKey) {
        case Qt::Key_Escape: return Key::Escape;
        case Qt::Key_Backspace: return Key::Backspace;
        case Qt::Key_Delete: return Key::Delete;
        case Qt::Key_Return: return Key::Return;
        // Qt reports the main key as Key_Return and the keypad's as Key_Enter.
        case Qt::Key_Enter: return keypad ? Key::KeypadEnter : Key::Return;
        case Qt::Key_Tab: return Key::Tab;
        case Qt::Key_Space: return Key::Space;
        // Qt's key value does not tell left from right, so either Shift, Control or Alt comes out
        // as the left one; only AltGr names the right Alt.
        case Qt::Key_Shift: return Key::LeftShift;
        case Qt::Key_Control: return Key::LeftControl;
        case Qt::Key_Alt: return Key::LeftAlt;
        case Qt::Key_AltGr: return Key::RightAlt;
        case Qt::Key_Up: return Key::UpArrow;
        case Qt::Key_Down: return Key::DownArrow;
        case Qt::Key_Left: return Key::LeftArrow;
        case Qt::Key_Right: return Key::RightArrow;
        case Qt::Key_Plus: return keypad ? Key::KeypadPlus : Key::Plus;
        case Qt::Key_Minus: return keypad ? Key::KeypadMinus : Key::Minus;
        case Qt::Key_Equal: return Key::Equals;
        case Qt::Key_Home: return Key::Home;
        case Qt::Key_End: return Key::End;
        case Qt::Key_PageUp: return Key::PageUp;
        case Qt::Key_PageDown: return Key::PageDown;
        case Qt::Key_Insert: return Key::Insert;
        default: return Key::None;
    }
}

Key PhysicalKey(const QKeyEvent& event) {
    const quint32 scanCode = event.nativeScanCode();
    // X11 key codes are evdev codes plus 8, and Qt reports the same numbers on Wayland: 38 becomes
    // 30, which is Key::A. Requiring more than 8 keeps the unsigned subtraction from wrapping and
    // sends events without a scan code to the fallback.
    if (scanCode > 8 && ScanCodesAreEvdev()) {
        const Key k = KeyFromEvdevCode(scanCode - 8);
        if (k != Key::None) return k;
    }
    // Unlike the table, this result follows the active keyboard layout.
    return KeyFromQtKey(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
}

}  // namespace chipsmith
