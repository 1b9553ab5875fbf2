// The real window's pages as designed forms: at the window's own size and
// at smaller ones down to its minimum, every control a user can see is
// shown by a widget of its page's form, nothing overlaps or is cut off (a
// page too large for the window scrolls), every text is whole, every number
// field carries a caption beside it, and the input table draws its editable
// columns in blue.
//
// Built only where the test program links the Qt widgets and the gui sources
// (TOVRENA_GUI_TESTS); runs headless on the offscreen platform.
#ifdef TOVRENA_GUI_TESTS

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <climits>
#include <functional>
#include <set>

#include "calc_support.h"
#include "gui/binding.h"
#include "gui/window.h"
#include "platform/window_bounds.h"
#include "qt_app.h"
#include "support.h"

using namespace tov;
using namespace tov::test;
using tov::gui::Binding;
using tov::gui::MainWindow;

namespace {

// Whether the model shows the control: it and every control it sits in.
bool modelShows(const Control& c) {
    for (const Control* p = &c; p; p = p->parent())
        if (!p->isVisible()) return false;
    return true;
}

bool isOn(const Control& c, const Control& page) {
    for (const Control* p = &c; p; p = p->parent())
        if (p == &page) return true;
    return false;
}

bool isContainerWidget(const QWidget* w) {
    return qobject_cast<const QGroupBox*>(w) || qobject_cast<const QScrollArea*>(w) ||
           qobject_cast<const QTabWidget*>(w) || w->metaObject() == &QWidget::staticMetaObject ||
           w->metaObject() == &QFrame::staticMetaObject;
}

// A field whose value a user must be able to tell from its neighbours'.
bool isNumberField(const QWidget* w) {
    if (qobject_cast<const QDoubleSpinBox*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
        qobject_cast<const QComboBox*>(w))
        return true;
    auto* le = qobject_cast<const QLineEdit*>(w);
    return le && le->isReadOnly();  // counts, totals, volumes
}

QRect inWindow(const QWidget* w) { return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size()); }

// The room a line edit gives its text: the contents rectangle of its style
// less the text margins and the edit's own two pixels on each side.
int lineEditRoom(const QLineEdit* le) {
    QStyleOptionFrame opt;
    opt.initFrom(le);
    opt.rect = le->rect();
    opt.lineWidth = le->hasFrame() ? le->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, le) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QRect contents = le->style()->subElementRect(QStyle::SE_LineEditContents, &opt, le);
    const QMargins tm = le->textMargins();
    return contents.width() - tm.left() - tm.right() - 2 * 2;
}

// Whether the widget shows its whole text at its present size: the text's
// advance plus the margins the style puts around it, against the widget's
// width; in a table, the cells that hold `cargoId`. `what` names the text
// that does not fit.
bool showsWholeText(QWidget* w, const QString& cargoId, std::string& what) {
    const QFontMetrics fm = w->fontMetrics();
    auto check = [&](const QString& text, int needed, int room) {
        if (needed <= room) return true;
        what = "'" + text.toStdString() + "' needs " + std::to_string(needed) + " px, has " + std::to_string(room);
        return false;
    };
    if (auto* le = qobject_cast<QLineEdit*>(w)) {
        const QString text = le->text().isEmpty() ? le->placeholderText() : le->text();
        return text.isEmpty() || check(text, fm.horizontalAdvance(text) + 1, lineEditRoom(le));
    }
    if (auto* sb = qobject_cast<QAbstractSpinBox*>(w)) {
        // The number or date is shown by the box's own line edit.
        auto* le = sb->findChild<QLineEdit*>();
        return !le || check(le->text(), fm.horizontalAdvance(le->text()) + 1, lineEditRoom(le));
    }
    if (auto* cb = qobject_cast<QComboBox*>(w)) {
        QStyleOptionComboBox opt;
        opt.initFrom(cb);
        opt.rect = cb->rect();
        opt.frame = cb->hasFrame();
        opt.currentText = cb->currentText();
        const QRect field = cb->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, cb);
        return cb->currentText().isEmpty() ||
               check(cb->currentText(), fm.horizontalAdvance(cb->currentText()) + 2, field.width());
    }
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w) || qobject_cast<QLabel*>(w)) {
        auto* label = qobject_cast<QLabel*>(w);
        if (label && label->wordWrap()) return true;
        const QString text = label ? label->text() : static_cast<QAbstractButton*>(w)->text();
        return text.isEmpty() || check(text, w->sizeHint().width(), w->width());
    }
    if (auto* pb = qobject_cast<QPushButton*>(w)) {
        if (pb->text().isEmpty()) return true;
        QStyleOptionButton opt;
        opt.initFrom(pb);
        opt.features = pb->autoDefault() ? QStyleOptionButton::AutoDefaultButton : QStyleOptionButton::None;
        const int icon = pb->icon().isNull() ? 0 : pb->iconSize().width() + 4;
        // The contents size without the text, so that no minimum width of
        // the style hides a cut caption.
        const QSize contents(fm.horizontalAdvance(pb->text()) + icon, fm.height());
        return check(pb->text(), pb->style()->sizeFromContents(QStyle::CT_PushButton, &opt, contents, pb).width(),
                     pb->width());
    }
    if (auto* tb = qobject_cast<QToolButton*>(w)) {
        if (tb->text().isEmpty()) return true;
        QStyleOptionToolButton opt;
        opt.initFrom(tb);
        opt.toolButtonStyle = tb->toolButtonStyle();
        const QSize contents(fm.horizontalAdvance(tb->text()) + 2 * fm.horizontalAdvance(QLatin1Char(' ')),
                             fm.height());
        return check(tb->text(), tb->style()->sizeFromContents(QStyle::CT_ToolButton, &opt, contents, tb).width(),
                     tb->width());
    }
    if (auto* gb = qobject_cast<QGroupBox*>(w)) {
        return gb->title().isEmpty() || check(gb->title(), fm.horizontalAdvance(gb->title()) + 8, gb->width());
    }
    if (auto* table = qobject_cast<QTableWidget*>(w)) {
        // The cargo IDs of a cargo list: the text and the item's margins.
        const int margin = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
        const QFontMetrics cellFm(table->font());
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < table->columnCount(); ++c)
                if (const QTableWidgetItem* item = table->item(r, c); item && item->text() == cargoId)
                    if (!check(item->text(), cellFm.horizontalAdvance(item->text()) + margin, table->columnWidth(c)))
                        return false;
        return true;
    }
    return true;
}

