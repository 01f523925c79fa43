#pragma once

#include <QAbstractButton>
#include <QList>
#include <QVariant>
#include <functional>
#include <optional>

#include "app/shell/ui/modal_overlay.h"

namespace tessaro {

class FormDialog;

// Builds the body of a form; the form owns what it returns.
using FormBodyBuilder = std::function<QWidget*(FormDialog& form)>;
// Builds the form's action buttons; a button closes the form through `form.closeWith`.
using FormActionsBuilder = std::function<QList<QAbstractButton*>(FormDialog& form)>;

struct FormOptions {
    int maxWidth = 520;
    FormActionsBuilder actions;
    // The window width from which the form is a dialog (never below kFormDialogMinWindowWidth); narrower
    // windows show it as a page. For a form that is a screen's part too large for a small dialog.
    int dialogFromWidth = 0;
};

// Windows at least this wide show forms as dialogs; narrower ones as full pages.
inline constexpr int kFormDialogMinWindowWidth = 720;

// A form: a dialog with a title row, a scrolling body and end-aligned actions on wide windows, or a full page
// with a top bar (whose back button closes it) and a bottom action bar on narrow ones. The choice is made
// once, when the form opens.
//
// Keys: Ctrl+Enter anywhere, also in a multi-line box, runs the primary action. Enter in a single-line field
// runs the primary action (the last filled or danger action; never the
// first push button of the body), unless the field keeps Enter for itself (keepEnterInField); Enter on a
// focused button presses that button. Escape, the close button and the back button close the form, after
// "Discard changes?" when a field differs from what the form opened with (search fields and parts that save
// themselves aside). When the form opens, the focus is on its first field, or on the one marked with
// setInitialFocus.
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
    // The value the form was closed with; nothing after "Close", Escape or the back button.
    const std::optional<QVariant>& value() const { return value_; }

    // The button Enter presses; chosen from the actions unless set.
    QAbstractButton* primaryAction() const { return primary_; }
    void setPrimaryAction(QAbstractButton* button) { primary_ = button; }
    // Whether a field now differs from what it held when the form opened.
    bool hasChanges() const;
    // Takes what the fields hold now as the unchanged state (for a form that fills itself after it opens).
    void markUnchanged();
    // For a body whose fields save themselves: whether closing now would lose something typed (an entry that
    // cannot be saved as it stands). Asked with the fields' changes before any close.
    void setLossCheck(std::function<bool()> check) { lossCheck_ = std::move(check); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    QWidget* buildDialogCard(const QString& title, QWidget* scroll, QWidget* actions);
    void buildPage(const QString& title, QWidget* scroll, QWidget* actions);
    // Ctrl+Enter (or the keypad's Enter): the primary action from anywhere in the form.
    static bool isSaveKey(const QKeyEvent* event);
    void runPrimary();
    // Escape, the close or back button and the window's own close: asks first when something typed would be
    // lost.
    bool mayDiscard();

    struct FieldValue {
        QPointer<QWidget> field;
        QVariant value;
        bool operator==(const FieldValue& other) const {
            return field == other.field && value == other.value;
        }
    };
    QList<FieldValue> fieldValues() const;

    QString title_;
    QWidget* body_ = nullptr;
    QPointer<QAbstractButton> primary_;
    std::optional<QVariant> value_;
    QList<FieldValue> opened_;
    std::function<bool()> lossCheck_;
    bool shownOnce_ = false;
};

// Marks a single-line field whose Enter does its own work (adds to a list beside it): Enter there never runs
// the form's primary action.
void keepEnterInField(QWidget* field);
// Marks a form's body that takes the page's whole height (a list with its totals below) instead of sitting
// at the top at its own height; set it on the body the builder returns.
void setFillsPage(QWidget* body);
// Marks a part of a form whose fields save themselves as they are typed (or are only a search): leaving the
// form never asks about them.
void markSavesItself(QWidget* part);
// Marks the field that has the focus when its form opens.
void setInitialFocus(QWidget* field);

// Opens a form over the window of `context` and waits until it closes; the value it was closed with, or
// nothing.
std::optional<QVariant> showFormDialog(QWidget* context, const FormBodyBuilder& body, const QString& title,
                                       const FormOptions& options = {});

}  // namespace tessaro
