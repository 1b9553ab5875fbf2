#include "gui/binding.h"
#include "gui/surface_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

#include "platform/application.h"
#include "platform/exceptions.h"
#include "platform/window_bounds.h"

namespace tov::gui {

namespace {

// An edit field that reports a press of the mouse into it.
class ClickLineEdit : public QLineEdit {
public:
    std::function<void()> onPress;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        QLineEdit::mousePressEvent(event);
        if (onPress) onPress();
    }
};

QString qs(const std::string& s) { return QString::fromStdString(s); }

int toInt(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(std::round(v), double(INT_MIN), double(INT_MAX)));
}

bool isContainerKind(Kind k) {
    switch (k) {
        case Kind::Panel:
        case Kind::GroupBox:
        case Kind::Layout:
        case Kind::ScrollBox:
        case Kind::ToolBar:
        case Kind::TabItem:
            return true;
        default:
            return false;
    }
}

// Controls that take a whole row of their container; `stretch` says whether
// they take the spare height too.
bool isBigKind(Kind k, int& stretch) {
    switch (k) {
        case Kind::StringGrid:
        case Kind::ListBox:
        case Kind::TabControl:
        case Kind::Memo:
        case Kind::Image:
        case Kind::Viewport:
        case Kind::Panel:
        case Kind::Layout:
        case Kind::ScrollBox:
            stretch = 1;
            return true;
        case Kind::GroupBox:
        case Kind::ToolBar:
            stretch = 0;
            return true;
        default:
            return false;
    }
}

// Contents that may be large: repainted only while on screen.
bool isHeavyKind(Kind k) { return k == Kind::StringGrid || k == Kind::ListBox; }

QStyle::StandardPixmap iconForStyle(const std::string& style) {
    if (style.find("play") != std::string::npos) return QStyle::SP_MediaPlay;
    if (style.find("pause") != std::string::npos) return QStyle::SP_MediaPause;
    if (style.find("stop") != std::string::npos) return QStyle::SP_MediaStop;
    if (style.find("refresh") != std::string::npos) return QStyle::SP_BrowserReload;
    if (style.find("trash") != std::string::npos) return QStyle::SP_TrashIcon;
    return QStyle::SP_CustomBase;
}

}  // namespace

// ------------------------------------------------------------ helpers

QRect clampToScreen(const QRect& wanted, const QRect& available) {
    if (available.isEmpty()) return wanted;
    const int w = std::clamp(wanted.width(), 1, available.width());
    const int h = std::clamp(wanted.height(), 1, available.height());
    const int x = std::clamp(wanted.x(), available.x(), available.x() + available.width() - w);
    const int y = std::clamp(wanted.y(), available.y(), available.y() + available.height() - h);
    return QRect(x, y, w, h);
}

QString qtDateFormat(const std::string& picture, char dateSeparator) {
    const std::string& pic = picture.empty() ? formatSettings().shortDateFormat : picture;
    QString out;
    QString literal;
    auto flushLiteral = [&] {
        if (literal.isEmpty()) return;
        QString quoted = literal;
        quoted.replace(QLatin1Char('\''), QLatin1String("''"));
        out += QLatin1Char('\'') + quoted + QLatin1Char('\'');
        literal.clear();
    };
    size_t i = 0;
    while (i < pic.size()) {
        const char ch = pic[i];
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (lower == 'd' || lower == 'm' || lower == 'y') {
            size_t n = 0;
            while (i + n < pic.size() && std::tolower(static_cast<unsigned char>(pic[i + n])) == lower) ++n;
            i += n;
            flushLiteral();
            if (lower == 'd')
                out += n == 1 ? "d" : n == 2 ? "dd" : n == 3 ? "ddd" : "dddd";
            else if (lower == 'm')
                out += n == 1 ? "M" : n == 2 ? "MM" : n == 3 ? "MMM" : "MMMM";
            else
                out += n <= 2 ? "yy" : "yyyy";
        } else if (ch == '"' || ch == '\'') {
            size_t end = pic.find(ch, i + 1);
            if (end == std::string::npos) end = pic.size();
            literal += QString::fromStdString(pic.substr(i + 1, end - i - 1));
            i = std::min(end + 1, pic.size());
        } else if (ch == '/') {
            literal += QLatin1Char(dateSeparator);
            ++i;
        } else {
            // Any other byte prints as is (UTF-8 sequences stay whole).
            size_t n = 1;
            while (i + n < pic.size() && (static_cast<unsigned char>(pic[i + n]) & 0xC0) == 0x80) ++n;
            literal += QString::fromStdString(pic.substr(i, n));
            i += n;
        }
    }
    flushLiteral();
    return out;
}

// ------------------------------------------------------------ entries

// Child widgets of a container: rows of small controls, and the larger ones
// each on a row of their own. A tool bar keeps everything on one row.
struct Binding::Flow {
    int perRow = 6;
    QVBoxLayout* rows = nullptr;
    QHBoxLayout* row = nullptr;
    int inRow = 0;
    bool horizontal = false;
    bool hasStretch = false;

    explicit Flow(QWidget* content, bool horizontalFlow) : horizontal(horizontalFlow) {
        rows = new QVBoxLayout(content);
        rows->setContentsMargins(6, 6, 6, 6);
        rows->setSpacing(4);
    }
    void addSmall(QWidget* w) {
        if (!row || (!horizontal && inRow >= perRow)) {
            row = new QHBoxLayout;
            row->setSpacing(6);
            row->addStretch(1);
            rows->addLayout(row);
            inRow = 0;
        }
        row->insertWidget(row->count() - 1, w);
        ++inRow;
    }
    void addBig(QWidget* w, int stretch) {
        if (horizontal) {
            addSmall(w);
            return;
        }
        row = nullptr;
        rows->addWidget(w, stretch);
        if (stretch > 0) hasStretch = true;
    }
    void finish() {
        if (!horizontal && !hasStretch) rows->addStretch(1);
    }
};