// The size a first start opens the window with (the settings' default),
// the model's own client area, then smaller ones down to the smallest the
// window allows. At the first two every page fits: nothing scrolls; below
// them a page may scroll.
const QSize kFirstStartSize(1440, 900);
const std::vector<QSize> kWindowSizes = {kFirstStartSize, QSize(1484, 880), QSize(1024, 700), QSize(900, 600),
                                         QSize(kWindowMinWidth, kWindowMinHeight)};
bool pageFits(QSize s) { return s == kWindowSizes[0] || s == kWindowSizes[1]; }

std::string sizeName(QSize s) { return std::to_string(s.width()) + " x " + std::to_string(s.height()); }

class GuiForms : public AppFixture {
protected:
    void SetUp() override {
        if (!qtApp()) GTEST_SKIP() << "another Qt application object exists";
    }
    void haveSettings() { writeText(settingsPath(), "[data]\nIsCM=1\n"); }

    // Shows the window at the size a first start opens it with.
    void showAtFirstStartSize(MainWindow& w) {
        w.start();
        w.resize(kFirstStartSize);
        settle(w);
    }
    void settle(MainWindow& w) {
        for (int i = 0; i < 3; ++i) {
            w.binding().flush();
            QCoreApplication::processEvents();
        }
    }

    // Every check of a designed page, with `page` (a main page or the
    // first-run panel) in front.
    // Every field, button, list and slider the page shows takes a click at
    // its centre: no other widget, shown or transparent, lies over it.
    void checkReachable(Registry& reg, Binding& b, QWidget& window, const Control& page) {
        for (Control* c : reg.all()) {
            if (c == &page || !isOn(*c, page) || !modelShows(*c)) continue;
            QWidget* x = b.widgetFor(c->name());
            if (!x || !x->isVisible() || !x->isEnabled() || x->width() < 4 || x->height() < 4) continue;
            if (!qobject_cast<QLineEdit*>(x) && !qobject_cast<QAbstractSpinBox*>(x) &&
                !qobject_cast<QAbstractButton*>(x) && !qobject_cast<QComboBox*>(x) &&
                !qobject_cast<QAbstractItemView*>(x) && !qobject_cast<QAbstractSlider*>(x))
                continue;
            // A widget scrolled out of its scroll area is not for clicking.
            const QPoint centre = x->rect().center();
            bool clipped = false;
            for (QWidget* a = x->parentWidget(); a && a != &window && !clipped; a = a->parentWidget())
                clipped = !a->rect().contains(x->mapTo(a, centre));
            if (clipped) continue;
            QWidget* top = window.childAt(x->mapTo(&window, centre));
            EXPECT_TRUE(top == x || (top && x->isAncestorOf(top)))
                << c->name() << " on page " << page.name() << " is covered by "
                << (top ? top->objectName().toStdString() + " (" + top->metaObject()->className() + ")" : "nothing");
        }
    }

