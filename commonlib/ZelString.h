#pragma once

#include "commonlib/FileSystemName.h"
#include "commonlib/StringList.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

class QTemporaryFile;

// Text routines of the console family. Texts are 8-bit (Windows-1252);
// positions count from 1.

// A character set given as a list of texts: a character belongs to it when it
// occurs in one of them (a single character is a text of one character).
class ConstArray {
public:
    ConstArray(std::initializer_list<std::string_view> items) : items_(items.begin(), items.size()) {}
    template <size_t N>
    ConstArray(const std::array<std::string_view, N>& items) : items_(items) {}
    ConstArray(std::span<const std::string_view> items) : items_(items) {}
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    size_t size() const { return items_.size(); }

private:
    std::span<const std::string_view> items_;
};

// Character tables: the edit components refuse the characters of the Reserved
// tables and of QuoteTabChars, and accept only those of UrlChars and AddressChars.
extern const std::array<std::string_view, 32> ControlCharNames;
extern const std::array<std::string_view, 2> QuoteTabChars;
extern const std::array<std::string_view, 20> ReservedNameChars;
extern const std::array<std::string_view, 15> ReservedListChars;
extern const std::array<std::string_view, 4> ReservedTagChars;
extern const std::array<std::string_view, 4> ReservedTagChars2;
extern const std::array<std::string_view, 93> UrlChars;
extern const std::array<std::string_view, 68> AddressChars;
extern const std::array<std::string_view, 3> LineBreaks;

// Character tests and case
bool IsCharInArray(char c, ConstArray set);
bool IsBlankChar(char c);
bool IsDigitChar(char c);
std::string LowerCaseStr(std::string_view text);
std::string UpperCaseStr(std::string_view text);
// Equal without regard to ASCII case.
bool SameText(std::string_view a, std::string_view b);
// Leading and trailing characters of code 32 or below removed.
std::string Trim(std::string_view text);
// The same as a view into text.
std::string_view TrimmedView(std::string_view text);
// Token: the text up to its first blank, or up to a colon before that blank;
// that token and its separator leave text. Without a blank the whole text is
// the token and text becomes empty.
void CutToken(std::string& text, std::string& token);
std::string TrimLeft(std::string_view text);
std::string TrimRight(std::string_view text);
// The same as views into text.
std::string_view TrimmedLeftView(std::string_view text);
std::string_view TrimmedRightView(std::string_view text);
// Integer conversion: leading blanks, an optional sign, and "$", "x" or "0x"
// (either case) before hexadecimal digits; nothing may follow the digits.
// Hexadecimal texts may use all 32 (64) bits.
bool TryStrToInt(std::string_view text, int32_t& value);
bool TryStrToInt64(std::string_view text, int64_t& value);

// Splitting, joining and fields
TStringList SplitString(std::string_view separators, std::string_view text, bool keepEmpty);
void SplitStringTo(std::string_view separators, std::string_view text, TStringList& list, bool keepEmpty);
// Splits at every occurrence of the separator text (not a set of
// characters); each item trimmed, empty items dropped when skipEmpty.
TStringList SplitText(std::string_view separator, std::string_view text, bool skipEmpty);
std::string JoinStrings(std::string_view separator, const TStringList& list, bool keepEmpty);
std::string JoinLines(std::string_view text, std::string_view separator);
std::string CollapseBlanks(std::string_view text);
std::string GetDelimitedField(int index, std::string_view text, char separator);
std::string FetchToken(std::string& text, ConstArray delimiters);
// How many tokens FetchToken takes before the text is empty (0 for an empty text).
int CountTokens(std::string_view text, ConstArray delimiters);
std::string CopyRange(std::string_view text, int from, int to);

