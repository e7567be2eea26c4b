/*
 * Keeps two lists of messages, errors and warnings, each shown in its own tree under a tab that
 * gives the count. A tree row carries the index of its message, which links picks, focus and
 * copying to the stored entry. Both sides run through the same Add, Clear and Show code, with Side
 * choosing the tree, list, icon and event. The tabs ask the frame for caption, weight and icon
 * when they are measured or painted, so a change of state has to be followed by RefreshTabs.
 * Refills and analyses are bracketed by Begin and End calls.
 */
#include "firewall/modules/frames/src/FrRulesDiagnostic.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Holds a row's index into errors_ or warnings_, or -1 for the placeholder row that stands in an
// empty list.
constexpr int kMessageRole = Qt::UserRole;

// The frame's icons: 0 error, 1 nothing to report, 2 warning, 3 the
// background of the busy animation; frames 0 to 3 of the animation itself.
QPixmap MainImage(int index)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (index) {
    case 0:
        painter.setPen(QColor(0x9B1C1C));
        painter.setBrush(QColor(0xE53935));
        painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        painter.setPen(QPen(Qt::white, 2));
        painter.drawLine(5, 5, 11, 11);
        painter.drawLine(11, 5, 5, 11);
        break;
    case 1:
        painter.setPen(QPen(QColor(0x2E7D32), 2.2));
        painter.drawPolyline(QPolygonF({ QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4) }));
        break;
    case 2:
        painter.setPen(QColor(0x9A6B00));
        painter.setBrush(QColor(0xFFC107));
        painter.drawPolygon(QPolygonF({ QPointF(8, 1.5), QPointF(15, 14.5), QPointF(1, 14.5) }));
        painter.setPen(QPen(Qt::black, 1.6));
        painter.drawLine(QPointF(8, 6), QPointF(8, 10));
        painter.drawPoint(QPointF(8, 12.5));
        break;
    case 3:
        painter.setPen(QColor(0xB0B0B0));
        painter.setBrush(QColor(0xF0F0F0));
        painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        break;
    default:
        break;
    }
    return pixmap;
}

QPixmap WorkingImage(int frame)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x1E88E5), 2.5));
    // Qt counts angles in sixteenths of a degree, counterclockwise from three o'clock. Frame 0
    // starts at 90 degrees (the top), frame 1 at 0 (the right), frame 2 at -90 (the bottom), so
    // the 120-degree arc turns clockwise.
    painter.drawArc(QRectF(3, 3, 10, 10), (90 - frame * 90) * 16, -120 * 16);
    return pixmap;
}

std::string Message(int number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

// The tab set along the bottom: captions, icons and type as the frame decides.
class TDiagnosticTabs : public QTabBar {
public:
    std::function<QString(int)> Caption;
    std::function<bool(int)> Bold;
    // The icon of a tab, null for none.
    std::function<QPixmap(int)> Icon;

    using QTabBar::QTabBar;

protected:
    // Used for measuring as well as painting, so that a bold caption gets the room it needs.
    QFont TabFont(int tab) const
    {
        QFont font = this->font();
        font.setBold(Bold && Bold(tab));
        return font;
    }
    QSize tabSizeHint(int tab) const override
    {
        const bool icon = Icon && !Icon(tab).isNull();
        // Must agree with paintEvent, which starts the text 4 pixels in, or 22 after an icon. A
        // 50-pixel caption gives a tab of 58 pixels without an icon and 78 with one.
        const int width = (icon ? 16 : 0) + QFontMetrics(TabFont(tab)).horizontalAdvance(Caption ? Caption(tab) : QString());
        return QSize(width + (icon ? 12 : 8), 21);
    }
    // Replaces the base class's painting altogether; the caption drawn comes from the callback and
    // not from tabText.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        for (int tab = 0; tab < count(); ++tab) {
            const QRect area = tabRect(tab);
            painter.fillRect(area, tab == currentIndex() ? palette().base() : palette().button());
            painter.setPen(palette().mid().color());
            painter.drawRect(area.adjusted(0, 0, -1, -1));
            int left = area.left() + 4;
            const QPixmap icon = Icon ? Icon(tab) : QPixmap();
            if (!icon.isNull()) {
                painter.drawPixmap(left, area.top() + 2, icon);
                left += 18;
            }
            painter.setFont(TabFont(tab));
            painter.setPen(palette().text().color());
            painter.drawText(QRect(left, area.top() + 2, area.right() - left, area.height() - 2),
                Qt::AlignLeft | Qt::AlignVCenter, Caption ? Caption(tab) : QString());
        }
    }
};

} // namespace

