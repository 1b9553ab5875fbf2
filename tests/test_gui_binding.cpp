// The real window's binding: model changes reach the widgets, the user's
// actions on the widgets reach the model and run its handlers, hidden pages
// stay out of the tab bar, and the first-run panel takes the tabs' place.
//
// Built only where the test program links the Qt widgets and the gui sources
// (TOVRENA_GUI_TESTS); runs headless on the offscreen platform.
#ifdef TOVRENA_GUI_TESTS

#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include "gui/binding.h"
#include "gui/window.h"
#include "platform/exceptions.h"
#include "platform/inifile.h"
#include "platform/window_bounds.h"
#include "qt_app.h"
#include "support.h"

using namespace tov;
using namespace tov::test;
using tov::gui::Binding;
using tov::gui::MainWindow;

namespace {

template <class W>
W* widget(const Binding& b, const std::string& name) {
    auto* w = qobject_cast<W*>(b.widgetFor(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

std::vector<std::string> visibleTabs(const QTabWidget& tabs) {
    std::vector<std::string> out;
    for (int i = 0; i < tabs.count(); ++i)
        if (tabs.isTabVisible(i)) out.push_back(tabs.tabText(i).toStdString());
    return out;
}

class GuiBinding : public AppFixture {
protected:
    void SetUp() override {
        if (!qtApp()) GTEST_SKIP() << "another Qt application object exists";
    }
    // A settings file, so that the window starts past the first-run choice.
    void haveSettings() { writeText(settingsPath(), "[data]\nIsCM=1\n"); }
};

// A window of its own, for what the main window's controls cannot show
// predictably: a grid, a list and two pages.
struct SmallWindow {
    Registry reg;
    Window win{reg, "Win"};
    TabControl tabs{reg, "Tabs", nullptr};
    TabItem one{reg, "One", tabs, "One"};
    TabItem two{reg, "Two", tabs, "Two"};
    StringGrid grid{reg, "Grid", &one};
    ListBox list{reg, "List", &one};
    Container firstRun{reg, "FirstRun", nullptr};
};

}  // namespace

TEST_F(GuiBinding, FirstStartShowsTheUnitChoiceUntilItIsSaved) {
    TForm1& f = start(false);
    MainWindow w(f);
    w.start();
    Binding& b = w.binding();
    b.flush();

    QWidget* panel = b.widgetFor("PanelDefSetting");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(b.mainStack()->currentIndex(), 1);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(b.widgetFor("TabControl3")->isVisible());

    // The user picks Imperial and saves: the model's handlers switch to the
    // tabs on the settings page, and the window follows.
    widget<QRadioButton>(b, "RadioButton3")->click();
    EXPECT_TRUE(f.RadioButton3.isChecked());
    b.flush();
    EXPECT_TRUE(widget<QRadioButton>(b, "RadioButton3")->isChecked());
    EXPECT_FALSE(widget<QRadioButton>(b, "RadioButton4")->isChecked());

    widget<QPushButton>(b, "SaveDef")->click();
    b.flush();
    EXPECT_EQ(b.mainStack()->currentIndex(), 0);
    EXPECT_FALSE(panel->isVisible());
    auto* tabs = widget<QTabWidget>(b, "TabControl3");
    ASSERT_NE(tabs, nullptr);
    EXPECT_TRUE(tabs->isVisible());
    EXPECT_EQ(tabs->currentWidget(), b.widgetFor("TabSetting"));
    EXPECT_EQ(widget<QLabel>(b, "Text34")->text().toStdString(), "Imperial [ inch / lbs. / cu.ft. ]");
    EXPECT_FALSE(IniFile(settingsPath().string()).readBool("data", "IsCM", true));
}

TEST_F(GuiBinding, HiddenPagesStayOutOfTheTabBar) {
    haveSettings();
    TForm1& f = start(false);
    MainWindow w(f);
    w.start();
    Binding& b = w.binding();
    b.flush();
    EXPECT_EQ(b.mainStack()->currentIndex(), 0);

    auto* tabs = widget<QTabWidget>(b, "TabControl3");
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(visibleTabs(*tabs), (std::vector<std::string>{"Shipment list", "Shipment", "Container Database",
                                                            "Cargo Database", "Carton Designer", "Setting"}));
    auto* settingsTabs = widget<QTabWidget>(b, "TabControl4");
    ASSERT_NE(settingsTabs, nullptr);
    EXPECT_EQ(visibleTabs(*settingsTabs), std::vector<std::string>{"Default and Reset"});

    f.TabCustomerDatabase.setVisible(true);
    f.TabCargoDatabase.setText("Cargo");
    b.flush();
    EXPECT_EQ(visibleTabs(*tabs), (std::vector<std::string>{"Shipment list", "Shipment", "Container Database",
                                                            "Cargo", "Customer Database", "Carton Designer",
                                                            "Setting"}));

    // A click on a tab selects the model's page, and the page shows.
    const int cargoIndex = 3;
    emit tabs->tabBarClicked(cargoIndex);
    EXPECT_EQ(f.TabControl3.activeTab(), &f.TabCargoDatabase);
    b.flush();
    EXPECT_EQ(tabs->currentWidget(), b.widgetFor("TabCargoDatabase"));
}

// The user leaves a field: the focus moves on.
void leave(QWidget* w, Qt::FocusReason reason = Qt::TabFocusReason) {
    QFocusEvent out(QEvent::FocusOut, reason);
    QCoreApplication::sendEvent(w, &out);
}

TEST_F(GuiBinding, EditsTravelBothWays) {
    TForm1& f = start(false);
    MainWindow w(f);
    Binding& b = w.binding();
    auto* edit = widget<QLineEdit>(b, "Edit35");
    ASSERT_NE(edit, nullptr);

    f.Edit35.setText("SHIP-7");
    b.flush();
    EXPECT_EQ(edit->text().toStdString(), "SHIP-7");

    std::vector<std::string> calls;
    f.Edit35.onChange = [&] { calls.push_back("change " + f.Edit35.text()); };
    f.Edit35.onExit = [&] { calls.push_back("exit"); };
    edit->setText("SHIP-8");
    leave(edit);
    EXPECT_EQ(f.Edit35.text(), "SHIP-8");
    EXPECT_EQ(calls, (std::vector<std::string>{"change SHIP-8", "exit"}));

    // Leaving the field unchanged runs only the exit; Return takes the text
    // over without leaving; focus that goes to a popup leaves nothing.
    calls.clear();
    leave(edit);
    EXPECT_EQ(calls, std::vector<std::string>{"exit"});
    calls.clear();
    edit->setText("SHIP-9");
    emit edit->returnPressed();
    EXPECT_EQ(calls, std::vector<std::string>{"change SHIP-9"});
    calls.clear();
    leave(edit, Qt::PopupFocusReason);
    EXPECT_TRUE(calls.empty());

    // A handler that corrects the text: the field shows the correction.
    f.Edit35.onChange = [&] { f.Edit35.setText("FIXED"); };
    edit->setText("bad");
    leave(edit);
    b.flush();
    EXPECT_EQ(edit->text().toStdString(), "FIXED");

    // An error in the change handler is shown and stops that handler only;
    // leaving the field is an event of its own.
    calls.clear();
    dialogs.clear();
    f.Edit35.onChange = [] { throw EConvertError("'x' is not a valid integer value"); };
    edit->setText("x");
    leave(edit);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"'x' is not a valid integer value"});
    EXPECT_EQ(calls, std::vector<std::string>{"exit"});
}

TEST_F(GuiBinding, LeavingANumberFieldRunsItsExitEvenWhenUnchanged) {
    TForm1& f = start(false);
    MainWindow w(f);
    Binding& b = w.binding();
    auto* spin = widget<QDoubleSpinBox>(b, "NumberBox9");
    ASSERT_NE(spin, nullptr);
    std::vector<std::string> calls;
    f.NumberBox9.onChange = [&] { calls.push_back("change"); };
    f.NumberBox9.onExit = [&] { calls.push_back("exit"); };
    leave(spin);
    EXPECT_EQ(calls, std::vector<std::string>{"exit"});
    calls.clear();
    spin->setValue(238);
    leave(spin);
    EXPECT_EQ(f.NumberBox9.value(), 238);
    EXPECT_EQ(calls, (std::vector<std::string>{"change", "exit"}));
}

TEST_F(GuiBinding, ErrorOfAnActionPumpedDuringAHandlerStopsAtThatAction) {
    TForm1& f = start(false);
    MainWindow w(f);
    Binding& b = w.binding();
    f.SaveDef.onClick = [] { throw Exception("cannot save"); };
    bool outerFinished = false;
    // A long handler lets events run; the user's click among them fails.
    fire([&] {
        widget<QPushButton>(b, "SaveDef")->click();
        outerFinished = true;
    });
    EXPECT_TRUE(outerFinished);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"cannot save"});
}

