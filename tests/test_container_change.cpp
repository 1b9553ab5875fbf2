// A computed load belongs to the loading space it was placed in: changing
// that space through the container fields drops the load, a save then keeps
// no load, and a file whose container fields do not hold its load opens
// without it.
#include <functional>

#include "files/row_text.h"
#include "platform/inifile.h"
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
        // T20 with a lower weight capacity; a pallet on a deck of 90 cm.
        plant("T20L", "sku=20' LIGHT\ncontainerispallet=0\nconL=590\nconW=234\nconH=238\nMaxLoadH=238\n"
                      "conWGT=100\nconpalleth=12\n");
        plant("PAL90", "sku=SKID\ncontainerispallet=1\nconL=120\nconW=80\nconH=150\nMaxLoadH=150\n"
                       "conWGT=1000\nconpalleth=90\n");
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
    // 10 cm boxes of 20 kg typed in (6 and 4 pieces) and calculated, after
    // `before`; all of them fit.
    void calculateIn(const std::string& id, const std::function<void()>& before = {}) {
        f.ClearNewShipment.click();
        dialogs.inputs.clear();
        pick(id);
        dialogs.inputs.push_back("2");
        f.DirectInput.click();
        f.StringCargoInputList.editCell(4, 0, "6");
        f.StringCargoInputList.editCell(4, 1, "4");
        f.Edit35.setText("JOB");
        if (before) before();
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
    // A record looked at on the container database page (its editor takes
    // it), then back to the shipment.
    void lookAt(const std::string& id) {
        f.TabControl3.setActiveTab(f.TabContainerDatabase);
        for (int i = 0; i < f.ListBoxContainerDB.count(); ++i)
            if (f.ListBoxContainerDB.item(i) == id) f.ListBoxContainerDB.itemClick(i);
        f.TabControl3.setActiveTab(f.TabShipment);
    }
    // Every line holds no loaded piece and its whole quantity left: in the
    // lines, in the input table and, when given, in the saved file.
    void expectNothingLoaded(const fs::path& file = {}) {
        for (int r = 0; r < f.Totitems; ++r) {
            SCOPED_TRACE("line " + std::to_string(r + 1));
            const std::string qty = f.CargoList.cells(1, r);
            EXPECT_EQ(f.CargoList.cells(2, r), "0");
            EXPECT_EQ(f.CargoList.cells(3, r), qty);
            EXPECT_EQ(f.StringCargoInputList.cells(5, r), "0");
            EXPECT_EQ(f.StringCargoInputList.cells(6, r), qty);
            if (file.empty()) continue;
            const IniFile saved(file.string());
            const auto line = decodeRowText(saved.readString("data", "cargolist-" + std::to_string(r), ""));
            const auto input =
                decodeRowText(saved.readString("data", "stringcargoinputlist-" + std::to_string(r), ""));
            ASSERT_GE(line.size(), 4u);
            ASSERT_GE(input.size(), 7u);
            EXPECT_EQ(line[1], qty);
            EXPECT_EQ(line[2], "0");
            EXPECT_EQ(line[3], qty);
            EXPECT_EQ(input[5], "0");
            EXPECT_EQ(input[6], qty);
        }
    }

    TForm1& f;
};

}  // namespace

