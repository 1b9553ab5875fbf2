#pragma once
// The controls model: plain objects for every control of the main window.
//
// The program works on these objects only; the real Qt window (src/gui)
// shows them and feeds the user's edits back through the same setters, and
// the tests drive them directly. Rules every control follows:
//
// * Setting a value runs the control's change handler exactly when the value
//   actually changes. Setting the same value again runs nothing.
// * A bound change (a new minimum or maximum) that clamps the current value
//   is a change of the value: the change handler runs.
// * Setting a speed button's pressed state by code runs no handler; only
//   `click()` does.
// * Every handler runs through `fire` (events.h): an error abandons the chain
//   and is shown at the outermost handler.
// * Any change that the screen must show calls the view observer, which the
//   real window installs; the model never depends on it.
// * The program moves the keyboard focus with `setFocus()`: the registry
//   keeps the latest request until the screen takes it. Focus moves of the
//   user reach the model as the controls' enter and exit events.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <QImage>

#include "platform/events.h"
#include "platform/format.h"

namespace tov {

class Control;

// The named controls of a window, in declaration order.
class Registry {
public:
    void add(Control* c);
    Control* find(const std::string& name) const;
    template <class T>
    T* get(const std::string& name) const {
        return dynamic_cast<T*>(find(name));
    }
    const std::vector<Control*>& all() const { return order_; }

    // The control the program last gave the keyboard focus, until the
    // screen takes the request (null when there is none).
    Control* focusRequest() const { return focusRequest_; }
    Control* takeFocusRequest() {
        Control* c = focusRequest_;
        focusRequest_ = nullptr;
        return c;
    }

private:
    friend class Control;
    Control* focusRequest_ = nullptr;
    std::vector<Control*> order_;
    std::unordered_map<std::string, Control*> byName_;
};

enum class Kind {
    Window, Button, SpeedButton, Edit, Memo, NumberBox, SpinBox, CheckBox, RadioButton, Switch,
    ComboBox, ListBox, StringGrid, TrackBar, TabControl, TabItem, Panel, GroupBox, Layout,
    ScrollBox, ToolBar, Label, ProgressBar, Timer, DateEdit, ColorButton, ColorList, Image, Viewport
};

enum class Align { None, Client };

class Control {
public:
    Control(Registry& reg, std::string name, Control* parent, std::string text = {});
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    virtual Kind kind() const = 0;
    const std::string& name() const { return name_; }
    Control* parent() const { return parent_; }
    Registry& registry() const { return reg_; }

    bool isVisible() const { return visible_; }
    void setVisible(bool v);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool v);

    // Caption or content text; for edits the text the user typed.
    const std::string& text() const { return text_; }
    virtual void setText(const std::string& t);

    // Layout geometry in layout units.
    double left() const { return left_; }
    double top() const { return top_; }
    double width() const { return width_; }
    double height() const { return height_; }
    void setBounds(double left, double top, double width, double height);
    void setLeft(double v) { setBounds(v, top_, width_, height_); }
    void setTop(double v) { setBounds(left_, v, width_, height_); }
    void setWidth(double v) { setBounds(left_, top_, v, height_); }
    void setHeight(double v) { setBounds(left_, top_, width_, v); }
    Align align() const { return align_; }
    void setAlign(Align a);

    // Moves the keyboard focus here (the screen does it once it repaints).
    void setFocus();

    // A style name the screen may use ("playtoolbutton").
    const std::string& styleLookup() const { return style_; }
    void setStyleLookup(const std::string& s);

    // Installed by the real window: called after any change it must show.
    std::function<void(Control&)> viewObserver;

protected:
    void viewChanged();
    // Sets a shown property; the screen hears of it only when it changed.
    template <class T>
    bool update(T& field, const T& value) {
        if (field == value) return false;
        field = value;
        viewChanged();
        return true;
    }
    std::string text_;

private:
    Registry& reg_;
    std::string name_;
    Control* parent_;
    bool visible_ = true;
    bool enabled_ = true;
    double left_ = 0, top_ = 0, width_ = 100, height_ = 22;
    Align align_ = Align::None;
    std::string style_;
};

