/*
 * Each user, group, request and certificate export here is a thin forwarder: it hands its own
 * name, the session and a pointer to a TUserCmd method to Run, which calls that method on a
 * builder inside GuardedCommand and returns the bool. Both command sets call their class TUserCmd,
 * so the namespace tells them apart: OUserCmdV5 for the names ending in V5, OUserCmd for the
 * others. Arguments pass through unaltered, and no export keeps state between calls, so the
 * session is what successive calls have in common.
 */
#include "firewall/modules/ObjectsDB/src/UserExports.h"

#include "firewall/modules/src/bind/ExportGuard.h"

#include <utility>

namespace {

// A builder of the kind on the session for one operation of the export name.
template <class Builder, class Method, class... Args>
bool Run(const char* name, TFirewallSession* session, Method method, Args&&... args)
{
    // The lambda captures by reference, which holds because the command's result is needed before
    // Run returns; an operation kept for later would read dead references. Exports pass named
    // parameters, so Args deduce to lvalue references and std::forward moves nothing: in
    // UserCreateV5 the three texts arrive as const std::string&, still the caller's own objects.
    // The parentheses around builder.*method are required, since a call binds tighter than the .*
    // operator. With no Args, as in UserRequestList, the method is called with an empty argument
    // list.
    return GuardedCommand<Builder>(
        "objectsmod", name, session, [&](Builder& builder) { return (builder.*method)(std::forward<Args>(args)...); });
}

} // namespace

// C linkage allows one function per name, so the variants of an operation need distinct names and
// cannot be overloads.
extern "C" bool UserCreateV5(TFirewallSession* session, const std::string& login, const std::string& lastName, const std::string& firstName)
{
    // __func__ has to be written in the export itself: here it yields "UserCreateV5", while inside
    // Run it would yield "Run" for every operation. Renaming an export therefore also changes the
    // name the guard is given.
    return Run<OUserCmdV5::TUserCmd>(__func__, session, &OUserCmdV5::TUserCmd::Create, login, lastName, firstName);
}

extern "C" bool UserCreate(TFirewallSession* session, const std::string& login, const std::string& lastName, const std::string& firstName)
{
    // The method named here must not be overloaded: Run deduces Method from this pointer, and an
    // overloaded name would not compile without a cast.
    return Run<OUserCmd::TUserCmd>(__func__, session, &OUserCmd::TUserCmd::Create, login, lastName, firstName);
}

// The outcome has two parts, the bool and the caller's list; the pointer is handed to Show as
// given, so the list must live until the call returns.
extern "C" bool UserShowV5(TFirewallSession* session, const std::string& key, TStringList* list)
{
    return Run<OUserCmdV5::TUserCmd>(__func__, session, &OUserCmdV5::TUserCmd::Show, key, list);
}

extern "C" bool UserShow(TFirewallSession* session, const std::string& key, TStringList* list)
{
    return Run<OUserCmd::TUserCmd>(__func__, session, &OUserCmd::TUserCmd::Show, key, list);
}

extern "C" bool UserListV5(TFirewallSession* session, uint8_t filterKey, const std::string& pattern, TSections* result)
{
    // filterKey reaches List as the byte the caller gave, with no range test or translation on the
    // way.
    return Run<OUserCmdV5::TUserCmd>(__func__, session, &OUserCmdV5::TUserCmd::List, filterKey, pattern, result);
}

extern "C" bool UserList(TFirewallSession* session, uint8_t filterKey, const std::string& pattern, TStringList* result)
{
    return Run<OUserCmd::TUserCmd>(__func__, session, &OUserCmd::TUserCmd::List, filterKey, pattern, result);
}

// One attribute per call: changing two takes two calls, each with a builder and a result of its
// own, so the caller has to look at both results.
extern "C" bool UserUpdateV5(TFirewallSession* session, const std::string& key, uint8_t verb, const std::string& attribute, const std::string& value)
{
    return Run<OUserCmdV5::TUserCmd>(__func__, session, &OUserCmdV5::TUserCmd::Update, key, verb, attribute, value);
}

extern "C" bool UserUpdate(TFirewallSession* session, const std::string& key, uint8_t verb, const std::string& attribute, const std::string& value)
{
    // The order key, verb, attribute, value must match the parameters of Update; attribute and
    // value are both texts, so exchanging them would still compile.
    return Run<OUserCmd::TUserCmd>(__func__, session, &OUserCmd::TUserCmd::Update, key, verb, attribute, value);
}

