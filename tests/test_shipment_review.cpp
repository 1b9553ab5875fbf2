// The shipment file as the save writes it (keys, order, encodings) and the
// shipment list built from the files of the shipment folder.
#include <algorithm>
#include <sstream>

#include "support.h"

using namespace tov;
using namespace tov::test;

namespace {
// Builds prefix + number + suffix for each number from first to last, padding numbers below 10
// with a zero when twoDigits is set: numbered("SpinIV", 1, 7, "", true) gives SpinIV01 through
// SpinIV07. If first is greater than last, the result is empty.
std::vector<std::string> numbered(const std::string& prefix, int first, int last, const std::string& suffix = "",
                                  bool twoDigits = false) {
    std::vector<std::string> keys;
    for (int i = first; i <= last; ++i)
        keys.push_back(prefix + (twoDigits && i < 10 ? "0" : "") + std::to_string(i) + suffix);
    return keys;
}

// Every key of a shipment file in write order, for the given row counts of
// the seven tables.
std::vector<std::string> expectedKeys(const std::vector<std::pair<std::string, int>>& tables) {
    // The header keys come first and in this exact order. The test compares whole vectors, so any
    // reordering by the save fails it.
    std::vector<std::string> keys = {"filedate",   "unitsystem",   "ship1",        "ship2",
                                     "ship3",      "shipcurrency", "shipdate",     "currency",
                                     "cargopalleth", "containerid", "containerdes", "containerispallet",
                                     "conL",       "conW",         "conH",         "MaxLoadH",
                                     "conmaxwgt",  "conpalleth",   "nooverhang"};
    // Each table writes its rowcount key and then one key per row, numbered from 0. For example,
    // {"stringtopload", 2} adds stringtoploadrowcount, stringtopload-0 and stringtopload-1. The
    // tables appear in the order they are given.
    for (const auto& [prefix, rows] : tables) {
        keys.push_back(prefix + "rowcount");
        for (int r = 0; r < rows; ++r) keys.push_back(prefix + "-" + std::to_string(r));
    }
    for (const char* k : {"nooverh", "cargopallet", "conpallet", "sth", "stl", "stw", "mnw", "mnl", "mnh", "mainconh",
                          "maxst", "w", "l", "h", "cw", "cph", "conph", "wm", "lm", "hm", "MaxContainerWgt", "cww",
                          "cvol", "LoadOK", "tb1", "tb6", "tb8", "ULTM", "WLM", "FILOO", "PIT"})
        keys.push_back(k);
    auto add = [&](const std::vector<std::string>& more) { keys.insert(keys.end(), more.begin(), more.end()); };
    add(numbered("cust", 1, 14));
    add(numbered("RepShipper", 1, 14));
    add(numbered("RefData", 1, 22));
    // The RefData and RefDataSP groups follow the order the save writes them, not numeric order:
    // the data keys for 3 to 5 come before those for 1 and 2.
    add(numbered("RefData", 3, 14, "data"));
    add(numbered("RefDataSP", 3, 5, "data"));
    add(numbered("RefDataSP", 1, 2, "data"));
    add(numbered("RefDataSP", 1, 5));
    add(numbered("RepClCargo", 1, 7, "", true));
    add(numbered("SpinIV", 1, 7, "", true));
    add({"FCvalue", "ICvalue", "OCvalue", "FCText", "iFCText", "OFCText"});
    add(numbered("RepPKCargo", 1, 6, "", true));
    add(numbered("SpinPK", 1, 6, "", true));
    // The marks start at 0, so this adds thirteen keys, Shippingmark00 through Shippingmark12.
    add(numbered("Shippingmark", 0, 12, "", true));
    keys.push_back("ToTProductText");
    return keys;
}

// Matches on key plus '=', so a key never matches a longer key that shares its start ("nooverh"
// does not hit "nooverhang="). The first matching line wins. The "<missing>" result makes a failed
// expectation show that the key is absent rather than an empty value.
std::string valueOf(const std::vector<std::string>& lines, const std::string& key) {
    for (const std::string& l : lines)
        if (l.rfind(key + "=", 0) == 0) return l.substr(key.size() + 1);
    return "<missing>";
}
}  // namespace