// Panels, group boxes, layouts, scroll boxes and tool bars: containers that
// are shown, hidden, enabled and disabled as a whole.
class Container : public Control {
public:
    Container(Registry& reg, std::string name, Control* parent, Kind k = Kind::Panel, std::string text = {})
        : Control(reg, std::move(name), parent, std::move(text)), kind_(k) {}
    Kind kind() const override { return kind_; }
    // Vertical scroll position of a scroll box.
    double scrollY() const { return scrollY_; }
    void setScrollY(double y);

private:
    Kind kind_;
    double scrollY_ = 0;
};

// The window itself: caption, position, size and full-screen state.
class Window : public Control {
public:
    Window(Registry& reg, std::string name) : Control(reg, std::move(name), nullptr) {}
    Kind kind() const override { return Kind::Window; }
    bool fullScreen() const { return fullScreen_; }
    void setFullScreen(bool f);

private:
    bool fullScreen_ = false;
};

class Label : public Control {
public:
    using Control::Control;
    Kind kind() const override { return Kind::Label; }
};

class Button : public Control {
public:
    using Control::Control;
    Kind kind() const override { return Kind::Button; }
    // What a press does: runs the click handler (also when hidden or
    // disabled; the screen simply offers no way to press those).
    void click() { fire(onClick); }
    Handler onClick;
};

class SpeedButton : public Control {
public:
    SpeedButton(Registry& reg, std::string name, Control* parent, std::string text = {},
                std::string groupName = {}, bool staysPressed = false);
    Kind kind() const override { return Kind::SpeedButton; }
    bool isPressed() const { return pressed_; }
    // By code: no handler runs. Pressing one button of a group releases the others.
    void setPressed(bool p);
    const std::string& groupName() const { return group_; }
    bool staysPressed() const { return staysPressed_; }
    // A user's press: a grouped button becomes pressed, a stays-pressed
    // button toggles; then the click handler runs.
    void click();
    Handler onClick;

private:
    std::string group_;
    bool staysPressed_;
    bool pressed_ = false;
};

class Edit : public Control {
public:
    using Control::Control;
    Kind kind() const override { return Kind::Edit; }
    void setText(const std::string& t) override;  // runs onChange when the text changes
    const std::string& prompt() const { return prompt_; }
    void setPrompt(const std::string& p);
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool r);
    // Leaving the field (the real window calls it on focus loss).
    void exit() { fire(onExit); }
    // A click into the field.
    void click() { fire(onClick); }
    Handler onChange;
    Handler onExit;
    Handler onClick;

private:
    std::string prompt_;
    bool readOnly_ = false;
};

// A number field with bounds and a number of decimal digits. The value is
// kept rounded to those digits and within the bounds.
class NumberBox : public Control {
public:
    NumberBox(Registry& reg, std::string name, Control* parent, double min = 0, double max = 1e12,
              int decimalDigits = 2, double value = 0);
    Kind kind() const override { return Kind::NumberBox; }
    double value() const { return value_; }
    void setValue(double v);
    double min() const { return min_; }
    double max() const { return max_; }
    void setMin(double m);
    void setMax(double m);
    int decimalDigits() const { return digits_; }
    void setDecimalDigits(int d);
    // The value as the field shows it; setText takes typed text (a text that
    // is no number is refused with the conversion message).
    void setText(const std::string& t) override;
    void exit() { fire(onExit); }
    Handler onChange;
    Handler onExit;

private:
    double normalized(double v) const;
    void refreshText();
    double min_, max_;
    int digits_;
    double value_;
};

class SpinBox : public NumberBox {
public:
    SpinBox(Registry& reg, std::string name, Control* parent, double min = 0, double max = 1e9,
            double value = 0)
        : NumberBox(reg, std::move(name), parent, min, max, 0, value) {}
    Kind kind() const override { return Kind::SpinBox; }
};

