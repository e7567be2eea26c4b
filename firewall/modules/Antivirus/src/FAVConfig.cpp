/*
 * Runs the modal window that chooses an antivirus engine and edits its settings. Execute loads the
 * engines into list_ and ShowEngine fills the widgets from it; ReadEngine carries their values
 * back. current_ names the engine on screen, so ReadEngine has to run before current_ moves and
 * before the list is compared or sent. Edits stay in list_ until OK, when CloseQuery sends the
 * list if Changed finds a difference. The service messages belong to the list as a whole, not to
 * one engine.
 */
#include "firewall/modules/Antivirus/src/FAVConfig.h"
#include "compo/ZelControls.h"

#include "firewall/modules/Antivirus/src/AVFormParts.h"

#include "compo/IRes.h"
#include "compo/ZelMessageDlg.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionUi.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelDateTime.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPainter>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cassert>

namespace {

// The bit of the session level that unlocks OK: level 0x3 has it, 0x2 does not, and then nothing
// can be saved from the window.
constexpr uint32_t kModifyLevel = 0x1;

QString Message(int number)
{
    return AnsiToQString(GlobalTranslationContainer().GetMessage(number));
}

std::string Text(const QLineEdit* edit)
{
    return QStringToAnsi(edit->text());
}

} // namespace

// Draws the engine's name on a coloured plate. A solution outside kAVClamAV to kAVNod32 gives a
// null pixmap, which leaves the logo label blank.
QPixmap EngineLogo(uint8_t solution)
{
    struct TLogo {
        const char* name;
        QColor color;
    };
    // Indexed by solution - kAVClamAV, so the rows must keep the order of the solution constants;
    // kAVClamAV reads row 0.
    static const TLogo logos[] = {
        { "ClamAV", QColor(0x1F, 0x5F, 0x9F) },
        { "Kaspersky", QColor(0x00, 0x7F, 0x5F) },
        { "NOD32", QColor(0x2F, 0x3F, 0x4F) },
    };
    if (solution < kAVClamAV || solution > kAVNod32)
        return {};
    const TLogo& logo = logos[solution - kAVClamAV];
    QPixmap picture(150, 44);
    // A new pixmap holds undefined pixels; the fill clears them, so the corners outside the
    // rounded plate stay see-through.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(logo.color);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(picture.rect().adjusted(1, 1, -1, -1), 8, 8);
    QFont font = painter.font();
    font.setBold(true);
    font.setPointSize(15);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect(), Qt::AlignCenter, logo.name);
    return picture;
}

TforAVConfig::TforAVConfig(QWidget* owner)
    : TforConfigurator(owner)
{
    setObjectName("forAVConfig");
    setWindowTitle("Antivirus configuration ");
    SetConfirmOnCancel(true);
    resize(640, 460);

    QWidget* general = AddRubricPage(*this, nullptr, "General", nullptr);
    // The cast is unchecked and relies on AddRubricPage giving the page a QVBoxLayout.
    auto* generalLayout = static_cast<QVBoxLayout*>(general->layout());
    labProxyUsage = ConfiguratorHelpZone(QString(), general);
    generalLayout->addWidget(labProxyUsage);
    imgLogo = new QLabel(general);
    imgLogo->setMinimumHeight(48);
    imgLogo->setCursor(Qt::PointingHandCursor);
    generalLayout->addWidget(imgLogo);
    auto* form = new QFormLayout;
    cbSelected = new QComboBox(general);
    AddNamedRow(form, "labSelected", "Choose an antivirus :", cbSelected);
    cbEnabled = new QCheckBox("Enabled embedded antivirus", general);
    cbEnabled->setObjectName("cbEnabled");
    form->addRow(cbEnabled);
    labVersion = new QLabel(general);
    AddNamedRow(form, "labVersionCaption", "Version:", labVersion);
    labDatabaseDate = new QLabel(general);
    AddNamedRow(form, "labDatabaseDateCaption", "Last database update:", labDatabaseDate);
    generalLayout->addLayout(form);
    generalLayout->addStretch();

    QWidget* files = AddRubricPage(*this, nullptr, "Files", nullptr);
    auto* filesLayout = static_cast<QVBoxLayout*>(files->layout());
    const TArchiveFlags archives = ArchiveFlags("cbScanPacked", "cbScanArchives", filesLayout, files);
    cbScanPacked = archives.Packed;
    cbScanArchives = archives.Archives;
    cbScanOLE = FlagWithInfo("cbScanOLE", "Analyse OLE components", " Enables scanning of Microsoft Office document macros",
        filesLayout, files);
    cbBlockEncrypted = FlagWithInfo("cbBlockEncrypted", "Block encrypted files", "Enable antivirus to block password protected files",
        filesLayout, files);
    cbBlockUnsupported = FlagWithInfo("cbBlockUnsupported", "Block unsupported format files",
        "Enable antivirus to block unsupported format files", filesLayout, files);
    filesLayout->addStretch();

    QWidget* services = AddRubricPage(*this, nullptr, "Services",
        "The messages you can enter below are <b>restricted</b> to plain ASCII (Character ascii code from 32 to 127 "
        "in decimal).");
    auto* servicesLayout = static_cast<QVBoxLayout*>(services->layout());
    const TVirusMessageGroup smtp = VirusMessageGroup("Smtp", "SMTP Service antivirus message", 421, false, servicesLayout, services);
    edSmtpCode = smtp.Code;
    edSmtpMessage = smtp.Message;
    edPop3Message = VirusMessageGroup("Pop3", "POP3 Service antivirus message", 0, false, servicesLayout, services).Message;
    const TVirusMessageGroup ftp = VirusMessageGroup("Ftp", "FTP Service antivirus message", 422, false, servicesLayout, services);
    // Kept so that Load can grey the whole group for sessions whose commands do not cover it.
    gbFtp = ftp.Box;
    edFtpCode = ftp.Code;
    edFtpMessage = ftp.Message;
    servicesLayout->addStretch();
    const uint16_t glyphs[] = {nrGlobal_16x16, nrFiles_32x32, nrService_16x16};
    SetRubricImages(glyphs);
    AttachRubricTranslator(*this, "Translator");

    // activated fires only on the user's own choice, so filling the combo box and setting its
    // index in Load does not run cbSelectedChange.
    connect(cbSelected, &QComboBox::activated, this, &TforAVConfig::cbSelectedChange);
}