struct Binding::Entry {
    Control* c = nullptr;
    QWidget* w = nullptr;        // the control's widget, placed in its parent
    QWidget* content = nullptr;  // where child controls go
    std::unique_ptr<Flow> flow;
    QTimer* timer = nullptr;
    bool dirty = false;
    bool stale = false;      // heavy content not yet repainted (off screen)
    int tabClickPending = -1;
    // What an edit field or number field showed at its last repaint: typing
    // since then is the user's and not yet in the model.
    QString shownText;
    double shownValue = 0;

    // What the widget shows now, so that a repaint touches only changes.
    std::vector<std::string> shownItems;
    std::vector<ListItem> shownList;
    bool shownChecks = false;
    std::vector<GridColumn> shownColumns;
    std::vector<std::vector<std::string>> shownCells;
    bool shownEditable = false;
    bool boundsApplied = false;
    double bl = 0, bt = 0, bw = 0, bh = 0;
    bool fullApplied = false;
    bool shownFull = false;
};

// ------------------------------------------------------------ construction

Binding::Binding(Registry& reg, QMainWindow& window, Options options)
    : reg_(reg), window_(window), options_(std::move(options)) {
    refreshTimer_ = new QTimer(this);
    refreshTimer_->setSingleShot(true);
    refreshTimer_->setInterval(0);
    connect(refreshTimer_, &QTimer::timeout, this, [this] { flush(); });

    central_ = new QWidget;
    auto* centralLayout = new QVBoxLayout(central_);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    stack_ = new QStackedWidget;
    centralLayout->addWidget(stack_, 1);
    auto* tabsPage = new QWidget;
    auto* tabsLayout = new QVBoxLayout(tabsPage);
    tabsLayout->setContentsMargins(4, 4, 4, 4);
    stack_->addWidget(tabsPage);
    auto* panelPage = new QWidget;
    auto* panelLayout = new QGridLayout(panelPage);
    panelLayout->setRowStretch(0, 1);
    panelLayout->setRowStretch(2, 1);
    panelLayout->setColumnStretch(0, 1);
    panelLayout->setColumnStretch(2, 1);
    stack_->addWidget(panelPage);
    auto* others = new QWidget;
    centralLayout->addWidget(others, 0);
    centralFlow_ = std::make_unique<Flow>(others, false);
    centralFlow_->hasStretch = true;  // the stack above takes the height
    window_.setCentralWidget(central_);

    for (Control* c : reg_.all()) {
        auto e = std::make_unique<Entry>();
        e->c = c;
        byControl_[c] = e.get();
        entries_.push_back(std::move(e));
    }
    for (auto& e : entries_) create(*e);
    for (auto& e : entries_) place(*e);
    for (auto& e : entries_)
        if (e->flow) e->flow->finish();
    centralFlow_->finish();
    // A widget no container took must not turn into a window of its own.
    auto* holder = new QWidget(central_);
    holder->hide();
    for (auto& e : entries_)
        if (e->w && e->w != &window_ && !e->w->parent()) e->w->setParent(holder);

    for (auto& e : entries_) {
        connectUser(*e);
        Entry* entry = e.get();
        e->c->viewObserver = [this, entry](Control&) { markDirty(*entry); };
        markDirty(*e->c);
    }
    flush();
}

Binding::~Binding() {
    for (auto& e : entries_) e->c->viewObserver = nullptr;
}

Binding::Entry* Binding::entryOf(const Control* c) const {
    auto it = byControl_.find(c);
    return it == byControl_.end() ? nullptr : it->second;
}

QWidget* Binding::widgetFor(const std::string& name) const {
    Entry* e = entryOf(reg_.find(name));
    return e ? e->w : nullptr;
}

QTimer* Binding::timerFor(const std::string& name) const {
    Entry* e = entryOf(reg_.find(name));
    return e ? e->timer : nullptr;
}

