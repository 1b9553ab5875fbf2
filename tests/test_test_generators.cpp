// The hidden test generators: random cargo records, random editor values
// and loading a named cargo record.
#include <deque>
#include <filesystem>

#include "platform/inifile.h"
#include "support.h"

using namespace tov;
using namespace tov::test;
namespace fs = std::filesystem;

namespace {
// The exact unit-system text compared against the written files; its spacing matters.
const std::string kMetric = "Metric [ cm. / kg. / cbm. ]";


class GeneratorsTest : public AppFixture {
protected:
    // The settings must be written before start() for IsCM=1 to take effect when the form starts.
    TForm1& startMetric() {
        writeText(settingsPath(), "[data]\nIsCM=1\n");
        return start();
    }
    fs::path cargoDir() const { return root() / "Cargo"; }
    // The application takes ownership through setRandom. The returned reference lets a test fill
    // values, which are consumed in order, before clicking a generator.
    ScriptedRandom& scriptRandom() {
        auto r = std::make_unique<ScriptedRandom>();
        ScriptedRandom& ref = *r;
        application.setRandom(std::move(r));
        return ref;
    }
};
}  // namespace

TEST_F(GeneratorsTest, ControlsAreHidden) {
    TForm1& f = startMetric();
    for (Control* c : std::initializer_list<Control*>{&f.Button2, &f.Button3, &f.ButtonTest, &f.Button6, &f.Edit10})
        EXPECT_FALSE(c->isVisible()) << c->name();
}

TEST_F(GeneratorsTest, TwentyRandomRecordsWithFullKeySet) {
    TForm1& f = startMetric();
    const int before = f.ListBoxCargoDB.count();
    ScriptedRandom& r = scriptRandom();
    // First record: L 42+8, W 30+10, H 11+9; pack 3+1; N.W. (7+1) x 1.25 = 10;
    // G.W. 10 + (1+1) x 1.25 = 12.5; colour FF123456.
    // Second record: L 2+8 = 10 below W 50+10 = 60, so the two swap; H 0+9.
    r.values = {42, 30, 11, 3, 7, 1, 0x123456, 2, 50, 0, 0, 0, 0, 0};
    f.Button2.click();

    EXPECT_TRUE(dialogs.questions().empty());
    // Twenty records are added in one click without any question dialog, and Edit24 shows the new
    // total.
    EXPECT_EQ(f.ListBoxCargoDB.count(), before + 20);
    EXPECT_EQ(f.Edit24.text(), std::to_string(before + 20));
    EXPECT_GE(indexOf(f.ListBox3, "50 x 40 x 20"), 0);
    EXPECT_GE(indexOf(f.ListBoxCargoDB, "60 x 10 x 9"), 0);

    // Each record is saved in the Cargo folder as its "L x W x H" name plus .cg, and that same
    // text is used as sku and detail.
    const fs::path first = cargoDir() / "50 x 40 x 20.cg";
    ASSERT_TRUE(fs::exists(first));
    IniFile ini(first.string());
    // The whole key set is present, including the keys whose values are not checked here.
    for (const char* key : {"unitsystem", "sku", "detail", "cargotype", "cargoL", "cargoW", "cargoH", "checkbox10",
                            "checkbox11", "checkbox12", "allowintersect", "cargoWGT", "maxstack", "pack",
                            "cargopalleth", "cargocolor", "CountryOfOrigin", "HsCodeCargo", "UnitCargo"})
        EXPECT_TRUE(ini.valueExists("data", key)) << key;
    EXPECT_EQ(ini.readString("data", "unitsystem", ""), kMetric);
    EXPECT_EQ(ini.readString("data", "sku", ""), "50 x 40 x 20");
    EXPECT_EQ(ini.readString("data", "detail", ""), "50 x 40 x 20");
    EXPECT_EQ(ini.readString("data", "cargotype", ""), "0");
    EXPECT_DOUBLE_EQ(ini.readFloat("data", "cargoL", 0), 50);
    EXPECT_DOUBLE_EQ(ini.readFloat("data", "cargoW", 0), 40);
    EXPECT_DOUBLE_EQ(ini.readFloat("data", "cargoH", 0), 20);
    EXPECT_DOUBLE_EQ(ini.readFloat("data", "cargoWGT", 0), 12.5);
    // Pack is 3 + 1 = 4.
    EXPECT_EQ(ini.readInteger("data", "pack", 0), 4);
    // FF123456 as a signed 32-bit number: 0xFF123456 - 2^32.
    EXPECT_EQ(ini.readString("data", "cargocolor", ""), "-15584170");

    IniFile second((cargoDir() / "60 x 10 x 9.cg").string());
    EXPECT_DOUBLE_EQ(second.readFloat("data", "cargoL", 0), 60);
    EXPECT_DOUBLE_EQ(second.readFloat("data", "cargoW", 0), 10);
    EXPECT_DOUBLE_EQ(second.readFloat("data", "cargoH", 0), 9);
}

