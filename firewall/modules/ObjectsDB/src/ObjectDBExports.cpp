/*
 * Opens the object windows for other modules: one wizard per kind of object, the selection window
 * and the database browser. The wizards share RunWizard, which works on a slot, a pointer to the
 * caller's object pointer, and fills it on OK. The selection windows get the same wizards back as
 * callbacks through OfferWizards, so creating an object inside a window takes the path of the
 * direct exports. Users and user groups pass a directory check first on that path. The bodies run
 * inside GuardedWindow or GuardedExport, and a missing slot or request is reported to them as an
 * exception.
 */
#include "firewall/modules/ObjectsDB/src/ObjectDBExports.h"

#include "firewall/modules/ObjectsDB/src/FObjectSelectV2.h"
#include "firewall/modules/ObjectsDB/src/FObjectWizardsV2.h"
#include "firewall/modules/ObjectsDB/src/FUserEditV2.h"
#include "firewall/modules/ObjectsDB/src/ObjectWizardExports.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionUi.h"
#include "firewall/modules/src/bind/DEFGlobal.h"
#include "firewall/modules/src/bind/ExportGuard.h"
#include "firewall/modules/src/bind/ILdap.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OFWUserV2.h"
#include "firewall/modules/src/model/OLdap.h"

#include "commonlib/IDebug.h"
#include "commonlib/ZelConfig.h"

#include <memory>
#include <stdexcept>

namespace {

// A session may have no wait form, and then there is nothing to hide.
void HideWaitForm(TFirewallSession* session)
{
    if (IWaitForm* wait = session->WaitForm())
        wait->HideWait(true);
}

// Runs the wizard that make gives on the object slot: on OK the slot holds the object.
template <class Make> bool RunWizard(const char* name, TFWObjectV2** object, Make make)
{
    // The slot is tested before make runs because the callers' lambdas read *object while they
    // build the wizard. On cancel the slot keeps what it held.
    return GuardedWindow("objectsmod", name, nullptr, [&] {
        if (!object)
            throw std::invalid_argument("the object slot is missing");
        auto wizard = make();
        if (!wizard->Execute())
            return false;
        *object = wizard->Object();
        return true;
    });
}

// The wizards the database window runs; a wizard given an object edits it.
TFWObjectTypes WindowWizardKinds()
{
    return KindSet(
        {fwoUSER, fwoHOST, fwoRANGE, fwoNETWORK, fwoPROTOCOL, fwoSERVICE, fwoGROUP, fwoSERVICEGROUP, fwoUSERGROUP});
}

// Users and user groups need the directory: when it is not enabled, the user is offered
// to configure it first; true when it is enabled then.
bool DirectoryReady(TFirewallSession* session)
{
    // Asks the session twice, before and after the setup. The setup's own outcome is not used, so
    // a cancelled setup or a library that did not load simply leaves the second answer at false.
    if (session->GetLdapInfo().Enabled)
        return true;
    ISessionUi* ui = SessionUi();
    // Without a user interface nobody can agree to the setup, which counts as a refusal.
    if (!ui || !ui->Confirm(Message(1730), 2, 0, Message(805), true))
        return false;
    // The setup takes the address of a session pointer. It gets a local copy, so the caller's
    // pointer cannot be changed by it.
    TFirewallSession* sessionVar = session;
    if (ILdap::Binding().LoadWithoutHalt(ThisModuleLibrary().Host()))
        ILdap::SetupLDAPConfiguration(&sessionVar);
    return session->GetLdapInfo().Enabled;
}

bool RunWindowWizard(TFirewallSession* session, TFWObjectType kind, TFWObjectV2*& object)
{
    // The directory is checked only for a new user or user group, when the slot is empty. Editing
    // an existing one goes straight to its wizard.
    if ((kind == fwoUSER || kind == fwoUSERGROUP) && !object && !DirectoryReady(session))
        return false;
    // object is a reference to the window's own pointer, so &object is that slot and the wizard's
    // result lands there directly. A kind added to WindowWizardKinds needs a case here too, or
    // choosing it does nothing and answers false.
    switch (kind) {
    case fwoUSER: return UserCreationWizardV2(session, &object);
    case fwoHOST: return HostCreationWizardV2(session, &object);
    case fwoRANGE: return RangeCreationWizardV2(session, &object);
    case fwoNETWORK: return NetworkCreationWizardV2(session, &object);
    case fwoPROTOCOL: return ProtocolCreationWizardV2(session, &object);
    case fwoSERVICE: return ServiceCreationWizardV2(session, &object);
    case fwoGROUP: return GroupCreationWizardV2(session, &object);
    case fwoSERVICEGROUP: return ServiceGroupCreationWizardV2(session, &object);
    case fwoUSERGROUP: return UserGroupCreationWizardV2(session, &object);
    default: return false;
    }
}

void OfferWizards(TforObjectSelectV2& window, TFirewallSession* session)
{
    // The callbacks keep the bare session pointer, so the session must outlive the window.
    window.SetWizards(WindowWizardKinds(), [session](TFWObjectType kind, TFWObjectV2*& object) {
        return RunWindowWizard(session, kind, object);
    });
    // These two forms are called directly, not through RunWindowWizard, so the directory check is
    // not part of them. Both work on a user the window already has.
    window.SetUserForms(
        [session](TFWUserV2& user, bool readOnly, uint8_t presetMethod, bool noAuthentication) {
            return ExecuteUserEditV2(session, &user, readOnly, presetMethod, noAuthentication);
        },
        [session](TFWObjectV2*& group, TFWUserV2& member) {
            return ShowUserGroupWizardWithMember(session, &group, &member);
        });
}

} // namespace

