#include "app/shell/ui/search_field.h"

#include <QAction>
#include <QLineEdit>
#include <QVariant>

#include "app/shell/ui/icons.h"

namespace tessaro {

namespace {

constexpr const char* kSearchProperty = "searchField";
constexpr const char* kSearchSign = "searchSign";

bool saysSearch(const QWidget* widget, const QWidget* root) {
    for (; widget != nullptr && widget != root; widget = widget->parentWidget()) {
        if (widget->property(kSearchProperty).toBool()) return true;
        if (widget->objectName().contains(QLatin1String("search"), Qt::CaseInsensitive)) return true;
    }
    return false;
}

}  // namespace

void markSearchField(QWidget* field) {
    field->setProperty(kSearchProperty, true);
}

void makeSearchField(QLineEdit* field) {
    markSearchField(field);
    for (const QAction* action : field->actions())
        if (action->objectName() == QLatin1String(kSearchSign)) return;
    QAction* sign =
        field->addAction(glyphIcon(Icon::Search, field->palette().color(QPalette::PlaceholderText), 20),
                         QLineEdit::LeadingPosition);
    sign->setObjectName(QLatin1String(kSearchSign));
}

bool isInSearchField(const QWidget* widget, const QWidget* root) {
    return qobject_cast<const QLineEdit*>(widget) != nullptr && saysSearch(widget, root);
}

QLineEdit* searchFieldIn(QWidget* root) {
    if (root == nullptr) return nullptr;
    for (QLineEdit* edit : root->findChildren<QLineEdit*>()) {
        if (edit->isVisible() && edit->isEnabled() && saysSearch(edit, root)) return edit;
    }
    return nullptr;
}

bool focusSearchField(QWidget* root) {
    QLineEdit* field = searchFieldIn(root);
    if (field == nullptr) return false;
    field->setFocus(Qt::ShortcutFocusReason);
    field->selectAll();
    return true;
}

}  // namespace tessaro