// Pairs a flag with its box by comparing member pointers. Whatever fails the four tests lands on
// cbBlockUnsupported, so a flag added to kAVObjectFlags needs a test of its own here, or it would
// share that box.
QCheckBox* TforAVConfig::FlagBox(const TAVObjectFlag& flag) const
{
    if (flag.Field == &TAVObjects::ScanPacked)
        return cbScanPacked;
    if (flag.Field == &TAVObjects::ScanArchives)
        return cbScanArchives;
    if (flag.Field == &TAVObjects::ScanOLE)
        return cbScanOLE;
    if (flag.Field == &TAVObjects::BlockEncrypted)
        return cbBlockEncrypted;
    return cbBlockUnsupported;
}

bool TforAVConfig::Load(TFirewallSession* session)
{
    session_ = session;
    IWaitForm* wait = session_->WaitForm();
    if (wait)
        wait->ShowWait(std::nullopt);
    command_ = std::make_unique<TAVCmd>(session_);
    const bool loaded = command_->LoadList(list_) && list_.Count() > 0;
    // Hidden before the result is looked at, so a failed load does not leave the wait window up.
    if (wait)
        wait->HideWait(true);
    if (!loaded)
        return false;
    const TAV* selected = list_.GetSelected();
    // GetSelected gives a pointer but the combo box needs an index, so the loop finds it by
    // address. With no engine selected the first one is shown.
    current_ = 0;
    for (int i = 0; selected && i < list_.Count(); ++i)
        if (&list_.Items(i) == selected)
            current_ = i;
    // The items must follow the list's order, because cbSelectedChange takes the combo box index
    // as the new current_.
    for (const auto& engine : list_.Engines)
        cbSelected->addItem(AnsiToQString(engine->Config.Name));
    cbSelected->setCurrentIndex(current_);
    // Choosing an engine needs command version 6 and the FTP group needs 7: at 6 the combo box
    // works while gbFtp is greyed.
    cbSelected->setEnabled(session_->GetCommandVersion() > 5);
    gbFtp->setEnabled(session_->GetCommandVersion() > 6);
    ShowEngine();
    ShowEngineLogo();
    bOK->setEnabled((session_->GetSessionLevel() & kModifyLevel) != 0);
    return true;
}

// session must not be null. False covers a failed load and a cancel, but also an OK with nothing
// changed, which CloseQuery ends as mrCancel.
bool TforAVConfig::Execute(TFirewallSession* session)
{
    assert(session);
    TforAVConfig form;
    if (!form.Load(session))
        return false;
    return form.exec() == mrOk;
}

void TforAVConfig::cbSelectedChange(int index)
{
    if (index < 0 || index >= list_.Count() || index == current_)
        return;
    Current().Config.Selected = false;
    // Writes into Current(), so it has to run while current_ still names the engine being left;
    // after the next line the old engine's boxes would overwrite the new engine's flags.
    ReadEngine();
    current_ = index;
    Current().Config.Selected = true;
    ShowEngine();
    ShowEngineLogo();
}

