/*
 * Sends the check command, turns the answer into a tree of headings and findings, and repeats the
 * check after an editor closes, on Refresh and on OK. EditLock has to be set before Setup, and
 * Setup has to run before ExecuteCheck, which uses the session and command stored there. A row
 * carries its raw finding line, so that a click can hand the line back to ParseCheckLine and open
 * the editor. OK closes the window with the outcome of a fresh check, a successful deletion closes
 * it as accepted.
 */
#include "firewall/modules/Check/src/FCheck.h"

#include "commonlib/AnsiText.h"
#include "commonlib/IDebug.h"
#include "commonlib/ZelParser.h"
#include "commonlib/TranslationLookup.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"
#include "firewall/modules/Check/src/CheckEditors.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionUi.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"

#include <QApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int32_t kModuleUnknown = 2461;
constexpr int32_t kChecking = 2462;
constexpr int32_t kEditConfiguration = 2463;
// The raw finding line is stored under this role in the first column; AddRow writes it and RowLine
// reads it.
constexpr int kLineRole = Qt::UserRole;

// Sends a command of the window as the check sends it, its answer put into
// given; its error shown as a warning.
bool SendShown(TFirewallSession* session, const std::string& command, TCommandAnswer* given = nullptr)
{
    if (session->SendCommand(command, nullptr, 1, 0, 1, given))
        return true;
    ZelShowMessage(session->GetErrorText(), kMessageWarning);
    return false;
}

} // namespace

Tforcheck::Tforcheck(QWidget* owner)
    : TforBasic(owner)
    , editIcon_(style()->standardIcon(QStyle::SP_FileDialogContentsView))
{
    setObjectName("forcheck");
    setWindowTitle("Configuration check");
    resize(556, 440);

    auto* layout = new QVBoxLayout(ClientArea());
    auto* top = new QHBoxLayout;
    imObject = new QLabel(ClientArea());
    imObject->setFixedSize(48, 48);
    imObject->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(32, 32));
    imObject->setAlignment(Qt::AlignCenter);
    lblItemName = new QLabel(ClientArea());
    lblItemName->setObjectName("lblItemName");
    QFont bold = lblItemName->font();
    bold.setBold(true);
    bold.setPixelSize(13);
    lblItemName->setFont(bold);
    lblItemName->setStyleSheet("color: rgb(0, 114, 168);");
    lblItemName->setWordWrap(true);
    lblItemName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    top->addWidget(imObject);
    top->addWidget(lblItemName, 1);
    layout->addLayout(top);
    labUsage = new QLabel("The item is used in the following modules :", ClientArea());
    labUsage->setObjectName("labUsage");
    layout->addWidget(labUsage);
    cxGridResult = new QTreeWidget(ClientArea());
    cxGridResult->setColumnCount(2);
    cxGridResult->setHeaderHidden(true);
    cxGridResult->setRootIsDecorated(true);
    cxGridResult->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGridResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridResult->header()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(cxGridResult, 1);

    auto glyph = [this](const char* name, QStyle::StandardPixmap pixmap, const char* hint) {
        auto* button = new QPushButton(panNavigate);
        button->setObjectName(name);
        button->setIcon(style()->standardIcon(pixmap));
        button->setFixedSize(26, 26);
        // Without auto-default, Enter goes on to OK, the default button, even while one of these
        // buttons has the focus.
        button->setAutoDefault(false);
        button->setToolTip(hint);
        return button;
    };
    btnRefresh = glyph("btnRefresh", QStyle::SP_BrowserReload, "Refresh");
    bCmdResult = glyph("bCmdResult", QStyle::SP_FileDialogDetailedView, "Check command result");
    bForce = new QPushButton("&Force", panValidate);
    bForce->setObjectName("bForce");
    bDelete = new QPushButton("&Delete", panValidate);
    bDelete->setObjectName("bDelete");
    for (QPushButton* button : {bForce, bDelete}) {
        button->setFixedSize(85, 26);
        button->setAutoDefault(false);
    }
    // Refresh and the raw answer on the left, Force, Delete and OK on the right.
    auto* navigate = static_cast<QVBoxLayout*>(panNavigate->layout());
    navigate->removeWidget(panValidate);
    // The width limits are lifted so that the panel can grow for the two buttons inserted below.
    panValidate->setMinimumWidth(0);
    panValidate->setMaximumWidth(QWIDGETSIZE_MAX);
    auto* validate = static_cast<QHBoxLayout*>(panValidate->layout());
    validate->insertWidget(0, bForce);
    validate->insertWidget(1, bDelete);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(6, 4, 0, 0);
    row->addWidget(btnRefresh, 0, Qt::AlignTop);
    row->addWidget(bCmdResult, 0, Qt::AlignTop);
    row->addStretch(1);
    row->addWidget(panValidate, 0, Qt::AlignRight | Qt::AlignTop);
    navigate->addLayout(row);
    bCancel->hide();
    bOK->setDefault(true);

    // Connections from OK to this form that exist already are cut first, so that a click reaches
    // the form only through bOKClick and its fresh check.
    disconnect(bOK, nullptr, this, nullptr);
    connect(bOK, &QPushButton::clicked, this, &Tforcheck::bOKClick);
    connect(bDelete, &QPushButton::clicked, this, [this] { DeleteClick(false); });
    connect(bForce, &QPushButton::clicked, this, [this] { DeleteClick(true); });
    connect(btnRefresh, &QPushButton::clicked, this, &Tforcheck::btnRefreshClick);
    connect(bCmdResult, &QPushButton::clicked, this, &Tforcheck::bCmdResultClick);
    connect(cxGridResult, &QTreeWidget::itemClicked, this, &Tforcheck::CellClick);
    AttachTranslator(this, "Translator");
}

