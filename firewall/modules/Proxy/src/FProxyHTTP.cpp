/*
 * Runs the HTTP proxy window: it downloads the proxy settings, shows one profile's part of them at
 * a time and uploads the whole set after a confirmation. Values travel from settings_ to the
 * controls in UpdateControls and back in GetControlsData, with current_ naming the profile on
 * screen. The on/off state and the block page belong to the whole set, so they are loaded in
 * Initialize and stored in SendData instead. While showing_ is set, the change handlers leave the
 * enabled state alone, and UpdateControls refreshes it once at the end. Objects held by buttons
 * and port rows are borrowed through objects_ and have to be given back before the controls are
 * refilled or the window goes.
 */
#include "firewall/modules/Proxy/src/FProxyHTTP.h"

#include "firewall/modules/Proxy/src/OProxyCmd.h"
#include "firewall/modules/frames/src/frProfiles.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/IAntivirus.h"
#include "firewall/modules/src/rules/OProfils.h"

#include "compo/GlyphImageList.h"
#include "compo/IRes.h"
#include "compo/ImageList.h"
#include "compo/SaveDialog.h"
#include "compo/TavrikEdit.h"
#include "compo/ZELModify.h"
#include "compo/ZELObjectBtn.h"
#include "compo/ZelControls.h"
#include "compo/ZelMessageDlg.h"
#include "compo/ZelVirtualTreeView.h"

#include "commonlib/AnsiText.h"
#include "commonlib/BrowserHandOff.h"
#include "commonlib/Format.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"
#include "commonlib/StringList.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelGridFont.h"
#include "commonlib/ZelString.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QValidator>
#include <QVBoxLayout>

namespace {

// Item data of a port row: the service object behind the name, stored as a void pointer by
// AddPortRow and read back by PortAt.
constexpr int kObjectRole = Qt::UserRole;
constexpr TFWObjectTypes kHostKinds = KindSet({ fwoHOST });
// The external proxy and the ICAP hosts may be a group as well as a single host; the X-Stop host
// is looked up with kHostKinds, which leaves groups out.
constexpr TFWObjectTypes kHostOrGroupKinds = KindSet({ fwoHOST, fwoGROUP });
constexpr TFWObjectTypes kServiceKinds = KindSet({ fwoSERVICE });
constexpr const char* kIcapAdvice = "With HTTP/1.0 explicit proxy use, ICAP activation is strongly disadvised "
                                    "because it will be very slow finalized to be unusable.";
// Qt splits the filter at the double semicolon, so this text gives two entries in the file
// dialogs.
constexpr const char* kPageFilter = "HTML Files (*.htm *.html);;All files (*)";

// Page numbers in the order of the AddProxyPage calls in the constructor. ShowRubric compares them
// with the index of the tree node and Fault receives them to name a page, so a page inserted or
// moved there must be moved here and in the glyph list too. For example rBlockPage is 7, the
// eighth page created.
enum TRubric { rGlobal, rAntivirus, rExternal, rReqmod, rRespmod, rExtension, rAdvanced, rBlockPage };

QString Text(const std::string& text)
{
    return AnsiToQString(text);
}

// An ICAP service name holds no blank and no character of the name set;
// a typed or pasted text that would is refused with a beep.
class TServiceNameValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Runs on the text as it would be after the edit, so a paste is judged as a whole: "my
    // service" is refused because of its blank. There is no Intermediate answer, since no further
    // typing could make a forbidden character acceptable.
    State validate(QString& input, int&) const override
    {
        if (IsServiceName(QStringToAnsi(input)))
            return Acceptable;
        QApplication::beep();
        return Invalid;
    }
    // Static so that VerifyControlsData can apply the same rule to the text in the field without a
    // validator object.
    static bool IsServiceName(const std::string& text)
    {
        return text.find(' ') == std::string::npos && IsNameText(text);
    }
};

QPushButton* Button(const char* name, const char* caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setMinimumWidth(96);
    return button;
}

QGroupBox* Group(const char* name, const char* caption, QWidget* parent)
{
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(name);
    return group;
}

// The memo's text of page lines, and back (an empty memo is no line).
QString PageText(const TStringList& lines)
{
    QStringList texts;
    for (const std::string& line : lines)
        texts << Text(line);
    return texts.join('\n');
}

// Splitting an empty text would give one empty line, hence the test before the loop. A text "a\nb"
// gives two lines, and "a\n" also gives two, the second one empty.
TStringList PageLines(const QString& text)
{
    TStringList lines;
    if (!text.isEmpty())
        for (const QString& line : text.split('\n'))
            lines.Add(QStringToAnsi(line));
    return lines;
}

// The page must already have a layout; the pointer is used without a test.
void AddTo(QWidget* page, QWidget* widget)
{
    page->layout()->addWidget(widget);
}

