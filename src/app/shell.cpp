/*
 * Runs the window shell: folder creation and start-up state at window creation, loading the
 * settings file into the controls, the first-run unit choice, the unit-system switch, the
 * settings-page saves and the close query. Settings live in one INI file under the Setting folder
 * and are handled through short-lived IniFile objects that each write with updateFile. During the
 * first show and first activation a StartingUp guard makes storeSettings report a failed write
 * once instead of throwing. Each unit change sets IsCM's pressed state and then clicks it, so
 * IsCMClick relabels every unit and writes the choice.
 */
#include "app/shell.h"

#include <cmath>

#include "app/form.h"
#include "platform/application.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "platform/window_bounds.h"

namespace tov {

namespace {
const char* const kVersion = "1.00";
const char* const kData = "data";
const char* const kForm = "Form";

// Defaults for report keys DefRep1 to DefRep17 when a key is absent; key DefRep<i> uses index i-1,
// so the count must stay equal to the 17 DefRepData edits.
const char* const kDefRepDefaults[17] = {
    "COMMERCIAL INVOICE",
    "PACKING LIST",
    "Bill of Landing",
    "Reason for export",
    "Sender's refference",
    "Recipient's refference",
    "Payment term",
    "Letter of credit number",
    "Mode of Transportation",
    "Transportation term",
    "Port of loading",
    "Port of discharge",
    "From",
    "To",
    "SHIPPER",
    "SHIP TO",
    "I hereby certify that all the above information on this document is true and correct and that the "
    "contents of this shipment are as stated above.",
};

// Date pictures of the document dates, by item of `ComboDateFormat`.
const char* const kDateFormats[10] = {"mmmm d, yyyy", "d mmmm yyyy", "mmm dd yyyy", "dd mmm yyyy", "mmm-dd-yyyy",
                                      "dd-mmm-yyyy", "mm/dd/yyyy",   "dd/mm/yyyy",  "mm.dd.yyyy",  "dd.mm.yyyy"};
}  // namespace

void Shell::bind() {
    f.BLoadDef.onClick = [this] { BLoadDefClick(); };
    f.IsCM.onClick = [this] { IsCMClick(); };
    f.SaveDef.onClick = [this] { SaveDefClick(); };
    f.ChangeUnitSystem.onClick = [this] { ChangeUnitSystemClick(); };
    f.Button56.onClick = [this] { Button56Click(); };
    f.ComboDateFormat.onChange = [this] { ComboDateFormatChange(); };
    // Button49 and Button50 sit on sub-pages the window never shows; their
    // saves exist but no control reaches them.
}

// ------------------------------------------------------------ window creation

void Shell::createFolders() {
    // Must run before FormCreate checks for the settings file, because settingsFile() is built
    // from SettingPath set here.
    const std::string root = f.documentsFolder + "/Tovrena";
    files::forceDirectories(root);
    for (const char* sub : {"Cargo", "Customer", "Shipment", "Container", "Carton", "Report", "Setting"})
        files::forceDirectories(root + "/" + sub);
    f.ReportDbPath = root + "/Report";
    f.CargoDbPath = root + "/Cargo";
    f.ContainerDbPath = root + "/Container";
    f.ShipmentDbPath = root + "/Shipment";
    f.CustomerDbPath = root + "/Customer";
    f.CartonDbPath = root + "/Carton";
    f.SettingPath = root + "/Setting";
}

void Shell::FormCreate() {
    // The tab control stays disabled while the start-up state is set and is enabled again further
    // down.
    f.TabControl3.setEnabled(false);
    f.FirstReport = true;

    f.isCylinder.setVisible(true);
    f.CheckBox66.setVisible(true);
    f.PreferInterlock.setVisible(true);
    f.TabItem18.setVisible(false);
    f.Panel26.setVisible(false);

    f.Maximumitems = worktables::cargo::kMaxCalcLines;
    f.PanelReportOption.setVisible(false);
    // The platform offers no application-event service here: no background
    // or foreground hook is installed.

    createFolders();

    f.OnSaveLastLoad = false;
    f.PanelLoadPlan.setVisible(false);
    f.PanelInput.setVisible(true);
    f.SideResult.setVisible(false);
    f.VertScrollBox3.setVisible(false);
    f.DrawSelectLoad = false;

    f.calc.createTableColumns();

    f.StringToploadd.setColCount(0);
    f.StringToploadd.addColumn("           Best load list", f.StringToploadd.width());
    f.StringLoadCargoList.setColCount(0);
    // Both columns of the loaded list together span StringToploadd's width; a width of 300 gives
    // columns of 240 and 60.
    f.StringLoadCargoList.addColumn(" Loaded cargo list", f.StringToploadd.width() - 60);
    f.StringLoadCargoList.addColumn("", 60);

    f.calc.headLoadedList();
    f.input.headInputTable();

    // Decided before anything in this run writes settings, and it chooses below between showing
    // the first-run panel and the tab control.
    f.firstRun = !files::fileExists(f.settingsFile());

    f.LoadOK = false;
    f.Button16.setVisible(false);
    f.FILO.setEnabled(true);
    f.Wgtlmt.setEnabled(true);
    f.GroupBox19.setEnabled(true);
    f.SpeedButton20.setEnabled(true);
    f.SpeedButton21.setEnabled(true);
    f.SpeedButton22.setEnabled(true);

    f.Confirmtosave = true;
    f.ShipmentCount = 0;
    f.LoadOK = false;

    for (Control* c : std::initializer_list<Control*>{&f.StringToploadd, &f.StringLoadCargoList, &f.StringLoadedList,
                                                      &f.Viewport3D1, &f.Viewport3D2, &f.TrackBar15})
        c->setAlign(Align::Client);

    f.output = 0;
    f.FLastAngleNow = 0;
    f.VertScrollBox4.setWidth(350);
    f.VertScrollBox5.setWidth(350);
    f.Totitems = 0;
    f.TabControl3.setEnabled(true);
    f.ToTalLoaded = 0;

    f.TabControl3.setActiveTab(f.TabShipmentlist);
    f.TabControl4.setActiveTab(f.TabDefaultAndReset);

    f.LoadStandardContainer = false;
    f.Editrow = 0;
    f.ShowCargo.clear();
    f.ButtonOutput.setVisible(f.LoadOK);
    f.cancelcalculation = true;
    f.PanelCargolist.setVisible(true);

    Container& panel = f.PanelDefSetting;
    // Centres the panel with the sizes set in AppControls: a 1484 by 880 window and a 640 by 320
    // panel give left 742 - 320 = 422 and top 440 - 160 = 280.
    panel.setLeft(f.Form1.width() / 2 - panel.width() / 2);
    panel.setTop(f.Form1.height() / 2 - panel.height() / 2);
    // On a first run only the unit choice is shown; SaveDefClick hides the panel and shows the tab
    // control again.
    if (f.firstRun) {
        panel.setLeft(std::floor(f.Form1.width() / 2) - panel.width() / 2);
        panel.setTop(std::floor(f.Form1.height() / 2) - panel.height() / 2);
        f.TabControl3.setVisible(false);
        panel.setVisible(true);
    } else {
        f.TabControl3.setVisible(true);
        panel.setVisible(false);
    }

    f.DrawCTN.click();
    f.bFormActivated = false;
    f.view3d.createReportBitmaps();
}

namespace {
// Marks the start-up steps for storeSettings, however they end.
struct StartingUp {
    TForm1& f;
    explicit StartingUp(TForm1& f) : f(f) { f.startingUp = true; }
    // Clearing in the destructor ends start-up mode on every exit, including an exception from a
    // clicked handler, so later settings writes throw as usual.
    ~StartingUp() { f.startingUp = false; }
    StartingUp(const StartingUp&) = delete;
    StartingUp& operator=(const StartingUp&) = delete;
};
}  // namespace

void Shell::storeSettings(IniFile& ini) {
    try {
        ini.updateFile();
    } catch (const EFileError& e) {
        if (!f.startingUp) throw;
        // The start goes on without this write: the object would try it
        // again when it goes, after the message said it was not saved.
        ini.discardChanges();
        // Only the first failed start-up write of the run shows a message; nothing in this file
        // clears the flag.
        if (f.settingsFailureTold) return;
        f.settingsFailureTold = true;
        app().dialogs().showMessage(e.message() + "\r\rThe program starts without saving its settings.");
    }
}

void Shell::FormShow() {
    f.Form1.setText(std::string("Tovrena for Mac ") + kVersion);
    if (!f.Edit25.text().empty()) return;
    // The guard covers every handler clicked below, so a failed write inside them, such as
    // IsCMClick's from the loader, is reported once instead of thrown.
    StartingUp starting(f);
    // Runs loadDataKeys(true), which also restores the window bounds and toolbar and hides the
    // loader button.
    f.BLoadDef.click();
    f.ListShipment.click();
    f.ComboBox5.setItemIndex(0);
    // Same first-visit mark as on the container page: "0" means the container list has been
    // loaded.
    if (f.Edit23.text().empty()) {
        f.Edit23.setText("0");
        f.ListContainer.click();
    }
}

void Shell::FormActivate() {
    // Only the first activation loads, and it skips the window bounds and toolbar, leaving them as
    // the first show set them.
    if (f.bFormActivated) return;
    StartingUp starting(f);
    loadDataKeys(false);
    f.bFormActivated = true;
}

// Closing asks to save only what a save would change: the shown shipment
// composed as a save would write it differs from its file (a shipment
// with no file yet: it holds lines). Yes saves under the current name and
// closes (a shipment never saved, or the opened backup, asks for a job
// name first), No closes, Cancel, a dismissed name box or a save that
// fails keeps the window.
bool Shell::FormCloseQuery() {
    // When nothing would change on saving, the window closes without asking.
    if (!f.files.differsFromItsFile()) return true;
    std::string name = f.CurFilename;
    // The name only labels the question: CurFilename, else Edit35's text, else "No-name".
    if (name.empty()) name = f.Edit35.text().empty() ? "No-name" : f.Edit35.text();
    const Dialogs::Answer answer =
        app().dialogs().ask("Do You want to save change to\r\rshipment : " + name + "\r\rbefore closing ?");
    if (answer == Dialogs::Answer::Cancel) return false;
    if (answer == Dialogs::Answer::No) return true;
    f.Confirmtosave = false;
    return f.files.saveShipment();
}

void Shell::FormClose() {
    // Without a settings file the window's place is not kept.
    if (!files::fileExists(f.settingsFile())) return;
    IniFile ini(f.settingsFile());
    // The same bounding as on reading, so whatever the window reports is brought into range before
    // it is stored.
    const WindowBounds b = saneWindowBounds(f.Form1.left(), f.Form1.top(), f.Form1.width(), f.Form1.height());
    ini.writeInteger(kForm, "Top", b.top);
    ini.writeInteger(kForm, "Left", b.left);
    ini.writeInteger(kForm, "Width", b.width);
    ini.writeInteger(kForm, "Height", b.height);
    ini.writeBool(kForm, "InitMax", f.Form1.fullScreen());
    ini.updateFile();
}

// ------------------------------------------------------------ settings loader

void Shell::BLoadDefClick() { loadDataKeys(true); }

// withWindowAndToolBar is true for the loader button and false for the first activation; only the
// true case restores bounds, full screen and the random-cargo toolbar.
void Shell::loadDataKeys(bool withWindowAndToolBar) {
    if (withWindowAndToolBar) f.BLoadDef.setVisible(false);
    // Read everything from the file as it is now: the handlers fired below
    // write the file through their own objects.
    IniFile ini(f.settingsFile());

    f.IsCM.setPressed(ini.readBool(kData, "IsCM", true));
    // Clicking applies the stored unit system through IsCMClick, so the unit labels and UnitSize,
    // UnitWGT and UnitVOL follow the file.
    f.IsCM.click();

    if (withWindowAndToolBar) {
        // The stored numbers may be anything; bounded before any use.
        const WindowBounds b =
            saneWindowBounds(ini.readInteger(kForm, "Left", 0), ini.readInteger(kForm, "Top", 0),
                             ini.readInteger(kForm, "Width", 1440), ini.readInteger(kForm, "Height", 900));
        f.Form1.setBounds(b.left, b.top, b.width, b.height);
        f.Form1.setFullScreen(ini.readBool(kForm, "InitMax", false));
        f.ShowRandomCargo.setChecked(ini.readBool(kData, "ShowRandomCargo", true));
        f.ToolBar9.setVisible(f.ShowRandomCargo.isChecked());
    }

    // Missing keys leave the user details empty, while the report texts fall back to
    // kDefRepDefaults.
    for (int i = 1; i <= 16; ++i) f.UserDn(i).setText(ini.readString(kData, "user" + std::to_string(i), ""));
    for (int i = 1; i <= 17; ++i)
        f.DefRepDatan(i).setText(ini.readString(kData, "DefRep" + std::to_string(i), kDefRepDefaults[i - 1]));
    f.DefShipmentCurrency.setText(ini.readString(kData, "DefShipmentCurrency", ""));
    f.DefCountryOfOrigin.setText(ini.readString(kData, "DefCountryOfOrigin", ""));
    f.DefHsCodeCargo.setText(ini.readString(kData, "DefHsCodeCargo", ""));
    f.DefUnitCargo.setText(ini.readString(kData, "DefUnitCargo", "Pcs."));

    f.ReportSizeA4.setChecked(ini.readBool(kData, "ReportSizeA4", true));
    f.ReportSizeLetter.setChecked(ini.readBool(kData, "ReportSizeLetter", false));

    // Stored indexes go straight to the combos; ComboDateFormatChange turns any index outside 0 to
    // 9 into an empty date picture.
    f.ComboDateFormat.setItemIndex(ini.readInteger(kData, "ComboDateFormat", 0));
    f.ComboBox27.setItemIndex(ini.readInteger(kData, "column27", 0));
    f.ComboBox2.setItemIndex(ini.readInteger(kData, "columncon", 0));
    f.ComboBox3.setItemIndex(ini.readInteger(kData, "columncargo", 0));
    f.ComboBox4.setItemIndex(ini.readInteger(kData, "columnshipment", 0));

    f.SaveLastLoadingOption.setChecked(ini.readBool(kData, "SaveLastLoadingOption", false));

    f.DefBoxName.setText(ini.readString(kData, "DefBoxName", "Box"));
    f.DefPalletName.setText(ini.readString(kData, "DefPalletName", "Pallet"));
    f.DefCylinderName.setText(ini.readString(kData, "DefCylinderName", "Cylinder"));
    // The three kind controls show the stored names; Button56Click repeats this after a save.
    f.isBox.setText(f.DefBoxName.text());
    f.isPallet.setText(f.DefPalletName.text());
    f.isCylinder.setText(f.DefCylinderName.text());

    if (withWindowAndToolBar) f.ToolBar9.setVisible(f.ShowRandomCargo.isChecked());

    // Comes after IsCM is set, because the divisor depends on the unit system.
    recomputeLoadVolume();
    f.SpeedButton15.setPressed(true);
}

void Shell::recomputeLoadVolume() {
    // Turns the product of three sizes into the volume unit: cubic cm to cbm divides by 1,000,000
    // and cubic inches to cu.ft. by 1728. For example, metric 120, 100 and 150 give "1.80", and
    // 12, 12 and 24 inches give 3456 / 1728 = "2.00".
    double v = f.NumberBox7.value() * f.NumberBox8.value() * f.NumberBox12.value();
    v /= f.IsCM.isPressed() ? 1000000.0 : 1728.0;
    f.Edit29.setText(formatFloat("0.00", v));
}

// ------------------------------------------------------------ unit system

void Shell::IsCMClick() {
    const bool metric = f.IsCM.isPressed();
    {
        // The block ends this IniFile before the labels and DrawCTN's handler run, so any object
        // they open reads this write.
        IniFile ini(f.settingsFile());
        ini.writeBool(kData, "IsCM", metric);
        storeSettings(ini);
    }
    f.IMText = "Imperial [ inch / lbs. / cu.ft. ]";
    f.MTText = "Metric [ cm. / kg. / cbm. ]";

    const std::string size = metric ? "cm." : "inch";
    const std::string weight = metric ? "kg." : "lbs";
    const std::string volume = metric ? "cbm." : "cu.ft.";
    f.Unit1.setText(size);
    f.Text55.setText(size);
    f.Text50.setText(size);
    f.Unit3.setText(weight);
    f.Text49.setText(weight);
    f.Unit15.setText(volume);
    f.UnitWGT = weight;
    f.UnitVOL = volume;
    f.UnitSize = size;
    f.Text34.setText(metric ? f.MTText : f.IMText);

    // Size labels copy Unit1, weight labels Unit3 and volume labels Unit15, so a new unit label
    // only needs adding to the right list.
    for (Label* l : {&f.Unit5, &f.Unit7, &f.Unit8, &f.Unit2, &f.Unit6, &f.Text37, &f.Text61, &f.Text144, &f.Text169,
                     &f.Text168, &f.Text164, &f.Text112, &f.Text97, &f.Text128, &f.Text122})
        l->setText(f.Unit1.text());
    for (Label* l : {&f.Text71, &f.Unit4, &f.Text75, &f.Text209, &f.Unit14, &f.Text106, &f.Text124, &f.Text100})
        l->setText(f.Unit3.text());
    for (Label* l : {&f.Text62, &f.Text41, &f.Text53, &f.Text73, &f.Text208, &f.Text110, &f.Text123})
        l->setText(f.Unit15.text());
    f.Text126.setText("ctn.");
    // The carton's volumes are worked out in the unit system now in force.
    f.DrawCTN.click();
}

void Shell::SaveDefClick() {
    // RadioButton4 is the metric choice; it is written here and written again by IsCMClick after
    // the click below.
    const bool metric = f.RadioButton4.isChecked();
    {
        IniFile ini(f.settingsFile());
        ini.writeBool(kData, "IsCM", metric);
        ini.updateFile();
    }
    f.IsCM.setPressed(metric);
    f.IsCM.click();

    // The first show already wrote the standard containers in the unit
    // system that was current then; write exactly those files again in the
    // chosen one so that the container list is usable at once.
    if (!f.standardFilesWritten.empty()) {
        f.records.rewriteStandardContainers(f.standardFilesWritten);
        f.ListContainer.click();
    }

    recomputeLoadVolume();
    // Enables the pages that AppControls disabled, then opens the setting page in place of the
    // first-run panel.
    for (TabItem* t : {&f.TabShipment, &f.TabContainerDatabase, &f.TabCargoDatabase, &f.TabCustomerDatabase,
                       &f.TabCartonDesigner, &f.TabSetting})
        t->setEnabled(true);
    f.TabControl3.setActiveTab(f.TabSetting);
    f.PanelDefSetting.setVisible(false);
    f.TabControl3.setVisible(true);
}

void Shell::ChangeUnitSystemClick() {
    // Read before the toggle, so current and other describe the switch correctly in both
    // questions.
    const bool metric = f.IsCM.isPressed();
    const std::string current = metric ? f.MTText : f.IMText;
    const std::string other = metric ? f.IMText : f.MTText;
    Dialogs& d = app().dialogs();
    if (!d.confirm("\rConfirm to change unit system ? \r\rFrom : " + current + "\r" + "To : " + other + "\r" + "\r" +
                   "all of your shipment, cargo, container and carton design will destroy"))
        return;
    if (!d.confirm("\rConfirm [again] to change unit system ? \r\rFrom : " + current + "\r" + "To : " + other + "\r" +
                   "\r" + "all of your shipment, cargo ,container and carton design will destroy"))
        return;
    // The records are deleted, not converted, before the toggle; afterwards the container list is
    // run again in the new system and the shown shipment is cleared.
    f.DelAllShip.click();
    f.DelAllCon.click();
    f.DelAllCar.click();
    f.DelAllCTN.click();
    f.IsCM.setPressed(!metric);
    f.IsCM.click();
    f.ListContainer.click();
    f.ClearNewShipment.click();
    d.showMessage("Finish change unit system.");
}

// ------------------------------------------------------------ settings page

void Shell::showSavedFor(Label& text) {
    text.setVisible(true);
    // Paints the label before the one-second pause, then hides it again.
    app().processMessages();
    app().sleep(1000);
    text.setVisible(false);
}

void Shell::Button56Click() {
    // Empty kind names fall back to the loader's defaults, so this save never stores an empty
    // name.
    if (f.DefBoxName.text().empty()) f.DefBoxName.setText("Box");
    if (f.DefPalletName.text().empty()) f.DefPalletName.setText("Pallet");
    if (f.DefCylinderName.text().empty()) f.DefCylinderName.setText("Cylinder");
    {
        IniFile ini(f.settingsFile());
        ini.writeString(kData, "DefShipmentCurrency", f.DefShipmentCurrency.text());
        ini.writeString(kData, "DefCountryOfOrigin", f.DefCountryOfOrigin.text());
        ini.writeString(kData, "DefHsCodeCargo", f.DefHsCodeCargo.text());
        ini.writeString(kData, "DefUnitCargo", f.DefUnitCargo.text());
        ini.writeBool(kData, "ReportSizeA4", f.ReportSizeA4.isChecked());
        ini.writeBool(kData, "ReportSizeLetter", f.ReportSizeLetter.isChecked());
        ini.writeInteger(kData, "ComboDateFormat", f.ComboDateFormat.itemIndex());
        ini.writeBool(kData, "SaveLastLoadingOption", f.SaveLastLoadingOption.isChecked());
        ini.writeString(kData, "DefBoxName", f.DefBoxName.text());
        ini.writeString(kData, "DefPalletName", f.DefPalletName.text());
        ini.writeString(kData, "DefCylinderName", f.DefCylinderName.text());
        ini.writeBool(kData, "ShowRandomCargo", f.ShowRandomCargo.isChecked());
        ini.updateFile();
    }
    f.isBox.setText(f.DefBoxName.text());
    f.isPallet.setText(f.DefPalletName.text());
    f.isCylinder.setText(f.DefCylinderName.text());
    f.ToolBar9.setVisible(f.ShowRandomCargo.isChecked());
    showSavedFor(f.Text212);
}

// Writes user1 to user16 from UserD1 to UserD16, the keys loadDataKeys reads back.
void Shell::Button49Click() {
    {
        IniFile ini(f.settingsFile());
        for (int i = 1; i <= 16; ++i) ini.writeString(kData, "user" + std::to_string(i), f.UserDn(i).text());
        ini.updateFile();
    }
    showSavedFor(f.Text161);
}

// Writes DefRep1 to DefRep17 from the report-text edits; an emptied edit is stored empty and so no
// longer falls back to kDefRepDefaults on loading.
void Shell::Button50Click() {
    {
        IniFile ini(f.settingsFile());
        for (int i = 1; i <= 17; ++i) ini.writeString(kData, "DefRep" + std::to_string(i), f.DefRepDatan(i).text());
        ini.updateFile();
    }
    showSavedFor(f.Text176);
}

void Shell::ComboDateFormatChange() {
    const int i = f.ComboDateFormat.itemIndex();
    // Item 0 ("January 31, 2020") maps to "mmmm d, yyyy"; any index outside the ten pictures gives
    // an empty format.
    const std::string format = (i >= 0 && i < 10) ? kDateFormats[i] : "";
    for (DateEdit* d : {&f.DateEdit1, &f.RefData22, &f.RefDataSP1data, &f.RefDataSP2data}) d->setFormat(format);
}

}  // namespace tov
