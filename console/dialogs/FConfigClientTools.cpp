/*
 * Lets the user edit which program file serves each version of each client tool, with one tab per
 * kind of tool. A TfrmVersionList copies the registered versions into its rows, and edits touch
 * only those rows. The tools manager changes only in TforConfigClientTools::CloseQuery, which
 * first checks the rows of all tabs and then replaces each kind's registrations. Inside a list,
 * filling_ marks changes made by the code, so that the itemChanged signal leads to VersionEdited
 * only for versions typed by the user.
 */
#include "console/dialogs/FConfigClientTools.h"

#include "console/project/OClientTools.h"

#include "commonlib/AnsiEdits.h"
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"
#include "compo/ZelMessageDlg.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kVersionColumn = 0;
constexpr int kPathColumn = 1;

std::string Message(int number) { return GlobalTranslationContainer().GetMessage(number); }

std::string CellText(const QTreeWidgetItem* row, int column) { return Trim(QStringToAnsi(row->text(column))); }

// Four numbers joined by dots, as the registry of tools keeps them.
bool IsToolVersion(const std::string& version)
{
    static const QRegularExpression pattern("^\\d+\\.\\d+\\.\\d+\\.\\d+$");
    return pattern.match(AnsiToQString(version)).hasMatch();
}

// The monitor also answers to its older program name.
bool IsProgramOfKind(const TPath& file, uint8_t kind)
{
    // Only the file name counts, not its folder. The kind is used as an index into the table of
    // names, so it must be below kToolKindNone; the window's constructor skips kinds that are not.
    const std::string name = QStringToAnsi(QFileInfo(PathToQString(file)).fileName());
    return SameText(name, ClientToolFileNames[kind]) || (kind == 1 && SameText(name, "postmon"));
}

} // namespace

TfrmVersionList::TfrmVersionList(uint8_t kind, const TClientToolsManager& tools, QWidget* parent)
    : QWidget(parent)
    , kind_(kind)
{
    setObjectName(QString("frmVersionList%1").arg(kind));
    auto* outer = new QVBoxLayout(this);
    auto* layout = new QHBoxLayout();
    outer->addLayout(layout, 1);
    lvVersions = new QTreeWidget(this);
    lvVersions->setObjectName("lvVersions");
    lvVersions->setHeaderLabels({"Version", "Path"});
    lvVersions->setRootIsDecorated(false);
    lvVersions->setColumnWidth(kVersionColumn, 110);
    lvVersions->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::SelectedClicked);
    SetCellsHoldPath(lvVersions, kPathColumn); // a program's file: it keeps every letter
    layout->addWidget(lvVersions, 1);
    auto* side = new QVBoxLayout();
    btAddVersion = new QPushButton("&Add Version", this);
    btAddVersion->setObjectName("btAddVersion");
    btRemove = new QPushButton("&Remove", this);
    btRemove->setObjectName("btRemove");
    btPath = new QToolButton(this);
    btPath->setObjectName("btPath");
    btPath->setText("Program...");
    btPath->setToolButtonStyle(Qt::ToolButtonTextOnly);
    side->addWidget(btAddVersion);
    side->addWidget(btRemove);
    side->addWidget(btPath);
    side->addStretch(1);
    layout->addLayout(side);
    auto* hint = new QLabel("Double-click a version to type it; \"Program...\" sets the program of the selected row.",
                            this);
    hint->setObjectName("labHint");
    hint->setWordWrap(true);
    outer->addWidget(hint);

    filling_ = true;
    for (const std::string& version : tools.GetVersions(kind)) {
        auto* row = new QTreeWidgetItem(lvVersions, {AnsiToQString(version), PathToQString(tools.GetToolPath(kind, version))});
        // Tree items are not editable by default, so without this flag the edit triggers set above
        // would have no effect on the row.
        row->setFlags(row->flags() | Qt::ItemIsEditable);
    }
    filling_ = false;
    btRemove->setEnabled(lvVersions->topLevelItemCount() > 0);

    connect(btAddVersion, &QPushButton::clicked, this, [this] { AddVersionClick(); });
    connect(btRemove, &QPushButton::clicked, this, [this] { RemoveClick(); });
    connect(btPath, &QToolButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this);
        if (!file.isEmpty())
            SetFileOfFocusedRow(QStringToPath(file));
    });
    connect(lvVersions, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* row, int column) {
        // The signal fires for setText calls in the code as well as for typing, hence the filling_
        // test. Edits of the path column need no duplicate check and are ignored.
        if (column == kVersionColumn && !filling_)
            VersionEdited(row);
    });
}

std::vector<std::pair<std::string, TPath>> TfrmVersionList::Rows() const
{
    std::vector<std::pair<std::string, TPath>> rows;
    for (int i = 0; i < lvVersions->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = lvVersions->topLevelItem(i);
        // Both values are trimmed, so a cell of blanks counts as empty when CloseQuery looks at
        // the rows.
        rows.emplace_back(CellText(row, kVersionColumn), QStringToPath(row->text(kPathColumn).trimmed()));
    }
    return rows;
}

QTreeWidgetItem* TfrmVersionList::FocusedRow() const
{
    // Without a current row the last one is used, so Remove and "Program..." still have a target;
    // null comes back only when the list is empty.
    if (QTreeWidgetItem* row = lvVersions->currentItem())
        return row;
    const int count = lvVersions->topLevelItemCount();
    return count > 0 ? lvVersions->topLevelItem(count - 1) : nullptr;
}