TEST_F(GuiBinding, WindowKeepsToTheScreenAndClosingSavesItsRealGeometry) {
    haveSettings();
    TForm1& f = start(false);
    MainWindow w(f);
    w.start();
    w.binding().flush();
    // The saved size (none here: the 1440 x 900 default) is larger than the
    // offscreen screen; the window stays on it.
    const QRect avail = w.screen()->availableGeometry();
    EXPECT_LE(w.width(), avail.width());
    EXPECT_LE(w.height(), avail.height());

    w.resize(700, 500);
    w.move(20, 30);
    EXPECT_TRUE(w.close());
    IniFile ini(settingsPath().string());
    EXPECT_EQ(ini.readInteger("Form", "Left", -1), 20);
    EXPECT_EQ(ini.readInteger("Form", "Top", -1), 30);
    EXPECT_EQ(ini.readInteger("Form", "Width", -1), 700);
    EXPECT_EQ(ini.readInteger("Form", "Height", -1), 500);
    EXPECT_FALSE(ini.readBool("Form", "InitMax", true));
}

TEST(GuiClamp, WindowGeometryIsMovedOntoTheAvailableArea) {
    struct Case {
        QRect wanted, available, expected;
    };
    const Case cases[] = {
        {{100, 100, 800, 600}, {0, 0, 1920, 1080}, {100, 100, 800, 600}},     // fits: unchanged
        {{-50, 2000, 3000, 600}, {0, 0, 1920, 1040}, {0, 440, 1920, 600}},    // too wide, below the screen
        {{1700, 900, 400, 300}, {0, 0, 1920, 1080}, {1520, 780, 400, 300}},   // over the right and bottom edges
        {{0, 0, 500, 400}, {60, 0, 1860, 1050}, {60, 0, 500, 400}},           // a panel on the left
        {{2500, 100, 600, 400}, {1920, 0, 1280, 1024}, {2500, 100, 600, 400}},  // second screen
    };
    for (const Case& c : cases) EXPECT_EQ(gui::clampToScreen(c.wanted, c.available), c.expected) << c.wanted.x();
}

