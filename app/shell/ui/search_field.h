#pragma once

class QLineEdit;
class QWidget;

namespace tessaro {

// Marks the field that Ctrl+F goes to on its screen or form.
void markSearchField(QWidget* field);
// Marks the field as a search and puts the search sign at its start (its left, or its right in right to
// left), once however often it is called.
void makeSearchField(QLineEdit* field);
// The search field under `root`: the first visible, enabled line edit that is marked, or whose own name or
// the name of a field around it (below `root`) says "search". Nothing when there is none.
QLineEdit* searchFieldIn(QWidget* root);
// Whether `widget` is such a search field (or lies in one) below `root`.
bool isInSearchField(const QWidget* widget, const QWidget* root);
// Puts the focus in the search field under `root`, its text selected; false when there is none.
bool focusSearchField(QWidget* root);

}  // namespace tessaro