void TfrmVersionList::AddVersionClick()
{
    // A row that still has no program is reused, which keeps repeated clicks from piling up blank
    // rows. The first such row is selected even if it already has a version.
    for (int i = 0; i < lvVersions->topLevelItemCount(); ++i)
        if (CellText(lvVersions->topLevelItem(i), kPathColumn).empty()) {
            lvVersions->setCurrentItem(lvVersions->topLevelItem(i));
            return;
        }
    filling_ = true;
    auto* row = new QTreeWidgetItem(lvVersions);
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    filling_ = false;
    lvVersions->setCurrentItem(row);
    btRemove->setEnabled(true);
}

void TfrmVersionList::RemoveClick()
{
    QTreeWidgetItem* row = FocusedRow();
    if (!row)
        return;
    const std::string version = CellText(row, kVersionColumn);
    // A row with a version or a path is removed only after a confirmation; a completely blank one
    // goes at once.
    if (!version.empty() || !CellText(row, kPathColumn).empty())
        if (!ZelConfirmFmt(Message(1276), {version}, kMessageWarning))
            return;
    // Deleting the item also takes it out of the tree, so the count on the next line is already
    // the new one.
    delete row;
    btRemove->setEnabled(lvVersions->topLevelItemCount() > 0);
}

bool TfrmVersionList::SetFileOfFocusedRow(const TPath& file)
{
    QTreeWidgetItem* row = FocusedRow();
    if (!row)
        return false;
    // The file must exist and bear the program name of this list's kind. Otherwise the row keeps
    // its path and the message names the expected tool.
    if (!IsProgramOfKind(file, kind_) || !QFileInfo(PathToQString(file)).isFile()) {
        ZelShowMessageFmt(Message(1497), {std::string(ClientToolShownNames[kind_])}, kMessageError);
        return false;
    }
    filling_ = true;
    row->setText(kPathColumn, PathToQString(file));
    filling_ = false;
    return true;
}

void TfrmVersionList::VersionEdited(QTreeWidgetItem* row)
{
    const std::string version = CellText(row, kVersionColumn);
    for (int i = 0; i < lvVersions->topLevelItemCount(); ++i) {
        QTreeWidgetItem* other = lvVersions->topLevelItem(i);
        // Versions must be unique within a list, and this looks for another row with the one just
        // typed. An empty version clashes with nothing, so several rows may be without one.
        if (other == row || version.empty() || !SameText(CellText(other, kVersionColumn), version))
            continue;
        // Set before either branch changes cells, so that clearing the version below does not
        // start this method again.
        filling_ = true;
        if (ZelConfirmFmt(Message(1499), {version}, kMessageWarning)) {
            if (!CellText(row, kPathColumn).empty())
                other->setText(kPathColumn, row->text(kPathColumn));
            delete row;
            lvVersions->setCurrentItem(other);
        } else {
            // On a no only the version is cleared. The program stays, and CloseQuery will ask for
            // a version before accepting.
            row->setText(kVersionColumn, QString());
        }
        filling_ = false;
        return;
    }
}

TforConfigClientTools::TforConfigClientTools(TClientToolsManager& tools, const std::vector<uint8_t>& kinds,
                                             QWidget* owner)
    : TforConfigurator(owner)
    , tools_(tools)
{
    setObjectName("forConfigClientTools");
    setWindowTitle("Client tools configuration");
    // A skipped kind adds neither rubric, tab nor list, so the three keep the same index.
    // CloseQuery depends on this when it passes an index in lists_ to SelectRubric.
    for (uint8_t kind : kinds) {
        if (kind >= kToolKindNone)
            continue;
        tvRubrik->addTopLevelItem(new QTreeWidgetItem(QStringList{AnsiToQString(ClientToolShownNames[kind])}));
        auto* list = new TfrmVersionList(kind, tools_, pcDetails);
        pcDetails->addTab(list, AnsiToQString(ClientToolShownNames[kind]));
        lists_.push_back(list);
    }
    Splitter1->setSizes({160, 480});
    resize(640, 360);
}

bool TforConfigClientTools::CloseQuery(int result)
{
    if (result != QDialog::Accepted)
        return TforConfigurator::CloseQuery(result);
    // Nothing is registered until every row with a program names a version.
    for (size_t page = 0; page < lists_.size(); ++page)
        for (const auto& [version, file] : lists_[page]->Rows())
            if (!file.empty() && !IsToolVersion(version)) {
                // The first bad row stops the whole acceptance with its tab shown. Rows without a
                // program are not checked, because they are not registered either.
                SelectRubric(static_cast<int>(page));
                ZelShowMessageFmt("Enter the version of %s as four numbers joined by dots.", {PathToAnsi(file)},
                                  kMessageError);
                return false;
            }
    for (const TfrmVersionList* list : lists_) {
        // Removing the kind first is what makes deleted rows and changed versions disappear from
        // the manager. Rows that have a version but no program are left out and are gone the next
        // time the window opens.
        tools_.RemoveKind(list->Kind());
        for (const auto& [version, file] : list->Rows())
            if (!file.empty())
                tools_.RegisterTool(list->Kind(), version, file);
    }
    return true;
}

bool ShowClientToolsConfig(TClientToolsManager& tools, const std::vector<uint8_t>& kinds, QWidget* owner)
{
    TforConfigClientTools window(tools, kinds, owner);
    // The result only tells whether the dialog was accepted; by then CloseQuery has already
    // updated the manager.
    return window.exec() == QDialog::Accepted;
}
