#pragma once

class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace tessaro {

// A screen's page that scrolls up and down as a whole, never sideways, in an area without a frame: `page` is
// the area's widget, laid out by `column` with 16 around it and `spacing` between its rows. A flat area shows
// what is behind it instead of the window's colour.
struct ScrollingPage {
    QScrollArea* area = nullptr;
    QWidget* page = nullptr;
    QVBoxLayout* column = nullptr;
};

ScrollingPage makeScrollingPage(int spacing, QWidget* parent = nullptr, bool flat = false);

}  // namespace tessaro
