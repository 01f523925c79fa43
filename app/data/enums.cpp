/*
 * Turns the enums into their stored texts and back. The pay method, move reason and mark readers
 * walk the value arrays and compare with what enumName or markCode writes, so a new value needs
 * both its case and its array entry; without the entry it is written but reads back as the
 * default. Tax mode and sale kind compare with one literal instead. Unknown text does not throw.
 */
#include "app/data/enums.h"

namespace tessaro {

std::string_view enumName(TaxMode v) {
    return v == TaxMode::inclusive ? "inclusive" : "exclusive";
}

std::string_view enumName(PayMethod v) {
    switch (v) {
        case PayMethod::cash:
            return "cash";
        case PayMethod::card:
            return "card";
        case PayMethod::mobile:
            return "mobile";
        case PayMethod::credit:
            return "credit";
        case PayMethod::other:
            return "other";
    }
    // Same text as the last case; only a value outside the enum, such as one made by a cast, gets
    // here.
    return "other";
}

std::string_view enumName(SaleKind v) {
    return v == SaleKind::refund ? "refund" : "sale";
}

std::string_view enumName(MoveReason v) {
    switch (v) {
        case MoveReason::sale:
            return "sale";
        case MoveReason::refund:
            return "refund";
        case MoveReason::receive:
            return "receive";
        case MoveReason::adjust:
            return "adjust";
        case MoveReason::count:
            return "count";
    }
    return "adjust";
}

std::string_view enumName(Mark v) {
    switch (v) {
        case Mark::present:
            return "present";
        case Mark::absent:
            return "absent";
        case Mark::late:
            return "late";
        case Mark::leave:
            return "leave";
    }
    return "present";
}

std::string_view markCode(Mark v) {
    switch (v) {
        case Mark::present:
            return "p";
        case Mark::absent:
            return "a";
        case Mark::late:
            return "l";
        // "l" already stands for late. The codes must stay distinct, since markFromCode returns
        // the first match.
        case Mark::leave:
            return "v";
    }
    return "p";
}

std::string enumText(TaxMode v) {
    // A literal and a string_view have no operator+, so the view is copied into a string first.
    return "TaxMode." + std::string(enumName(v));
}
std::string enumText(PayMethod v) {
    return "PayMethod." + std::string(enumName(v));
}
std::string enumText(SaleKind v) {
    return "SaleKind." + std::string(enumName(v));
}
std::string enumText(MoveReason v) {
    return "MoveReason." + std::string(enumName(v));
}
std::string enumText(Mark v) {
    return "Mark." + std::string(enumName(v));
}

TaxMode taxModeFromName(std::string_view name) {
    return name == "inclusive" ? TaxMode::inclusive : TaxMode::exclusive;
}

// "other" matches a value in the loop, while "Cash" matches none and gives the fallback.
PayMethod payMethodFromName(std::string_view name, PayMethod fallback) {
    for (PayMethod m : kPayMethods) {
        if (enumName(m) == name) return m;
    }
    return fallback;
}

SaleKind saleKindFromName(std::string_view name) {
    return name == "refund" ? SaleKind::refund : SaleKind::sale;
}

MoveReason moveReasonFromName(std::string_view name) {
    for (MoveReason r : kMoveReasons) {
        if (enumName(r) == name) return r;
    }
    return MoveReason::adjust;
}

// Takes codes only: "a" gives absent, but the full name "absent" gives nothing.
std::optional<Mark> markFromCode(std::string_view code) {
    for (Mark m : kMarks) {
        if (markCode(m) == code) return m;
    }
    return std::nullopt;
}

}  // namespace tessaro
