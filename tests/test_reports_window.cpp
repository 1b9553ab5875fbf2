// The report selector and the document editor in the real window: their
// controls are there as widgets, and "Report" shows the selector.
#include <QAbstractButton>
#include <QApplication>
#include <QProgressBar>
#include <QWidget>

#include "calc/engine_hooks.h"
#include "calc_support.h"
#include "gui/binding.h"
#include "gui/window.h"
#include "platform/printer.h"
#include "qt_app.h"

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

// Report runs show their progress in the window: the progress bar is on
// screen while the cells are painted, climbs from cell to cell to 100, and
// goes when the run ends.
TEST_F(ReportsWindow, ReportRunsShowTheirProgress) {
    TForm1& f = start(false);
    gui::MainWindow w(f);
    w.start();
    gui::Binding& b = w.binding();
    f.calc.hooks = engineHooks();
    f.TabControl3.setActiveTab(f.TabShipment);
    // Two 100 cm cubes and two 50 x 100 x 100 cm boxes fill 300 x 100 x 100 cm.
    CargoSpec cube, half;
    cube.qty = half.qty = 2;
    half.length = half.minSize = "50";
    setShipment(f, {cube, half}, 300, 100, 100);
    f.Button1.click();
    ASSERT_TRUE(f.LoadOK);
    ASSERT_EQ(f.StringLoadCargoList.rowCount(), 2);
    f.FirstReport = false;
    auto* bar = qobject_cast<QProgressBar*>(b.widgetFor("ProgressBar1"));
    ASSERT_NE(bar, nullptr);
    f.RadioPrint.setChecked(true);
    f.reports.printer = std::make_shared<MemoryPrinter>();
    for (SpeedButton* run : {&f.SpeedButton7, &f.SpeedButton21}) {
        SCOPED_TRACE(run->name());
        f.ButtonReport.click();
        ASSERT_TRUE(f.PanelReportSelector.isVisible());
        std::vector<int> seen;
        bool alwaysShown = true;
        const auto view = f.reports.viewPicture;
        f.reports.viewPicture = [&](int width, int height) {
            b.flush();
            alwaysShown = alwaysShown && bar->isVisible();
            seen.push_back(bar->value());
            return view(width, height);
        };
        run->click();
        f.reports.viewPicture = view;
        ASSERT_EQ(static_cast<int>(seen.size()), run == &f.SpeedButton7 ? f.output : 2);
        EXPECT_TRUE(alwaysShown);
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
        EXPECT_EQ(seen.back(), 100);
        b.flush();
        EXPECT_FALSE(bar->isVisible());
    }
}

}  // namespace
