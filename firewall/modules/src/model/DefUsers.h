#pragma once

// Word tables of the user and directory definitions.

#include <array>
#include <string_view>

extern const std::array<std::string_view, 3> UserOperationWords;      // "add", "mod", "del"
extern const std::array<std::string_view, 5> UserIdentificationWords; // "", "cn", "uid", "mail", "sn"
extern const std::array<std::string_view, 8> AuthMethodWords;         // "NONE" ... "KERBEROS"
extern const std::array<std::string_view, 6> HashMethodWords;         // "NONE" ... "CRYPT"
extern const std::array<std::string_view, 8> LdapAuthMethodWords;     // "NONE", "LDAP", ... "KERBEROS"
extern const std::array<std::string_view, 6> LdapHashMethodWords;