TEST(GuiDateFormat, ModelPicturesBecomeQtFormats) {
    EXPECT_EQ(gui::qtDateFormat("dd/mm/yyyy", '.').toStdString(), "dd'.'MM'.'yyyy");
    EXPECT_EQ(gui::qtDateFormat("mmmm d, yyyy", '/').toStdString(), "MMMM' 'd', 'yyyy");
    EXPECT_EQ(gui::qtDateFormat("D-MMM-YY", '/').toStdString(), "d'-'MMM'-'yy");
    // Quoted text is literal; a quote in it is doubled for Qt.
    EXPECT_EQ(gui::qtDateFormat("yyyy \"it's\" d", '/').toStdString(), "yyyy' it''s 'd");
}

TEST_F(GuiBinding, GridCellsAndListItemsReachTheScreenAndTheUsersEditsTheModel) {
    SmallWindow m;
    QMainWindow qw;
    Binding b(m.reg, qw, Binding::Options{"Tabs", "FirstRun"});
    m.firstRun.setVisible(false);

    m.grid.addColumn("Name", 120);
    m.grid.addColumn("Qty", 50);
    m.grid.setRowCount(1000);
    for (int r = 0; r < 1000; ++r) {
        m.grid.setCells(0, r, "item " + std::to_string(r));
        m.grid.setCells(1, r, std::to_string(r * 2));
    }
    qw.show();
    QCoreApplication::processEvents();
    b.flush();
    auto* table = widget<QTableWidget>(b, "Grid");
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 1000);
    ASSERT_EQ(table->columnCount(), 2);
    EXPECT_EQ(table->horizontalHeaderItem(1)->text().toStdString(), "Qty");
    EXPECT_EQ(table->columnWidth(0), 120);
    ASSERT_NE(table->item(999, 1), nullptr);
    EXPECT_EQ(table->item(999, 1)->text().toStdString(), "1998");

    // Typing into a cell of an editable grid.
    std::vector<std::pair<int, int>> edited;
    m.grid.onEditingDone = [&](int col, int row) { edited.emplace_back(col, row); };
    m.grid.setEditable(true);
    b.flush();
    table->item(5, 1)->setText("42");
    EXPECT_EQ(m.grid.cells(1, 5), "42");
    EXPECT_EQ(edited, (std::vector<std::pair<int, int>>{{1, 5}}));
    // A click selects the model's cell; a refusing handler keeps the old one.
    emit table->cellClicked(7, 0);
    EXPECT_EQ(m.grid.row(), 7);
    b.flush();
    m.grid.onSelectCell = [](int, int, bool& can) { can = false; };
    table->setCurrentCell(9, 0);
    emit table->cellClicked(9, 0);
    b.flush();
    EXPECT_EQ(m.grid.row(), 7);
    EXPECT_EQ(table->currentRow(), 7);

    // A list with check boxes.
    m.list.setShowCheckboxes(true);
    m.list.add("alpha");
    m.list.add("beta");
    int changes = 0;
    m.list.onChange = [&] { ++changes; };
    b.flush();
    auto* list = widget<QListWidget>(b, "List");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(1)->text().toStdString(), "beta");
    list->item(1)->setCheckState(Qt::Checked);
    EXPECT_TRUE(m.list.isItemChecked(1));
    EXPECT_FALSE(m.list.isItemChecked(0));
    list->setCurrentRow(1);
    EXPECT_EQ(m.list.itemIndex(), 1);
    EXPECT_EQ(changes, 1);

    // Hidden page: its tab leaves the bar; the grid's page stays current.
    m.two.setVisible(false);
    b.flush();
    EXPECT_EQ(visibleTabs(*widget<QTabWidget>(b, "Tabs")), std::vector<std::string>{"One"});
}