// Search and replacement
bool StartsWithStr(std::string_view text, std::string_view prefix);
int LastPos(std::string_view substring, std::string_view text);
bool ContainsNone(std::string_view text, ConstArray texts, std::string& found);
bool HasNoQuoteOrTab(std::string_view text, std::string& found);
bool ReplaceChar(char from, char to, std::string& text);
std::string ReplaceCharCopy(char from, char to, std::string_view text);
// Every occurrence of pattern, left to right, replaced once; an empty pattern
// changes nothing.
std::string ReplaceAllText(std::string_view pattern, std::string_view replacement, std::string_view text);
std::string RemoveSingleChar(std::string_view text, char c);
void RemoveTrailingCharInSet(std::string& text, ConstArray set);
std::string ReplaceCharsInSet(std::string_view text, ConstArray set, char replacement, bool sanitize);

// The forbidden character sets of typed fields: 0 object name, 1 name, 2
// login, 3 quote, 4 comment.
enum TCharClass : uint8_t { ccObjectName = 0, ccName = 1, ccLogin = 2, ccQuote = 3, ccComment = 4 };
bool IsCharOfClass(char c, TCharClass set);
// A typed character of the set becomes the null character (the key is dropped);
// the beep sounds through beep when one is given.
void FilterKeyByCharClass(char& key, TCharClass set, const std::function<void()>& beep = {});
// A typed character outside allowed becomes the null character (the key is
// dropped), with the beep through beep when one is given.
void KeepKeyInSet(char& key, std::string_view allowed, const std::function<void()>& beep = {});
// No character of the text belongs to set 1 (name) / set 2 (login); true for an empty text.
bool IsNameText(std::string_view text);
bool IsLoginText(std::string_view text);
// At least three characters, no blank, one "@" neither first nor last, and a
// domain after it that IsValidMailDomain (AddressLiterals.h) accepts.
bool IsValidMailAddress(std::string_view text);

// Hexadecimal text two digits per byte (either case); any other character
// counts as 0, and a last single digit gives a byte of its own.
std::string HexTextToBytes(std::string_view text);

// Names, quotes, layout and conversion
char SanitizeNameChar(char c, bool allowAtSign);
// "_" for a control character, a blank, the double quote, ! $ % & ' ( ) * , : ; < = > ? [ \ ] ` | ~
// and (unless keepAtSign) "@"; a Latin-1 accented letter becomes its ASCII base letter.
char SanitizeFieldChar(char c, bool keepAtSign);
// The whole text through SanitizeFieldChar.
std::string SanitizeLogin(std::string_view text, bool keepAtSign);
std::string EnsureQuoted(std::string_view text, char quote);
std::string UnquoteText(std::string_view text, char quote);
std::string PadText(std::string_view text, char fill, int width, int alignment);
std::string TruncateWithEllipsis(std::string_view text, int maxLength);
// Measures the drawn width of a text on the caller's drawing surface.
using TTextWidthFunc = std::function<int(std::string_view)>;
std::string FitTextToWidth(std::string_view text, const TTextWidthFunc& textWidth, int maxWidth);
std::string EnsureTrailingSlash(std::string_view text);
std::string MakePrintable(std::string_view text, bool blanks, bool sevenBit);
std::string AnsiTextToUtf8(std::string_view text);
// A temporary copy of the file in UTF-8, removed when freed: a file that is
// valid UTF-8 is copied as it is, any other is converted with AnsiTextToUtf8.
// The file itself is never changed. Null when it cannot be read or the copy
// cannot be written.
std::unique_ptr<QTemporaryFile> Utf8CopyOf(const TPath& fileName);
// The content of a text file as 8-bit text: content that is valid UTF-8 (what
// an ordinary editor saves) is read as UTF-8 without its byte-order mark, its
// characters outside the 8-bit page becoming "?"; any other content is the
// 8-bit page already.
std::string FileTextToAnsi(std::string_view content);

// Ordering
int NaturalCompareStr(std::string_view a, std::string_view b);
int CompareNatural(std::string_view a, std::string_view b);
int NaturalSortCompare(const TStringList& list, int index1, int index2);
