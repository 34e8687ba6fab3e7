// The starter discount's end and the undiscounted price are written in one form whatever the
// device's language says about dates and decimal separators: a phone set to a comma language
// reads back what a phone set to English wrote, and shows the same prices.
#include <gtest/gtest.h>

#include <locale>
#include <memory>
#include <string>

#include "bridge/prefs/KpPlayerPrefs.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "framework/core/DateTime.h"
#include "services/meta/store/StarterDiscount.h"
#include "tests/support/TestFolder.h"

namespace {

using Brightwell::DateTime;
using Brightwell::DateTimeKind;
using OrielGames::Internal::MetaSystems::GetOriginalPriceString;
using OrielGames::Internal::MetaSystems::StarterDiscount;

// A language that writes 1.234,5 and a date as 28.12.2026.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

class StarterDiscountTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ProcessState::ResetAll();
        dir = test_support::FreshTestFolder("starterdiscount", true);
        engine::Prefs::ResetForTests(dir);
        world.SetClock(clock);
        previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    }
    void TearDown() override {
        std::locale::global(previous);
        engine::ProcessState::ResetAll();
        engine::Prefs::ResetForTests({});
    }
    // The application closed and opened again: the cache and the run's copy are gone.
    void Restart() {
        ASSERT_TRUE(engine::Prefs::Save());
        KpPlayerPrefs::ResetForTests();
        StarterDiscount::ResetState();
        engine::Prefs::ResetForTests(dir);
    }

    std::filesystem::path dir;
    engine::World world;
    // 2026-12-28 06:00:00 UTC, on a phone eight hours ahead.
    std::shared_ptr<engine::FixedWallClock> clock =
        std::make_shared<engine::FixedWallClock>(1'798'437'600'000, 8 * 3600);
    std::locale previous;
};

TEST_F(StarterDiscountTest, TheEndIsStoredInTheInvariantFormAndReadBackAfterARestart) {
    const DateTime end = DateTime::Now().AddMinutes(StarterDiscount::kMinutes);
    StarterDiscount::SetStarterTimeNow(end);
    EXPECT_EQ(KpPlayerPrefs::GetStr(StarterDiscount::kPrefsKey, ""), "2026-12-28T14:30:00.0000000");
    EXPECT_TRUE(StarterDiscount::StarterDiscounts());

    Restart();
    EXPECT_EQ(StarterDiscount::StarterTimeNow(), end);
    EXPECT_TRUE(StarterDiscount::StarterDiscounts());

    // Written once only: a later forced opening leaves the first end in place.
    StarterDiscount::SetStarterTimeNow(end.AddDays(1));
    Restart();
    EXPECT_EQ(StarterDiscount::StarterTimeNow(), end);

    // It ends on the second.
    clock->AdvanceMs(30 * 60'000 - 1'000);
    EXPECT_TRUE(StarterDiscount::StarterDiscounts());
    clock->AdvanceMs(1'000);
    EXPECT_FALSE(StarterDiscount::StarterDiscounts());
}

TEST_F(StarterDiscountTest, TextsInAnyOtherFormMeanNoDiscount) {
    const struct {
        const char* stored;
        bool ours;
    } cases[] = {
        {"2026-12-28T14:30:00.0000000", true},
        {"2026-02-28T23:59:59.9999999", true},
        {"28.12.2026 14:30:00", false},          // a comma language's own date
        {"12/28/2026 2:30:00 PM", false},        // an English phone's own date
        {"2026-02-30T10:00:00.0000000", false},  // no such day
        {"2026-12-28T24:00:00.0000000", false},
        {"2026-12-28T14:30:00.000000", false},
        {"", false},
    };
    for (const auto& c : cases) {
        DateTime parsed;
        EXPECT_EQ(StarterDiscount::TryParseInvariant(c.stored, parsed), c.ours) << c.stored;
        if (c.ours) {
            EXPECT_EQ(StarterDiscount::ToInvariantText(parsed), c.stored);
        }

        engine::Prefs::SetString(StarterDiscount::kPrefsKey, c.stored);
        KpPlayerPrefs::ResetForTests();
        StarterDiscount::ResetState();
        if (!c.ours) {
            EXPECT_EQ(StarterDiscount::StarterTimeNow(), StarterDiscount::MinValue()) << c.stored;
        }
    }
}

TEST_F(StarterDiscountTest, TheFullPriceReadsTheSameInEveryLanguage) {
    const struct {
        float discount;
        float price;
        const char* text;
        const char* full;
    } cases[] = {
        {50, 4.99f, "4.99", "9.98"},          {0, 1.00f, "1.00", "1"},  {50, 6.00f, "¥6.00", "¥12"},
        {50, 3.00f, "¥3.00 / 周", "¥6 / 周"},  // the words and their spaces stay
        {20, 1000.0f, "1,000.00", "1,250"},   {75, 2.5f, "2.50", "10"}, {50, 6.00f, "免费", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetOriginalPriceString(c.discount, c.price, c.text), c.full) << c.text;
    }
}

}  // namespace
