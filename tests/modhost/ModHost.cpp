// The test host of the module libraries: it starts an appliance emulator on
// loopback, logs in to it as the console does, calls one named export of a
// module library through its binding and, when asked, saves a picture of the
// window that the export opens (then closes that window).
//
//   modhost --module objectsmod --export HostExists [--object web]
//           [--command-version 9] [--level 3] [--state folder] [--global-mode] [--language file]
//           [--png out.png [--expand] [--size WxH]] [--texts] [--unreached] [--move X,Y,W,H]
//           [--column-width tree.N=W ...]
//           [--inner control] [--press control] [--type text [--type-cells]] [--set edit=text ...]
//           [--setting name=value ...] [--complete-translation file]
//   modhost --library <file in the program folder> --export <name> ...
//
// --level gives the rights asked at the login (hexadecimal); --state gives
// the appliance a state folder of its own (the shipped one
// otherwise); --global-mode starts the modules as a console in global mode does
// (they offer global objects); --object names the object a creation wizard
// edits, the DN of the user ShowUserGroupWizardWithMember shows, or the name of
// the time object CalendarAdd opens with office hours, or with "1" the user
// requests of LaunchRequestList; --expand opens every row of the window's trees before the
// picture, --size gives the window that size first. --language gives the
// program's translation repository the lines of the file ("<key>=<English>"
// then the translation, as a translation file holds them). --texts prints the
// texts of the window that opens, one a line ("window", "text", "hint", "tab",
// "suffix" (a counter's unit), "placeholder" (an empty edit's grey text),
// "column" and "item" lines, the items of a table its rows' first cells and
// those of a list its entries, a
// column's or an item's line ending in " [picture]"
// when it shows one, and the window's place and the columns' widths), then closes
// it; --unreached prints, as "unreached <kind> <where>=<text>" lines, every
// caption the window shows on any of its pages (its title, labels, buttons,
// group titles, tabs, column titles, counters' units and edits' grey texts
// holding a letter) that no translator
// looked up: one that shows no translation side of a pair of the repository
// (a pair without translation shows its English), or that shows the English
// of its own control's pair whose translation differs; --inner opens a dialog of that window first, as a user would, and the
// picture, the texts and the arrangement are the dialog's: the control is a
// button or a menu's action ("frame/button" for one inside a frame of that name)
// that is clicked, "tree.N" for the node N of a tree (in the flat order of the
// "item" lines) or the tab N of a tab bar that is chosen, "tree=text" for its node whose first column
// shows that text (once the controls before it acted), or "tree.N.C" for its cell of column C that is
// double-clicked, several of them joined by ">" acting in turn, and "|" before
// the controls of the dialog that the ones before it opened; --move and --column-width move and size the window and a column of one
// of its trees before it closes, as a user would. --press clicks that button
// of the window (or of the inner dialog) once it settled, instead of closing
// it ("pressed <window>/<button>"; a disabled one is said on standard error and
// the window closed; ">" between buttons of one window clicked in turn; "|" before the button of the window the
// dialog was opened from, clicked once that window is back on top), answers every message box that follows (yes, or OK) and prints it as
// "box <text>", and, once the call returned, prints the lines the appliance
// received from the click (or the typing of --type) on ("sent <line>", secrets masked) and the lines
// of the files uploaded meanwhile ("upload <name>: <line>"), in the bytes
// the appliance received; a window still
// open ten seconds after the click is printed as "open <name>" and closed;
// --type first types that text into every enabled, editable line edit of the
// window that does not hold a path or a spin box's number, letter by letter as
// a user would (the edit's validator and length apply); with --type-cells, into every cell
// of its grids the user can type into instead of the line edits. --set then types its text into
// the edit of that name (a field the window checks by its own rule first).
// --setting writes that value of the suite's settings before the call.
// --complete-translation writes, once the call returned, every pair the
// program's repository holds then into the file as a translation file holds
// them, each text translated ("fr:" before it; before each item of a list);
// with --translated (a run under such a translation), --unreached prints
// every caption that does not show that mark instead: it stayed English. --library calls a procedure without arguments of a plug-in outside the
// bindings (the host's own tests). The options are named apart from those
// that Qt takes for itself (-name, -plugin, ...). It prints "result=<value>" and, for a
// picture, "window <name> <width>x<height>"; exit code 0, 2 for a bad command
// line, 3 when a picture was asked and no window opened, 4 when the login failed.

#include "compo/ZelSessionUi.h"
#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "compo/ZelBindingUi.h"
#include "firewall/modules/src/bind/IAntispam.h"
#include "firewall/modules/src/bind/IAntivirus.h"
#include "firewall/modules/src/bind/IAuth.h"
#include "firewall/modules/src/bind/IAutoUpdate.h"
#include "firewall/modules/src/bind/ICheck.h"
#include "firewall/modules/src/bind/IDHCP.h"
#include "firewall/modules/src/bind/IDNS.h"
#include "firewall/modules/src/bind/IDynaDnS.h"
#include "firewall/modules/src/bind/IFilter.h"
#include "firewall/modules/src/bind/ILdap.h"
#include "firewall/modules/src/bind/INTP.h"
#include "firewall/modules/src/bind/INat.h"
#include "firewall/modules/src/bind/IPKI.h"
#include "firewall/modules/src/bind/IPVM.h"
#include "firewall/modules/src/bind/IQos.h"
#include "firewall/modules/src/bind/IRoute.h"
#include "firewall/modules/src/bind/ISlots.h"
#include "firewall/modules/src/bind/IUrl.h"
#include "firewall/modules/src/bind/IVpn.h"
#include "firewall/modules/src/bind/IXvpn.h"
#include "firewall/modules/src/bind/IZEL.h"
#include "firewall/modules/src/bind/Isnmp.h"
#include "firewall/modules/src/bind/INetwork.h"
#include "firewall/modules/src/network/ONetworkV5_0.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/bind/IProxy.h"
#include "firewall/modules/src/model/OCalendar.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OLdap.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"
#include "tests/appliance/ApplianceEmulator.h"
#include "tests/modhost/SystemModuleCalls.h"
#include "tests/support/Plugin.h"
#include "tests/support/SealibTrust.h"

#include "commonlib/AnsiEdits.h"
#include "commonlib/AnsiField.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/TranslatorRepository.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"
#include "compo/tests/CaptionCheck.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

// Whether the icon shows something: a picture that is not wholly see-through.
bool ShowsPicture(const QIcon& icon)
{
    const QImage picture = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) != 0)
                return true;
    return false;
}

