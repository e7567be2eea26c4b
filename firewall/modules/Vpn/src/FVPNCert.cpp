/*
 * Shows the appliance's certificates in a tree under category nodes and runs the user's actions on
 * the selected one. Load fills list_ through store_, RebuildTree turns list_ into nodes, and
 * SelectionChanged brings the right-hand pages and buttons in line with the current node. Nodes
 * carry only a name, so the entry behind one is found again in list_ by its text. Handlers that
 * change the set go through store_ and then rebuild the tree. The exported functions at the end
 * call Load before showing the window, because showEvent builds the tree from what is already in
 * list_.
 */
#include "firewall/modules/Vpn/src/FVPNCert.h"

#include "firewall/modules/Vpn/src/FVPNCertInternal.h"
#include "firewall/modules/Vpn/src/FVPNCertWiz.h"
#include "firewall/modules/frames/src/FrCertificateViewer.h"
#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionScopes.h"
#include "firewall/modules/src/bind/ICheck.h"
#include "firewall/modules/src/bind/IPKI.h"
#include "firewall/modules/src/bind/ISystem.h"
#include "firewall/modules/src/model/DefPKI.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/StringList.h"
#include "commonlib/ZelDateTime.h"
#include "compo/Translator.h"
#include "compo/TavrikButtons.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Category nodes store their index 0 to 2 under this role and certificate nodes store -1, so
// CategoryOf climbs to the top-level node before reading it.
constexpr int kCategoryRole = Qt::UserRole;
constexpr uint8_t kCertificateObject = 13;

// The configuration windows of the module: one at a time.
bool configurationOpen = false;

// Indexed by category, in the same order as the filter bits and the captions; UpdateInformation
// sets the text as HTML.
const char* const kCategoryHelp[3] = {
    "The <b>private key</b> is the most important element in asymmetric encryption. Together with its "
    "certificate it identifies this firewall to its peers: keep it secret, it never leaves the appliance.",
    "The digital <b>certificate</b> is the equivalent of an ID. A peer certificate identifies a remote end of a "
    "VPN tunnel: the firewall accepts the peer that presents it.",
    "The mission of a certification authority is to issue certificates to individuals, companies, organizations, "
    "websites, VPN structures, etc. Every certificate that a trusted authority issued is trusted, unless its "
    "revocation list names it.",
};

// Kinds other than peer and authority fall into category 0, so a PKCS12 entry is listed with the
// private keys.
int CategoryOfKind(TVPNCertKind kind)
{
    return kind == TVPNCertKind::ckPeer ? 1 : kind == TVPNCertKind::ckCA ? 2 : 0;
}

bool HoldsModifyRight(const TFirewallSession* session)
{
    // Only the lowest bit of the level counts: a level of 3 passes, a level of 2 does not.
    return (session->GetSessionLevel() & 1) != 0;
}

void HideWaitCompletely(TFirewallSession* session)
{
    // The session may have no wait form, hence the test. Callers do this after Load and before
    // their window runs.
    if (IWaitForm* wait = session->WaitForm())
        wait->HideWait(true);
}

// Clears the module-wide flag when the window's export returns.
struct TConfigurationGuard {
    TConfigurationGuard() { configurationOpen = true; }
    ~TConfigurationGuard() { configurationOpen = false; }
};

} // namespace

std::string CertificateCategoryCaption(int kind)
{
    // Kind 2 gives message 459. The same caption labels the category's node and is passed to
    // RebuildTree to select that node, so both must come from here.
    return Message(457 + kind);
}