extern "C" bool UserPasswordV5(TFirewallSession* session, const std::string& key, const std::string& password)
{
    // The password travels in the arguments captured by Run's lambda; the text given to the guard
    // as a name holds just the export's name.
    return Run<OUserCmdV5::TUserCmd>(__func__, session, &OUserCmdV5::TUserCmd::Password, key, password);
}

extern "C" bool UserPassword(TFirewallSession* session, const std::string& key, const std::string& password)
{
    return Run<OUserCmd::TUserCmd>(__func__, session, &OUserCmd::TUserCmd::Password, key, password);
}

extern "C" bool UserRemoveV5(TFirewallSession* session, const std::string& key)
{
    return Run<OUserCmdV5::TUserCmd>(__func__, session, &OUserCmdV5::TUserCmd::Remove, key);
}

extern "C" bool UserRemove(TFirewallSession* session, const std::string& key)
{
    return Run<OUserCmd::TUserCmd>(__func__, session, &OUserCmd::TUserCmd::Remove, key);
}

// The group comes first and the member second, the same order as in UserGroupAddUserV5 and
// UserGroupDelUserV5.
extern "C" bool UserGroupCreateV5(TFirewallSession* session, const std::string& group, const std::string& member)
{
    return Run<OUserCmdV5::TUserCmd>(__func__, session, &OUserCmdV5::TUserCmd::GroupCreate, group, member);
}

extern "C" bool UserGroupCreate(TFirewallSession* session, const std::string& group, const std::string& member)
{
    return Run<OUserCmd::TUserCmd>(__func__, session, &OUserCmd::TUserCmd::GroupCreate, group, member);
}

extern "C" bool UserGroupDescriptionV5(TFirewallSession* session, const std::string& group, const std::string& description)
{
    // No quoting, trimming or length test happens at this level; GroupDescription receives the
    // description exactly as typed by the caller.
    return Run<OUserCmdV5::TUserCmd>(__func__, session, &OUserCmdV5::TUserCmd::GroupDescription, group, description);
}

extern "C" bool UserGroupDescription(TFirewallSession* session, const std::string& group, const std::string& description)
{
    return Run<OUserCmd::TUserCmd>(__func__, session, &OUserCmd::TUserCmd::GroupDescription, group, description);
}

// Takes the group alone; to take one member out and keep the group, UserGroupDelUserV5 is the
// export to call.
extern "C" bool UserGroupRemoveV5(TFirewallSession* session, const std::string& group)
{
    return Run<OUserCmdV5::TUserCmd>(__func__, session, &OUserCmdV5::TUserCmd::GroupRemove, group);
}

extern "C" bool UserGroupRemove(TFirewallSession* session, const std::string& group)
{
    return Run<OUserCmd::TUserCmd>(__func__, session, &OUserCmd::TUserCmd::GroupRemove, group);
}

// One member per call: adding three users takes three calls and gives three results, and a false
// from the second says nothing about the first.
extern "C" bool UserGroupAddUserV5(TFirewallSession* session, const std::string& group, const std::string& member)
{
    return Run<OUserCmdV5::TUserCmd>(__func__, session, &OUserCmdV5::TUserCmd::GroupAddUser, group, member);
}

extern "C" bool UserGroupAddUser(TFirewallSession* session, const std::string& group, const std::string& member)
{
    return Run<OUserCmd::TUserCmd>(__func__, session, &OUserCmd::TUserCmd::GroupAddUser, group, member);
}

extern "C" bool UserGroupDelUserV5(TFirewallSession* session, const std::string& group, const std::string& member)
{
    // The signature equals that of UserGroupAddUserV5, so the method pointer alone separates
    // adding from removing; a copied line with the wrong pointer would compile.
    return Run<OUserCmdV5::TUserCmd>(__func__, session, &OUserCmdV5::TUserCmd::GroupDelUser, group, member);
}

extern "C" bool UserGroupDelUser(TFirewallSession* session, const std::string& group, const std::string& member)
{
    return Run<OUserCmd::TUserCmd>(__func__, session, &OUserCmd::TUserCmd::GroupDelUser, group, member);
}

// There is no filterKey as in UserListV5; the pattern is the only selection the caller can give.
extern "C" bool UserGroupListV5(TFirewallSession* session, const std::string& pattern, TSections* result)
{
    return Run<OUserCmdV5::TUserCmd>(__func__, session, &OUserCmdV5::TUserCmd::GroupList, pattern, result);
}

extern "C" bool UserGroupList(TFirewallSession* session, const std::string& pattern, TStringList* result)
{
    return Run<OUserCmd::TUserCmd>(__func__, session, &OUserCmd::TUserCmd::GroupList, pattern, result);
}

