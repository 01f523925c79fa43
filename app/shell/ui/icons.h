#pragma once

#include <QColor>
#include <QIcon>

namespace tessaro {

// Glyphs of the bundled icon font, by their code points.
enum class Icon : char16_t {
    Add = 0xe145,
    ArrowBack = 0xe5c4,
    ArrowForward = 0xe5c8,
    AutoAwesome = 0xe65f,
    Badge = 0xea67,
    Bell = 0xe7f4,
    CalendarToday = 0xe935,
    Check = 0xe5ca,
    CheckCircle = 0xe86c,
    ChevronLeft = 0xe5cb,
    ChevronRight = 0xe5cc,
    Close = 0xe5cd,
    Delete = 0xe872,
    Domain = 0xe7ee,
    Edit = 0xe3c9,
    Download = 0xf090,
    ErrorOutline = 0xe001,
    Event = 0xe878,
    FactCheck = 0xf0c5,
    Grading = 0xea4f,
    HealthAndSafety = 0xe1d5,
    Groups = 0xf233,
    InfoOutline = 0xe88f,
    Insights = 0xf092,
    Inventory = 0xe179,
    Lock = 0xe897,
    Message = 0xe0c9,
    MoreHoriz = 0xe5d3,
    MoreVert = 0xe5d4,
    Pause = 0xe034,
    Payments = 0xef63,
    People = 0xe7fb,
    Percent = 0xeb58,
    Person = 0xe7fd,
    PersonAdd = 0xe7fe,
    Phone = 0xe0cd,
    PictureAsPdf = 0xe415,
    Place = 0xe55f,
    PointOfSale = 0xf17e,
    PriceTag = 0xe54e,
    Print = 0xe8ad,
    Receipt = 0xe8b0,
    ReceiptLong = 0xef6e,
    Remove = 0xe15b,
    Restore = 0xe8b3,
    Save = 0xe161,
    School = 0xe80c,
    Search = 0xe8b6,
    Settings = 0xe8b8,
    ShortText = 0xe261,
    Sparkles = 0xe65f,
    Summarize = 0xf071,
    Translate = 0xe8e2,
    TrendingUp = 0xe8e5,
    Undo = 0xe166,
    Wallet = 0xe850,
    Warning = 0xe002,
};

QString iconText(Icon icon);

// The glyph drawn in `color` into a square pixmap icon of `size` pixels (device pixel ratio of the screen).
QIcon glyphIcon(Icon icon, const QColor& color, int size = 24);

}  // namespace tessaro