class CheckBox : public Control {
public:
    using Control::Control;
    Kind kind() const override { return Kind::CheckBox; }
    bool isChecked() const { return checked_; }
    void setChecked(bool c);
    void click() { setChecked(!checked_); }
    Handler onChange;

private:
    bool checked_ = false;
};

// Radio buttons of the same group name (across the window) exclude each
// other. Each button whose state changes runs its own change handler.
class RadioButton : public Control {
public:
    RadioButton(Registry& reg, std::string name, Control* parent, std::string text, std::string groupName);
    Kind kind() const override { return Kind::RadioButton; }
    bool isChecked() const { return checked_; }
    void setChecked(bool c);
    void click() { setChecked(true); }
    const std::string& groupName() const { return group_; }
    Handler onChange;

private:
    std::string group_;
    bool checked_ = false;
};

class Switch : public Control {
public:
    using Control::Control;
    Kind kind() const override { return Kind::Switch; }
    bool isChecked() const { return checked_; }
    void setChecked(bool c);
    Handler onSwitch;

private:
    bool checked_ = false;
};

class ComboBox : public Control {
public:
    using Control::Control;
    Kind kind() const override { return Kind::ComboBox; }
    const std::vector<std::string>& items() const { return items_; }
    void setItems(std::vector<std::string> items);  // keeps the index when still valid, else -1
    void addItem(const std::string& s);
    void clear();
    int count() const { return static_cast<int>(items_.size()); }
    // -1 = no selection. An index outside the items selects nothing.
    int itemIndex() const { return index_; }
    void setItemIndex(int i);
    std::string selectedText() const { return index_ >= 0 ? items_[index_] : std::string(); }
    // The focus enters the picker, and leaves it (the real window calls
    // them on its focus events).
    void enter() { fire(onEnter); }
    void exit() { fire(onExit); }
    Handler onChange;
    Handler onEnter;
    Handler onExit;

private:
    std::vector<std::string> items_;
    int index_ = -1;
};

struct ListItem {
    std::string text;
    bool checked = false;
};

// A list of items, optionally sorted and with check boxes, shown in a number
// of columns.
class ListBox : public Control {
public:
    using Control::Control;
    Kind kind() const override { return Kind::ListBox; }
    const std::vector<ListItem>& items() const { return items_; }
    int count() const { return static_cast<int>(items_.size()); }
    const std::string& item(int i) const { return items_.at(i).text; }
    // Adds an item (at its sorted place when sorted); returns its index.
    int add(const std::string& text);
    void remove(int i);
    void clear();
    bool sorted() const { return sorted_; }
    void setSorted(bool s);
    int columns() const { return columns_; }
    void setColumns(int c);
    bool showCheckboxes() const { return showChecks_; }
    void setShowCheckboxes(bool s);
    bool isItemChecked(int i) const { return items_.at(i).checked; }
    void setItemChecked(int i, bool c);
    int itemIndex() const { return index_; }
    void setItemIndex(int i);
    std::string selectedText() const { return index_ >= 0 ? items_[index_].text : std::string(); }
    // The user clicks item i: it becomes the selection (onChange runs when
    // that changes), then onItemClick runs, also for the item already
    // selected. A double click runs onDblClick after that.
    void itemClick(int i);
    void dblClick(int i);
    Handler onChange;
    std::function<void(int)> onItemClick;
    Handler onDblClick;

private:
    std::vector<ListItem> items_;
    bool sorted_ = false;
    bool showChecks_ = false;
    int columns_ = 1;
    int index_ = -1;
};

struct GridColumn {
    std::string header;
    double width = 64;
    bool readOnly = false;
};

// A table of text cells. Cells outside the table read as empty text; writes
// outside it are ignored. Selection and editing events follow the user.
class StringGrid : public Control {
public:
    using Control::Control;
    Kind kind() const override { return Kind::StringGrid; }