TfrmRulesDiagnostic::TfrmRulesDiagnostic(QWidget* parent)
    : QWidget(parent)
    , tsMain(new TDiagnosticTabs(this))
    , pcMain(new QStackedWidget(this))
    , tsErrors(new QWidget(pcMain))
    , tsWarnings(new QWidget(pcMain))
    , TreeErrors(new QTreeWidget(tsErrors))
    , TreeWarnings(new QTreeWidget(tsWarnings))
    , PopupMenu(new QMenu(this))
    , TimerWorking(new QTimer(this))
{
    setObjectName("frmRulesDiagnostic");
    resize(314, 244);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pcMain, 1);
    layout->addWidget(tsMain);
    tsMain->setObjectName("tsMain");
    tsMain->setShape(QTabBar::RoundedSouth);
    tsMain->setDrawBase(false);
    tsMain->setExpanding(false);
    pcMain->setObjectName("pcMain");
    tsErrors->setObjectName("tsErrors");
    tsWarnings->setObjectName("tsWarnings");
    for (auto [page, tree, name] : { std::tuple(tsErrors, TreeErrors, "TreeErrors"),
             std::tuple(tsWarnings, TreeWarnings, "TreeWarnings") }) {
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        pageLayout->addWidget(tree);
        pcMain->addWidget(page);
        tree->setObjectName(name);
        tree->setHeaderHidden(true);
        tree->setRootIsDecorated(false);
        tree->setColumnCount(1);
        tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
        tree->setContextMenuPolicy(Qt::CustomContextMenu);
        tree->installEventFilter(this);
        // The init-capture copies the pointer out of the structured binding, which a plain capture
        // does not allow before C++20.
        connect(tree, &QWidget::customContextMenuRequested, this,
            [this, tree = tree](const QPoint& point) { PopupMenu->popup(tree->viewport()->mapToGlobal(point)); });
        const bool errors = tree == TreeErrors;
        connect(tree, &QTreeWidget::currentItemChanged, this, [this, errors](QTreeWidgetItem* current) {
            // There is no current row when the tree loses its last one, and the placeholder
            // carries -1; neither counts as a pick.
            if (!current || current->data(0, kMessageRole).toInt() < 0)
                return;
            // A reference to the member, read at the time of the pick, so the owner may install
            // its handler after construction.
            std::function<void(QObject*)>& event = errors ? OnErrorSelected : OnWarningSelected;
            if (event)
                event(this);
        });
    }
    // The cast holds because the initialiser list creates tsMain as a TDiagnosticTabs. The
    // callbacks are set before the tabs are added, so the first measurement already uses them.
    auto* tabs = static_cast<TDiagnosticTabs*>(tsMain);
    tabs->Caption = [this](int tab) { return TabCaption(tab); };
    tabs->Bold = [this](int tab) { return tab == 0 ? HasErrors() : tab == 1 && HasWarnings() && !analysing_; };
    tabs->Icon = [this](int tab) {
        if (tab == 0)
            return HasErrors() ? MainImage(0) : QPixmap();
        if (tab != 1)
            return QPixmap();
        // While an analysis runs the spinner takes precedence over the warning icon, even when
        // warnings are listed.
        if (analysing_) {
            QPixmap busy = MainImage(3);
            QPainter(&busy).drawPixmap(0, 0, WorkingImage(frame_));
            return busy;
        }
        return HasWarnings() ? MainImage(2) : QPixmap();
    };
    tsMain->addTab("Errors");
    tsMain->addTab("Warnings");
    connect(tsMain, &QTabBar::currentChanged, this, [this](int tab) { pcMain->setCurrentIndex(tab); });
    tsMain->setCurrentIndex(0);

    QAction* copy = PopupMenu->addAction("Copy");
    copy->setObjectName("miCopy");
    connect(copy, &QAction::triggered, this, [this] { CopySelected(); });
    QAction* copyAll = PopupMenu->addAction("Copy All");
    copyAll->setObjectName("miCopyAll");
    connect(copyAll, &QAction::triggered, this, [this] { CopyAll(); });
    TimerWorking->setObjectName("TimerWorking");
    TimerWorking->setInterval(100);
    connect(TimerWorking, &QTimer::timeout, this, [this] {
        RefreshTabs();
        // Runs 0, 1, 2, 3 and back to 0; at 100 ms a step, one turn takes 400 ms.
        frame_ = (frame_ + 1) % 4;
    });
    // Gives both trees their placeholder row, so an unused frame reads as having nothing to
    // report.
    ClearAll();
}