// The V5 suffix does not settle the result type: this export takes a TStringList like its plain
// counterpart, while the V5 list exports take TSections.
extern "C" bool UserGroupShowV5(TFirewallSession* session, const std::string& group, TStringList* list)
{
    return Run<OUserCmdV5::TUserCmd>(__func__, session, &OUserCmdV5::TUserCmd::GroupShow, group, list);
}

extern "C" bool UserGroupShow(TFirewallSession* session, const std::string& group, TStringList* list)
{
    return Run<OUserCmd::TUserCmd>(__func__, session, &OUserCmd::TUserCmd::GroupShow, group, list);
}

extern "C" bool UserRequestListV5(TFirewallSession* session)
{
    // Nothing follows the method pointer, so the parameter pack in Run is empty and the caller
    // gets just the bool.
    return Run<OUserCmdV5::TUserCmd>(__func__, session, &OUserCmdV5::TUserCmd::RequestList);
}

extern "C" bool UserRequestList(TFirewallSession* session)
{
    return Run<OUserCmd::TUserCmd>(__func__, session, &OUserCmd::TUserCmd::RequestList);
}

// Both variants take the same TUserRequest, so a caller can read the request in one way whichever
// builder served it.
extern "C" bool UserRequestShowV5(TFirewallSession* session, const std::string& id, TUserRequest* request)
{
    return Run<OUserCmdV5::TUserCmd>(__func__, session, &OUserCmdV5::TUserCmd::RequestShow, id, request);
}

extern "C" bool UserRequestShow(TFirewallSession* session, const std::string& id, TUserRequest* request)
{
    return Run<OUserCmd::TUserCmd>(__func__, session, &OUserCmd::TUserCmd::RequestShow, id, request);
}

// The id stays a text all the way, so its form is kept: "007" reaches RequestApprove as "007", not
// as 7.
extern "C" bool UserRequestApproveV5(TFirewallSession* session, const std::string& id)
{
    return Run<OUserCmdV5::TUserCmd>(__func__, session, &OUserCmdV5::TUserCmd::RequestApprove, id);
}

extern "C" bool UserRequestApprove(TFirewallSession* session, const std::string& id)
{
    return Run<OUserCmd::TUserCmd>(__func__, session, &OUserCmd::TUserCmd::RequestApprove, id);
}

extern "C" bool UserRequestRemoveV5(TFirewallSession* session, const std::string& id)
{
    return Run<OUserCmdV5::TUserCmd>(__func__, session, &OUserCmdV5::TUserCmd::RequestRemove, id);
}

extern "C" bool UserRequestRemove(TFirewallSession* session, const std::string& id)
{
    return Run<OUserCmd::TUserCmd>(__func__, session, &OUserCmd::TUserCmd::RequestRemove, id);
}

// Three texts in a row, with the id first as in the other request exports; the compiler cannot
// tell a swapped token and value.
extern "C" bool UserRequestUpdateV5(TFirewallSession* session, const std::string& id, const std::string& token, const std::string& value)
{
    return Run<OUserCmdV5::TUserCmd>(__func__, session, &OUserCmdV5::TUserCmd::RequestUpdate, id, token, value);
}

extern "C" bool UserRequestUpdate(TFirewallSession* session, const std::string& id, const std::string& token, const std::string& value)
{
    return Run<OUserCmd::TUserCmd>(__func__, session, &OUserCmd::TUserCmd::RequestUpdate, id, token, value);
}

extern "C" bool UserCertificateShowV5(TFirewallSession* session, const std::string& key, TStringList* list)
{
    return Run<OUserCmdV5::TUserCmd>(__func__, session, &OUserCmdV5::TUserCmd::CertificateShow, key, list);
}

extern "C" bool UserCertificateShow(TFirewallSession* session, const std::string& key, TStringList* list)
{
    return Run<OUserCmd::TUserCmd>(__func__, session, &OUserCmd::TUserCmd::CertificateShow, key, list);
}

// The format is chosen by asPkcs12 as given; nothing at this level derives it from the extension
// of fileName, so a caller has to keep the two in step.
extern "C" bool UserCertificateGetV5(TFirewallSession* session, const std::string& key, const TPath& fileName, bool asPkcs12)
{
    return Run<OUserCmdV5::TUserCmd>(__func__, session, &OUserCmdV5::TUserCmd::CertificateGet, key, fileName, asPkcs12);
}

