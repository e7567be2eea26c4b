// The group pages of the firmware-5 object edition window (groups made and
// filled with buttons, double clicks and drag and drop) and the plain-text
// import and export of hosts, networks and services.

#include "firewall/modules/ObjectsDB/src/FObjectEditV5.h"

#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/network/OAddress.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"
#include "compo/SaveDialog.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QDate>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

using namespace OFWObjectsV5_0;

namespace {

// Names are compared and checked through this trimmed ANSI form, so a cell holding " mail " counts
// as "mail", and a cell of blanks alone counts as empty.
std::string Text(const QTreeWidgetItem* row, int column)
{
    return Trim(QStringToAnsi(row->text(column)));
}

// The tree has two levels, so one step up is enough: a member gives its group, a group gives
// itself, and null stays null.
QTreeWidgetItem* GroupOf(QTreeWidgetItem* row)
{
    return row && row->parent() ? row->parent() : row;
}

// Letter case is ignored, so "Mail" is found in a group that holds "mail". The cost is one pass
// over the children for each call.
bool IsMember(const QTreeWidgetItem* group, const std::string& name)
{
    for (int i = 0; i < group->childCount(); ++i)
        if (SameText(Text(group->child(i), 0), name))
            return true;
    return false;
}

// The selected rows in grid order (members after their group).
std::vector<QTreeWidgetItem*> SelectedRows(QTreeWidget* grid)
{
    // The rows are copied into a list because callers delete them while they walk it, which would
    // pull the items out from under a live tree iterator.
    std::vector<QTreeWidgetItem*> rows;
    for (QTreeWidgetItemIterator it(grid, QTreeWidgetItemIterator::Selected); *it; ++it)
        rows.push_back(*it);
    return rows;
}

// Looks at top-level rows and not at their children, so in a group grid it would match groups, not
// members. The first match wins; null means no such row, and callers must handle it.
QTreeWidgetItem* FindRow(const QTreeWidget* grid, const std::string& name, bool exactCase)
{
    for (int i = 0; i < grid->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = grid->topLevelItem(i);
        if (exactCase ? Text(row, 0) == name : SameText(Text(row, 0), name))
            return row;
    }
    return nullptr;
}

// A line of an imported file: the data before the first "#" and the comment after it.
struct TImportLine {
    std::string data;
    std::string comment;
};

TImportLine SplitComment(const std::string& line)
{
    const size_t hash = line.find('#');
    if (hash == std::string::npos)
        return {line, {}};
    return {line.substr(0, hash), line.substr(hash + 1)};
}

// A name token of the network and service files: a letter, then letters, digits, "_", ".", "-", "(", ")".
const QString kNameToken = R"(([A-Za-z][A-Za-z0-9_.\-()]*))";

} // namespace

// ---- Building

