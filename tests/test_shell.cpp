// Start-up, settings file, unit system and the settings page, driven as a
// user would: start the program, press buttons, read captions and files.
#include <filesystem>

#include "platform/inifile.h"
#include "support.h"

using namespace tov;
using namespace tov::test;
namespace fs = std::filesystem;

namespace {
const std::string kMetric = "Metric [ cm. / kg. / cbm. ]";
const std::string kImperial = "Imperial [ inch / lbs. / cu.ft. ]";

// Puts a settings file on disk before start(), so the start reads it instead of running as a first
// installation.
void writeSettings(const fs::path& p, const std::string& text) { writeText(p, text); }
}  // namespace

// With no settings file, the start shows the first-run panel instead of the tabs and creates each
// data folder under root(). The first show already writes the settings file, which later starts
// take as the end of the first run.
TEST_F(AppFixture, NewInstallationShowsFirstRunPanelAndCreatesTheTree) {
    TForm1& f = start();
    EXPECT_TRUE(f.PanelDefSetting.isVisible());
    EXPECT_FALSE(f.TabControl3.isVisible());
    EXPECT_EQ(f.Form1.text(), "Tovrena for Mac 1.00");
    for (const char* sub : {"Cargo", "Customer", "Shipment", "Container", "Carton", "Report", "Setting"})
        EXPECT_TRUE(fs::is_directory(root() / sub)) << sub;
    // The path fields hold plain strings, so they are compared with the string form of root()
    // joined with the folder name.
    EXPECT_EQ(f.CargoDbPath, (root() / "Cargo").string());
    EXPECT_EQ(f.SettingPath, (root() / "Setting").string());

    // The unit-system handler wrote the settings file during the first show.
    ASSERT_TRUE(fs::exists(settingsPath()));
    // Reads the file back through IniFile, so these checks see what reached the disk, not what the
    // controls show.
    IniFile ini(settingsPath().string());
    EXPECT_EQ(ini.readString("data", "IsCM", "?"), "1");
    // The list-column handlers whose selection changed stored their counts;
    // the pick list's first item was already selected, so it stored nothing.
    for (const char* key : {"columncon", "columncargo", "columnshipment"})
        EXPECT_EQ(ini.readString("data", key, "?"), "0") << key;
    // valueExists tells an absent key from one stored as "0"; column27 must be absent because no
    // handler for it ran.
    EXPECT_FALSE(ini.valueExists("data", "column27"));
    EXPECT_EQ(f.Text34.text(), kMetric);
    EXPECT_EQ(f.Edit25.text(), "0");
    // With no shipment files the shipment list is empty and its counter reads "0".
    EXPECT_EQ(f.ListBoxShipmentDB.count(), 0);
    EXPECT_EQ(f.ComboBox5.itemIndex(), 0);
    EXPECT_FALSE(f.Edit23.text().empty());
    // A first run shows no message, question or input box at all.
    EXPECT_TRUE(dialogs.shown.empty());
}