// store_ keeps working on list_, which the class declares before it so that it is constructed
// first; keep that order of the members.
TVPNCertificates::TVPNCertificates(TFirewallSession* session, TMode mode, uint8_t filter, QWidget* owner)
    : TforBasic(owner)
    , session_(session)
    , mode_(mode)
    , filter_(filter)
    , store_(session, list_)
{
    setObjectName("VPNCertificates");
    setWindowTitle(AnsiToQString(Message(486)));
    setMinimumSize(720, 460);
    auto* layout = new QHBoxLayout(ClientArea());

    auto* left = new QVBoxLayout;
    tvCert = new QTreeWidget(ClientArea());
    tvCert->setObjectName("tvCert");
    tvCert->setHeaderHidden(true);
    tvCert->setMinimumWidth(230);
    // Insert and Delete pressed in the tree reach eventFilter through this.
    tvCert->installEventFilter(this);
    left->addWidget(tvCert, 1);
    auto* treeButtons = new QHBoxLayout;
    bAdd = new QPushButton("&Add", ClientArea());
    bAdd->setObjectName("bAdd");
    bRemove = new QPushButton("&Remove", ClientArea());
    bRemove->setObjectName("bRemove");
    treeButtons->addWidget(bAdd);
    treeButtons->addWidget(bRemove);
    left->addLayout(treeButtons);
    bVPNlCertificate = new QPushButton("Internal Certificate...", ClientArea());
    bVPNlCertificate->setObjectName("bVPNlCertificate");
    left->addWidget(bVPNlCertificate);
    layout->addLayout(left);

    pcCert = new QStackedWidget(ClientArea());
    pcCert->setObjectName("pcCert");
    tsGlobalInfo = new QWidget(pcCert);
    tsGlobalInfo->setObjectName("tsGlobalInfo");
    auto* info = new QVBoxLayout(tsGlobalInfo);
    labNumber = new QLabel(tsGlobalInfo);
    labNumber->setObjectName("labNumber");
    QFont bold = labNumber->font();
    bold.setBold(true);
    labNumber->setFont(bold);
    htmlHelp = new QTextBrowser(tsGlobalInfo);
    htmlHelp->setObjectName("htmlHelp");
    info->addWidget(labNumber);
    info->addWidget(htmlHelp, 1);
    pcCert->addWidget(tsGlobalInfo);

    tsProperties = new QWidget(pcCert);
    tsProperties->setObjectName("tsProperties");
    auto* properties = new QVBoxLayout(tsProperties);
    labCertName = new QLabel(tsProperties);
    labCertName->setObjectName("labCertName");
    labCertName->setFont(bold);
    properties->addWidget(labCertName);
    frmCertificateViewer = new TfrmCertificateViewer(tsProperties);
    frmCertificateViewer->setObjectName("frmCertificateViewer");
    frmCertificateViewer->Initialize();
    properties->addWidget(frmCertificateViewer, 1);
    auto* propertyButtons = new QHBoxLayout;
    bCRLUpdate = new QToolButton(tsProperties);
    bCRLUpdate->setObjectName("bCRLUpdate");
    bCRLUpdate->setText("CR&L");
    bCRLUpdate->setPopupMode(QToolButton::InstantPopup);
    pmCRL = new QMenu(bCRLUpdate);
    pmCRL->setObjectName("pmCRL");
    Modifythecrl1 = pmCRL->addAction("Modify the CRL...");
    Modifythecrl1->setObjectName("Modifythecrl1");
    pmCRL->setDefaultAction(Modifythecrl1);
    NoCRL = pmCRL->addAction("No CRL for this authority");
    NoCRL->setObjectName("NoCRL");
    bCRLUpdate->setMenu(pmCRL);
    bCheck = new QPushButton("&Check", tsProperties);
    bCheck->setObjectName("bCheck");
    propertyButtons->addStretch();
    propertyButtons->addWidget(bCRLUpdate);
    propertyButtons->addWidget(bCheck);
    properties->addLayout(propertyButtons);
    pcCert->addWidget(tsProperties);
    layout->addWidget(pcCert, 1);

    // bSend is the base window's own OK button under a second name, not a new widget; hiding or
    // disabling one affects the other.
    bSend = bOK;
    bSend->setObjectName("bSend");
    bSend->setText("&OK");
    // Without the modify right the window still browses: Add and Remove vanish and the internal
    // certificate button is greyed, a state showEvent keeps.
    const bool modify = HoldsModifyRight(session_);
    bAdd->setVisible(modify);
    bRemove->setVisible(modify);
    bVPNlCertificate->setEnabled(modify);
    // Configuration mode has nothing to return, so OK goes away; choose mode keeps it and
    // SelectionChanged enables it for an entry.
    if (mode_ == mdConfiguration) {
        bSend->hide();
        SetCloseMode(true);
    }
    pcCert->setCurrentWidget(tsGlobalInfo);
    resize(820, 520);

    connect(tvCert, &QTreeWidget::currentItemChanged, this, [this] { SelectionChanged(); });
    // A double click acts as Add, but only where the button itself could be pressed, so it cannot
    // get round the modify right.
    connect(tvCert, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (bAdd->isVisible() && bAdd->isEnabled())
            bAddClick();
    });
    connect(bAdd, &QPushButton::clicked, this, [this] { bAddClick(); });
    connect(bRemove, &QPushButton::clicked, this, [this] { bRemoveClick(); });
    connect(bVPNlCertificate, &QPushButton::clicked, this, [this] { bVPNlCertificateClick(); });
    connect(bCheck, &QPushButton::clicked, this, [this] { bCheckClick(); });
    // The dialog accepts one existing file; a cancelled dialog leaves the authority's list
    // untouched.
    connect(Modifythecrl1, &QAction::triggered, this, [this] {
        QFileDialog dialog(this);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters(QtFilters(Message(6)));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            ModifyCrlClick(QStringToPath(dialog.selectedFiles().first()));
    });
    connect(NoCRL, &QAction::triggered, this, [this] { NoCrlClick(); });
    // Drops the connections the base made from this button to the window, so that bSendClick alone
    // decides how the window closes. It must come before the connect below, which it would
    // otherwise remove too.
    disconnect(bSend, nullptr, this, nullptr);
    connect(bSend, &QPushButton::clicked, this, [this] { bSendClick(); });
    AttachTranslator(this, "Translator");
}

