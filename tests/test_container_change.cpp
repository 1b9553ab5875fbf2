// A computed load belongs to the loading space it was placed in: changing
// that space through the container fields drops the load, a save then keeps
// no load, and a file whose container fields do not hold its load opens
// without it.
#include <functional>

#include "support.h"

using namespace tov;
using namespace tov::test;
namespace fs = std::filesystem;

namespace {

const std::string kMetric = "Metric [ cm. / kg. / cbm. ]";

class ContainerChange : public AppFixture {
protected:
    ContainerChange() : f(start()) {
        plant("T20", "sku=20' STD\ncontainerispallet=0\nconL=590\nconW=234\nconH=238\nMaxLoadH=238\n"
                     "conWGT=30400\nconpalleth=12\n");
        plant("PAL", "sku=EURO\ncontainerispallet=1\nconL=120\nconW=80\nconH=150\nMaxLoadH=150\n"
                     "conWGT=1000\nconpalleth=15\n");
        f.ListContainer.click();
    }

    void plant(const std::string& id, const std::string& keys) {
        writeText(root() / "Container" / (id + ".co"), "[data]\nunitsystem=" + kMetric + "\n" + keys);
    }
    void pick(const std::string& id) {
        for (int i = 0; i < f.ListBox4.count(); ++i)
            if (f.ListBox4.item(i) == id) f.ListBox4.itemClick(i);
    }
    // Typed into a field, then the field is left.
    void type(NumberBox& field, const std::string& text) {
        field.setText(text);
        field.exit();
    }
    // A blank shipment in the container record `id`: two lines of 30 x 20 x
    // 10 cm boxes typed in (6 and 4 pieces) and calculated; all of them fit.
    void calculateIn(const std::string& id) {
        f.ClearNewShipment.click();
        dialogs.inputs.clear();
        pick(id);
        dialogs.inputs.push_back("2");
        f.DirectInput.click();
        f.StringCargoInputList.editCell(4, 0, "6");
        f.StringCargoInputList.editCell(4, 1, "4");
        f.Edit35.setText("JOB");
        f.Button1.click();
        ASSERT_TRUE(f.LoadOK);
        ASSERT_TRUE(f.ButtonOutput.isVisible());
        ASSERT_EQ(f.ToTalLoaded, 10);
    }
    void open(const std::string& name) {
        f.ListShipment.setVisible(true);
        f.ListShipment.click();
        for (int i = 0; i < f.ListBoxShipmentDB.count(); ++i)
            if (f.ListBoxShipmentDB.item(i) == name) f.ListBoxShipmentDB.itemClick(i);
        ASSERT_EQ(f.ListBoxShipmentDB.selectedText(), name);
        dialogs.clear();
        f.ButtonOpenShipment.click();
    }

    TForm1& f;
};

}  // namespace

