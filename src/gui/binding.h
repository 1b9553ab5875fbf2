#pragma once
// The binding between the controls model and the Qt widgets that show it.
//
// Each page of the window is a Qt Designer form (src/gui/forms/*.ui): a
// widget whose objectName is the name of a model control shows that control,
// and the binding builds nothing of its own for it. A control that no form
// shows gets a widget of its own, placed inside its parent's widget in
// declaration order with simple automatic layouts (the model's geometry is
// bookkeeping, not pixels); `automaticControls()` names them. Model changes reach the widgets through each
// control's view observer: the observer only marks the control dirty and a
// zero-timer (which also runs inside processEvents) repaints every dirty
// control at once, so that a calculation writing thousands of grid cells
// stays cheap. While a handler runs and lets events run (a calculation after
// every trial), the dirty controls are repainted once the user's action has
// run `kFirstStepMs` (an action done sooner shows only its result), then at
// most once per screen frame (`kFrameMs`), and what the handler changed last
// shows when it ends.
// A widget that is not on screen keeps its heavy content (grid cells, list
// items) stale until it is shown.
//
// The program's focus moves (`Control::setFocus`) are taken at the end of a
// repaint, once the pages they need are in front; the user's focus moves
// reach a picker as its enter and exit events. A list of several columns
// flows top to bottom into that many columns of equal width. A table's
// columns named by its form (property "fitColumns": "1") widen beyond the
// model's width to show their longest cell whole.
//
// User actions on the widgets call the model's setters and events (click,
// setText then exit, setItemIndex, selectCell, ...). Refreshing blocks the
// widgets' signals, so a repaint never reads as a user action. After every
// user action the acted-on control is repainted too: a handler may refuse
// the change, and the widget must then show the model's state again.
#include <QElapsedTimer>
#include <QObject>
#include <QRect>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/controls.h"

class QMainWindow;
class QStackedWidget;
class QTimer;
class QWidget;

namespace tov::gui {

class SurfaceView;

// A form laid over the widget of a model control (a page or a panel): its
// widgets show the controls of the same names.
struct FormSpec {
    std::string host;
    std::function<void(QWidget*)> setup;
};
// The forms of the main window's pages and panels (src/gui/forms.cpp).
std::vector<FormSpec> standardForms();

// Where a window of `wanted` geometry goes so that it lies on `available`:
// no larger than the available area, and moved inside it.
QRect clampToScreen(const QRect& wanted, const QRect& available);

// Converts a model date picture ("dd/mm/yyyy", "mmmm d, yyyy") to a Qt
// display format; `dateSeparator` is what '/' prints.
QString qtDateFormat(const std::string& picture, char dateSeparator);

// Runs a user's action on the model. Errors are shown as messages and stop
// here, also when the action arrives while a handler pumps events. False
// when the action failed.
bool runUserAction(const std::function<void()>& action);

// One screen frame: the shortest time between two repaints of a widget
// while a handler runs (the 3D views keep the same pace).
constexpr int kFrameMs = 16;
// How long a user's action runs before the window shows its steps: quicker
// than a user can follow, so a short calculation shows no passing states.
constexpr int kFirstStepMs = 100;

class Binding : public QObject {
public:
    struct Options {
        // The main tab control and the first-run panel that takes its place
        // while visible; both have no parent control.
        std::string mainTabs = "TabControl3";
        std::string firstRunPanel = "PanelDefSetting";
        std::vector<FormSpec> forms = standardForms();
    };

    // Builds the widgets of every control of `reg` into `window` (its
    // central widget is replaced) and shows the model's current state.
    Binding(Registry& reg, QMainWindow& window, Options options);
    Binding(Registry& reg, QMainWindow& window) : Binding(reg, window, Options{}) {}
    ~Binding() override;
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