// The texts a user reads on the window.
void PrintTexts(const QWidget& window)
{
    const auto print = [](const char* kind, const QString& where, const QString& text) {
        std::printf("%s %s=%s\n", kind, where.toUtf8().constData(), text.toUtf8().constData());
    };
    print("window", window.objectName(), window.windowTitle());
    print("place", window.objectName(),
          QString("%1,%2,%3,%4").arg(window.x()).arg(window.y()).arg(window.width()).arg(window.height()));
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        if (!name.isEmpty() && !widget->toolTip().isEmpty())
            print("hint", name, widget->toolTip());
        if (const auto* label = qobject_cast<const QLabel*>(widget); label && !name.isEmpty())
            print("text", name, label->text());
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget); button && !name.isEmpty())
            print("text", name, button->text());
        else if (const auto* group = qobject_cast<const QGroupBox*>(widget); group && !name.isEmpty())
            print("text", name, group->title());
        else if (const auto* tabs = qobject_cast<const QTabWidget*>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                print("tab", tabs->widget(i)->objectName(), tabs->tabText(i));
        if (const auto* tree = qobject_cast<const QTreeWidget*>(widget)) {
            for (int i = 0; i < tree->columnCount(); ++i) {
                print("column", name + "." + QString::number(i),
                      tree->headerItem()->text(i) + (ShowsPicture(tree->headerItem()->icon(i)) ? " [picture]" : ""));
                print("width", name + "." + QString::number(i), QString::number(tree->columnWidth(i)));
            }
            int index = 0;
            for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it, ++index) {
                bool picture = false;
                for (int i = 0; i < tree->columnCount(); ++i)
                    picture = picture || ShowsPicture((*it)->icon(i));
                print("item", name + "." + QString::number(index), (*it)->text(0) + (picture ? " [picture]" : ""));
            }
        }
        if (const auto* counter = qobject_cast<const QSpinBox*>(widget); counter && !name.isEmpty()
            && !counter->suffix().isEmpty())
            print("suffix", name, counter->suffix());
        if (const auto* edit = qobject_cast<const QLineEdit*>(widget); edit && !name.isEmpty()
            && !edit->placeholderText().isEmpty())
            print("placeholder", name, edit->placeholderText());
        if (const auto* list = qobject_cast<const QComboBox*>(widget); list && !name.isEmpty())
            for (int i = 0; i < list->count(); ++i)
                print("item", name + "." + QString::number(i), list->itemText(i));
        if (const auto* table = qobject_cast<const QTableWidget*>(widget)) {
            for (int i = 0; i < table->columnCount(); ++i)
                if (const QTableWidgetItem* title = table->horizontalHeaderItem(i))
                    print("column", name + "." + QString::number(i), title->text());
            for (int row = 0; row < table->rowCount(); ++row)
                if (const QTableWidgetItem* cell = table->item(row, 0))
                    print("item", name + "." + QString::number(row), cell->text());
        }
    }
    std::fflush(stdout);
}

