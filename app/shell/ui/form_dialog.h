#pragma once

#include <QList>
#include <QVariant>
#include <functional>
#include <optional>

#include "app/shell/ui/modal_overlay.h"

class QAbstractButton;

namespace tessaro {

class FormDialog;

// Builds the body of a form; the form owns what it returns.
using FormBodyBuilder = std::function<QWidget*(FormDialog& form)>;
// Builds the form's action buttons; a button closes the form through `form.closeWith`.
using FormActionsBuilder = std::function<QList<QAbstractButton*>(FormDialog& form)>;

struct FormOptions {
    int maxWidth = 520;
    FormActionsBuilder actions;
};

// Windows at least this wide show forms as dialogs; narrower ones as full pages.
inline constexpr int kFormDialogMinWindowWidth = 720;

// A form: a dialog with a title row, a scrolling body and end-aligned actions on wide windows, or a full page
// with a top bar (whose back button closes it) and a bottom action bar on narrow ones. The choice is made
// once, when the form opens.
class FormDialog : public ModalOverlay {
    Q_OBJECT
  public:
    FormDialog(QWidget* context, const QString& title, const FormBodyBuilder& body,
               const FormOptions& options = {});

    bool isPage() const { return mode() == Mode::Page; }
    QString title() const { return title_; }
    QWidget* body() const { return body_; }

    // Closes the form with `value` as its result.
    void closeWith(const QVariant& value);
    // The value the form was closed with; nothing after "Close", Escape, the back button or a click outside.
    const std::optional<QVariant>& value() const { return value_; }

  private:
    QWidget* buildDialogCard(const QString& title, QWidget* scroll, QWidget* actions);
    void buildPage(const QString& title, QWidget* scroll, QWidget* actions);

    QString title_;
    QWidget* body_ = nullptr;
    std::optional<QVariant> value_;
};

// Opens a form over the window of `context` and waits until it closes; the value it was closed with, or
// nothing.
std::optional<QVariant> showFormDialog(QWidget* context, const FormBodyBuilder& body, const QString& title,
                                       const FormOptions& options = {});

}  // namespace tessaro