bool TVPNCertificates::Load()
{
    return store_.Load();
}

// Finishes the set-up that needs answers from the appliance, then builds the tree. It runs on each
// show, so the selection goes back to the private keys category.
void TVPNCertificates::showEvent(QShowEvent* event)
{
    TforBasic::showEvent(event);
    if (session_->ProductTag == "Keelgate") {
        // The appliance is asked only if the button is still enabled, so a user without the modify
        // right costs no request. A failed request counts the same as an uninitialized PKI: the
        // button is disabled.
        bVPNlCertificate->hide();
    } else if (bVPNlCertificate->isEnabled()) {
        TPKIProperties properties;
        bVPNlCertificate->setEnabled(IPKI::PKIProperties(session_, &properties) && properties.Initialized);
    }
    // Command version 5 leaves Check disabled, version 6 enables it.
    bCheck->setEnabled(session_->GetCommandVersion() > 5);
    RebuildTree(CertificateCategoryCaption(0));
}

// Insert and Delete, without modifiers, stand for Add and Remove in configuration mode. Returning
// true consumes the key, so the tree does not handle it as well; other events go on to the base
// class.
bool TVPNCertificates::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tvCert && event->type() == QEvent::KeyRelease && mode_ == mdConfiguration) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier && key->key() == Qt::Key_Insert && bAdd->isVisible()) {
            bAddClick();
            return true;
        }
        if (key->modifiers() == Qt::NoModifier && key->key() == Qt::Key_Delete && bRemove->isVisible() &&
            bRemove->isEnabled()) {
            bRemoveClick();
            return true;
        }
    }
    return TforBasic::eventFilter(watched, event);
}

