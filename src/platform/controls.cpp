/*
 * Implements the control model's setters and user actions. Each setter compares against the stored
 * value and returns early when nothing changed; otherwise it stores the value, tells the view
 * observer through viewChanged(), and runs the control's handler through fire(). Every control
 * adds itself to its Registry while being built, and grouped speed buttons and radio buttons find
 * their peers by scanning that registry. Number boxes and track bars send bound changes back
 * through setValue, so a value that gets clamped runs onChange. Surfaces cache a picture that the
 * painter redraws only when it is read while out of date.
 */
#include "platform/controls.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/exceptions.h"

namespace tov {

// ---------------------------------------------------------------- Registry

void Registry::add(Control* c) {
    // emplace fails on a name already taken, and the throw comes before push_back, so order_ and
    // byName_ always hold the same controls.
    if (!byName_.emplace(c->name(), c).second)
        throw std::logic_error("duplicate control name: " + c->name());
    order_.push_back(c);
}

Control* Registry::find(const std::string& name) const {
    auto it = byName_.find(name);
    // Unknown names give null; get<T>() also gives null for a control of another type.
    return it == byName_.end() ? nullptr : it->second;
}

// ---------------------------------------------------------------- Control

Control::Control(Registry& reg, std::string name, Control* parent, std::string text)
    : text_(std::move(text)), reg_(reg), name_(std::move(name)), parent_(parent) {
    // Registration runs in the base constructor with name_ already set, so the control is
    // registered before any derived member exists; add() only reads name().
    reg.add(this);
}

void Control::viewChanged() {
    if (viewObserver) viewObserver(*this);
}

void Control::setFocus() {
    // A later request overwrites an earlier one; only the latest survives until
    // takeFocusRequest().
    reg_.focusRequest_ = this;
    viewChanged();
}

void Control::setVisible(bool v) {
    update(visible_, v);
}

void Control::setEnabled(bool v) {
    update(enabled_, v);
}

void Control::setText(const std::string& t) {
    update(text_, t);
}

void Control::setBounds(double left, double top, double width, double height) {
    // Exact comparison of all four edges; setLeft/setTop/setWidth/setHeight come through here, so
    // a change reports once.
    if (left_ == left && top_ == top && width_ == width && height_ == height) return;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    viewChanged();
}

void Control::setAlign(Align a) {
    update(align_, a);
}

void Control::setStyleLookup(const std::string& s) {
    update(style_, s);
}

void Container::setScrollY(double y) {
    update(scrollY_, y);
}

void Window::setFullScreen(bool f) {
    update(fullScreen_, f);
}

// ---------------------------------------------------------------- SpeedButton

namespace {
// Speed and radio buttons of one group exclude each other across the window.
template <class T>
std::vector<T*> groupOf(const Control& self, const std::string& group) {
    std::vector<T*> out;
    // A linear scan of every registered control in declaration order; dynamic_cast keeps only the
    // same button type, and the caller itself is left out.
    for (Control* c : self.registry().all())
        if (auto* t = dynamic_cast<T*>(c); t && t != &self && t->groupName() == group) out.push_back(t);
    return out;
}
}  // namespace

SpeedButton::SpeedButton(Registry& reg, std::string name, Control* parent, std::string text,
                         std::string groupName, bool staysPressed)
    : Control(reg, std::move(name), parent, std::move(text)),
      group_(std::move(groupName)),
      staysPressed_(staysPressed) {}

void SpeedButton::setPressed(bool p) {
    if (pressed_ == p) return;
    pressed_ = p;
    // Releasing a button touches no other button; only pressing a grouped one releases the pressed
    // members of its group, each of which repaints without running a handler.
    if (p && !group_.empty()) {
        for (SpeedButton* other : groupOf<SpeedButton>(*this, group_))
            if (other->pressed_) {
                other->pressed_ = false;
                other->viewChanged();
            }
    }
    viewChanged();
}

void SpeedButton::click() {
    // A grouped button only ever becomes pressed here, so clicking the pressed one keeps it
    // pressed; onClick runs in every case, even when the state did not change.
    if (!group_.empty())
        setPressed(true);
    else if (staysPressed_)
        setPressed(!pressed_);
    fire(onClick);
}

// ---------------------------------------------------------------- Edit

void Edit::setText(const std::string& t) {
    // Unlike the base setText, which only repaints, an edit runs onChange on a real text change.
    if (update(text_, t)) fire(onChange);
}

void Edit::setPrompt(const std::string& p) {
    update(prompt_, p);
}

void Edit::setReadOnly(bool r) {
    update(readOnly_, r);
}

// ---------------------------------------------------------------- NumberBox

NumberBox::NumberBox(Registry& reg, std::string name, Control* parent, double min, double max,
                     int decimalDigits, double value)
    : Control(reg, std::move(name), parent), min_(min), max_(max), digits_(decimalDigits), value_(0) {
    // value_ starts at 0 only to be initialized; normalized() reads min_, max_ and digits_, which
    // are already set. The constructor takes decimalDigits as given, while setDecimalDigits clamps
    // it to 0..10.
    value_ = normalized(value);
    refreshText();
}

double NumberBox::normalized(double v) const {
    // NaN and infinities become the minimum.
    if (!std::isfinite(v)) v = min_;
    double scale = std::pow(10.0, digits_);
    // Round half away from zero to the shown digits, as the field displays it.
    double r = std::round(v * scale) / scale;
    // If v * scale overflows, the rounding is dropped and the unrounded value is kept.
    if (std::isfinite(r)) v = r;
    // When max is below min, the upper bound becomes min, so the value is pinned there: min 5, max
    // 3 gives 5 for any input.
    return std::clamp(v, min_, std::max(min_, max_));
}

void NumberBox::refreshText() {
    std::string pattern = "0";
    // The pattern has one zero after the point for each decimal digit, for example "0.00" for 2
    // digits.
    if (digits_ > 0) pattern += "." + std::string(static_cast<size_t>(digits_), '0');
    text_ = formatFloat(pattern, value_);
}

void NumberBox::setValue(double v) {
    double n = normalized(v);
    // The comparison happens after rounding, so with 2 digits, setValue(2.004) on a value of 2.00
    // runs nothing.
    if (n == value_) return;
    value_ = n;
    refreshText();
    viewChanged();
    fire(onChange);
}

void NumberBox::setMin(double m) {
    if (m == min_) return;
    // The bound is stored before setValue(value_) re-normalizes, so clamping uses the new bound
    // and counts as a value change.
    min_ = m;
    viewChanged();
    setValue(value_);
}

void NumberBox::setMax(double m) {
    if (m == max_) return;
    max_ = m;
    viewChanged();
    setValue(value_);
}

void NumberBox::setDecimalDigits(int d) {
    d = std::clamp(d, 0, 10);
    if (d == digits_) return;
    digits_ = d;
    // The text is refreshed before setValue, because setValue returns early when the rounded value
    // stays the same, and the field must still show the new number of digits.
    refreshText();
    viewChanged();
    setValue(value_);
}

void NumberBox::setText(const std::string& t) {
    // Typed text does not stay as typed; it goes through setValue, and text_ is rebuilt from the
    // rounded, clamped value.
    setValue(strToFloat(t));
}

// ---------------------------------------------------------------- CheckBox, Radio, Switch

void CheckBox::setChecked(bool c) {
    if (update(checked_, c)) fire(onChange);
}

RadioButton::RadioButton(Registry& reg, std::string name, Control* parent, std::string text,
                         std::string groupName)
    : Control(reg, std::move(name), parent, std::move(text)), group_(std::move(groupName)) {}

void RadioButton::setChecked(bool c) {
    // The button's own state is set and shown first. Each peer that was checked is then unchecked
    // and its onChange runs. The button's own onChange runs last. Unchecking touches no peers.
    // This code does not skip an empty group name, so buttons with empty group names exclude one
    // another.
    if (checked_ == c) return;
    checked_ = c;
    viewChanged();
    if (c) {
        for (RadioButton* other : groupOf<RadioButton>(*this, group_))
            if (other->checked_) {
                other->checked_ = false;
                other->viewChanged();
                fire(other->onChange);
            }
    }
    fire(onChange);
}

void Switch::setChecked(bool c) {
    // A switch's handler is onSwitch, not onChange.
    if (update(checked_, c)) fire(onSwitch);
}

// ---------------------------------------------------------------- ComboBox

void ComboBox::setItems(std::vector<std::string> items) {
    items_ = std::move(items);
    // An index still below the new count is kept even if the item there now has another text; in
    // neither case does onChange run.
    if (index_ >= count()) index_ = -1;
    viewChanged();
}

void ComboBox::addItem(const std::string& s) {
    items_.push_back(s);
    viewChanged();
}

void ComboBox::clear() {
    items_.clear();
    // Items are cleared first, so an onChange run by deselecting sees an empty list.
    setItemIndex(-1);
    viewChanged();
}

void ComboBox::setItemIndex(int i) {
    // An index out of range deselects instead of being ignored: on 3 items, setItemIndex(5) clears
    // the selection and runs onChange if there was one.
    if (i < 0 || i >= count()) i = -1;
    if (i == index_) return;
    index_ = i;
    viewChanged();
    fire(onChange);
}

// ---------------------------------------------------------------- ListBox

namespace {
bool lessNoCase(const std::string& a, const std::string& b) {
    // Case folding is per byte through std::tolower in the current C locale, so bytes of multibyte
    // characters compare by value.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) < std::tolower(y);
    });
}
}  // namespace