// Builds the controls of one ICAP page. Both modules share this code, and the prefix keeps their
// object names apart: "Reqmod" gives cbReqmodState, btReqmodHost and gbEnableReqmodAuth. Qt
// parents own the widgets; the returned structure just points at them.
TIcapControls IcapControls(const char* prefix, const char* stateCaption, QWidget* page)
{
    const std::string p = prefix;
    TIcapControls c {};
    AddTo(page, ProxyLabel(("lab" + p + "Advice").c_str(), kIcapAdvice, page, true));
    c.State = NamedCheckBox(("cb" + p + "State").c_str(), stateCaption, page);
    AddTo(page, c.State);
    c.Group = Group(("gb" + p).c_str(), "Request for modification", page);
    auto* grid = new QGridLayout(c.Group);
    c.ServiceName = new QLineEdit(c.Group);
    c.ServiceName->setObjectName(("edi" + p + "ServiceName").c_str());
    // The validator is a child of the line edit, which deletes it; setValidator by itself does not
    // take ownership.
    c.ServiceName->setValidator(new TServiceNameValidator(c.ServiceName));
    c.Host = NewFormObjectButton(("bt" + p + "Host").c_str(), fwoHOST, c.Group);
    c.Port = NewFormObjectButton(("bt" + p + "Port").c_str(), fwoSERVICE, c.Group);
    grid->addWidget(ProxyLabel(("lab" + p + "ServiceName").c_str(), "Icap service name", c.Group), 0, 0);
    grid->addWidget(c.ServiceName, 0, 1);
    grid->addWidget(ProxyLabel(("lab" + p + "Host").c_str(), "Icap host name:", c.Group), 1, 0);
    grid->addWidget(c.Host, 1, 1);
    grid->addWidget(ProxyLabel(("lab" + p + "Port").c_str(), "Icap port name:", c.Group), 2, 0);
    grid->addWidget(c.Port, 2, 1);
    grid->setColumnStretch(1, 1);
    AddTo(page, c.Group);
    c.AuthGroup = Group(("gbEnable" + p + "Auth").c_str(), "Authentication", page);
    auto* auth = new QVBoxLayout(c.AuthGroup);
    c.LdapAuth = NamedCheckBox(("cbEnable" + p + "LdapAuth").c_str(), "Enable LDAP authentication", c.AuthGroup);
    c.IpAuth = NamedCheckBox(("cbEnable" + p + "IpAuth").c_str(), "Enable IP authentication", c.AuthGroup);
    auth->addWidget(c.LdapAuth);
    auth->addWidget(c.IpAuth);
    AddTo(page, c.AuthGroup);
    return c;
}

} // namespace

