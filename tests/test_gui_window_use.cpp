// The real window as a user drives it: the program moves the keyboard focus
// where its steps say, the document editor's picker hears the focus come and
// go, a list shows the number of columns the user picked, the best-load list
// marks the load on screen, and closing a changed shipment asks first.
#ifdef TOVRENA_GUI_TESTS

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QListWidget>
#include <QScrollBar>
#include <QTableWidget>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <optional>
#include <set>

#include "calc/engine_hooks.h"
#include "calc_support.h"
#include "files/row_text.h"
#include "gui/binding.h"
#include "gui/window.h"
#include "platform/inifile.h"
#include "platform/printer.h"
#include "qt_app.h"
#include "support.h"

using namespace tov;
using namespace tov::test;
using tov::gui::Binding;
using tov::gui::MainWindow;

namespace {

class WindowUse : public AppFixture {
protected:
    void SetUp() override {
        if (!qtApp()) GTEST_SKIP() << "another Qt application object exists";
        writeText(settingsPath(), "[data]\nIsCM=1\n");
    }
    // The size a first start opens the window with.
    void showAtFirstStartSize(MainWindow& w) {
        w.start();
        w.resize(1440, 900);
        settle(w);
    }
    void settle(MainWindow& w) {
        for (int i = 0; i < 3; ++i) {
            w.binding().flush();
            QCoreApplication::processEvents();
        }
    }
    void press(Binding& b, const char* button) {
        auto* widget = qobject_cast<QAbstractButton*>(b.widgetFor(button));
        ASSERT_NE(widget, nullptr) << button;
        ASSERT_TRUE(widget->isVisible() && widget->isEnabled()) << button;
        widget->click();
    }
    // Keys typed into whatever has the focus.
    void typeIntoFocus(const QString& text) {
        for (QChar ch : text) {
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(QApplication::focusWidget(), &key);
        }
    }
    std::string focused() const {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName().toStdString() : std::string("(none)");
    }
    // A shipment of two typed lines (the second of 5 pieces) saved as "JOB".
    void savedShipment(TForm1& f) {
        f.TabShipment.click();
        f.Edit35.setText("JOB");
        dialogs.inputs.push_back("2");
        f.DirectInput.click();
        f.StringCargoInputList.editCell(4, 1, "5");
        dialogs.inputs.push_back("JOB");
        f.ButtonSaveShipment.click();
        ASSERT_EQ(f.CurFilename, "JOB");
    }
    // The same, then changed.
    void changedSavedShipment(TForm1& f) {
        savedShipment(f);
        f.StringCargoInputList.editCell(4, 1, "7");
        ASSERT_TRUE(f.ShipChange);
        dialogs.clear();
    }
    std::filesystem::path jobFile() const { return root() / "Shipment" / "JOB.tvs"; }
    static std::string closeQuestion(const std::string& name) {
        return "Do You want to save change to\r\rshipment : " + name + "\r\rbefore closing ?";
    }
};

// After "Please define shipment ID" the user types the ID where the focus
// went and presses CALCULATE again: the ID is taken, also when the desktop
// left the window inactive after the message (the field loses the focus
// without being left, then the click gives the focus to the button).
TEST_F(WindowUse, TheIdTypedWhereTheFocusWentIsTaken) {
    TForm1& f = start(false);
    MainWindow w(f);
    showAtFirstStartSize(w);
    Binding& b = w.binding();
    f.TabShipment.click();
    setShipment(f, {CargoSpec{}});
    for (const bool windowLeftInactive : {false, true}) {
        SCOPED_TRACE(windowLeftInactive ? "window left inactive" : "window active");
        const QString id = windowLeftInactive ? "JOB8" : "JOB7";
        f.ButtonInput.click();
        f.Edit35.setText("");
        settle(w);
        dialogs.clear();
        press(b, "Button1");
        settle(w);
        ASSERT_EQ(dialogs.messages(), std::vector<std::string>{"Please define shipment ID"});
        ASSERT_EQ(focused(), "Edit35");
        typeIntoFocus(id);
        if (windowLeftInactive) b.widgetFor("Button1")->setFocus(Qt::ActiveWindowFocusReason);
        dialogs.clear();
        press(b, "Button1");
        settle(w);
        EXPECT_EQ(f.Edit35.text(), id.toStdString());
        EXPECT_TRUE(dialogs.messages().empty());
    }
}

// Every step that moves the focus moves it in the window: CALCULATE without a
// shipment ID, a new shipment, a new container, and any request of the model.
TEST_F(WindowUse, TheProgramsFocusMovesReachTheWindow) {
    TForm1& f = start(false);
    MainWindow w(f);
    showAtFirstStartSize(w);
    Binding& b = w.binding();

    f.TabShipment.click();
    setShipment(f, {CargoSpec{}});
    f.Edit35.setText("");
    settle(w);
    b.widgetFor("Edit36")->setFocus(Qt::MouseFocusReason);
    settle(w);
    ASSERT_EQ(focused(), "Edit36");
    press(b, "Button1");
    settle(w);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Please define shipment ID"});
    EXPECT_EQ(focused(), "Edit35");

    // "New" on the shipment list: the Shipment page comes to the front with
    // the shipment ID focused.
    f.TabShipmentlist.click();
    settle(w);
    dialogs.answers.push_back(true);
    press(b, "NewShipment");
    settle(w);
    EXPECT_EQ(f.TabControl3.activeTab(), &f.TabShipment);
    EXPECT_EQ(focused(), "Edit35");

    f.TabContainerDatabase.click();
    settle(w);
    b.widgetFor("Edit11")->setFocus(Qt::MouseFocusReason);
    dialogs.answers.push_back(true);
    press(b, "Button44");
    settle(w);
    EXPECT_EQ(focused(), "Edit22");

    // A request of the model alone, and the field it leaves runs its exit.
    int exits = 0;
    f.Edit11.onExit = [&] { ++exits; };
    b.widgetFor("Edit11")->setFocus(Qt::MouseFocusReason);
    settle(w);
    f.ConL.setFocus();
    EXPECT_EQ(f.reg.focusRequest(), &f.ConL);
    settle(w);
    EXPECT_EQ(focused(), "ConL");
    EXPECT_EQ(f.reg.focusRequest(), nullptr);
    EXPECT_EQ(exits, 1);
}

// Without a window the model keeps the request: the steps name their field.
TEST_F(WindowUse, TheStepsAskForTheFocusInTheModel) {
    TForm1& f = start();
    f.TabShipment.click();
    setShipment(f, {CargoSpec{}});
    f.Edit35.setText("");
    f.Button1.click();
    EXPECT_EQ(f.reg.focusRequest(), &f.Edit35);
    f.reg.takeFocusRequest();
    dialogs.answers.push_back(true);
    f.Button44.click();
    EXPECT_EQ(f.reg.focusRequest(), &f.Edit22);
    dialogs.answers.push_back(true);
    f.NewShipment.click();
    EXPECT_EQ(f.reg.focusRequest(), &f.Edit35);
}

// The Incoterms picker widens while the focus is in it and narrows again
// when the focus leaves (a user's move or the program's).
TEST_F(WindowUse, FocusEntersAndLeavesTheIncotermsPicker) {
    TForm1& f = start(false);
    MainWindow w(f);
    showAtFirstStartSize(w);
    Binding& b = w.binding();
    f.TabShipment.click();
    f.PanelInput.setVisible(false);
    f.PanelCargolist.setVisible(false);
    f.PanelReportOption.setVisible(true);
    f.TabControlReport.setActiveTab(f.TabShipmentDetail);
    settle(w);
    QWidget* picker = b.widgetFor("ComboBox19");
    ASSERT_TRUE(picker && picker->isVisible());

    picker->setFocus(Qt::TabFocusReason);
    settle(w);
    EXPECT_EQ(f.ComboBox19.left(), 744);
    EXPECT_EQ(f.ComboBox19.width(), 300);

    b.widgetFor("RefDataSP5")->setFocus(Qt::TabFocusReason);
    settle(w);
    EXPECT_EQ(f.ComboBox19.left(), 1000);
    EXPECT_EQ(f.ComboBox19.width(), 44);

    picker->setFocus(Qt::MouseFocusReason);
    settle(w);
    EXPECT_EQ(f.ComboBox19.width(), 300);
    f.RefDataSPDatan(5).setFocus();
    settle(w);
    EXPECT_EQ(f.ComboBox19.width(), 44);
}

// Every list with a column selector shows its names in as many columns as
// picked, side by side at once, each a share of the list's width; the names
// read top to bottom, column by column. Nine names: three columns of three,
// two columns of five and four, or one column of nine, at any window size.
TEST_F(WindowUse, ListsShowThePickedNumberOfColumnsSideBySide) {
    for (int i = 1; i <= 9; ++i) {
        const std::string n = std::to_string(i);
        writeText(root() / "Shipment" / ("JOB-" + n + ".tvs"), "[data]\n");
        writeText(root() / "Cargo" / ("CG-" + n + ".cg"), "[data]\nsku=CG-" + n + "\n");
        writeText(root() / "Container" / ("CO-" + n + ".co"), "[data]\n");
    }
    TForm1& f = start(false);
    MainWindow w(f);
    showAtFirstStartSize(w);
    Binding& b = w.binding();

    // The first item of each column, in reading order, for nine names.
    const std::vector<std::pair<int, std::vector<int>>> layouts = {{3, {0, 3, 6}}, {2, {0, 5}}, {1, {0}}};
    struct ListCase {
        TabItem& page;
        const char* picker;
        const char* list;
        std::function<void()> open = {};
    };
    const std::vector<ListCase> lists = {
        {f.TabShipmentlist, "ComboBox4", "ListBoxShipmentDB"},
        {f.TabContainerDatabase, "ComboBox2", "ListBoxContainerDB"},
        {f.TabCargoDatabase, "ComboBox3", "ListBoxCargoDB"},
        {f.TabShipment, "ComboBox27", "ListBox3", [&] { press(b, "Button24"); }},  // "Add": the pick list
    };
    for (const ListCase& lc : lists) {
        SCOPED_TRACE(lc.list);
        lc.page.click();
        settle(w);
        if (lc.open) lc.open();
        settle(w);
        auto* list = qobject_cast<QListWidget*>(b.widgetFor(lc.list));
        auto* picker = qobject_cast<QComboBox*>(b.widgetFor(lc.picker));
        ASSERT_TRUE(list && picker);
        ASSERT_TRUE(list->isVisible() && picker->isVisible());
        auto& model = static_cast<ListBox&>(*f.reg.find(lc.list));
        ASSERT_EQ(model.count(), 9);
        ASSERT_EQ(list->count(), 9);

        for (const auto& [columns, firsts] : layouts) {
            for (QSize size : {QSize(1440, 900), QSize(1484, 880), QSize(1024, 700), QSize(640, 480)}) {
                SCOPED_TRACE(std::to_string(columns) + " columns at " + std::to_string(size.width()) + " x " +
                             std::to_string(size.height()));
                w.resize(size);
                picker->setCurrentIndex(columns - 1);
                emit picker->activated(columns - 1);
                settle(w);
                ASSERT_EQ(model.columns(), columns);
                // Where each name of the model stands on screen.
                std::vector<QRect> at(9);
                for (int k = 0; k < 9; ++k) {
                    const auto found = list->findItems(QString::fromStdString(model.item(k)), Qt::MatchExactly);
                    ASSERT_EQ(found.size(), 1) << model.item(k);
                    at[k] = list->visualItemRect(found.front());
                    EXPECT_TRUE(list->viewport()->rect().contains(at[k])) << model.item(k) << " is not wholly in view";
                }
                const int share = list->viewport()->width() / columns;
                std::set<int> lefts;
                for (size_t c = 0; c < firsts.size(); ++c) {
                    const int first = firsts[c];
                    const int end = c + 1 < firsts.size() ? firsts[c + 1] : 9;
                    lefts.insert(at[first].left());
                    EXPECT_EQ(at[first].top(), at[0].top()) << "column " << c << " starts lower";
                    for (int k = first; k < end; ++k) {
                        EXPECT_EQ(at[k].left(), at[first].left()) << model.item(k) << " leaves its column";
                        if (k > first) {
                            EXPECT_EQ(at[k].top(), at[k - 1].bottom() + 1) << model.item(k);
                        }
                        EXPECT_NEAR(at[k].width(), share, share / 8 + 1) << model.item(k);
                    }
                    if (c > 0) {
                        EXPECT_GE(at[first].left(), at[firsts[c - 1]].right()) << "column " << c;
                    }
                }
                EXPECT_EQ(lefts.size(), firsts.size());
            }
        }
        // Picking a name in the third column picks that name in the model.
        picker->setCurrentIndex(2);
        emit picker->activated(2);
        w.resize(1440, 900);
        settle(w);
        QListWidgetItem* seventh = list->findItems(QString::fromStdString(model.item(7)), Qt::MatchExactly).front();
        list->setCurrentItem(seventh);
        emit list->itemClicked(seventh);
        settle(w);
        EXPECT_EQ(model.itemIndex(), 7);
        EXPECT_EQ(list->currentItem(), seventh);
        // Ticking that name ticks it, and only it, in the model.
        if (model.showCheckboxes()) {
            seventh->setCheckState(Qt::Checked);
            settle(w);
            for (int k = 0; k < 9; ++k) EXPECT_EQ(model.isItemChecked(k), k == 7) << model.item(k);
            seventh->setCheckState(Qt::Unchecked);
            settle(w);
        }
        picker->setCurrentIndex(0);
        emit picker->activated(0);
        settle(w);
    }
}

// A list with more names than its height shows still stands in its columns
// side by side, read top to bottom: 90 shipments in 3 columns at 640 x 480
// make columns of 30 (names 1, 31 and 61 head them), and the scroll bar that
// comes moves no name to another column.
TEST_F(WindowUse, AnOverflowingListKeepsItsColumns) {
    for (int i = 1; i <= 90; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "JOB-%02d", i);
        writeText(root() / "Shipment" / (std::string(name) + ".tvs"), "[data]\n");
    }
    TForm1& f = start(false);
    MainWindow w(f);
    showAtFirstStartSize(w);
    Binding& b = w.binding();
    f.TabShipmentlist.click();
    settle(w);
    auto* list = qobject_cast<QListWidget*>(b.widgetFor("ListBoxShipmentDB"));
    auto* picker = qobject_cast<QComboBox*>(b.widgetFor("ComboBox4"));
    ASSERT_TRUE(list && picker);
    w.resize(640, 480);
    picker->setCurrentIndex(2);
    emit picker->activated(2);
    settle(w);
    ASSERT_EQ(f.ListBoxShipmentDB.count(), 90);
    ASSERT_TRUE(list->verticalScrollBar()->isVisible()) << "the names fit: no overflow to test";