TEST_F(GeneratorsTest, RandomEditorValues) {
    TForm1& f = startMetric();
    f.CargoNW.setValue(3);
    // CargoNW is set beforehand to show that the generator leaves it alone (still 3 at the end).
    ScriptedRandom& r = scriptRandom();
    // L 0+8 below W 20+10 swaps; H 54+9; pack 9+1; price (19+3) x 0.25;
    // G.W. (49+1) x 1.25.
    r.values = {0, 20, 54, 9, 19, 49};
    f.Button3.click();
    // L is 0 + 8 = 8 and W is 20 + 10 = 30. Since L is smaller, the two swap, giving L 30 and W 8.
    EXPECT_DOUBLE_EQ(f.CargoL.value(), 30);
    EXPECT_DOUBLE_EQ(f.CargoW.value(), 8);
    EXPECT_DOUBLE_EQ(f.CargoH.value(), 63);
    EXPECT_DOUBLE_EQ(f.Pack.value(), 10);
    // The price is (19 + 3) x 0.25 = 5.5, and the gross weight is (49 + 1) x 1.25 = 62.5.
    EXPECT_DOUBLE_EQ(f.UnitPrice.value(), 5.5);
    EXPECT_DOUBLE_EQ(f.CargoGW.value(), 62.5);
    EXPECT_DOUBLE_EQ(f.CargoNW.value(), 3);
}

TEST_F(GeneratorsTest, LoadsNamedRecordOrReportsItMissing) {
    TForm1& f = startMetric();
    // The double click fills Edit10 with the record name used below.
    f.cargoTools.Edit10DblClick();
    EXPECT_EQ(f.Edit10.text(), "30 x 51 x 23");
    // The path has no .cg extension; it is the record name under CargoDbPath.
    const std::string path = f.CargoDbPath + "/30 x 51 x 23";

    dialogs.clear();
    f.ButtonTest.click();
    // The message joins its text and the path with '\r'.
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"File not exist\r" + path});

    writeText(path, "[data]\nunitsystem=" + kMetric +
                        "\nsku=Probe\ndetail=Probe box\ncargotype=0\ncargoL=30\ncargoW=51\ncargoH=23\n"
                        "cargoWGT=7.5\npack=4\n");
    dialogs.clear();
    // Once the file exists, Button6 reports it and loads its fields into the editors.
    f.Button6.click();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"File exist\r" + path});
    EXPECT_EQ(f.Edit4.text(), "Probe");
    EXPECT_EQ(f.Edit21.text(), "Probe box");
    EXPECT_DOUBLE_EQ(f.CargoL.value(), 30);
    EXPECT_DOUBLE_EQ(f.CargoW.value(), 51);
    EXPECT_DOUBLE_EQ(f.CargoH.value(), 23);
    EXPECT_DOUBLE_EQ(f.CargoGW.value(), 7.5);
    EXPECT_DOUBLE_EQ(f.Pack.value(), 4);
}