// After CALCULATE each change of the loading space (the weight capacity
// too) or of the lines hides "Output" and drops the load: every line then
// holds nothing loaded and its whole quantity left, the save writes so, and
// the shipment reopens without a load and without a word. Typing the value
// a field already holds, or picking the same record again, keeps it. A
// record taken on the container database page while the load is on screen
// takes it off the screen.
TEST_F(ContainerChange, ChangingTheLoadingSpaceOrTheLinesDropsTheLoad) {
    struct Case {
        const char* name;
        const char* record;
        std::function<void()> change;
        bool keeps;
        bool fromDatabase = false;  // the load stays on screen meanwhile
        int lines = 2;              // after the change
    };
    const Case cases[] = {
        {"length", "T20", [&] { type(f.NumberBox7, "600"); }, false},
        {"width", "T20", [&] { type(f.NumberBox8, "200"); }, false},
        {"height", "T20", [&] { type(f.NumberBox9, "250"); }, false},
        {"maximum load height", "T20", [&] { type(f.NumberBox12, "200"); }, false},
        {"pallet switch", "T20", [&] { f.Speedbutton11.click(); }, false},
        {"pallet height", "PAL", [&] { type(f.NumberBox4, "20"); }, false},
        {"weight capacity", "T20", [&] { type(f.NumberBox5, "100"); }, false},
        {"a record of another weight capacity", "T20", [&] { pick("T20L"); }, false},
        {"a quantity", "T20", [&] { f.StringCargoInputList.editCell(4, 0, "5"); }, false},
        {"a deleted line", "T20",
         [&] {
             f.StringCargoInputList.selectCell(0, 0);
             dialogs.answers = {true};
             f.Button23.click();
         },
         false, false, 1},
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
            EXPECT_EQ(f.StringCargoInputList.cells(5, 0), "6");
            f.ButtonOutput.click();
            EXPECT_EQ(f.Edit5.text(), "0.18");
            continue;
        }
        ASSERT_EQ(f.Totitems, c.lines);
        expectNothingLoaded();

        const std::string name = std::string("changed ") + c.name;
        dialogs.inputs.push_back(name);
        f.ButtonSaveAs.click();
        const fs::path file = root() / "Shipment" / (name + ".tvs");
        EXPECT_NE(readText(file).find("\nLoadOK=0\n"), std::string::npos);
        expectNothingLoaded(file);
        open(name);
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages()[0];
        EXPECT_FALSE(f.LoadOK);
        EXPECT_FALSE(f.ButtonOutput.isVisible());
        EXPECT_FALSE(f.ShipChange);
        EXPECT_EQ(f.Totitems, c.lines);
        expectNothingLoaded();
        EXPECT_LE(f.NumberBox12.value(), f.NumberBox9.value());
    }
}