void Binding::create(Entry& e) {
    Control& c = *e.c;
    switch (c.kind()) {
        case Kind::Window:
            e.w = &window_;
            break;
        case Kind::Button:
            e.w = new QPushButton;
            break;
        case Kind::SpeedButton: {
            auto* b = new QToolButton;
            b->setCheckable(true);
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
            e.w = b;
            break;
        }
        case Kind::Edit:
            e.w = new ClickLineEdit;
            e.w->installEventFilter(this);  // leaving the field
            break;
        case Kind::Memo:
            e.w = new QPlainTextEdit;
            e.w->installEventFilter(this);
            break;
        case Kind::NumberBox:
        case Kind::SpinBox: {
            auto* s = new QDoubleSpinBox;
            s->setAccelerated(true);
            s->setMinimumWidth(90);
            e.w = s;
            break;
        }
        case Kind::CheckBox:
        case Kind::Switch:
            e.w = new QCheckBox;
            break;
        case Kind::RadioButton: {
            // Groups span the whole window in the model; the model decides.
            auto* r = new QRadioButton;
            r->setAutoExclusive(false);
            e.w = r;
            break;
        }
        case Kind::ComboBox:
            e.w = new QComboBox;
            e.w->setMinimumWidth(120);
            break;
        case Kind::ListBox: {
            auto* l = new QListWidget;
            l->setSelectionMode(QAbstractItemView::SingleSelection);
            e.w = l;
            break;
        }
        case Kind::StringGrid: {
            auto* t = new QTableWidget;
            t->verticalHeader()->hide();
            t->setSelectionMode(QAbstractItemView::SingleSelection);
            t->setSelectionBehavior(QAbstractItemView::SelectRows);
            t->setEditTriggers(QAbstractItemView::NoEditTriggers);
            e.w = t;
            break;
        }
        case Kind::TrackBar:
            e.w = new QSlider(Qt::Horizontal);
            e.w->setMinimumWidth(120);
            break;
        case Kind::TabControl:
            e.w = new QTabWidget;
            break;
        case Kind::TabItem:
        case Kind::ScrollBox: {
            // Pages scroll: their content may be taller than the window.
            auto* area = new QScrollArea;
            area->setWidgetResizable(true);
            area->setFrameShape(QFrame::NoFrame);
            auto* content = new QWidget;
            area->setWidget(content);
            e.w = area;
            e.content = content;
            if (c.kind() == Kind::ScrollBox) area->setMinimumHeight(120);
            break;
        }
        case Kind::GroupBox:
            e.w = new QGroupBox;
            break;
        case Kind::Panel:
        case Kind::Layout: {
            auto* f = new QFrame;
            if (!c.parent() && c.name() == options_.firstRunPanel) {
                f->setFrameShape(QFrame::StyledPanel);
                f->setFrameShadow(QFrame::Raised);
                f->setAutoFillBackground(true);
            }
            e.w = f;
            break;
        }
        case Kind::ToolBar: {
            auto* f = new QFrame;
            f->setFrameShape(QFrame::StyledPanel);
            e.w = f;
            break;
        }
        case Kind::Label:
            e.w = new QLabel;
            break;
        case Kind::ProgressBar: {
            auto* p = new QProgressBar;
            p->setTextVisible(false);
            e.w = p;
            break;
        }
        case Kind::Timer:
            e.timer = new QTimer(this);
            break;
        case Kind::DateEdit: {
            auto* d = new QDateEdit;
            d->setCalendarPopup(true);
            d->setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
            // Day and month names as the program's own formats spell them.
            d->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
            e.w = d;
            break;
        }
        case Kind::ColorButton:
        case Kind::ColorList: {
            auto* b = new QPushButton;
            b->setMinimumWidth(60);
            e.w = b;
            break;
        }
        case Kind::Image:
        case Kind::Viewport: {
            e.w = new SurfaceView(static_cast<Surface&>(c));
            break;
        }
    }
    if (e.w && e.w != &window_) e.w->setObjectName(qs(c.name()));
    if (!e.content && isContainerKind(c.kind())) e.content = e.w;
    if (e.w && isHeavyKind(c.kind())) {
        e.w->installEventFilter(this);
        e.stale = true;
    }
    if (e.w && e.w != &window_) byWidget_[e.w] = &e;
}

Binding::Flow* Binding::flowFor(Control* parent) {
    for (Control* p = parent; p; p = p->parent()) {
        if (p->kind() == Kind::Window) break;
        Entry* pe = entryOf(p);
        if (pe && pe->content && isContainerKind(p->kind())) {
            if (!pe->flow) {
                pe->flow = std::make_unique<Flow>(pe->content, p->kind() == Kind::ToolBar);
                // The first-run panel reads top to bottom.
                if (!p->parent() && p->name() == options_.firstRunPanel) pe->flow->perRow = 1;
            }
            return pe->flow.get();
        }
    }
    return centralFlow_.get();
}

void Binding::place(Entry& e) {
    Control& c = *e.c;
    if (!e.w || c.kind() == Kind::Window) return;
    if (c.kind() == Kind::TabItem) {
        auto& item = static_cast<TabItem&>(c);
        Entry* owner = entryOf(&item.owner());
        if (auto* tabs = owner ? qobject_cast<QTabWidget*>(owner->w) : nullptr) tabs->addTab(e.w, qs(c.text()));
        return;
    }
    if (!c.parent() && c.name() == options_.mainTabs) {
        stack_->widget(0)->layout()->addWidget(e.w);
        return;
    }
    if (!c.parent() && c.name() == options_.firstRunPanel) {
        static_cast<QGridLayout*>(stack_->widget(1)->layout())->addWidget(e.w, 1, 1);
        return;
    }
    Flow* flow = flowFor(c.parent());
    int stretch = 0;
    if (isBigKind(c.kind(), stretch))
        flow->addBig(e.w, stretch);
    else
        flow->addSmall(e.w);
}

// ------------------------------------------------------------ user actions

bool runUserAction(const std::function<void()>& action) {
    // Outside any handler `fire` shows the error itself; inside one (events
    // pumped during a long handler) the error must still stop here, since
    // it cannot travel through Qt's event loop.
    bool failed = false;
    try {
        fire([&] {
            try {
                action();
            } catch (...) {
                failed = true;
                throw;
            }
        });
    } catch (const Exception& ex) {
        app().showError(ex.message());
    } catch (const std::exception& ex) {
        app().showError(ex.what());
    }
    return !failed;
}

template <class F>
void Binding::user(Entry& e, F&& action, Typing typing) {
    // Turning to another control first hands over what the user typed into
    // the focused field; if that fails, the new action does not run.
    if (typing == Typing::Ignore || commitPendingEdit(&e))
        runUserAction(std::function<void()>(std::forward<F>(action)));
    markDirty(e);
}

