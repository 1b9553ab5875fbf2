#include "gui/binding.h"
#include "gui/surface_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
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
#include <QValidator>
#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

#include "platform/application.h"
#include "platform/exceptions.h"
#include "platform/format.h"
#include "platform/window_bounds.h"

namespace tov::gui {

namespace {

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

// The item of a list that each row of its widget shows when the widget
// fills its lines left to right, `columns` rows to a line, and the items are
// to read top to bottom, column by column: ceil(count / columns) lines, the
// first columns full, the last line short by what the item count lacks of a
// whole line (so no line but the last has a gap). Empty for one column: each
// row shows its own item.
std::vector<int> columnOrder(int count, int columns) {
    std::vector<int> order;
    if (columns <= 1 || count <= 0) return order;
    const int lines = (count + columns - 1) / columns;
    const int full = count - (lines - 1) * columns;  // columns that reach the last line
    order.reserve(static_cast<size_t>(count));
    for (int row = 0; row < count; ++row) {
        const int line = row / columns, column = row % columns;
        // Items before this column: `lines` in each full column, one less in the others.
        const int first = column * (lines - 1) + std::min(column, full);
        order.push_back(first + line);
    }
    return order;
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

// ------------------------------------------------------------ typed numbers
//
// A number field takes the keys of a number as they come; the text becomes
// the field's value when Enter is pressed, a step is taken or the field is
// left, bounded by the field's minimum and maximum and shown so at once. The
// spin box never reads the text itself (it would drop a comma wherever it
// stands and refuse a key that takes the value beyond its maximum).

namespace {

bool isDigitChar(char c) { return c >= '0' && c <= '9'; }

// The number a text typed into a number field stands for. A '.' or a ','
// is the decimal point, except the program's thousands separator where the
// program writes one: after a first group of one to three digits that does
// not begin with 0, before groups of exactly three, up to the decimal point
// or the end ("5,160.00", "1,234,567"; but "58,5" and "0,350" have a
// decimal point). A sign and blanks around the number are allowed.
bool readTypedNumber(const QString& typed, double& out) {
    const std::string s = typed.trimmed().toStdString();
    const char group = formatSettings().thousandSeparator;
    std::size_t i = 0;
    std::string normal;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) normal.push_back(s[i++]);
    // The runs of digits and the marks between them.
    std::vector<std::string> runs(1);
    std::string marks;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (isDigitChar(c)) {
            runs.back().push_back(c);
        } else if (c == '.' || c == ',' || (group != '\0' && c == group)) {
            marks.push_back(c);
            runs.emplace_back();
        } else {
            return false;
        }
    }
    std::size_t grouped = 0;
    if (group != '\0' && !runs[0].empty() && runs[0].size() <= 3 && runs[0][0] != '0') {
        std::size_t k = 0;
        while (k < marks.size() && marks[k] == group && runs[k + 1].size() == 3) ++k;
        if (k == marks.size() || marks[k] != group) grouped = k;
    }
    for (std::size_t r = 0; r <= grouped; ++r) normal += runs[r];
    const std::size_t rest = marks.size() - grouped;
    if (rest > 1) return false;
    if (rest == 1) {
        if (marks.back() != '.' && marks.back() != ',') return false;
        normal.push_back(formatSettings().decimalSeparator);
        normal += runs.back();
    }
    return tryStrToFloat(normal, out);
}

// Takes every key that may belong to a number; what the text stands for is
// read when it is taken.
class NumberKeys : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        double v = 0;
        if (readTypedNumber(input, v)) return Acceptable;
        const char group = formatSettings().thousandSeparator;
        for (QChar ch : input) {
            const char c = ch.unicode() < 0x80 ? static_cast<char>(ch.unicode()) : '\0';
            if (!isDigitChar(c) && c != '.' && c != ',' && c != '+' && c != '-' && c != ' ' &&
                (group == '\0' || c != group))
                return Invalid;
        }
        return Intermediate;
    }
};

void takeKeysAsTyped(QDoubleSpinBox& sp) {
    sp.setKeyboardTracking(false);
    if (auto* edit = sp.findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
        edit->setValidator(new NumberKeys(edit));
}

}  // namespace

// ------------------------------------------------------------ entries

// Child widgets of a container: rows of small controls, and the larger ones
// each on a row of their own. A tool bar keeps everything on one row.
struct Binding::Flow {
    int perRow = 6;
    QLayout* existing = nullptr;  // a form's own layout: widgets are appended to it
    QVBoxLayout* rows = nullptr;
    QHBoxLayout* row = nullptr;
    int inRow = 0;
    bool horizontal = false;
    bool hasStretch = false;

    explicit Flow(QLayout* formLayout) : existing(formLayout) {}
    explicit Flow(QWidget* content, bool horizontalFlow) : horizontal(horizontalFlow) {
        rows = new QVBoxLayout(content);
        rows->setContentsMargins(6, 6, 6, 6);
        rows->setSpacing(4);
    }
    void addSmall(QWidget* w) {
        if (existing) {
            existing->addWidget(w);
            return;
        }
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
        if (existing) {
            existing->addWidget(w);
            return;
        }
        if (horizontal) {
            addSmall(w);
            return;
        }
        row = nullptr;
        rows->addWidget(w, stretch);
        if (stretch > 0) hasStretch = true;
    }
    void finish() {
        if (existing) return;
        if (!horizontal && !hasStretch) rows->addStretch(1);
    }
};

