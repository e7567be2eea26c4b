#pragma once

// Character classes of the POSIX locale, whatever locale the process runs in.

#include <cstring>

namespace sc {

inline bool isSpace(int c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}
inline bool isBlank(int c)
{
    return c == ' ' || c == '\t';
}
inline bool isDigit(int c)
{
    return c >= '0' && c <= '9';
}
inline bool isAlpha(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
inline bool isAlnum(int c)
{
    return isAlpha(c) || isDigit(c);
}
inline bool isXdigit(int c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
inline bool isCntrl(int c)
{
    return (c >= 0 && c < 32) || c == 127;
}
inline bool isPrint(int c)
{
    return c >= 32 && c <= 126;
}
inline int toLower(int c)
{
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}
inline int toUpper(int c)
{
    return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c;
}
inline int hexValue(int c)
{
    if (isDigit(c))
        return c - '0';
    c = toLower(c);
    return (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
}
// Whether a byte of a C string (char may be signed) is in chars.
inline bool inSet(const char* chars, char c)
{
    return c != '\0' && chars && std::strchr(chars, c) != nullptr;
}
inline unsigned char uc(char c)
{
    return static_cast<unsigned char>(c);
}
inline bool equalsNoCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (toLower(uc(*a)) != toLower(uc(*b)))
            return false;
    return *a == *b;
}

} // namespace sc