TfrmRulesDiagnostic::TSide TfrmRulesDiagnostic::Side(bool errors)
{
    return errors ? TSide { TreeErrors, &errors_, 0, &OnErrorSelected }
                  : TSide { TreeWarnings, &warnings_, 2, &OnWarningSelected };
}

void TfrmRulesDiagnostic::Add(bool errors, const std::string& text, int ruleNumber, int column)
{
    const TSide side = Side(errors);
    // The first real message displaces the placeholder, recognised by its negative index.
    if (side.tree->topLevelItemCount() == 0 || side.tree->topLevelItem(0)->data(0, kMessageRole).toInt() < 0)
        side.tree->clear();
    // The message is stored before its row exists, so the row's index is valid from the start: the
    // third message gets index 2. Rows and list keep the same order.
    side.list->push_back({ text, ruleNumber, column });
    auto* row = new QTreeWidgetItem(side.tree);
    row->setData(0, kMessageRole, int(side.list->size()) - 1);
    // The rule number is put in front for display alone; the stored text stays bare, and that is
    // what copying uses.
    row->setText(0, AnsiToQString("[" + std::to_string(ruleNumber) + "] " + text));
    row->setIcon(0, MainImage(side.messageIcon));
    if (tabRefreshEnabled_)
        RefreshTabs();
}

void TfrmRulesDiagnostic::AddError(const std::string& text, int ruleNumber, int column)
{
    Add(true, text, ruleNumber, column);
}

void TfrmRulesDiagnostic::AddWarning(const std::string& text, int ruleNumber, int column)
{
    Add(false, text, ruleNumber, column);
}

void TfrmRulesDiagnostic::Clear(bool errors)
{
    const TSide side = Side(errors);
    {
        // Emptying the tree raises no pick.
        const QSignalBlocker blocker(side.tree);
        side.tree->clear();
    }
    // The list is emptied after the tree, so no row is left pointing at a message that is gone.
    side.list->clear();
    if (tabRefreshEnabled_)
        RefreshTabs();
    auto* placeholder = new QTreeWidgetItem(side.tree);
    // The -1 keeps this row out of picks, out of Focused and out of copied text.
    placeholder->setData(0, kMessageRole, -1);
    placeholder->setText(0, AnsiToQString(Message(1996)));
    placeholder->setIcon(0, MainImage(1));
}

void TfrmRulesDiagnostic::ClearErrors()
{
    Clear(true);
}

void TfrmRulesDiagnostic::ClearWarnings()
{
    Clear(false);
}

void TfrmRulesDiagnostic::ClearAll()
{
    Clear(true);
    Clear(false);
}

// Null without a current row or on the placeholder. The pointer leads into the vector, so it is
// good until the next message is added to that side or the side is cleared.
const TDiagnosticMessage* TfrmRulesDiagnostic::Focused(const QTreeWidget* tree) const
{
    const QTreeWidgetItem* row = tree->currentItem();
    const int index = row ? row->data(0, kMessageRole).toInt() : -1;
    const std::vector<TDiagnosticMessage>& list = tree == TreeErrors ? errors_ : warnings_;
    return index >= 0 && size_t(index) < list.size() ? &list[size_t(index)] : nullptr;
}

const TDiagnosticMessage* TfrmRulesDiagnostic::GetFocusedError() const
{
    return Focused(TreeErrors);
}

const TDiagnosticMessage* TfrmRulesDiagnostic::GetFocusedWarning() const
{
    return Focused(TreeWarnings);
}

void TfrmRulesDiagnostic::Show(bool errors)
{
    const TSide side = Side(errors);
    // With nothing to show, the selected tab stays as it is.
    if (side.list->empty())
        return;
    SelectTab(errors ? 0 : 1);
    QTreeWidgetItem* first = side.tree->topLevelItem(0);
    // Making the current row current again raises no currentItemChanged, so the event is called by
    // hand here. In the other case setCurrentItem raises it through the handler connected in the
    // constructor.
    if (side.tree->currentItem() == first) {
        if (*side.event)
            (*side.event)(this);
        return;
    }
    side.tree->clearSelection();
    side.tree->setCurrentItem(first);
}

void TfrmRulesDiagnostic::ShowErrors()
{
    Show(true);
}

void TfrmRulesDiagnostic::ShowWarnings()
{
    Show(false);
}

