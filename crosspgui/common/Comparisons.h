#pragma once

#include <QString>

// Natural order: digit runs compare by value (right-aligned), runs that start
// with "0" digit by digit (left-aligned), blanks are skipped, letters compare
// in upper case unless caseSensitive. Returns -1, 0 or 1.
int naturalCompare(const QString& a, const QString& b, bool caseSensitive);

// A text with its letters in upper case, made once for the many natural
// comparisons of a sort. naturalCompare of two keys is that of their texts
// without regard to case.
struct NaturalKey {
    NaturalKey() = default;
    explicit NaturalKey(const QString& text);
    QString text;
    QString upper;
};
int naturalCompare(const NaturalKey& a, const NaturalKey& b);

// A dotted IPv4 address of at most four parts, each 0 to 255. With
// removeBlanks, white space is removed first and an empty part reads as 0.
// normalised (optional) receives the parts as read, joined with ".".
bool isValidAddress(const QString& text, bool removeBlanks, QString* normalised = nullptr);
bool isValidAddressPart(const QString& part, bool removeBlanks, QString* normalised = nullptr);

// -2 when either text reads as 0.0.0.0; else -1, 0 or 1 by numeric order
// (classic inet_addr reading: short, octal and hexadecimal forms; a text that
// is no address reads as 255.255.255.255).
int compareAddresses(const QString& a, const QString& b);
