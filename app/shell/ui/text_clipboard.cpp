/*
 * Sends copied text through one shared pointer, which starts at the system clipboard and which
 * scopes swap and put back.
 */
#include "app/shell/ui/text_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tessaro {

namespace {

class SystemClipboard final : public TextClipboard {
  public:
    void setText(const QString& text) override { QGuiApplication::clipboard()->setText(text); }
};

TextClipboard*& current() {
    static SystemClipboard system;
    static TextClipboard* inUse = &system;
    return inUse;
}

}  // namespace

TextClipboard& textClipboard() {
    return *current();
}

// Nested scopes must end in reverse order, since each one restores the pointer it saved here.
ScopedTextClipboard::ScopedTextClipboard(TextClipboard& clipboard) : previous_(current()) {
    current() = &clipboard;
}

ScopedTextClipboard::~ScopedTextClipboard() {
    current() = previous_;
}

}  // namespace tessaro
