#include "firewall/modules/src/model/DefUsers.h"

const std::array<std::string_view, 3> UserOperationWords{"add", "mod", "del"};
const std::array<std::string_view, 5> UserIdentificationWords{"", "cn", "uid", "mail", "sn"};
const std::array<std::string_view, 8> AuthMethodWords{"NONE", "PLAIN", "SSL", "SRP",
                                                      "SRP_LDAP", "RADIUS", "NTLM", "KERBEROS"};
const std::array<std::string_view, 6> HashMethodWords{"NONE", "MD5", "SMD5", "SHA", "SSHA", "CRYPT"};
const std::array<std::string_view, 8> LdapAuthMethodWords{"NONE", "LDAP", "SSL", "SRP",
                                                          "SRP_LDAP", "RADIUS", "NTLM", "KERBEROS"};
const std::array<std::string_view, 6> LdapHashMethodWords{"NONE", "MD5", "SMD5", "SHA", "SSHA", "CRYPT"};