extern "C" bool UserCertificateGet(TFirewallSession* session, const std::string& key, const TPath& fileName, bool asPkcs12)
{
    return Run<OUserCmd::TUserCmd>(__func__, session, &OUserCmd::TUserCmd::CertificateGet, key, fileName, asPkcs12);
}

extern "C" bool UserCertificateRevokeV5(TFirewallSession* session, const std::string& key)
{
    return Run<OUserCmdV5::TUserCmd>(__func__, session, &OUserCmdV5::TUserCmd::CertificateRevoke, key);
}

extern "C" bool UserCertificateRevoke(TFirewallSession* session, const std::string& key)
{
    return Run<OUserCmd::TUserCmd>(__func__, session, &OUserCmd::TUserCmd::CertificateRevoke, key);
}

// Takes no key, so nothing in the call limits it to one user; UserCertificateRevokeV5 is the
// export that takes one.
extern "C" bool UserCertificateRevokeAllV5(TFirewallSession* session)
{
    return Run<OUserCmdV5::TUserCmd>(__func__, session, &OUserCmdV5::TUserCmd::CertificateRevokeAll);
}

extern "C" bool UserCertificateRevokeAll(TFirewallSession* session)
{
    return Run<OUserCmd::TUserCmd>(__func__, session, &OUserCmd::TUserCmd::CertificateRevokeAll);
}

// The second text is the passphrase of the CA, whereas UserCertificateCreatePKCS12V5 takes the
// PKCS#12 password in the same place. Both are plain strings, so mixing them up compiles.
extern "C" bool UserCertificateSignV5(TFirewallSession* session, const std::string& key, const std::string& caPassphrase)
{
    return Run<OUserCmdV5::TUserCmd>(__func__, session, &OUserCmdV5::TUserCmd::CertificateSign, key, caPassphrase);
}

extern "C" bool UserCertificateSign(TFirewallSession* session, const std::string& key, const std::string& caPassphrase)
{
    return Run<OUserCmd::TUserCmd>(__func__, session, &OUserCmd::TUserCmd::CertificateSign, key, caPassphrase);
}

extern "C" bool UserCertificateCreateRequestV5(TFirewallSession* session, const std::string& key)
{
    return Run<OUserCmdV5::TUserCmd>(__func__, session, &OUserCmdV5::TUserCmd::CertificateCreateRequest, key);
}

extern "C" bool UserCertificateCreateRequest(TFirewallSession* session, const std::string& key)
{
    return Run<OUserCmd::TUserCmd>(__func__, session, &OUserCmd::TUserCmd::CertificateCreateRequest, key);
}

extern "C" bool UserCertificateCreatePKCS12V5(TFirewallSession* session, const std::string& key, const std::string& pkcs12Password)
{
    return Run<OUserCmdV5::TUserCmd>(
        __func__, session, &OUserCmdV5::TUserCmd::CertificateCreatePKCS12, key, pkcs12Password);
}

extern "C" bool UserCertificateCreatePKCS12(TFirewallSession* session, const std::string& key, const std::string& pkcs12Password)
{
    return Run<OUserCmd::TUserCmd>(
        __func__, session, &OUserCmd::TUserCmd::CertificateCreatePKCS12, key, pkcs12Password);
}

// Carries mail, phone and description in one operation, where UserUpdateV5 takes one attribute at
// a time. An empty text is passed on like any other, not left out.
extern "C" bool UserUpdateOptionsV5(TFirewallSession* session, const std::string& key, const std::string& mail, const std::string& phone, const std::string& description)
{
    return Run<OUserCmdV5::TUserCmd>(
        __func__, session, &OUserCmdV5::TUserCmd::UpdateOptions, key, mail, phone, description);
}

extern "C" bool UserPasswordWithMethodV5(TFirewallSession* session, const std::string& key, const std::string& password, uint8_t method)
{
    // Calls a builder method of its own, so UserPasswordV5 does not come through here with some
    // default method.
    return Run<OUserCmdV5::TUserCmd>(
        __func__, session, &OUserCmdV5::TUserCmd::PasswordWithMethod, key, password, method);
}

// method and hash are both uint8_t, so exchanged arguments compile; method comes first here and in
// the call to the builder.
extern "C" bool UserPasswordWithMethodAndHashV5(TFirewallSession* session, const std::string& key, const std::string& password, uint8_t method, uint8_t hash)
{
    return Run<OUserCmdV5::TUserCmd>(
        __func__, session, &OUserCmdV5::TUserCmd::PasswordWithMethodAndHash, key, password, method, hash);
}