// Speed buttons take no focus when clicked: the field the user is typing in
// has not reported its text when the button's handler runs. The typing must
// reach the model first, once, and a refused text stops the click.
TEST_F(GuiBinding, TypingReachesTheModelBeforeAClickThatTakesNoFocus) {
    Registry reg;
    Window win{reg, "Win"};
    TabControl tabs{reg, "Tabs", nullptr};
    TabItem one{reg, "One", tabs, "One"};
    Edit edit{reg, "Edit", &one};
    NumberBox number{reg, "Number", &one, 0, 1000, 2, 0};
    StringGrid grid{reg, "Grid", &one};
    SpeedButton speed{reg, "Speed", &one, "Go"};
    Container firstRun{reg, "FirstRun", nullptr};
    QMainWindow qw;
    Binding b(reg, qw, Binding::Options{"Tabs", "FirstRun"});
    firstRun.setVisible(false);
    grid.addColumn("Qty", 50);
    grid.setRowCount(2);
    grid.setEditable(true);
    qw.show();
    QApplication::setActiveWindow(&qw);
    QCoreApplication::processEvents();
    b.flush();

    auto* le = widget<QLineEdit>(b, "Edit");
    auto* sp = widget<QDoubleSpinBox>(b, "Number");
    auto* table = widget<QTableWidget>(b, "Grid");
    auto* button = widget<QToolButton>(b, "Speed");
    ASSERT_TRUE(le && sp && table && button);
    le->setFocus();
    QCoreApplication::processEvents();
    if (QApplication::focusWidget() != le) GTEST_SKIP() << "the platform gives no keyboard focus";

    std::vector<std::string> seen;
    int changes = 0, exits = 0;
    edit.onChange = [&] { ++changes; };
    edit.onExit = [&] { ++exits; };
    speed.onClick = [&] {
        seen.push_back(edit.text() + " " + std::to_string(number.value()).substr(0, 4) + " " + grid.cells(0, 1));
    };

    // Typed text, then the button: the handler sees the text; the field is
    // not left, so no exit runs.
    le->insert("SHIP-9");
    button->click();
    EXPECT_EQ(seen, std::vector<std::string>{"SHIP-9 0.00 "});
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(exits, 0);

    // A change handler that corrects the text: a second click before the
    // window repaints must not hand the old typing over again.
    std::vector<std::string> changed;
    edit.onChange = [&] {
        changed.push_back(edit.text());
        edit.setText("FIXED");
    };
    le->insert("x");
    button->click();
    button->click();
    EXPECT_EQ(changed, (std::vector<std::string>{"SHIP-9x", "FIXED"}));
    b.flush();
    EXPECT_EQ(le->text().toStdString(), "FIXED");

    // A number typed into a number field.
    sp->setFocus();
    QCoreApplication::processEvents();
    sp->setValue(12.5);
    button->click();
    EXPECT_EQ(seen.back(), "FIXED 12.5 ");

    // A cell being typed into: the editor is closed and the cell taken.
    grid.setCells(0, 1, "7");
    b.flush();
    ASSERT_NE(table->item(1, 0), nullptr);
    table->setCurrentCell(1, 0);
    table->editItem(table->item(1, 0));
    QCoreApplication::processEvents();
    auto* cellEditor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(cellEditor, nullptr);
    cellEditor->setText("42");
    button->click();
    EXPECT_EQ(seen.back(), "FIXED 12.5 42");
    EXPECT_EQ(grid.cells(0, 1), "42");

    // A refused text: the message shows and the click does not happen.
    b.flush();
    le->setFocus();
    QCoreApplication::processEvents();
    edit.onChange = [] { throw EConvertError("'abc' is not a valid integer value"); };
    dialogs.clear();
    const auto clicks = seen.size();
    le->setText("abc");
    button->click();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"'abc' is not a valid integer value"});
    EXPECT_EQ(seen.size(), clicks);
}

