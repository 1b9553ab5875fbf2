// The real window as a user drives it: the program moves the keyboard focus
// where its steps say, the document editor's picker hears the focus come and
// go, a list shows the number of columns the user picked, the best-load list
// marks the load on screen, and closing a changed shipment asks first.
#ifdef TOVRENA_GUI_TESTS

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QTableWidget>
#include <functional>
#include <set>

#include "calc_support.h"
#include "gui/binding.h"
#include "gui/window.h"
#include "platform/inifile.h"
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
    void showAtDesignSize(MainWindow& w) {
        w.start();
        w.resize(1484, 880);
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
    // A shipment saved as "JOB" and then changed: two lines typed in.
    void changedSavedShipment(TForm1& f) {
        f.TabShipment.click();
        f.Edit35.setText("JOB");
        dialogs.inputs.push_back("2");
        f.DirectInput.click();
        f.StringCargoInputList.editCell(4, 0, "5");
        dialogs.inputs.push_back("JOB");
        f.ButtonSaveShipment.click();
        ASSERT_EQ(f.CurFilename, "JOB");
        f.StringCargoInputList.editCell(4, 1, "7");
        ASSERT_TRUE(f.ShipChange);
        dialogs.clear();
    }
    std::filesystem::path jobFile() const { return root() / "Shipment" / "JOB.tvs"; }
    const std::string closeQuestion =
        "Do You want to save change to\r\rshipment : JOB\r\r before open this shipment ?";
};

// After "Please define shipment ID" the user types the ID where the focus
// went and presses CALCULATE again: the ID is taken, also when the desktop
// left the window inactive after the message (the field loses the focus
// without being left, then the click gives the focus to the button).
TEST_F(WindowUse, TheIdTypedWhereTheFocusWentIsTaken) {
    TForm1& f = start(false);
    MainWindow w(f);
    showAtDesignSize(w);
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
    showAtDesignSize(w);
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
    showAtDesignSize(w);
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
    showAtDesignSize(w);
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
            for (QSize size : {QSize(1484, 880), QSize(1024, 700), QSize(640, 480)}) {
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
        w.resize(1484, 880);
        settle(w);
        QListWidgetItem* seventh = list->findItems(QString::fromStdString(model.item(7)), Qt::MatchExactly).front();
        list->setCurrentItem(seventh);
        emit list->itemClicked(seventh);
        settle(w);
        EXPECT_EQ(model.itemIndex(), 7);
        EXPECT_EQ(list->currentItem(), seventh);
        picker->setCurrentIndex(0);
        emit picker->activated(0);
        settle(w);
    }
}

// The best-load list marks on screen the row the model marks: after
// CALCULATE and after the user picks another load.
TEST_F(WindowUse, TheBestLoadListMarksTheLoadTheViewHolds) {
    TForm1& f = start(false);
    MainWindow w(f);
    showAtDesignSize(w);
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
        showAtDesignSize(*w);
        changedSavedShipment(f);
        const std::string before = readText(jobFile());
        std::filesystem::remove(settingsPath());
        writeText(settingsPath(), "[data]\nIsCM=1\n");
        w->resize(1400, 850);
        settle(*w);

        dialogs.choices.push_back(c.answer);
        w->close();
        EXPECT_EQ(dialogs.questions(), std::vector<std::string>{closeQuestion});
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
    showAtDesignSize(w);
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

// Nothing to lose: no question.
TEST_F(WindowUse, ClosingWithoutChangesAsksNothing) {
    TForm1& f = start();
    EXPECT_TRUE(f.close());
    EXPECT_TRUE(dialogs.questions().empty());

    TForm1& g = restart();
    changedSavedShipment(g);
    g.ShipChange = false;  // as after an open
    EXPECT_TRUE(g.close());
    EXPECT_TRUE(dialogs.questions().empty());
}

// A shipment never saved has no name; closing it with lines asks too, and
// Yes asks for a job name before the window closes.
TEST_F(WindowUse, ClosingANeverSavedShipmentWithLinesAsksForAJobName) {
    TForm1& f = start();
    f.Edit35.setText("NEWJOB");
    dialogs.inputs.push_back("2");
    f.DirectInput.click();
    ASSERT_EQ(f.StringCargoInputList.rowCount(), 2);
    ASSERT_TRUE(f.CurFilename.empty());
    ASSERT_TRUE(f.ShipChange);
    const std::string question = "Do You want to save change to\r\rshipment : NEWJOB\r\r before open this shipment ?";

    // Cancel keeps the window; Yes with the job-name box dismissed and an ID
    // saves under the ID.
    dialogs.choices = {Dialogs::Answer::Cancel};
    EXPECT_FALSE(f.close());
    dialogs.choices = {Dialogs::Answer::Yes};
    dialogs.inputs = {std::string("CLERK1")};
    EXPECT_TRUE(f.close());
    EXPECT_EQ(dialogs.questions(), (std::vector<std::string>{question, question}));
    EXPECT_TRUE(std::filesystem::exists(root() / "Shipment" / "CLERK1.tvs"));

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
    EXPECT_EQ(dialogs.questions(), (std::vector<std::string>{closeQuestion, closeQuestion}));
}

}  // namespace

#endif  // TOVRENA_GUI_TESTS
