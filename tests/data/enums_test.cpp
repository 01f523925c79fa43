/*
 * Checks that enum values survive the trip through their stored text, and what the readers return
 * for text they do not know.
 */
#include "app/data/enums.h"

#include <gtest/gtest.h>

namespace tessaro {
namespace {

TEST(EnumNames, ReadBackExactlyAndFallBackOtherwise) {
    // With other as the fallback, a name that fails to read shows as a mismatch for any method but
    // other itself.
    for (PayMethod m : kPayMethods) EXPECT_EQ(payMethodFromName(enumName(m), PayMethod::other), m);
    for (MoveReason r : kMoveReasons) EXPECT_EQ(moveReasonFromName(enumName(r)), r);
    for (Mark m : kMarks) EXPECT_EQ(markFromCode(markCode(m)), m);

    EXPECT_EQ(taxModeFromName("inclusive"), TaxMode::inclusive);
    // Names match by exact case, so a capital letter is enough to get the fallback.
    EXPECT_EQ(taxModeFromName("Inclusive"), TaxMode::exclusive);
    EXPECT_EQ(taxModeFromName(""), TaxMode::exclusive);
    EXPECT_EQ(saleKindFromName("refund"), SaleKind::refund);
    EXPECT_EQ(saleKindFromName("Refund"), SaleKind::sale);
    EXPECT_EQ(payMethodFromName("Cash", PayMethod::other), PayMethod::other);
    EXPECT_EQ(payMethodFromName("bitcoin", PayMethod::cash), PayMethod::cash);
    EXPECT_EQ(moveReasonFromName("sold"), MoveReason::adjust);
    // Marks have no fallback value: unknown codes, wrong case included, give an empty optional.
    EXPECT_EQ(markFromCode("P"), std::nullopt);
    EXPECT_EQ(markFromCode("x"), std::nullopt);
}

TEST(EnumNames, HaveStoredFormsAndDiagnosticTexts) {
    EXPECT_EQ(markCode(Mark::leave), "v");
    EXPECT_EQ(enumName(Mark::leave), "leave");
    EXPECT_EQ(enumText(PayMethod::cash), "PayMethod.cash");
    EXPECT_EQ(enumText(MoveReason::count), "MoveReason.count");
    EXPECT_EQ(enumText(TaxMode::inclusive), "TaxMode.inclusive");
}

}  // namespace
}  // namespace tessaro