// Builds the pages in TRubric order, then connects the handlers, then hands the page glyphs to
// SetUpProfiles. No settings are read here; that is left to Initialize. The profile loader given
// to the base captures the session parameter rather than a member, because the base is constructed
// before this class's own members.
TforConfigProxyHttp::TforConfigProxyHttp(TFirewallSession* session, TProfileList* profiles, QWidget* owner)
    : TforProxyProfiles(
          session, profiles, [session](TProfileList& list) { return TZELProxyCmd(session).LoadHttpProfiles(list); },
          owner)
    , objects_(session)
{
    setObjectName("forConfigProxyHttp");
    setProperty("HelpContext", 43);
    setWindowTitle("Http proxy configuration");
    SetSendMode(true);
    resize(760, 540);

    // Global
    tsConfiguration = AddProxyPage(*this, "tsConfiguration", "Global");
    cbEnableHTTPProxy = NamedCheckBox("cbEnableHTTPProxy", "Enable HTTP proxy", tsConfiguration);
    AddTo(tsConfiguration, cbEnableHTTPProxy);
    gbXStop = CheckGroup("gbXStop", "Enable X-Stop Server filtering", tsConfiguration);
    auto* xstop = new QGridLayout(gbXStop);
    btXStopObjectHost = NewFormObjectButton("btXStopObjectHost", fwoHOST, gbXStop);
    btXStopObjectService = NewFormObjectButton("btXStopObjectService", fwoSERVICE, gbXStop);
    xstop->addWidget(ProxyLabel("labXStopHost", "Host name:", gbXStop), 0, 0);
    xstop->addWidget(btXStopObjectHost, 0, 1);
    xstop->addWidget(ProxyLabel("labXStopPort", "Port name:", gbXStop), 1, 0);
    xstop->addWidget(btXStopObjectService, 1, 1);
    AddTo(tsConfiguration, gbXStop);
    // The group is hidden, yet its controls must exist: UpdateControls fills them,
    // VerifyControlsData checks them and GetControlsData reads them.
    gbXStop->hide();

    // Antivirus
    tsAV = AddProxyPage(*this, "tsAV", "Antivirus");
    AntivirusPage = new TProxyAntivirusPage(2167, tsAV);
    AddTo(tsAV, AntivirusPage);

    // External proxy
    tsExternalProxy = AddProxyPage(*this, "tsExternalProxy", "External proxy");
    ExternalProxy = std::make_unique<TProxyExternalProxy>("Port name:", tsExternalProxy);
    QWidget* external = ExternalProxy->gbExternalProxy;
    cbExternalProxyAuth = NamedCheckBox("cbExternalProxyAuth", "Proxy authorization", external);
    // The cast is unchecked, so the external proxy group has to keep a grid layout. The box goes
    // into row 2 across both columns, below the host and port rows.
    static_cast<QGridLayout*>(external->layout())->addWidget(cbExternalProxyAuth, 2, 0, 1, 2);
    AddTo(tsExternalProxy, external);

    // ICAP
    tsReqmodConfiguration = AddProxyPage(*this, "tsReqmodConfiguration", "Icap Reqmod");
    Reqmod = IcapControls("Reqmod", "Active Icap Reqmod module", tsReqmodConfiguration);
    tsRespmodConfiguration = AddProxyPage(*this, "tsRespmodConfiguration", "Icap Respmod");
    Respmod = IcapControls("Respmod", "Active Icap Respmod module", tsRespmodConfiguration);

    // HTTP extension
    tsHTTPExt = AddProxyPage(*this, "tsHTTPExt", "HTTP Extension");
    cbWebDav = NamedCheckBox("cbWebDav", "Authorize WebDAV protocol", tsHTTPExt);
    AddTo(tsHTTPExt, cbWebDav);
    gbConnect = CheckGroup("gbConnect", "Enable Connect method", tsHTTPExt);
    auto* connectLayout = new QHBoxLayout(gbConnect);
    tlPortlist = new QTreeWidget(gbConnect);
    tlPortlist->setObjectName("tlPortlist");
    tlPortlist->setHeaderLabels({ "Service name" });
    tlPortlist->setRootIsDecorated(false);
    tlPortlist->setItemDelegate(new TStripedCellDelegate(tlPortlist));
    // Lets eventFilter turn Delete and Backspace in the grid into a press of the delete button.
    tlPortlist->installEventFilter(this);
    connectLayout->addWidget(tlPortlist, 1);
    auto* portButtons = new QVBoxLayout;
    bAddPort = Button("bAddPort", "Add", gbConnect);
    bModifyPort = Button("bModifyPort", "Modify", gbConnect);
    bDeletePort = Button("bDeletePort", "Delete", gbConnect);
    for (QPushButton* b : { bAddPort, bModifyPort, bDeletePort })
        portButtons->addWidget(b);
    portButtons->addStretch(1);
    connectLayout->addLayout(portButtons);
    AddTo(tsHTTPExt, gbConnect);
    // The index counts the items of the page layout, so a widget added ahead of the group would
    // move the stretch to the wrong item.
    static_cast<QVBoxLayout*>(tsHTTPExt->layout())->setStretch(1, 1);

    // Advanced
    tsAdvanced = AddProxyPage(*this, "tsAdvanced", "Advanced");
    gbDatalLimits = Group("gbDatalLimits", "Download", tsAdvanced);
    auto* limits = new QGridLayout(gbDatalLimits);
    cbPartialDL = new QComboBox(gbDatalLimits);
    cbPartialDL->setObjectName("cbPartialDL");
    // The order is part of the data: the index is stored as PartialDownload, so block is 0, filter
    // is 1 and pass is 2. New words belong at the end.
    for (const char* word : { "block", "filter", "pass" })
        cbPartialDL->addItem(Text(TranslateResourceString(word)));
    CbDataSizeLimit = NamedCheckBox("CbDataSizeLimit", "Max file size", gbDatalLimits);
    updoMaxData = new QSpinBox(gbDatalLimits);
    updoMaxData->setObjectName("updoMaxData");
    // Zero cannot be entered, because "no limit" is expressed by clearing CbDataSizeLimit, not by
    // a size.
    updoMaxData->setRange(1, 4194304);
    edMaxDataUnit = new QComboBox(gbDatalLimits);
    edMaxDataUnit->setObjectName("edMaxDataUnit");
    // UpdateControls and GetControlsData both take index 1 as Mb, so the two entries must keep
    // this order.
    edMaxDataUnit->addItems({ "Kb", "Mb" });
    limits->addWidget(ProxyLabel("labPartialDL", "Behavior on partial download:", gbDatalLimits), 0, 0);
    limits->addWidget(cbPartialDL, 0, 1);
    limits->addWidget(CbDataSizeLimit, 1, 0);
    limits->addWidget(updoMaxData, 1, 1);
    limits->addWidget(edMaxDataUnit, 1, 2);
    limits->setColumnStretch(3, 1);
    AddTo(tsAdvanced, gbDatalLimits);
    Qos = std::make_unique<TProxyQosEditor>(tsAdvanced);
    AddTo(tsAdvanced, Qos->gbQos);
    gbEncodingCheck = Group("gbEncodingCheck", "URL encoding", tsAdvanced);
    auto* encoding = new QVBoxLayout(gbEncodingCheck);
    encoding->addWidget(ProxyLabel("labEncodingCheck", "If the URL encoding is monitored, the filter policy cannot be bypassed.",
        gbEncodingCheck, true));
    cbEncodingCheck = NamedCheckBox("cbEncodingCheck", "Enabled encoding check", gbEncodingCheck);
    encoding->addWidget(cbEncodingCheck);
    AddTo(tsAdvanced, gbEncodingCheck);
    auto* explicitProxy = Group("gbExplicitProxy", "Explicit proxy", tsAdvanced);
    auto* explicitLayout = new QVBoxLayout(explicitProxy);
    explicitLayout->addWidget(ProxyLabel("labExplicitProxy",
        "Use this option if you have many users behind the same IP (NAT), this feature can only be used with the "
        "explicite proxy.",
        explicitProxy, true));
    cbEnableMultiUser = NamedCheckBox("cbEnableMultiUser", "Allows more than one user on the same IP", explicitProxy);
    explicitLayout->addWidget(cbEnableMultiUser);
    AddTo(tsAdvanced, explicitProxy);

    // Block page
    tsBlockPage = AddProxyPage(*this, "tsBlockPage", "Block page");
    AddTo(tsBlockPage, ProxyLabel("labBlockPage", "Global block page html code", tsBlockPage));
    edHTMLBlock = new QPlainTextEdit(tsBlockPage);
    edHTMLBlock->setObjectName("edHTMLBlock");
    edHTMLBlock->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Needed for the Ctrl+A handling in eventFilter.
    edHTMLBlock->installEventFilter(this);
    AddTo(tsBlockPage, edHTMLBlock);
    static_cast<QVBoxLayout*>(tsBlockPage->layout())->setStretch(1, 1);
    auto* pageButtons = new QHBoxLayout;
    bExport = Button("bExport", "&Export", tsBlockPage);
    bImport = Button("bImport", "&Import", tsBlockPage);
    bPreview = Button("bPreview", "Visualization", tsBlockPage);
    bClear = Button("bClear", "Clear", tsBlockPage);
    for (QPushButton* b : { bExport, bImport, bPreview, bClear })
        pageButtons->addWidget(b);
    pageButtons->addStretch(1);
    static_cast<QVBoxLayout*>(tsBlockPage->layout())->addLayout(pageButtons);
    Splitter1->setSizes({ 150, 610 });

    // Handlers
    for (QCheckBox* box : { cbEnableHTTPProxy, Reqmod.State, CbDataSizeLimit })
        connect(box, &QCheckBox::toggled, this, [this] {
            if (!showing_)
                RefreshEnabledState();
        });
    for (TGroupBoxEx* group : { gbXStop, ExternalProxy->gbExternalProxy, gbConnect })
        group->OnCheckBoxChange = [this](QObject*) {
            if (!showing_)
                RefreshEnabledState();
        };
    // The clicked signal fires for the user's clicks but not for setChecked. Loading a profile
    // therefore shows no conflict message, and the handlers can clear the box without calling
    // themselves again.
    connect(AntivirusPage->cbCheckForVirus, &QCheckBox::clicked, this, [this] { VirusClicked(); });
    connect(Respmod.State, &QCheckBox::clicked, this, [this] { RespmodClicked(); });
    // Unlike the other settings, this one is written to the profile at once instead of waiting for
    // GetControlsData. Current() dereferences current_, so the handler leaves early while no
    // profile is shown.
    Qos->gbQos->OnCheckBoxChange = [this](QObject*) {
        if (showing_ || !current_)
            return;
        Current().QoSEnabled = Qos->gbQos->CheckBox().Checked();
        RefreshEnabledState();
    };
    for (TZELObjectBtn* button : { btXStopObjectHost, ExternalProxy->btExternalProxyObjectHost, Reqmod.Host,
             Respmod.Host })
        button->OnClick = [this, button](QObject*) {
            objects_.Choose(button, button == btXStopObjectHost ? kHostChoice : kHostOrGroupChoice);
        };
    for (TZELObjectBtn* button : { btXStopObjectService, ExternalProxy->btExternalProxyObjectService, Reqmod.Port,
             Respmod.Port })
        button->OnClick = [this, button](QObject*) { objects_.Choose(button, kServiceChoice); };
    connect(bAddPort, &QPushButton::clicked, this, [this] { AddConnectPort(); });
    connect(bModifyPort, &QPushButton::clicked, this, [this] { ModifyConnectPort(); });
    connect(bDeletePort, &QPushButton::clicked, this, [this] { DeleteConnectPort(); });
    connect(tlPortlist, &QTreeWidget::itemDoubleClicked, this, [this] { ModifyConnectPort(); });
    connect(tlPortlist, &QTreeWidget::currentItemChanged, this, [this] { UpdatePortButtons(); });
    connect(bExport, &QPushButton::clicked, this, [this] { ExportHtmlBlockPage(); });
    connect(bImport, &QPushButton::clicked, this, [this] { ImportHTMLBlockPage(); });
    connect(bPreview, &QPushButton::clicked, this, [this] { PreviewHtmlBlockPage(); });
    connect(bClear, &QPushButton::clicked, edHTMLBlock, &QPlainTextEdit::clear);

    // The two choosers are replaceable functions, so the export and import code depends on the
    // returned path and not on a dialog. An empty path means cancelled.
    ChooseExportFile = [this] {
        QFileDialog dialog(this, QString(), QString(), kPageFilter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Added by Qt when the typed name has no extension: "block" becomes "block.html".
        dialog.setDefaultSuffix("html");
        return dialog.exec() == QDialog::Accepted ? QStringToPath(dialog.selectedFiles().value(0)) : TPath();
    };
    ChooseImportFile = [this] {
        return QStringToPath(QFileDialog::getOpenFileName(this, QString(), QString(), kPageFilter));
    };

    AntivirusPage->SetEngineOn(IAntivirus::AVGetCurrentAvState(session));
    // Global, antivirus, external proxy, the two ICAP modules, extension, advanced, block page.
    const uint16_t glyphs[] = { nrGlobal_16x16, nrAntivirus_32x32, nrProxy_16x16, nrEngrenage_16x16,
        nrEngrenage_16x16, nrPlanete_16x16, nrAdvanced_16x16, nrForbidden_16x16 };
    SetUpProfiles(glyphs);
    // The service picture on the "Service name" title, grey while the grid is disabled.
    TImageList servicePicture(16, 16);
    const uint16_t serviceGlyph[] = { nrService_16x16 };
    FillGlyphImageList(servicePicture, serviceGlyph, true, rs16x16);
    // The grey version is made from a copy of the picture, so the normal one stays coloured. The
    // icon keeps its own pixmaps, which lets the local image list go at the end of the
    // constructor.
    QImage grey = servicePicture.Picture(0).toImage();
    GrayBitmap(grey);
    QIcon service(servicePicture.Picture(0));
    service.addPixmap(QPixmap::fromImage(grey), QIcon::Disabled);
    tlPortlist->headerItem()->setIcon(0, service);
}

TforConfigProxyHttp::~TforConfigProxyHttp()
{
    // Execute has already called this when the window was run from there. The second pass does
    // nothing more: the buttons hold no object, the grid has no rows and the preview file is gone.
    Finalize();
}

// Needs settings_ loaded and a current_ that has an item in the list, as neither pointer is
// tested. The reference leads into settings_, so writing to it changes what will be uploaded.
TProxyHTTPProperty& TforConfigProxyHttp::Current() const
{
    return *settings_->ItemOfProfile(current_);
}

// The settings that are common to all profiles may be edited while the first profile is shown.
// Testing current_ first keeps an empty window from matching a null first profile.
bool TforConfigProxyHttp::FirstProfileShown() const
{
    return current_ && current_ == Profiles->First();
}

// True from command version 7 on: 6 gives false, 7 gives true. It decides how the antivirus
// settings are shown, enabled and stored.
bool TforConfigProxyHttp::Version7() const
{
    return Session->GetCommandVersion() >= 7;
}

// Empty until a preview has created its file.
QString TforConfigProxyHttp::PreviewFileName() const
{
    return preview_ ? preview_->fileName() : QString();
}

// Fills the controls even when the download fails, and returns the result of the read to the
// caller. The settings list must be created first, since UpdateControls does nothing without it.
bool TforConfigProxyHttp::Initialize()
{
    ApplyGridFontSettings(this);
    return Waiting(705, [this] {
        settings_ = std::make_unique<TProxyHTTPPropertyList>(*Profiles);
        const bool read = TZELProxyCmd(Session).DownloadHTTPConfig(*settings_);
        SelectRubric(rGlobal);
        {
            // showing_ is not set yet, so an unblocked toggled signal would refresh the enabled
            // state before a profile is on screen. UpdateControls makes that refresh a few lines
            // further on.
            const QSignalBlocker blocker(cbEnableHTTPProxy);
            cbEnableHTTPProxy->setChecked(settings_->State);
        }
        edHTMLBlock->setPlainText(PageText(settings_->BlockPage));
        UpdateControls(CurrentProfile());
        return read;
    });
}

// Showing nullptr on a button makes it let go of its object through objects_. All eight object
// buttons must be in this list; one left out would keep its object after the window is finished.
void TforConfigProxyHttp::ReleaseShownObjects()
{
    for (TZELObjectBtn* button : { btXStopObjectHost, btXStopObjectService, ExternalProxy->btExternalProxyObjectHost,
             ExternalProxy->btExternalProxyObjectService, Reqmod.Host, Reqmod.Port, Respmod.Host, Respmod.Port })
        objects_.Show(button, nullptr);
}

// Gives back everything borrowed and deletes the preview file. It may be called more than once.
void TforConfigProxyHttp::Finalize()
{
    ReleaseShownObjects();
    // Goes from the last row to the first because taking a row out shifts the ones after it. The
    // object is released while the row still exists, as PortAt reads it from there; the taken item
    // no longer belongs to the tree and must be deleted here.
    for (int row = tlPortlist->topLevelItemCount() - 1; row >= 0; --row) {
        objects_.Release(PortAt(row));
        delete tlPortlist->takeTopLevelItem(row);
    }
    preview_.reset();
}

// Shows the profile's settings without first saving what the controls held, so a caller that wants
// to keep edits must run GetControlsData beforehand. With no settings or no profile it changes
// nothing.
void TforConfigProxyHttp::UpdateControls(TProfile* profile)
{
    if (!settings_ || !profile)
        return;
    showing_ = true;
    ReleaseShownObjects();
    // Has to come before Current(), which looks up the settings of current_.
    current_ = profile;
    const TProxyHTTPProperty& p = Current();
    AntivirusPage->Show(AvSettingsOf(p), Version7());

    // There is no stored flag for X-Stop: a non-empty host name counts as enabled. The external
    // proxy below follows the same rule with ProxyName.
    gbXStop->CheckBox().SetChecked(!p.XStopName.empty());
    objects_.Show(btXStopObjectHost, objects_.Find(p.XStopName, kHostKinds, fwoHOST));
    objects_.Show(btXStopObjectService, objects_.Find(p.XStopPort, kServiceKinds, fwoSERVICE));

    cbPartialDL->setCurrentIndex(p.PartialDownload);
    // The stored size is split into three parts, a limited flag, a unit and a value, one for each
    // control. SizeLimitStoredOf joins them again in GetControlsData.
    const TSizeLimitShown limit = SizeLimitShownOf(p.MaxDataSize);
    CbDataSizeLimit->setChecked(limit.Limited);
    edMaxDataUnit->setCurrentIndex(limit.Mb ? 1 : 0);
    updoMaxData->setValue(static_cast<int>(limit.Value));

    ExternalProxy->gbExternalProxy->CheckBox().SetChecked(!p.ProxyName.empty());
    objects_.Show(ExternalProxy->btExternalProxyObjectHost, objects_.Find(p.ProxyName, kHostOrGroupKinds, fwoNONE));
    objects_.Show(ExternalProxy->btExternalProxyObjectService, objects_.Find(p.ProxyPort, kServiceKinds, fwoSERVICE));
    cbExternalProxyAuth->setChecked(p.ProxyAuth);

    for (auto [c, icap] : { std::pair { &Respmod, &p.Respmod }, std::pair { &Reqmod, &p.Reqmod } }) {
        c->State->setChecked(icap->State);
        c->ServiceName->setText(Text(icap->Service));
        objects_.Show(c->Host, objects_.Find(icap->Host, kHostOrGroupKinds, fwoNONE));
        objects_.Show(c->Port, objects_.Find(icap->Port, kServiceKinds, fwoSERVICE));
        c->LdapAuth->setChecked(icap->LdapAuth);
        c->IpAuth->setChecked(icap->IPAuth);
    }

    cbWebDav->setChecked(p.WebDav);
    gbConnect->CheckBox().SetChecked(p.Connect);
    for (int row = tlPortlist->topLevelItemCount() - 1; row >= 0; --row) {
        objects_.Release(PortAt(row));
        delete tlPortlist->takeTopLevelItem(row);
    }
    // The limit is compared with the rows already added, so blank names take no place: if one of
    // the names is blank, one more name after it can still get a row. Names beyond
    // kMaxConnectPorts are not shown.
    for (const std::string& name : p.ConnectPort) {
        if (tlPortlist->topLevelItemCount() == kMaxConnectPorts)
            break;
        if (!Trim(name).empty())
            AddPortRow(objects_.Find(Trim(name), kServiceKinds, fwoSERVICE), -1);
    }

    Qos->Show(p.QoS, p.QoSEnabled);
    cbEncodingCheck->setChecked(p.CheckEncoding);
    cbEnableMultiUser->setChecked(p.MultiUser);
    showing_ = false;

    // Must follow the reset of showing_ and the filling of all controls, since it reads the check
    // boxes to decide what is enabled.
    RefreshEnabledState();
    // The proxy is switched on or off for all profiles together, so the box is open while the
    // first profile is shown and locked for the others.
    cbEnableHTTPProxy->setEnabled(FirstProfileShown());
    ShownProfile();
}

// Works out the enabled state from the check boxes alone and stores nothing, so it can be called
// at any moment. The HTTP proxy box is the master: when it is clear, everything here is disabled
// whatever the inner boxes say.
void TforConfigProxyHttp::RefreshEnabledState()
{
    const bool on = cbEnableHTTPProxy->isChecked();
    const bool version7 = Version7();
    EnableGroupContent(gbXStop, on, gbXStop->CheckBox().Checked());
    gbDatalLimits->setEnabled(on);
    EnableGroupContent(ExternalProxy->gbExternalProxy, on, ExternalProxy->gbExternalProxy->CheckBox().Checked());
    AntivirusPage->Enable(on, version7);
    // The block page is shared by all profiles, hence the extra condition on the first one. Export
    // and preview are not touched here because they only read the text.
    const bool pageEditable = on && FirstProfileShown();
    edHTMLBlock->setReadOnly(!pageEditable);
    bImport->setEnabled(pageEditable);
    bClear->setEnabled(pageEditable);
    for (TIcapControls* c : { &Reqmod, &Respmod }) {
        c->State->setEnabled(on);
        // Two levels: with the proxy on and the module's box clear, the box itself stays usable
        // while the module's groups are disabled.
        const bool icapOn = on && c->State->isChecked();
        EnableGroupContent(c->Group, icapOn, true);
        EnableGroupContent(c->AuthGroup, icapOn, true);
    }
    cbWebDav->setEnabled(on);
    EnableGroupContent(gbConnect, on, gbConnect->CheckBox().Checked());
    tsAdvanced->setEnabled(on);
    EnableGroupContent(Qos->gbQos, on, Qos->gbQos->CheckBox().Checked());
    gbEncodingCheck->setEnabled(on);
    // For whole version numbers this is the same limit as Version7().
    cbEnableMultiUser->setEnabled(on && Session->GetCommandVersion() > 6);
    const bool limited = on && CbDataSizeLimit->isChecked();
    updoMaxData->setEnabled(limited);
    edMaxDataUnit->setEnabled(limited);
    // Last, because the port buttons depend on whether the grid has just been enabled or disabled.
    UpdatePortButtons();
}

// Copies the controls into the given profile's settings, which also becomes the current one. The
// controls must still show that profile; otherwise the values on screen would overwrite the
// settings of another.
void TforConfigProxyHttp::GetControlsData(TProfile* profile)
{
    current_ = profile;
    TProxyHTTPProperty& p = Current();
    StoreAvSettings(AntivirusPage->Stored(), Version7(), p);
    if (gbXStop->CheckBox().Checked()) {
        if (btXStopObjectHost->Object())
            p.XStopName = ObjectNameOf(btXStopObjectHost);
        if (btXStopObjectService->Object())
            p.XStopPort = ObjectNameOf(btXStopObjectService);
    }
    // A combo box without selection reports -1, which would become 255 in the unsigned byte; it is
    // stored as 0, the "block" entry.
    p.PartialDownload = static_cast<uint8_t>(std::max(0, cbPartialDL->currentIndex()));
    p.MaxDataSize = SizeLimitStoredOf(CbDataSizeLimit->isChecked(), updoMaxData->value(), edMaxDataUnit->currentIndex() == 1);
    ExternalProxy->Store(p.ProxyName, p.ProxyPort);
    if (ExternalProxy->gbExternalProxy->CheckBox().Checked())
        p.ProxyAuth = cbExternalProxyAuth->isChecked();
    for (auto [c, icap] : { std::pair { &Reqmod, &p.Reqmod }, std::pair { &Respmod, &p.Respmod } }) {
        // The state box is disabled while the HTTP proxy is off; the stored state and service name
        // are then left as they were. Host, port and authentication are copied in either case.
        if (c->State->isEnabled()) {
            icap->State = c->State->isChecked();
            icap->Service = QStringToAnsi(c->ServiceName->text());
        }
        icap->Host = ObjectNameOf(c->Host);
        icap->Port = ObjectNameOf(c->Port);
        icap->LdapAuth = c->LdapAuth->isChecked();
        icap->IPAuth = c->IpAuth->isChecked();
    }
    p.WebDav = cbWebDav->isChecked();
    p.Connect = gbConnect->CheckBox().Checked();
    p.SetQoS(Qos->Stored());
    p.CheckEncoding = cbEncodingCheck->isChecked();
    // The list is rebuilt from the grid in row order. Clearing it first keeps repeated calls from
    // adding the same ports again; rows without an object are passed over.
    p.ConnectPort.Clear();
    for (int row = 0; row < tlPortlist->topLevelItemCount(); ++row)
        if (PortAt(row))
            p.ConnectPort.Add(PortAt(row)->GetDisplayName());
    p.MultiUser = cbEnableMultiUser->isChecked();
}

// Checks the profile on screen and stops at the first fault, handing Fault the page and the
// control concerned. With the proxy off nothing is checked, so incomplete settings do not prevent
// switching it off.
bool TforConfigProxyHttp::VerifyControlsData()
{
    if (!cbEnableHTTPProxy->isChecked())
        return true;
    // An enabled service needs both objects: message 1646 is used for a missing host and 1647 for
    // a missing port, here as for the external proxy and ICAP.
    if (gbXStop->CheckBox().Checked()) {
        if (!btXStopObjectHost->Object())
            return Fault(rGlobal, btXStopObjectHost, MessageText(1646), kMessageError);
        if (!btXStopObjectService->Object())
            return Fault(rGlobal, btXStopObjectService, MessageText(1647), kMessageError);
    }
    if (ExternalProxy->gbExternalProxy->CheckBox().Checked()) {
        if (!ExternalProxy->btExternalProxyObjectHost->Object())
            return Fault(rExternal, ExternalProxy->btExternalProxyObjectHost, MessageText(1646), kMessageError);
        if (!ExternalProxy->btExternalProxyObjectService->Object())
            return Fault(rExternal, ExternalProxy->btExternalProxyObjectService, MessageText(1647), kMessageError);
    }
    for (auto [c, rubric] : { std::pair { &Reqmod, rReqmod }, std::pair { &Respmod, rRespmod } }) {
        if (!c->State->isChecked() || !c->State->isEnabled())
            continue;
        if (!TServiceNameValidator::IsServiceName(QStringToAnsi(c->ServiceName->text())))
            return Fault(rubric, c->ServiceName, MessageText(99), kMessageError);
        if (!c->Host->Object())
            return Fault(rubric, c->Host, MessageText(1646), kMessageError);
        if (!c->Port->Object())
            return Fault(rubric, c->Port, MessageText(1647), kMessageError);
    }
    // Enabling the Connect method with an empty port list is refused too, though the message is
    // given as information and not as an error.
    if (gbConnect->CheckBox().Checked() && tlPortlist->topLevelItemCount() == 0)
        return Fault(rExtension, gbConnect, MessageText(921), kMessageInformation);
    if (!Qos->Valid())
        return Fault(rAdvanced, Qos->ediQOS, QStringToAnsi(Qos->labQos->text()), kMessageError);
    return true;
}

// The question gets a second line when the proxy is going to be on. The controls are copied inside
// the callback, so settings_ takes them over when SendConfirmed runs it and not before.
bool TforConfigProxyHttp::SendData()
{
    std::string question = MessageText(650);
    if (cbEnableHTTPProxy->isChecked())
        question += "\r\n" + MessageText(910);
    return SendConfirmed(question, [this] {
        settings_->State = cbEnableHTTPProxy->isChecked();
        settings_->BlockPage = PageLines(edHTMLBlock->toPlainText());
        // Must precede the upload, or the last edits of the profile on screen would be missing
        // from it.
        GetControlsData(current_);
        TZELProxyCmd command(Session);
        // The profile names are sent after the settings and only if these were accepted; either
        // failure makes the whole send fail.
        return command.UploadHTTPConfig(*settings_) && command.RenameHttpProfiles(*Profiles);
    });
}

// The profile must have an item in settings_, which is passed on without a test.
bool TforConfigProxyHttp::ResetOnAppliance(TProfile* profile)
{
    return TZELProxyCmd(Session).ResetHttpProfile(*settings_->ItemOfProfile(profile));
}

// The base shows the page first. The export, import, preview and clear buttons are then made
// visible for the block page and hidden for every other page.
void TforConfigProxyHttp::ShowRubric(QTreeWidgetItem* node)
{
    TforProxyProfiles::ShowRubric(node);
    const int rubric = AbsoluteIndexOf(node);
    if (rubric == rGlobal || rubric == rReqmod)
        RefreshEnabledState();
    ShowBlockPageButtons(rubric == rBlockPage);
}

void TforConfigProxyHttp::ShowBlockPageButtons(bool visible)
{
    for (QPushButton* button : { bExport, bImport, bPreview, bClear })
        button->setVisible(visible);
}

// Returning true ends the handling of the key here, so the widget does not act on it a second
// time. Other events go on to the base.
bool TforConfigProxyHttp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edHTMLBlock && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_A && (key->modifiers() & Qt::ControlModifier)) {
            edHTMLBlock->selectAll();
            return true;
        }
    }
    if (watched == tlPortlist && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Asking the button, not the grid, applies the rules of UpdatePortButtons: with the grid
        // disabled or no current row, the key does nothing.
        if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && bDeletePort->isEnabled()) {
            DeleteConnectPort();
            return true;
        }
    }
    return TforProxyProfiles::eventFilter(watched, event);
}

