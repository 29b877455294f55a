/*
 * Keeps an editor and its TextArea holding the same text. Typing goes to the model through Post,
 * and Sync brings the model's text, style and marked line to the editor. Both directions compare
 * with shown_, the last text passed either way, to tell a real change from an echo.
 */
#include "platform/qt/TextAreaMirror.h"

#include <QTextBlock>
#include <algorithm>

namespace chipsmith {

TextAreaMirror::TextAreaMirror(TextArea& area, MirrorContext& context)
    : ElementMirror(area, context), edit_(std::make_unique<QPlainTextEdit>(&context.canvas)) {
    edit_->setProperty("chipsmithOwnKeys", true);
    edit_->setFocusPolicy(Qt::ClickFocus);
    edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit_->setTabChangesFocus(false);
    edit_->hide();
    WatchHover(*edit_);
    connect(edit_.get(), &QPlainTextEdit::textChanged, this, [this] {
        std::string text = edit_->toPlainText().toStdString();
        if (text == shown_) return;
        shown_ = text;
        Post<TextArea>([text = std::move(text)](TextArea& a) { a.SetText(text); });
    });
}

void TextAreaMirror::Sync() {
    const auto& a = static_cast<const TextArea&>(*element());
    if (a.text() != shown_) {
        // Set before setPlainText, whose textChanged signal then finds no difference and posts
        // nothing back.
        shown_ = a.text();
        edit_->setPlainText(ToQt(shown_));
        // The mark belonged to the old text; -1 gets it placed again even when the line number is
        // the same.
        markedLine_ = -1;
    }
    const QString placeholder = ToQt(a.placeholder);
    if (edit_->placeholderText() != placeholder) edit_->setPlaceholderText(placeholder);
    ApplyStyle(*edit_, QStringLiteral("QPlainTextEdit { background-color: %1; color: %2; font-family: monospace;"
                                      " font-size: %3px; border: none; }")
                           .arg(Backdrop::Of(a).Css(), Css(a.textColor))
                           .arg(std::max(1, static_cast<int>(a.fontSize + 0.5f))));
    if (a.markedLine == markedLine_) return;
    markedLine_ = a.markedLine;
    QList<QTextEdit::ExtraSelection> marks;
    const QTextBlock block = edit_->document()->findBlockByNumber(a.markedLine - 1);
    if (a.markedLine > 0 && block.isValid()) {
        QTextEdit::ExtraSelection mark;
        mark.format.setBackground(QColor(255, 90, 80, 110));
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        mark.cursor = QTextCursor(block);
        marks.push_back(mark);
    }
    edit_->setExtraSelections(marks);
}

}  // namespace chipsmith
