/*
 * Builds the scroll area, its page and the page's column, and hands back plain pointers to the
 * three.
 */
#include "app/shell/ui/scrolling_page.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace tessaro {

ScrollingPage makeScrollingPage(int spacing, QWidget* parent, bool flat) {
    ScrollingPage made;
    made.area = new QScrollArea(parent);
    if (flat) made.area->setProperty("flat", true);
    made.area->setFrameShape(QFrame::NoFrame);
    made.area->setWidgetResizable(true);
    made.area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    made.page = new QWidget;
    made.column = new QVBoxLayout(made.page);
    made.column->setContentsMargins(16, 16, 16, 16);
    made.column->setSpacing(spacing);
    // The area takes ownership of the page here, after its layout is set, as QScrollArea asks.
    made.area->setWidget(made.page);
    return made;
}

}  // namespace tessaro