// Virus checking and the Respmod module exclude each other. The option clicked last gives way:
// with Respmod on, ticking the virus box shows message 2105 and clears the virus box again, while
// Respmod stays on. RespmodClicked does the same the other way round.
void TforConfigProxyHttp::VirusClicked()
{
    if (AntivirusPage->cbCheckForVirus->isChecked() && Respmod.State->isChecked()) {
        ZelShowMessage(MessageText(2105), kMessageInformation);
        AntivirusPage->cbCheckForVirus->setChecked(false);
    }
    RefreshEnabledState();
}

void TforConfigProxyHttp::RespmodClicked()
{
    if (Respmod.State->isChecked() && AntivirusPage->cbCheckForVirus->isChecked()) {
        ZelShowMessage(MessageText(2105), kMessageInformation);
        Respmod.State->setChecked(false);
    }
    RefreshEnabledState();
}

// ---- CONNECT ports

void TforConfigProxyHttp::AddPortRow(TFWObjectV2* service, int at)
{
    // A null service still gets a row, with an empty text; PortAt then returns null for it, which
    // the callers test for.
    auto* item = new QTreeWidgetItem(QStringList { service ? Text(service->GetDisplayName()) : QString() });
    item->setData(0, kObjectRole, QVariant::fromValue(static_cast<void*>(service)));
    if (service && service->Virtual)
        item->setForeground(0, QColor(Qt::gray));
    // A negative position appends. ModifyConnectPort passes the old row number so that the
    // replacement keeps its place.
    tlPortlist->insertTopLevelItem(at < 0 ? tlPortlist->topLevelItemCount() : at, item);
}