int ListBox::add(const std::string& text) {
    int pos = count();
    if (sorted_) {
        // upper_bound puts a new item after any items that compare equal ignoring case, so equal
        // texts keep their order of adding: adding "banana" to "apple", "Banana" gives index 2.
        auto it = std::upper_bound(items_.begin(), items_.end(), text,
                                   [](const std::string& t, const ListItem& li) { return lessNoCase(t, li.text); });
        pos = static_cast<int>(it - items_.begin());
    }
    items_.insert(items_.begin() + pos, ListItem{text, false});
    // Shifts the selection when inserting at or before it, so the same item stays selected; no
    // handler runs.
    if (index_ >= pos) ++index_;
    viewChanged();
    return pos;
}

void ListBox::remove(int i) {
    if (i < 0 || i >= count()) return;
    items_.erase(items_.begin() + i);
    // Removing the selected item deselects it and runs onChange; removing an item before it only
    // shifts the index.
    if (index_ == i)
        setItemIndex(-1);
    else if (index_ > i)
        --index_;
    viewChanged();
}

void ListBox::clear() {
    items_.clear();
    setItemIndex(-1);
    viewChanged();
}

void ListBox::setSorted(bool s) {
    if (sorted_ == s) return;
    sorted_ = s;
    if (s) {
        std::string sel = selectedText();
        // A stable sort followed by a search for the old selected text. With duplicate texts, the
        // loop leaves the index on the last match. Turning sorting off keeps the current order.
        std::stable_sort(items_.begin(), items_.end(),
                         [](const ListItem& a, const ListItem& b) { return lessNoCase(a.text, b.text); });
        if (index_ >= 0)
            for (int i = 0; i < count(); ++i)
                if (items_[i].text == sel) index_ = i;
    }
    viewChanged();
}

