// The report selector and the document editor in the real window: their
// controls are there as widgets, and "Report" shows the selector.
#include <QAbstractButton>
#include <QApplication>
#include <QWidget>

#include "gui/binding.h"
#include "gui/window.h"
#include "qt_app.h"
#include "support.h"

using namespace tov;
using namespace tov::test;

namespace {

class ReportsWindow : public AppFixture {
protected:
    void SetUp() override {
        ensureQtApp();
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            GTEST_SKIP() << "another Qt application object exists";
        writeText(settingsPath(), "[data]\nIsCM=1\n");
    }
};

TEST_F(ReportsWindow, SelectorAndEditorAreInTheWindow) {
    TForm1& f = start(false);
    gui::MainWindow w(f);
    w.start();
    gui::Binding& b = w.binding();
    b.flush();
    for (const char* name :
         {"ButtonReport", "PanelReportSelector", "SpeedButton2", "SpeedButton7", "SpeedButton21", "RadioPrint",
          "RadioSave", "PanelReportOption", "TabControlReport", "TabShipper", "TabShipCargo", "TabShipCargoPK",
          "TabShippingMark", "GenCommercialInvoice", "GenPackingList", "SaveDefLayout", "Button46", "Button47",
          "RPrint", "RSave", "ComboBox19", "RefDataSP5data", "Shippingmark12", "SpinPK06", "RepCIcargo07",
          "StringGridCIcargoList", "StringGridPKcargoList", "FCValue"})
        EXPECT_NE(b.widgetFor(name), nullptr) << name;

    f.reports.viewPicture = [](int w, int h) { return QImage(w, h, QImage::Format_ARGB32); };
    f.LoadOK = true;
    f.FirstReport = false;
    auto* report = qobject_cast<QAbstractButton*>(b.widgetFor("ButtonReport"));
    ASSERT_NE(report, nullptr);
    report->click();
    b.flush();
    EXPECT_TRUE(f.PanelReportSelector.isVisible());
    EXPECT_FALSE(b.widgetFor("PanelReportSelector")->isHidden());
    // The two document entries stay hidden, as the layout keeps them.
    EXPECT_TRUE(b.widgetFor("SpeedButton20")->isHidden());
    EXPECT_TRUE(b.widgetFor("SpeedButton22")->isHidden());
}

}  // namespace