    // The widget that shows the named control (for a tab page: the page;
    // for the window: the main window); null for timers and unknown names.
    QWidget* widgetFor(const std::string& name) const;
    QTimer* timerFor(const std::string& name) const;
    // The stack that shows either the main tabs (page 0) or the first-run
    // panel (page 1).
    QStackedWidget* mainStack() const { return stack_; }
    // Whether the named control is shown by a widget of a form; the names
    // of the controls that got an automatic widget instead, in declaration
    // order.
    bool isFormWidget(const std::string& name) const;
    std::vector<std::string> automaticControls() const;

    // Repaints every dirty control now (the zero-timer does the same).
    void flush();

    // Copies the main window's real position, size and full-screen state
    // into the model's window (done before closing, so that the settings
    // keep what the user arranged), without applying them back.
    void copyWindowToModel();

    // Hands what the user typed into the focused field (edit, number field,
    // memo, grid cell) to the model if it has not reached it yet. False when
    // a handler refused it with an error.
    bool commitPendingEdit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry;
    struct Flow;

    void create(Entry& e);
    bool adopt(Entry& e, QWidget* w);
    void prepare(Entry& e);
    void applyForm(Entry& host, const FormSpec& form);
    void place(Entry& e);
    TabItem* tabAt(Entry& tabs, int index) const;
    bool moveInRadioGroup(Entry& e, int step);
    Flow* flowFor(Control* parent);
    void connectUser(Entry& e);
    void markDirty(Control& c);
    void markDirty(Entry& e);
    void scheduleFlush();
    void flushFromTimer();
    void actionEnded();
    void beforeRepaint();
    bool willShow(const SurfaceView* v) const;
    void orderVisibilityChanges();
    void refresh(Entry& e);
    void refreshContent(Entry& e);
    void refreshWindow(Entry& e);
    void refreshStack();
    // Whether a user's action first hands over what was typed into the
    // focused field: not when the action is leaving a field (the focus is
    // already on the next one, where typing has just begun) nor for timers.
    enum class Typing { Take, Ignore };
    // Runs a user's action on the model, then repaints the control.
    template <class F>
    void user(Entry& e, F&& action, Typing typing = Typing::Take);
    bool commitPendingEdit(const Entry* acting);
    // What was typed into a number field becomes the widget's value, within
    // the field's bounds; a text that is no number goes to the model, which
    // refuses it with its message (false then), and the value shows again.
    bool takeTypedNumber(Entry& e);
    Entry* entryOf(const Control* c) const;
    // Focus and columns (their own section of binding.cpp).
    void applyFocusRequest();
    void pickerFocusEvent(Entry& e, QEvent* event);
    void showColumns(Entry& e);
    void fitColumnsToText(Entry& e);
    // A container of the form alone (no control of the model) with the
    // property "followsChildren" is shown exactly while one of its widgets
    // is: an empty one would lie over what shares its place and take its
    // clicks. Widgets that yield their place (yieldsPlace) are hidden or
    // shown again first.
    void showFollowingContainers();
    // A widget of a control with the property "yieldsTo" (names of
    // controls) stays out of sight while the model shows any of them: the
    // input view's side panels while the result view takes the page.
    bool yieldsPlace(const QWidget* w) const;

    Registry& reg_;
    QMainWindow& window_;
    Options options_;
    QWidget* central_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    std::unique_ptr<Flow> centralFlow_;
    std::vector<QWidget*> formRoots_;
    // A form's own caption of a field shows and hides with the field.
    std::unordered_map<const QWidget*, std::vector<QWidget*>> captions_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::unordered_map<const Control*, Entry*> byControl_;
    std::unordered_map<const QObject*, Entry*> byWidget_;
    std::vector<Entry*> dirty_;
    QTimer* refreshTimer_ = nullptr;
    QElapsedTimer lastFlush_;
    bool refreshing_ = false;
    std::vector<QWidget*> followers_;
    std::vector<QWidget*> yielders_;
    std::vector<SurfaceView*> surfaces_;
    Entry* lastTyped_ = nullptr;  // the line edit the user last typed in
    bool followersFound_ = false;
};

}  // namespace tov::gui