QWidget* TforObjectEdit::BuildGroupPage(TGroupPage& page, const char* name, const char* gridName,
                                        const char* selectionName, const QStringList& selectionColumns,
                                        const char* toName, const char* fromName, const char* hint)
{
    auto* widget = new QWidget(pcObjectEdit);
    widget->setObjectName(name);
    auto* layout = new QVBoxLayout(widget);
    auto* top = new QHBoxLayout();
    layout->addLayout(top, 3);
    // ID has to stay the last column, because IdColumn() takes the last one as the ID column.
    page.Grid = new TObjectEditGrid(gridName, {"Name", "Comment", "ID"}, widget);
    page.Grid->setRootIsDecorated(true);
    page.Grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    page.Grid->setDragEnabled(true);
    page.Grid->setAcceptDrops(true);
    top->addWidget(page.Grid, 1);
    auto* groupButtons = new QVBoxLayout();
    top->addLayout(groupButtons);
    // Drops the two-letter prefix of the grid's name to name the buttons: "grHostGroup" would give
    // "btAddHostGroup" and "btRemoveHostGroup".
    const QString suffix = QString(gridName).mid(2);
    page.Add = new QPushButton("&Add", widget);
    page.Add->setObjectName("btAdd" + suffix);
    page.Remove = new QPushButton("&Remove", widget);
    page.Remove->setObjectName("btRemove" + suffix);
    groupButtons->addWidget(page.Add);
    groupButtons->addWidget(page.Remove);
    groupButtons->addStretch(1);

    auto* middle = new QHBoxLayout();
    layout->addLayout(middle);
    page.ToGroup = new QPushButton(QString::fromUtf8("\u25B2"), widget);
    page.ToGroup->setObjectName(toName);
    page.ToGroup->setToolTip("Into the group");
    page.FromGroup = new QPushButton(QString::fromUtf8("\u25BC"), widget);
    page.FromGroup->setObjectName(fromName);
    page.FromGroup->setToolTip("Out of the group");
    middle->addWidget(page.ToGroup);
    middle->addWidget(page.FromGroup);
    auto* label = new QLabel(hint, widget);
    middle->addWidget(label, 1);

    page.Selection = new TObjectEditGrid(selectionName, selectionColumns, widget);
    page.Selection->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // These rows are copies that RebuildSelection makes from the object grid; text typed here
    // would not reach the objects and would be lost at the next rebuild.
    page.Selection->setEditTriggers(QAbstractItemView::NoEditTriggers);
    page.Selection->setDragEnabled(true);
    page.Selection->setAcceptDrops(true);
    layout->addWidget(page.Selection, 2);

    SetupEditor(page.Grid);
    // The handlers below keep a reference to page, not a copy, so the page structure must stay at
    // the same address for as long as its widgets can call them.
    page.Grid->AcceptsFrom = [&page](QWidget* source) {
        if (source == page.Selection)
            return true;
        if (source != page.Grid)
            return false;
        // A drag inside the group grid makes sense for members, which move to another group. With
        // nothing but group rows selected the drag is refused; one selected member is enough to
        // allow it.
        const std::vector<QTreeWidgetItem*> rows = SelectedRows(page.Grid);
        return std::any_of(rows.begin(), rows.end(), [](QTreeWidgetItem* row) { return row->parent() != nullptr; });
    };
    page.Grid->OnDropRows = [this, &page](QWidget* source, QTreeWidgetItem* target) {
        DropOnGroups(page, source, target);
    };
    // Dropping group rows on the lower grid means taking them out, so it runs the same code as the
    // "Out of the group" button and ignores the row under the mouse.
    page.Selection->AcceptsFrom = [&page](QWidget* source) { return source == page.Grid; };
    page.Selection->OnDropRows = [this, &page](QWidget*, QTreeWidgetItem*) { FromGroupClick(page); };
    connect(page.Add, &QPushButton::clicked, this, [this, &page] { btAddGroupClick(page); });
    connect(page.Remove, &QPushButton::clicked, this, [this, &page] { btRemoveGroupClick(page); });
    connect(page.ToGroup, &QPushButton::clicked, this, [this, &page] { ToGroupClick(page); });
    connect(page.FromGroup, &QPushButton::clicked, this, [this, &page] { FromGroupClick(page); });
    connect(page.Selection, &QTreeWidget::itemDoubleClicked, this, [this, &page](QTreeWidgetItem* row) {
        AddMember(page, row);
        FitColumns(page.Grid, false);
    });
    // The button's state depends on the selection in both grids, so a change in either one has to
    // recompute it.
    connect(page.Selection, &QTreeWidget::itemSelectionChanged, this, [this, &page] { UpdateToGroupButton(page); });
    connect(page.Grid, &QTreeWidget::itemSelectionChanged, this, [this, &page] { UpdateToGroupButton(page); });
    return widget;
}

// ---- Groups

void TforObjectEdit::FillGroups(TGroupPage& page)
{
    // The object grid of the same kind must be filled before this runs, since the members'
    // comments are looked up there.
    page.Grid->clear();
    for (const TFWObject* object : base_.ObjectsOfKind(page.Kind)) {
        // The cast is unchecked: it relies on page.Kind being a group kind, so that the objects
        // listed for it are groups.
        const auto* group = static_cast<const TFWGroup*>(object);
        QTreeWidgetItem* row =
            AddRow(page.Grid, {AnsiToQString(group->Name), AnsiToQString(group->Comment)}, group->ID);
        for (int i = 0; i < group->Members.Count(); ++i) {
            // Members are stored by name alone. One without a row in the object grid is still
            // shown, with an empty comment, so the group keeps it.
            const QTreeWidgetItem* object = FindRow(page.Objects->Grid, group->Members[i], false);
            auto* member = new QTreeWidgetItem(row);
            member->setText(0, AnsiToQString(group->Members[i]));
            if (object)
                member->setText(1, object->text(page.Objects->CommentColumn()));
        }
    }
    page.Grid->expandAll();
    FitColumns(page.Grid, false);
    if (page.Grid->topLevelItemCount() > 0)
        page.Grid->setCurrentItem(page.Grid->topLevelItem(0), 0);
}