    int colCount() const { return static_cast<int>(columns_.size()); }
    void setColCount(int n);
    void addColumn(const std::string& header = {}, double width = 64);
    GridColumn& column(int c) { return columns_.at(c); }
    const GridColumn& column(int c) const { return columns_.at(c); }
    void setHeader(int c, const std::string& h);
    void setColumnWidth(int c, double w);

    int rowCount() const { return static_cast<int>(rows_.size()); }
    void setRowCount(int n);

    const std::string& cells(int col, int row) const;
    void setCells(int col, int row, const std::string& text);
    void clearCells();

    // Selected cell; -1 = none.
    int row() const { return row_; }
    int col() const { return col_; }
    void selectCell(int col, int row);  // runs onSelectCell (which may refuse), then onCellClick
    void setSelectedRow(int row);       // by code; no handler

    // What the user does when typing into a cell and leaving it.
    void editCell(int col, int row, const std::string& text);
    bool editable() const { return editable_; }
    void setEditable(bool e);

    std::function<void(int col, int row, bool& canSelect)> onSelectCell;
    std::function<void(int col, int row)> onCellClick;
    std::function<void(int col, int row)> onEditingDone;

private:
    std::vector<GridColumn> columns_;
    std::vector<std::vector<std::string>> rows_;
    int row_ = -1, col_ = -1;
    bool editable_ = false;
};

class TrackBar : public Control {
public:
    TrackBar(Registry& reg, std::string name, Control* parent, double min = 0, double max = 100, double value = 0);
    Kind kind() const override { return Kind::TrackBar; }
    double value() const { return value_; }
    void setValue(double v);
    double min() const { return min_; }
    double max() const { return max_; }
    void setMin(double m);
    void setMax(double m);
    Handler onChange;

private:
    double min_, max_, value_;
};

class TabControl;

class TabItem : public Control {
public:
    TabItem(Registry& reg, std::string name, TabControl& owner, std::string text);
    Kind kind() const override { return Kind::TabItem; }
    TabControl& owner() const { return owner_; }
    // The user clicks the page's tab: the page is selected, then its click
    // handler runs.
    void click();
    Handler onClick;

private:
    TabControl& owner_;
};

class TabControl : public Control {
public:
    using Control::Control;
    Kind kind() const override { return Kind::TabControl; }
    const std::vector<TabItem*>& tabs() const { return tabs_; }
    int tabIndex() const { return index_; }
    void setTabIndex(int i);  // runs onChange when it changes
    TabItem* activeTab() const { return index_ >= 0 ? tabs_[index_] : nullptr; }
    void setActiveTab(TabItem& t);
    Handler onChange;

private:
    friend class TabItem;
    std::vector<TabItem*> tabs_;
    int index_ = -1;
};

class ProgressBar : public Control {
public:
    using Control::Control;
    Kind kind() const override { return Kind::ProgressBar; }
    double value() const { return value_; }
    void setValue(double v);
    double max() const { return max_; }
    void setMax(double m);

private:
    double value_ = 0;
    double max_ = 100;
};

// A timer: the real window ticks it with a Qt timer; tests call tick().
class Timer : public Control {
public:
    Timer(Registry& reg, std::string name, int intervalMs, bool enabled = false);
    Kind kind() const override { return Kind::Timer; }
    int interval() const { return interval_; }
    void setInterval(int ms);
    // A timer's "enabled" is whether it runs.
    void tick() {
        if (isEnabled()) fire(onTimer);
    }
    Handler onTimer;

private:
    int interval_;
};

class DateEdit : public Control {
public:
    DateEdit(Registry& reg, std::string name, Control* parent);
    Kind kind() const override { return Kind::DateEdit; }
    const Date& date() const { return date_; }
    void setDate(const Date& d);
    // Display picture; empty = the locale's short date format.
    const std::string& format() const { return format_; }
    void setFormat(const std::string& f);
    Handler onChange;

private:
    void refreshText();
    Date date_;
    std::string format_;
};

