// The page "Shipment list" in the real window: the list shows the files,
// a double click opens one, "Select" brings check boxes that the user ticks,
// and the tool-bar commands are buttons of the page.
#ifdef TOVRENA_GUI_TESTS

#include <QApplication>
#include <QListWidget>
#include <QPushButton>

#include "gui/binding.h"
#include "gui/window.h"
#include "support.h"

using namespace tov;
using namespace tov::test;

namespace {
bool haveQtApp() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) return true;
    if (QCoreApplication::instance()) return false;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tovrena_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    return true;
}
}  // namespace

TEST_F(AppFixture, ShipmentListPageWorksInTheRealWindow) {
    if (!haveQtApp()) GTEST_SKIP() << "another Qt application object exists";
    writeText(settingsPath(), "[data]\nIsCM=1\n");
    for (const char* name : {"A.tvs", "b.tvs"})
        writeText(root() / "Shipment" / name, "[data]\nunitsystem=Metric [ cm. / kg. / cbm. ]\ncontainerid=from " +
                                                 std::string(name) + "\n");
    TForm1& f = start(false);
    gui::MainWindow w(f);
    w.start();
    gui::Binding& b = w.binding();
    b.flush();

    auto* list = qobject_cast<QListWidget*>(b.widgetFor("ListBoxShipmentDB"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text().toStdString(), "b");
    for (const char* button : {"ButtonOpenShipment", "ButtonSaveShipment", "ButtonSaveAs", "Button10",
                               "SelectShipment", "NewShipment"})
        EXPECT_NE(qobject_cast<QPushButton*>(b.widgetFor(button)), nullptr) << button;

    // A double click on a name opens that shipment.
    list->setCurrentRow(1);
    emit list->itemDoubleClicked(list->item(1));
    b.flush();
    EXPECT_EQ(f.CurFilename, "b");
    EXPECT_EQ(f.Edit26.text(), "from b.tvs");

    // Back on the list, "Select": the entries get check boxes, and a tick
    // reaches the model.
    f.TabControl3.setActiveTab(f.TabShipmentlist);
    qobject_cast<QPushButton*>(b.widgetFor("SelectShipment"))->click();
    b.flush();
    ASSERT_TRUE(f.ListBoxShipmentDB.showCheckboxes());
    ASSERT_TRUE(list->item(0)->flags() & Qt::ItemIsUserCheckable);
    list->item(0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(f.ListBoxShipmentDB.isItemChecked(0));
    EXPECT_FALSE(b.widgetFor("ButtonOpenShipment")->isEnabled());
}

#endif