    // At the designed size the page itself fits the window; in a smaller
    // window (`pageScrolls`) what the page holds may scroll as well.
    void checkPage(Registry& reg, Binding& b, QWidget& window, const Control& page, bool checkLabels = true,
                   bool pageScrolls = false) {
        const std::string where = page.name();
        std::vector<QWidget*> shown;
        for (Control* c : reg.all()) {
            if (c == &page || !isOn(*c, page) || !modelShows(*c) || c->kind() == Kind::Timer) continue;
            EXPECT_TRUE(b.isFormWidget(c->name()))
                << "control " << c->name() << " on page " << where << " has no widget in the page's form";
            QWidget* w = b.widgetFor(c->name());
            if (w && w->isVisible()) shown.push_back(w);
        }
        // The form's own captions of the shown fields.
        std::vector<QLabel*> captions;
        for (QLabel* l : b.widgetFor(page.name())->findChildren<QLabel*>())
            if (l->isVisible() && !reg.find(l->objectName().toStdString())) captions.push_back(l);

        const QRect client = window.rect();
        // Inside the window and not cut by what holds it; what a scroll
        // area of the page holds may scroll (the page itself must fit).
        QWidget* pageWidget = b.widgetFor(page.name());
        auto insideAll = [&](QWidget* w) {
            QRect r = inWindow(w);
            for (QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget()) {
                auto* area = qobject_cast<QScrollArea*>(p->parentWidget());
                if (area && (area != pageWidget || pageScrolls) && p == area->viewport()) {
                    r = inWindow(area);
                    continue;
                }
                if (!inWindow(p).contains(r)) return false;
            }
            return client.contains(r);
        };
        std::vector<QWidget*> leaves;
        for (QWidget* w : shown) {
            EXPECT_TRUE(insideAll(w)) << w->objectName().toStdString() << " on page " << where
                                      << " is cut off or outside the window";
            if (!isContainerWidget(w)) leaves.push_back(w);
        }
        for (QLabel* l : captions) {
            EXPECT_TRUE(insideAll(l)) << "caption '" << l->text().toStdString() << "' on page " << where;
            leaves.push_back(l);
        }
        // Every field, button and caption shows its whole text.
        for (QWidget* x : leaves) {
            std::string what;
            EXPECT_TRUE(showsWholeText(x, QString(), what))
                << x->objectName().toStdString() << " on page " << where << ": " << what;
        }
        for (size_t i = 0; i < leaves.size(); ++i)
            for (size_t j = i + 1; j < leaves.size(); ++j) {
                if (leaves[i]->isAncestorOf(leaves[j]) || leaves[j]->isAncestorOf(leaves[i])) continue;
                EXPECT_FALSE(inWindow(leaves[i]).intersects(inWindow(leaves[j])))
                    << leaves[i]->objectName().toStdString() << " overlaps " << leaves[j]->objectName().toStdString()
                    << " on page " << where;
            }

        // A number field has a visible label or caption for it, on its row
        // and to its left.
        if (!checkLabels) return;
        std::vector<QLabel*> labels = captions;
        for (QWidget* w : shown)
            if (auto* l = qobject_cast<QLabel*>(w)) labels.push_back(l);
        for (QWidget* w : shown) {
            if (!isNumberField(w)) continue;
            const QRect f = inWindow(w);
            bool labelled = false;
            for (QLabel* l : labels) {
                const QRect r = inWindow(l);
                if (l->buddy() == w && !l->text().isEmpty() && r.right() <= f.left() &&
                    r.center().y() >= f.top() && r.center().y() <= f.bottom())
                    labelled = true;
            }
            EXPECT_TRUE(labelled) << "number field " << w->objectName().toStdString() << " on page " << where
                                  << " has no label beside it";
        }
    }
};

}  // namespace