void Tforcheck::Setup(TFirewallSession* session, uint8_t objectKind, const std::string& objectName, bool deletion,
    bool allowForce, const std::string& checkCommand, const std::string& deleteCommand, bool allowEdit)
{
    AllowEdit = allowEdit;
    session_ = session;
    objectKind_ = objectKind;
    lblItemName->setText(AnsiToQString(objectName));
    bDelete->setVisible(deletion);
    // Force needs both flags: in the plain check variant it stays hidden even if allowForce is
    // set.
    bForce->setVisible(deletion && allowForce);
    checkCommand_ = checkCommand;
    deleteCommand_ = deleteCommand;
    // CanEdit() is evaluated once here for the column; setting EditLock later would not bring the
    // column back, though CellClick asks CanEdit() again.
    cxGridResult->setColumnHidden(colLaunchModule, !CanEdit());
}

// Looks for a top-level item with the translated text and appends one only when there is none, so
// asking twice for the same word gives one heading.
QTreeWidgetItem* Tforcheck::Heading(const char* word)
{
    const QString text = AnsiToQString(TranslateResourceString(word));
    for (int i = 0; i < cxGridResult->topLevelItemCount(); ++i)
        if (cxGridResult->topLevelItem(i)->text(colConfigName) == text)
            return cxGridResult->topLevelItem(i);
    auto* heading = new QTreeWidgetItem(cxGridResult, {text});
    heading->setFirstColumnSpanned(true);
    QFont bold = heading->font(colConfigName);
    bold.setBold(true);
    heading->setFont(colConfigName, bold);
    // Enabled alone leaves out the selectable flag, so that headings can't be selected.
    heading->setFlags(Qt::ItemIsEnabled);
    return heading;
}

void Tforcheck::AddRow(QTreeWidgetItem* heading, const std::string& caption, const std::string& edit,
    const std::string& line, bool editable, bool editor)
{
    // The heading is the parent of the row; CellClick uses this to tell findings from headings,
    // which have no parent.
    auto* row = new QTreeWidgetItem(heading, {AnsiToQString(caption), AnsiToQString(edit)});
    row->setData(colConfigName, kLineRole, AnsiToQString(line));
    // The editor of a module whose library could not be bound stays closed.
    if (!editable)
        row->setDisabled(true);
    else if (editor) {
        // Picture and link colour mark a cell that reacts to a click, so a disabled row gets
        // neither.
        row->setIcon(colLaunchModule, editIcon_);
        row->setForeground(colLaunchModule, palette().link());
    }
}

std::string Tforcheck::RowLine(const QTreeWidgetItem* item)
{
    return QStringToAnsi(item->data(colConfigName, kLineRole).toString());
}

int Tforcheck::ExecuteCheck()
{
    IWaitForm* wait = session_->WaitForm();
    if (wait)
        wait->ShowWait(Message(kChecking));
    // -1 stands until an answer has been counted. Callers must keep it apart from 0, which means
    // that the object is unused and may lead to its deletion.
    int count = -1;
    // Cleared before sending, so that a failed check leaves an empty grid and not the findings of
    // an earlier one. Sections keeps the earlier answer in that case.
    cxGridResult->clear();
    TCommandAnswer answer;
    if (SendShown(session_, checkCommand_, &answer))
        count = ShowAnswer(answer.Sections.Text());
    if (wait)
        wait->HideWait(true);
    return count;
}