// Colour buttons and colour lists: a colour as ARGB.
class ColorControl : public Control {
public:
    ColorControl(Registry& reg, std::string name, Control* parent, Kind k = Kind::ColorButton)
        : Control(reg, std::move(name), parent), kind_(k) {}
    Kind kind() const override { return kind_; }
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t argb);
    Handler onChange;

private:
    Kind kind_;
    std::uint32_t color_ = 0xFF000000u;
};

// A pointer event on a surface, in the surface's pixels (origin top left).
struct PointerEvent {
    enum class Type { Down, Move, Up, Wheel, Pan, Zoom, DoubleClick };
    Type type = Type::Move;
    double x = 0, y = 0;
    bool leftButton = false;   // held (Move) or pressed (Down, Up)
    bool rightButton = false;
    bool shift = false;
    // Wheel: degrees turned (positive away from the user); Pan: the move
    // since the last pan event in pixels (dx = delta, dy = delta2); Zoom:
    // the change of the pinch distance in pixels.
    double delta = 0, delta2 = 0;
};

// An image or a 3D viewport: a surface that shows a picture. The scene and
// graphics layers draw the picture; the real window shows it, tells the
// surface its size in pixels and hands its pointer events on.
//
// A surface may draw on demand: with a painter installed, `invalidate` only
// marks the picture out of date, and the picture is drawn (once, at the
// pixel size) when someone reads it: the screen when it paints a surface it
// shows, a report, a test. So a view that changes many times between two
// screen frames, or that is not on screen at all, costs one drawing or none.
class Surface : public Control {
public:
    Surface(Registry& reg, std::string name, Control* parent, Kind k = Kind::Image)
        : Control(reg, std::move(name), parent), kind_(k) {}
    Kind kind() const override { return kind_; }

    // The current picture; drawn now when it is out of date.
    const QImage& picture() const;
    // Replaces the shown picture; the screen repaints.
    void setPicture(QImage img);

    // Draws the picture at a given pixel size (for `invalidate`).
    using Painter = std::function<QImage(int width, int height)>;
    void setPainter(Painter p);
    // What the picture shows has changed: it is drawn again when read; the
    // screen repaints. Without a painter nothing happens.
    void invalidate();
    // Whether the picture is out of date (drawn at the next read).
    bool isStale() const { return stale_; }
    // The picture as last drawn or set, without drawing it again.
    const QImage& lastPicture() const { return picture_; }
    // How many pictures the painter has drawn.
    long long drawCount() const { return draws_; }

    // Drawing away from the model's thread. `drawing` gives the call that
    // draws the picture `picture()` would draw now (none when the picture is
    // up to date or nothing draws it). The painter only reads what it
    // shows, so the call may run on another thread as long as nothing
    // changes the model meanwhile; `takePicture` then keeps its result as
    // if `picture()` had drawn it.
    std::function<QImage()> drawing() const;
    void takePicture(QImage img) const;
    // Whether the painter draws every pixel opaque (the 3D views): a
    // picture drawn by it covers whatever lies behind.
    bool drawsOpaque() const { return static_cast<bool>(painter_); }

    // Size in pixels the picture should have: the screen's size of the
    // surface once shown, the layout size before.
    int pixelWidth() const;
    int pixelHeight() const;
    // The screen reports a new size; runs onResize when it changed.
    void setPixelSize(int w, int h);
    Handler onResize;

    // The screen hands on a pointer event; runs onPointer with it.
    void pointer(const PointerEvent& e);
    std::function<void(const PointerEvent&)> onPointer;

private:
    Kind kind_;
    // Drawn when read, hence mutable.
    mutable QImage picture_;
    mutable bool stale_ = false;
    mutable long long draws_ = 0;
    Painter painter_;
    int pixelW_ = 0, pixelH_ = 0;
};

}  // namespace tov