TEST_F(GuiForms, EveryPageIsALabelledFormThatFitsTheWindow) {
    haveSettings();
    TForm1& f = start(false);
    MainWindow w(f);
    showAtFirstStartSize(w);
    if (w.size() != kFirstStartSize) GTEST_SKIP() << "the platform does not give the window its size";
    Binding& b = w.binding();

    // Each page in front as a user finds it, and the Shipment page in the
    // states its panels take: pick lists and line editor open, result view.
    struct State {
        TabItem* page;
        std::vector<Control*> show, hide;
        bool labels = true;
        std::function<void()> act = {};  // what the user does on the page
    };
    const std::vector<State> states = {
        {&f.TabShipmentlist, {}, {}},
        {&f.TabShipment, {}, {}},
        {&f.TabShipment, {&f.ProgressBar1, &f.ButtonOutput}, {}},
        {&f.TabShipment, {&f.Panel26}, {}},
        {&f.TabShipment, {&f.Panel26, &f.ProgressBar1, &f.ButtonOutput}, {}},
        {&f.TabShipment, {&f.VertScrollBox3}, {&f.PanelInput}},
        {&f.TabShipment, {&f.VertScrollBox4}, {}},
        // The result view shows one side list at a time.
        {&f.TabShipment,
         {&f.PanelLoadPlan, &f.SideResult, &f.Panel1, &f.PanelReportSelector, &f.Panel4},
         {&f.PanelInput, &f.PanelCargolist, &f.StringLoadCargoList}},
        // The document editor names its own fields (the captions are
        // editable texts of the documents).
        {&f.TabShipment, {&f.PanelReportOption}, {&f.PanelInput, &f.PanelCargolist}, false},
        // Fields that only one cargo or container type shows.
        {&f.TabShipment, {&f.Panel26}, {}, true, [&] {
             f.RadioButton6.setChecked(true);
             EXPECT_TRUE(f.NumberBox24.isVisible());
         }},
        {&f.TabShipment, {&f.Panel26}, {}, true, [&] {
             f.RadioButton7.setChecked(true);
             EXPECT_TRUE(f.CheckBox444.isVisible());
         }},
        // A pallet as the loading space (its height shown) and a currency
        // beside the values, with the line editor and the random-cargo bar.
        {&f.TabShipment, {&f.Panel26}, {}, true, [&] {
             EXPECT_TRUE(f.ToolBar9.isVisible());
             f.ShipmentCurrency.setText("USD");
             f.Speedbutton11.setChecked(true);
             EXPECT_TRUE(f.NumberBox4.isVisible());
             EXPECT_TRUE(f.Text79.isVisible());
         }},
        {&f.TabContainerDatabase, {}, {}},
        {&f.TabContainerDatabase, {}, {}, true, [&] {
             f.ContainerIsPallet.setPressed(false);  // the standard table leaves a pallet shown
             f.ContainerIsPallet.click();
             EXPECT_TRUE(f.ConPalletH.isVisible());
         }},
        {&f.TabCargoDatabase, {}, {}},
        {&f.TabCargoDatabase, {}, {}, true, [&] {
             f.isPallet.setChecked(true);
             EXPECT_TRUE(f.CargoPalletH.isVisible());
         }},
        {&f.TabCargoDatabase, {}, {}, true, [&] {
             f.isCylinder.setChecked(true);
             EXPECT_TRUE(f.AllowIntersect.isVisible());
         }},
        {&f.TabCartonDesigner, {}, {}},
        // The design list in place of the inputs; the gap fields and the
        // pattern picture opened.
        {&f.TabCartonDesigner, {&f.Panel12}, {&f.PanelCTNdetail}},
        {&f.TabCartonDesigner, {&f.PanelPartition, &f.ImageCTN}, {&f.Viewport3D2}},
        {&f.TabSetting, {}, {}},
    };
    for (QSize size : kWindowSizes) {
        SCOPED_TRACE(sizeName(size));
        w.resize(size);
        settle(w);
        ASSERT_EQ(w.size(), size);
        for (const State& s : states) {
            SCOPED_TRACE(s.page->name() + " state " + std::to_string(&s - states.data()));
            s.page->click();
            for (Control* c : s.show) c->setVisible(true);
            for (Control* c : s.hide) c->setVisible(false);
            if (s.act) s.act();
            settle(w);
            checkPage(f.reg, b, w, *s.page, s.labels, !pageFits(size));
            checkReachable(f.reg, b, w, *s.page);
            for (Control* c : s.show) c->setVisible(false);
            for (Control* c : s.hide) c->setVisible(true);
        }
    }
}