// "Output" shows a load only in the loading space it was computed for; a
// load that no longer matches its space (the fields' own changes drop it
// first, so only a state set from elsewhere gets here) is dropped with a
// word, never shown as more than full, and leaves no line loaded.
TEST_F(ContainerChange, OutputRefusesALoadOfAnotherSpaceAndSaysSo) {
    struct Case {
        const char* name;
        const char* record;
        std::function<void()> change;
        const char* why;
    };
    const Case cases[] = {
        {"pallet mark", "T20", [&] { f.ConPallet = true; },
         "it was calculated for a pallet, and the loading space is a container"},
        {"deck", "PAL", [&] { f.CONPH = 9000; },
         "it was calculated for a pallet height of 90.00, and the pallet height is 15.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calculateIn(c.record);
        f.ButtonInput.click();
        c.change();  // as if the load had been placed so
        dialogs.clear();
        f.ButtonOutput.click();
        EXPECT_FALSE(f.LoadOK);
        EXPECT_FALSE(f.ButtonOutput.isVisible());
        EXPECT_FALSE(f.PanelLoadPlan.isVisible());
        EXPECT_EQ(dialogs.messages(),
                  std::vector<std::string>{"The computed load can not be shown: " + std::string(c.why) + "."});
        expectNothingLoaded();
    }
}

// A file whose container fields were edited by hand after its load was
// computed opens without the load and says why, once; the same file as saved
// opens with its load.
TEST_F(ContainerChange, AnOpenWhoseContainerDoesNotHoldItsLoadDropsIt) {
    // 200 kg loaded under the weight limit.
    calculateIn("T20", [&] { f.Wgtlmt.setChecked(true); });
    dialogs.inputs.push_back("BOOKED");
    f.ButtonSaveAs.click();
    const fs::path file = root() / "Shipment" / "BOOKED.tvs";
    const std::string saved = readText(file);

    open("BOOKED");
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages()[0];
    EXPECT_TRUE(f.LoadOK);
    EXPECT_TRUE(f.ButtonOutput.isVisible());

    const std::string space = "it was calculated for the loading space 590.00 x 234.00 x 238.00 (height 238.00), "
                              "and the container is ";
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        std::string why;  // empty: the load opens
    };
    const Case cases[] = {
        {"shorter", "conL=590\n", "conL=400\n", space + "400.00 x 234.00 x 238.00 (height 238.00)"},
        {"lower load height", "MaxLoadH=238\n", "MaxLoadH=100\n", space + "590.00 x 234.00 x 100.00 (height 238.00)"},
        // A load height above the height is bounded by the height, as the editor bounds it.
        {"lower height", "conH=238\n", "conH=200\n", space + "590.00 x 234.00 x 200.00 (height 200.00)"},
        // Weighed against a capacity it was not cut to.
        {"lower weight capacity", "conmaxwgt=30400\n", "conmaxwgt=100\n",
         "it was calculated with the weight limit, and its gross weight of 200.00 is above the weight capacity of "
         "100.00"},
        {"weight capacity it fills", "conmaxwgt=30400\n", "conmaxwgt=200\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string edited = saved;
        const size_t at = edited.find(c.from);
        ASSERT_NE(at, std::string::npos);
        edited.replace(at, std::string(c.from).size(), c.to);
        writeText(root() / "Shipment" / (std::string(c.name) + ".tvs"), edited);
        open(c.name);
        EXPECT_EQ(f.Totitems, 2);
        EXPECT_LE(f.NumberBox12.value(), f.NumberBox9.value());
        if (c.why.empty()) {
            EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages()[0];
            EXPECT_TRUE(f.ButtonOutput.isVisible());
            f.ButtonOutput.click();
            EXPECT_EQ(f.Edit15.text(), "100.00");
            continue;
        }
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"The computed load of this file can not be shown: " +
                                                               c.why + ".\rThe shipment is opened without it."});
        EXPECT_FALSE(f.LoadOK);
        EXPECT_FALSE(f.ButtonOutput.isVisible());
        expectNothingLoaded();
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

// A pallet's load stands on the shipment's pallet height, whatever pallet
// record the container database page shows: the load keeps that deck, draws
// it and stores it, and a file whose pallet height is not its load's deck
// opens without the load.
TEST_F(ContainerChange, APalletLoadStandsOnTheShipmentsPalletHeight) {
    calculateIn("PAL", [&] { lookAt("PAL90"); });
    EXPECT_EQ(f.ConPalletH.value(), 90);
    EXPECT_EQ(f.NumberBox4.value(), 15);
    EXPECT_EQ(f.CONPH, 1500);
    f.ButtonOutput.click();
    int decks = 0;
    for (const auto& o : f.ContainerArea->children()) {
        if (o->name != "deck" || o->kind != scene::Kind::WireCube) continue;
        ++decks;
        EXPECT_DOUBLE_EQ(o->height, 3.0);  // 15 cm, a fifth of a scene unit each
    }
    EXPECT_EQ(decks, 1);

    dialogs.inputs.push_back("SKID");
    f.ButtonSaveAs.click();
    const std::string saved = readText(root() / "Shipment" / "SKID.tvs");
    EXPECT_NE(saved.find("\nconpalleth=15\n"), std::string::npos);
    EXPECT_NE(saved.find("\nconph=1500\n"), std::string::npos);
    lookAt("PAL90");
    open("SKID");
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages()[0];
    EXPECT_TRUE(f.ButtonOutput.isVisible());

    std::string edited = saved;
    edited.replace(edited.find("\nconpalleth=15\n"), 15, "\nconpalleth=20\n");
    writeText(root() / "Shipment" / "other deck.tvs", edited);
    open("other deck");
    EXPECT_EQ(dialogs.messages(),
              std::vector<std::string>{"The computed load of this file can not be shown: it was calculated for a "
                                       "pallet height of 15.00, and the pallet height is 20.00.\rThe shipment is "
                                       "opened without it."});
    EXPECT_FALSE(f.ButtonOutput.isVisible());
    expectNothingLoaded();
}
