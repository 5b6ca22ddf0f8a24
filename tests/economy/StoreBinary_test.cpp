// The store through the game binary, headless, driven by taps: a purchase
// changes the dump's coins and stock by exactly the price and one unit, the
// bought Rainbow arms and flies, and too few coins open the buy-coins popup.

#include <gtest/gtest.h>

#include <algorithm>

#include "play/EndToEndFixture.h"

namespace {

class StoreBinaryTest : public endtoend::EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        WriteLevels(endtoend::OneColour({{0, 8, 0, -1, -1}, {5, 8, 0, 51, -1}, {11, 8, 0, -1, -1}}, 20));
    }
    void SetCoins(int coins) {
        lp::Storage::SetPersistentDataPath(dir_ / "data");
        lp::EnginePrefs::DeleteAll();
        lp::EnginePrefs::SetInt("coin", coins);
        lp::EnginePrefs::Close();
    }
    static int Stock(const lp::JsonValue& dump, const char* key) {
        const lp::JsonValue* stock = dump.Find("stock");
        const lp::JsonValue* n = stock ? stock->Find(key) : nullptr;
        return n ? static_cast<int>(n->AsNumber()) : -1;
    }
    static int Coins(const lp::JsonValue& dump) {
        const lp::JsonValue* c = dump.Find("coins");
        return c ? static_cast<int>(c->AsNumber()) : -1;
    }
    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

// The store opens from the bar's Rainbow (no stock yet); its Rainbow row buys one.
const char* const kBuy = "300 tap rainBow\n360 tap BuyRainbow\n400 tap CloseStore\n";

TEST_F(StoreBinaryTest, BuyingARainbowInTheStoreChargesItsPriceForOneUnitThatArmsAndFlies) {
    SetCoins(100);
    const lp::JsonValue bought = Run(kBuy, 460);
    EXPECT_EQ(Coins(bought), 80) << log;
    EXPECT_EQ(Stock(bought, "rainbow"), 1);
    EXPECT_EQ(Stock(bought, "superaim"), 0);
    EXPECT_TRUE(Popups(bought).empty());

    SetCoins(100);
    const lp::JsonValue armed = Run(std::string(kBuy) + "470 tap rainBow\n", 510);
    EXPECT_EQ(Coins(armed), 80);
    EXPECT_EQ(Stock(armed, "rainbow"), 0);
    EXPECT_EQ(armed.Find("state")->AsNumber(), 100);
    EXPECT_EQ(armed.Find("effectID")->AsNumber(), 16);

    SetCoins(100);
    const lp::JsonValue shot = Run(std::string(kBuy) + "470 tap rainBow\n520 shoot 90\n", 700);
    EXPECT_EQ(Coins(shot), 80);
    EXPECT_EQ(Stock(shot, "rainbow"), 0);
    ASSERT_NE(shot.Find("lastLanding"), nullptr);
    EXPECT_TRUE(shot.Find("lastLanding")->IsObject()) << log;
    EXPECT_NE(shot.Find("state")->AsNumber(), 100);
}

TEST_F(StoreBinaryTest, TooFewCoinsOpenTheBuyCoinsPopupAndChangeNothing) {
    SetCoins(19);
    const lp::JsonValue dump = Run("300 tap rainBow\n360 tap BuyRainbow\n", 420);
    EXPECT_EQ(Coins(dump), 19) << log;
    EXPECT_EQ(Stock(dump, "rainbow"), 0);
    const std::vector<std::string> popups = Popups(dump);
    EXPECT_TRUE(Has(popups, "BuyCoinPopup")) << log;
    EXPECT_FALSE(Has(popups, "StorePopup"));
    EXPECT_NE(log.find("Get Coins Screen"), std::string::npos);
}

}  // namespace
