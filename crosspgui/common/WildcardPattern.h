#pragma once

#include <QString>

// The regular expression of a wildcard pattern: "*" stands for any run of
// characters ("/" included), "?" for any one character, "[...]" for a set of
// characters ("[^...]" or "[!...]" for its complement). Every other character
// stands for itself, the backslash too. The expression is not anchored: it
// matches wherever the pattern occurs in a text.
QString wildcardPattern(const QString &wildcard);
