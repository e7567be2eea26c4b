/*
 * Wraps the waiting panel in a modal dialog and gives the manager view its helper routines:
 * caption, closing of leftover windows, loading of the address book and tests for a
 * high-availability pair. The dialog turns the panel's outcome into accept or reject. Of the
 * loading routines, LoadManagerProject chooses the password and LoadProjectFileKeepingPath does
 * the load and restores the file's details on failure.
 */
#include "console/manager/FWait4Reco.h"

#include "console/manager/FRW4FW.h"

#include "console/project/OObjects.h"
#include "console/project/OProject.h"
#include "console/shell/OView.h"

#include "commonlib/FileSystemName.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelFile.h"
#include "compo/FNewWaitForm.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelVersion.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/network/OHA.h"

#include <QApplication>
#include <QCloseEvent>
#include <QVBoxLayout>
#include <QWidget>

TforWaitForReconnexion::TforWaitForReconnexion(const std::string& host, uint8_t reason, QWidget* owner)
    : QDialog(owner, Qt::FramelessWindowHint | Qt::Dialog)
    , Host(host)
    , Reason(reason)
{
    setObjectName("forWaitForReconnexion");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    frWaitForFirewall1 = new TfrWaitForFirewall(this);
    layout->addWidget(frWaitForFirewall1);
    setFixedSize(450, 300);
}

// The wait starts when the dialog is shown, not when it is built, and a further show event starts
// it afresh. The callback may capture this because the panel is a child of the dialog.
void TforWaitForReconnexion::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    frWaitForFirewall1->Start(Host, Reason, [this](TfrWaitForFirewall&, bool cancelled) {
        cancelled ? reject() : accept();
    });
}

// A connection without a client is captioned as disconnected. A ghost is shown as login@address,
// not by its made-up name such as "Ghost_admin@host".
std::string ManagerViewCaption(bool connected, const TClient* client)
{
    const TGlobalTranslationContainer& messages = GlobalTranslationContainer();
    std::string state;
    if (!connected || client == nullptr)
        state = messages.GetMessage(17);
    else if (client->Ghosted)
        state = messages.GetMessage(660) + Format("%s@%s", {client->Login(), client->Address()});
    else
        state = messages.GetMessage(660) + client->Name();
    return Format("%s - %s", {DefaultViewCaption(vtManager), state});
}

void CloseStrayForms(QWidget* mainForm)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == mainForm || !window->isVisible())
            continue;
        // inherits compares class names as text, so renaming either class would end its exemption
        // without a compile error.
        const bool keep = window->inherits("TforViewForm") || window->inherits("TforWaitForReconnexion")
            || dynamic_cast<TCustomforWait*>(window) != nullptr;
        // The queued call closes the window once control is back in the event loop, so no window
        // closes while this loop or the caller is still running.
        if (!keep)
            QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
    }
}

TLoginData DefaultLogin()
{
    TLoginData login;
    login.Host = "10.0.0.254";
    login.User = "admin";
    return login;
}

int32_t LoadProjectFileKeepingPath(TProject& project, const std::string& password, bool keepPath)
{
    // Path and password are copied before Load, so they can be put back whatever a failed load
    // does to the project. The password restored is the former one, not the one tried: with "a"
    // stored and "b" refused, "a" stays.
    const TPath path = project.FileName();
    const std::string former = project.Password();
    const int32_t result = project.Load(path, password);
    if (result != psLoaded && keepPath)
        project.KeepFile(path, former);
    return result;
}

int32_t LoadManagerProject(TProject& project, bool keepPath)
{
    const TPath path = project.FileName();
    if (path.empty() || !SafeFileExists(path))
        return psNotLoaded;
    std::string password;
    // A protected file with no known password is tried with a lone carriage return; an unprotected
    // one is loaded with an empty password even if the project holds one.
    if (IsProjectEncrypted(path))
        password = project.Password().empty() ? std::string("\r") : project.Password();
    return LoadProjectFileKeepingPath(project, password, keepPath);
}

std::string ProjectLoadErrorText(int32_t result, const TPath& path)
{
    const TGlobalTranslationContainer& messages = GlobalTranslationContainer();
    switch (result) {
    case psBadPassword: return messages.GetMessage(1244);
    case psNotLoaded: return messages.GetMessageFmt(1628, {PathToAnsi(path)});
    case psTooRecent: return messages.GetMessage(1233);
    case psCorrupted: return messages.GetMessage(1369);
    // A successful load and an unlisted code both give an empty text, so an empty text alone does
    // not prove success.
    default: return std::string();
    }
}

bool IsHAPair(TFirewallSession& session)
{
    return session.Properties.HAMember;
}

// Role 0 means no role, on either side: own role 1 with peer role 0 gives false.
bool IsHAPairWithPeer(TFirewallSession& session, const THAInformation& own, const THAInformation& peer)
{
    return own.Role != 0 && IsHAPair(session) && peer.Role != 0;
}