bool Binding::commitPendingEdit() { return commitPendingEdit(nullptr); }

// Speed buttons and tab bars take no focus when clicked (nor do push
// buttons on some platforms), and closing the window moves no focus either:
// the field the user is typing in has not reported its text yet. It goes to the model now, as if typed, without leaving the field; an
// open grid cell editor is closed as if the user had left the cell.
bool Binding::commitPendingEdit(const Entry* acting) {
    QWidget* const focus = QApplication::focusWidget();
    Entry* e = nullptr;
    for (QWidget* w = focus; w && !e; w = w->parentWidget()) {
        auto it = byWidget_.find(w);
        if (it != byWidget_.end()) e = it->second;
    }
    if (!e || e == acting) return true;
    Control& c = *e->c;
    switch (c.kind()) {
        case Kind::Edit:
        case Kind::Memo: {
            const QString typed = c.kind() == Kind::Edit ? static_cast<QLineEdit*>(e->w)->text()
                                                          : static_cast<QPlainTextEdit*>(e->w)->toPlainText();
            if (typed == e->shownText) return true;
            e->shownText = typed;  // taken once, whatever the handlers make of it
            const std::string text = typed.toStdString();
            if (text == c.text()) return true;
            markDirty(*e);
            return runUserAction([&] { c.setText(text); });
        }
        case Kind::NumberBox:
        case Kind::SpinBox: {
            const double v = static_cast<QDoubleSpinBox*>(e->w)->value();
            if (v == e->shownValue) return true;
            e->shownValue = v;
            auto& nb = static_cast<NumberBox&>(c);
            if (v == nb.value()) return true;
            markDirty(*e);
            return runUserAction([&] { nb.setValue(v); });
        }
        case Kind::StringGrid: {
            // Focus inside the grid's viewport is a cell editor: moving the
            // focus to the grid commits the cell (cellChanged) and closes it.
            auto* tw = static_cast<QTableWidget*>(e->w);
            if (tw->viewport()->isAncestorOf(focus)) tw->setFocus(Qt::OtherFocusReason);
            return true;
        }
        default:
            return true;
    }
}

