#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "app/data/data_service.h"

namespace tessaro::test {

// The extremes of an amount, for the cases that must be refused rather than wrap.
inline constexpr std::int64_t kMaxAmount = std::numeric_limits<std::int64_t>::max();
inline constexpr std::int64_t kMinAmount = std::numeric_limits<std::int64_t>::min();

// The message of the UserError that `run` throws, or "(accepted)" when it throws none.
inline std::string refusal(const std::function<void()>& run) {
    try {
        run();
    } catch (const UserError& e) {
        return e.toString();
    }
    return "(accepted)";
}

// A till in memory: a fixed clock (14 Mar 2025, 09:30) that tests can move, an empty open bill, and helpers
// that store items and students.
class TillFixture : public ::testing::Test {
  protected:
    DataSet data;
    LocalTime clock{2025, 3, 14, 9, 30};
    DataService service{data, [this] { return clock; }};
    Bill bill{clock};

    Product& addItem(const std::string& name, std::int64_t price, std::optional<double> stock = std::nullopt,
                     std::int64_t cost = 0) {
        Product p(name, price);
        p.trackStock = stock.has_value();
        p.stock = stock.value_or(0);
        p.cost = cost;
        const std::string id = p.id;
        return data.products.put(id, std::move(p));
    }

    Student& addStudent(const std::string& name, std::int64_t balance = 0) {
        Student s(name);
        s.balance = balance;
        const std::string id = s.id;
        return data.students.put(id, std::move(s));
    }

    // A line of the stored item at its price (or the price given).
    BillLine& addLine(const Product& product, double qty, std::optional<std::int64_t> price = std::nullopt) {
        return bill.lines.emplace_back(BillLine{product, qty, price.value_or(product.price), {}, "", ""});
    }
};

}  // namespace tessaro::test