    auto at = [&](int k) {
        const auto found = list->findItems(QString::fromStdString(f.ListBoxShipmentDB.item(k)), Qt::MatchExactly);
        EXPECT_EQ(found.size(), 1) << k;
        return found.isEmpty() ? QRect() : list->visualItemRect(found.front());
    };
    const int heads[] = {0, 30, 60};
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE("column " + std::to_string(c));
        const QRect head = at(heads[c]);
        EXPECT_EQ(head.top(), at(0).top());
        if (c > 0) {
            EXPECT_GE(head.left(), at(heads[c - 1]).right());
        }
        // The names of the column that are in view stand under its head.
        for (int k = heads[c] + 1; k < heads[c] + 30; ++k) {
            const QRect r = at(k);
            if (r.top() > list->viewport()->height()) break;
            EXPECT_EQ(r.left(), head.left()) << f.ListBoxShipmentDB.item(k);
            EXPECT_EQ(r.top(), at(k - 1).bottom() + 1) << f.ListBoxShipmentDB.item(k);
        }
    }
}

// The best-load list marks on screen the row the model marks: after
// CALCULATE and after the user picks another load.
TEST_F(WindowUse, TheBestLoadListMarksTheLoadTheViewHolds) {
    TForm1& f = start(false);
    MainWindow w(f);
    showAtFirstStartSize(w);
    Binding& b = w.binding();
    f.TabContainerDatabase.click();
    f.ListBoxContainerDB.itemClick(0);
    dialogs.answers.push_back(true);
    f.UseThisContainer.click();
    f.TabShipment.click();
    f.Edit35.setText("JOB");
    dialogs.inputs.push_back("6");
    f.DirectInput.click();
    // More than the container holds: the trials load different volumes.
    const char* quantities[] = {"1200", "800", "450", "2000", "160", "600"};
    for (int r = 0; r < 6; ++r) f.StringCargoInputList.editCell(4, r, quantities[r]);
    f.Ultimate.setChecked(true);
    settle(w);
    press(b, "Button1");
    settle(w);
    auto* list = qobject_cast<QTableWidget*>(b.widgetFor("StringToploadd"));
    ASSERT_TRUE(list && list->isVisible());
    ASSERT_GE(list->rowCount(), 2);
    auto marked = [&] {
        const QList<QTableWidgetItem*> items = list->selectedItems();
        return items.isEmpty() ? -1 : items.front()->row();
    };
    // The best load is shown and marked.
    EXPECT_EQ(f.StringToploadd.row(), 0);
    EXPECT_EQ(marked(), 0);

    // The user picks the second load: the view holds it, and the list marks
    // the row the rebuild marks in the model.
    emit list->cellClicked(1, 0);
    settle(w);
    EXPECT_EQ(f.CurrentTopPos, 2);
    EXPECT_EQ(f.StringToploadd.row(), 1);
    EXPECT_EQ(marked(), 1);
    // A mark the program sets is shown, and moves with it.
    for (int row : {1, 0, 1}) {
        f.StringToploadd.setSelectedRow(row);
        settle(w);
        EXPECT_EQ(marked(), row);
        EXPECT_EQ(list->selectedItems().size(), 1);
    }
}

