#pragma once
// The main window: owns every control (declared per subsystem in
// src/<subsystem>/*controls.h), the shared variables and one handler object
// per subsystem. Creating it runs window creation; `show`, `activate` and
// `close` run the window's other events the way the real window does.
#include <string>

#include "app/controls.h"
#include "app/navigation.h"
#include "app/shell.h"
#include "calc/controls.h"
#include "calc/handlers.h"
#include "carton/controls.h"
#include "carton/handlers.h"
#include "files/controls.h"
#include "files/handlers.h"
#include "reports/controls.h"
#include "reports/handlers.h"
#include "shipment/cargo_tools.h"
#include "shipment/cargo_tools_controls.h"
#include "shipment/controls.h"
#include "shipment/input.h"
#include "shipment/record_controls.h"
#include "shipment/records.h"
#include "view3d/controls.h"
#include "view3d/handlers.h"

namespace tov {

class TForm1 : public AppControls,
               public ShipmentControls,
               public CargoToolsControls,
               public RecordControls,
               public CalcControls,
               public View3dControls,
               public FilesControls,
               public ReportsControls,
               public CartonControls {
public:
    // `documentsFolder` is the user's documents folder; the data tree lives
    // in its sub-folder "Tovrena".
    explicit TForm1(std::string documentsFolder);
    ~TForm1();

    const std::string documentsFolder;

    Shell shell{*this};
    Navigation navigation{*this};
    ShipmentInput input{*this};
    RecordDb records{*this};
    CargoTools cargoTools{*this};
    CalcHandlers calc{*this};
    View3dHandlers view3d{*this};
    FilesHandlers files{*this};
    ReportsHandlers reports{*this};
    CartonHandlers carton{*this};

    // Window events beyond creation.
    void show();
    void activate();
    // Asks the close query; when allowed runs the close handler. Returns
    // whether the window closes.
    bool close();
    // A close that comes while a handler lets events run waits for the
    // handler to end; this asks the long work under way to end soon (a
    // running calculation stops at its next trial, a report run at its next
    // page or cell). close() then asks as usual.
    void stopForClose();
};

}  // namespace tov