// Without a settings file every read falls back to its default; these are the values a maintainer
// must keep when changing the read code.
TEST_F(AppFixture, MissingSettingsLoadEveryDefault) {
    TForm1& f = start();
    EXPECT_TRUE(f.IsCM.isPressed());
    EXPECT_EQ(f.UnitSize, "cm.");
    for (int i = 1; i <= 16; ++i) EXPECT_EQ(f.UserDn(i).text(), "") << i;
    EXPECT_EQ(f.DefRepDatan(1).text(), "COMMERCIAL INVOICE");
    EXPECT_EQ(f.DefRepDatan(5).text(), "Sender's refference");
    EXPECT_EQ(f.DefRepDatan(16).text(), "SHIP TO");
    EXPECT_EQ(f.DefRepDatan(17).text(),
              "I hereby certify that all the above information on this document is true and correct and that the "
              "contents of this shipment are as stated above.");
    EXPECT_EQ(f.DefUnitCargo.text(), "Pcs.");
    EXPECT_EQ(f.DefShipmentCurrency.text(), "");
    EXPECT_TRUE(f.ReportSizeA4.isChecked());
    EXPECT_FALSE(f.ReportSizeLetter.isChecked());
    EXPECT_EQ(f.ComboDateFormat.itemIndex(), 0);
    // Date format index 0 gives this long format; index 9 gives "dd.mm.yyyy" and index 7 gives
    // "dd/mm/yyyy" in the tests below.
    EXPECT_EQ(f.DateEdit1.format(), "mmmm d, yyyy");
    for (ComboBox* c : {&f.ComboBox27, &f.ComboBox2, &f.ComboBox3, &f.ComboBox4}) EXPECT_EQ(c->itemIndex(), 0);
    EXPECT_EQ(f.ListBoxShipmentDB.columns(), 1);
    EXPECT_TRUE(f.ShowRandomCargo.isChecked());
    EXPECT_TRUE(f.ToolBar9.isVisible());
    EXPECT_FALSE(f.SaveLastLoadingOption.isChecked());
    EXPECT_EQ(f.isBox.text(), "Box");
    EXPECT_EQ(f.isPallet.text(), "Pallet");
    EXPECT_EQ(f.isCylinder.text(), "Cylinder");
    // 0, 0, 1440 by 900 is the default geometry, also taken for stored values that cannot be read.
    EXPECT_EQ(f.Form1.left(), 0);
    EXPECT_EQ(f.Form1.top(), 0);
    EXPECT_EQ(f.Form1.width(), 1440);
    EXPECT_EQ(f.Form1.height(), 900);
    EXPECT_FALSE(f.Form1.fullScreen());
    EXPECT_TRUE(f.SpeedButton15.isPressed());
    EXPECT_EQ(f.Edit29.text(), "0.00");
}

// Every kind of stored value is read here: strings, numbers, booleans, list indexes and the [Form]
// geometry.
TEST_F(AppFixture, SettingsFileValuesAreApplied) {
    writeSettings(settingsPath(),
                  "[data]\nIsCM=0\nuser1=ACME Ltd.\nuser16=Director\nDefRep1=INVOICE\nDefShipmentCurrency=EUR\n"
                  "DefCountryOfOrigin=TH\nDefHsCodeCargo=8471\nDefUnitCargo=Box\nReportSizeA4=0\nReportSizeLetter=2\n"
                  "ComboDateFormat=9\ncolumn27=2\ncolumncon=3\ncolumncargo=4\ncolumnshipment=5\n"
                  "SaveLastLoadingOption=1\nDefBoxName=Carton\nDefPalletName=Skid\nDefCylinderName=Drum\n"
                  "ShowRandomCargo=yes\n"
                  "[Form]\nTop=40\nLeft=30\nWidth=1200\nHeight=700\nInitMax=1\n");
    TForm1& f = start();
    EXPECT_FALSE(f.PanelDefSetting.isVisible());
    EXPECT_TRUE(f.TabControl3.isVisible());
    // Because a settings file exists, the start skips the first-run panel and opens on the
    // shipment list page.
    EXPECT_EQ(f.TabControl3.activeTab(), &f.TabShipmentlist);
    EXPECT_FALSE(f.IsCM.isPressed());
    EXPECT_EQ(f.Text34.text(), kImperial);
    EXPECT_EQ(f.UserDn(1).text(), "ACME Ltd.");
    EXPECT_EQ(f.UserDn(16).text(), "Director");
    EXPECT_EQ(f.DefRepDatan(1).text(), "INVOICE");
    // DefRep2 is missing from the file and keeps its own default: the fallback applies key by key,
    // not to the whole file.
    EXPECT_EQ(f.DefRepDatan(2).text(), "PACKING LIST");
    EXPECT_EQ(f.DefShipmentCurrency.text(), "EUR");
    EXPECT_EQ(f.DefUnitCargo.text(), "Box");
    EXPECT_FALSE(f.ReportSizeA4.isChecked());
    EXPECT_TRUE(f.ReportSizeLetter.isChecked());  // "2" is a true boolean
    EXPECT_EQ(f.ComboDateFormat.itemIndex(), 9);
    // ComboDateFormat=9 sets the format of RefData22 as well as the combo's index.
    EXPECT_EQ(f.RefData22.format(), "dd.mm.yyyy");
    // Each list's column count is its combo index plus one. For example, column27=2 gives ListBox3
    // 3 columns, columncargo=4 gives ListBoxCargoDB 5, and columnshipment=5 gives
    // ListBoxShipmentDB 6.
    EXPECT_EQ(f.ComboBox27.itemIndex(), 2);
    EXPECT_EQ(f.ListBox3.columns(), 3);
    EXPECT_EQ(f.ComboBox2.itemIndex(), 3);
    EXPECT_EQ(f.ComboBox3.itemIndex(), 4);
    EXPECT_EQ(f.ListBoxCargoDB.columns(), 5);
    EXPECT_EQ(f.ComboBox4.itemIndex(), 5);
    EXPECT_EQ(f.ListBoxShipmentDB.columns(), 6);
    EXPECT_TRUE(f.SaveLastLoadingOption.isChecked());
    EXPECT_EQ(f.isBox.text(), "Carton");
    EXPECT_EQ(f.isPallet.text(), "Skid");
    EXPECT_EQ(f.isCylinder.text(), "Drum");
    EXPECT_TRUE(f.ShowRandomCargo.isChecked());  // "yes" is no number: the default
    EXPECT_EQ(f.Form1.left(), 30);
    EXPECT_EQ(f.Form1.top(), 40);
    EXPECT_EQ(f.Form1.width(), 1200);
    EXPECT_EQ(f.Form1.height(), 700);
    // InitMax=1 in [Form] starts the window full screen.
    EXPECT_TRUE(f.Form1.fullScreen());

    // The column handlers stored the values back; columncargo survives the
    // store of ComboBox2's handler, which wrote the then current index of
    // ComboBox3 first.
    IniFile ini(settingsPath().string());
    // A default of -9 cannot be a stored index, so a missing key fails these checks.
    EXPECT_EQ(ini.readInteger("data", "columncon", -9), 3);
    EXPECT_EQ(ini.readInteger("data", "columncargo", -9), 4);
    EXPECT_EQ(ini.readInteger("data", "column27", -9), 2);
    EXPECT_EQ(ini.readInteger("data", "columnshipment", -9), 5);
}

