// The controls model: change events run exactly when a value changes, and
// errors thrown by handlers end at the outermost handler as a message.
#include "support.h"

using namespace tov;
using namespace tov::test;

namespace {
struct Counter {
    int n = 0;
    Handler h() {
        return [this] { ++n; };
    }
};
}  // namespace

TEST(Controls, ChangeHandlersRunOnlyOnRealChanges) {
    Registry reg;
    Edit e{reg, "e", nullptr};
    NumberBox nb{reg, "nb", nullptr, 0, 100, 2};
    CheckBox cb{reg, "cb", nullptr};
    ComboBox combo{reg, "combo", nullptr};
    TrackBar tb{reg, "tb", nullptr, 0, 10};
    Counter ce, cn, cc, cco, ct;
    e.onChange = ce.h();
    nb.onChange = cn.h();
    cb.onChange = cc.h();
    combo.onChange = cco.h();
    tb.onChange = ct.h();
    // The change handler is attached before the items are filled, and the expected count of 1
    // shows that setItems alone does not count as a change.
    combo.setItems({"a", "b"});

    // Each setter is called twice with the same value, so each counter should reach exactly 1:
    // only the first call changes anything.
    e.setText("x");
    e.setText("x");
    nb.setValue(5);
    nb.setValue(5.001);  // rounds to the shown 2 digits: still 5.00
    cb.setChecked(true);
    cb.setChecked(true);
    combo.setItemIndex(1);
    combo.setItemIndex(1);
    tb.setValue(3);
    tb.setValue(3);
    EXPECT_EQ(ce.n, 1);
    EXPECT_EQ(cn.n, 1);
    EXPECT_EQ(cc.n, 1);
    EXPECT_EQ(cco.n, 1);
    EXPECT_EQ(ct.n, 1);
    EXPECT_EQ(nb.text(), "5.00");
}

// The NumberBox runs from 0 to 1000 with 0 digits and starts at 800. Lowering the maximum to 500
// clamps 800 down to 500, and setting -3 clamps up to the minimum 0; each clamp moves the value,
// so each one fires onChange.
TEST(Controls, BoundChangeThatClampsIsAChange) {
    Registry reg;
    NumberBox nb{reg, "nb", nullptr, 0, 1000, 0, 800};
    Counter c;
    nb.onChange = c.h();
    nb.setMax(2000);  // no clamp: no change
    EXPECT_EQ(c.n, 0);
    nb.setMax(500);
    EXPECT_EQ(nb.value(), 500);
    EXPECT_EQ(c.n, 1);
    nb.setValue(-3);
    EXPECT_EQ(nb.value(), 0);
    EXPECT_EQ(c.n, 2);
}

// a and b share group "g", so pressing one releases the other. The toggle has no group, so each
// click flips it: two clicks leave it released, and its handler runs twice.
TEST(Controls, SpeedButtonPressedByCodeRunsNothingAndGroupsExclude) {
    Registry reg;
    SpeedButton a{reg, "a", nullptr, "A", "g"};
    SpeedButton b{reg, "b", nullptr, "B", "g"};
    SpeedButton toggle{reg, "t", nullptr, "T", {}, true};
    Counter ca, ct;
    a.onClick = ca.h();
    toggle.onClick = ct.h();
    // Pressing by code must not run onClick, so ca stays 0 until the real click below.
    a.setPressed(true);
    EXPECT_EQ(ca.n, 0);
    b.click();
    EXPECT_TRUE(b.isPressed());
    EXPECT_FALSE(a.isPressed());
    a.click();
    EXPECT_EQ(ca.n, 1);
    EXPECT_TRUE(a.isPressed());
    EXPECT_FALSE(b.isPressed());
    toggle.click();
    toggle.click();
    EXPECT_FALSE(toggle.isPressed());
    EXPECT_EQ(ct.n, 2);
}

// r1 checked by code counts once for c1. Clicking r2 unchecks r1, a second change for c1, and
// checks r2, once for c2. other is in group "h" and keeps its check.
TEST(Controls, RadioGroupRunsHandlersOfBothButtons) {
    Registry reg;
    RadioButton r1{reg, "r1", nullptr, "1", "g"};
    RadioButton r2{reg, "r2", nullptr, "2", "g"};
    RadioButton other{reg, "o", nullptr, "o", "h"};
    Counter c1, c2;
    r1.onChange = c1.h();
    r2.onChange = c2.h();
    other.setChecked(true);
    r1.setChecked(true);
    r2.click();
    EXPECT_FALSE(r1.isChecked());
    EXPECT_TRUE(r2.isChecked());
    EXPECT_TRUE(other.isChecked());
    EXPECT_EQ(c1.n, 2);
    EXPECT_EQ(c2.n, 1);
}