// Geometry from the settings file that no screen can hold: the window still
// opens on the available area, and no smaller than its minimum where the
// screen allows.
TEST_F(GuiBinding, HostileStoredGeometryStillPutsTheWindowOnTheScreen) {
    const char* const forms[] = {
        "Left=2147483000\nTop=2147483000\nWidth=1440\nHeight=900",
        "Left=-2147483648\nTop=-2147483648\nWidth=2147483647\nHeight=2147483647",
        "Left=100\nTop=50\nWidth=0\nHeight=-5",
    };
    for (const char* form : forms) {
        SCOPED_TRACE(form);
        writeText(settingsPath(), std::string("[data]\nIsCM=1\n[Form]\n") + form + "\n");
        TForm1& f = start(false);
        MainWindow w(f);
        w.start();
        w.binding().flush();
        const QRect avail = w.screen()->availableGeometry();
        const QRect g(w.pos(), w.size());
        EXPECT_TRUE(avail.contains(g)) << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
        EXPECT_GE(g.width(), std::min(kWindowMinWidth, avail.width()));
        EXPECT_GE(g.height(), std::min(kWindowMinHeight, avail.height()));
    }
}

// A long handler that lets events run after every step (as a calculation
// does after every trial) changes a field and a table cell each step: the
// widgets show nothing of it in the action's first moment, are repainted at
// most once per screen frame after that, and show the last state once the
// handler ends.
TEST_F(GuiBinding, ALongHandlerRepaintsFieldsAfterAMomentOncePerFrameAndEndsWithItsLastState) {
    struct Pumped {
        Registry reg;
        Window win{reg, "Win"};
        TabControl tabs{reg, "Tabs", nullptr};
        TabItem one{reg, "One", tabs, "One"};
        Button run{reg, "Run", &one, "Run"};
        Edit field{reg, "Field", &one};
        StringGrid grid{reg, "Grid", &one};
        Container firstRun{reg, "FirstRun", nullptr};
    } m;
    QMainWindow qw;
    Binding b(m.reg, qw, Binding::Options{"Tabs", "FirstRun", {}});
    m.firstRun.setVisible(false);
    m.grid.addColumn("Step", 80);
    m.grid.setRowCount(1);
    qw.show();
    b.flush();
    QCoreApplication::processEvents();
    auto* field = widget<QLineEdit>(b, "Field");
    auto* table = widget<QTableWidget>(b, "Grid");
    ASSERT_TRUE(field && table);

    // At least 200 steps over at least 250 ms (some frames after the first
    // moment).
    int steps = 0;
    int fieldRepaints = 0, cellRepaints = 0;
    qint64 firstRepaint = -1;
    QElapsedTimer clock;
    m.run.onClick = [&] {
        QString shownField = field->text(), shownCell;
        clock.start();
        for (int i = 0; i < 200 || clock.elapsed() < 250; ++i) {
            steps = i + 1;
            m.field.setText(std::to_string(i));
            m.grid.setCells(0, 0, std::to_string(i));
            QCoreApplication::processEvents();
            if (field->text() != shownField) {
                ++fieldRepaints, shownField = field->text();
                if (firstRepaint < 0) firstRepaint = clock.elapsed();
            }
            const QString cell = table->item(0, 0) ? table->item(0, 0)->text() : QString();
            if (cell != shownCell) ++cellRepaints, shownCell = cell;
        }
    };
    widget<QPushButton>(b, "Run")->click();
    // Nothing shows in the action's first moment; then once per frame at most.
    EXPECT_GE(firstRepaint, gui::kFirstStepMs - 1);
    const qint64 frames = (clock.elapsed() - gui::kFirstStepMs) / gui::kFrameMs + 1;
    EXPECT_GE(fieldRepaints, 1);
    EXPECT_LE(fieldRepaints, frames + 1);
    EXPECT_LE(cellRepaints, frames + 1);
    if (frames < steps / 2) {  // not one per step
        EXPECT_LT(fieldRepaints, steps / 2);
    }

    // Back in the event loop, the last state shows at the next turn.
    QCoreApplication::processEvents();
    EXPECT_EQ(field->text().toStdString(), std::to_string(steps - 1));
    ASSERT_NE(table->item(0, 0), nullptr);
    EXPECT_EQ(table->item(0, 0)->text().toStdString(), std::to_string(steps - 1));
}