// An index beyond the list selects nothing and leaves the format empty. The date then shows in
// dateToStr's form.
TEST_F(AppFixture, DateFormatOutsideTheListSelectsNothing) {
    writeSettings(settingsPath(), "[data]\nComboDateFormat=42\n");
    TForm1& f = start();
    EXPECT_EQ(f.ComboDateFormat.itemIndex(), -1);
    EXPECT_EQ(f.DateEdit1.format(), "");
    EXPECT_EQ(f.DateEdit1.text(), dateToStr(f.DateEdit1.date()));
}

// Closing stores the current bounds and the full-screen flag in [Form], and close() reports that
// the window may close.
TEST_F(AppFixture, ClosingWritesGeometryAndTheNextStartRestoresIt) {
    TForm1& f = start();
    f.Form1.setBounds(15, 25, 1000, 600);
    f.Form1.setFullScreen(true);
    EXPECT_TRUE(f.close());
    IniFile ini(settingsPath().string());
    EXPECT_EQ(ini.readInteger("Form", "Left", -1), 15);
    EXPECT_EQ(ini.readInteger("Form", "Top", -1), 25);
    EXPECT_EQ(ini.readInteger("Form", "Width", -1), 1000);
    EXPECT_EQ(ini.readInteger("Form", "Height", -1), 600);
    EXPECT_TRUE(ini.readBool("Form", "InitMax", false));

    // The second form reads the file the first form's close wrote.
    TForm1& g = restart();
    // The settings file written during the first show ends the first run.
    EXPECT_FALSE(g.PanelDefSetting.isVisible());
    EXPECT_EQ(g.TabControl3.activeTab(), &g.TabShipmentlist);
    EXPECT_EQ(g.Form1.left(), 15);
    EXPECT_EQ(g.Form1.width(), 1000);
    EXPECT_TRUE(g.Form1.fullScreen());
}

// Close writes only into a settings file that exists; it does not create one.
TEST_F(AppFixture, ClosingWithoutSettingsFileWritesNothing) {
    TForm1& f = start();
    fs::remove(settingsPath());
    EXPECT_TRUE(f.close());
    EXPECT_FALSE(fs::exists(settingsPath()));
}