// Refills the shared service fields too. On a switch ReadEngine has just stored them, so text
// typed there survives the change of engine.
void TforAVConfig::ShowEngine()
{
    const TAV& engine = Current();
    for (const TAVObjectFlag& flag : kAVObjectFlags) {
        QCheckBox* box = FlagBox(flag);
        box->setChecked(engine.Objects.*flag.Field);
        // A flag the engine does not support is greyed but still shows its stored value, which
        // ReadEngine then writes back unchanged.
        box->setEnabled(engine.Supports(flag.Mask));
    }
    edSmtpCode->setValue(list_.Services.Smtp.VirusCode);
    edSmtpMessage->setText(AnsiToQString(list_.Services.Smtp.VirusMessage));
    edPop3Message->setText(AnsiToQString(list_.Services.Pop3.MailAdvisory));
    edFtpCode->setValue(list_.Services.Ftp.VirusCode);
    edFtpMessage->setText(AnsiToQString(list_.Services.Ftp.VirusMessage));
    ShowProxyUsage();
    cbEnabled->setChecked(engine.Config.State);
    labVersion->setText(AnsiToQString(engine.Config.Version));
    if (engine.DatabaseDate != 0)
        labDatabaseDate->setText(AnsiToQString(DefaultDateTimeText(engine.DatabaseDate)));
}

void TforAVConfig::ReadEngine()
{
    TAV& engine = Current();
    for (const TAVObjectFlag& flag : kAVObjectFlags)
        engine.Objects.*flag.Field = FlagBox(flag)->isChecked();
    list_.Services.Smtp.VirusCode = edSmtpCode->value();
    list_.Services.Smtp.VirusMessage = Text(edSmtpMessage);
    list_.Services.Pop3.MailAdvisory = Text(edPop3Message);
    list_.Services.Ftp.VirusCode = edFtpCode->value();
    list_.Services.Ftp.VirusMessage = Text(edFtpMessage);
    engine.Config.State = cbEnabled->isChecked();
}

// Lists the proxies that are on and name an antivirus. With only HTTP on and named, the label gets
// one item, message 2000; with none it is hidden.
void TforAVConfig::ShowProxyUsage()
{
    const TAVProxies& proxies = Current().Proxies;
    struct TUse {
        bool state;
        const std::string& av;
        int message;
    };
    const TUse uses[] = {
        { proxies.HttpState, proxies.HttpAV, 2000 },
        { proxies.SmtpState, proxies.SmtpAV, 2001 },
        { proxies.Pop3State, proxies.Pop3AV, 2002 },
        { proxies.FtpState, proxies.FtpAV, 2483 },
    };
    QString caption;
    // Both texts go through a single arg call, so a %1 or %2 inside the items gathered so far is
    // not taken for a place marker.
    for (const TUse& use : uses)
        if (use.state && !use.av.empty())
            caption = QString("%1<li><b>%2</b>").arg(caption, Message(use.message).toHtmlEscaped());
    labProxyUsage->setText(caption);
    labProxyUsage->setVisible(!caption.isEmpty());
}

void TforAVConfig::ShowEngineLogo()
{
    imgLogo->setPixmap(EngineLogo(Current().Solution));
}

// Walks the whole list, not just the engine on screen, since engines visited earlier keep their
// edits there.
bool TforAVConfig::Changed()
{
    for (const auto& engine : list_.Engines)
        if (!engine->Equals(engine->Reference()))
            return true;
    return !list_.Services.Equals(*list_.Services.Reference());
}

// Before Load has created command_ there may be no engine behind current_, so modified is left as
// the caller set it.
void TforAVConfig::IsModified(bool& modified)
{
    if (!command_)
        return;
    // The screen's values go into the current engine, as OK would take them.
    ReadEngine();
    modified = Changed();
}

bool TforAVConfig::CloseQuery(int result)
{
    if (result != mrOk)
        return TforConfigurator::CloseQuery(result);
    ReadEngine();
    // An OK without changes sends nothing and closes the window as cancelled.
    if (!Changed()) {
        done(mrCancel);
        return false;
    }
    IWaitForm* wait = session_->WaitForm();
    // Its destructor runs after the return value is worked out, so the wait window stays up
    // through SendAll and goes away even if a call throws.
    struct THide {
        IWaitForm* wait;
        ~THide()
        {
            if (wait)
                wait->HideWait(true);
        }
    } hide { wait };
    if (wait)
        wait->ShowWait(std::nullopt);
    const TAV& selected = Current();
    // Holds when the engine on screen was not the selected one in its reference. After a switch
    // from A to B, B has Selected true against false, so A is cleaned up before the list is sent.
    // Returning to A first makes the flags equal again and skips the cleanup.
    if (session_->GetCommandVersion() > 5 && selected.Config.Selected != selected.Reference()->Config.Selected)
        for (const auto& engine : list_.Engines)
            if (!engine->Config.Selected)
                command_->Cleanup(*engine); // an engine left may have nothing to clean: its answer does not matter
    return command_->SendAll(list_);
}
