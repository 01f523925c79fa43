#include "app/counter/shifts.h"

#include <algorithm>
#include <limits>

#include "app/data/checked_money.h"
#include "app/data/text.h"
#include "app/shell/money.h"

namespace tessaro {
namespace {

__extension__ typedef __int128 Wide;
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
// The longest shift whose records are looked up day by day rather than walked.
constexpr std::int64_t kShiftDaysByIndex = 400;

// A sum held at the ends of the money range rather than wrapped.
std::int64_t clampToMoney(Wide value) {
    return value > kMax ? kMax : value < kMin ? kMin : static_cast<std::int64_t>(value);
}

}  // namespace

Shift* findOpenShift(DataSet& data) {
    for (Shift& s : data.shifts) {
        if (s.isOpen()) return &s;
    }
    return nullptr;
}

const Shift* findOpenShift(const DataSet& data) {
    return findOpenShift(const_cast<DataSet&>(data));
}

ShiftSummary shiftSummary(const DataService& service, const Shift& shift) {
    const DataSet& data = service.data();
    const LocalTime from = shift.openedAt;
    const LocalTime to = shift.closedAt.value_or(service.now());
    const auto inWindow = [&](const LocalTime& t) { return t >= from && t <= to; };

    ShiftSummary summary{shift};
    MoneySum cashSales, cashRefunds, accountIn, accountOut, paidInOut;
    const auto addSale = [&](const Sale& sale) {
        if (!inWindow(sale.time)) return;
        MoneySum cash;
        for (const Payment& p : sale.payments) {
            if (p.method == PayMethod::cash) cash += p.amount;
        }
        if (sale.kind == SaleKind::refund) {
            cashRefunds += cash.value();
        } else {
            cashSales += cash.value();
            ++summary.salesCount;
        }
    };
    const auto addEntry = [&](const AccountEntry& entry) {
        if (entry.method != PayMethod::cash || !inWindow(entry.time)) return;
        if (entry.party == kPartyCustomer) {
            accountIn += entry.amount;
        } else {
            accountOut += entry.amount;
        }
    };
    // A shift's records are found by their days: the lists keep time order only until a sale is rung with
    // the clock set back, so they cannot be cut short, and walking the year's sales for every look at the
    // drawer is what the counter would pay. Sums are the same in any order. A window of more days than are
    // ever loaded (a shift left open for a year, or a clock far off) is walked instead.
    const std::int64_t firstDay = from.dayNumber();
    const std::int64_t lastDay = to.dayNumber();
    if (lastDay - firstDay <= kShiftDaysByIndex) {
        for (std::int64_t day = firstDay; day <= lastDay; ++day) {
            const LocalTime date = fromDayNumber(day);
            // Held here: a day the index had not kept is made for this call and lives only as long as its
            // handle, which a range-for over `*handle()` would drop before the loop.
            const auto sales = data.salesOfDay(date);
            for (const Sale* sale : *sales) addSale(*sale);
            const auto entries = data.entriesOfDay(date);
            for (const AccountEntry* entry : *entries) addEntry(*entry);
        }
    } else {
        for (const Sale& sale : data.sales) addSale(sale);
        for (const AccountEntry& entry : data.entries) addEntry(entry);
    }
    for (const CashMove& move : shift.moves) paidInOut += move.amount;

    summary.cashSales = cashSales.value();
    summary.cashRefunds = cashRefunds.value();
    summary.accountIn = accountIn.value();
    summary.accountOut = accountOut.value();
    summary.paidInOut = paidInOut.value();
    const Wide expected = static_cast<Wide>(shift.openingFloat) + summary.cashSales + summary.accountIn +
                          summary.paidInOut - summary.cashRefunds - summary.accountOut;
    summary.expected = clampToMoney(expected);
    return summary;
}

const Shift& openShift(DataService& service, std::int64_t openingFloat, const std::string& shiftId) {
    DataSet& data = service.data();
    for (const Shift& s : data.shifts) {
        if (!shiftId.empty() && s.id == shiftId) {
            service.touch(DocRef::of(DocRef::Kind::shifts));
            return s;
        }
    }
    if (findOpenShift(data) != nullptr) throw UserError(std::string(kShiftAlreadyOpen));
    if (openingFloat < 0) throw UserError(std::string(kNegativeFloat));
    Shift shift(service.now(), openingFloat, data.settings.cashierName);
    if (!shiftId.empty()) shift.id = shiftId;
    data.shifts.push_back(std::move(shift));
    service.touch(DocRef::of(DocRef::Kind::shifts));
    return data.shifts.back();
}

void moveCash(DataService& service, std::int64_t amount, const std::string& reason) {
    Shift* open = findOpenShift(service.data());
    if (open == nullptr) throw UserError(std::string(kOpenShiftFirst));
    if (amount == 0) throw UserError(std::string(kEnterAnAmount));
    open->moves.push_back(CashMove{amount, reason, service.now()});
    service.touch(DocRef::of(DocRef::Kind::shifts));
}

ShiftSummary closeShift(DataService& service, std::int64_t counted) {
    Shift* open = findOpenShift(service.data());
    if (open == nullptr) throw UserError(std::string(kNoShiftOpen));
    if (counted < 0) throw UserError(std::string(kNegativeCounted));
    open->closedAt = service.now();
    open->counted = counted;
    service.touch(DocRef::of(DocRef::Kind::shifts));
    return shiftSummary(service, *open);
}

std::optional<std::int64_t> suggestedFloat(const DataSet& data) {
    const Shift* last = nullptr;
    for (const Shift& s : data.shifts) {
        if (!s.closedAt || !s.counted) continue;
        if (last == nullptr || s.openedAt > last->openedAt) last = &s;
    }
    if (last == nullptr) return std::nullopt;
    return last->counted;
}

std::int64_t parseOpeningFloat(std::string_view text, const Currency& currency) {
    if (trimText(text).empty()) return 0;
    const auto amount = parseMoney(text, currency);
    if (!amount) throw UserError(std::string(kEnterAnAmount));
    return *amount;
}

std::int64_t parseCashMove(std::string_view text, const Currency& currency, bool takeOut) {
    const auto amount = parseMoney(text, currency);
    if (!amount || *amount < 1) throw UserError(std::string(kEnterAnAmount));
    return takeOut ? -*amount : *amount;
}

std::int64_t parseCountedCash(std::string_view text, const Currency& currency) {
    const auto amount = parseMoney(text, currency);
    if (!amount) throw UserError(std::string(kCountTheCash));
    return *amount;
}

CloseMessage closeShiftMessage(const ShiftSummary& summary) {
    const std::int64_t d =
        clampToMoney(static_cast<Wide>(summary.shift.counted.value_or(0)) - summary.expected);
    if (d == 0) return {l10n::noop("Shift closed. The drawer balances."), 0, false};
    if (d < 0) {
        return {l10n::noop("Shift closed. {n} short."), d == kMin ? kMax : -d, true};
    }
    return {l10n::noop("Shift closed. {n} over."), d, false};
}

}  // namespace tessaro
