// The last-load backup: the whole current state, written under the fixed job
// name "000-last-load" when CALCULATE starts a calculation. A backup that
// cannot be written is told and does not stop the calculation.
#include <array>

#include "app/form.h"
#include "files/handlers.h"
#include "files/shipment_file.h"
#include "platform/application.h"
#include "platform/exceptions.h"
#include "platform/inifile.h"

namespace tov {

namespace {
// Holds back what could read or change the tables while the backup reads
// them (it lets pending events run), and gives everything back at the end,
// also when the write fails.
class BackupGuard {
public:
    explicit BackupGuard(TForm1& f)
        : f(f),
          held{&f.ButtonLoadList, &f.ButtonCargoList, &f.StringToploadd, &f.StringLoadCargoList, &f.ButtonReport,
               &f.ButtonInput},
          calculateWasEnabled(f.Button1.isEnabled()) {
        for (Control* c : held) c->setEnabled(false);
        // No press may start a calculation while the tables are read.
        f.Button1.setEnabled(false);
        f.OnSaveLastLoad = true;
    }
    ~BackupGuard() {
        for (Control* c : held) c->setEnabled(true);
        f.Button1.setEnabled(calculateWasEnabled);
        f.Edit30.setText("");
        f.Edit31.setText("");
        f.OnSaveLastLoad = false;
    }
    BackupGuard(const BackupGuard&) = delete;
    BackupGuard& operator=(const BackupGuard&) = delete;

private:
    TForm1& f;
    std::array<Control*, 6> held;
    bool calculateWasEnabled;
};

void showProgress(TForm1& f, double value) {
    f.ProgressBar1.setValue(value);
    f.Edit30.setText("Backup Shipment");
    f.Edit31.setText(formatFloat("0.00", f.ProgressBar1.value()) + " %");
}
}  // namespace

void FilesHandlers::SaveLastLoad1Click() {
    using shipfile::Flavor;
    if (f.OnSaveLastLoad) return;
    const std::string path = f.ShipmentDbPath + "/" + shipfile::kBackupName + shipfile::kExtension;

    BackupGuard guard(f);
    // Composed from nothing and put in place of the earlier backup only
    // once it is complete, so that no key of an earlier backup survives and
    // a failed write keeps the earlier backup.
    IniFile ini(path);
    showProgress(f, 0);
    composeShipment(ini, Flavor::Backup, [this](const shipfile::Table& t, int r, int rows) {
        showProgress(f, static_cast<double>(t.bandStart + roundHalfEven(static_cast<double>(r) * t.bandWidth / rows)));
        app().processMessages();
    });

    // The calculation that follows needs no disk: a backup that cannot be
    // written (a full disk, a folder in its place) is told, and the press
    // goes on. The earlier backup, if any, stays as it was.
    try {
        ini.updateFile();
    } catch (const Exception&) {
        ini.discardChanges();  // not written again behind the calculation's back
        app().dialogs().showMessage("Can not save the last-load backup : " + path +
                                    "\r\rThe calculation goes on without it.");
    }
}

}  // namespace tov
