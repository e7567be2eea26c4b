#pragma once

// The creation wizards of the current family's objects. Each takes the
// session and an object slot: an empty slot creates an object, which the
// slot then receives (created on the appliance and filed in the session's
// container of its kind); a given object is changed in place and committed.
// True when the wizard ended with OK, false when it was cancelled.

class TFirewallSession;
class TFWObjectV2;
class TFWUserV2;

// The host wizard looks the name or the address up with the workstation's resolver.
extern "C" bool HostCreationWizardV2(TFirewallSession* session, TFWObjectV2** object);
extern "C" bool ServiceCreationWizardV2(TFirewallSession* session, TFWObjectV2** object);
extern "C" bool NetworkCreationWizardV2(TFirewallSession* session, TFWObjectV2** object);
extern "C" bool RangeCreationWizardV2(TFirewallSession* session, TFWObjectV2** object);
extern "C" bool ProtocolCreationWizardV2(TFirewallSession* session, TFWObjectV2** object);
extern "C" bool GroupCreationWizardV2(TFirewallSession* session, TFWObjectV2** object);
extern "C" bool ServiceGroupCreationWizardV2(TFirewallSession* session, TFWObjectV2** object);
// A directory user: a new one (none given), or the given user changed; false for another kind of object.
extern "C" bool UserCreationWizardV2(TFirewallSession* session, TFWObjectV2** object);
// Creation only: a given object is refused ("Not a new UserGroup !" shown) and no form opens.
extern "C" bool UserGroupCreationWizardV2(TFirewallSession* session, TFWObjectV2** object);
// The user-group wizard with the user already shown as the initial member.
extern "C" bool ShowUserGroupWizardWithMember(TFirewallSession* session, TFWObjectV2** object, TFWUserV2* user);