void Binding::connectUser(Entry& e) {
    Control& c = *e.c;
    Entry* ep = &e;
    switch (c.kind()) {
        case Kind::Button: {
            auto& b = static_cast<Button&>(c);
            connect(static_cast<QPushButton*>(e.w), &QPushButton::clicked, this,
                    [this, ep, &b] { user(*ep, [&b] { b.click(); }); });
            break;
        }
        case Kind::SpeedButton: {
            auto& b = static_cast<SpeedButton&>(c);
            connect(static_cast<QToolButton*>(e.w), &QToolButton::clicked, this,
                    [this, ep, &b] { user(*ep, [&b] { b.click(); }); });
            break;
        }
        case Kind::Edit: {
            auto* le = static_cast<QLineEdit*>(e.w);
            auto& ed = static_cast<Edit&>(c);
            static_cast<ClickLineEdit*>(le)->onPress = [this, ep, &ed] { user(*ep, [&ed] { ed.click(); }); };
            // Return takes the text over; leaving the field (see eventFilter)
            // takes it over and runs the exit handler.
            connect(le, &QLineEdit::returnPressed, this, [this, ep, le, &ed] {
                const std::string typed = le->text().toStdString();
                if (typed != ed.text()) user(*ep, [&] { ed.setText(typed); }, Typing::Ignore);
            });
            break;
        }
        case Kind::NumberBox:
        case Kind::SpinBox: {
            auto* sp = static_cast<QDoubleSpinBox*>(e.w);
            auto& nb = static_cast<NumberBox&>(c);
            sp->installEventFilter(this);  // leaving the field
            connect(sp, &QDoubleSpinBox::editingFinished, this, [this, ep, sp, &nb] {
                const double v = sp->value();
                user(*ep, [&] { nb.setValue(v); }, Typing::Ignore);
            });
            break;
        }
        case Kind::CheckBox: {
            auto& cb = static_cast<CheckBox&>(c);
            connect(static_cast<QCheckBox*>(e.w), &QCheckBox::clicked, this,
                    [this, ep, &cb](bool on) { user(*ep, [&] { cb.setChecked(on); }); });
            break;
        }
        case Kind::Switch: {
            auto& sw = static_cast<Switch&>(c);
            connect(static_cast<QCheckBox*>(e.w), &QCheckBox::clicked, this,
                    [this, ep, &sw](bool on) { user(*ep, [&] { sw.setChecked(on); }); });
            break;
        }
        case Kind::RadioButton: {
            auto& rb = static_cast<RadioButton&>(c);
            connect(static_cast<QRadioButton*>(e.w), &QRadioButton::clicked, this,
                    [this, ep, &rb] { user(*ep, [&rb] { rb.setChecked(true); }); });
            break;
        }
        case Kind::ComboBox: {
            auto& cb = static_cast<ComboBox&>(c);
            connect(static_cast<QComboBox*>(e.w), &QComboBox::activated, this,
                    [this, ep, &cb](int i) { user(*ep, [&] { cb.setItemIndex(i); }); });
            break;
        }
        case Kind::ListBox: {
            auto* lw = static_cast<QListWidget*>(e.w);
            auto& lb = static_cast<ListBox&>(c);
            // Selection, not the current row: focusing the list moves the
            // current row without the user choosing anything.
            connect(lw, &QListWidget::itemSelectionChanged, this, [this, ep, lw, &lb] {
                const auto sel = lw->selectedItems();
                const int row = sel.isEmpty() ? -1 : lw->row(sel.front());
                if (row != lb.itemIndex()) user(*ep, [&] { lb.setItemIndex(row); });
            });
            connect(lw, &QListWidget::itemClicked, this, [this, ep, lw, &lb](QListWidgetItem* item) {
                const int row = lw->row(item);
                if (row >= 0 && row < lb.count()) user(*ep, [&] { lb.itemClick(row); });
            });
            connect(lw, &QListWidget::itemDoubleClicked, this, [this, ep, lw, &lb](QListWidgetItem* item) {
                const int row = lw->row(item);
                if (row >= 0 && row < lb.count()) user(*ep, [&] { lb.dblClick(row); });
            });
            connect(lw, &QListWidget::itemChanged, this, [this, ep, lw, &lb](QListWidgetItem* item) {
                const int row = lw->row(item);
                if (row < 0 || row >= lb.count()) return;
                const bool on = item->checkState() == Qt::Checked;
                if (static_cast<size_t>(row) < ep->shownList.size()) ep->shownList[row].checked = on;
                if (on != lb.isItemChecked(row)) user(*ep, [&] { lb.setItemChecked(row, on); });
            });
            break;
        }
        case Kind::StringGrid: {
            auto* tw = static_cast<QTableWidget*>(e.w);
            auto& g = static_cast<StringGrid&>(c);
            connect(tw, &QTableWidget::cellClicked, this,
                    [this, ep, &g](int row, int col) { user(*ep, [&] { g.selectCell(col, row); }); });
            connect(tw, &QTableWidget::cellChanged, this, [this, ep, tw, &g](int row, int col) {
                if (!g.editable()) return;
                QTableWidgetItem* item = tw->item(row, col);
                const std::string text = item ? item->text().toStdString() : std::string();
                if (static_cast<size_t>(row) < ep->shownCells.size() &&
                    static_cast<size_t>(col) < ep->shownCells[row].size())
                    ep->shownCells[row][col] = text;
                user(*ep, [&] { g.editCell(col, row, text); });
            });
            break;
        }
        case Kind::TrackBar: {
            auto& tb = static_cast<TrackBar&>(c);
            connect(static_cast<QSlider*>(e.w), &QSlider::valueChanged, this,
                    [this, ep, &tb](int v) { user(*ep, [&] { tb.setValue(v); }); });
            break;
        }
        case Kind::TabControl: {
            auto* tw = static_cast<QTabWidget*>(e.w);
            auto& tc = static_cast<TabControl&>(c);
            connect(tw, &QTabWidget::tabBarClicked, this, [this, ep, tw, &tc](int i) {
                if (i < 0 || i >= static_cast<int>(tc.tabs().size()) || !tw->isTabEnabled(i)) return;
                ep->tabClickPending = i;
                TabItem* item = tc.tabs()[i];
                user(*ep, [item] { item->click(); });
            });
            // Switching pages from the keyboard.
            connect(tw, &QTabWidget::currentChanged, this, [this, ep, &tc](int i) {
                if (ep->tabClickPending == i) {
                    ep->tabClickPending = -1;
                    return;
                }
                if (i < 0 || i >= static_cast<int>(tc.tabs().size()) || i == tc.tabIndex()) return;
                TabItem* item = tc.tabs()[i];
                user(*ep, [item] { item->click(); });
            });
            break;
        }
        case Kind::ScrollBox: {
            auto& box = static_cast<Container&>(c);
            connect(static_cast<QScrollArea*>(e.w)->verticalScrollBar(), &QScrollBar::valueChanged, this,
                    [&box](int v) { box.setScrollY(v); });
            break;
        }
        case Kind::Timer: {
            auto& t = static_cast<Timer&>(c);
            connect(e.timer, &QTimer::timeout, this, [this, ep, &t] { user(*ep, [&t] { t.tick(); }, Typing::Ignore); });
            break;
        }
        case Kind::DateEdit: {
            auto& de = static_cast<DateEdit&>(c);
            connect(static_cast<QDateEdit*>(e.w), &QDateEdit::dateChanged, this, [this, ep, &de](QDate d) {
                if (!d.isValid()) return;
                user(*ep, [&] { de.setDate(Date{d.year(), d.month(), d.day()}); });
            });
            break;
        }
        case Kind::ColorButton:
        case Kind::ColorList: {
            auto& cc = static_cast<ColorControl&>(c);
            connect(static_cast<QPushButton*>(e.w), &QPushButton::clicked, this, [this, ep, &cc] {
                QColor chosen = QColorDialog::getColor(QColor::fromRgba(cc.color()), &window_, QString(),
                                                       QColorDialog::ShowAlphaChannel);
                if (!chosen.isValid()) return;
                user(*ep, [&] { cc.setColor(chosen.rgba()); });
            });
            break;
        }
        default:
            break;
    }
}

namespace {
// Focus that moves to a popup, a message box or another application is no
// departure from the field.
bool leavesField(QEvent* event) {
    const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
    return r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason;
}
}  // namespace

