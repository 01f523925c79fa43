#pragma once

#include <QString>

namespace tessaro {

// Where the screens put texts for the user to paste elsewhere: the system clipboard unless a test installed
// another one.
class TextClipboard {
  public:
    virtual ~TextClipboard() = default;
    virtual void setText(const QString& text) = 0;
};

// The clipboard in use.
TextClipboard& textClipboard();

// Puts `clipboard` in use for its lifetime and restores the previous one afterwards.
class ScopedTextClipboard {
  public:
    explicit ScopedTextClipboard(TextClipboard& clipboard);
    ~ScopedTextClipboard();
    ScopedTextClipboard(const ScopedTextClipboard&) = delete;
    ScopedTextClipboard& operator=(const ScopedTextClipboard&) = delete;

  private:
    TextClipboard* previous_;
};

}  // namespace tessaro
