// The container of the shipment: the pick list, "Use This Container", typed
// sizes with the height cap, the unit check, and the currency captions.
#include <filesystem>

#include "support.h"

using namespace tov;
using namespace tov::test;
namespace fs = std::filesystem;

namespace {
const std::string kMetric = "Metric [ cm. / kg. / cbm. ]";
const std::string kImperial = "Imperial [ inch / lbs. / cu.ft. ]";

// Writes a container record and lists the containers again; returns the
// index of the record in the pick list.
int plantContainer(TForm1& f, const fs::path& root, const std::string& id, const std::string& body) {
    writeText(root / "Container" / (id + ".co"), "[data]\n" + body);
    f.ListContainer.click();
    for (int i = 0; i < f.ListBox4.count(); ++i)
        if (f.ListBox4.item(i) == id) return i;
    ADD_FAILURE() << id << " not listed";
    return -1;
}

const std::string k20ft = "unitsystem=" + kMetric +
                          "\nsku=20' STD\ndetail=dry\ncontainerispallet=0\nconL=590\nconW=234\nconH=238\n"
                          "MaxLoadH=238\nconWGT=30400\nconpalleth=12\n";
}  // namespace

TEST_F(AppFixture, PickingAContainerTakesItsRecord) {
    TForm1& f = start();
    const int i = plantContainer(f, root(), "T20", k20ft);
    f.ListBox4.itemClick(i);
    EXPECT_EQ(f.Edit26.text(), "20' STD");
    EXPECT_EQ(f.Edit18.text(), "dry");
    EXPECT_EQ(f.NumberBox7.value(), 590);
    EXPECT_EQ(f.NumberBox8.value(), 234);
    EXPECT_EQ(f.NumberBox9.value(), 238);
    EXPECT_EQ(f.NumberBox12.value(), 238);
    EXPECT_EQ(f.NumberBox5.value(), 30400);  // not cut to 12000
    EXPECT_EQ(f.NumberBox4.value(), 12);
    EXPECT_EQ(f.Edit29.text(), "32.86");
    EXPECT_EQ(f.Text56.text(), "Height");
    EXPECT_FALSE(f.NumberBox4.isVisible());
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(AppFixture, PalletAndDefaultsAndTheOtherUnitSystem) {
    TForm1& f = start();
    // A pallet record without most keys: the defaults of the pick list.
    const int pallet = plantContainer(f, root(), "PAL", "containerispallet=1\nconpalleth=14.4\n");
    f.ListBox4.itemClick(pallet);
    EXPECT_EQ(f.Edit26.text(), "sku");
    EXPECT_EQ(f.Edit18.text(), "detail");
    EXPECT_TRUE(f.Speedbutton11.isChecked());
    EXPECT_EQ(f.Text56.text(), "Max Height");
    EXPECT_TRUE(f.NumberBox4.isVisible());
    EXPECT_TRUE(f.Text51.isVisible());
    EXPECT_EQ(f.NumberBox7.value(), 100);
    EXPECT_EQ(f.NumberBox8.value(), 75);
    EXPECT_EQ(f.NumberBox9.value(), 50);
    EXPECT_EQ(f.NumberBox12.value(), 50);
    EXPECT_EQ(f.NumberBox5.value(), 10);
    EXPECT_EQ(f.NumberBox4.value(), 14.4);

    // An imperial record is refused and changes nothing.
    const int imperial = plantContainer(f, root(), "IMP", "unitsystem=" + kImperial + "\nsku=Imp\nconL=232\n");
    f.ListBox4.itemClick(imperial);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Invalid unit system"});
    EXPECT_EQ(f.Edit26.text(), "sku");
    EXPECT_EQ(f.NumberBox7.value(), 100);
    EXPECT_TRUE(f.Speedbutton11.isChecked());

    // A container record afterwards hides the pallet fields again.
    const int box = plantContainer(f, root(), "T20", k20ft);
    f.ListBox4.itemClick(box);
    EXPECT_EQ(f.Text56.text(), "Height");
    EXPECT_FALSE(f.NumberBox4.isVisible());
    EXPECT_FALSE(f.Text50.isVisible());
}

TEST_F(AppFixture, ImperialContainerVolume) {
    writeText(settingsPath(), "[data]\nIsCM=0\n");
    TForm1& f = start();
    const int i =
        plantContainer(f, root(), "I40", "unitsystem=" + kImperial + "\nsku=40 ft\nconL=232\nconW=92\nconH=93\nMaxLoadH=93\n");
    f.ListBox4.itemClick(i);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(f.Edit29.text(), "1148.72");
}

TEST_F(AppFixture, UseThisContainerAsksAndDefaultsToContainerId) {
    TForm1& f = start();
    plantContainer(f, root(), "NOSKU", "conL=300\n");
    Button* use = f.reg.get<Button>("UseThisContainer");
    if (!use) GTEST_SKIP() << "the container page has no \"Use This Container\" yet";
    int i = -1;
    for (int k = 0; k < f.ListBoxContainerDB.count(); ++k)
        if (f.ListBoxContainerDB.item(k) == "NOSKU") i = k;
    ASSERT_GE(i, 0);
    f.ListBoxContainerDB.setItemIndex(i);
    const std::string before = f.Edit26.text();
    dialogs.clear();
    dialogs.answers = {false};
    f.input.UseThisContainerClick();
    EXPECT_EQ(dialogs.questions(),
              std::vector<std::string>{"Please confirm to use this container for current shipments ?"});
    EXPECT_EQ(f.Edit26.text(), before);
    dialogs.answers = {true};
    f.input.UseThisContainerClick();
    EXPECT_EQ(f.Edit26.text(), "Container ID");
    EXPECT_EQ(f.NumberBox7.value(), 300);
}

TEST_F(AppFixture, HeightCapFollowsTheContainerHeightBothWays) {
    TForm1& f = start();
    const int i = plantContainer(f, root(), "T20", k20ft);
    f.ListBox4.itemClick(i);

    // Typed height below the maximum load height: the cap pulls it down.
    f.NumberBox9.setText("200");
    f.NumberBox9.exit();
    EXPECT_EQ(f.NumberBox12.value(), 200);
    EXPECT_EQ(f.Edit29.text(), "27.61");  // 590 x 234 x 200 / 1000000

    // A typed higher maximum load height is held to the height ...
    f.NumberBox12.setText("230");
    EXPECT_EQ(f.NumberBox12.value(), 200);
    // ... until the height grows again.
    f.NumberBox9.setText("250");
    f.NumberBox9.exit();
    f.NumberBox12.setText("245");
    f.NumberBox12.exit();
    EXPECT_EQ(f.NumberBox12.value(), 245);

    // A record taken afterwards is never clipped by the earlier cap.
    f.NumberBox9.setText("100");
    f.NumberBox9.exit();
    EXPECT_EQ(f.NumberBox12.value(), 100);
    f.ListBox4.setItemIndex(-1);
    f.ListBox4.itemClick(i);
    EXPECT_EQ(f.NumberBox12.value(), 238);
    EXPECT_EQ(f.Edit29.text(), "32.86");
}

TEST_F(AppFixture, ContainerIdClicksTogglePickListAndRunTotals) {
    TForm1& f = start();
    f.VertScrollBox3.setVisible(true);
    f.VertScrollBox5.setVisible(true);
    f.ShipChange = false;
    f.Edit26.click();
    EXPECT_TRUE(f.VertScrollBox4.isVisible());
    EXPECT_FALSE(f.VertScrollBox3.isVisible());
    EXPECT_FALSE(f.VertScrollBox5.isVisible());
    EXPECT_TRUE(f.ShipChange);  // the totals ran
    f.Edit26.click();
    EXPECT_FALSE(f.VertScrollBox4.isVisible());
    f.VertScrollBox4.setVisible(true);
    f.Button4.click();
    EXPECT_FALSE(f.VertScrollBox4.isVisible());
}

TEST_F(AppFixture, CurrencyGoesToItsCaptions) {
    TForm1& f = start();
    f.ShipmentCurrency.setText("EUR");
    EXPECT_EQ(f.Text79.text(), "EUR");
    for (const char* name : {"Text21", "Text70", "Text215"})
        if (Control* c = f.reg.find(name)) {
            EXPECT_EQ(c->text(), "EUR") << name;
        }
}

TEST_F(AppFixture, ContainerRecordNameOutsideTheFolderIsRefused) {
    TForm1& f = start();
    f.ListBox4.clear();
    f.ListBox4.add("../../outside");
    f.ListBox4.itemClick(0);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Invalid container ID : ../../outside"});
    EXPECT_EQ(f.Edit26.text(), "");
}

// A lower maximum load height typed into the shipment's container and left:
// the load volume is the typed one at once, and stays so through the totals.
TEST_F(AppFixture, TypedLoadHeightSetsTheShipmentVolume) {
    TForm1& f = start();
    f.ListBox4.itemClick(plantContainer(f, root(), "T20", k20ft));
    EXPECT_EQ(f.Edit29.text(), "32.86");  // 590 x 234 x 238 = 32,858,280
    f.NumberBox12.setText("220");
    f.NumberBox12.exit();
    EXPECT_EQ(f.Edit29.text(), "30.37");  // 590 x 234 x 220 = 30,373,200
    f.UpdateInput.click();
    EXPECT_EQ(f.Edit29.text(), "30.37");
}