// CALCULATE and "Output" with the line editor open: the result view takes
// the page and nothing of the input view shows under or beside it (not even
// the foot of the editor below the 3D view); "Input" brings the input view
// back with the editor still open.
TEST_F(WindowUse, TheResultViewShowsNothingOfTheInputView) {
    TForm1& f = start(false);
    MainWindow w(f);
    showAtFirstStartSize(w);
    Binding& b = w.binding();
    f.TabShipment.click();
    setShipment(f, {CargoSpec{}, CargoSpec{}});
    f.StringCargoInputList.selectCell(1, 0);
    settle(w);
    press(b, "ShowDet");
    settle(w);
    ASSERT_TRUE(b.widgetFor("Panel26")->isVisible());
    QWidget* page = b.widgetFor("TabShipment");
    const char* input[] = {"PanelInput", "PanelCargolist", "Panel26", "VertScrollBox3", "VertScrollBox4",
                           "VertScrollBox5"};
    // What of the input view is in sight: any of its widgets with a pixel
    // inside the page.
    auto inputInSight = [&] {
        std::vector<std::string> seen;
        for (const char* name : input) {
            QWidget* x = b.widgetFor(name);
            if (x && x->isVisible() && !x->visibleRegion().isEmpty() &&
                QRect(x->mapTo(page, QPoint(0, 0)), x->size()).intersects(page->rect()))
                seen.push_back(name);
        }
        return seen;
    };
    const std::vector<std::string> none;

    press(b, "Button1");
    settle(w);
    ASSERT_TRUE(f.LoadOK);
    ASSERT_TRUE(b.widgetFor("Viewport3D1")->isVisible());
    EXPECT_EQ(inputInSight(), none) << "after CALCULATE";

    press(b, "ButtonInput");
    settle(w);
    EXPECT_TRUE(b.widgetFor("Panel26")->isVisible());
    EXPECT_TRUE(b.widgetFor("StringCargoInputList")->isVisible());

    press(b, "ButtonOutput");
    settle(w);
    ASSERT_TRUE(b.widgetFor("Viewport3D1")->isVisible());
    EXPECT_EQ(inputInSight(), none) << "after Output";
}

