// Sort orders of the cargo lines, the load-order key texts, the loading
// order of placed blocks and the FILO order of free spaces.
#include <gtest/gtest.h>

#include "calc/engine/keys.h"
#include "calc/engine/tables.h"
#include "calc/work_tables.h"
#include "engine_fixtures.h"
#include "patterns/load_order.h"
#include "patterns/sort_orders.h"

using namespace tov;
using namespace tov::engine;
using namespace tov::patterns;
using namespace tov::test;

namespace {

std::vector<CargoLine> linesWith(std::initializer_list<LineSpec> specs) {
    std::vector<CargoLine> out;
    int no = 1;
    for (const LineSpec& s : specs) out.push_back(makeLine(no++, s));
    return out;
}

// Joins the first character of each line's cell 0, its line number, so the string shows the order;
// only the first digit of a number is taken.
std::string order(const std::vector<CargoLine>& lines) {
    std::string s;
    for (const auto& l : lines) s += (*l.text)[0];
    return s;
}

// vol(10, 0.5) gives ten pieces of 50 x 100 x 100, which the last case compares with vol(1, 4),
// one piece of 400 x 100 x 100.
LineSpec vol(long long qty, double l) {  // total volume qty x l cbm
    LineSpec s;
    s.l = l * 100, s.w = 100, s.h = 100, s.qty = qty;
    return s;
}

}  // namespace

TEST(EngineOrder, ExchangeSortsKeepTheirTieOrder) {
    struct Case {
        SortKey key;
        std::vector<LineSpec> specs;
        const char* want;
    };
    LineSpec len1 = vol(1, 1), len2 = vol(1, 2);
    const Case cases[] = {
        {SortKey::Vol, {vol(1, 1), vol(1, 1), vol(1, 2)}, "321"},
        {SortKey::Vol, {vol(1, 2), vol(1, 1), vol(1, 2)}, "132"},
        {SortKey::Length, {len1, len2, len2}, "321"},
        {SortKey::Qty, {vol(5, 1), vol(5, 2), vol(5, 3)}, "123"},
        {SortKey::Vol2, {vol(1, 2), vol(1, 1), vol(1, 3)}, "213"},
        // 10 x 0.5 beats 1 x 4
        {SortKey::Vol, {vol(10, 0.5), vol(1, 4)}, "12"},
    };
    for (const Case& c : cases) {
        std::vector<CargoLine> lines;
        int no = 1;
        for (const LineSpec& s : c.specs) lines.push_back(makeLine(no++, s));
        sortLines(lines, c.key);
        EXPECT_EQ(order(lines), c.want);
    }
    // One line never moves.
    auto one = linesWith({vol(1, 1)});
    sortLines(one, SortKey::Vol);
    EXPECT_EQ(order(one), "1");
}

// Of the argument sets tried, only (2, 2), (6, 3) and (8, 3), each with false, return true and set
// the key; every other set returns false, which leaves the line-number order.
TEST(EngineOrder, TrialSortChoice) {
    SortKey k;
    EXPECT_FALSE(sortForTrial(1, 1, false, k));
    EXPECT_FALSE(sortForTrial(1, 5, true, k));
    EXPECT_TRUE(sortForTrial(2, 2, false, k));
    EXPECT_EQ(k, SortKey::Vol2);
    for (int c = 3; c <= 7; ++c) EXPECT_FALSE(sortForTrial(c, 2, false, k)) << c;
    EXPECT_TRUE(sortForTrial(6, 3, false, k));
    EXPECT_EQ(k, SortKey::Qty);
    EXPECT_FALSE(sortForTrial(0, 3, false, k));
    // Order 8 (a stored candidate may carry it) sorts by the smallest size;
    // numbers beyond it leave the line-number order.
    EXPECT_TRUE(sortForTrial(8, 3, false, k));
    EXPECT_EQ(k, SortKey::MinSize);
    EXPECT_FALSE(sortForTrial(8, 2, false, k));
    EXPECT_FALSE(sortForTrial(9, 3, false, k));
}

TEST(EngineOrder, LineNumberOrderLosesAndDoublesNoRow) {
    auto lines = linesWith({vol(1, 1), vol(1, 2), vol(1, 3), vol(1, 4)});
    // Installs a copied CellTexts with a new cell 0 instead of writing through the shared pointer,
    // so the original text object is left as it was.
    auto renumber = [&](size_t i, const std::string& no) {
        auto t = std::make_shared<CellTexts>(*lines[i].text);
        (*t)[0] = no;
        lines[i].text = t;
    };
    // Row 0 and row 2 both claim 2, row 1 holds a non-number and row 3 an empty text.
    renumber(0, "2");
    renumber(1, "x");
    renumber(2, "2");
    renumber(3, "");
    // row 0 keeps 2; rows 1, 2, 3 take 1, 3, 4
    sortByNumber(lines, false);
    // The lengths identify the rows: row 1 (200), which took number 1, comes first; row 0 (100)
    // keeps 2; row 2 (300) follows with 3.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(order(lines), "1234");
    EXPECT_DOUBLE_EQ(lines[0].length, 200);
    EXPECT_DOUBLE_EQ(lines[1].length, 100);
    EXPECT_DOUBLE_EQ(lines[2].length, 300);
    // A rebuild restores the order from CalcNo.
    auto rebuilt = linesWith({vol(1, 1), vol(1, 2)});
    std::swap(rebuilt[0], rebuilt[1]);
    for (auto& l : rebuilt) {
        auto t = std::make_shared<CellTexts>(*l.text);
        (*t)[0] = "9";
        l.text = t;
    }
    // With the rebuild flag the shared "9"s are not used: the swapped lines return to their first
    // order and are renumbered, so cell 0 reads 1, then 2.
    sortByNumber(rebuilt, true);
    EXPECT_EQ(order(rebuilt), "12");
}

