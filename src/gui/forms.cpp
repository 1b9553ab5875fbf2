// The forms of the main window: which Designer form (src/gui/forms/*.ui)
// lays out which page or panel. The forms are pure presentation; a widget
// shows the model control whose name it carries as objectName.
#include <QWidget>

#include "gui/binding.h"
#include "ui_cargo_database_page.h"
#include "ui_carton_designer_page.h"
#include "ui_container_database_page.h"
#include "ui_first_run.h"
#include "ui_setting_page.h"
#include "ui_shipment_list_page.h"
#include "ui_shipment_page.h"

namespace tov::gui {

namespace {
template <class Form>
std::function<void(QWidget*)> setupOf() {
    return [](QWidget* host) {
        Form form;
        form.setupUi(host);
    };
}
}  // namespace

std::vector<FormSpec> standardForms() {
    return {
        {"PanelDefSetting", setupOf<Ui::FirstRunPanel>()},
        {"TabShipmentlist", setupOf<Ui::ShipmentListPage>()},
        {"TabShipment", setupOf<Ui::ShipmentPage>()},
        {"TabContainerDatabase", setupOf<Ui::ContainerDatabasePage>()},
        {"TabCargoDatabase", setupOf<Ui::CargoDatabasePage>()},
        {"TabCartonDesigner", setupOf<Ui::CartonDesignerPage>()},
        {"TabSetting", setupOf<Ui::SettingPage>()},
    };
}

}  // namespace tov::gui