// Numbers typed into the fields as a clerk types them: a comma is the
// decimal point unless it groups thousands as the program writes them, no
// key is refused, and a value beyond a field's bounds becomes the bound as
// the field is left or Enter is pressed, shown in the field at once. Text
// that is no number is refused with the conversion message.
TEST_F(WindowUse, NumberFieldsTakeWhatIsTyped) {
    TForm1& f = start(false);
    MainWindow w(f);
    showAtFirstStartSize(w);
    Binding& b = w.binding();
    f.TabShipment.click();
    setShipment(f, {CargoSpec{}});
    f.StringCargoInputList.selectCell(1, 0);
    f.ShowDet.click();
    settle(w);
    struct Case {
        const char* field;
        const char* typed;
        Qt::Key done;       // Tab leaves the field; Return stays in it
        double value;       // the model's value afterwards
        const char* shown;  // what the field shows at once
    };
    const Case cases[] = {
        // The line editor: diameter (0.01 to 12000), unit price (0 to
        // 120000000), quantity (whole, 0 to 12000).
        {"NumberBox20", "58,5", Qt::Key_Tab, 58.5, "58.50"},
        {"NumberBox20", "1,234", Qt::Key_Tab, 1234, "1234.00"},
        {"NumberBox20", " 7.25 ", Qt::Key_Tab, 7.25, "7.25"},
        {"NumberBox20", "20000", Qt::Key_Tab, 12000, "12000.00"},
        {"NumberBox20", "0", Qt::Key_Tab, 0.01, "0.01"},
        {"NumberBox30", "12,50", Qt::Key_Tab, 12.5, "12.50"},
        {"NumberBox30", "5,160.00", Qt::Key_Tab, 5160, "5160.00"},
        {"NumberBox30", "1,234,567.5", Qt::Key_Tab, 1234567.5, "1234567.50"},
        {"NumberBox30", "0,350", Qt::Key_Tab, 0.35, "0.35"},
        {"NumberBox30", "1,2345", Qt::Key_Tab, 1.23, "1.23"},
        {"NumberBox31", "50000", Qt::Key_Tab, 12000, "12000"},
        {"NumberBox31", "50000", Qt::Key_Return, 12000, "12000"},
        {"NumberBox31", "12,5", Qt::Key_Tab, 13, "13"},
        {"NumberBox31", "-3", Qt::Key_Tab, 0, "0"},
        // The carton designer's product weight (1 to 12000).
        {"CTNWGT", "0.35", Qt::Key_Tab, 1, "1.00"},
        {"CTNWGT", "0.35", Qt::Key_Return, 1, "1.00"},
        {"CTNWGT", "2,5", Qt::Key_Tab, 2.5, "2.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " \"" + c.typed + "\"" + (c.done == Qt::Key_Tab ? " Tab" : " Return"));
        auto& field = *f.reg.get<NumberBox>(c.field);
        f.TabControl3.setActiveTab(std::string(c.field) == "CTNWGT" ? f.TabCartonDesigner : f.TabShipment);
        field.setValue(field.min() + 1);
        settle(w);
        auto* sp = qobject_cast<QDoubleSpinBox*>(b.widgetFor(c.field));
        ASSERT_TRUE(sp && sp->isVisible() && sp->isEnabled());
        sp->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        if (QApplication::focusWidget() != sp) GTEST_SKIP() << "the platform gives no keyboard focus";
        sp->selectAll();  // what is typed replaces the field's text
        typeIntoFocus(c.typed);
        EXPECT_EQ(sp->text().toStdString(), c.typed) << "a key was refused";
        QKeyEvent done(QEvent::KeyPress, c.done, Qt::NoModifier);
        QApplication::sendEvent(sp, &done);
        EXPECT_EQ(QApplication::focusWidget() == sp, c.done == Qt::Key_Return);
        EXPECT_DOUBLE_EQ(field.value(), c.value);
        EXPECT_EQ(sp->text().toStdString(), c.shown);
        settle(w);
        EXPECT_EQ(sp->text().toStdString(), c.shown);
    }
    // The carton of 24 products of the weight typed last.
    EXPECT_DOUBLE_EQ(f.NumberBox19.value(), 24 * 2.5);

    // A step counts from the number typed.
    f.TabControl3.setActiveTab(f.TabShipment);
    settle(w);
    auto* diameter = qobject_cast<QDoubleSpinBox*>(b.widgetFor("NumberBox20"));
    diameter->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    diameter->selectAll();
    typeIntoFocus("58,5");
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(diameter, &up);
    EXPECT_EQ(diameter->text().toStdString(), "59.50");
    QKeyEvent leave(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(diameter, &leave);
    EXPECT_EQ(f.NumberBox20.value(), 59.5);

    // Keys that make no number are refused; a text of number keys that is no
    // number is refused with the conversion message, and the field shows the
    // value it had.
    f.NumberBox30.setValue(7);
    settle(w);
    auto* price = qobject_cast<QDoubleSpinBox*>(b.widgetFor("NumberBox30"));
    price->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    price->selectAll();
    typeIntoFocus("1x,5,3");
    EXPECT_EQ(price->text().toStdString(), "1,5,3");
    dialogs.clear();
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(price, &tab);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"'1,5,3' is not a valid floating point value"});
    EXPECT_EQ(f.NumberBox30.value(), 7);
    settle(w);
    EXPECT_EQ(price->text().toStdString(), "7.00");
}