TEST(EngineOrder, LoadOrderKeyTexts) {
    struct Case {
        int x, y, z;
        const char* text;
    };
    // Each key is x, then y and z as six decimal places each, with trailing zeros dropped. For
    // example, 150, 20, 5 gives 150 with 000020 then 000005, and 12000, 500, 0 gives 12000.000500,
    // cut to 12000.0005.
    for (const Case& c : {Case{150, 20, 5, "150.000020000005"}, Case{12000, 500, 0, "12000.0005"},
                          Case{12000, 0, 700, "12000.0000000007"},
                          // 15 significant digits: z keeps three digits with a
                          // six-digit x, four with a five-digit x
                          Case{123456, 123456, 123456, "123456.123456123"},
                          Case{12345, 0, 123456, "12345.0000001235"}, Case{0, 0, 0, "0"}})
        EXPECT_EQ(worktables::loadOrderKeyText(c.x, c.y, c.z), c.text) << c.x;
}

TEST(EngineOrder, BlocksIntoLoadOrder) {
    // Row 0 stays a default Block; the blocks from row 1 carry quantities 1, 2, 3 so their order
    // can be read after sorting.
    auto blocksWithKeys = [](std::initializer_list<const char*> keys) {
        std::vector<Block> b(1);
        long long q = 1;
        for (const char* k : keys) {
            Block x;
            x.keyText = k;
            x.qty = q++;
            b.push_back(x);
        }
        return b;
    };
    auto qtys = [](const std::vector<Block>& b) {
        std::string s;
        for (size_t i = 1; i < b.size(); ++i) s += std::to_string(b[i].qty);
        return s;
    };
    auto b = blocksWithKeys({"2", "2", "1"});
    int passes = 0;
    // The callback runs once for each block and gets the total each time: three calls for three
    // blocks.
    loadOrderSort(b, 3, [&](int, int total) {
        ++passes;
        EXPECT_EQ(total, 3);
    });
    EXPECT_EQ(qtys(b), "321");  // the equal keys end reversed
    EXPECT_EQ(passes, 3);
    b = blocksWithKeys({"2", "1", "2"});
    loadOrderSort(b, 3);
    // Here the tied keys "2" in rows 1 and 3 keep their order around key "1", giving quantities 2,
    // 1, 3.
    EXPECT_EQ(qtys(b), "213");
    // Keys compare as numbers: as text, "1E-9" would sort after the 12000 keys, yet 0, 1E-9,
    // 12000.0000000007 and 12000.0005 give quantities 4, 3, 2, 1.
    b = blocksWithKeys({"12000.0005", "12000.0000000007", "1E-9", "0"});
    loadOrderSort(b, 4);
    EXPECT_EQ(qtys(b), "4321");
    b = blocksWithKeys({});
    // With no blocks only row 0 remains and nothing is sorted.
    loadOrderSort(b, 0);
    EXPECT_EQ(b.size(), 1u);
}

TEST(EngineOrder, FiloOrderOfFreeSpaces) {
    // Row 0 is left unfilled, and rows from the start index 2 are reordered; a space with output
    // "12" counts as used, and the used one is still found at row 4 after the sort.
    std::vector<FreeSpace> s(6);
    auto keyed = [](const char* k, bool used) {
        FreeSpace f = spaceAt(0, 0, 0, 100, 100, 100);
        f.setPrioText(k);
        if (used) f.output = "12";
        return f;
    };
    s[1] = keyed("9", true);
    s[2] = keyed("5", false);
    s[3] = keyed("0", false);
    s[4] = keyed("1", true);
    s[5] = keyed("4", false);
    sortFilo(s, 2);
    EXPECT_EQ(spacePrioText(s[2]), "4");
    EXPECT_EQ(spacePrioText(s[3]), "0");
    EXPECT_EQ(s[4].output, "12");
    EXPECT_EQ(spacePrioText(s[5]), "5");
    // A space without a key gets the key of its origin before it is compared.
    std::vector<FreeSpace> t(3);
    t[1] = spaceAt(500, 0, 0, 100, 100, 100);
    t[1].prio = FreeSpace::Prio::Empty;
    t[2] = spaceAt(100, 0, 0, 100, 100, 100);
    t[2].prio = FreeSpace::Prio::Empty;
    // Both spaces take their x as key, 500 and 100, and come out in rising order from row 1.
    sortFilo(t, 1);
    EXPECT_EQ(spacePrioText(t[1]), "100");
    EXPECT_EQ(spacePrioText(t[2]), "500");
}