// A handler that showed a step of its work (a repaint of the window already
// asked for) and then changed the field again: back in the event loop the
// window repaints once, with the last state, not the step first.
TEST_F(GuiBinding, TheRepaintAfterAHandlerShowsItsLastStateAtOnce) {
    struct Shown {
        Registry reg;
        Window win{reg, "Win"};
        TabControl tabs{reg, "Tabs", nullptr};
        TabItem one{reg, "One", tabs, "One"};
        Button run{reg, "Run", &one, "Run"};
        Edit field{reg, "Field", &one};
        Container firstRun{reg, "FirstRun", nullptr};
    } m;
    QMainWindow qw;
    Binding b(m.reg, qw, Binding::Options{"Tabs", "FirstRun", {}});
    m.firstRun.setVisible(false);
    m.field.setText("before");
    qw.show();
    for (int i = 0; i < 3; ++i) {
        b.flush();
        QCoreApplication::processEvents();
    }
    auto* field = widget<QLineEdit>(b, "Field");
    ASSERT_TRUE(field);

    // The texts the field shows when it paints.
    struct PaintLog : QObject {
        std::vector<std::string> texts;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Paint) texts.push_back(static_cast<QLineEdit*>(o)->text().toStdString());
            return false;
        }
    } log;
    field->installEventFilter(&log);

    m.run.onClick = [&] {
        m.field.setText("step");
        b.flush();  // shown between two steps, as a pump of the event loop does
        m.field.setText("last");
    };
    widget<QPushButton>(b, "Run")->click();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(field->text().toStdString(), "last");
    EXPECT_EQ(log.texts, std::vector<std::string>{"last"});
    field->removeEventFilter(&log);
}