// Every field, caption and button of the Shipment page shows its whole text
// at every window size, in each state of the page, with the longest texts
// the program writes there; at the first start's size and the model's the
// page needs no scrolling for them. Twenty lines at the line editor's upper
// bounds, each of the most pieces a line holds (the input table and the
// cargo records add up to that), in the smallest container give the widest
// totals; cargo IDs have twenty characters, a currency and a pallet as the
// loading space add their fields, and the calculation's longest caption is
// the final rebuild's.
TEST_F(GuiForms, EveryTextOfTheShipmentPageIsWhole) {
    haveSettings();
    TForm1& f = start(false);
    MainWindow w(f);
    showAtFirstStartSize(w);
    if (w.size() != kFirstStartSize) GTEST_SKIP() << "the platform does not give the window its size";
    Binding& b = w.binding();
    f.TabShipment.click();

    auto bound = [](const NumberBox& n) { return formatFloat("0.##", n.max()); };
    const std::string length = bound(f.NumberBox20), width = bound(f.NumberBox21), height = bound(f.NumberBox22);
    const std::string gw = bound(f.NumberBox23), nw = bound(f.NumberBox28), pack = bound(f.NumberBox26);
    const std::string price = bound(f.NumberBox30);
    CargoSpec widest;
    widest.qty = worktables::cargo::kMaxQuantity;
    widest.length = length.c_str();
    widest.width = width.c_str();
    widest.height = height.c_str();
    widest.gw = gw.c_str();
    widest.nw = nw.c_str();
    widest.pack = pack.c_str();
    widest.price = price.c_str();
    setShipment(f, std::vector<CargoSpec>(20, widest), f.NumberBox7.min(), f.NumberBox8.min(), f.NumberBox9.min(),
                f.NumberBox5.min());
    const std::string id = "MXW-2024-PALLET-0001";
    ASSERT_EQ(id.size(), 20u);
    for (int r = 0; r < 20; ++r) f.CargoList.setCells(worktables::cargo::Sku, r, id);
    f.ShipmentCurrency.setText("USD");
    f.Speedbutton11.setChecked(true);
    f.UpdateInput.click();
    ASSERT_TRUE(f.NumberBox4.isVisible());
    ASSERT_EQ(f.Edit40.text(), "42,949,672,940");  // 20 x 2,147,483,647
    ASSERT_EQ(f.Edit41.text(), "42,949,672,940,000");
    ASSERT_EQ(f.Edit42.text(), "5,153,960,752,800,000,000,000.00");  // x 120,000,000
    ASSERT_EQ(f.Edit32.text(), "51,539,607,528,000,000.00");
    const std::string pieces = f.Edit40.text(), products = f.Edit41.text(), value = f.Edit42.text();
    const std::string weight = f.Edit32.text();

    // Each state at every window size.
    auto check = [&](const char* state) {
        SCOPED_TRACE(state);
        for (QSize size : kWindowSizes) {
            SCOPED_TRACE(sizeName(size));
            w.resize(size);
            settle(w);
            ASSERT_EQ(w.size(), size);
            QWidget* page = b.widgetFor("TabShipment");
            if (pageFits(size)) {
                auto* area = qobject_cast<QScrollArea*>(page);
                ASSERT_NE(area, nullptr);
                EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << "the page scrolls sideways";
                EXPECT_EQ(area->verticalScrollBar()->maximum(), 0) << "the page scrolls";
            }
            std::vector<QWidget*> shown;
            for (Control* c : f.reg.all())
                if (c != &f.TabShipment && isOn(*c, f.TabShipment) && modelShows(*c))
                    if (QWidget* x = b.widgetFor(c->name()); x && x->isVisible()) shown.push_back(x);
            for (QLabel* l : page->findChildren<QLabel*>())
                if (l->isVisible() && !f.reg.find(l->objectName().toStdString())) shown.push_back(l);
            for (QGroupBox* g : page->findChildren<QGroupBox*>())
                if (g->isVisible() && !f.reg.find(g->objectName().toStdString())) shown.push_back(g);
            for (QWidget* x : shown) {
                std::string what;
                EXPECT_TRUE(showsWholeText(x, QString::fromStdString(id), what))
                    << x->objectName().toStdString() << ": " << what;
            }
        }
    };

    check("input");
    f.StringCargoInputList.selectCell(1, 0);
    f.ShowDet.click();
    ASSERT_TRUE(f.Panel26.isVisible());
    ASSERT_EQ(f.NumberBox30.value(), f.NumberBox30.max());
    check("line editor open");
    f.ProgressBar1.setVisible(true);
    f.ButtonOutput.setVisible(true);
    check("line editor open, a calculation's progress and \"Output\"");
    f.ProgressBar1.setVisible(false);
    f.ButtonOutput.setVisible(false);
    f.BHideP.click();

    // A calculation: the result view in front, the progress in the
    // CALCULATE button and the side fields.
    f.PanelInput.setVisible(false);
    f.PanelCargolist.setVisible(false);
    f.PanelLoadPlan.setVisible(true);
    f.SideResult.setVisible(true);
    f.Panel1.setVisible(true);
    f.Panel4.setVisible(true);
    f.StringToploadd.setVisible(true);  // the best loads, as a calculation shows them
    f.StringLoadCargoList.setVisible(false);
    f.ProgressBar1.setVisible(true);
    f.ButtonOutput.setVisible(true);
    f.Button1.setText("FINAL CALCULATE [ 100.00 % ]");
    f.Edit30.setText("FINAL CALCULATE");
    f.Edit31.setText("100.00 %");
    check("during a calculation");

    // The result: the loaded totals at their widest, a candidate and the
    // cargo list with twenty-character IDs, the playback naming a line.
    f.Button1.setText("CALCULATE");
    f.ProgressBar1.setVisible(false);
    // What a load takes is at most what the lines hold; the volume at most
    // the largest container's, a step at most the pieces a line holds.
    f.Edit5.setText("100.00");
    f.Edit15.setText(formatFloat("0.00", 20.0 * worktables::cargo::kMaxQuantity * f.NumberBox23.max() * 100 /
                                              f.NumberBox5.min()));
    f.Edit7.setText(pieces);
    f.TotProductText.setText(products);
    f.Edit9.setText(formatFloat("0.00", 12000.0 * 12000.0 * 12000.0 / 1e6));
    f.Edit12.setText(value);
    f.Edit8.setText(weight);
    f.Edit48.setText(weight);
    f.Edit14.setText("2,147,483,647");
    f.Edit30.setText(id);
    f.Edit31.setText("Item 1");
    f.StringToploadd.setRowCount(1);
    f.StringToploadd.setCells(0, 0, "100.00 = 1728000.00 cbm. *");
    f.StringLoadCargoList.setRowCount(20);
    for (int r = 0; r < 20; ++r) {
        f.StringLoadCargoList.setCells(0, r, id);
        f.StringLoadCargoList.setCells(1, r, "12000");
    }
    f.ButtonLoadList.click();
    check("result view, load list");
    f.ButtonCargoList.click();
    check("result view, cargo list");
    f.StringLoadedList.setRowCount(20);
    for (int r = 0; r < 20; ++r) f.StringLoadedList.setCells(1, r, id);
    f.ListView.click();
    check("result view, loaded list");
    f.PlanView.click();

    f.PanelReportSelector.setVisible(true);
    check("report selector");
}