// The row must exist, as the item is used without a test. The cast is exact because AddPortRow
// stored a pointer of this same type.
TFWObjectV2* TforConfigProxyHttp::PortAt(int row) const
{
    return static_cast<TFWObjectV2*>(tlPortlist->topLevelItem(row)->data(0, kObjectRole).value<void*>());
}

// Lists the services already in the grid so that the selection can hide them and no port is
// entered twice. The excepted row is left out of the list; -1 matches no row and so leaves none
// out.
std::vector<TFWObjectV2*> TforConfigProxyHttp::PortObjects(int except) const
{
    std::vector<TFWObjectV2*> objects;
    for (int row = 0; row < tlPortlist->topLevelItemCount(); ++row)
        if (row != except && PortAt(row))
            objects.push_back(PortAt(row));
    return objects;
}

void TforConfigProxyHttp::UpdatePortButtons()
{
    const bool on = tlPortlist->isEnabled();
    const bool focused = tlPortlist->currentItem() != nullptr;
    // Adding depends on the number of rows, so this method has to run after each insertion or
    // removal and not just when the current row changes. isEnabled() is also false when a parent
    // of the grid is disabled.
    bAddPort->setEnabled(on && tlPortlist->topLevelItemCount() < kMaxConnectPorts);
    bModifyPort->setEnabled(on && focused);
    bDeletePort->setEnabled(on && focused);
}

