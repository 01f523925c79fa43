#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tessaro {

enum class TaxMode { inclusive, exclusive };
// Declaration order is the order in which screens list the values.
enum class PayMethod { cash, card, mobile, credit, other };
enum class SaleKind { sale, refund };
enum class MoveReason { sale, refund, receive, adjust, count };
enum class Mark { present, absent, late, leave };

inline constexpr std::array<PayMethod, 5> kPayMethods = {PayMethod::cash, PayMethod::card, PayMethod::mobile,
                                                         PayMethod::credit, PayMethod::other};
inline constexpr std::array<MoveReason, 5> kMoveReasons = {
    MoveReason::sale, MoveReason::refund, MoveReason::receive, MoveReason::adjust, MoveReason::count};
inline constexpr std::array<Mark, 4> kMarks = {Mark::present, Mark::absent, Mark::late, Mark::leave};

// Stored forms: the value's name; for Mark its one-letter code.
std::string_view enumName(TaxMode v);
std::string_view enumName(PayMethod v);
std::string_view enumName(SaleKind v);
std::string_view enumName(MoveReason v);
std::string_view enumName(Mark v);
std::string_view markCode(Mark v);

// The diagnostic text form: the enum's name, a full stop and the value's name ("PayMethod.cash").
std::string enumText(TaxMode v);
std::string enumText(PayMethod v);
std::string enumText(SaleKind v);
std::string enumText(MoveReason v);
std::string enumText(Mark v);

// Reading by exact name (case matters); anything else takes the default the caller's record gives.
TaxMode taxModeFromName(std::string_view name);  // only "inclusive" is inclusive
PayMethod payMethodFromName(std::string_view name, PayMethod fallback);
SaleKind saleKindFromName(std::string_view name);         // only "refund" is a refund
MoveReason moveReasonFromName(std::string_view name);     // adjust when not recognised
std::optional<Mark> markFromCode(std::string_view code);  // nothing for an unknown code: the entry is dropped

}  // namespace tessaro