struct Binding::Entry {
    Control* c = nullptr;
    QWidget* w = nullptr;        // the control's widget, placed in its parent
    QWidget* content = nullptr;  // where child controls go
    bool fromForm = false;       // the widget is a form's, not built here
    SurfaceView* surface = nullptr;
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
    std::vector<ListItem> shownList;  // by row of the widget
    bool shownChecks = false;
    // A list in several columns: the item of the model that each row of the
    // widget shows, and the other way round (both empty for one column).
    std::vector<int> listItemOfRow, listRowOfItem;
    int itemAt(int row) const {
        if (row < 0) return -1;
        if (listItemOfRow.empty()) return row;
        return static_cast<size_t>(row) < listItemOfRow.size() ? listItemOfRow[row] : -1;
    }
    int rowOf(int item) const {
        if (item < 0) return -1;
        if (listRowOfItem.empty()) return item;
        return static_cast<size_t>(item) < listRowOfItem.size() ? listRowOfItem[item] : -1;
    }
    std::vector<GridColumn> shownColumns;
    std::vector<std::vector<std::string>> shownCells;
    bool shownEditable = false;
    bool boundsApplied = false;
    double bl = 0, bt = 0, bw = 0, bh = 0;
    bool fullApplied = false;
    bool shownFull = false;
    int shownIcon = -1;  // the standard icon a button shows (none yet)
};

// ------------------------------------------------------------ construction

Binding::Binding(Registry& reg, QMainWindow& window, Options options)
    : reg_(reg), window_(window), options_(std::move(options)) {
    refreshTimer_ = new QTimer(this);
    refreshTimer_->setSingleShot(true);
    refreshTimer_->setInterval(0);
    connect(refreshTimer_, &QTimer::timeout, this, [this] { flushFromTimer(); });

    central_ = new QWidget;
    auto* centralLayout = new QVBoxLayout(central_);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    stack_ = new QStackedWidget;
    centralLayout->addWidget(stack_, 1);
    auto* tabsPage = new QWidget;
    auto* tabsLayout = new QVBoxLayout(tabsPage);
    // The window's inner margin.
    tabsLayout->setContentsMargins(5, 5, 5, 5);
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
    window_.installEventFilter(this);  // its repaints: see beforeRepaint

    for (Control* c : reg_.all()) {
        auto e = std::make_unique<Entry>();
        e->c = c;
        byControl_[c] = e.get();
        entries_.push_back(std::move(e));
    }
    // First the pages and panels that carry a form, then every other
    // control: the form's widget of its name, or one built here.
    for (auto& e : entries_) {
        for (const FormSpec& form : options_.forms) {
            if (form.host != e->c->name()) continue;
            create(*e);
            applyForm(*e, form);
            break;
        }
    }
    for (auto& e : entries_) {
        if (e->w || e->timer || e->c->kind() == Kind::Window) {
            if (!e->w && !e->timer) create(*e);
            continue;
        }
        QWidget* found = nullptr;
        const QString name = qs(e->c->name());
        for (QWidget* root : formRoots_)
            if ((found = root->findChild<QWidget*>(name))) break;
        if (found && adopt(*e, found)) continue;
        // A form widget of the wrong kind shows nothing: the control gets
        // a widget of its own (and the forms test names it).
        if (found) found->hide();
        create(*e);
    }
    for (auto& e : entries_) prepare(*e);
    for (QWidget* root : formRoots_)
        for (QLabel* label : root->findChildren<QLabel*>())
            if (!byWidget_.count(label) && label->buddy() && byWidget_.count(label->buddy()))
                captions_[label->buddy()].push_back(label);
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
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
            e.w = b;
            break;
        }
        case Kind::Edit:
            e.w = new QLineEdit;
            break;
        case Kind::Memo:
            e.w = new QPlainTextEdit;
            break;
        case Kind::NumberBox:
        case Kind::SpinBox:
            e.w = new QDoubleSpinBox;
            e.w->setMinimumWidth(90);
            break;
        case Kind::CheckBox:
        case Kind::Switch:
            e.w = new QCheckBox;
            break;
        case Kind::RadioButton:
            e.w = new QRadioButton;
            break;
        case Kind::ComboBox:
            e.w = new QComboBox;
            e.w->setMinimumWidth(120);
            break;
        case Kind::ListBox:
            e.w = new QListWidget;
            break;
        case Kind::StringGrid:
            e.w = new QTableWidget;
            break;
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
            area->setWidget(new QWidget);
            e.w = area;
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
        case Kind::DateEdit:
            e.w = new QDateEdit;
            break;
        case Kind::ColorButton:
        case Kind::ColorList:
            e.w = new QPushButton;
            e.w->setMinimumWidth(60);
            break;
        case Kind::Image:
        case Kind::Viewport:
            e.w = e.surface = new SurfaceView(static_cast<Surface&>(c));
            surfaces_.push_back(e.surface);
            break;
    }
    if (e.w && e.w != &window_) e.w->setObjectName(qs(c.name()));
}

