#pragma once

// The texts with which the windows of the suite are typed into where their
// text goes into 8-bit text (Windows-1252): one with letters the page lacks,
// which the window refuses with the shared message naming the field, and one
// of the page's own letters, which goes on as the page's bytes.

#include <QString>

#include <string>

namespace typedtexts {

inline QString Foreign() { return QString::fromUtf8("Склад Łódź"); }
inline QString Page() { return QString::fromUtf8("Château €"); }
// The page's text as the page's bytes.
inline constexpr const char* kPageBytes = "Ch\xe2teau \x80";

// The refusal of Foreign() typed into the field; a secret's letters are not named.
inline QString Refusal(const QString& field, bool secret = false)
{
    return field + " holds letters that the appliances and the suite's files cannot take (Windows-1252 only)"
           + (secret ? QString() : QStringLiteral(": U+0421, U+043A, U+043B, U+0430, U+0434, U+0141, U+017A"))
           + ". Type it without them.";
}

} // namespace typedtexts