// A list of several columns lays its names out again when it is resized:
// that never hands the widget's ticks back to the model, so a tick the
// model set and the screen has not shown yet stays.
TEST_F(GuiBinding, TicksSurviveAResizeBeforeTheRepaint) {
    SmallWindow m;
    QMainWindow qw;
    Binding b(m.reg, qw, Binding::Options{"Tabs", "FirstRun"});
    m.firstRun.setVisible(false);
    m.list.setShowCheckboxes(true);
    for (const char* name : {"alpha", "beta", "gamma", "delta"}) m.list.add(name);
    m.list.setColumns(2);
    qw.show();
    QCoreApplication::processEvents();
    b.flush();
    auto* list = widget<QListWidget>(b, "List");
    ASSERT_NE(list, nullptr);

    m.list.setItemChecked(2, true);
    list->resize(list->width() - 40, list->height());
    QCoreApplication::processEvents();
    b.flush();
    EXPECT_TRUE(m.list.isItemChecked(2));
    for (int k : {0, 1, 3}) EXPECT_FALSE(m.list.isItemChecked(k)) << k;
}

// One flush that hides a page's panel and shows another's, with their
// children changed before or after their panels: whatever order the model
// made the changes in, every widget ends as the model says (hidden or not),
// and a grid filled while its panel was out of sight shows its cells once
// the panel shows.
TEST_F(GuiBinding, PanelsSwappedInOneFlushEndAsTheModelSays) {
    SmallWindow m;
    Container input(m.reg, "Input", &m.one), result(m.reg, "Result", &m.one);
    Edit inField(m.reg, "InField", &input), inOther(m.reg, "InOther", &input);
    Container resultInner(m.reg, "ResultInner", &result);
    Edit outField(m.reg, "OutField", &resultInner), stays(m.reg, "Stays", &resultInner);
    StringGrid outGrid(m.reg, "OutGrid", &result);
    QMainWindow qw;
    Binding b(m.reg, qw, Binding::Options{"Tabs", "FirstRun"});
    m.firstRun.setVisible(false);
    result.setVisible(false);
    outField.setVisible(false);
    qw.show();
    QCoreApplication::processEvents();
    b.flush();
    ASSERT_FALSE(widget<QWidget>(b, "Input")->isHidden());
    ASSERT_TRUE(widget<QWidget>(b, "Result")->isHidden());

    // Children first, then their panels; a child shown inside a panel that
    // is hidden at the same time; one hidden inside a panel being shown.
    inField.setVisible(false);
    input.setVisible(false);
    inOther.setVisible(true);
    outGrid.addColumn("Load", 80);
    outGrid.setRowCount(1);
    outGrid.setCells(0, 0, "93.95 %");
    outField.setVisible(true);
    stays.setVisible(false);
    result.setVisible(true);
    b.flush();
    QCoreApplication::processEvents();

    for (const Control* c : std::initializer_list<const Control*>{&input, &inField, &inOther, &result, &resultInner,
                                                                  &outField, &stays, &outGrid}) {
        SCOPED_TRACE(c->name());
        EXPECT_EQ(!widget<QWidget>(b, c->name())->isHidden(), c->isVisible());
    }
    EXPECT_FALSE(widget<QWidget>(b, "Input")->isVisible());
    EXPECT_TRUE(widget<QWidget>(b, "OutField")->isVisible());
    auto* grid = widget<QTableWidget>(b, "OutGrid");
    ASSERT_TRUE(grid->isVisible());
    ASSERT_NE(grid->item(0, 0), nullptr);
    EXPECT_EQ(grid->item(0, 0)->text().toStdString(), "93.95 %");

    // And back, parents first this time.
    result.setVisible(false);
    input.setVisible(true);
    inField.setVisible(true);
    b.flush();
    QCoreApplication::processEvents();
    for (const Control* c : std::initializer_list<const Control*>{&input, &inField, &inOther, &result, &outField}) {
        SCOPED_TRACE(c->name());
        EXPECT_EQ(!widget<QWidget>(b, c->name())->isHidden(), c->isVisible());
    }
    EXPECT_TRUE(widget<QWidget>(b, "InField")->isVisible());
    EXPECT_FALSE(widget<QWidget>(b, "OutGrid")->isVisible());
}

#endif  // TOVRENA_GUI_TESTS