// After CALCULATE each change of the loading space hides "Output" and drops
// the load, and the shipment saved then reopens without a load. Typing the
// value a field already holds, or picking the same record again, keeps it.
// A record taken on the container database page while the load is on screen
// takes it off the screen.
TEST_F(ContainerChange, ChangingTheLoadingSpaceDropsTheLoad) {
    struct Case {
        const char* name;
        const char* record;
        std::function<void()> change;
        bool keeps;
        bool fromDatabase = false;  // the load stays on screen meanwhile
    };
    const Case cases[] = {
        {"length", "T20", [&] { type(f.NumberBox7, "600"); }, false},
        {"width", "T20", [&] { type(f.NumberBox8, "200"); }, false},
        {"height", "T20", [&] { type(f.NumberBox9, "250"); }, false},
        {"maximum load height", "T20", [&] { type(f.NumberBox12, "200"); }, false},
        {"pallet switch", "T20", [&] { f.Speedbutton11.click(); }, false},
        {"pallet height", "PAL", [&] { type(f.NumberBox4, "20"); }, false},
        {"the length it holds", "T20", [&] { type(f.NumberBox7, "590"); }, true},
        {"the same record", "T20", [&] { pick("T20"); }, true},
        {"another record from the database page", "T20",
         [&] {
             f.TabControl3.setActiveTab(f.TabContainerDatabase);
             for (int i = 0; i < f.ListBoxContainerDB.count(); ++i)
                 if (f.ListBoxContainerDB.item(i) == "PAL") f.ListBoxContainerDB.itemClick(i);
             dialogs.answers = {true};
             f.UseThisContainer.click();
             f.TabControl3.setActiveTab(f.TabShipment);
         },
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calculateIn(c.record);
        ASSERT_TRUE(f.PanelLoadPlan.isVisible());
        if (!c.fromDatabase) f.ButtonInput.click();
        c.change();
        EXPECT_EQ(f.LoadOK, c.keeps);
        EXPECT_EQ(f.ButtonOutput.isVisible(), c.keeps);
        EXPECT_FALSE(f.PanelLoadPlan.isVisible());
        EXPECT_TRUE(f.PanelInput.isVisible());
        if (c.keeps) {
            f.ButtonOutput.click();
            EXPECT_EQ(f.Edit5.text(), "0.18");
            continue;
        }

        dialogs.inputs.push_back(std::string("changed ") + c.name);
        f.ButtonSaveAs.click();
        open(std::string("changed ") + c.name);
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages()[0];
        EXPECT_FALSE(f.LoadOK);
        EXPECT_FALSE(f.ButtonOutput.isVisible());
        EXPECT_EQ(f.Totitems, 2);
        EXPECT_LE(f.NumberBox12.value(), f.NumberBox9.value());
    }
}

// "Output" shows a load only in the loading space it was computed for; a
// load that no longer matches its space (the fields' own changes drop it
// first, so only a state set from elsewhere gets here) is dropped with a
// word, never shown as more than full.
TEST_F(ContainerChange, OutputRefusesALoadOfAnotherSpaceAndSaysSo) {
    calculateIn("T20");
    f.ButtonInput.click();
    f.ConPallet = true;  // as if the load had been placed on a pallet
    dialogs.clear();
    f.ButtonOutput.click();
    EXPECT_FALSE(f.LoadOK);
    EXPECT_FALSE(f.ButtonOutput.isVisible());
    EXPECT_FALSE(f.PanelLoadPlan.isVisible());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0], "The computed load can not be shown: it was calculated for a pallet, and the "
                                     "loading space is a container.");
}

// A file whose container fields were edited by hand after its load was
// computed opens without the load and says why, once; the same file as saved
// opens with its load.
TEST_F(ContainerChange, AnOpenWhoseContainerDoesNotHoldItsLoadDropsIt) {
    calculateIn("T20");
    dialogs.inputs.push_back("BOOKED");
    f.ButtonSaveAs.click();
    const fs::path file = root() / "Shipment" / "BOOKED.tvs";
    const std::string saved = readText(file);

    open("BOOKED");
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages()[0];
    EXPECT_TRUE(f.LoadOK);
    EXPECT_TRUE(f.ButtonOutput.isVisible());

    struct Case {
        const char* name;
        const char* from;
        const char* to;
        const char* container;
    };
    const Case cases[] = {
        {"shorter", "conL=590\n", "conL=400\n", "400.00 x 234.00 x 238.00 (height 238.00)"},
        {"lower load height", "MaxLoadH=238\n", "MaxLoadH=100\n", "590.00 x 234.00 x 100.00 (height 238.00)"},
        // A load height above the height is bounded by the height, as the editor bounds it.
        {"lower height", "conH=238\n", "conH=200\n", "590.00 x 234.00 x 200.00 (height 200.00)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string edited = saved;
        const size_t at = edited.find(c.from);
        ASSERT_NE(at, std::string::npos);
        edited.replace(at, std::string(c.from).size(), c.to);
        writeText(root() / "Shipment" / (std::string(c.name) + ".tvs"), edited);
        open(c.name);
        EXPECT_EQ(dialogs.messages(),
                  std::vector<std::string>{"The computed load of this file can not be shown: it was calculated for "
                                           "the loading space 590.00 x 234.00 x 238.00 (height 238.00), and the "
                                           "container is " +
                                           std::string(c.container) + ".\rThe shipment is opened without it."});
        EXPECT_FALSE(f.LoadOK);
        EXPECT_FALSE(f.ButtonOutput.isVisible());
        EXPECT_EQ(f.Totitems, 2);
        EXPECT_LE(f.NumberBox12.value(), f.NumberBox9.value());
    }

    // A pallet mark that does not match the load's.
    std::string edited = saved;
    edited.replace(edited.find("containerispallet=0\n"), 20, "containerispallet=1\n");
    writeText(root() / "Shipment" / "pallet.tvs", edited);
    open("pallet");
    EXPECT_EQ(dialogs.messages(),
              std::vector<std::string>{"The computed load of this file can not be shown: it was calculated for a "
                                       "container, and the loading space is a pallet.\rThe shipment is opened "
                                       "without it."});
    EXPECT_FALSE(f.ButtonOutput.isVisible());
}