void ListBox::setColumns(int c) {
    c = std::max(1, c);
    if (columns_ == c) return;
    columns_ = c;
    viewChanged();
}

void ListBox::setShowCheckboxes(bool s) {
    update(showChecks_, s);
}

void ListBox::setItemChecked(int i, bool c) {
    // Out-of-range indexes are ignored here, while isItemChecked() and item() throw through at().
    if (i < 0 || i >= count() || items_[i].checked == c) return;
    items_[i].checked = c;
    viewChanged();
}

void ListBox::itemClick(int i) {
    if (i < 0 || i >= count()) return;
    setItemIndex(i);
    // onItemClick takes the index, so it is wrapped in a lambda for fire(). It runs even when the
    // selection did not change.
    if (onItemClick) fire([&] { onItemClick(i); });
}

void ListBox::dblClick(int i) {
    if (i < 0 || i >= count()) return;
    // The double click first runs the full single-click sequence, with its possible onChange and
    // onItemClick.
    itemClick(i);
    fire(onDblClick);
}

void ListBox::setItemIndex(int i) {
    if (i < 0 || i >= count()) i = -1;
    if (i == index_) return;
    index_ = i;
    viewChanged();
    fire(onChange);
}

// ---------------------------------------------------------------- StringGrid

namespace {
// Gives cells() a lasting reference to return for cells outside the table.
const std::string kEmpty;
}

void StringGrid::setColCount(int n) {
    n = std::max(0, n);
    if (n == colCount()) return;
    columns_.resize(static_cast<size_t>(n));
    // Rows keep their cells in the columns that remain and lose the rest; new columns are default
    // GridColumn entries.
    for (auto& r : rows_) r.resize(static_cast<size_t>(n));
    viewChanged();
}