// The result view hides the shipment header: the load view (the 3D view and
// its tools) rises to the top of the page beside the calculation group
// instead of leaving its row empty.
TEST_F(GuiForms, TheResultViewTakesTheHeadersHeight) {
    haveSettings();
    TForm1& f = start(false);
    MainWindow w(f);
    showAtFirstStartSize(w);
    Binding& b = w.binding();
    f.TabShipment.click();
    settle(w);
    const QRect header = inWindow(b.widgetFor("GroupBox10"));
    QWidget* group = b.widgetFor("TabShipment")->findChild<QWidget*>(QStringLiteral("grpCalculation"));
    ASSERT_NE(group, nullptr);
    const QRect calculation = inWindow(group);
    f.PanelInput.setVisible(false);
    f.PanelCargolist.setVisible(false);
    f.PanelLoadPlan.setVisible(true);
    f.SideResult.setVisible(true);
    settle(w);
    const QRect view = inWindow(b.widgetFor("PanelLoadPlan"));
    EXPECT_EQ(view.top(), header.top());
    EXPECT_GT(view.bottom(), calculation.bottom() + 450);
    EXPECT_LT(view.right(), inWindow(group).left());
    // The side panel stands under the calculation group.
    EXPECT_GT(inWindow(b.widgetFor("SideResult")).top(), inWindow(group).bottom());
}

// No title or caption on screen is a name from the code: a control's or a
// form widget's objectName, or the group name of radio or speed buttons, in
// every page and in the result view's and the document editor's states.
TEST_F(GuiForms, NoCaptionShowsARawName) {
    haveSettings();
    TForm1& f = start(false);
    MainWindow w(f);
    showAtFirstStartSize(w);
    std::set<QString> raw;
    for (Control* c : f.reg.all()) {
        raw.insert(QString::fromStdString(c->name()));
        if (auto* r = dynamic_cast<RadioButton*>(c)) raw.insert(QString::fromStdString(r->groupName()));
        if (auto* s = dynamic_cast<SpeedButton*>(c)) raw.insert(QString::fromStdString(s->groupName()));
    }
    for (QWidget* x : w.findChildren<QWidget*>()) raw.insert(x->objectName());
    raw.erase(QString());
    // Names that are also plain words ("New", "FILO", "Ultimate") are the
    // program's captions; a name joined from words or numbered is not.
    const QRegularExpression identifier(QStringLiteral("[a-z][A-Z]|[A-Za-z][0-9]|_"));
    for (auto it = raw.begin(); it != raw.end();) it = identifier.match(*it).hasMatch() ? std::next(it) : raw.erase(it);

    auto scan = [&](const std::string& where) {
        settle(w);
        for (QWidget* x : w.findChildren<QWidget*>()) {
            if (!x->isVisible()) continue;
            QStringList texts;
            if (auto* g = qobject_cast<QGroupBox*>(x)) texts << g->title();
            if (auto* l = qobject_cast<QLabel*>(x)) texts << l->text();
            if (auto* b = qobject_cast<QAbstractButton*>(x)) texts << b->text();
            if (auto* t = qobject_cast<QTabWidget*>(x))
                for (int i = 0; i < t->count(); ++i)
                    if (t->isTabVisible(i)) texts << t->tabText(i);
            for (const QString& text : texts)
                EXPECT_FALSE(raw.count(text.trimmed())) << where << ": " << x->objectName().toStdString()
                                                         << " shows the name '" << text.toStdString() << "'";
        }
    };
    for (TabItem* page : {&f.TabShipmentlist, &f.TabShipment, &f.TabContainerDatabase, &f.TabCargoDatabase,
                          &f.TabCartonDesigner, &f.TabSetting}) {
        page->click();
        scan(page->name());
    }
    f.TabShipment.click();
    f.PanelInput.setVisible(false);
    f.PanelCargolist.setVisible(false);
    for (Control* c : std::initializer_list<Control*>{&f.PanelLoadPlan, &f.SideResult, &f.PanelReportSelector})
        c->setVisible(true);
    scan("result view with the report selector");
    f.PanelReportSelector.setVisible(false);
    f.PanelLoadPlan.setVisible(false);
    f.PanelReportOption.setVisible(true);
    for (TabItem* tab : f.TabControlReport.tabs()) {
        f.TabControlReport.setActiveTab(*tab);
        scan("document editor, " + tab->name());
    }
}

// Also the controls that only some state of a page shows (a panel opened by
// a command, a field of one cargo type): each has its place in the form.
TEST_F(GuiForms, NoControlOfADesignedPageIsLeftToTheAutomaticLayout) {
    TForm1& f = start(false);
    MainWindow w(f);
    Binding& b = w.binding();
    const std::vector<const Control*> designed = {&f.PanelDefSetting,      &f.TabShipmentlist,  &f.TabShipment,
                                                  &f.TabContainerDatabase, &f.TabCargoDatabase, &f.TabCartonDesigner,
                                                  &f.TabSetting};
    for (const std::string& name : b.automaticControls()) {
        const Control* c = f.reg.find(name);
        for (const Control* page : designed)
            EXPECT_FALSE(isOn(*c, *page)) << "control " << name << " on page " << page->name()
                                          << " has no widget in the page's form";
    }
}