void TfrmRulesDiagnostic::SelectTab(int tab)
{
    tsMain->setCurrentIndex(tab);
    // Set directly as well, because currentChanged is not emitted when the tab is already the
    // current one. Tab and page numbers match: 0 for errors, 1 for warnings.
    pcMain->setCurrentIndex(tab);
}

void TfrmRulesDiagnostic::SelectErrorsTab()
{
    SelectTab(0);
}

void TfrmRulesDiagnostic::SelectWarningsTab()
{
    SelectTab(1);
}

// Between this and EndRefill, adding and clearing leave the tabs and the trees' painting alone;
// EndRefill then refreshes once with the final counts. A flag and not a counter holds the state,
// so the first EndRefill ends it even after nested calls.
void TfrmRulesDiagnostic::BeginRefill()
{
    tabRefreshEnabled_ = false;
    TreeErrors->setUpdatesEnabled(false);
    TreeWarnings->setUpdatesEnabled(false);
}

void TfrmRulesDiagnostic::EndRefill()
{
    tabRefreshEnabled_ = true;
    TreeErrors->setUpdatesEnabled(true);
    TreeWarnings->setUpdatesEnabled(true);
    RefreshTabs();
}

// Locks the warnings tree while its content is being worked out; the errors stay usable.
// analysing_ must be set before RefreshTabs, since caption, weight and icon all depend on it.
void TfrmRulesDiagnostic::BeginAnalysis()
{
    TreeWarnings->setEnabled(false);
    frame_ = 0;
    analysing_ = true;
    TimerWorking->start();
    RefreshTabs();
}

void TfrmRulesDiagnostic::EndAnalysis()
{
    TimerWorking->stop();
    // Cleared before the refresh, so that the tab goes back to its count and warning icon.
    analysing_ = false;
    RefreshTabs();
    TreeWarnings->setEnabled(true);
}

// The count appears from one message up: three errors give the translated word followed by " (3)",
// none gives the word alone. During an analysis the warnings tab shows another message without a
// count.
QString TfrmRulesDiagnostic::TabCaption(int tab) const
{
    if (tab == 0)
        return AnsiToQString(Message(1994) + (errors_.empty() ? "" : " (" + std::to_string(errors_.size()) + ")"));
    if (tab != 1)
        return {};
    if (analysing_)
        return AnsiToQString(Message(2115));
    return AnsiToQString(Message(1995) + (warnings_.empty() ? "" : " (" + std::to_string(warnings_.size()) + ")"));
}

void TfrmRulesDiagnostic::RefreshTabs()
{
    for (int tab = 0; tab < tsMain->count(); ++tab)
        tsMain->setTabText(tab, TabCaption(tab));
    // Repaints also when the captions are unchanged, as between two steps of the spinner.
    tsMain->update();
}

// Builds a heading and then one line per message in row order, each led in by a carriage return:
// two errors A and B give "# Errors", A, B. Without a matching row the heading stands alone.
QString TfrmRulesDiagnostic::Block(const QTreeWidget* tree, bool selectedOnly) const
{
    const std::vector<TDiagnosticMessage>& list = tree == TreeErrors ? errors_ : warnings_;
    QString text = tree == TreeErrors ? "# Errors" : "# Warnings";
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = tree->topLevelItem(i);
        const int index = row->data(0, kMessageRole).toInt();
        if (index < 0 || (selectedOnly && !row->isSelected()))
            continue;
        text += '\r' + AnsiToQString(list[size_t(index)].Text);
    }
    return text;
}

void TfrmRulesDiagnostic::CopySelected()
{
    // The visible page decides which tree is copied, whichever widget has the focus.
    QApplication::clipboard()->setText(Block(pcMain->currentIndex() == 0 ? TreeErrors : TreeWarnings, true));
}

void TfrmRulesDiagnostic::CopyAll()
{
    // The two carriage returns leave a blank line between the blocks; both headings appear even
    // when a list is empty.
    QApplication::clipboard()->setText(Block(TreeErrors, false) + "\r\r" + Block(TreeWarnings, false));
}

bool TfrmRulesDiagnostic::eventFilter(QObject* object, QEvent* event)
{
    if ((object == TreeErrors || object == TreeWarnings) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The modifiers must be exactly Ctrl, so Ctrl+Shift+C passes on. Returning true keeps the
        // tree from handling the key as well.
        if (key->key() == Qt::Key_C && key->modifiers() == Qt::ControlModifier) {
            CopySelected();
            return true;
        }
    }
    return QWidget::eventFilter(object, event);
}