// mark: what every translation of the repository holds (--complete-translation
// wrote it), so that a caption without it is English; empty: none.
void PrintUnreached(const QWidget& window, const QString& mark)
{
    for (const QString& line : UnreachedCaptions(window, mark))
        std::printf("unreached %s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// What the user does to the window before it closes: its new place, and
// "<tree>.<column>=<width>" lines.
struct TArrangement {
    QRect Place;
    QStringList ColumnWidths;
};

void Arrange(QWidget& window, const TArrangement& arrangement)
{
    if (arrangement.Place.isValid()) {
        window.move(arrangement.Place.topLeft());
        window.resize(arrangement.Place.size());
    }
    for (const QString& column : arrangement.ColumnWidths) {
        const QStringList parts = column.split(QRegularExpression("[.=]"));
        if (auto* tree = window.findChild<QTreeWidget*>(parts.value(0)); tree && parts.size() == 3)
            tree->setColumnWidth(parts[1].toInt(), parts[2].toInt());
    }
}

// Opens the dialog of the window that the control gives (see --inner): a
// click of the button, or the choice of the tree's node, once the window runs;
// controls joined by ">" act one after the other (a node chosen, then the
// action that works on it); false when the window has no such control.
bool OpenInnerDialog(QWidget& window, const QString& control);

// Chooses the node of the tree whose first column shows the text once the
// steps before it filled the tree (looked for again a tenth of a second
// later, for five seconds at most), then lets the steps after it act.
void ChooseNodeByText(QWidget& window, QTreeView* nodes, const QString& text, const QString& after, int tries)
{
    const QAbstractItemModel* model = nodes->model();
    const QModelIndexList found
        = model && model->rowCount() > 0
              ? model->match(model->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly | Qt::MatchRecursive)
              : QModelIndexList();
    if (found.isEmpty() && tries > 0) {
        QTimer::singleShot(100, nodes, [&window, nodes, text, after, tries] {
            ChooseNodeByText(window, nodes, text, after, tries - 1);
        });
        return;
    }
    if (found.isEmpty()) {
        std::fprintf(stderr, "modhost: %s shows no %s\n", nodes->objectName().toUtf8().constData(),
                     text.toUtf8().constData());
        return;
    }
    nodes->setCurrentIndex(found.front());
    if (!after.isEmpty() && !OpenInnerDialog(window, after))
        std::fprintf(stderr, "modhost: the window has no %s\n", after.toUtf8().constData());
}

bool OpenInnerDialog(QWidget& window, const QString& control)
{
    // "tree=text" (see --inner) holds back the steps after it until it chose its node.
    if (const qsizetype equals = control.indexOf('='); equals > 0) {
        const qsizetype before = control.lastIndexOf('>', equals), after = control.indexOf('>', equals);
        const QString name = control.mid(before + 1, equals - before - 1);
        auto* nodes = window.findChild<QTreeView*>(name);
        if (!nodes || (before >= 0 && !OpenInnerDialog(window, control.left(before))))
            return false;
        const QString text = control.mid(equals + 1, after < 0 ? -1 : after - equals - 1);
        const QString rest = after < 0 ? QString() : control.mid(after + 1);
        QTimer::singleShot(0, nodes, [&window, nodes, text, rest] { ChooseNodeByText(window, nodes, text, rest, 50); });
        return true;
    }
    if (const QStringList steps = control.split('>'); steps.size() > 1)
        return std::all_of(steps.begin(), steps.end(),
                           [&window](const QString& step) { return OpenInnerDialog(window, step); });
    const QStringList tree = control.split('.');
    if (tree.size() == 2)
        if (auto* tabs = window.findChild<QTabBar*>(tree[0])) {
            QTimer::singleShot(0, tabs, [tabs, index = tree[1].toInt()] { tabs->setCurrentIndex(index); });
            return true;
        }
    if (tree.size() == 2 || tree.size() == 3)
        if (auto* nodes = window.findChild<QTreeWidget*>(tree[0])) {
            QTreeWidgetItemIterator it(nodes);
            for (int index = tree[1].toInt(); *it && index > 0; --index)
                ++it;
            if (!*it)
                return false;
            if (tree.size() == 2) {
                QTimer::singleShot(0, nodes, [nodes, node = *it] { nodes->setCurrentItem(node); });
                return true;
            }
            // A double click in the middle of the node's cell of that column,
            // where the cell is once the steps before it acted.
            QTimer::singleShot(0, nodes, [nodes, node = *it, column = tree[2].toInt()] {
                nodes->scrollToItem(node);
                nodes->scrollTo(nodes->indexFromItem(node, column));
                const QPoint point(nodes->header()->sectionViewportPosition(column)
                                       + nodes->header()->sectionSize(column) / 2,
                                   nodes->visualItemRect(node).center().y());
                QMouseEvent click(QEvent::MouseButtonDblClick, point, nodes->viewport()->mapToGlobal(point),
                                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(nodes->viewport(), &click);
            });
            return true;
        }
    const QStringList path = control.split('/');
    QWidget* parent = path.size() == 2 ? window.findChild<QWidget*>(path[0]) : &window;
    if (auto* button = parent ? parent->findChild<QAbstractButton*>(path.back()) : nullptr) {
        // Looked at once the steps before it acted: a disabled button opens nothing.
        QTimer::singleShot(0, button, [button] {
            if (!button->isEnabled())
                std::fprintf(stderr, "modhost: %s is disabled\n", button->objectName().toUtf8().constData());
            button->click();
        });
        return true;
    }
    if (auto* action = parent ? parent->findChild<QAction*>(path.back()) : nullptr) {
        QTimer::singleShot(0, action, [action] { action->trigger(); });
        return true;
    }
    return false;
}

// Saves the first modal window that opens into the file (none: no picture),
// or the dialog that the inner control opens from it, prints its texts when
// asked, arranges it and closes it (and the window it was opened from).
class TWindowPicture : public QObject {
public:
    TWindowPicture(QString file, bool expand, QSize size, bool texts, bool unreached, QString translatedMark,
                   TArrangement arrangement, QString inner, QString press, QString typed,
                   QStringList filled, bool typedInCells, std::function<void()> pressing)
        : file_(std::move(file)), expand_(expand), size_(size), texts_(texts), unreached_(unreached),
          translatedMark_(std::move(translatedMark)), arrangement_(std::move(arrangement)), inner_(std::move(inner)),
          presses_(press.split('|', Qt::SkipEmptyParts)), typed_(std::move(typed)),
          filled_(std::move(filled)), typedInCells_(typedInCells), pressing_(std::move(pressing))
    {
        levels_ = inner_.split('|', Qt::SkipEmptyParts);
        connect(&timer_, &QTimer::timeout, this, [this] { Look(); });
        timer_.start(100);
    }
    bool Taken() const { return taken_; }

private:
    void Look()
    {
        QWidget* window = QApplication::activeModalWidget();
        if (closing_ || clicked_) {
            AnswerAfterPress(window);
            return;
        }
        if (!window || taken_)
            return;
        if (level_ < levels_.size() && window != outer_) {
            if (window != seen_) {
                seen_ = window; // one more round for the window to settle
                return;
            }
            outer_ = window;
            outers_.push_back(window);
            waited_ = 0;
            if (!OpenInnerDialog(*window, levels_[level_++])) {
                std::fprintf(stderr, "modhost: the window has no %s\n", inner_.toUtf8().constData());
                Stop(window);
            }
            return;
        }
        if (window == outer_) {
            // Waiting for the dialog, a few seconds at most.
            if (++waited_ > 50) {
                std::fprintf(stderr, "modhost: no dialog opened from %s\n", inner_.toUtf8().constData());
                Stop(window);
            }
            return;
        }
        if (window != seen_) {
            seen_ = window; // one more round for the layout to settle
            if (expand_)
                for (QTreeView* tree : window->findChildren<QTreeView*>())
                    tree->expandAll();
            if (size_.isValid())
                window->resize(size_);
            return;
        }
        taken_ = true;
        if (presses_.isEmpty())
            timer_.stop();
        if (texts_)
            PrintTexts(*window);
        if (unreached_)
            PrintUnreached(*window, translatedMark_);
        if (!presses_.isEmpty()) {
            // What the appliance receives counts from the first typed letter on,
            // and a box the typing raises is answered (by this timer's next
            // rounds, so the typing runs outside this one): a window may check
            // and send a cell's text as soon as its edit ends.
            pressing_();
            pressed_ = window;
            clicked_ = true;
            QTimer::singleShot(0, window, [this, window] {
                Type(*window);
                Press(*window);
            });
            return;
        }
        if (!file_.isEmpty()) {
            const bool saved = window->grab().save(file_, "PNG");
            std::printf("window %s %dx%d%s\n", window->objectName().toLocal8Bit().constData(), window->width(),
                        window->height(), saved ? "" : " (not saved)");
            std::fflush(stdout);
        }
        Arrange(*window, arrangement_);
        window->close();
        CloseOuters();
    }

    // The windows the dialog was opened from, the nearest first, each once it is on top.
    void CloseOuters()
    {
        if (outers_.empty())
            return;
        closing_ = true;
        timer_.start(100);
    }

    // The text of --type in each line edit the user can type into, in place of
    // its text, letter by letter as a user types it: the edit's validator and
    // length keep what they let through (the first eight letters of an edit
    // of eight); a spin box's edit holds its number, which a text never becomes.
    // With --type-cells, each grid cell the user types into instead, through
    // its editor.
    // Then the text of each --set in its edit.
    void Type(QWidget& window)
    {
        const auto type = [](QLineEdit* edit, const QString& text) {
            edit->selectAll();
            if (text.isEmpty())
                edit->del();
            for (const QChar letter : text)
                edit->insert(letter);
        };
        if (!typed_.isEmpty() && !typedInCells_)
            for (QLineEdit* edit : window.findChildren<QLineEdit*>())
                if (edit->isEnabledTo(&window) && !edit->isReadOnly() && !EditHoldsPath(edit)
                    && !qobject_cast<QAbstractSpinBox*>(edit->parentWidget()))
                    type(edit, typed_);
        for (const QString& fill : filled_) {
            const qsizetype equals = fill.indexOf('=');
            if (auto* edit = window.findChild<QLineEdit*>(fill.left(equals)); edit && equals > 0)
                type(edit, fill.mid(equals + 1));
            else
                std::fprintf(stderr, "modhost: the window has no edit %s\n", fill.toUtf8().constData());
        }
        if (typed_.isEmpty())
            return;
        if (!typedInCells_)
            return;
        for (QAbstractItemView* grid : window.findChildren<QAbstractItemView*>())
            if (grid->isEnabledTo(&window)) {
                // Held over the edits, which may rebuild the grid's rows.
                const QModelIndexList typed = CellsTheUserTypes(grid);
                for (const QPersistentModelIndex& cell : QList<QPersistentModelIndex>(typed.begin(), typed.end()))
                    TypeInCell(*grid, cell, type);
            }
    }

    // Opens the cell's editor as a user does; one holding a line edit gets the
    // text and ends as Return ends it (the grid takes the text), any other
    // closes untouched. A cell that opens no editor is not typed into.
    void TypeInCell(QAbstractItemView& grid, const QPersistentModelIndex& cell,
                    const std::function<void(QLineEdit*, const QString&)>& type)
    {
        if (!cell.isValid())
            return;
        grid.setCurrentIndex(cell);
        grid.edit(cell);
        QWidget* editor = grid.indexWidget(cell);
        if (!editor)
            return;
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (!line)
            line = editor->findChild<QLineEdit*>();
        if (line && !line->isReadOnly()) {
            type(line, typed_);
            QMetaObject::invokeMethod(&grid, "commitData", Q_ARG(QWidget*, editor));
        }
        QMetaObject::invokeMethod(&grid, "closeEditor", Q_ARG(QWidget*, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }

    // Clicks the buttons of the window that --press names next, one after the
    // other (">" between them, each once the one before it acted).
    void Press(QWidget& window)
    {
        steps_ = presses_[pressedCount_++].split('>');
        PressStep(window);
    }

    void PressStep(QWidget& window)
    {
        const QString press = steps_.takeFirst();
        const QStringList path = press.split('/');
        QWidget* parent = path.size() == 2 ? window.findChild<QWidget*>(path[0]) : &window;
        auto* button = parent ? parent->findChild<QAbstractButton*>(path.back()) : nullptr;
        if (!button) {
            std::fprintf(stderr, "modhost: the window has no %s\n", press.toUtf8().constData());
            Stop(&window);
            return;
        }
        // A disabled button does not act: said, not pressed in vain.
        if (!button->isEnabled()) {
            std::fprintf(stderr, "modhost: %s of the window is disabled\n", press.toUtf8().constData());
            Stop(&window);
            return;
        }
        std::printf("pressed %s/%s\n", window.objectName().toUtf8().constData(), press.toUtf8().constData());
        std::fflush(stdout);
        pressed_ = &window;
        clicked_ = true;
        waited_ = 0;
        QTimer::singleShot(0, button, [button] { button->click(); });
    }

    // After the click: the boxes answered, the window closed once it went on
    // too long, and the window it was opened from closed once it is gone.
    void AnswerAfterPress(QWidget* modal)
    {
        if (auto* box = dynamic_cast<TForZelMessageDlg*>(modal)) {
            std::printf("box %s\n", box->LabMessage->toPlainText().replace('\n', ' ').toUtf8().constData());
            std::fflush(stdout);
            QPushButton* answer = box->BitYes->isVisible()    ? box->BitYes
                                  : box->BitYes2->isVisible() ? box->BitYes2
                                                              : box->BitOk;
            QTimer::singleShot(0, answer, [answer] { answer->click(); });
            return;
        }
        if (modal && modal == pressed_) {
            if (!steps_.isEmpty()) {
                PressStep(*modal);
                return;
            }
            if (++waited_ == 100) {
                std::printf("open %s\n", modal->objectName().toUtf8().constData());
                std::fflush(stdout);
                // Closed from the event loop, not from this timer's round: a
                // question the window asks at its close is answered by the
                // rounds that follow.
                QTimer::singleShot(0, modal, [modal] { modal->close(); });
            }
            return;
        }
        if (modal && !outers_.empty() && modal == outers_.back() && pressedCount_ < presses_.size()) {
            // The window the dialog was opened from, back on top: its own button next.
            outers_.pop_back();
            Press(*modal);
            return;
        }
        if (modal && std::find(outers_.begin(), outers_.end(), modal) != outers_.end())
            CloseOuterOnTop(modal);
    }

    // Closes the window on top when it is one the dialog was opened from.
    void CloseOuterOnTop(QWidget* modal)
    {
        const auto outer = std::find(outers_.begin(), outers_.end(), modal);
        if (!modal || outer == outers_.end())
            return;
        outers_.erase(outer);
        if (outers_.empty())
            timer_.stop();
        QTimer::singleShot(0, modal, [modal] { modal->close(); });
    }

    // Ends without a picture: the window closes.
    void Stop(QWidget* window)
    {
        timer_.stop();
        window->close();
        CloseOuters();
    }

    QString file_;
    bool expand_;
    QSize size_;
    bool texts_;
    bool unreached_;
    QString translatedMark_;
    TArrangement arrangement_;
    QString inner_;
    // The buttons --press names: of the window, then of each window it was opened from.
    QStringList presses_;
    // The buttons of the window pressed last still to click.
    QStringList steps_;
    QString typed_;
    // "<edit>=<text>" of --set.
    QStringList filled_;
    bool typedInCells_;
    qsizetype pressedCount_ = 0;
    std::function<void()> pressing_;
    QPointer<QWidget> pressed_;
    bool clicked_ = false;
    QTimer timer_;
    QWidget* seen_ = nullptr;
    // The dialogs to open one from the other ("|" between them), and the windows they were opened from.
    QStringList levels_;
    qsizetype level_ = 0;
    std::vector<QPointer<QWidget>> outers_;
    bool closing_ = false;
    QPointer<QWidget> outer_;
    int waited_ = 0;
    bool taken_ = false;
};

// What the appliance received from the click of --press on.
void PrintSentSince(const appliance::ApplianceEmulator& emulator, size_t commands, size_t uploads)
{
    const std::vector<appliance::ReceivedCommand> received = emulator.commands();
    for (size_t i = commands; i < received.size(); ++i)
        std::printf("sent %s\n", received[i].masked.c_str());
    const std::vector<appliance::UploadedFile> files = emulator.uploads();
    for (size_t i = uploads; i < files.size(); ++i)
        for (const QByteArray& line : QByteArray::fromStdString(files[i].content).split('\n'))
            if (!line.trimmed().isEmpty())
                std::printf("upload %s: %s\n", files[i].name.c_str(), line.trimmed().constData());
}

// Every pair the repository holds, each translated.
bool WriteCompleteTranslation(const QString& file)
{
    const std::string text = CompleteTranslation(*ApplicationRepository()->GetTranslations()->List);
    QFile out(file);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && out.write(text.data(), qint64(text.size())) == qint64(text.size());
}

using TCall = std::function<long(TFirewallSession&, const std::string& name)>;

constexpr const char* kOfficeHours = "08:00-12:00,13:30-18:00;08:00-12:00,13:30-18:00;08:00-12:00,13:30-18:00;"
                                     "08:00-12:00,13:30-18:00;08:00-12:00,13:30-17:00;09:00-12:00;";

// The same at the hour grid's whole hours.
constexpr const char* kWholeHours = "08:00-12:00,14:00-18:00;08:00-12:00,14:00-18:00;08:00-12:00,14:00-18:00;"
                                    "08:00-12:00,14:00-18:00;08:00-12:00,14:00-17:00;09:00-12:00;";

// Where the picture of a preview (a window that is not modal) goes.
QString& PreviewPicture()
{
    static QString file;
    return file;
}

// The exports the host can call, by module and name.
std::optional<TCall> CallOf(const std::string& module, const std::string& exportName)
{
    if (module == "networkmod" && exportName == "NetworkConfigV5")
        // The limits of the appliance's properties, read and set as the console does after its login.
        return [](TFirewallSession& s, const std::string&) {
            if (!s.ReadApplianceProperties())
                return 0L;
            const TApplianceProperties& p = s.Properties;
            s.GetNetworkConfigV5().SetInterfaceCounts(p.Dialup, p.VLAN, p.Loopback, p.Ethernet, p.Serial);
            return long(INetwork::NetworkConfigV5(&s, 0));
        };
    if (module == "networkmod" && exportName == "NetworkConfiguration")
        // The window of the later firmwares, which reads the interfaces itself.
        return [](TFirewallSession& s, const std::string&) { return long(INetwork::NetworkConfiguration(&s)); };
    if (module == "objectsmod") {
        if (exportName == "ObjectDBEditor")
            return [](TFirewallSession& s, const std::string&) {
                // As the console leaves the session once it read the directory settings.
                s.GetLdapInfo().Read = s.GetLdapInfo().Enabled = true;
                return long(IObjectsDB::ObjectDBEditor(&s, nullptr));
            };
        if (exportName == "ConfigCalendars")
            return [](TFirewallSession& s, const std::string&) {
                // As the console leaves the session once it read the directory settings.
                s.GetLdapInfo().Read = s.GetLdapInfo().Enabled = true;
                return long(IObjectsDB::ConfigCalendars(&s, nullptr));
            };
        if (exportName == "CalendarAdd")
            // A time object of that name with office hours, as the edit form opens on it.
            return [](TFirewallSession& s, const std::string& name) {
                TCalendar calendar(name, "", kOfficeHours, "Opening hours of the office");
                return long(IObjectsDB::CalendarAdd(&s, &calendar));
            };
        if (exportName == "ConfigCalendarsV5" || exportName == "CalendarAddV5")
            // Exports outside the binding's list: the library the binding loaded.
            return [exportName](TFirewallSession& s, const std::string& name) -> long {
                IObjectsDB::Binding().EnsureLoaded();
                TestPlugin library("objectsmod.so");
                if (exportName == "ConfigCalendarsV5")
                    return long(library.Get<bool (*)(TFirewallSession*)>("ConfigCalendarsV5")(&s));
                TCalendar calendar(name, "", kWholeHours, "");
                return long(library.Get<bool (*)(TFirewallSession*, TCalendar*)>("CalendarAddV5")(&s, &calendar));
            };
        if (exportName == "ShowCalendarPreview" || exportName == "ShowCalendarPreviewV5")
            // The preview beside a button, saved as the picture, then hidden.
            return [exportName](TFirewallSession&, const std::string&) -> long {
                QWidget window;
                window.setGeometry(400, 400, 300, 80);
                QPushButton anchor("Preview", &window);
                anchor.setGeometry(180, 30, 100, 26);
                window.show();
                const bool v5 = exportName.ends_with("V5");
                TCalendar calendar("workdays", "", v5 ? kWholeHours : kOfficeHours, "");
                if (v5) {
                    IObjectsDB::Binding().EnsureLoaded();
                    TestPlugin library("objectsmod.so");
                    library.Get<void (*)(QWidget*, TCalendar*)>("ShowCalendarPreviewV5")(&anchor, &calendar);
                } else if (!IObjectsDB::ShowCalendarPreview(&anchor, &calendar)) {
                    return -1;
                }
                QApplication::processEvents();
                bool saved = false;
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (top->isVisible() && top->objectName().startsWith("forCalendarPreview")) {
                        saved = PreviewPicture().isEmpty() || top->grab().save(PreviewPicture(), "PNG");
                        std::printf("window %s %dx%d\n", top->objectName().toLocal8Bit().constData(), top->width(),
                                    top->height());
                    }
                if (v5) {
                    TestPlugin library("objectsmod.so");
                    library.Get<void (*)()>("HideCalendarPreviewV5")();
                } else {
                    IObjectsDB::HideCalendarPreview();
                }
                return long(saved);
            };
        if (exportName == "ObjectSelect")
            return [](TFirewallSession& s, const std::string&) {
                // As a rule editor asks: several kinds, "<Any>", "=" and "!=".
                TFWObjectV2Select request(skHosts | skRanges | skNetworks | skGroups, sboMultiSelect | sboOfferAny,
                                          0x3, ssLocal | ssGlobal);
                const bool chosen = IObjectsDB::NObjectsSelect(&s, &request);
                for (TFWObjectV2* object : request.Objects)
                    std::printf("chosen %s\n", object->GetDisplayName().c_str());
                return long(chosen);
            };
        if (exportName == "ObjectEditV5")
            // As the console's objects entry of a firmware-5 appliance: the base read, every page shown.
            return [](TFirewallSession& s, const std::string&) -> long {
                if (!IObjectsDB::ObjectsDBLoadV5(&s, &s.GetObjectConfigV5(), true))
                    return 0;
                return long(IObjectsDB::ObjectEditV5(&s, 1, 1, true, true, true, true, true, true, true, true, true,
                                                     true, true, true));
            };
        if (exportName == "ChooseReactivation")
            // As the objects edition asks once renames reached the rules: the four rule kinds offered, the filter
            // and URL rules changed.
            return [](TFirewallSession&, const std::string&) -> long {
                uint8_t chosen = 0x1 | 0x4;
                const bool ok = IObjectsDB::ChooseReactivation(15, &chosen);
                if (ok)
                    std::printf("chosen %d\n", chosen);
                return long(ok);
            };
        if (exportName == "HostObjectSelectV5" || exportName == "ServiceObjectSelectV5")
            // As the firmware-5 filter rule editor asks for a rule's source or service, on the base the
            // console reads after its login: "<Any>" offered, every operator allowed.
            return [exportName](TFirewallSession& s, const std::string&) -> long {
                if (!IObjectsDB::ObjectsDBLoadV5(&s, &s.GetObjectConfigV5(), true))
                    return 0;
                TFWObjectSelectConfig select;
                select.OfferAny = true;
                select.Options = 3;
                const bool hosts = exportName == "HostObjectSelectV5";
                // Users, hosts, networks and their groups; or services and service groups of UDP and TCP.
                select.Kinds = hosts ? 231 : (1 << 3) | (1 << 8);
                select.Protocols = 3;
                const bool chosen = hosts ? IObjectsDB::HostObjectSelectV5(&s, &select, 1, {})
                                          : IObjectsDB::ServiceObjectSelectV5(&s, &select);
                if (chosen)
                    std::printf("chosen %s@%s%s operator %d\n", select.UserName.c_str(), select.AddressName.c_str(),
                                select.ServiceName.c_str(), select.Operator);
                return long(chosen);
            };
        if (exportName.ends_with("CreationWizardV2"))
            // A name edits that object; none creates one.
            return [exportName](TFirewallSession& s, const std::string& name) -> long {
                IObjectsDB::Binding().EnsureLoaded();
                auto wizard = reinterpret_cast<bool (*)(TFirewallSession*, TFWObjectV2**)>(
                    IObjectsDB::Binding().Proc(exportName));
                if (!wizard)
                    return -1;
                TFWObjectV2* object = name.empty() ? nullptr : s.GetObjectList().FindObjectAnyKind(name);
                const bool ok = wizard(&s, &object);
                if (ok && object)
                    std::printf("object %s\n", object->GetDisplayName().c_str());
                return long(ok);
            };
        if (exportName == "ShowUserGroupWizardWithMember")
            // The user of that DN as the initial member.
            return [](TFirewallSession& s, const std::string& dn) -> long {
                // An export outside the binding's list: the library the binding loaded.
                IObjectsDB::Binding().EnsureLoaded();
                TestPlugin library("objectsmod.so");
                auto wizard = library.Get<bool (*)(TFirewallSession*, TFWObjectV2**, TFWUserV2*)>(
                    "ShowUserGroupWizardWithMember");
                if (!wizard)
                    return -1;
                std::unique_ptr<TFWUserV2> user = s.GetObjectList().GetUsers().UserByDN(dn);
                TFWObjectV2* object = nullptr;
                return long(wizard(&s, &object, user.get()));
            };
        if (exportName.ends_with("Exists"))
            return [exportName](TFirewallSession& s, const std::string& name) -> long {
                IObjectsDB::Binding().EnsureLoaded();
                auto exists = reinterpret_cast<bool (*)(const std::string&, TFirewallSession*)>(
                    IObjectsDB::Binding().Proc(exportName));
                return exists ? long(exists(name, &s)) : -1;
            };
    }
    if (module == "proxymod" && exportName == "HttpProxyConfiguration")
        // As the console calls them: without a profile list; the window's result is dropped.
        return [](TFirewallSession& s, const std::string&) {
            IProxy::HttpProxyConfiguration(&s, nullptr);
            return 1L;
        };
    if (module == "proxymod" && exportName == "LaunchProxyPop3")
        return [](TFirewallSession& s, const std::string&) {
            IProxy::LaunchProxyPop3(&s, nullptr);
            return 1L;
        };
    if (module == "proxymod" && exportName == "LaunchProxySmtp")
        return [](TFirewallSession& s, const std::string&) {
            IProxy::LaunchProxySmtp(&s, nullptr);
            return 1L;
        };
    if (module == "proxymod" && exportName == "ProxyGlobalConfiguration")
        return [](TFirewallSession& s, const std::string&) {
            IProxy::ProxyGlobalConfiguration(&s);
            return 1L;
        };
    if (module == "proxymod" && exportName == "FTPProxyConfiguration")
        return [](TFirewallSession& s, const std::string&) {
            IProxy::FTPProxyConfiguration(&s, nullptr);
            return 1L;
        };
    if (module == "filtermod" && exportName == "EditImplicitRules")
        return [](TFirewallSession& s, const std::string&) { return long(IFilter::EditImplicitRules(&s)); };
    if (module == "filtermod" && exportName == "ManageFilterRules")
        // Slot 1, read from the appliance and not sent.
        return [](TFirewallSession& s, const std::string&) {
            std::string name;
            std::string comment;
            return long(IFilter::ManageFilterRules(&s, &name, &comment, 1, 0, nullptr, 1, 0));
        };
    if (module == "natmod" && exportName == "ManageNatRules")
        // Slot 1, read from the appliance and not sent.
        return [](TFirewallSession& s, const std::string&) {
            std::string name;
            std::string comment;
            return long(INat::ManageNatRules(&s, &name, &comment, 1, 0, nullptr, 1));
        };
    if (module == "urlmod" && exportName == "ManageUrlRules")
        // Slot 1, read from the appliance and not sent.
        return [](TFirewallSession& s, const std::string&) {
            std::string name;
            std::string comment;
            return long(IUrl::ManageUrlRules(&s, &name, &comment, 1, 0, nullptr, 1));
        };
    if (module == "antispammod" && exportName == "AntiSpamConfiguration")
        return [](TFirewallSession& s, const std::string&) { return long(IAntispam::AntiSpamConfiguration(&s)); };
    if (module == "antivirusmod" && exportName == "AVConfig")
        return [](TFirewallSession& s, const std::string&) {
            IAntivirus::AVConfig(&s);
            return 1L;
        };
    if (module == "authmod" && exportName == "LaunchAuthenticationConfiguration")
        // The older appliances' window, outside the binding's wrappers.
        return [](TFirewallSession& s, const std::string&) -> long {
            IAuth::Binding().EnsureLoaded();
            auto launch = reinterpret_cast<bool (*)(TFirewallSession*)>(
                IAuth::Binding().Proc("LaunchAuthenticationConfiguration"));
            return launch ? long(launch(&s)) : -1;
        };
    if (module == "authmod" && exportName == "LaunchAuthConfig")
        return [](TFirewallSession& s, const std::string&) {
            IAuth::LaunchAuthConfig(&s);
            return 1L;
        };
    if (module == "ldapmod" && exportName == "SetupLDAPConfiguration")
        return [](TFirewallSession& s, const std::string&) {
            TFirewallSession* session = &s;
            return long(ILdap::SetupLDAPConfiguration(&session));
        };
    if (module == "pkimod" && exportName == "LaunchPKIConfiguration")
        return [](TFirewallSession& s, const std::string&) { return long(IPKI::LaunchPKIConfiguration(&s)); };
    if (module == "pkimod" && exportName == "LaunchRequestList")
        // "1" names the list of the user requests, anything else that of the certificate requests.
        return [](TFirewallSession& s, const std::string& mode) {
            IPKI::LaunchRequestList(&s, mode == "1" ? 1 : 0);
            return 1L;
        };
    if (module == "vpnmod" && exportName == "PreSharedKeyConfiguration")
        return [](TFirewallSession& s, const std::string&) { return long(IVpn::PreSharedKeyConfiguration(&s)); };
    if (module == "routemod" && exportName == "RouteConfiguration")
        return [](TFirewallSession& s, const std::string&) { return long(IRoute::RouteConfiguration(&s)); };
    if (module == "vpnmod" && exportName == "PPTPConfiguration")
        return [](TFirewallSession& s, const std::string&) { return long(IVpn::PPTPConfiguration(&s)); };
    if (module == "vpnmod" && exportName == "CertificatesConfiguration")
        return [](TFirewallSession& s, const std::string&) { return long(IVpn::CertificatesConfiguration(&s)); };
    if (module == "qosmod" && exportName == "LaunchQosConfiguration")
        return [](TFirewallSession& s, const std::string&) { return long(IQos::LaunchQosConfiguration(&s)); };
    if (module == "ntpmod" && exportName == "LaunchNTPConfiguration")
        return [](TFirewallSession& s, const std::string&) { return long(INTP::LaunchNTPConfiguration(&s)); };
    if (module == "dhcpmod" && exportName == "LaunchDHCPConfiguration")
        return [](TFirewallSession& s, const std::string&) {
            IDHCP::LaunchDHCPConfiguration(&s);
            return 1L;
        };
    if (module == "snmpmod" && exportName == "LaunchSnmpConfiguration")
        return [](TFirewallSession& s, const std::string&) {
            Isnmp::LaunchSnmpConfiguration(&s);
            return 1L;
        };
    if (module == "checkmod" && exportName == "CheckConfiguration")
        // Where the named certificate is used.
        return [](TFirewallSession& s, const std::string& name) {
            return long(
                ICheck::CheckConfiguration(&s, 13, name, "CONFIG CERT CHECK name=" + QuoteCommandField("name", name), false));
        };
    if (module == "antivirusmod" && exportName == "LaunchAntivirusConfiguration")
        // The older engine's window, outside the binding's wrappers.
        return [](TFirewallSession& s, const std::string&) -> long {
            IAntivirus::Binding().EnsureLoaded();
            auto launch = reinterpret_cast<void (*)(TFirewallSession*)>(
                IAntivirus::Binding().Proc("LaunchAntivirusConfiguration"));
            if (!launch)
                return -1;
            launch(&s);
            return 1;
        };
    if (module == "dnsmod" && exportName == "LaunchDNSConfiguration")
        return [](TFirewallSession& s, const std::string&) { return long(IDNS::LaunchDNSConfiguration(&s)); };
    if (module == "autoupdatemod" && exportName == "SetupAutoUpdateConfiguration")
        return [](TFirewallSession& s, const std::string&) {
            return long(IAutoUpdate::SetupAutoUpdateConfiguration(&s));
        };
    if (module == "ddnsmod" && exportName == "LaunchDynaDNSConfig")
        return [](TFirewallSession& s, const std::string&) { return long(IDynaDnS::LaunchDynaDNSConfig(&s)); };
    if (module == "urlmod" && exportName == "UrlGroupsEdit")
        return [](TFirewallSession& s, const std::string&) { return long(IUrl::UrlGroupsEdit(&s)); };
    if (module == "zelmod" && exportName == "LaunchZELConfiguration")
        // The first profile, outside any host control.
        return [](TFirewallSession& s, const std::string&) { return long(IZEL::LaunchZELConfiguration(&s, nullptr, 0)); };
    if (module == "sslvpnmod" && exportName == "XvpnConfiguration")
        return [](TFirewallSession& s, const std::string&) { return long(IXvpn::XvpnConfiguration(&s)); };
    if (module == "vulnmod" && exportName == "PVMConfiguration")
        return [](TFirewallSession& s, const std::string&) { return long(IPVM::PVMConfiguration(&s)); };
    if (module == "slotsmod" && exportName == "SlotScheduler")
        // The schedule of the filter slots.
        return [](TFirewallSession& s, const std::string&) { return long(ISlots::SlotScheduler(&s, 0)); };
    if (module == "slotsmod" && exportName == "SlotManager")
        // The slots of the module named ("vpnmod": the IPsec tunnels), with that module's handler.
        return [](TFirewallSession& s, const std::string& owner) -> long {
            TSlotHandler handler;
            const bool bound = owner == "vpnmod"   ? IVpn::GetSlotHandler(&handler)
                               : owner == "natmod" ? INat::GetSlotHandler(&handler)
                               : owner == "urlmod" ? IUrl::GetSlotHandler(&handler)
                                                   : IFilter::GetSlotHandler(&handler);
            int32_t changed = 0;
            return bound ? long(ISlots::SlotManager(&s, &handler, &changed)) : -1;
        };
    return SystemModuleCallOf(module, exportName);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addOptions({{"module", "module library of a binding", "name"},
                       {"library", "plug-in of the program folder, outside the bindings", "file"},
                       {"export", "export to call", "name"},
                       {"object", "object name handed to an existence export", "name"},
                       {"command-version", "command version of the emulated appliance", "number", "9"},
                       {"level", "rights asked at the login, in hexadecimal", "bits", "3"},
                       {"state", "state folder of the emulated appliance", "folder"},
                       {"global-mode", "the modules started in global mode"},
                       {"png", "picture of the window the export opens", "file"},
                       {"expand", "every row of the window's trees open in the picture"},
                       {"size", "size of the window in the picture", "WxH"},
                       {"language", "translation lines of the program's repository", "file"},
                       {"texts", "the texts of the window that opens"},
                       {"unreached", "the captions of the window that opens that no translator looked up"},
                       {"move", "the window's place before it closes", "X,Y,W,H"},
                       {"column-width", "a column's width before the window closes", "tree.N=W"},
                       {"inner", "a dialog of the window, opened by this control", "control"},
                       {"press", "a button of the window clicked instead of closing it", "control"},
                       {"type", "--press: text typed into the window's line edits first", "text"},
                       {"type-cells", "--type: the text typed into the cells of the window's grids instead"},
                       {"set", "--press: an edit's text typed after --type", "edit=text"},
                       {"setting", "a setting of the suite the window reads", "name=value"},
                       {"complete-translation", "every pair of the repository translated, written there", "file"},
                       {"translated", "--unreached: the repository is a complete translation"}});
    parser.process(application);
    const std::string exportName = parser.value("export").toStdString();
    std::optional<TCall> call;
    std::unique_ptr<TestPlugin> plugin;
    if (parser.isSet("library")) {
        plugin = std::make_unique<TestPlugin>(parser.value("library").toStdString());
        auto proc = plugin->Get<long (*)()>(exportName.c_str());
        call = [proc](TFirewallSession&, const std::string&) { return proc(); };
    } else {
        call = CallOf(parser.value("module").toStdString(), exportName);
    }
    if (!call) {
        std::fprintf(stderr, "modhost: no call for this module and export\n");
        return 2;
    }

    BindingFlag2() = parser.isSet("global-mode");
    for (const QString& setting : parser.values("setting")) {
        const qsizetype equals = setting.indexOf('=');
        try {
            if (equals <= 0)
                throw std::invalid_argument("A setting is name=value");
            TTavrikConfiguration().WriteString(QStringToAnsiField(setting.left(equals), "The setting's name"),
                                               QStringToAnsiField(setting.mid(equals + 1), "The setting's value"));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "modhost: %s: %s\n", e.what(), setting.toUtf8().constData());
            return 2;
        }
    }
    // The program's repository, as the console's: the one the modules' windows translate with.
    TTranslatorRepository repository;
    repository.SaveIfModified = false;
    if (parser.isSet("language")) {
        QFile lines(parser.value("language"));
        if (!lines.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "modhost: no translation file\n");
            return 2;
        }
        repository.GetTranslations()->List->SetTextStr(lines.readAll().toStdString());
    }
    SetApplicationRepository(&repository);
    RebuildTranslationIndex();
    InstallZelBindingUi().SetRepository(&repository);
    InstallZelSessionUi();

    appliance::Config config;
    config.fixtures = appliance::ApplianceEmulator::defaultFixtures();
    config.state = parser.isSet("state") ? parser.value("state").toStdString()
                                         : appliance::ApplianceEmulator::defaultState();
    config.commandVersion = parser.value("command-version").toInt();
    appliance::ApplianceEmulator emulator(config);
    std::string error;
    if (!emulator.start(&error) || !TrustEmulatorInSealib(emulator.ca())) {
        std::fprintf(stderr, "modhost: no appliance: %s\n", error.c_str());
        return 4;
    }
    TTCPClientList clients;
    clients.OnSerialCheck = [](TTcpClientItem*, void*, const std::string&) { return true; };
    clients.OnAcceptVersion = [](TTcpClientItem*, TCommandVersion, bool& accepted) { accepted = true; };
    auto session
        = std::make_unique<TFirewallSession>(&clients, emulator.address(), "admin", "admin", TSessionOptions {});
    session->Port = emulator.port();
    session->RequestedLevel = parser.value("level").toUInt(nullptr, 16);
    if (!session->Connect()) {
        std::fprintf(stderr, "modhost: the login failed\n");
        return 4;
    }

    std::unique_ptr<TWindowPicture> picture;
    // Where the appliance's lines and files stood when --press clicked.
    std::optional<size_t> pressedAt;
    size_t uploadsAt = 0;
    if (exportName.starts_with("ShowCalendarPreview")) {
        PreviewPicture() = parser.value("png");
    } else if (parser.isSet("png") || parser.isSet("texts") || parser.isSet("unreached") || parser.isSet("move")
               || parser.isSet("column-width") || parser.isSet("press")) {
        const QStringList size = parser.value("size").split('x');
        const QStringList place = parser.value("move").split(',');
        TArrangement arrangement{place.size() == 4 ? QRect(place[0].toInt(), place[1].toInt(), place[2].toInt(),
                                                           place[3].toInt())
                                                   : QRect(),
                                 parser.values("column-width")};
        picture = std::make_unique<TWindowPicture>(parser.value("png"), parser.isSet("expand"),
                                                   size.size() == 2 ? QSize(size[0].toInt(), size[1].toInt())
                                                                    : QSize(),
                                                   parser.isSet("texts"), parser.isSet("unreached"),
                                                   parser.isSet("translated") ? TranslatedMark() : QString(),
                                                   std::move(arrangement), parser.value("inner"),
                                                   parser.value("press"), parser.value("type"), parser.values("set"),
                                                   parser.isSet("type-cells"), [&] {
                                                       pressedAt = emulator.commandCount();
                                                       uploadsAt = emulator.uploads().size();
                                                   });
    }
    const long result = (*call)(*session, parser.value("object").toStdString());
    std::printf("result=%ld\n", result);
    if (pressedAt)
        PrintSentSince(emulator, *pressedAt, uploadsAt);
    std::fflush(stdout);
    if (parser.isSet("complete-translation") && !WriteCompleteTranslation(parser.value("complete-translation"))) {
        std::fprintf(stderr, "modhost: the translation could not be written\n");
        return 2;
    }
    const bool noWindow = picture && !picture->Taken();
    picture.reset();
    session.reset();
    SetBindingUi(nullptr);
    SetApplicationRepository(nullptr);
    if (noWindow) {
        std::fprintf(stderr, "modhost: no window opened\n");
        return 3;
    }
    return 0;
}