bool Binding::eventFilter(QObject* watched, QEvent* event) {
    auto it = byWidget_.find(watched);
    if (it != byWidget_.end()) {
        Entry& e = *it->second;
        if (event->type() == QEvent::Show && e.stale) {
            markDirty(e);
        } else if (event->type() == QEvent::FocusOut && leavesField(event) && e.c->kind() == Kind::Edit) {
            // Every real departure from the field runs its exit handler, also
            // when nothing was typed.
            auto& ed = static_cast<Edit&>(*e.c);
            const std::string typed = static_cast<QLineEdit*>(e.w)->text().toStdString();
            if (typed != ed.text()) user(e, [&] { ed.setText(typed); }, Typing::Ignore);
            user(e, [&ed] { ed.exit(); }, Typing::Ignore);
        } else if (event->type() == QEvent::FocusOut && leavesField(event) &&
                   (e.c->kind() == Kind::NumberBox || e.c->kind() == Kind::SpinBox)) {
            auto* sp = static_cast<QDoubleSpinBox*>(e.w);
            auto& nb = static_cast<NumberBox&>(*e.c);
            sp->interpretText();
            const double v = sp->value();
            user(e, [&] { nb.setValue(v); }, Typing::Ignore);
            user(e, [&nb] { nb.exit(); }, Typing::Ignore);
        } else if (event->type() == QEvent::FocusOut && e.c->kind() == Kind::Memo) {
            const std::string typed = static_cast<QPlainTextEdit*>(e.w)->toPlainText().toStdString();
            if (typed != e.c->text()) user(e, [&] { e.c->setText(typed); }, Typing::Ignore);
        }
    }
    return QObject::eventFilter(watched, event);
}

// ------------------------------------------------------------ model to widgets

void Binding::markDirty(Control& c) {
    if (Entry* e = entryOf(&c)) markDirty(*e);
}

void Binding::markDirty(Entry& e) {
    if (!e.dirty) {
        e.dirty = true;
        dirty_.push_back(&e);
    }
    // A page's caption, visibility and state live in its tab bar.
    if (e.c->kind() == Kind::TabItem) markDirty(static_cast<TabItem&>(*e.c).owner());
    if (!refreshTimer_->isActive()) refreshTimer_->start();
}

void Binding::flush() {
    if (refreshing_) return;
    refreshing_ = true;
    // Repaints never call the model, but keep reading the list by index in
    // case a widget's own reaction adds to it.
    for (size_t i = 0; i < dirty_.size(); ++i) {
        Entry* e = dirty_[i];
        e->dirty = false;
        refresh(*e);
    }
    dirty_.clear();
    refreshing_ = false;
}

void Binding::refresh(Entry& e) {
    Control& c = *e.c;
    if (c.kind() == Kind::Window) {
        refreshWindow(e);
        return;
    }
    if (c.kind() == Kind::Timer) {
        auto& t = static_cast<Timer&>(c);
        if (e.timer->interval() != t.interval()) e.timer->setInterval(std::max(0, t.interval()));
        if (t.isEnabled() && !e.timer->isActive())
            e.timer->start();
        else if (!t.isEnabled() && e.timer->isActive())
            e.timer->stop();
        return;
    }
    if (!e.w || c.kind() == Kind::TabItem) return;
    QSignalBlocker block(e.w);
    e.w->setEnabled(c.isEnabled());
    e.w->setVisible(c.isVisible());
    if (!c.parent() && (c.name() == options_.mainTabs || c.name() == options_.firstRunPanel)) refreshStack();
    if (isHeavyKind(c.kind()) && !e.w->isVisible()) {
        e.stale = true;
        return;
    }
    e.stale = false;
    refreshContent(e);
}

void Binding::refreshStack() {
    Control* panel = reg_.find(options_.firstRunPanel);
    stack_->setCurrentIndex(panel && !panel->parent() && panel->isVisible() ? 1 : 0);
}