TEST(Controls, ComboIndexOutsideItemsSelectsNothing) {
    Registry reg;
    ComboBox combo{reg, "combo", nullptr};
    combo.setItems({"a", "b"});
    combo.setItemIndex(1);
    // With two items, index 7 is out of range, so the selection is cleared to -1 rather than kept
    // at 1.
    combo.setItemIndex(7);
    EXPECT_EQ(combo.itemIndex(), -1);
    EXPECT_EQ(combo.selectedText(), "");
}

TEST(Controls, GridCellsOutsideTheTableReadEmpty) {
    Registry reg;
    StringGrid g{reg, "g", nullptr};
    g.setColCount(3);
    g.setRowCount(2);
    // Writes outside 3 columns x 2 rows are dropped, and reads there, including a negative column,
    // return an empty string.
    g.setCells(5, 0, "ignored");
    g.setCells(0, 9, "ignored");
    EXPECT_EQ(g.cells(5, 0), "");
    EXPECT_EQ(g.cells(-1, 0), "");
    g.setCells(1, 1, "b c");
    g.setCells(2, 1, "z");
    EXPECT_EQ(g.cells(1, 1), "b c");
    g.setColCount(2);  // fewer columns: the cut cells are gone
    g.setColCount(3);
    EXPECT_EQ(g.cells(2, 1), "");
}

TEST(Controls, SortedListIgnoresCase) {
    Registry reg;
    ListBox l{reg, "l", nullptr};
    l.setSorted(true);
    // Without regard to case, "a" sorts before "a2", so "A" comes first.
    for (const char* s : {"b", "A", "c", "a2"}) l.add(s);
    std::vector<std::string> got;
    for (const auto& i : l.items()) got.push_back(i.text);
    EXPECT_EQ(got, (std::vector<std::string>{"A", "a2", "b", "c"}));
}

// strToInt throws inside the inner handler. The error passes through the outer handler, so
// afterInner is never set, and the fixture's dialogs record the message exactly once.
TEST_F(AppFixture, ErrorInNestedHandlerStopsTheWholeActionAndIsShownOnce) {
    Registry reg;
    Button outer{reg, "outer", nullptr};
    Button inner{reg, "inner", nullptr};
    bool afterInner = false;
    inner.onClick = [] { (void)strToInt("12a"); };
    outer.onClick = [&] {
        inner.click();
        afterInner = true;
    };
    outer.click();
    EXPECT_FALSE(afterInner);
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"'12a' is not a valid integer value"}));
}

TEST(Controls, ListItemClickRunsAlsoForTheSelectedItem) {
    Registry reg;
    ListBox l{reg, "l", nullptr};
    for (const char* s : {"a", "b"}) l.add(s);
    Counter changes, dbl;
    std::vector<int> clicked;
    l.onChange = changes.h();
    l.onItemClick = [&](int i) { clicked.push_back(i); };
    l.onDblClick = dbl.h();
    // Tracing the calls: the first itemClick(1) changes the selection (change 1). The second
    // reports the click again but changes nothing. dblClick(0) reports item 0, selects it (change
    // 2) and runs onDblClick. itemClick(5) is ignored, so the final index is 0.
    l.itemClick(1);
    l.itemClick(1);
    l.dblClick(0);
    l.itemClick(5);  // no such item: nothing
    EXPECT_EQ(clicked, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(changes.n, 2);
    EXPECT_EQ(dbl.n, 1);
    EXPECT_EQ(l.itemIndex(), 0);
}

TEST(Controls, SurfaceSizeAndPointerEvents) {
    Registry reg;
    Surface s(reg, "View", nullptr, Kind::Viewport);
    s.setBounds(0, 0, 320, 200);
    EXPECT_EQ(s.pixelWidth(), 320);  // the layout size until the screen reports one
    EXPECT_EQ(s.pixelHeight(), 200);
    int resized = 0;
    s.onResize = [&] { ++resized; };
    // The second call gives the same size, so onResize runs only once.
    s.setPixelSize(640, 480);
    s.setPixelSize(640, 480);
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(s.pixelWidth(), 640);
    EXPECT_EQ(s.pixelHeight(), 480);

    std::vector<PointerEvent::Type> seen;
    s.onPointer = [&](const PointerEvent& e) { seen.push_back(e.type); };
    s.pointer({PointerEvent::Type::Down, 10, 10, true});
    s.pointer({PointerEvent::Type::Wheel, 10, 10, false, false, false, 15});
    EXPECT_EQ(seen, (std::vector<PointerEvent::Type>{PointerEvent::Type::Down, PointerEvent::Type::Wheel}));

    int shown = 0;
    // setPicture notifies viewObserver once per picture set.
    s.viewObserver = [&](Control&) { ++shown; };
    s.setPicture(QImage(4, 4, QImage::Format_RGB32));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(s.picture().size(), QSize(4, 4));
}