void TforConfigProxyHttp::AddConnectPort()
{
    // Repeats the condition behind the Add button, so the limit also holds when the method is
    // called directly.
    if (tlPortlist->topLevelItemCount() >= kMaxConnectPorts)
        return;
    TFWObjectV2Select request(kServiceChoice, 0, 0, ssLocal | ssGlobal);
    request.HiddenObjects = PortObjects(-1);
    // A cancelled selection, an empty one and the "none" object all leave the grid unchanged.
    if (!objects_.Select(request) || request.Objects.empty()
        || !request.Objects.front() || request.Objects.front()->IsNone)
        return;
    AddPortRow(request.Objects.front(), -1);
    tlPortlist->setCurrentItem(tlPortlist->topLevelItem(tlPortlist->topLevelItemCount() - 1));
    UpdatePortButtons();
}

void TforConfigProxyHttp::ModifyConnectPort()
{
    // Gives -1 when there is no current item, which ends the method.
    const int row = tlPortlist->indexOfTopLevelItem(tlPortlist->currentItem());
    if (row < 0)
        return;
    TFWObjectV2Select request(kServiceChoice, 0, 0, ssLocal | ssGlobal);
    if (PortAt(row))
        request.AddObject(PortAt(row));
    // The row's own service is not hidden, so it can appear in the selection and be confirmed
    // again.
    request.HiddenObjects = PortObjects(row);
    if (!objects_.Select(request) || request.Objects.empty()
        || !request.Objects.front() || request.Objects.front()->IsNone)
        return;
    // Read before the row is deleted, because the pointer is kept in the row's data. If the user
    // picks the same service again, the new row goes on using it and it must not be released.
    TFWObjectV2* old = PortAt(row);
    delete tlPortlist->takeTopLevelItem(row);
    if (old != request.Objects.front())
        objects_.Release(old);
    AddPortRow(request.Objects.front(), row);
    tlPortlist->setCurrentItem(tlPortlist->topLevelItem(row));
}