void Binding::refreshContent(Entry& e) {
    Control& c = *e.c;
    switch (c.kind()) {
        case Kind::Button: {
            auto* b = static_cast<QPushButton*>(e.w);
            b->setText(qs(c.text()));
            const auto icon = c.text().empty() ? iconForStyle(c.styleLookup()) : QStyle::SP_CustomBase;
            b->setIcon(icon == QStyle::SP_CustomBase ? QIcon() : b->style()->standardIcon(icon));
            break;
        }
        case Kind::SpeedButton: {
            auto* b = static_cast<QToolButton*>(e.w);
            b->setText(qs(c.text()));
            b->setChecked(static_cast<SpeedButton&>(c).isPressed());
            break;
        }
        case Kind::Edit: {
            auto* le = static_cast<QLineEdit*>(e.w);
            auto& ed = static_cast<Edit&>(c);
            const QString t = qs(ed.text());
            if (le->text() != t) le->setText(t);
            e.shownText = t;
            le->setPlaceholderText(qs(ed.prompt()));
            le->setReadOnly(ed.readOnly());
            break;
        }
        case Kind::Memo: {
            auto* pe = static_cast<QPlainTextEdit*>(e.w);
            const QString t = qs(c.text());
            if (pe->toPlainText() != t) pe->setPlainText(t);
            e.shownText = t;
            break;
        }
        case Kind::NumberBox:
        case Kind::SpinBox: {
            auto* sp = static_cast<QDoubleSpinBox*>(e.w);
            auto& nb = static_cast<NumberBox&>(c);
            sp->setDecimals(nb.decimalDigits());
            sp->setRange(nb.min(), std::max(nb.min(), nb.max()));
            sp->setValue(nb.value());
            e.shownValue = sp->value();
            break;
        }
        case Kind::CheckBox: {
            auto* cb = static_cast<QCheckBox*>(e.w);
            cb->setText(qs(c.text()));
            cb->setChecked(static_cast<CheckBox&>(c).isChecked());
            break;
        }
        case Kind::Switch: {
            auto* cb = static_cast<QCheckBox*>(e.w);
            cb->setText(qs(c.text()));
            cb->setChecked(static_cast<Switch&>(c).isChecked());
            break;
        }
        case Kind::RadioButton: {
            auto* rb = static_cast<QRadioButton*>(e.w);
            rb->setText(qs(c.text()));
            rb->setChecked(static_cast<RadioButton&>(c).isChecked());
            break;
        }
        case Kind::ComboBox: {
            auto* cb = static_cast<QComboBox*>(e.w);
            auto& m = static_cast<ComboBox&>(c);
            if (e.shownItems != m.items()) {
                cb->clear();
                for (const auto& s : m.items()) cb->addItem(qs(s));
                e.shownItems = m.items();
            }
            cb->setCurrentIndex(m.itemIndex());
            break;
        }
        case Kind::ListBox: {
            auto* lw = static_cast<QListWidget*>(e.w);
            auto& m = static_cast<ListBox&>(c);
            const auto& items = m.items();
            const bool checks = m.showCheckboxes();
            if (lw->count() != m.count()) {
                while (lw->count() > m.count()) delete lw->takeItem(lw->count() - 1);
                while (lw->count() < m.count()) lw->addItem(QString());
                e.shownList.assign(items.size(), ListItem{"\n", false});  // forces every row below
            }
            for (int i = 0; i < m.count(); ++i) {
                ListItem& shown = e.shownList[i];
                if (shown.text == items[i].text && shown.checked == items[i].checked && e.shownChecks == checks)
                    continue;
                QListWidgetItem* it = lw->item(i);
                it->setText(qs(items[i].text));
                Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
                if (checks) flags |= Qt::ItemIsUserCheckable;
                it->setFlags(flags);
                if (checks)
                    it->setCheckState(items[i].checked ? Qt::Checked : Qt::Unchecked);
                else
                    it->setData(Qt::CheckStateRole, QVariant());
                shown = items[i];
            }
            e.shownChecks = checks;
            if (m.itemIndex() < 0) {
                lw->clearSelection();
                lw->setCurrentRow(-1);
            } else if (lw->currentRow() != m.itemIndex() || !lw->item(m.itemIndex())->isSelected()) {
                lw->setCurrentRow(m.itemIndex());
            }
            break;
        }
        case Kind::StringGrid: {
            auto* tw = static_cast<QTableWidget*>(e.w);
            auto& g = static_cast<StringGrid&>(c);
            const int cols = g.colCount();
            const int rows = g.rowCount();
            if (tw->columnCount() != cols) tw->setColumnCount(cols);
            if (tw->rowCount() != rows) tw->setRowCount(rows);
            e.shownColumns.resize(static_cast<size_t>(cols), GridColumn{"\n", -1, false});
            for (int col = 0; col < cols; ++col) {
                const GridColumn& m = g.column(col);
                GridColumn& shown = e.shownColumns[col];
                if (shown.header != m.header) {
                    tw->setHorizontalHeaderItem(col, new QTableWidgetItem(qs(m.header)));
                    shown.header = m.header;
                }
                if (shown.width != m.width) {
                    tw->setColumnWidth(col, std::max(8, toInt(m.width)));
                    shown.width = m.width;
                }
            }
            // Which cells the user may type into: set on new items, and on
            // all of them when the grid or a column changes its mind.
            bool editRulesChanged = e.shownEditable != g.editable();
            for (int col = 0; col < cols; ++col)
                if (e.shownColumns[col].readOnly != g.column(col).readOnly) editRulesChanged = true;
            auto cellFlags = [&g](int col) {
                Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
                if (g.editable() && !g.column(col).readOnly) flags |= Qt::ItemIsEditable;
                return flags;
            };
            e.shownCells.resize(static_cast<size_t>(rows));
            for (int row = 0; row < rows; ++row) {
                auto& shownRow = e.shownCells[row];
                shownRow.resize(static_cast<size_t>(cols));
                for (int col = 0; col < cols; ++col) {
                    const std::string& text = g.cells(col, row);
                    QTableWidgetItem* item = tw->item(row, col);
                    if (shownRow[col] == text && (item || text.empty())) continue;
                    if (!item) {
                        item = new QTableWidgetItem;
                        item->setFlags(cellFlags(col));
                        tw->setItem(row, col, item);
                    }
                    item->setText(qs(text));
                    shownRow[col] = text;
                }
            }
            if (editRulesChanged) {
                for (int col = 0; col < cols; ++col) {
                    const Qt::ItemFlags flags = cellFlags(col);
                    for (int row = 0; row < rows; ++row)
                        if (QTableWidgetItem* item = tw->item(row, col)) item->setFlags(flags);
                    e.shownColumns[col].readOnly = g.column(col).readOnly;
                }
                e.shownEditable = g.editable();
            }
            tw->setEditTriggers(g.editable() ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                                   QAbstractItemView::AnyKeyPressed
                                             : QAbstractItemView::NoEditTriggers);
            if (g.row() >= 0 && g.row() < rows) {
                const int col = std::clamp(g.col(), 0, std::max(0, cols - 1));
                if (tw->currentRow() != g.row() || tw->currentColumn() != col) tw->setCurrentCell(g.row(), col);
            } else if (tw->currentRow() >= 0) {
                tw->clearSelection();
                tw->setCurrentCell(-1, -1);
            }
            break;
        }
        case Kind::TrackBar: {
            auto* s = static_cast<QSlider*>(e.w);
            auto& tb = static_cast<TrackBar&>(c);
            s->setRange(toInt(tb.min()), std::max(toInt(tb.min()), toInt(tb.max())));
            s->setValue(toInt(tb.value()));
            break;
        }
        case Kind::TabControl: {
            auto* tw = static_cast<QTabWidget*>(e.w);
            auto& tc = static_cast<TabControl&>(c);
            e.tabClickPending = -1;
            const auto& tabs = tc.tabs();
            for (int i = 0; i < static_cast<int>(tabs.size()) && i < tw->count(); ++i) {
                tw->setTabText(i, qs(tabs[i]->text()));
                tw->setTabVisible(i, tabs[i]->isVisible());
                tw->setTabEnabled(i, tabs[i]->isEnabled());
            }
            if (tc.tabIndex() >= 0 && tc.tabIndex() < tw->count()) tw->setCurrentIndex(tc.tabIndex());
            break;
        }
        case Kind::GroupBox:
            static_cast<QGroupBox*>(e.w)->setTitle(qs(c.text()));
            break;
        case Kind::ScrollBox: {
            auto* bar = static_cast<QScrollArea*>(e.w)->verticalScrollBar();
            const int y = toInt(static_cast<Container&>(c).scrollY());
            if (bar->value() != y) bar->setValue(y);
            break;
        }
        case Kind::Label:
            static_cast<QLabel*>(e.w)->setText(qs(c.text()));
            break;
        case Kind::ProgressBar: {
            auto* p = static_cast<QProgressBar*>(e.w);
            auto& m = static_cast<ProgressBar&>(c);
            p->setRange(0, std::max(0, toInt(m.max())));
            p->setValue(toInt(m.value()));
            break;
        }
        case Kind::DateEdit: {
            auto* d = static_cast<QDateEdit*>(e.w);
            auto& m = static_cast<DateEdit&>(c);
            const QString fmt = qtDateFormat(m.format(), formatSettings().dateSeparator);
            if (d->displayFormat() != fmt) d->setDisplayFormat(fmt);
            const QDate date(m.date().year, m.date().month, m.date().day);
            if (d->date() != date) d->setDate(date);
            break;
        }
        case Kind::Image:
        case Kind::Viewport:
            static_cast<SurfaceView*>(e.w)->refresh();
            break;
        case Kind::ColorButton:
        case Kind::ColorList: {
            const QColor col = QColor::fromRgba(static_cast<ColorControl&>(c).color());
            auto* b = static_cast<QPushButton*>(e.w);
            b->setStyleSheet(QString("QPushButton { background-color: %1; }").arg(col.name(QColor::HexArgb)));
            b->setToolTip(col.name(QColor::HexArgb));
            break;
        }
        default:
            break;
    }
}