// Returns groups and places together: one Group line and three Configuration lines give 4. Unknown
// modules count as well, since they still use the object.
int Tforcheck::ShowAnswer(const std::string& answer)
{
    cxGridResult->clear();
    int count = 0;
    // Kept in the member and not in a local, because bCmdResultClick shows this text later.
    Sections.SetTextStr(answer);
    // The texts are looked up once per answer, the headings made with their first row.
    QTreeWidgetItem* groups = nullptr;
    for (const std::string& line : Sections.ReadSectionLines("Group")) {
        TZelParser parser;
        parser.SetTextStr(line);
        if (!groups)
            groups = Heading("Groups");
        // Groups offer no editor: their Edit cell stays empty.
        AddRow(groups, parser.ReadString("Group", ""), std::string(), line, true, false);
        ++count;
    }
    const std::string edit = Message(kEditConfiguration);
    // Fills the Edit cell of a finding with an unknown module word. CellClick compares that cell
    // with the edit text, so such a row opens nothing as long as the two texts differ.
    const std::string unknown = Message(kModuleUnknown);
    QTreeWidgetItem* places = nullptr;
    for (const std::string& line : Sections.ReadSectionLines("Configuration")) {
        if (!places)
            places = Heading("Configurations");
        std::string caption;
        // Null session and false ask for the caption alone. A true result means that the line has
        // a row, so CheckLineRow(line) can be dereferenced; it must not be for an unknown word.
        // The disabled state is read on each fill, so a library that failed meanwhile greys its
        // rows at the next check.
        if (ParseCheckLine(line, caption, nullptr, false))
            AddRow(places, caption, edit, line, !CheckEditorDisabled(CheckLineRow(line)->Editor), true);
        else   // the module's word stays in the caption, so that the user knows where the object is used
            AddRow(places, caption, unknown, line, true, edit == unknown);
        ++count;
    }
    cxGridResult->expandAll();
    return count;
}

bool Tforcheck::DeleteObject(bool force)
{
    // The flag is appended to the caller's line as it stands: "CONFIG CERT REMOVE c1" becomes
    // "CONFIG CERT REMOVE c1 force=1".
    return SendShown(session_, force ? deleteCommand_ + " force=1" : deleteCommand_);
}

void Tforcheck::bOKClick()
{
    // Only a fresh count of 0 accepts. Findings left over, say 4, and a failed check, -1, both
    // reject, so CheckConfiguration returns true from the window only when the object has become
    // unused.
    done(ExecuteCheck() == 0 ? Accepted : Rejected);
}

void Tforcheck::DeleteClick(bool force)
{
    // After a refused deletion the window stays open, so that the user can look at the uses or try
    // Force.
    if (!DeleteObject(force))
        return;
    // Has to be set before the window ends, as CheckConfigurationAndDelete reads it once exec()
    // returns.
    Deleted = true;
    done(Accepted);
}

void Tforcheck::btnRefreshClick()
{
    // Disabled during the check, so that a click handled meanwhile can't start another check or a
    // deletion.
    setEnabled(false);
    ExecuteCheck();
    setEnabled(true);
}

void Tforcheck::bCmdResultClick()
{
    ZelShowMessage(Sections.Text(), kMessageInformation, taLeftJustify);
}

void Tforcheck::CellClick(QTreeWidgetItem* item, int column)
{
    // Headings have no parent, group rows have an empty Edit cell and unknown modules another text
    // there, so only the rows of known modules pass. Disabled rows are refused explicitly, because
    // the signal can also be emitted by code.
    if (column != colLaunchModule || !CanEdit() || !item->parent() || item->isDisabled()
        || item->text(colLaunchModule) != AnsiToQString(Message(kEditConfiguration)))
        return;
    // Copied out of the item, because the check after the editor rebuilds the tree and deletes its
    // items.
    ClickedLine = RowLine(item);
    // The editor opens once the click has been handled.
    QTimer::singleShot(0, this, &Tforcheck::OpenModuleEditor);
}

void Tforcheck::OpenModuleEditor()
{
    setEnabled(false);
    // Qt doesn't support exceptions leaving a slot, so one from an editor is logged here; the
    // check and the enabling below then still take place.
    try {
        std::string caption;
        ParseCheckLine(ClickedLine, caption, session_, true);
    } catch (const std::exception& error) {
        DebugTraceFmt("Editor of \"%s\" failed: %s", {ClickedLine, std::string(error.what())}, 2, true);
    }
    // Runs after a failed editor as well: the edit may have removed a use, and a library that
    // could not be bound gets its row disabled by this refill.
    btnRefreshClick();
    setEnabled(true);
}