namespace {
// Whether a form's widget can show a control of this kind.
bool fits(Kind k, QWidget* w) {
    switch (k) {
        case Kind::Button:
        case Kind::SpeedButton:
        case Kind::ColorButton:
        case Kind::ColorList:
            return qobject_cast<QAbstractButton*>(w) && !qobject_cast<QCheckBox*>(w) &&
                   !qobject_cast<QRadioButton*>(w);
        case Kind::Edit:
            return qobject_cast<QLineEdit*>(w);
        case Kind::Memo:
            return qobject_cast<QPlainTextEdit*>(w);
        case Kind::NumberBox:
        case Kind::SpinBox:
            return qobject_cast<QDoubleSpinBox*>(w);
        case Kind::CheckBox:
        case Kind::Switch:
            return qobject_cast<QCheckBox*>(w);
        case Kind::RadioButton:
            return qobject_cast<QRadioButton*>(w);
        case Kind::ComboBox:
            return qobject_cast<QComboBox*>(w);
        case Kind::ListBox:
            return qobject_cast<QListWidget*>(w);
        case Kind::StringGrid:
            return qobject_cast<QTableWidget*>(w);
        case Kind::TrackBar:
            return qobject_cast<QSlider*>(w);
        case Kind::TabControl:
            return qobject_cast<QTabWidget*>(w);
        case Kind::GroupBox:
            return qobject_cast<QGroupBox*>(w);
        case Kind::ScrollBox:
            return qobject_cast<QScrollArea*>(w);
        case Kind::Label:
            return qobject_cast<QLabel*>(w);
        case Kind::ProgressBar:
            return qobject_cast<QProgressBar*>(w);
        case Kind::DateEdit:
            return qobject_cast<QDateEdit*>(w);
        case Kind::TabItem:
            // A page of a form's tab widget.
            return w->parentWidget() && qobject_cast<QStackedWidget*>(w->parentWidget()) &&
                   qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget());
        case Kind::Panel:
        case Kind::Layout:
        case Kind::ToolBar:
        case Kind::Image:
        case Kind::Viewport:
            return true;
        case Kind::Window:
        case Kind::Timer:
            return false;
    }
    return false;
}
}  // namespace

bool Binding::adopt(Entry& e, QWidget* w) {
    const Kind k = e.c->kind();
    if (!fits(k, w)) return false;
    e.fromForm = true;
    if (k == Kind::Image || k == Kind::Viewport) {
        // The form holds a placeholder: the surface's own widget takes its
        // place in the layout, with its name and size policy.
        auto* view = new SurfaceView(static_cast<Surface&>(*e.c));
        view->setObjectName(w->objectName());
        view->setSizePolicy(w->sizePolicy());
        view->setMinimumSize(w->minimumSize());
        QWidget* parent = w->parentWidget();
        QLayoutItem* old = parent && parent->layout()
                               ? parent->layout()->replaceWidget(w, view, Qt::FindChildrenRecursively)
                               : nullptr;
        if (old) {
            delete old;
        } else {
            view->setParent(parent);
            view->setGeometry(w->geometry());
        }
        w->hide();
        w->setObjectName(QString());
        w->deleteLater();
        e.w = e.surface = view;
        surfaces_.push_back(view);
        return true;
    }
    e.w = w;
    return true;
}

void Binding::applyForm(Entry& host, const FormSpec& form) {
    QWidget* root = host.w;
    if (auto* area = qobject_cast<QScrollArea*>(root)) root = area->widget();
    form.setup(root);
    formRoots_.push_back(root);
    host.fromForm = true;
    // Enter on the form presses its default button (a window has no dialog
    // to do it): the key reaches the form when no field takes it.
    root->installEventFilter(this);
}

// What every widget of a control needs, built here or taken from a form.
void Binding::prepare(Entry& e) {
    Control& c = *e.c;
    if (!e.w || e.w == &window_) return;
    switch (c.kind()) {
        case Kind::SpeedButton:
            static_cast<QAbstractButton*>(e.w)->setCheckable(true);
            break;
        case Kind::Edit:
        case Kind::Memo:
            e.w->installEventFilter(this);  // pressing into it, leaving it
            break;
        case Kind::NumberBox:
        case Kind::SpinBox: {
            auto& sp = *static_cast<QDoubleSpinBox*>(e.w);
            sp.setAccelerated(true);
            takeKeysAsTyped(sp);
            break;
        }
        case Kind::RadioButton:
            // Groups span the whole window in the model; the model decides.
            static_cast<QRadioButton*>(e.w)->setAutoExclusive(false);
            e.w->installEventFilter(this);  // arrow keys move within the group
            break;
        case Kind::ListBox:
            static_cast<QListWidget*>(e.w)->setSelectionMode(QAbstractItemView::SingleSelection);
            break;
        case Kind::ComboBox:
            e.w->installEventFilter(this);  // the focus entering and leaving it
            break;
        case Kind::StringGrid: {
            auto* t = static_cast<QTableWidget*>(e.w);
            t->verticalHeader()->hide();
            // Columns as narrow as the program makes them (a line number).
            t->horizontalHeader()->setMinimumSectionSize(8);
            t->setSelectionMode(QAbstractItemView::SingleSelection);
            t->setSelectionBehavior(QAbstractItemView::SelectRows);
            t->setEditTriggers(QAbstractItemView::NoEditTriggers);
            break;
        }
        case Kind::TabItem:
        case Kind::ScrollBox:
            if (auto* area = qobject_cast<QScrollArea*>(e.w))
                e.content = area->widget();
            else
                e.content = e.w;
            break;
        case Kind::DateEdit: {
            auto* d = static_cast<QDateEdit*>(e.w);
            d->setCalendarPopup(true);
            d->setDateRange(QDate(100, 1, 1), QDate(9999, 12, 31));
            // Day and month names as the program's own formats spell them.
            d->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
            break;
        }
        default:
            break;
    }
    // A form may keep a widget's place while it is hidden (property
    // "keepsPlace"), so that its showing up moves nothing else.
    if (e.w->property("keepsPlace").toBool()) {
        QSizePolicy policy = e.w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        e.w->setSizePolicy(policy);
    }
    if (!e.content && isContainerKind(c.kind())) e.content = e.w;
    if (isHeavyKind(c.kind())) {
        e.w->installEventFilter(this);
        e.stale = true;
    }
    byWidget_[e.w] = &e;
}