TEST_F(GuiForms, FirstRunPanelFitsReadsTopDownAndEnterSavesTheChoice) {
    TForm1& f = start(false);
    MainWindow w(f);
    showAtFirstStartSize(w);
    Binding& b = w.binding();
    ASSERT_EQ(b.mainStack()->currentIndex(), 1);
    checkPage(f.reg, b, w, f.PanelDefSetting);
    QWidget* panel = b.widgetFor("PanelDefSetting");
    EXPECT_GE(panel->width(), 640);
    EXPECT_GE(panel->height(), 320);

    // The arrow keys move the unit choice; Enter presses "Save setting".
    QWidget* metric = b.widgetFor("RadioButton4");
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(metric, &down);
    EXPECT_TRUE(f.RadioButton3.isChecked());
    EXPECT_FALSE(f.RadioButton4.isChecked());
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(b.widgetFor("RadioButton3"), &up);
    EXPECT_TRUE(f.RadioButton4.isChecked());

    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(b.widgetFor("RadioButton4"), &enter);
    settle(w);
    EXPECT_FALSE(f.PanelDefSetting.isVisible());
    EXPECT_EQ(b.mainStack()->currentIndex(), 0);
    EXPECT_EQ(f.TabControl3.activeTab(), &f.TabSetting);
}

TEST_F(GuiForms, InputTableDrawsPriceAndQuantityBlueAndEverythingElseBlackCentred) {
    haveSettings();
    TForm1& f = start(false);
    MainWindow w(f);
    showAtFirstStartSize(w);
    Binding& b = w.binding();
    dialogs.inputs.push_back("2");
    f.DirectInput.click();
    f.StringCargoInputList.editCell(4, 0, "88888");
    f.StringCargoInputList.editCell(3, 0, "8888");
    f.TabShipment.click();
    settle(w);

    auto* table = qobject_cast<QTableWidget*>(b.widgetFor("StringCargoInputList"));
    ASSERT_NE(table, nullptr);
    ASSERT_GE(table->rowCount(), 2);
    table->clearSelection();
    table->setCurrentCell(-1, -1);
    settle(w);

    const std::vector<int> widths = {24, 140, 295, 80, 60, 60, 60, 100, 120, 150, 80, 80};
    for (int c = 0; c < 12; ++c) EXPECT_EQ(table->columnWidth(c), widths[static_cast<size_t>(c)]) << c;
    EXPECT_EQ(table->rowHeight(0), 25);

    const QImage img = table->viewport()->grab().toImage();
    // Counts the pixels of a cell that are text-coloured: blue, or black.
    struct Ink {
        int blue = 0, black = 0;
        int left = INT_MAX, right = INT_MAX;  // blank pixels beside the text
    };
    auto inkOf = [&](int row, int col) {
        Ink ink;
        const QRect cell = table->visualRect(table->model()->index(row, col)).adjusted(2, 2, -2, -2);
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor p = img.pixelColor(x, y);
                const bool isBlue = p.blue() > 150 && p.red() < 110 && p.green() < 110;
                const bool isBlack = p.blue() < 90 && p.red() < 90 && p.green() < 90;
                if (isBlue) ++ink.blue;
                if (isBlack) ++ink.black;
                if (isBlue || isBlack) {
                    ink.left = std::min(ink.left, x - cell.left());
                    ink.right = std::min(ink.right, cell.right() - x);
                }
            }
        return ink;
    };
    for (int col : {3, 4}) {
        const Ink ink = inkOf(0, col);
        EXPECT_GT(ink.blue, 10) << "column " << col;
        EXPECT_EQ(ink.black, 0) << "column " << col;
        EXPECT_NEAR(ink.left, ink.right, 3) << "column " << col << " is not centred";
    }
    for (int col : {0, 1, 7, 10}) {
        const Ink ink = inkOf(0, col);
        EXPECT_GT(ink.black, 10) << "column " << col;
        EXPECT_EQ(ink.blue, 0) << "column " << col;
        EXPECT_NEAR(ink.left, ink.right, 3) << "column " << col << " is not centred";
    }
}