// After the start, a later activate leaves the typed text alone, so the data keys are not read
// again.
TEST_F(AppFixture, LaterActivationsDoNotReloadTheSettings) {
    TForm1& f = start();
    f.DefBoxName.setText("Crate");
    f.activate();
    EXPECT_EQ(f.DefBoxName.text(), "Crate");
}

// Here the first activate comes after the text is typed. Its load of the data keys replaces
// "Crate" with the default "Box".
TEST_F(AppFixture, FirstActivationReloadsTheDataKeys) {
    TForm1& f = start(false);
    f.show();
    f.DefBoxName.setText("Crate");
    f.activate();
    EXPECT_EQ(f.DefBoxName.text(), "Box");
}

// RadioButton3 picks imperial on the first-run panel. SaveDef stores IsCM=0, hides the panel and
// opens the settings page.
TEST_F(AppFixture, FirstRunChoiceOfImperial) {
    TForm1& f = start();
    f.RadioButton3.click();
    f.SaveDef.click();
    EXPECT_FALSE(f.IsCM.isPressed());
    EXPECT_EQ(f.Text34.text(), kImperial);
    EXPECT_FALSE(f.PanelDefSetting.isVisible());
    EXPECT_TRUE(f.TabControl3.isVisible());
    EXPECT_EQ(f.TabControl3.activeTab(), &f.TabSetting);
    IniFile ini(settingsPath().string());
    EXPECT_FALSE(ini.readBool("data", "IsCM", true));

    // The next start runs in imperial units and skips the panel.
    TForm1& g = restart();
    EXPECT_FALSE(g.IsCM.isPressed());
    EXPECT_FALSE(g.PanelDefSetting.isVisible());
}

// IsCM is left unpressed, so its click handler applies the imperial units. The handler follows the
// button's state, which is why a second click still shows "inch".
TEST_F(AppFixture, UnitHandlerSetsEveryUnitCaption) {
    TForm1& f = start();
    f.IsCM.setPressed(false);
    f.IsCM.click();
    EXPECT_EQ(f.UnitSize, "inch");
    EXPECT_EQ(f.UnitWGT, "lbs");
    EXPECT_EQ(f.UnitVOL, "cu.ft.");
    // The length captions. The next two lists are the weight and volume captions, each set from
    // the same handler.
    for (Label* l : {&f.Unit1, &f.Unit5, &f.Unit7, &f.Unit8, &f.Unit2, &f.Unit6, &f.Text37, &f.Text55, &f.Text50,
                     &f.Text61, &f.Text144, &f.Text169, &f.Text168, &f.Text164, &f.Text112, &f.Text97, &f.Text128,
                     &f.Text122})
        EXPECT_EQ(l->text(), "inch") << l->name();
    for (Label* l : {&f.Unit3, &f.Text71, &f.Unit4, &f.Text49, &f.Text75, &f.Text209, &f.Unit14, &f.Text106,
                     &f.Text124, &f.Text100})
        EXPECT_EQ(l->text(), "lbs") << l->name();
    for (Label* l : {&f.Text62, &f.Text41, &f.Text53, &f.Text73, &f.Text208, &f.Unit15, &f.Text110, &f.Text123})
        EXPECT_EQ(l->text(), "cu.ft.") << l->name();
    EXPECT_EQ(f.Text126.text(), "ctn.");
    // Twice in a row changes nothing visible.
    f.IsCM.click();
    EXPECT_EQ(f.Unit1.text(), "inch");
    IniFile ini(settingsPath().string());
    // The handler also stores the unit system, as "0" for imperial.
    EXPECT_EQ(ini.readString("data", "IsCM", "?"), "0");
}

