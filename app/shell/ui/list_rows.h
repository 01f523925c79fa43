#pragma once

#include <QAbstractItemView>
#include <QStyleOptionViewItem>
#include <algorithm>

namespace tessaro {

// The width a full-width list row asks for: the list's visible width. A row that asked for the width it was
// last given would keep a list wider than its viewport once a vertical scroll bar appears, cutting the rows'
// ends off under the scroll bar. Lists of such rows use QListView::Adjust so that rows follow every resize.
inline int listRowWidth(const QStyleOptionViewItem& option, int minimum = 200) {
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    const int visible = view != nullptr ? view->viewport()->width() : option.rect.width();
    return std::max(visible, minimum);
}

}  // namespace tessaro