// Closing with unsaved changes asks the save-changes question; Cancel keeps
// the window, No closes without saving, Yes saves and then closes.
TEST_F(WindowUse, ClosingAChangedShipmentAsksFirst) {
    struct Case {
        Dialogs::Answer answer;
        bool closes;
        bool saved;
    };
    for (const Case& c : {Case{Dialogs::Answer::Cancel, false, false}, Case{Dialogs::Answer::No, true, false},
                          Case{Dialogs::Answer::Yes, true, true}}) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        std::filesystem::remove(jobFile());
        TForm1& f = start(false);
        auto w = std::make_unique<MainWindow>(f);
        showAtFirstStartSize(*w);
        changedSavedShipment(f);
        const std::string before = readText(jobFile());
        std::filesystem::remove(settingsPath());
        writeText(settingsPath(), "[data]\nIsCM=1\n");
        w->resize(1400, 850);
        settle(*w);

        dialogs.choices.push_back(c.answer);
        w->close();
        EXPECT_EQ(dialogs.questions(), std::vector<std::string>{closeQuestion("JOB")});
        EXPECT_EQ(w->isVisible(), !c.closes);
        const std::string after = readText(jobFile());
        EXPECT_EQ(after != before, c.saved);
        // Only a window that closes writes its place into the settings.
        const IniFile settings(settingsPath().string());
        EXPECT_EQ(settings.readInteger("Form", "Width", -1), c.closes ? 1400 : -1);

        w.reset();
        form.reset();
        dialogs.clear();
    }
}

