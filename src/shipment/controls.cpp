#include "shipment/controls.h"

namespace tov {

ShipmentControls::ShipmentControls() {
    Edit29.setReadOnly(true);
}

}  // namespace tov