// Rebuilds nodes and counts from list_ and selects the node whose text equals select, be it a
// category or a certificate. With an empty or unknown name no node is current and the general page
// shows. Node pointers held from before the call are dangling afterwards.
void TVPNCertificates::RebuildTree(const std::string& select)
{
    // Clearing and selecting would fire currentItemChanged on a half-built tree, and showing an
    // entry reads from the appliance. Signals stay blocked, and SelectionChanged is called once at
    // the end instead.
    const QSignalBlocker blocker(tvCert);
    tvCert->clear();
    const QIcon folder = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon file = style()->standardIcon(QStyle::SP_FileIcon);
    for (int category = 0; category < 3; ++category) {
        categories_[category] = nullptr;
        counts_[category] = 0;
        // One filter bit per category: a filter of 5 shows categories 0 and 2, since 5 & 2 is 0. A
        // hidden category keeps a null pointer and a count of 0.
        if (!(filter_ & (1 << category)))
            continue;
        auto* node = new QTreeWidgetItem(tvCert, {AnsiToQString(CertificateCategoryCaption(category))});
        node->setIcon(0, folder);
        node->setData(0, kCategoryRole, category);
        categories_[category] = node;
    }
    for (int i = 0; i < list_.Count(); ++i) {
        const TCertificate* entry = list_.Item(i);
        const int category = CategoryOfKind(entry->CertKind);
        // Entries of a hidden category get no node and are not counted.
        if (!categories_[category])
            continue;
        auto* node = new QTreeWidgetItem(categories_[category], {AnsiToQString(entry->DisplayName)});
        node->setIcon(0, file);
        node->setData(0, kCategoryRole, -1);
        ++counts_[category];
    }
    // Sorted once all entries are in; the categories themselves keep their fixed order.
    for (QTreeWidgetItem* category : categories_)
        if (category)
            category->sortChildren(0, Qt::AscendingOrder);
    tvCert->expandAll();
    if (!select.empty()) {
        // The recursive match searches category captions and certificate names alike; the first
        // hit wins.
        const QList<QTreeWidgetItem*> found =
            tvCert->findItems(AnsiToQString(select), Qt::MatchExactly | Qt::MatchCaseSensitive | Qt::MatchRecursive);
        if (!found.isEmpty()) {
            tvCert->setCurrentItem(found.first());
            tvCert->setFocus();
        }
    }
    // Needed even when nothing was found, because the blocked signals left the page, buttons and
    // texts on the former selection.
    SelectionChanged();
}

int TVPNCertificates::CategoryOf(const QTreeWidgetItem* node) const
{
    if (!node)
        return -1;
    while (node->parent())
        node = node->parent();
    return node->data(0, kCategoryRole).toInt();
}

// Looks the node's text up in list_, so the pointer belongs to list_ and must not be deleted or
// kept past a reload. Top-level nodes have no parent and give null.
TCertificate* TVPNCertificates::SelectedEntry() const
{
    const QTreeWidgetItem* node = tvCert->currentItem();
    return node && node->parent() ? list_.Find(QStringToAnsi(node->text(0))) : nullptr;
}

// The order matters: ShowInViewer sets showsCrl_, which ShowProperties then reads for the No CRL
// action. Selecting a certificate therefore queries the appliance, while selecting a category does
// not.
void TVPNCertificates::SelectionChanged()
{
    const TCertificate* entry = SelectedEntry();
    // Only authorities have a revocation list to ask for.
    if (entry)
        ShowInViewer(*entry, entry->CertKind == TVPNCertKind::ckCA);
    pcCert->setCurrentWidget(entry ? tsProperties : tsGlobalInfo);
    bRemove->setEnabled(entry != nullptr);
    // In choose mode OK needs a certificate; a category node is no choice.
    if (mode_ == mdChoose)
        bSend->setEnabled(entry != nullptr);
    UpdateInformation();
    ShowProperties();
}

void TVPNCertificates::UpdateInformation()
{
    const QTreeWidgetItem* node = tvCert->currentItem();
    // Past this test the node is top-level, so CategoryOf gives 0 to 2 and is a valid index into
    // counts_ and kCategoryHelp.
    if (!node || node->parent())
        return;
    const int category = CategoryOf(node);
    labNumber->setText(QString::number(counts_[category]) + " " + AnsiToQString(CertificateCategoryCaption(category)));
    htmlHelp->setHtml(kCategoryHelp[category]);
}

void TVPNCertificates::ShowProperties()
{
    const TCertificate* entry = SelectedEntry();
    if (!entry)
        return;
    // An entry "office" with the comment "HQ" reads "office - HQ"; without a comment the name
    // stands alone.
    labCertName->setText(AnsiToQString(entry->DisplayName + (entry->Comment.empty() ? "" : " - " + entry->Comment)));
    bCRLUpdate->setEnabled(entry->CertKind == TVPNCertKind::ckCA);
    NoCRL->setEnabled(showsCrl_);
}