TEST_F(WindowUse, AFailedSaveKeepsTheWindowOpen) {
    TForm1& f = start(false);
    MainWindow w(f);
    showAtFirstStartSize(w);
    changedSavedShipment(f);
    // A name that would leave the shipment folder is refused by the save.
    f.CurFilename = "../JOB";
    dialogs.choices.push_back(Dialogs::Answer::Yes);
    w.close();
    EXPECT_TRUE(w.isVisible());
    ASSERT_EQ(dialogs.questions().size(), 1u);
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(root() / "JOB.tvs"));
}

// Closing asks only when a save would write something other than the
// shipment's file holds: not right after a save, not after a change undone,
// not after an open and a look at the Shipment page (also when the file was
// saved on another day); a real change asks.
TEST_F(WindowUse, ClosingAsksOnlyWhenASaveWouldChangeTheFile) {
    TForm1& f = start();
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(dialogs.questions().empty());

    struct Case {
        const char* what;
        std::function<void(TForm1&)> then;
        bool asks;
    };
    const std::vector<Case> cases = {
        {"right after a save", [](TForm1&) {}, false},
        {"a change", [](TForm1& g) { g.Edit36.setText("booking 77120"); }, true},
        {"a change undone",
         [](TForm1& g) {
             g.StringCargoInputList.editCell(4, 1, "9");
             g.StringCargoInputList.editCell(4, 1, "5");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(jobFile());
        TForm1& g = restart();
        MainWindow w(g);
        showAtFirstStartSize(w);
        savedShipment(g);
        ASSERT_TRUE(g.ShipChange);  // saving keeps the mark
        c.then(g);
        settle(w);
        dialogs.clear();
        dialogs.choices = {Dialogs::Answer::No};
        w.close();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(dialogs.questions(),
                  c.asks ? std::vector<std::string>{closeQuestion("JOB")} : std::vector<std::string>{});
    }

    // The file as saved on another day, opened, and looked at on the
    // Shipment page; Yes saves only a real change.
    const std::string oldDay = "filedate=" + dateToStr(Date{2020, 2, 3});
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "opened and changed" : "opened and looked at");
        std::string text = readText(jobFile());
        const size_t at = text.find("filedate=");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, text.find('\n', at) - at, oldDay);
        writeText(jobFile(), text);
        TForm1& g = restart();
        MainWindow w(g);
        showAtFirstStartSize(w);
        ASSERT_EQ(g.ListBoxShipmentDB.count(), 1);
        g.ListBoxShipmentDB.itemClick(0);
        settle(w);
        press(w.binding(), "ButtonOpenShipment");
        ASSERT_EQ(g.CurFilename, "JOB");
        auto* tabs = qobject_cast<QTabWidget*>(w.binding().widgetFor("TabControl3"));
        ASSERT_NE(tabs, nullptr);
        emit tabs->tabBarClicked(1);
        settle(w);
        ASSERT_EQ(g.TabControl3.activeTab(), &g.TabShipment);
        ASSERT_TRUE(g.ShipChange);
        if (changed) g.StringCargoInputList.editCell(4, 0, "3");
        dialogs.clear();
        dialogs.choices = {Dialogs::Answer::Yes};
        w.close();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(dialogs.questions(),
                  changed ? std::vector<std::string>{closeQuestion("JOB")} : std::vector<std::string>{});
        EXPECT_EQ(readText(jobFile()).find(oldDay) == std::string::npos, changed);
    }
}

// A shipment never saved has no name; closing it with lines asks too, and
// Yes asks for a job name before the window closes. The name box dismissed
// gives back the shipment ID, under which the shipment is saved; with no ID
// nothing is saved and the window stays.
TEST_F(WindowUse, ClosingANeverSavedShipmentWithLinesAsksForAJobName) {
    struct Case {
        const char* id;
        std::optional<std::string> typed;
        bool closes;
        const char* savedAs;
    };
    for (const Case& c : {Case{"NEWJOB", std::string("CLERK1"), true, "CLERK1"},
                          Case{"NEWJOB", std::nullopt, true, "NEWJOB"}, Case{"", std::nullopt, false, nullptr}}) {
        SCOPED_TRACE(std::string(c.id) + (c.typed ? " typed" : " dismissed"));
        TForm1& f = restart();
        f.Edit35.setText(c.id);
        dialogs.inputs.push_back("2");
        f.DirectInput.click();
        ASSERT_EQ(f.StringCargoInputList.rowCount(), 2);
        ASSERT_TRUE(f.CurFilename.empty());
        dialogs.clear();
        const std::string question = closeQuestion(*c.id ? c.id : "No-name");

        // Cancel keeps the window; then Yes and the name box.
        dialogs.choices = {Dialogs::Answer::Cancel};
        EXPECT_FALSE(f.close());
        dialogs.choices = {Dialogs::Answer::Yes};
        dialogs.inputs = {c.typed};
        EXPECT_EQ(f.close(), c.closes);
        EXPECT_EQ(dialogs.questions(), (std::vector<std::string>{question, question}));
        ASSERT_EQ(dialogs.shown.size(), 3u);
        EXPECT_EQ(dialogs.shown[2].text, std::string("Save|Please enter your job name|") + c.id);
        EXPECT_TRUE(dialogs.messages().empty());
        std::vector<std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(root() / "Shipment"))
            files.push_back(e.path().filename().string());
        EXPECT_EQ(files, c.savedAs ? std::vector<std::string>{std::string(c.savedAs) + ".tvs"}
                                   : std::vector<std::string>{});
        if (c.savedAs) std::filesystem::remove(root() / "Shipment" / (std::string(c.savedAs) + ".tvs"));
    }

    // An empty shipment has nothing to lose.
    TForm1& g = restart();
    dialogs.clear();
    g.ShipChange = true;
    EXPECT_TRUE(g.close());
    EXPECT_TRUE(dialogs.questions().empty());
}

