/*
 * These entry points manage users, their groups, their requests and their certificates over a
 * session the caller supplies. Texts go in by const reference, results come back through pointers
 * to the caller's own objects, and the bool gives the outcome. C linkage covers just the names:
 * the parameters are C++ types such as std::string, so a caller must be built with a compatible
 * compiler and library. No handle passes from one call to the next; a user or group is named again
 * each time.
 */
#pragma once

// The user exports: each makes a builder on the session, calls its one operation
// and answers its result. The names ending in V5 use the first-command-set
// builder, the others the version-aware one.

#include "firewall/modules/ObjectsDB/src/OUserCmd.h"

#include "commonlib/ZelSection.h"

extern "C" bool UserCreateV5(TFirewallSession* session, const std::string& login, const std::string& lastName, const std::string& firstName);
// The last name stands before the first name; with three texts in a row, a call in the other order
// compiles without a warning.
extern "C" bool UserCreate(TFirewallSession* session, const std::string& login, const std::string& lastName, const std::string& firstName);
extern "C" bool UserShowV5(TFirewallSession* session, const std::string& key, TStringList* list);
extern "C" bool UserShow(TFirewallSession* session, const std::string& key, TStringList* list);
// The two list exports differ in more than the builder: this one takes TSections, UserList takes
// TStringList. A caller that finds the function by name at run time must cast to the matching
// signature, as the compiler cannot check it there.
extern "C" bool UserListV5(TFirewallSession* session, uint8_t filterKey, const std::string& pattern, TSections* result);
extern "C" bool UserList(TFirewallSession* session, uint8_t filterKey, const std::string& pattern, TStringList* result);
// verb is a plain uint8_t: a scoped enumeration needs a cast, and a larger integer keeps its low
// byte only, so 256 would arrive as 0.
extern "C" bool UserUpdateV5(TFirewallSession* session, const std::string& key, uint8_t verb, const std::string& attribute, const std::string& value);
extern "C" bool UserUpdate(TFirewallSession* session, const std::string& key, uint8_t verb, const std::string& attribute, const std::string& value);
extern "C" bool UserPasswordV5(TFirewallSession* session, const std::string& key, const std::string& password);
extern "C" bool UserPassword(TFirewallSession* session, const std::string& key, const std::string& password);
extern "C" bool UserRemoveV5(TFirewallSession* session, const std::string& key);
extern "C" bool UserRemove(TFirewallSession* session, const std::string& key);
// No default is declared for member, so a caller has to pass some text for it even when creating
// the group is all it wants.
extern "C" bool UserGroupCreateV5(TFirewallSession* session, const std::string& group, const std::string& member);
extern "C" bool UserGroupCreate(TFirewallSession* session, const std::string& group, const std::string& member);
extern "C" bool UserGroupDescriptionV5(TFirewallSession* session, const std::string& group, const std::string& description);
extern "C" bool UserGroupDescription(TFirewallSession* session, const std::string& group, const std::string& description);
extern "C" bool UserGroupRemoveV5(TFirewallSession* session, const std::string& group);
extern "C" bool UserGroupRemove(TFirewallSession* session, const std::string& group);
extern "C" bool UserGroupAddUserV5(TFirewallSession* session, const std::string& group, const std::string& member);
extern "C" bool UserGroupAddUser(TFirewallSession* session, const std::string& group, const std::string& member);
extern "C" bool UserGroupDelUserV5(TFirewallSession* session, const std::string& group, const std::string& member);
extern "C" bool UserGroupDelUser(TFirewallSession* session, const std::string& group, const std::string& member);
extern "C" bool UserGroupListV5(TFirewallSession* session, const std::string& pattern, TSections* result);
extern "C" bool UserGroupList(TFirewallSession* session, const std::string& pattern, TStringList* result);
extern "C" bool UserGroupShowV5(TFirewallSession* session, const std::string& group, TStringList* list);
extern "C" bool UserGroupShow(TFirewallSession* session, const std::string& group, TStringList* list);
extern "C" bool UserRequestListV5(TFirewallSession* session);
// The bool is all this declaration can return; the details of one request come through
// UserRequestShow, which needs its id.
extern "C" bool UserRequestList(TFirewallSession* session);
extern "C" bool UserRequestShowV5(TFirewallSession* session, const std::string& id, TUserRequest* request);
extern "C" bool UserRequestShow(TFirewallSession* session, const std::string& id, TUserRequest* request);
extern "C" bool UserRequestApproveV5(TFirewallSession* session, const std::string& id);
extern "C" bool UserRequestApprove(TFirewallSession* session, const std::string& id);
extern "C" bool UserRequestRemoveV5(TFirewallSession* session, const std::string& id);
extern "C" bool UserRequestRemove(TFirewallSession* session, const std::string& id);
extern "C" bool UserRequestUpdateV5(TFirewallSession* session, const std::string& id, const std::string& token, const std::string& value);
extern "C" bool UserRequestUpdate(TFirewallSession* session, const std::string& id, const std::string& token, const std::string& value);
extern "C" bool UserCertificateShowV5(TFirewallSession* session, const std::string& key, TStringList* list);
extern "C" bool UserCertificateShow(TFirewallSession* session, const std::string& key, TStringList* list);
// fileName is a TPath and not a list or a string to fill: unlike UserCertificateShowV5, this
// export has no parameter that returns content in memory.
extern "C" bool UserCertificateGetV5(TFirewallSession* session, const std::string& key, const TPath& fileName, bool asPkcs12);
extern "C" bool UserCertificateGet(TFirewallSession* session, const std::string& key, const TPath& fileName, bool asPkcs12);
extern "C" bool UserCertificateRevokeV5(TFirewallSession* session, const std::string& key);
extern "C" bool UserCertificateRevoke(TFirewallSession* session, const std::string& key);
// The name differs from UserCertificateRevokeV5 by one word, but there is no key to narrow the
// effect, so check the name before calling.
extern "C" bool UserCertificateRevokeAllV5(TFirewallSession* session);
extern "C" bool UserCertificateRevokeAll(TFirewallSession* session);
extern "C" bool UserCertificateSignV5(TFirewallSession* session, const std::string& key, const std::string& caPassphrase);
extern "C" bool UserCertificateSign(TFirewallSession* session, const std::string& key, const std::string& caPassphrase);
extern "C" bool UserCertificateCreateRequestV5(TFirewallSession* session, const std::string& key);
extern "C" bool UserCertificateCreateRequest(TFirewallSession* session, const std::string& key);
extern "C" bool UserCertificateCreatePKCS12V5(TFirewallSession* session, const std::string& key, const std::string& pkcs12Password);
extern "C" bool UserCertificateCreatePKCS12(TFirewallSession* session, const std::string& key, const std::string& pkcs12Password);
// This and the two declarations after it exist for the V5 builder alone; code that handles both
// command sets needs another route for the plain one, such as UserUpdate with one attribute per
// call.
extern "C" bool UserUpdateOptionsV5(TFirewallSession* session, const std::string& key, const std::string& mail, const std::string& phone, const std::string& description);
extern "C" bool UserPasswordWithMethodV5(TFirewallSession* session, const std::string& key, const std::string& password, uint8_t method);
// Adds a hash byte to the parameters of UserPasswordWithMethodV5 and has its own name, since C
// linkage rules out an overload.
extern "C" bool UserPasswordWithMethodAndHashV5(TFirewallSession* session, const std::string& key, const std::string& password, uint8_t method, uint8_t hash);