namespace {
// One file of each kind the unit change destroys, plus files it must keep.
struct Files {
    // Paths of the planted files. The last two lie outside the four folders the change empties, or
    // behind a link, and must survive.
    fs::path shipment, shipmentSub, container, cargo, carton, customer, outside, outsideLinkDir;
};

// Writes a small file into each data folder, with a second shipment one level down in a subfolder.
// It also writes a file into an outside folder, then links the cargo folder to that outside
// folder.
Files plantFiles(const fs::path& root, const fs::path& outsideDir) {
    Files p;
    p.shipment = root / "Shipment" / "job1.tvs";
    p.shipmentSub = root / "Shipment" / "2026" / "job2.tvs";
    p.container = root / "Container" / "My box.co";
    p.cargo = root / "Cargo" / "Widget.cg";
    p.carton = root / "Carton" / "Design.ct";
    p.customer = root / "Customer" / "Client.cs";
    p.outside = outsideDir / "precious.cg";
    for (const fs::path& f : {p.shipment, p.shipmentSub, p.container, p.cargo, p.carton, p.customer, p.outside})
        writeText(f, "[data]\n");
    // A link inside the cargo folder to a folder outside the data tree.
    p.outsideLinkDir = root / "Cargo" / "linked";
    // std::filesystem throws if the link cannot be made, so the test stops instead of running
    // without the link.
    fs::create_directory_symlink(outsideDir, p.outsideLinkDir);
    return p;
}
}  // namespace

// The change asks once, and after a Yes asks again. A No to either question leaves the units and
// all files unchanged.
TEST_F(AppFixture, UnitChangeAsksTwiceAndAnyOtherAnswerChangesNothing) {
    writeSettings(settingsPath(), "[data]\nIsCM=1\n");
    TForm1& f = start();
    TempDir outside;
    Files p = plantFiles(root(), outside.path());

    // Each round clears the dialogs first, so the two questions checked below come from the second
    // round: Yes, then No.
    for (std::deque<bool> answers : {std::deque<bool>{false}, std::deque<bool>{true, false}}) {
        dialogs.clear();
        dialogs.answers = answers;
        f.ChangeUnitSystem.click();
        EXPECT_TRUE(f.IsCM.isPressed());
        for (const fs::path& file : {p.shipment, p.container, p.cargo, p.carton}) EXPECT_TRUE(fs::exists(file));
        EXPECT_TRUE(dialogs.messages().empty());
    }
    ASSERT_EQ(dialogs.questions().size(), 2u);
    EXPECT_EQ(dialogs.questions()[0],
              "\rConfirm to change unit system ? \r\rFrom : " + kMetric + "\rTo : " + kImperial +
                  "\r\rall of your shipment, cargo, container and carton design will destroy");
    EXPECT_EQ(dialogs.questions()[1],
              "\rConfirm [again] to change unit system ? \r\rFrom : " + kMetric + "\rTo : " + kImperial +
                  "\r\rall of your shipment, cargo ,container and carton design will destroy");
}

TEST_F(AppFixture, UnitChangeDeletesTheFourKindsAndNothingElse) {
    writeSettings(settingsPath(), "[data]\nIsCM=0\n");
    TForm1& f = start();
    TempDir outside;
    Files p = plantFiles(root(), outside.path());
    f.ListShipment.click();
    // Two shipments are planted, one in a subfolder, and the list reports 2, so the count takes in
    // the subfolder's file.
    EXPECT_EQ(f.Edit25.text(), "2");

    // Two Yes answers pass both questions.
    dialogs.answers = {true, true};
    f.ChangeUnitSystem.click();

    // From imperial to metric.
    EXPECT_NE(dialogs.questions().at(0).find("From : " + kImperial + "\rTo : " + kMetric), std::string::npos);
    EXPECT_TRUE(f.IsCM.isPressed());
    EXPECT_EQ(f.Text34.text(), kMetric);
    // The four kinds are deleted in subfolders too. Customer files, anything reached through the
    // link, the link itself and the folders all remain.
    for (const fs::path& file : {p.shipment, p.shipmentSub, p.container, p.cargo, p.carton})
        EXPECT_FALSE(fs::exists(file)) << file;
    EXPECT_TRUE(fs::exists(p.customer));
    EXPECT_TRUE(fs::exists(p.outside));  // never through the link
    EXPECT_TRUE(fs::is_symlink(p.outsideLinkDir));
    EXPECT_TRUE(fs::is_directory(root() / "Shipment" / "2026"));  // folders stay
    // The shipment counter, the lists and their edit fields are emptied to match the deleted
    // files.
    EXPECT_EQ(f.Edit25.text(), "0");
    EXPECT_EQ(f.ListBoxShipmentDB.count(), 0);
    EXPECT_EQ(f.ListBoxCargoDB.count(), 0);
    EXPECT_EQ(f.Edit24.text(), "");
    EXPECT_EQ(f.ListBoxCTNDB.count(), 0);
    EXPECT_EQ(f.Edit53.text(), "");
    // The container list is listed again at once.
    EXPECT_FALSE(f.Edit23.text().empty());
    IniFile ini(settingsPath().string());
    EXPECT_TRUE(ini.readBool("data", "IsCM", false));
    // A single message ends a completed change.
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"Finish change unit system."}));
}