void TforConfigProxyHttp::DeleteConnectPort()
{
    QTreeWidgetItem* item = tlPortlist->currentItem();
    // The test for an item comes first, since the question contains its text.
    if (!item || !ZelConfirm(GlobalTranslationContainer().GetMessageFmt(916, { QStringToAnsi(item->text(0)) }), 3))
        return;
    // The object is fetched while the item is still in the tree. Deleting a tree item also removes
    // it from its tree, so no separate take is needed.
    TFWObjectV2* object = PortAt(tlPortlist->indexOfTopLevelItem(item));
    delete item;
    objects_.Release(object);
    // Removing a row from a full list has to enable the Add button again.
    UpdatePortButtons();
}

// ---- Block page

void TforConfigProxyHttp::ExportHtmlBlockPage()
{
    const TPath file = ExecuteSaveDialog(ChooseExportFile, 2254);
    if (file.empty())
        return;
    const std::string bytes = PageLines(edHTMLBlock->toPlainText()).Text();
    // QSaveFile writes to a temporary file and replaces the target at commit. If opening or
    // writing fails, or fewer bytes are written than expected, commit is skipped and an existing
    // file keeps its content.
    QSaveFile out(PathToQString(file));
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())
        || !out.commit())
        ZelShowMessage(GlobalTranslationContainer().GetMessageFmt(14, { QStringToAnsi(out.errorString()) }),
            kMessageError);
}

