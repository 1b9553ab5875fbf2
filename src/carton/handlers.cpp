#include "carton/handlers.h"

#include "app/folder_ops.h"
#include "app/form.h"

namespace tov {

void CartonHandlers::bind() {
    f.DrawCTN.onClick = [this] { DrawCTNClick(); };
    f.listCTN.onClick = [this] { listCTNClick(); };
    f.DelAllCTN.onClick = [this] { DelAllCTNClick(); };
}

void CartonHandlers::DrawCTNClick() {
    // The carton design and its 3D layout are computed by the carton designer.
}

void CartonHandlers::listCTNClick() {
    f.ListBoxCTNDB.clear();
    for (const std::string& item : listRecordItems(f.CartonDbPath, ".ct")) f.ListBoxCTNDB.add(item);
    f.Edit53.setText(std::to_string(f.ListBoxCTNDB.count()));
}

void CartonHandlers::DelAllCTNClick() {
    deleteAllFiles(f.CartonDbPath);
    f.ListBoxCTNDB.clear();
    f.Edit53.setText("");
}

}  // namespace tov