void Binding::refreshWindow(Entry& e) {
    auto& w = static_cast<Window&>(*e.c);
    window_.setWindowTitle(qs(w.text()));
    const bool boundsChanged =
        !e.boundsApplied || e.bl != w.left() || e.bt != w.top() || e.bw != w.width() || e.bh != w.height();
    if (boundsChanged) {
        e.boundsApplied = true;
        e.bl = w.left();
        e.bt = w.top();
        e.bw = w.width();
        e.bh = w.height();
        // Bounded first: a stored position near the int limit must not overflow
        // the rectangle's arithmetic.
        const WindowBounds sane = saneWindowBounds(w.left(), w.top(), w.width(), w.height());
        QRect wanted(sane.left, sane.top, sane.width, sane.height);
        QScreen* screen = QGuiApplication::screenAt(wanted.center());
        if (!screen) screen = window_.screen();
        if (!screen) screen = QGuiApplication::primaryScreen();
        QRect r = screen ? clampToScreen(wanted, screen->availableGeometry()) : wanted;
        // The frame (title bar, borders) must fit on the screen too.
        if (window_.isVisible() && screen) {
            const QSize frame = window_.frameGeometry().size() - window_.geometry().size();
            QRect avail = screen->availableGeometry();
            avail.setSize((avail.size() - frame).expandedTo(QSize(1, 1)));
            r = clampToScreen(r, avail);
        }
        if (window_.isFullScreen() || window_.isMaximized()) {
            // Applied when the window returns to its normal state.
            window_.setGeometry(QRect(r.topLeft(), r.size()));
        } else {
            window_.resize(r.size());
            window_.move(r.topLeft());
        }
    }
    if (!e.fullApplied || e.shownFull != w.fullScreen()) {
        e.fullApplied = true;
        e.shownFull = w.fullScreen();
        Qt::WindowStates s = window_.windowState();
        window_.setWindowState(w.fullScreen() ? (s | Qt::WindowFullScreen) : (s & ~Qt::WindowFullScreen));
    }
}

void Binding::copyWindowToModel() {
    Control* c = nullptr;
    for (Control* x : reg_.all())
        if (x->kind() == Kind::Window) {
            c = x;
            break;
        }
    Entry* e = entryOf(c);
    if (!e) return;
    flush();
    auto& w = static_cast<Window&>(*c);
    const bool full = window_.isFullScreen();
    const QRect g = (full || window_.isMaximized()) ? window_.normalGeometry() : QRect(window_.pos(), window_.size());
    w.setBounds(g.x(), g.y(), g.width(), g.height());
    w.setFullScreen(full);
    // The window already is where the model now says: nothing to apply.
    e->boundsApplied = true;
    e->bl = w.left();
    e->bt = w.top();
    e->bw = w.width();
    e->bh = w.height();
    e->fullApplied = true;
    e->shownFull = full;
}

}  // namespace tov::gui