void StringGrid::addColumn(const std::string& header, double width) {
    columns_.push_back(GridColumn{header, width, false});
    for (auto& r : rows_) r.resize(columns_.size());
    viewChanged();
}

void StringGrid::setHeader(int c, const std::string& h) {
    if (c < 0 || c >= colCount() || columns_[c].header == h) return;
    columns_[c].header = h;
    viewChanged();
}

void StringGrid::setColumnWidth(int c, double w) {
    if (c < 0 || c >= colCount() || columns_[c].width == w) return;
    columns_[c].width = w;
    viewChanged();
}

void StringGrid::setRowCount(int n) {
    n = std::max(0, n);
    if (n == rowCount()) return;
    // New rows get one empty cell per column. The selected row is pulled back to the last row, or
    // to -1 when n is 0; col_ is left unchanged.
    rows_.resize(static_cast<size_t>(n), std::vector<std::string>(columns_.size()));
    if (row_ >= n) row_ = n - 1;
    viewChanged();
}

const std::string& StringGrid::cells(int col, int row) const {
    if (row < 0 || row >= rowCount() || col < 0 || col >= colCount()) return kEmpty;
    return rows_[row][col];
}

void StringGrid::setCells(int col, int row, const std::string& text) {
    if (row < 0 || row >= rowCount() || col < 0 || col >= colCount()) return;
    std::string& cell = rows_[row][col];
    if (cell == text) return;
    cell = text;
    viewChanged();
}

void StringGrid::clearCells() {
    for (auto& r : rows_)
        for (auto& c : r) c.clear();
    viewChanged();
}

void StringGrid::selectCell(int col, int row) {
    // Only the row is checked; col is stored as given. A handler that sets canSelect to false
    // leaves the selection unchanged and stops onCellClick.
    if (row < 0 || row >= rowCount()) return;
    bool can = true;
    if (onSelectCell) fire([&] { onSelectCell(col, row, can); });
    if (!can) return;
    row_ = row;
    col_ = col;
    viewChanged();
    if (onCellClick) fire([&] { onCellClick(col, row); });
}

void StringGrid::setSelectedRow(int row) {
    // Any row below -1 or past the end becomes -1.
    if (row < -1 || row >= rowCount()) row = -1;
    if (row == row_) return;
    row_ = row;
    viewChanged();
}

void StringGrid::editCell(int col, int row, const std::string& text) {
    if (row < 0 || row >= rowCount() || col < 0 || col >= colCount()) return;
    // The edited cell becomes the selection without running onSelectCell. onEditingDone runs even
    // when the text is unchanged, and editable_ is not consulted.
    row_ = row;
    col_ = col;
    setCells(col, row, text);
    if (onEditingDone) fire([&] { onEditingDone(col, row); });
}

void StringGrid::setEditable(bool e) {
    update(editable_, e);
}

// ---------------------------------------------------------------- TrackBar

TrackBar::TrackBar(Registry& reg, std::string name, Control* parent, double min, double max, double value)
    : Control(reg, std::move(name), parent), min_(min), max_(max), value_(std::clamp(value, min, std::max(min, max))) {}

void TrackBar::setValue(double v) {
    // Non-finite input is ignored here, whereas NumberBox maps it to the minimum.
    if (!std::isfinite(v)) return;
    v = std::clamp(v, min_, std::max(min_, max_));
    if (v == value_) return;
    value_ = v;
    viewChanged();
    fire(onChange);
}

void TrackBar::setMin(double m) {
    if (m == min_) return;
    min_ = m;
    viewChanged();
    setValue(value_);
}

void TrackBar::setMax(double m) {
    if (m == max_) return;
    max_ = m;
    viewChanged();
    setValue(value_);
}

// ---------------------------------------------------------------- Tabs

TabItem::TabItem(Registry& reg, std::string name, TabControl& owner, std::string text)
    : Control(reg, std::move(name), &owner, std::move(text)), owner_(owner) {
    // The first tab sets the index directly, so neither onChange nor the view observer hears of
    // it.
    owner.tabs_.push_back(this);
    if (owner.index_ < 0) owner.index_ = 0;
}

void TabItem::click() {
    // The owner's onChange, if the tab changes, runs before the tab's onClick.
    owner_.setActiveTab(*this);
    fire(onClick);
}

void TabControl::setTabIndex(int i) {
    if (i < 0 || i >= static_cast<int>(tabs_.size())) i = -1;
    if (i == index_) return;
    index_ = i;
    viewChanged();
    fire(onChange);
}