// Reads the certificate, and for an authority its revocation list, and hands both to the viewer.
// If the certificate cannot be read, the viewer gets two empty lists and the local date.
void TVPNCertificates::ShowInViewer(const TCertificate& entry, bool withCrl)
{
    showsCrl_ = false;
    TStringList certificate, crl;
    // The local clock is the fallback; the appliance's own date replaces it when it can be read.
    TDateTime date = Now();
    if (IPKI::CertificateShow(session_, entry.InternalName, &certificate)) {
        if (withCrl) {
            // The silent section covers the revocation list request alone and ends before the date
            // is asked for. The list is stored under the internal name plus a suffix: "office"
            // gives "office_crl".
            const TSilentSection silent(session_);
            IPKI::CertificateShow(session_, entry.InternalName + "_crl", &crl);
        }
        TDateTime applianceDate = 0;
        if (ISystem::SystemDateGet(session_, &applianceDate))
            date = applianceDate;
    }
    frmCertificateViewer->ShowCertificate(&certificate, &crl, entry.DisplayName, date);
    QTabWidget* pages = frmCertificateViewer->pcCertificate;
    // Whether a list is present is taken from the viewer, by its CRL tab being visible, not from
    // the request's result.
    showsCrl_ = pages->isTabVisible(pages->indexOf(frmCertificateViewer->tsCRL));
    pages->setCurrentWidget(frmCertificateViewer->tsGeneral);
}

void TVPNCertificates::SelectCategory(int category)
{
    // A negative category means no selection after the rebuild.
    RebuildTree(category >= 0 ? CertificateCategoryCaption(category) : std::string());
}

void TVPNCertificates::bAddClick()
{
    TCertificate entry;
    // With no node selected CategoryOf gives -1, which becomes 0. The category number is used
    // directly as the kind the wizard starts with, so the first three kinds must be numbered like
    // the categories.
    const int category = std::max(CategoryOf(tvCert->currentItem()), 0);
    entry.CertKind = static_cast<TVPNCertKind>(category);
    // The wizard calls this test on Finish; a name already in list_ is refused there and the
    // wizard stays open.
    const bool entered = RunCertificateWizard(entry, [this](const std::string& name) { return !list_.Contains(name); });
    if (!entered)
        return;
    store_.AddEntry(entry);
    // The container's password is not kept beyond its import.
    entry.SecondFile.assign(entry.SecondFile.size(), '\0');
    // The rebuild selects the new entry by name, which needs DisplayName intact; only SecondFile
    // was overwritten.
    RebuildTree(entry.DisplayName);
}

// Works on a certificate or on a whole category: for a top-level node name is the category's
// caption, and the second argument of RemoveEntry is true.
void TVPNCertificates::bRemoveClick()
{
    const QTreeWidgetItem* node = tvCert->currentItem();
    if (!node)
        return;
    const std::string name = QStringToAnsi(node->text(0));
    const int category = CategoryOf(node);
    // Asked before the removal, while the entry is still there to be looked up. Name and category
    // are copied out for the same reason: the rebuild deletes the node.
    const bool internal = store_.IsInternal(name);
    // After an internal certificate the tree is rebuilt without a selection whatever the result;
    // otherwise only a successful removal rebuilds it, on the category the node was in.
    const bool removed = store_.RemoveEntry(name, node->parent() == nullptr);
    if (internal)
        SelectCategory(-1);
    else if (removed)
        SelectCategory(category);
}

void TVPNCertificates::bSendClick()
{
    if (mode_ != mdChoose)
        return;
    // mrOk is given only with a certificate selected, which ChooseCertificate relies on. With none
    // selected, a user without the modify right just closes the window and others stay in it.
    if (SelectedEntry())
        done(mrOk);
    else if (!HoldsModifyRight(session_))
        done(mrCancel);
}

void TVPNCertificates::bCheckClick()
{
    const TCertificate* entry = SelectedEntry();
    if (!entry)
        return;
    try {
        // The name is quoted as a command field, and an ECommandValueError raised on the way is
        // shown as a message instead of leaving the click handler.
        const std::string check = "config cert check name=" + QuoteCommandField("name", entry->DisplayName);
        setEnabled(false);
        ICheck::CheckConfiguration(session_, kCertificateObject, entry->DisplayName, check, true);
        setEnabled(true);
    } catch (const ECommandValueError& e) {
        ZelShowMessage(e.what(), kMessageError);
    }
}

void TVPNCertificates::ModifyCrlClick(const TPath& file)
{
    TCertificate* entry = SelectedEntry();
    if (!entry)
        return;
    // Copied first, because the entry is handed to the store to be changed while the name is still
    // needed to select it again.
    const std::string name = entry->DisplayName;
    store_.ReplaceCrl(*entry, file);
    RebuildTree(name);
}