// The model's close asks the same way (a caller without the real window).
TEST_F(WindowUse, TheModelsCloseQueryAsksTheSameQuestion) {
    TForm1& f = start();
    changedSavedShipment(f);
    dialogs.choices = {Dialogs::Answer::Cancel};
    EXPECT_FALSE(f.close());
    dialogs.choices = {Dialogs::Answer::Yes};
    EXPECT_TRUE(f.close());
    EXPECT_EQ(dialogs.questions(), (std::vector<std::string>{closeQuestion("JOB"), closeQuestion("JOB")}));
}

// Closing while a long search runs: the window's close comes in while
// CALCULATE lets events run. The search stops as the stop press stops it,
// the best load found so far is finished, and only then is the question
// asked; Yes saves that load and the window closes, Cancel keeps the window
// and CALCULATE works again. A close at once may stop the run before it has
// found anything: nothing is said then. The clock only bounds how long the
// test waits for a search that would otherwise run for hours.
TEST_F(WindowUse, ClosingDuringACalculationStopsItFirst) {
    struct Case {
        const char* what;
        bool afterALoad;  // the close comes once the search has a load
        Dialogs::Answer answer;
    };
    for (const Case& c : {Case{"load found, Yes", true, Dialogs::Answer::Yes},
                          Case{"load found, Cancel", true, Dialogs::Answer::Cancel},
                          Case{"at once, Yes", false, Dialogs::Answer::Yes}}) {
        const bool yes = c.answer == Dialogs::Answer::Yes;
        SCOPED_TRACE(c.what);
        std::filesystem::remove(root() / "Shipment" / "JOB-1.tvs");
        TForm1& f = restart();
        auto w = std::make_unique<MainWindow>(f);
        showAtFirstStartSize(*w);
        application.processMessagesHook = gui::pumpEvents;  // as the program installs it
        f.calc.hooks = engineHooks();
        f.calc.hooks.threads = 2;
        // Pieces of 1 cm, far more than fit, in a large space: trials
        // without end in sight.
        setShipment(f, {{.qty = 50000000, .length = "1", .width = "1", .height = "1", .minSize = "0.01"}}, 1000,
                    200, 200);
        f.Ultimate.setChecked(true);
        f.AllowOverHang.setChecked(true);
        f.TabControl3.setActiveTab(f.TabShipment);
        settle(*w);
        dialogs.clear();
        dialogs.choices = {c.answer};

        // The user closes the window while the run goes on.
        QTimer closer;
        closer.setInterval(c.afterALoad ? 20 : 0);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (c.afterALoad && f.StringBestlist.rowCount() < 2) return;
            closer.stop();
            w->close();
        });
        closer.start();
        // The bound: a search still running long after the close is ended
        // here, so that a failing test ends too.
        QTimer bound;
        bound.setSingleShot(true);
        QObject::connect(&bound, &QTimer::timeout, [&] {
            if (f.calcRunning) f.cancelcalculation = true;
        });
        bound.start(60000);
        QElapsedTimer clock;
        clock.start();
        press(w->binding(), "Button1");
        const qint64 ran = clock.elapsed();
        const bool questionDuringRun = !dialogs.questions().empty();
        bound.stop();
        EXPECT_FALSE(closer.isActive());
        EXPECT_LT(ran, 60000) << "the search went on after the close";
        EXPECT_FALSE(f.calcRunning);
        // A run that started ended before its last trial; a close at once
        // may come before the start, which then starts none.
        if (c.afterALoad || f.maxpos > 0) {
            EXPECT_LT(f.counter, f.maxpos);
        }
        EXPECT_FALSE(questionDuringRun);
        // A load is finished when the run had found one (a close at once
        // may still come after the first trial).
        const bool found = f.StringBestlist.rowCount() > 1;
        if (c.afterALoad) {
            EXPECT_TRUE(found);
        }
        EXPECT_EQ(f.LoadOK, found);
        EXPECT_TRUE(w->isVisible());

        // Back in the event loop the close goes on and asks.
        QElapsedTimer waited;
        waited.start();
        while (dialogs.questions().empty() && waited.elapsed() < 10000) QCoreApplication::processEvents();
        settle(*w);
        EXPECT_EQ(dialogs.questions(), std::vector<std::string>{closeQuestion("JOB-1")});
        EXPECT_TRUE(dialogs.messages().empty());
        EXPECT_EQ(w->isVisible(), !yes);
        const std::filesystem::path file = root() / "Shipment" / "JOB-1.tvs";
        ASSERT_EQ(std::filesystem::exists(file), yes);
        if (yes) {
            // The shipment as the stopped run left it.
            const IniFile saved(file.string());
            EXPECT_EQ(saved.readString("data", "LoadOK", "?"), found ? "1" : "0");
            EXPECT_EQ(saved.readInteger("data", "stringgrid12rowcount", -1), f.StringGrid12.rowCount());
            EXPECT_EQ(f.StringGrid12.rowCount() > 1, found);
            EXPECT_EQ(saved.readString("data", "cargolist-0", "?"), encodeRowText(f.CargoList, 0, true));
        } else {
            // The window stays, and the next CALCULATE runs to its end.
            setShipment(f, {CargoSpec{}});
            f.Ultimate.setChecked(false);
            f.AllowOverHang.setChecked(false);
            settle(*w);
            dialogs.clear();
            press(w->binding(), "Button1");
            EXPECT_TRUE(f.LoadOK);
            EXPECT_EQ(f.Edit7.text(), "10");
            EXPECT_TRUE(dialogs.messages().empty());
        }
        application.processMessagesHook = nullptr;
        w.reset();
    }
}