// Panels that come and go leave the rest of the page where it is: a press
// into the container field opens the container pick list beside the input
// table, "Edit" the line editor; the table keeps its top and height.
TEST_F(GuiForms, PickListAndLineEditorOpenBesideTheTable) {
    haveSettings();
    TForm1& f = start(false);
    MainWindow w(f);
    showAtFirstStartSize(w);
    Binding& b = w.binding();
    f.TabShipment.click();
    settle(w);
    QWidget* table = b.widgetFor("StringCargoInputList");
    QWidget* shipment = b.widgetFor("GroupBox10");
    const QRect tableBefore = inWindow(table);
    const QRect shipmentBefore = inWindow(shipment);
    EXPECT_GT(tableBefore.height(), 400);  // the table takes the free height

    // The progress of a calculation and the "Output" button appear beside
    // CALCULATE without moving the table.
    f.ProgressBar1.setVisible(true);
    f.ButtonOutput.setVisible(true);
    settle(w);
    EXPECT_EQ(inWindow(table), tableBefore);
    f.ProgressBar1.setVisible(false);
    f.ButtonOutput.setVisible(false);
    settle(w);

    QWidget* field = b.widgetFor("Edit26");
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), field->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &press);
    settle(w);
    EXPECT_TRUE(f.VertScrollBox4.isVisible());
    QWidget* pick = b.widgetFor("VertScrollBox4");
    ASSERT_TRUE(pick->isVisible());
    EXPECT_EQ(pick->width(), 350);
    EXPECT_LE(inWindow(pick).right(), inWindow(table).left());
    EXPECT_EQ(inWindow(table).top(), tableBefore.top());
    EXPECT_EQ(inWindow(table).height(), tableBefore.height());
    EXPECT_EQ(inWindow(shipment), shipmentBefore);

    // The line editor opens at the right of the table, the same way.
    f.VertScrollBox4.setVisible(false);
    f.Panel26.setVisible(true);
    settle(w);
    EXPECT_GE(inWindow(b.widgetFor("Panel26")).left(), inWindow(table).right());
    EXPECT_EQ(inWindow(table).top(), tableBefore.top());
    EXPECT_EQ(inWindow(shipment), shipmentBefore);
}

TEST_F(GuiForms, TabKeyWalksTheContainerEditorInReadingOrder) {
    haveSettings();
    TForm1& f = start(false);
    MainWindow w(f);
    showAtFirstStartSize(w);
    f.TabContainerDatabase.click();
    settle(w);
    const std::vector<std::string> expected = {"Edit22", "Edit11", "ContainerIsPallet", "ConL", "ConW",
                                               "ConH", "MaxLoadH", "ConMaxWgt", "Edit28", "Button44",
                                               "Button17", "Button18", "UseThisContainer"};
    std::vector<std::string> walked;
    QWidget* at = w.binding().widgetFor("Edit22");
    for (int i = 0; i < 400 && at && walked.size() < expected.size(); ++i, at = at->nextInFocusChain()) {
        const std::string name = at->objectName().toStdString();
        if (std::find(expected.begin(), expected.end(), name) == expected.end()) continue;
        if (walked.empty() || walked.back() != name) walked.push_back(name);
    }
    EXPECT_EQ(walked, expected);
}

// Not a check: with TOVRENA_SCREENSHOTS naming a folder, writes a picture of
// every page as a user finds it, for the README (scripts/screenshots.sh).
TEST_F(GuiForms, Screenshots) {
    const QString folder = qEnvironmentVariable("TOVRENA_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "set TOVRENA_SCREENSHOTS to a folder to write the pictures";
    QDir().mkpath(folder);
    auto save = [&](QWidget& window, const char* file) {
        ASSERT_TRUE(window.grab().save(QDir(folder).filePath(QLatin1String(file)))) << file;
    };
    {
        TForm1& f = start(false);
        MainWindow w(f);
        showAtFirstStartSize(w);
        save(w, "first-run.png");
        w.close();
    }
    form.reset();
    haveSettings();
    TForm1& f = start(false);
    MainWindow w(f);
    showAtFirstStartSize(w);
    save(w, "shipment-list.png");

    f.TabCargoDatabase.click();  // writes the sample cargo records
    f.ListBoxCargoDB.itemClick(0);
    settle(w);
    save(w, "cargo-database.png");

    f.TabContainerDatabase.click();
    f.ListBoxContainerDB.itemClick(0);
    dialogs.answers.push_back(true);
    f.UseThisContainer.click();
    settle(w);
    save(w, "container-database.png");

    f.TabShipment.click();
    f.Edit35.setText("SHIP-001");
    f.Edit36.setText("Spare parts for the Bangkok warehouse");
    dialogs.inputs.push_back("6");
    f.DirectInput.click();
    const char* quantities[] = {"120", "80", "45", "200", "16", "60"};
    const char* prices[] = {"12.50", "8.00", "31.90", "2.75", "120.00", "9.40"};
    for (int r = 0; r < 6; ++r) {
        f.StringCargoInputList.editCell(4, r, quantities[r]);
        f.StringCargoInputList.editCell(3, r, prices[r]);
    }
    f.StringCargoInputList.selectCell(4, 1);
    settle(w);
    save(w, "shipment.png");
    f.ShowDet.click();
    settle(w);
    save(w, "shipment-line-editor.png");
    f.ShowDet.click();

    f.Button1.click();  // CALCULATE: the best load in 3D beside its lists
    settle(w);
    save(w, "shipment-result.png");
    f.ButtonInput.click();

    f.TabCartonDesigner.click();
    settle(w);
    save(w, "carton-designer.png");
    f.TabSetting.click();
    settle(w);
    save(w, "setting.png");
}

#endif  // TOVRENA_GUI_TESTS