void TforObjectEdit::RebuildSelection(TGroupPage& page)
{
    page.Selection->clear();
    const int columns = page.Selection->columnCount();
    for (int i = 0; i < page.Objects->Grid->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* object = page.Objects->Grid->topLevelItem(i);
        // Half-filled objects are not offered as members: a row needs a name and a value in column
        // 1, and a network needs its mask in column 2 as well.
        if (Text(object, 0).empty() || Text(object, 1).empty() || (page.Kind == okNetworkGroup && Text(object, 2).empty()))
            continue;
        auto* row = new QTreeWidgetItem(page.Selection);
        for (int column = 0; column < columns; ++column)
            row->setText(column, object->text(column));
        if (page.Kind == okServiceGroup)
            row->setText(3, QString()); // the Plugin column stays empty
    }
    for (int column = 0; column < columns; ++column)
        page.Selection->resizeColumnToContents(column);
    // NoUpdate makes the first row current without selecting it. ToGroupClick falls back on this
    // current row when nothing is selected.
    if (page.Selection->topLevelItemCount() > 0)
        page.Selection->setCurrentItem(page.Selection->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
    UpdateToGroupButton(page);
}

QTreeWidgetItem* TforObjectEdit::TargetGroup(const TGroupPage& page, bool selectedFirst) const
{
    // With selectedFirst, the first selected row in grid order decides and the current row is the
    // fallback; without it the current row alone decides. The result is null when there is no row
    // to go by.
    if (selectedFirst) {
        const std::vector<QTreeWidgetItem*> selected = SelectedRows(page.Grid);
        if (!selected.empty())
            return GroupOf(selected.front());
    }
    return GroupOf(page.Grid->currentItem());
}

void TforObjectEdit::UpdateToGroupButton(TGroupPage& page)
{
    // One selected object that is not yet in the target is enough to enable the button. With "web"
    // and "mail" selected and "web" already a member, it stays enabled, and AddMember later skips
    // "web".
    const QTreeWidgetItem* target = TargetGroup(page, true);
    bool enabled = false;
    if (target)
        for (QTreeWidgetItem* row : SelectedRows(page.Selection))
            enabled = enabled || !IsMember(target, Text(row, 0));
    page.ToGroup->setEnabled(enabled);
}

bool TforObjectEdit::GroupEditValidate(TGroupPage& page, QTreeWidgetItem* row, std::string text)
{
    // The text is a private copy, and the row is written at the very end, so a refused name leaves
    // the cell as it was.
    text = Trim(text);
    if (text.empty())
        return false;
    if ((page.Kind == okNetworkGroup || page.Kind == okServiceGroup) && base_.IsReservedAddressName(text))
        return false;
    if (page.Kind == okServiceGroup && IsReservedServiceName(text))
        return false;
    // Changes the text in place, so it must come before the uniqueness check: the name tested has
    // to be the name stored. The check uses the kind of the objects, not of the group.
    MakeValidObjectName(text);
    if (NameUsed(page.Objects->Kind, text))
        return false;
    row->setText(0, AnsiToQString(text));
    return true;
}

void TforObjectEdit::btAddGroupClick(TGroupPage& page)
{
    // The group starts with no name, but its ID is drawn at once. Making the row current turns it
    // into the target for AddMember.
    QTreeWidgetItem* row = AddRow(page.Grid, {}, base_.NextIdentifier());
    page.Grid->setCurrentItem(row, 0);
    page.Grid->setFocus();
    // Enabled even with nothing selected below, since ToGroupClick can then use the current row of
    // the selection grid.
    page.ToGroup->setEnabled(true);
}

void TforObjectEdit::btRemoveGroupClick(TGroupPage& page)
{
    QTreeWidgetItem* focused = page.Grid->currentItem();
    if (!focused)
        return;
    // With two or more rows selected the selection decides what goes; otherwise the focused row
    // does, whether or not it is selected.
    const std::vector<QTreeWidgetItem*> selected = SelectedRows(page.Grid);
    if (selected.size() > 1) {
        // Decided before any row goes: a member of a group that is removed goes with it.
        std::vector<QTreeWidgetItem*> removed;
        for (QTreeWidgetItem* row : selected) {
            QTreeWidgetItem* group = row->parent();
            if (group && IsReadOnlyGroup(page, group))
                break;
            if (!group && IsReadOnlyGroup(page, row))
                continue;
            // Deleting a group item also deletes its children, so listing the member too would
            // delete it twice. The test works because the rows come in grid order, with a group
            // ahead of its members.
            if (group && std::find(removed.begin(), removed.end(), group) != removed.end())
                continue;
            removed.push_back(row);
        }
        for (QTreeWidgetItem* row : removed)
            delete row;
        return;
    }
    if (focused->parent()) {
        if (!IsReadOnlyGroup(page, focused->parent()))
            delete focused;
        return;
    }
    if (IsReadOnlyGroup(page, focused))
        return;
    // The index must be read before the row is deleted. Focus then moves to the row that takes its
    // place, or to the new last one: removing index 2 of three groups leaves two, and min(2, 1)
    // picks index 1.
    const int index = page.Grid->indexOfTopLevelItem(focused);
    delete focused;
    if (page.Grid->topLevelItemCount() > 0)
        page.Grid->setCurrentItem(page.Grid->topLevelItem(std::min(index, page.Grid->topLevelItemCount() - 1)), 0);
}

bool TforObjectEdit::AddMember(TGroupPage& page, QTreeWidgetItem* selectionRow)
{
    // The target is the group of the current row, so callers that want another group must make it
    // current first. A null selectionRow is allowed and adds nothing, which DropOnGroups relies
    // on.
    QTreeWidgetItem* target = TargetGroup(page, false);
    if (!target || !selectionRow)
        return false;
    const std::string name = Text(selectionRow, 0);
    // Already a member (any letter case): nothing to add, nothing to ask.
    if (IsMember(target, name))
        return false;
    // Looks for a member that stands for the same address under another name. Services skip this
    // check, and so do members without a row in the selection grid, as they have no address to
    // compare.
    for (int i = 0; i < target->childCount() && page.Kind != okServiceGroup; ++i) {
        const std::string member = Text(target->child(i), 0);
        const QTreeWidgetItem* object = FindRow(page.Selection, member, false);
        if (!object)
            continue;
        const bool conflict = page.Kind == okHostGroup
                                  ? Text(selectionRow, 1) != "0.0.0.0" && SameText(Text(object, 1), Text(selectionRow, 1))
                                  : Text(object, 1) == Text(selectionRow, 1) && Text(object, 2) == Text(selectionRow, 2);
        if (!conflict)
            continue;
        // The user may accept the clash. A refusal returns false with the group unchanged, so a
        // member being moved here stays where it was.
        if (!ZelConfirm(GlobalTranslationContainer().GetMessageFmt(1192, {member, name}) + "\r" + Message(1193),
                        kMessageWarning))
            return false;
        // One question is enough, even if further members have the same address.
        break;
    }
    auto* row = new QTreeWidgetItem(target);
    row->setText(0, AnsiToQString(name));
    // The last column of the selection grid goes into the member's Comment column.
    row->setText(1, selectionRow->text(page.Selection->columnCount() - 1));
    target->setExpanded(true);
    // The new member may have been the last selected object still missing from the group, in which
    // case the button has to go grey.
    UpdateToGroupButton(page);
    return true;
}

void TforObjectEdit::ToGroupClick(TGroupPage& page)
{
    std::vector<QTreeWidgetItem*> rows = SelectedRows(page.Selection);
    // Covers a freshly rebuilt grid, where the first row is current but not selected.
    if (rows.empty() && page.Selection->currentItem())
        rows.push_back(page.Selection->currentItem());
    for (QTreeWidgetItem* row : rows)
        AddMember(page, row);
    FitColumns(page.Grid, false);
}

void TforObjectEdit::FromGroupClick(TGroupPage& page)
{
    // Selected group rows are passed over, so this empties groups but does not remove them. No
    // child is deleted along with another row here, so each pointer in the list stays valid until
    // its turn.
    for (QTreeWidgetItem* row : SelectedRows(page.Grid))
        if (row->parent())
            delete row;
    FitColumns(page.Grid, false);
    UpdateToGroupButton(page);
}

void TforObjectEdit::DropOnGroups(TGroupPage& page, QWidget* source, QTreeWidgetItem* target)
{
    // Makes the group under the mouse the target for AddMember. NoUpdate is essential: a normal
    // change of the current row would replace the selection, and the selection is what tells which
    // rows were dragged. A drop on empty space keeps the current group.
    if (target)
        page.Grid->setCurrentItem(GroupOf(target), 0, QItemSelectionModel::NoUpdate);
    QTreeWidgetItem* group = TargetGroup(page, false);
    if (!group)
        return;
    if (source == page.Selection) {
        for (QTreeWidgetItem* row : SelectedRows(page.Selection))
            AddMember(page, row);
    } else {
        // Members dragged from other groups move into the target.
        for (QTreeWidgetItem* row : SelectedRows(page.Grid)) {
            // Group rows caught in the selection do not move, and members already in the target
            // stay put.
            if (!row->parent() || row->parent() == group)
                continue;
            // The row leaves its old group only after it was added to the new one. If the target
            // already has the name, the user declines a clash, or the name has no row in the
            // selection grid, AddMember returns false and the member stays.
            if (AddMember(page, FindRow(page.Selection, Text(row, 0), true)))
                delete row;
        }
    }
    FitColumns(page.Grid, false);
}

// ---- Export

void TforObjectEdit::ExportClick(TObjectPage& page)
{
    const char* defaultName = page.Kind == okHost ? "Hosts.txt" : page.Kind == okNetwork ? "Networks.txt" : "Services.txt";
    const TPath fileName =
        ChooseSaveFileName(this, "Export", defaultName, "Text files (*.txt)|*.TXT|All files (*.*)|*.*");
    if (fileName.empty())
        return;
    // The heading starts with "#", so Import sees a line without data and skips it.
    std::string text = "# Exported the " + QStringToAnsi(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat))
                       + "\n\n";
    for (int i = 0; i < page.Grid->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = page.Grid->topLevelItem(i);
        const std::string name = Text(row, 0);
        if (name.empty())
            continue;
        std::string line;
        if (page.Kind == okHost) {
            // Reserved names are left out of host and network files; Import would refuse such
            // lines anyway.
            if (IsReservedName(okHost, name))
                continue;
            line = Text(row, 1) + "\t" + name;
        } else if (page.Kind == okNetwork) {
            if (IsReservedName(okNetwork, name))
                continue;
            line = name + "\t" + Text(row, 1) + "/" + Text(row, 2);
        } else {
            // The grid holds the protocol in column 1 and the port in column 2, while the file has
            // the port first.
            line = name + "\t" + Text(row, 2) + "/" + Text(row, 1);
        }
        const std::string comment = QStringToAnsi(row->text(page.CommentColumn()));
        if (!comment.empty())
            line += "\t# " + comment;
        text += line + "\n";
    }
    // QSaveFile writes to a temporary file and replaces the real one in commit(), so a failed
    // export leaves an existing file untouched.
    QSaveFile file(PathToQString(fileName));
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size())
        || !file.commit())
        ZelShowMessage(
            "The file " + PathToAnsi(fileName) + " could not be written: " + QStringToAnsi(file.errorString()),
            kMessageError);
}