void TabControl::setActiveTab(TabItem& t) {
    // A tab that belongs to another control matches nothing and leaves the index unchanged.
    for (size_t i = 0; i < tabs_.size(); ++i)
        if (tabs_[i] == &t) setTabIndex(static_cast<int>(i));
}

// ---------------------------------------------------------------- Others

void ProgressBar::setValue(double v) {
    v = std::clamp(v, 0.0, max_);
    if (v == value_) return;
    value_ = v;
    viewChanged();
}

void ProgressBar::setMax(double m) {
    if (m == max_) return;
    max_ = m;
    // Lowering the maximum re-clamps the value; a progress bar has no handlers to run.
    value_ = std::clamp(value_, 0.0, max_);
    viewChanged();
}

Timer::Timer(Registry& reg, std::string name, int intervalMs, bool enabled)
    : Control(reg, std::move(name), nullptr), interval_(intervalMs) {
    // A timer has no parent and is hidden. setEnabled repaints only when enabled differs from the
    // default, true.
    setVisible(false);
    setEnabled(enabled);
}

void Timer::setInterval(int ms) {
    if (ms == interval_) return;
    interval_ = ms;
    viewChanged();
}

DateEdit::DateEdit(Registry& reg, std::string name, Control* parent)
    : Control(reg, std::move(name), parent), date_(today()) {
    // With the format empty at first, the text shows today's date.
    refreshText();
}

void DateEdit::refreshText() { text_ = formatDate(format_, date_); }

void DateEdit::setDate(const Date& d) {
    // Equal or invalid dates are ignored silently.
    if (d == date_ || !isValidDate(d.year, d.month, d.day)) return;
    date_ = d;
    refreshText();
    viewChanged();
    fire(onChange);
}

void DateEdit::setFormat(const std::string& f) {
    if (f == format_) return;
    format_ = f;
    // A new format changes only the shown text, so onChange does not run.
    refreshText();
    viewChanged();
}

void ColorControl::setColor(std::uint32_t argb) {
    if (argb == color_) return;
    color_ = argb;
    viewChanged();
    fire(onChange);
}

// ---- Surface

const QImage& Surface::picture() const {
    // The picture is drawn only when it is stale and a painter exists, at the current pixel size;
    // every drawing adds to draws_.
    if (stale_ && painter_) {
        stale_ = false;
        ++draws_;
        picture_ = painter_(pixelWidth(), pixelHeight());
    }
    return picture_;
}

std::function<QImage()> Surface::drawing() const {
    if (!stale_ || !painter_) return {};
    // The lambda captures the painter and the current size, so later resizes or painter changes do
    // not affect a call already handed out.
    return [p = painter_, w = pixelWidth(), h = pixelHeight()] { return p(w, h); };
}

void Surface::takePicture(QImage img) const {
    // Counts as a drawing, just as picture() would, and clears the stale mark so the next read
    // does not draw again.
    stale_ = false;
    ++draws_;
    picture_ = std::move(img);
}

void Surface::setPicture(QImage img) {
    picture_ = std::move(img);
    // Clearing the stale mark keeps the painter from replacing this picture until the next
    // invalidate().
    stale_ = false;
    viewChanged();
}

// Installing a painter neither marks the picture stale nor repaints; call invalidate() to get a
// drawing.
void Surface::setPainter(Painter p) { painter_ = std::move(p); }

void Surface::invalidate() {
    if (!painter_) return;
    stale_ = true;
    viewChanged();
}

// A size not set by the screen falls back to the layout size, truncated: a width of 100.7 gives
// 100.
int Surface::pixelWidth() const { return pixelW_ > 0 ? pixelW_ : static_cast<int>(width()); }
int Surface::pixelHeight() const { return pixelH_ > 0 ? pixelH_ : static_cast<int>(height()); }

void Surface::setPixelSize(int w, int h) {
    if (w == pixelW_ && h == pixelH_) return;
    pixelW_ = w;
    pixelH_ = h;
    // Only onResize runs. There is no repaint and no invalidate, so the handler decides whether to
    // redraw. Setting 0, 0 returns to the layout size.
    fire(onResize);
}

void Surface::pointer(const PointerEvent& e) {
    if (!onPointer) return;
    // Wrapped so that fire() receives a call without arguments.
    fire([&] { onPointer(e); });
}

}  // namespace tov
