/*
 * Shows a text field through a line edit that never edits on its own. The event filter turns
 * typing, pasting and input method commits into the frame's text, and posts focus and caret
 * changes to the model. Sync then copies the model's text, caret, focus and colours to the widget,
 * touching only what differs.
 */
#include "platform/qt/TextFieldMirror.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "platform/input/Input.h"

namespace chipsmith {

TextFieldMirror::TextFieldMirror(TextField& field, MirrorContext& context)
    : ElementMirror(field, context), edit_(std::make_unique<QLineEdit>(&context.canvas)) {
    edit_->setFocusPolicy(Qt::ClickFocus);
    edit_->setFrame(false);
    // The built-in menu offers cut and paste, which would edit the widget behind the model's back.
    edit_->setContextMenuPolicy(Qt::NoContextMenu);
    edit_->hide();
    edit_->installEventFilter(this);
}

bool TextFieldMirror::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            // The window has put the key and its text into the snapshot already.
            const auto* key = static_cast<QKeyEvent*>(event);
            // Only pasting needs work here. A first line ending in a carriage return and line feed
            // loses both.
            if (key->matches(QKeySequence::Paste)) {
                QString line = QGuiApplication::clipboard()->text().section(QLatin1Char('\n'), 0, 0);
                line.remove(QLatin1Char('\r'));
                context_.input.text += line.toStdString();
            }
            return true;
        }
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        // Left to the line edit, a double click would select a word.
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::MouseMove:
            return static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton;  // no drag selection
        case QEvent::InputMethod: {
            // Only committed text is passed on; text still being composed is not.
            context_.input.text += static_cast<QInputMethodEvent*>(event)->commitString().toStdString();
            return true;
        }
        case QEvent::FocusIn: {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Sync gives focus with another reason, so its own focus change does not come back
            // here as a user's request.
            if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
                Post<TextField>([](TextField& f) { f.ActivateInputField(); });
            break;
        }
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) return true;
            const QString shown = edit_->text();
            // The caret is worked out now, against the text that was clicked. It is converted
            // because Qt counts UTF-16 units: after a letter and an emoji the cursor is at 3, but
            // the caret is at 2.
            const int caret = CodePointIndex(shown, edit_->cursorPositionAt(mouse->position().toPoint()));
            Post<TextField>([caret](TextField& f) {
                // Gaining focus may have activated the field already. The caret is set last, so
                // the clicked position stands whatever activation does to it.
                if (!f.isFocused()) f.ActivateInputField();
                f.SetCaretPosition(caret);
            });
            break;
        }
        default:
            break;
    }
    return ElementMirror::eventFilter(watched, event);
}

void TextFieldMirror::Sync() {
    const auto& f = static_cast<const TextField&>(*element());
    const QString text = ToQt(f.text());
    if (edit_->text() != text) edit_->setText(text);
    const QString placeholder = ToQt(f.placeholder);
    if (edit_->placeholderText() != placeholder) edit_->setPlaceholderText(placeholder);
    // Has to follow the text, because setText moves the cursor to the end.
    const int cursor = Utf16Index(text, f.caretPosition());
    if (edit_->cursorPosition() != cursor) edit_->setCursorPosition(cursor);
    if (edit_->isEnabled() != f.interactable) edit_->setEnabled(f.interactable);
    // The model decides who has focus; when its field is no longer focused, the canvas takes focus
    // from the line edit.
    if (f.isFocused() && !edit_->hasFocus())
        edit_->setFocus(Qt::OtherFocusReason);
    else if (!f.isFocused() && edit_->hasFocus())
        context_.canvas.setFocus(Qt::OtherFocusReason);
    // The placeholder has the text's colour at half its opacity, so 0.8 becomes 0.4.
    Color placeholderColor = f.textColor;
    placeholderColor.a *= 0.5f;
    ApplyStyle(*edit_, QStringLiteral("QLineEdit { background-color: %1; color: %2; font-size: %3px; padding: 0 4px;"
                                      " border: none; }")
                           .arg(Backdrop::Of(f).Css(), Css(f.textColor))
                           .arg(std::max(1, static_cast<int>(f.fontSize + 0.5f))));
    // The style sheet above sets no placeholder colour, so that one goes through the palette.
    QPalette palette = edit_->palette();
    if (palette.color(QPalette::PlaceholderText) != ToQColor(placeholderColor)) {
        palette.setColor(QPalette::PlaceholderText, ToQColor(placeholderColor));
        edit_->setPalette(palette);
    }
}

}  // namespace chipsmith