// ---- Import

void TforObjectEdit::ImportClick(TObjectPage& page)
{
    QFileDialog dialog(this, "Import");
    dialog.setObjectName("dlgImport");
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({"Text files (*.txt *.TXT)", "All files (*)"});
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        Import(page, QStringToPath(dialog.selectedFiles().front()));
}

void TforObjectEdit::ImportFile(const TPath& fileName)
{
    // Protocols have no text format, so nothing happens on their page, nor when no object page is
    // shown.
    TObjectPage* page = ObjectPageShown();
    if (page && page->Kind != okProtocol)
        Import(*page, fileName);
}

void TforObjectEdit::dragEnterEvent(QDragEnterEvent* event)
{
    if (acceptDrops() && event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TforObjectEdit::dropEvent(QDropEvent* event)
{
    // Exactly one local file is taken; a drop of two files or of a web address does nothing.
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!acceptDrops() || urls.size() != 1 || !urls.front().isLocalFile())
        return;
    event->acceptProposedAction();
    ImportFile(QStringToPath(urls.front().toLocalFile()));
}

void TforObjectEdit::Import(TObjectPage& page, const TPath& fileName)
{
    QFile file(PathToQString(fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        ZelShowMessage("The file " + PathToAnsi(fileName) + " could not be read: " + QStringToAnsi(file.errorString()),
                       kMessageError);
        return;
    }
    // Group 1 is the name, 2 the address of one to four numbers, 3 the optional mask or prefix
    // length. For services group 2 is the port and 3 the protocol. The patterns are static so that
    // they are built once.
    static const QRegularExpression networkLine("^\\s*" + kNameToken + R"(\s+(\d+(?:\.\d+){0,3})\s*(?:/\s*(\S+))?\s*$)");
    static const QRegularExpression serviceLine("^\\s*" + kNameToken + R"(\s+(\d+)\s*/\s*)" + kNameToken + R"(\s*$)");
    // Names made valid and lines refused for their name, told once at the end.
    std::vector<std::string> report;
    int lineNumber = 0;
    while (!file.atEnd()) {
        // Counted before anything can skip the line, so blank and comment lines count too and the
        // numbers in the report match a text editor.
        ++lineNumber;
        std::string line = file.readLine().toStdString();
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        const TImportLine parts = SplitComment(line);
        std::string name;
        QStringList values;
        if (page.Kind == okHost) {
            const QStringList pieces =
                AnsiToQString(parts.data).split(QRegularExpression("[ \t]+"), Qt::SkipEmptyParts);
            if (pieces.size() != 2 || !IsValidIPAddress(QStringToAnsi(pieces[0])))
                continue;
            name = QStringToAnsi(pieces[1]);
            values = {pieces[0], AnsiToQString(parts.comment)};
        } else {
            const QRegularExpressionMatch match =
                (page.Kind == okNetwork ? networkLine : serviceLine).match(AnsiToQString(parts.data));
            if (!match.hasMatch())
                continue;
            name = QStringToAnsi(match.captured(1));
            if (page.Kind == okNetwork) {
                const std::string address = CompleteIPAddress(QStringToAnsi(match.captured(2)), 0);
                if (address.empty())
                    continue;
                std::string mask = QStringToAnsi(match.captured(3));
                bool isLength = false;
                const int length = match.captured(3).toInt(&isLength);
                if (mask.empty())
                    mask = DefaultMaskForAddress(address);
                else if (isLength)
                    mask = MaskFromPrefixLength(length);
                // Tests the mask whichever of the three ways it came about, so a bad prefix length
                // or a mistyped mask drops the line here.
                if (!IsValidIPAddress(mask))
                    continue;
                values = {AnsiToQString(address), AnsiToQString(mask), AnsiToQString(parts.comment)};
            } else {
                if (!IsValidPort(QStringToAnsi(match.captured(2))))
                    continue;
                // Follows the grid's columns, with the name put in front later: "http 80/tcp"
                // gives "tcp", "80", an empty plugin and the comment.
                values = {match.captured(3), match.captured(2), QString(), AnsiToQString(parts.comment)};
            }
        }
        const std::string typed = name;
        // The corrected name is the one to check and store, so this must precede the test below;
        // the typed form is kept for the report.
        MakeValidObjectName(name);
        const std::string where = "Line " + std::to_string(lineNumber) + ": ";
        // Rows imported from earlier lines are already in the grid, so a name repeated within the
        // file is refused the second time.
        if (IsReservedName(page.Kind, name) || NameUsed(page.Kind, name)) {
            report.push_back(where + "\"" + name + "\" is reserved or already used; the line is not imported.");
            continue;
        }
        if (name != typed)
            report.push_back(where + "\"" + typed + "\" is imported as \"" + name + "\".");
        values.prepend(AnsiToQString(name));
        // An identifier is drawn just for lines that passed the checks above.
        DecorateRow(page, AddRow(page.Grid, values, base_.NextIdentifier()));
    }
    FitColumns(page.Grid, true);
    // Without corrected or refused names the import ends with no message.
    if (!report.empty()) {
        std::string text = "Some lines of " + PathToAnsi(fileName) + " were changed or left out:";
        for (const std::string& line : report)
            text += "\r" + line;
        ZelShowMessage(text, kMessageInformation, taLeftJustify);
    }
}
