// The shipment list's check-box mode, "Save as", the document editor's
// "Save" and the deletions of one shipment or of the ticked ones.
#include "app/form.h"
#include "files/handlers.h"
#include "files/shipment_file.h"
#include "platform/application.h"
#include "platform/files.h"

namespace tov {

void FilesHandlers::ButtonSaveAsClick() {
    f.Confirmtosave = true;
    f.ButtonSaveShipment.click();
}

void FilesHandlers::Button47Click() {
    f.Confirmtosave = false;
    f.TabControlReport.setEnabled(false);
    f.ToolBar21.setEnabled(false);
    // The editor comes back and the next save asks again, whatever the save did.
    struct Release {
        TForm1& f;
        ~Release() {
            f.TabControlReport.setEnabled(true);
            f.ToolBar21.setEnabled(true);
            f.Confirmtosave = true;
        }
    } release{f};
    // "Save already !" only when this save wrote its file; a failed write
    // has told the user why.
    if (!saveShipment()) return;
    f.TabControlReport.setEnabled(true);
    f.ToolBar21.setEnabled(true);
    f.Text192.setVisible(true);
    app().sleep(1000);
    f.Text192.setVisible(false);
}

void FilesHandlers::SelectShipmentClick() {
    const bool on = !f.ListBoxShipmentDB.showCheckboxes();
    f.ListBoxShipmentDB.setShowCheckboxes(on);
    // Opening, saving and a new shipment wait while entries are ticked;
    // "Save as" stays usable.
    for (Button* b : {&f.NewShipment, &f.ButtonOpenShipment, &f.ButtonSaveShipment}) b->setEnabled(!on);
}

void FilesHandlers::Button10Click() {
    Dialogs& d = app().dialogs();
    ListBox& list = f.ListBoxShipmentDB;
    f.Timer2.setEnabled(false);
    f.ButtonPlay.setStyleLookup("playtoolbutton");
    f.Edit25.setText(std::to_string(list.count()));

    auto count = [&] { f.Edit25.setText(std::to_string(list.count())); };
    // The shown shipment keeps its data and its change mark; it loses its
    // name only when its own file goes.
    auto forget = [&](const std::string& jobName) {
        if (jobName == f.CurFilename) f.CurFilename.clear();
    };

    if (list.itemIndex() < 0) {
        d.showMessage("Please choose any file to delete");
    } else if (!list.showCheckboxes()) {
        const std::string name = list.selectedText();
        if (d.confirm("Please confirm to delete : \r" + name)) {
            const std::optional<std::string> path = shipfile::pathOf(f, name);
            if (!path || !files::fileExists(*path)) {
                d.showMessage("File not exist");
            } else if (!files::deleteFile(*path)) {
                d.showMessage("Can not delete file");
            } else {
                list.remove(list.itemIndex());
                count();
                forget(name);
            }
        }
    } else if (d.confirm("Please confirm to delete all selected shipments")) {
        for (int i = list.count() - 1; i >= 0; --i) {
            if (!list.isItemChecked(i)) continue;
            const std::string name = list.item(i);
            const std::optional<std::string> path = shipfile::pathOf(f, name);
            // A ticked entry whose file is missing or cannot go stays listed.
            if (path && files::fileExists(*path) && files::deleteFile(*path)) {
                list.remove(i);
                forget(name);
            }
            count();
        }
    }
    for (Button* b : {&f.NewShipment, &f.ButtonOpenShipment, &f.ButtonSaveShipment}) b->setEnabled(true);
}

}  // namespace tov