void TVPNCertificates::NoCrlClick()
{
    TCertificate* entry = SelectedEntry();
    // The confirmation names the authority; declining leaves everything as it is.
    if (!entry || !ZelConfirmFmt(Message(483), {entry->DisplayName}))
        return;
    store_.RemoveCrl(*entry);
    // The entry in list_ drops its list as well, and the viewer is refreshed without asking for
    // one. That resets showsCrl_, so ShowProperties, called last, disables the No CRL action.
    entry->SecondFile.clear();
    ShowInViewer(*entry, false);
    ShowProperties();
}

void TVPNCertificates::bVPNlCertificateClick()
{
    // True means one of the dialog's two actions ran to its end, not that the appliance changed
    // anything, so the set is read again in either case.
    if (!ManageInternalCertificate(session_, this))
        return;
    Load();
    RebuildTree(CertificateCategoryCaption(0));
}

bool ShowCertificatesConfiguration(TFirewallSession* session)
{
    if (configurationOpen)
        return false;
    // Taken only after the test above: a refused second call must not clear the flag of the window
    // that is open. It is released on each way out, including a failed Load.
    const TConfigurationGuard guard;
    const bool modify = HoldsModifyRight(session);
    // Without the modify right choose mode is used, whose constructor leaves OK visible; it is
    // hidden just below because this window returns no choice.
    TVPNCertificates form(session, modify ? TVPNCertificates::mdConfiguration : TVPNCertificates::mdChoose,
                          kShowAllCertificates, QApplication::activeWindow());
    form.bSend->hide();
    if (!form.Load()) {
        ZelShowMessage(Message(775));
        return false;
    }
    HideWaitCompletely(session);
    return form.exec() == mrOk;
}

bool ShowCertificatesConfigurationIn(QWidget* host, TFirewallSession* session)
{
    if (configurationOpen)
        return false;
    const TConfigurationGuard guard;
    const bool modify = HoldsModifyRight(session);
    // The host owns the window and may destroy it while the loop runs. The guarded pointer then
    // turns null, which is tested before each later use.
    QPointer<TVPNCertificates> form = new TVPNCertificates(
        session, modify ? TVPNCertificates::mdConfiguration : TVPNCertificates::mdChoose, kShowAllCertificates, host);
    form->bSend->hide();
    if (!form->Load()) {
        ZelShowMessage(Message(775));
        delete form.data();
        return false;
    }
    // The loop listens before the window shows: showing it reads from the appliance,
    // and the user may close it while that read turns the event loop.
    QEventLoop loop;
    // Quitting a loop that has not started has no effect, so an early close is remembered here and
    // the loop is then not entered; otherwise it would wait for a signal already sent.
    bool closed = false;
    const auto close = [&] {
        closed = true;
        loop.quit();
    };
    // The loop is the context of these connections, so they end with it and the captured locals
    // are not used after the function returns.
    QObject::connect(form.data(), &QDialog::finished, &loop, close);
    QObject::connect(form.data(), &QObject::destroyed, &loop, close);
    // When the application quits the window has not finished by itself, so its result is set to
    // cancel before the loop is released.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &loop, [&] {
        if (form)
            form->setResult(mrCancel);
        close();
    });
    form->FormShowAsClient(host);
    form->show();
    if (!closed)
        loop.exec();
    if (!form)
        return false;
    // The result is read before the window is deleted. Deleting it emits destroyed and calls close
    // once more, which is harmless because loop and closed still exist.
    const int result = form->result();
    form->hide();
    delete form.data();
    return result == mrOk;
}

// Does not take part in the one-at-a-time flag, so it can open over a configuration window. A
// failed Load returns false without message 775.
bool ChooseCertificate(uint8_t filter, TCertificate& certificate, TFirewallSession* session,
                       const std::string& caption)
{
    TVPNCertificates form(session, TVPNCertificates::mdChoose, filter, QApplication::activeWindow());
    form.setWindowTitle(AnsiToQString(caption));
    if (!form.Load())
        return false;
    HideWaitCompletely(session);
    if (form.exec() != mrOk)
        return false;
    // The entry lives in the form's list and goes with the form, hence the copy.
    if (const TCertificate* chosen = form.SelectedEntry())
        certificate.Assign(*chosen);
    return true;
}