extern "C" bool HostCreationWizardV2(TFirewallSession* session, TFWObjectV2** object)
{
    return RunWizard("HostCreationWizardV2", object,
                     [&] { return std::make_unique<TforHostWizardV2>(session, *object); });
}

extern "C" bool ServiceCreationWizardV2(TFirewallSession* session, TFWObjectV2** object)
{
    return RunWizard("ServiceCreationWizardV2", object,
                     [&] { return std::make_unique<TforServiceWizardV2>(session, *object); });
}

extern "C" bool NetworkCreationWizardV2(TFirewallSession* session, TFWObjectV2** object)
{
    return RunWizard("NetworkCreationWizardV2", object,
                     [&] { return std::make_unique<TforNetworkWizardV2>(session, *object); });
}

extern "C" bool RangeCreationWizardV2(TFirewallSession* session, TFWObjectV2** object)
{
    return RunWizard("RangeCreationWizardV2", object,
                     [&] { return std::make_unique<TforRangeWizardV2>(session, *object); });
}

extern "C" bool ProtocolCreationWizardV2(TFirewallSession* session, TFWObjectV2** object)
{
    return RunWizard("ProtocolCreationWizardV2", object,
                     [&] { return std::make_unique<TforProtocolWizardV2>(session, *object); });
}

// One wizard class serves both group exports; its last argument is false for host groups here and
// true for service groups below.
extern "C" bool GroupCreationWizardV2(TFirewallSession* session, TFWObjectV2** object)
{
    return RunWizard("GroupCreationWizardV2", object,
                     [&] { return std::make_unique<TforGroupWizardV2>(session, *object, false); });
}

extern "C" bool ServiceGroupCreationWizardV2(TFirewallSession* session, TFWObjectV2** object)
{
    return RunWizard("ServiceGroupCreationWizardV2", object,
                     [&] { return std::make_unique<TforGroupWizardV2>(session, *object, true); });
}

// The wizard gets the user but not the slot's present object, so it always starts a new group, and
// OK overwrites the slot. user may be null, as UserGroupCreationWizardV2 passes it.
extern "C" bool ShowUserGroupWizardWithMember(TFirewallSession* session, TFWObjectV2** object, TFWUserV2* user)
{
    return RunWizard("ShowUserGroupWizardWithMember", object,
                     [&] { return std::make_unique<TforUserGroupWizardV2>(session, user); });
}

extern "C" bool UserCreationWizardV2(TFirewallSession* session, TFWObjectV2** object)
{
    // Makes the static_cast below valid: an object that is not a user is refused before a window
    // opens. A missing slot passes this test and is caught in RunWizard.
    if (object && *object && !dynamic_cast<TFWUserV2*>(*object))
        return false;
    return RunWizard("UserCreationWizardV2", object, [&] {
        return std::make_unique<TforUserWizardV2>(session, static_cast<TFWUserV2*>(*object));
    });
}

extern "C" bool UserGroupCreationWizardV2(TFirewallSession* session, TFWObjectV2** object)
{
    // The plain guard is enough here, since the call at the end opens its own guarded window.
    return GuardedExport("objectsmod", "UserGroupCreationWizardV2", [&]() -> bool {
        if (!object)
            throw std::invalid_argument("the object slot is missing");
        // This export only creates: a filled slot gets the message and stays as it was.
        if (*object) {
            session->ShowMessage("Not a new UserGroup !", 1, 0);
            return false;
        }
        return ShowUserGroupWizardWithMember(session, object, nullptr);
    });
}

extern "C" bool ObjectSelectCustom(TFirewallSession* session, TFWObjectV2Select* request,
                                   const TObjectFilterEvent* filter)
{
    return GuardedWindow("objectsmod", "ObjectSelectCustom", session, [&] {
        if (!request)
            throw std::invalid_argument("the selection request is missing");
        // Traces the objects the request brings along, before the user changes the choice.
        DebugTrace("#> -----------------------", 0, false);
        DebugTrace("SelectedObjects", 0, false);
        for (TFWObjectV2* object : request->Objects)
            DebugTrace(object->GetDisplayName(), 0, false);
        DebugTrace("#> -----------------------", 0, false);
        // A null filter becomes an empty event, which is how ObjectSelect asks for no filtering.
        TforObjectSelectV2 window(session, filter ? *filter : TObjectFilterEvent(), *request, false);
        OfferWizards(window, session);
        // Hidden before Execute, which holds control until the window closes; otherwise the wait
        // form would stay up meanwhile.
        HideWaitForm(session);
        if (!window.Execute())
            return false;
        // Reached only after a confirming close, so a cancelled window skips the collection.
        window.CollectSelection();
        return true;
    });
}

extern "C" bool ObjectSelect(TFirewallSession* session, TFWObjectV2Select* request)
{
    return ObjectSelectCustom(session, request, nullptr);
}

extern "C" bool ObjectDBEditor(TFirewallSession* session)
{
    return GuardedWindow("objectsmod", "ObjectDBEditor", session, [&] {
        const TSelectScopes scope = TTavrikConfiguration().GetShowGlobals() ? (ssLocal | ssGlobal) : ssLocal;
        // The request is local and no selection is collected from it: the caller learns only how
        // the window was closed.
        TFWObjectV2Select request(0x7FF, sboMultiSelect | sboAllowEdition | sboFullEdition, 0, scope);
        TforObjectSelectV2 window(session, TObjectFilterEvent(), request, false);
        OfferWizards(window, session);
        HideWaitForm(session);
        return window.Execute();
    });
}