// Closing while a report run draws its pages: the run ends at its next
// cell with its frame end (controls back, the whole load redrawn), the pages
// written or printed so far stay, no page is claimed, and the close then
// goes on and asks as usual. The clock only bounds how long the test waits
// for a run that would not end.
TEST_F(WindowUse, ClosingDuringAReportRunEndsIt) {
    struct Case {
        const char* what;
        const char* run;
        bool print;
    };
    for (const Case& c : {Case{"load plan saved", "SpeedButton7", false},
                          Case{"cargo position saved", "SpeedButton21", false},
                          Case{"load plan printed", "SpeedButton7", true},
                          Case{"cargo position printed", "SpeedButton21", true}}) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(root() / "Report");
        TForm1& f = restart();
        auto w = std::make_unique<MainWindow>(f);
        showAtFirstStartSize(*w);
        application.processMessagesHook = gui::pumpEvents;  // as the program installs it
        f.calc.hooks = engineHooks();
        // Twenty lines of one box each, each box its own step and line:
        // three pages of either report.
        std::vector<CargoSpec> lines(20);
        std::vector<std::string> lengths;
        for (int i = 0; i < 20; ++i) lengths.push_back(std::to_string(20 + i));
        for (int i = 0; i < 20; ++i) {
            lines[i].qty = 1;
            lines[i].length = lengths[i].c_str();
            lines[i].width = lines[i].height = lines[i].minSize = "20";
        }
        setShipment(f, lines, 1000, 100, 100);
        f.TabControl3.setActiveTab(f.TabShipment);
        settle(*w);
        press(w->binding(), "Button1");
        ASSERT_TRUE(f.LoadOK);
        ASSERT_EQ(f.TrackBarLoadPlan.max(), 20);
        ASSERT_EQ(f.StringLoadCargoList.rowCount(), 20);
        auto printer = std::make_shared<MemoryPrinter>();
        f.reports.printer = printer;
        f.FirstReport = false;
        (c.print ? f.RadioPrint : f.RadioSave).setChecked(true);
        settle(*w);
        press(w->binding(), "ButtonReport");
        settle(*w);
        dialogs.clear();
        dialogs.choices = {Dialogs::Answer::No};

        const std::filesystem::path folder = root() / "Report" / "JOB-1";
        auto pagesDone = [&] {
            if (c.print) return printer->documents.empty() ? 0 : static_cast<int>(printer->documents.back().size());
            int n = 0;
            if (std::filesystem::is_directory(folder))
                for (const auto& e : std::filesystem::directory_iterator(folder)) n += e.path().extension() == ".jpg";
            return n;
        };
        // The user closes the window once the first page is out.
        QTimer closer;
        closer.setInterval(0);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (pagesDone() < 1) return;
            closer.stop();
            w->close();
        });
        closer.start();
        QTimer bound;
        bound.setSingleShot(true);
        QObject::connect(&bound, &QTimer::timeout, [&] { f.reports.closing = true; });
        bound.start(60000);
        press(w->binding(), c.run);
        bound.stop();
        EXPECT_FALSE(closer.isActive());
        EXPECT_EQ(f.Totalpage, 3);
        EXPECT_EQ(pagesDone(), 1) << "the run went on after the close";
        EXPECT_TRUE(dialogs.messages().empty());
        EXPECT_TRUE(dialogs.questions().empty());
        EXPECT_FALSE(printer->open);
        if (!c.print) {
            const std::string suffix = std::string(c.run) == "SpeedButton7" ? " - Load plan 1-3.jpg"
                                                                             : " - Cargo position 1-3.jpg";
            EXPECT_TRUE(std::filesystem::exists(folder / ("JOB-1" + suffix)));
        }
        // The frame end ran.
        EXPECT_FALSE(f.ReportMode);
        EXPECT_TRUE(f.ShowCargo.empty());
        EXPECT_EQ(f.TrackBarLoadPlan.value(), 20);
        EXPECT_EQ(f.Viewport3D1.align(), Align::Client);
        for (Control* held : std::initializer_list<Control*>{&f.ButtonReport, &f.TrackBarLoadPlan, &f.TabControl3,
                                                              &f.Button1, &f.ButtonInput})
            EXPECT_TRUE(held->isEnabled()) << held->name();
        EXPECT_TRUE(w->isVisible());

        // Back in the event loop the close goes on and asks.
        QElapsedTimer waited;
        waited.start();
        while (w->isVisible() && waited.elapsed() < 10000) QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.questions(), std::vector<std::string>{closeQuestion("JOB-1")});
        EXPECT_FALSE(w->isVisible());
        application.processMessagesHook = nullptr;
        w.reset();
    }
}

}  // namespace

#endif  // TOVRENA_GUI_TESTS
