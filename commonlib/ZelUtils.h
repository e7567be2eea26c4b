#pragma once

#include "commonlib/ZelColors.h"

#include <array>
#include <bitset>
#include <concepts>
#include <exception>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

// The class name of an exception as written in messages and traces
// ("std::runtime_error"); the mangled name when it cannot be demangled.
std::string ClassNameOf(const std::exception& error);

// ---- Command identifiers: domain * 4096 + number (1-based in its domain)

extern const std::array<std::string_view, 25> CmdDomainNames; // domain d at index d - 1
int32_t GetCmdDomain(int32_t id);
int32_t GetCmdDomainIndex(int32_t id);
int32_t MakeCmdId(uint8_t domain, uint16_t number);
uint16_t GetCmdNumber(int32_t id);

// ---- First lines of appliance answers: a numeric code, a blank and a text

// The decimal number before the first blank; -1 without blank or number.
int32_t GetResponseCode(std::string_view line);
// Codes 101, 111 and 201: more lines follow up to a line holding only ".".
bool IsMultiLineResponse(std::string_view line);
// A success code: 100, 101, 102, 103, 104, 110 or 111.
bool IsOkResponse(std::string_view line);

// ---- Text forms

// Letters and digits stay; a blank gives "+" (spaceAsPlus) or "%20"; every
// other byte "%" and two upper-case hexadecimal digits.
std::string UrlEncode(std::string_view text, bool spaceAsPlus);
// Standard alphabet with "=" padding, no line breaks.
std::string Base64EncodeBuf(const void* buffer, size_t length);
std::string Base64EncodeStr(std::string_view text);
// The bytes of a standard base64 text ("=" padding; an empty text gives no
// byte); false, bytes emptied, when the text is no base64.
bool Base64DecodeStr(std::string_view text, std::string& bytes);
// The same as a text: empty for an empty or malformed input.
std::string Base64DecodeStr(std::string_view text);
// "RRGGBB" in upper case, system colours resolved.
std::string ColorToHexRGB(TColor color);
// False (color unchanged) unless text is exactly six hexadecimal digits.
bool HexRGBToColor(std::string_view text, TColor& color);

// ---- Formatting (unit texts of glossaConsts, in the current language)

// Whole units of 1024 with the fraction rounded to decimals places (halfway
// to even), in the locale's number form: "1023 Bytes", "1.5 KB".
std::string FormatByteSize(int64_t value, int decimals);
// Divided by 1000 while above 1000: "1000 bits", "1 Kbits".
std::string FormatBitCount(int64_t value);
// The absolute value in years (52 weeks), weeks, days and, with withHours,
// hours, with withMinutes minutes, with withSeconds seconds: "1 h 2 m 5 s";
// empty when it is below the smallest unit shown.
std::string FormatDuration(bool withSeconds, bool withMinutes, bool withHours, int64_t seconds, bool longNames);

// One element of FormatTokValCpls: an integer, a Boolean ("0"/"1"), a
// character, a floating-point number (the locale's general form) or a text.
class TVarRec {
public:
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    TVarRec(T value) : text_(std::to_string(value))
    {
    }
    TVarRec(bool value) : text_(value ? "1" : "0") {}
    TVarRec(char value) : text_(1, value) {}
    TVarRec(double value);
    TVarRec(const char* value) : text_(value) {}
    TVarRec(std::string_view value) : text_(value) {}
    TVarRec(const std::string& value) : text_(value) {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};
std::string VarRecToText(const TVarRec& value);
// "token=value" pairs joined by single blanks, no quoting added; an odd number
// of elements raises std::invalid_argument.
std::string FormatTokValCpls(std::initializer_list<TVarRec> args);

// "+HHMM" or "-HHMM" (the sign may be missing) in minutes; parts that do not
// read count as 0.
int64_t UtcOffsetToMinutes(std::string_view text);

// ---- Command versions: the command-set generation of a firmware, 0 to 9

using TCommandVersion = uint8_t;
using TCommandVersions = std::bitset<10>;
TCommandVersion LowestCommandVersion(const TCommandVersions& versions);  // 0 for an empty set
TCommandVersion HighestCommandVersion(const TCommandVersions& versions); // 0 for an empty set

// The hint kind of a manager frame control's tag: the tag in 1..9, else 0.
int ManagerHintKind(int tag);

// ---- Administration rights: bit i of a rights mask is entry i of the table

struct TUserLevelRecord {
    int bit;
    std::string_view Name;        // keyword of the appliance
    std::string_view Letter;      // one-letter code, empty where there is none
    std::string_view Description; // display text
    TCommandVersion firstVersion;
};
extern const std::array<TUserLevelRecord, 25> UserLevels;

// Translates an English text into the current language.
using TTextTranslator = std::function<std::string(const std::string&)>;
// The names (or with useDescriptions the descriptions) of the rights set, in
// bit order, "ha" left out with skipHA; "No rights" (through translator when
// one is given) for an empty mask with useDescriptions.
std::string RightsToText(uint32_t rights, const TTextTranslator& translator, bool useDescriptions, bool skipHA,
                         std::string_view separator);

// The rights named in a text of names split at "," (blanks trimmed, without
// regard to case); names of no right are ignored.
uint32_t TextToRights(std::string_view text);

// "https://<host>/admin/admin.html?login=" + the login in Base64, URL-encoded.
std::string BuildWebAdminUrl(std::string_view host, std::string_view login);