// Replaces the text in the editor; settings_ takes it over in SendData. A cancelled choice or a
// file that does not exist ends the import without a message.
void TforConfigProxyHttp::ImportHTMLBlockPage()
{
    const TPath file = ChooseImportFile();
    if (file.empty())
        return;
    QFile in(PathToQString(file));
    if (!in.exists())
        return;
    if (!in.open(QIODevice::ReadOnly)) {
        ZelShowMessage(GlobalTranslationContainer().GetMessageFmt(14, { QStringToAnsi(in.errorString()) }),
            kMessageInformation);
        return;
    }
    const QByteArray bytes = in.readAll();
    TStringList lines;
    // The bytes are split into lines and joined again with a plain line feed by PageText, so the
    // editor gets one kind of line end whatever the file used.
    lines.SetTextStr(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    edHTMLBlock->setPlainText(PageText(lines));
}

void TforConfigProxyHttp::PreviewHtmlBlockPage()
{
    // A private file of this window, deleted when it closes.
    if (!preview_) {
        // Qt replaces the six X with a unique part. The .html ending stays in the name so that the
        // file is recognised as a web page.
        preview_ = std::make_unique<QTemporaryFile>(QDir::temp().filePath("~XXXXXX.html"));
        if (!preview_->open()) {
            ZelShowMessage(GlobalTranslationContainer().GetMessageFmt(14, { QStringToAnsi(preview_->errorString()) }),
                kMessageInformation);
            // Dropping the failed file lets the next click try again; otherwise the test above
            // would take it for a usable one.
            preview_.reset();
            return;
        }
    }
    const std::string bytes = PageLines(edHTMLBlock->toPlainText()).Text();
    // The same open file serves later previews. Without the cut, a page of 200 bytes written over
    // one of 500 would keep 300 old bytes at its end; without the seek, writing would go on from
    // the previous position.
    preview_->resize(0);
    preview_->seek(0);
    preview_->write(bytes.data(), static_cast<qint64>(bytes.size()));
    // The file stays open, so the text could still be in Qt's buffer when the browser reads it.
    preview_->flush();
    const QString page = preview_->fileName();
    // The path is captured by value, so the callback does not depend on this method's variables or
    // on preview_ still being there.
    HandToBrowser(page, this, [page] {
        ZelShowMessage(Format(TranslateResourceString("No web browser could be started to show the block page. Open "
                                                      "this file in a web browser: %s"),
                              {PathToAnsi(QStringToPath(page))}),
                       kMessageWarning);
    });
}

// Runs the window modally over the active one and returns true when it ended with OK.
bool TforConfigProxyHttp::Execute(TFirewallSession* session, TProfileList* profiles)
{
    TforConfigProxyHttp form(session, profiles, QApplication::activeWindow());
    form.Initialize();
    // The session may have no wait window, hence the test. It is hidden before exec(), which does
    // not return until the user closes the form.
    if (IWaitForm* wait = session->WaitForm())
        wait->HideWait(true);
    const bool ok = form.exec() == mrOk;
    form.Finalize();
    return ok;
}