TabItem* Binding::tabAt(Entry& tabs, int index) const {
    auto* tw = qobject_cast<QTabWidget*>(tabs.w);
    if (!tw || index < 0 || index >= tw->count()) return nullptr;
    QWidget* page = tw->widget(index);
    for (TabItem* tab : static_cast<TabControl&>(*tabs.c).tabs()) {
        Entry* te = entryOf(tab);
        if (te && te->w == page) return tab;
    }
    return nullptr;
}

bool Binding::isFormWidget(const std::string& name) const {
    Entry* e = entryOf(reg_.find(name));
    return e && e->fromForm;
}

std::vector<std::string> Binding::automaticControls() const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e->w && e->w != &window_ && !e->fromForm) out.push_back(e->c->name());
    return out;
}

Binding::Flow* Binding::flowFor(Control* parent) {
    for (Control* p = parent; p; p = p->parent()) {
        if (p->kind() == Kind::Window) break;
        Entry* pe = entryOf(p);
        if (pe && pe->content && isContainerKind(p->kind())) {
            if (!pe->flow && pe->content->layout()) {
                pe->flow = std::make_unique<Flow>(pe->content->layout());
            } else if (!pe->flow) {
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
    // A form's widget stands where the form puts it; a page that carries a
    // form still goes into its tab control.
    if (e.fromForm && !(c.kind() == Kind::TabItem && qobject_cast<QScrollArea*>(e.w)) &&
        !(!c.parent() && c.name() == options_.firstRunPanel))
        return;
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

namespace {
// When the user's action now running began (its handlers' steps show once
// it has run `kFirstStepMs`).
QElapsedTimer g_actionStarted;
}  // namespace

bool runUserAction(const std::function<void()>& action) {
    // Pictures drawn on other threads read the model: they are done first.
    SurfaceView::finishAllDrawings();
    if (!inHandler()) g_actionStarted.start();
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
    actionEnded();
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
    // Keys can reach a field that the application does not count as
    // focused: after a message box the desktop may leave the window
    // inactive while the keys still go to the field the program put the
    // focus in, and a click then moves the focus without a focus-out. The
    // field last typed in still holds text that was never taken.
    if ((!e || (e->c->kind() != Kind::Edit && e->c->kind() != Kind::Memo)) && lastTyped_ && lastTyped_ != acting) {
        auto* le = qobject_cast<QLineEdit*>(lastTyped_->w);
        if (le && le->text() != lastTyped_->shownText) e = lastTyped_;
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
            if (!takeTypedNumber(*e)) return false;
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

bool Binding::takeTypedNumber(Entry& e) {
    auto* sp = static_cast<QDoubleSpinBox*>(e.w);
    const QString typed = sp->text();
    if (typed == sp->textFromValue(sp->value())) return true;
    double v = sp->value();
    const bool read = typed.trimmed().isEmpty() || readTypedNumber(typed, v);
    // The spin box bounds the value to the field's range and its decimals,
    // and shows it; a text that is no number gives way to the value again.
    sp->setValue(v);
    if (read) return true;
    auto& nb = static_cast<NumberBox&>(*e.c);
    markDirty(e);
    return runUserAction([&] { nb.setText(typed.toStdString()); });
}

void Binding::connectUser(Entry& e) {
    Control& c = *e.c;
    Entry* ep = &e;
    switch (c.kind()) {
        case Kind::Button: {
            auto& b = static_cast<Button&>(c);
            connect(static_cast<QAbstractButton*>(e.w), &QAbstractButton::clicked, this,
                    [this, ep, &b] { user(*ep, [&b] { b.click(); }); });
            break;
        }
        case Kind::SpeedButton: {
            auto& b = static_cast<SpeedButton&>(c);
            connect(static_cast<QAbstractButton*>(e.w), &QAbstractButton::clicked, this,
                    [this, ep, &b] { user(*ep, [&b] { b.click(); }); });
            break;
        }
        case Kind::Edit: {
            auto* le = static_cast<QLineEdit*>(e.w);
            auto& ed = static_cast<Edit&>(c);
            // Return takes the text over; leaving the field (see eventFilter)
            // takes it over and runs the exit handler.
            connect(le, &QLineEdit::textEdited, this, [this, ep] { lastTyped_ = ep; });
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
                const int item = sel.isEmpty() ? -1 : ep->itemAt(lw->row(sel.front()));
                if (item != lb.itemIndex()) user(*ep, [&] { lb.setItemIndex(item); });
            });
            connect(lw, &QListWidget::itemClicked, this, [this, ep, lw, &lb](QListWidgetItem* it) {
                const int item = ep->itemAt(lw->row(it));
                if (item >= 0 && item < lb.count()) user(*ep, [&] { lb.itemClick(item); });
            });
            connect(lw, &QListWidget::itemDoubleClicked, this, [this, ep, lw, &lb](QListWidgetItem* it) {
                const int item = ep->itemAt(lw->row(it));
                if (item >= 0 && item < lb.count()) user(*ep, [&] { lb.dblClick(item); });
            });
            connect(lw, &QListWidget::itemChanged, this, [this, ep, lw, &lb](QListWidgetItem* it) {
                const int row = lw->row(it);
                const int item = ep->itemAt(row);
                if (item < 0 || item >= lb.count()) return;
                const bool on = it->checkState() == Qt::Checked;
                // Only a tick that changed on screen is the user's: a new
                // size or text reports the item as changed as well.
                if (static_cast<size_t>(row) < ep->shownList.size()) {
                    if (ep->shownList[row].checked == on) return;
                    ep->shownList[row].checked = on;
                }
                if (on != lb.isItemChecked(item)) user(*ep, [&] { lb.setItemChecked(item, on); });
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
            connect(tw, &QTabWidget::tabBarClicked, this, [this, ep, tw](int i) {
                TabItem* item = tabAt(*ep, i);
                if (!item || !tw->isTabEnabled(i)) return;
                ep->tabClickPending = i;
                user(*ep, [item] { item->click(); });
            });
            // Switching pages from the keyboard.
            connect(tw, &QTabWidget::currentChanged, this, [this, ep, &tc](int i) {
                if (ep->tabClickPending == i) {
                    ep->tabClickPending = -1;
                    return;
                }
                TabItem* item = tabAt(*ep, i);
                if (!item || item == tc.activeTab()) return;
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
            connect(static_cast<QAbstractButton*>(e.w), &QAbstractButton::clicked, this, [this, ep, &cc] {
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
// Enter and the steps (arrow keys, page keys, the wheel, the arrow buttons)
// act on a number field's value: what was typed is taken first.
bool takesTypedNumber(QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            switch (static_cast<QKeyEvent*>(event)->key()) {
                case Qt::Key_Return:
                case Qt::Key_Enter:
                case Qt::Key_Up:
                case Qt::Key_Down:
                case Qt::Key_PageUp:
                case Qt::Key_PageDown:
                    return true;
                default:
                    return false;
            }
        case QEvent::MouseButtonPress:
        case QEvent::Wheel:
            return true;
        default:
            return false;
    }
}

// Focus that moves to a popup, a message box or another application is no
// departure from the field.
bool leavesField(QEvent* event) {
    const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
    return r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason;
}
}  // namespace

bool Binding::moveInRadioGroup(Entry& e, int step) {
    auto& rb = static_cast<RadioButton&>(*e.c);
    if (rb.groupName().empty()) return false;
    std::vector<Entry*> group;
    for (auto& other : entries_) {
        if (other->c->kind() != Kind::RadioButton || !other->w) continue;
        if (static_cast<RadioButton&>(*other->c).groupName() != rb.groupName()) continue;
        if (other.get() == &e || (other->w->isVisible() && other->w->isEnabled())) group.push_back(other.get());
    }
    if (group.size() < 2) return false;
    const auto at = std::find(group.begin(), group.end(), &e) - group.begin();
    const auto n = static_cast<std::ptrdiff_t>(group.size());
    Entry* next = group[static_cast<size_t>(((at + step) % n + n) % n)];
    auto& target = static_cast<RadioButton&>(*next->c);
    next->w->setFocus(Qt::TabFocusReason);
    user(*next, [&target] { target.setChecked(true); });
    return true;
}

bool Binding::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::UpdateRequest) {
        beforeRepaint();
        // The 3D views this repaint will draw are drawn on other threads
        // while the rest of the window paints; the repaint runs here so that
        // its end collects them.
        bool drawing = false;
        for (SurfaceView* v : surfaces_) drawing = v->startDrawing() || drawing;
        // (Drawings begun ahead count too: startDrawing keeps them.)
        if (!drawing) return false;
        static_cast<QObject&>(window_).event(event);
        for (SurfaceView* v : surfaces_) v->finishDrawing();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter that no field took, on a form: its default button.
        auto* root = qobject_cast<QWidget*>(watched);
        if (enter && root && std::find(formRoots_.begin(), formRoots_.end(), root) != formRoots_.end()) {
            for (QPushButton* b : root->findChildren<QPushButton*>())
                if (b->isDefault() && b->isVisible() && b->isEnabled()) {
                    b->click();
                    return true;
                }
        }
    }
    auto it = byWidget_.find(watched);
    if (it != byWidget_.end()) {
        Entry& e = *it->second;
        if (event->type() == QEvent::KeyPress && e.c->kind() == Kind::RadioButton) {
            const int k = static_cast<QKeyEvent*>(event)->key();
            const int step = (k == Qt::Key_Down || k == Qt::Key_Right) ? 1 : (k == Qt::Key_Up || k == Qt::Key_Left) ? -1 : 0;
            if (step != 0 && moveInRadioGroup(e, step)) return true;
        } else if ((e.c->kind() == Kind::NumberBox || e.c->kind() == Kind::SpinBox) && takesTypedNumber(event)) {
            // The spin box acts on the number typed, not on its own reading.
            takeTypedNumber(e);
        } else if (event->type() == QEvent::MouseButtonPress && e.c->kind() == Kind::Edit) {
            // The field takes the press first (focus, cursor), then the
            // model hears of the click.
            static_cast<QObject*>(e.w)->event(event);
            auto& ed = static_cast<Edit&>(*e.c);
            user(e, [&ed] { ed.click(); });
            return true;
        } else if (event->type() == QEvent::Show && e.stale) {
            markDirty(e);
        } else if (event->type() == QEvent::Resize && e.c->kind() == Kind::ListBox) {
            showColumns(e);
        } else if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) &&
                   e.c->kind() == Kind::ComboBox) {
            pickerFocusEvent(e, event);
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
            takeTypedNumber(e);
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
    scheduleFlush();
}

// ------------------------------------------------------------ repaint pace

// A handler that runs long lets events run between its steps (a calculation
// after every trial): its changes reach the widgets once it has run a
// moment (`kFirstStepMs`: an action done sooner shows only its result), then
// at most once per screen frame, the last of them when the handler ends.
// Outside a handler every turn of the event loop repaints what changed.
void Binding::scheduleFlush() {
    if (!refreshTimer_->isActive()) refreshTimer_->start(0);
}

void Binding::flushFromTimer() {
    if (inHandler()) {
        qint64 wait = 0;
        if (g_actionStarted.isValid() && g_actionStarted.elapsed() < kFirstStepMs)
            wait = kFirstStepMs - g_actionStarted.elapsed();
        if (lastFlush_.isValid() && lastFlush_.elapsed() < kFrameMs)
            wait = std::max(wait, kFrameMs - lastFlush_.elapsed());
        if (wait > 0) {
            refreshTimer_->start(static_cast<int>(wait));
            return;
        }
    }
    // The 3D views this flush will leave on screen out of date start
    // drawing now, while the widgets change and the page is laid out; the
    // repaint then follows at once, before any other event, and takes the
    // pictures.
    bool ahead = false;
    for (SurfaceView* v : surfaces_) {
        v->startDrawingAhead(willShow(v));
        ahead = ahead || v->isDrawing();
    }
    flush();
    if (!ahead) return;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::sendPostedEvents(&window_, QEvent::UpdateRequest);
    for (SurfaceView* v : surfaces_) v->finishDrawing();
}

// Whether the view will be on screen once the window has caught up with the
// model: the window is shown, the view's control and every container up to
// the window are visible, and each page among them is its tab control's
// active page.
bool Binding::willShow(const SurfaceView* v) const {
    const auto it = byWidget_.find(v);
    if (it == byWidget_.end() || !window_.isVisible() || window_.isMinimized()) return false;
    for (const Control* c = it->second->c; c; c = c->parent()) {
        if (!c->isVisible()) return false;
        if (c->kind() == Kind::TabItem && static_cast<const TabItem*>(c)->owner().activeTab() != c) return false;
    }
    return stack_->currentIndex() == 0;
}

void Binding::actionEnded() {
    // The user's action is over: what it changed shows at the next turn.
    if (!inHandler() && !dirty_.empty()) refreshTimer_->start(0);
}

// A repaint of the window asked for while a handler ran (its changes
// shown between two steps) comes before the flush of what the handler
// changed last: that repaint would show a state already replaced, and the
// flush would repaint the window again a moment later (the load view then
// waiting a frame). The flush goes first, with the layouts it changes, so
// that one repaint shows the latest state.
void Binding::beforeRepaint() {
    if (inHandler() || refreshing_ || dirty_.empty()) return;
    flush();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void Binding::flush() {
    if (refreshing_) return;
    refreshing_ = true;
    lastFlush_.start();
    // Showing a widget lays its page out at once, so a 3D view may pass
    // through sizes on the way to its last: the surface learns only that.
    SurfaceView::holdSizes(true);
    orderVisibilityChanges();
    // Repaints never call the model, but keep reading the list by index in
    // case a widget's own reaction adds to it.
    for (size_t i = 0; i < dirty_.size(); ++i) {
        Entry* e = dirty_[i];
        e->dirty = false;
        refresh(*e);
    }
    dirty_.clear();
    showFollowingContainers();
    SurfaceView::holdSizes(false);
    for (SurfaceView* v : surfaces_) v->releaseSize();
    refreshing_ = false;
    applyFocusRequest();
}

// Widgets going out of sight are hidden outer ones first, and those coming
// into sight are shown inner ones first: hiding or showing a widget inside a
// container that is (already, or still) out of sight costs next to nothing,
// where inside a visible container it lays the container out and repaints
// it. Everything else keeps its order, between the two.
void Binding::orderVisibilityChanges() {
    struct Item {
        Entry* e;
        int group;  // 0 hides, 1 the rest, 2 shows
        int depth;  // the order within the group
    };
    auto depthOf = [](const QWidget* w) {
        int d = 0;
        for (; w; w = w->parentWidget()) ++d;
        return d;
    };
    std::vector<Item> items;
    items.reserve(dirty_.size());
    bool any = false;
    for (Entry* e : dirty_) {
        Item item{e, 1, 0};
        const Kind k = e->c->kind();
        if (e->w && k != Kind::Window && k != Kind::Timer && k != Kind::TabItem) {
            const bool shown = !e->w->isHidden(), wanted = e->c->isVisible();
            if (shown && !wanted) item = {e, 0, depthOf(e->w)};
            if (!shown && wanted) item = {e, 2, -depthOf(e->w)};
            any = any || item.group != 1;
        }
        items.push_back(item);
    }
    if (!any) return;
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.group != b.group ? a.group < b.group : a.depth < b.depth;
    });
    for (size_t i = 0; i < items.size(); ++i) dirty_[i] = items[i].e;
}

void Binding::showFollowingContainers() {
    if (!followersFound_) {
        followersFound_ = true;
        for (QWidget* root : formRoots_)
            for (QWidget* w : root->findChildren<QWidget*>()) {
                if (w->property("followsChildren").toBool()) followers_.push_back(w);
                if (w->property("yieldsTo").isValid()) yielders_.push_back(w);
            }
    }
    // Before the containers that follow them: a yielding panel hidden here
    // may leave its container empty.
    for (QWidget* w : yielders_) {
        const auto it = byWidget_.find(w);
        if (it == byWidget_.end()) continue;
        const bool wanted = it->second->c->isVisible() && !yieldsPlace(w);
        if (w->isHidden() == wanted) w->setVisible(wanted);
    }
    // Inner containers first: findChildren lists a container before its own.
    for (auto it = followers_.rbegin(); it != followers_.rend(); ++it) {
        QWidget* w = *it;
        bool any = false;
        for (QObject* o : w->children())
            if (auto* child = qobject_cast<QWidget*>(o); child && !child->isHidden()) any = true;
        if (w->isHidden() == any) w->setVisible(any);
    }
}

bool Binding::yieldsPlace(const QWidget* w) const {
    const QVariant names = w->property("yieldsTo");
    if (!names.isValid()) return false;
    for (const QString& name : names.toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const Control* c = reg_.find(name.trimmed().toStdString()); c && c->isVisible()) return true;
    return false;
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
    e.w->setVisible(c.isVisible() && !yieldsPlace(e.w));
    if (auto it = captions_.find(e.w); it != captions_.end())
        for (QWidget* label : it->second) {
            label->setVisible(c.isVisible());
            label->setEnabled(c.isEnabled());
        }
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
            auto* b = static_cast<QAbstractButton*>(e.w);
            if (const QString text = qs(c.text()); b->text() != text) b->setText(text);
            const auto icon = c.text().empty() ? iconForStyle(c.styleLookup()) : QStyle::SP_CustomBase;
            // A new icon lays the button out again: only when it changes.
            if (e.shownIcon != int(icon)) {
                e.shownIcon = int(icon);
                b->setIcon(icon == QStyle::SP_CustomBase ? QIcon() : b->style()->standardIcon(icon));
            }
            break;
        }
        case Kind::SpeedButton: {
            auto* b = static_cast<QAbstractButton*>(e.w);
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
            std::vector<int> order = columnOrder(m.count(), m.columns());
            if (lw->count() != m.count() || order != e.listItemOfRow) {
                while (lw->count() > m.count()) delete lw->takeItem(lw->count() - 1);
                while (lw->count() < m.count()) lw->addItem(QString());
                e.shownList.assign(items.size(), ListItem{"\n", false});  // forces every row below
                e.listRowOfItem.assign(order.size(), -1);
                for (size_t row = 0; row < order.size(); ++row) e.listRowOfItem[order[row]] = static_cast<int>(row);
                e.listItemOfRow = std::move(order);
            }
            for (int row = 0; row < m.count(); ++row) {
                const ListItem& want = items[e.itemAt(row)];
                ListItem& shown = e.shownList[row];
                if (shown.text == want.text && shown.checked == want.checked && e.shownChecks == checks) continue;
                QListWidgetItem* it = lw->item(row);
                it->setText(qs(want.text));
                Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
                if (checks) flags |= Qt::ItemIsUserCheckable;
                it->setFlags(flags);
                if (checks)
                    it->setCheckState(want.checked ? Qt::Checked : Qt::Unchecked);
                else
                    it->setData(Qt::CheckStateRole, QVariant());
                shown = want;
            }
            e.shownChecks = checks;
            showColumns(e);
            const int current = e.rowOf(m.itemIndex());
            if (current < 0) {
                lw->clearSelection();
                lw->setCurrentRow(-1);
            } else if (lw->currentRow() != current || !lw->item(current)->isSelected()) {
                lw->setCurrentRow(current);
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
            // A form may ask for centred cells and blue text in some
            // columns (property "blueColumns": "3,4"); all others are black.
            const QVariant blueProp = tw->property("blueColumns");
            std::vector<bool> blue(static_cast<size_t>(cols), false);
            if (blueProp.isValid())
                for (const QString& part : blueProp.toString().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                    bool ok = false;
                    const int col = part.trimmed().toInt(&ok);
                    if (ok && col >= 0 && col < cols) blue[static_cast<size_t>(col)] = true;
                }
            auto look = [&](QTableWidgetItem* item, int col) {
                if (!blueProp.isValid()) return;
                item->setTextAlignment(Qt::AlignCenter);
                item->setForeground(QColor::fromRgba(blue[static_cast<size_t>(col)] ? 0xFF0000FFu : 0xFF000000u));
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
                        look(item, col);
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
            fitColumnsToText(e);
            tw->setEditTriggers(g.editable() ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                                   QAbstractItemView::AnyKeyPressed
                                             : QAbstractItemView::NoEditTriggers);
            if (g.row() >= 0 && g.row() < rows) {
                const int col = std::clamp(g.col(), 0, std::max(0, cols - 1));
                // The model's row is marked on screen, also when the rows
                // were written anew under an unchanged current cell.
                if (tw->currentRow() != g.row() || tw->currentColumn() != col ||
                    !tw->selectionModel()->isRowSelected(g.row(), QModelIndex()))
                    tw->setCurrentCell(g.row(), col);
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
            // Pages are matched by widget: a form may order its tabs freely.
            for (TabItem* tab : tc.tabs()) {
                Entry* te = entryOf(tab);
                const int i = te ? tw->indexOf(te->w) : -1;
                if (i < 0) continue;
                // Each of these lays the tab bar out again, even unchanged.
                if (const QString text = qs(tab->text()); tw->tabText(i) != text) tw->setTabText(i, text);
                if (tw->isTabVisible(i) != tab->isVisible()) tw->setTabVisible(i, tab->isVisible());
                if (tw->isTabEnabled(i) != tab->isEnabled()) tw->setTabEnabled(i, tab->isEnabled());
            }
            if (TabItem* active = tc.activeTab()) {
                Entry* te = entryOf(active);
                const int i = te ? tw->indexOf(te->w) : -1;
                if (i >= 0) tw->setCurrentIndex(i);
            }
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
            e.surface->refresh();
            break;
        case Kind::ColorButton:
        case Kind::ColorList: {
            const QColor col = QColor::fromRgba(static_cast<ColorControl&>(c).color());
            auto* b = static_cast<QAbstractButton*>(e.w);
            b->setStyleSheet(QString("background-color: %1;").arg(col.name(QColor::HexArgb)));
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

// ------------------------------------------------------------ focus and columns

void Binding::applyFocusRequest() {
    Control* c = reg_.takeFocusRequest();
    Entry* e = entryOf(c);
    if (!e || !e->w || e->w == &window_) return;
    // A hidden field takes the focus once it shows.
    e->w->setFocus(Qt::OtherFocusReason);
}

void Binding::pickerFocusEvent(Entry& e, QEvent* event) {
    // A popup of the picker itself, a message box or another application
    // neither enters nor leaves it.
    const Qt::FocusReason r = static_cast<QFocusEvent*>(event)->reason();
    if (r == Qt::PopupFocusReason || r == Qt::ActiveWindowFocusReason) return;
    auto& cb = static_cast<ComboBox&>(*e.c);
    if (event->type() == QEvent::FocusIn)
        user(e, [&cb] { cb.enter(); }, Typing::Ignore);
    else
        user(e, [&cb] { cb.exit(); }, Typing::Ignore);
}

// One column: a plain list. Several: the widget lays its rows out left to
// right in cells of an equal share of the width, as many to a line as there
// are columns, and its rows hold the items so that they read top to bottom,
// column by column (see columnOrder).
void Binding::showColumns(Entry& e) {
    auto* lw = static_cast<QListWidget*>(e.w);
    const int columns = static_cast<ListBox&>(*e.c).columns();
    if (columns <= 1) {
        if (!lw->isWrapping() && lw->flow() == QListView::TopToBottom) return;
        lw->setFlow(QListView::TopToBottom);
        lw->setWrapping(false);
        lw->setResizeMode(QListView::Fixed);
        lw->setGridSize(QSize());
        for (int row = 0; row < lw->count(); ++row) lw->item(row)->setSizeHint(QSize());
        return;
    }
    // The list lays its lines out in its width less a vertical scroll bar,
    // shown or not, so that the bar's coming never moves an item to
    // another line; a line takes cells while they end before its last pixel.
    int width = lw->maximumViewportSize().width() - 1;
    if (lw->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOn &&
        !lw->style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarOverlap, nullptr, lw->verticalScrollBar()))
        width -= lw->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lw->verticalScrollBar());
    const int rowHeight = std::max(lw->fontMetrics().height() + 4, lw->count() > 0 ? lw->sizeHintForRow(0) : 0);
    const QSize cell(std::max(1, width / columns), rowHeight);
    // Each of these lays every item out again, also when nothing changes.
    if (lw->flow() != QListView::LeftToRight) lw->setFlow(QListView::LeftToRight);
    if (!lw->isWrapping()) lw->setWrapping(true);
    if (lw->resizeMode() != QListView::Adjust) lw->setResizeMode(QListView::Adjust);
    if (lw->gridSize() != cell) lw->setGridSize(cell);
    // Each item fills its cell: a column's names line up under one another
    // and a long name ends with "..." at its column's edge.
    for (int row = 0; row < lw->count(); ++row)
        if (lw->item(row)->sizeHint() != cell) lw->item(row)->setSizeHint(cell);
}

// A column of the form's list "fitColumns" is as wide as the model says, or
// as its longest cell with the item's margins when that is wider.
void Binding::fitColumnsToText(Entry& e) {
    auto* tw = static_cast<QTableWidget*>(e.w);
    const QVariant prop = tw->property("fitColumns");
    if (!prop.isValid()) return;
    auto& g = static_cast<StringGrid&>(*e.c);
    const QFontMetrics fm(tw->font());
    const int margin = 2 * (tw->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tw) + 1);
    for (const QString& part : prop.toString().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int col = part.trimmed().toInt(&ok);
        if (!ok || col < 0 || col >= g.colCount()) continue;
        int width = std::max(8, toInt(g.column(col).width));
        // The caption too, and a few pixels of slack: text that fills its
        // cell to the pixel wraps onto a second line.
        const QHeaderView* header = tw->horizontalHeader();
        if (const QTableWidgetItem* h = tw->horizontalHeaderItem(col))
            width = std::max(width, header->fontMetrics().horizontalAdvance(h->text()) +
                                        2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 6);
        for (int row = 0; row < tw->rowCount(); ++row)
            if (const QTableWidgetItem* item = tw->item(row, col))
                width = std::max(width, fm.horizontalAdvance(item->text()) + margin + 6);
        if (tw->columnWidth(col) != width) tw->setColumnWidth(col, width);
    }
}

}  // namespace tov::gui