// Button56 stores the settings page. Name fields left empty are stored and shown as their
// defaults, and the page shows a confirmation for one second.
TEST_F(AppFixture, SettingsPageSaveStoresDefaultsAndShowsConfirmation) {
    TForm1& f = start();
    int slept = 0;
    bool shownWhileSleeping = false;
    // The hook stands in for the wait. It adds up the milliseconds and records whether the
    // confirmation was visible during the wait.
    application.sleepHook = [&](int ms) {
        slept += ms;
        shownWhileSleeping = f.Text212.isVisible();
    };
    f.DefBoxName.setText("");
    f.DefPalletName.setText("");
    f.DefCylinderName.setText("");
    f.DefShipmentCurrency.setText("USD");
    f.ReportSizeLetter.click();
    f.ComboDateFormat.setItemIndex(7);
    f.ShowRandomCargo.setChecked(false);
    f.Button56.click();

    // One wait of 1000 ms, with Text212 shown during it and hidden after it.
    EXPECT_EQ(slept, 1000);
    EXPECT_TRUE(shownWhileSleeping);
    EXPECT_FALSE(f.Text212.isVisible());
    // Clearing ShowRandomCargo hides ToolBar9 at once, and the stored "0" keeps it hidden after
    // the restart.
    EXPECT_FALSE(f.ToolBar9.isVisible());
    EXPECT_EQ(f.isBox.text(), "Box");
    EXPECT_EQ(f.isCylinder.text(), "Cylinder");
    IniFile ini(settingsPath().string());
    EXPECT_EQ(ini.readString("data", "DefBoxName", "?"), "Box");
    EXPECT_EQ(ini.readString("data", "DefPalletName", "?"), "Pallet");
    EXPECT_EQ(ini.readString("data", "DefCylinderName", "?"), "Cylinder");
    EXPECT_EQ(ini.readString("data", "DefShipmentCurrency", "?"), "USD");
    EXPECT_EQ(ini.readString("data", "ReportSizeA4", "?"), "0");
    EXPECT_EQ(ini.readString("data", "ReportSizeLetter", "?"), "1");
    EXPECT_EQ(ini.readString("data", "ComboDateFormat", "?"), "7");
    EXPECT_EQ(ini.readString("data", "ShowRandomCargo", "?"), "0");

    TForm1& g = restart();
    EXPECT_FALSE(g.ToolBar9.isVisible());
    EXPECT_EQ(g.DateEdit1.format(), "dd/mm/yyyy");
    EXPECT_TRUE(g.ReportSizeLetter.isChecked());
}

// Choosing an index reformats the date at once: 31 January 2020 becomes "31.01.2020" with index 9.
// Nothing is stored, so the next start is back at index 0.
TEST_F(AppFixture, DateFormatTakesEffectAtOnceButIsStoredOnlyBySave) {
    TForm1& f = start();
    f.DateEdit1.setDate(Date{2020, 1, 31});
    f.ComboDateFormat.setItemIndex(9);
    EXPECT_EQ(f.DateEdit1.text(), "31.01.2020");
    TForm1& g = restart();
    EXPECT_EQ(g.ComboDateFormat.itemIndex(), 0);
}

// The two save handlers are called through shell directly. They store user1 and DefRep3, and both
// texts end hidden afterwards.
TEST_F(AppFixture, HiddenSubPageSavesWriteTheirKeys) {
    TForm1& f = start();
    f.UserDn(1).setText("ACME");
    f.DefRepDatan(3).setText("Bill of Lading");
    f.shell.Button49Click();
    f.shell.Button50Click();
    IniFile ini(settingsPath().string());
    EXPECT_EQ(ini.readString("data", "user1", "?"), "ACME");
    EXPECT_EQ(ini.readString("data", "DefRep3", "?"), "Bill of Lading");
    EXPECT_FALSE(f.Text161.isVisible());
    EXPECT_FALSE(f.Text176.isVisible());
}