TEST_F(AppFixture, ShipmentFileHoldsEveryKeyInOrder) {
    TForm1& f = start();
    // DirectInput takes the queued "2". The expected keys then hold two rows for cargolist and
    // stringcargoinputlist, and the input row starts with 2|Item-02.
    dialogs.inputs.push_back("2");
    f.DirectInput.click();
    f.AllowOverHang.setChecked(true);
    f.StringBestlist.setRowCount(0);
    f.StringGrid12.setRowCount(1);
    f.StringToploadd.setRowCount(2);
    f.StringToploadd.setCells(0, 0, "   85.30 % = 1.00 cbm  ");
    f.StringToploadd.setCells(0, 1, "");
    f.StringGridCIcargoList.setRowCount(1);
    f.StringGridPKcargoList.setRowCount(3);
    // Assigning the list replaces any unused answers, so the save prompt gets "job" and writes
    // job.tvs in the Shipment folder.
    dialogs.inputs = {std::string("job")};
    f.ButtonSaveShipment.click();

    const std::string text = readText(root() / "Shipment" / "job.tvs");
    // The file starts with the three UTF-8 BOM bytes and then the section header, which is why the
    // parsing below skips three characters.
    ASSERT_EQ(text.rfind("\xEF\xBB\xBF[data]\n", 0), 0u);
    // Guards substr(size - 2) against a file shorter than two characters.
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\n\n");  // one empty line closes the section
    EXPECT_EQ(text.find('\r'), std::string::npos);

    std::vector<std::string> lines;
    // Drops the BOM. getline splits on '\n', and empty lines and the header are skipped, so only
    // key=value lines remain.
    std::istringstream in(text.substr(3));
    for (std::string l; std::getline(in, l);)
        if (!l.empty() && l != "[data]") lines.push_back(l);
    std::vector<std::string> keys;
    // A line without '=' keeps its whole text as the key, because find returns npos.
    for (const std::string& l : lines) keys.push_back(l.substr(0, l.find('=')));
    EXPECT_EQ(keys, expectedKeys({{"stringbestlist", 0},
                                  {"stringgrid12", 1},
                                  {"stringtopload", 2},
                                  {"cargolist", 2},
                                  {"stringcargoinputlist", 2},
                                  {"stringgridcicargolist", 1},
                                  {"stringgridpkcargolist", 3}}));

    EXPECT_EQ(valueOf(lines, "nooverhang"), "1");  // checked = overhang allowed
    EXPECT_EQ(valueOf(lines, "stringbestlistrowcount"), "0");
    // Leading blanks of a row go, blanks inside and at the end stay; an
    // empty one-column row is a lone separator.
    EXPECT_EQ(valueOf(lines, "stringtopload-0"), "85.30 % = 1.00 cbm  |");
    EXPECT_EQ(valueOf(lines, "stringtopload-1"), "|");
    // A 12-column input row holds twelve separators.
    const std::string inputRow = valueOf(lines, "stringcargoinputlist-1");
    // Every cell is followed by one separator, as the lone "|" of an empty one-column row shows,
    // so twelve columns give twelve.
    EXPECT_EQ(std::count(inputRow.begin(), inputRow.end(), '|'), 12);
    EXPECT_EQ(inputRow.rfind("2|Item-02|Description-02|0|0|", 0), 0u) << inputRow;
}

// A.tvs, b.tvs and x/d.tvs are listed, the last by its relative path without extension. c.TVS,
// .tvs and e.tvs.bak are not. The listing order is not checked, hence the sort.
TEST_F(AppFixture, ShipmentListShowsEveryNamedShipmentFile) {
    TForm1& f = start();
    const auto folder = root() / "Shipment";
    for (const char* name : {"A.tvs", "b.tvs", "x/d.tvs", "c.TVS", ".tvs", "e.tvs.bak"}) writeText(folder / name, "[data]\n");
    f.ListShipment.click();
    std::vector<std::string> items;
    for (int i = 0; i < f.ListBoxShipmentDB.count(); ++i) items.push_back(f.ListBoxShipmentDB.item(i));
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items, (std::vector<std::string>{"A", "b", "x/d"}));
    // Edit25 holds the number of listed shipments.
    EXPECT_EQ(f.Edit25.text(), "3");

    // A one-character job name saved now is listed again by the next listing.
    dialogs.inputs = {std::string("Z")};
    // The save adds the new name to the count at once (3 to 4). Listing again keeps 4, so Z.tvs is
    // found but not counted twice.
    f.ButtonSaveShipment.click();
    EXPECT_EQ(f.Edit25.text(), "4");
    f.ListShipment.click();
    EXPECT_EQ(f.Edit25.text(), "4");
}
