/*
 * Converts between the console's internal values and their text forms: command ids, response
 * lines, URLs, Base64, colors, sizes, durations and user rights. These are free functions without
 * shared mutable state, so they can be called in any order, and the tables here are constant.
 * Several work in pairs: MakeCmdId packs what GetCmdDomain and GetCmdNumber take apart, and
 * TextToRights reads back the names that RightsToText writes. Failures are mostly reported through
 * the result (-1, false or empty text); FormatTokValCpls throws instead.
 */
#include "commonlib/ZelUtils.h"

#include "commonlib/Format.h"
#include "commonlib/ZelString.h"
#include "commonlib/glossaConsts.h"

#include <QByteArray>
#include <openssl/evp.h>

#include <algorithm>
#include <QLocale>
#include <cmath>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <stdexcept>
#include <typeinfo>

// The reference to a polymorphic base makes typeid yield the type actually thrown. The demangler
// allocates its result with malloc, so the pointer releases it with free; if demangling fails, the
// raw type name is returned.
std::string ClassNameOf(const std::exception& error)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : typeid(error).name();
}

const std::array<std::string_view, 25> CmdDomainNames = {
    "VPN",  "URL",    "UPDATE", "TRANSLATION", "SYSTEM", "SNMP",      "SLOTS",     "PROXY",
    "PKI",  "OBJECTSDB", "NTP", "MAINTENANCE", "LOG",    "LDAP",      "HA",        "FILTER",
    "DNS",  "DHCP",   "AUTH",   "ZEL",         "ANTIVIRUS", "RELAYER", "QOS",       "SCRIPT",
    "SUPERVISE_CONFIGURATION",
};

// An id holds the domain above its low 12 bits and the number within them: domain 3 and number 5
// make 3 * 4096 + 5 = 12293, and 12293 >> 12 gives 3 again.
int32_t GetCmdDomain(int32_t id)
{
    return id >> 12;
}

// Zero-based form of the domain, so domain 1 gives 0 and an id below 4096 gives a negative index.
int32_t GetCmdDomainIndex(int32_t id)
{
    return GetCmdDomain(id) - 1;
}

// A number above 4095 would carry into the domain bits, and GetCmdDomain would then report a
// different domain.
int32_t MakeCmdId(uint8_t domain, uint16_t number)
{
    return domain * 4096 + number;
}

uint16_t GetCmdNumber(int32_t id)
{
    return static_cast<uint16_t>(id - MakeCmdId(static_cast<uint8_t>(GetCmdDomain(id)), 1) + 1);
}

// Reads the number before the first blank, or gives -1 when there is no blank, nothing before it,
// or something other than a signed decimal number.
int32_t GetResponseCode(std::string_view line)
{
    size_t blank = line.find(' ');
    // At most nine characters keeps the value inside 32 bits.
    if (blank == std::string_view::npos || blank == 0 || blank > 9)
        return -1;
    std::string_view word = line.substr(0, blank);
    size_t first = word[0] == '-' || word[0] == '+' ? 1 : 0;
    // Checked here because TryStrToInt alone would also take hexadecimal forms such as "$1F".
    if (first == word.size() || word.find_first_not_of("0123456789", first) != std::string_view::npos)
        return -1;
    int32_t code;
    return TryStrToInt(word, code) ? code : -1;
}

// The code must be followed by a blank, so "1000 x" does not match "100", and neither does a line
// consisting of "100" alone.
static bool StartsWithCode(std::string_view line, std::initializer_list<std::string_view> codes)
{
    for (std::string_view code : codes)
        if (line.size() > code.size() && line.substr(0, code.size()) == code && line[code.size()] == ' ')
            return true;
    return false;
}

bool IsMultiLineResponse(std::string_view line)
{
    return StartsWithCode(line, {"101", "111", "201"});
}

// 101 and 111 are also multi-line codes, while 201 is multi-line without counting as OK here; a
// caller needing both facts has to ask both functions.
bool IsOkResponse(std::string_view line)
{
    return StartsWithCode(line, {"100", "101", "102", "103", "104", "110", "111"});
}

// Everything except ASCII letters and digits is escaped byte by byte, including "-", "_" and ".";
// a blank becomes "%20" unless spaceAsPlus asks for "+".
std::string UrlEncode(std::string_view text, bool spaceAsPlus)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string result;
    for (char c : text) {
        // Bytes from 128 up may be negative as char, which would make the shift below index
        // outside kHex.
        auto b = static_cast<unsigned char>(c);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsDigitChar(c)) {
            result += c;
        } else if (c == ' ' && spaceAsPlus) {
            result += '+';
        } else {
            result += '%';
            result += kHex[b >> 4];
            result += kHex[b & 15];
        }
    }
    return result;
}

std::string Base64EncodeBuf(const void* buffer, size_t length)
{
    // Encoded in place, in pieces of whole three-byte groups so that each fits
    // the encoder's length and the pieces join into the encoding of the whole.
    constexpr size_t kPiece = size_t { 3 } << 20;
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    std::string text((length + 2) / 3 * 4, '\0');
    auto* out = reinterpret_cast<unsigned char*>(text.data());
    for (size_t at = 0; at < length; at += kPiece) {
        const size_t piece = std::min(kPiece, length - at);
        // EVP_EncodeBlock also writes a null after its output but leaves it out of the returned
        // count. The next piece overwrites that null, and the last one falls on the string's own
        // terminator.
        out += EVP_EncodeBlock(out, bytes + at, static_cast<int>(piece));
    }
    return text;
}

std::string Base64EncodeStr(std::string_view text)
{
    return Base64EncodeBuf(text.data(), text.size());
}

bool Base64DecodeStr(std::string_view text, std::string& bytes)
{
    auto decoded = QByteArray::fromBase64Encoding(QByteArray(text.data(), static_cast<qsizetype>(text.size())),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    // The decoder accepts text whose padding is missing, so the length is tested separately:
    // "YQ==" passes, "YQ" does not. Empty text is valid and gives no bytes.
    if (text.size() % 4 != 0 || !decoded) {   // four characters for every three bytes
        bytes.clear();
        return false;
    }
    bytes = decoded.decoded.toStdString();
    return true;
}

// Invalid input and encoded empty text both give an empty result; use the overload with the bool
// to tell them apart.
std::string Base64DecodeStr(std::string_view text)
{
    std::string bytes;
    Base64DecodeStr(text, bytes);
    return bytes;
}

// A TColor keeps red in its lowest byte, so the bytes are written from the low end up: 0x0080FF
// has red FF, green 80 and blue 00.
std::string ColorToHexRGB(TColor color)
{
    auto rgb = static_cast<uint32_t>(ColorToRGB(color));
    return Format("%.2x%.2x%.2x", {rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF});
}

bool HexRGBToColor(std::string_view text, TColor& color)
{
    // Checking every digit first means std::stoi can neither throw nor accept a sign or blank; on
    // false, color is left untouched.
    if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos)
        return false;
    auto pair = [&](size_t at) { return static_cast<TColor>(std::stoi(std::string(text.substr(at, 2)), nullptr, 16)); };
    color = pair(0) | (pair(2) << 8) | (pair(4) << 16);
    return true;
}

// The locale's general number form (15 significant digits, no group separators).
static std::string GeneralNumber(double value)
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 15).toStdString();
}

std::string FormatByteSize(int64_t value, int decimals)
{
    int unit = 0;
    int64_t power = 1;
    // Tries 1024^5 down to 1024 and keeps the first power that fits; smaller and negative values
    // stay in plain bytes.
    for (int n = 5; n >= 1 && unit == 0; --n) {
        int64_t p = 1;
        for (int i = 0; i < n; ++i)
            p *= 1024;
        if (value >= p) {
            unit = n;
            power = p;
        }
    }
    if (unit == 0)
        return std::to_string(value) + " " + ByteUnitTexts[0];
    int64_t whole = value / power;
    double scale = std::pow(10.0, std::max(decimals, 0));
    // Only the remainder is rounded: 1536 with one decimal gives whole 1 and fraction 512 / 1024 =
    // 0.5. A fraction of zero is dropped, so 2048 shows as 2 without decimals.
    double fraction = std::nearbyint(static_cast<double>(value - whole * power) / static_cast<double>(power) * scale) / scale;
    std::string number = fraction != 0 ? GeneralNumber(static_cast<double>(whole) + fraction) : std::to_string(whole);
    return number + " " + ByteUnitTexts[static_cast<size_t>(unit)];
}

std::string FormatBitCount(int64_t value)
{
    size_t unit = 0;
    // Steps are of 1000 and start only above it, so 1000 keeps its unit; integer division
    // truncates, making 1999 a 1 of the next unit.
    while (value > 1000 && unit + 1 < BitUnitTexts.size()) {
        value /= 1000;
        ++unit;
    }
    return std::to_string(value) + " " + BitUnitTexts[unit];
}

// Splits the magnitude of seconds into units from the largest down, leaving out those that are
// zero: 90061 gives 1 day, 1 hour, 1 minute and 1 second. The largest unit is 52 weeks (364 days),
// not a calendar year.
std::string FormatDuration(bool withSeconds, bool withMinutes, bool withHours, int64_t seconds, bool longNames)
{
    struct Unit {
        uint64_t divisor;
        size_t longText, shortText; // indexes into DurationUnitTexts
    };
    static const Unit kUnits[] = {
        {31'449'600, 5, 8}, {604'800, 4, 7}, {86'400, 3, 6}, {3'600, 2, 2}, {60, 1, 1}, {1, 0, 0},
    };
    // Index of the smallest unit shown. The coarsest switch wins: without hours the text stops at
    // days, whatever the other two flags say.
    size_t last = !withHours ? 2 : !withMinutes ? 3 : !withSeconds ? 4 : 5;
    // Negating after the conversion to unsigned also handles the lowest int64_t, whose magnitude
    // has no signed form.
    uint64_t value = seconds < 0 ? 0 - static_cast<uint64_t>(seconds) : static_cast<uint64_t>(seconds);
    if (value < kUnits[last].divisor)
        return {};
    std::string text;
    for (size_t i = 0; i <= last; ++i) {
        uint64_t q = value / kUnits[i].divisor;
        if (q > 0)
            text = Format("%s %d %s", {text, q, DurationUnitTexts[longNames ? kUnits[i].longText : kUnits[i].shortText]});
        value %= kUnits[i].divisor;
    }
    return Trim(text);
}

TVarRec::TVarRec(double value) : text_(GeneralNumber(value)) {}

std::string VarRecToText(const TVarRec& value)
{
    return value.text();
}

std::string FormatTokValCpls(std::initializer_list<TVarRec> args)
{
    // The loop advances two at a time and would run past the end on an odd count.
    if (args.size() % 2 != 0)
        throw std::invalid_argument("FormatTokValCpls: an even number of array elements is required.");
    std::string result;
    for (auto it = args.begin(); it != args.end(); it += 2) {
        if (!result.empty())
            result += ' ';
        result += VarRecToText(it[0]) + "=" + VarRecToText(it[1]);
    }
    return result;
}

// Expects a sign, two hour digits and two minute digits: "+0530" gives 5 * 60 + 30 = 330. A part
// that cannot be read counts as 0.
int64_t UtcOffsetToMinutes(std::string_view text)
{
    int32_t hours = 0, minutes = 0;
    if (!TryStrToInt(text.substr(0, 3), hours))
        hours = 0;
    if (text.size() <= 3 || !TryStrToInt(text.substr(3, 2), minutes))
        minutes = 0;
    int64_t total = int64_t(hours) * 60;
    // The sign is taken from the text because hours loses it at zero: "-0030" must give -30.
    return !text.empty() && text[0] == '-' ? total - minutes : total + minutes;
}

// An empty set gives 0, the same result as a set whose lowest version is 0.
TCommandVersion LowestCommandVersion(const TCommandVersions& versions)
{
    for (size_t v = 0; v < versions.size(); ++v)
        if (versions.test(v))
            return static_cast<TCommandVersion>(v);
    return 0;
}

TCommandVersion HighestCommandVersion(const TCommandVersions& versions)
{
    for (size_t v = versions.size(); v-- > 0;)
        if (versions.test(v))
            return static_cast<TCommandVersion>(v);
    return 0;
}

int ManagerHintKind(int tag)
{
    return tag >= 1 && tag <= 9 ? tag : 0;
}

// The first value of a row is its bit position in a rights mask, so it must stay below 32. Row
// order is the order of RightsToText's output, and the lower-case names are what TextToRights
// recognizes.
const std::array<TUserLevelRecord, 25> UserLevels = {{
    {0, "modify", "M", "Modification privilege", 2},
    {1, "admin", "A", "Administrator privilege", 2},
    {2, "base", "B", "Minimum privilege", 2},
    {3, "log", "L", "Log and Monitor", 2},
    {4, "filter", "F", "Filter", 2},
    {5, "vpn", "V", "VPN", 2},
    {6, "user", "U", "User", 2},
    {7, "pki", "P", "PKI", 2},
    {8, "object", "O", "Objects", 2},
    {9, "url", "W", "Url filters", 2},
    {10, "other", "*", "Other privileges", 2},
    {11, "ha", "", "High Availability", 2},
    {12, "network", "", "Network", 2},
    {13, "maintenance", "", "Maintenance", 2},
    {14, "route", "", "Route", 2},
    {15, "mon_write", "", "Monitor write", 2},
    {16, "globalobject", "", "Cockpit objects", 2},
    {17, "globalfilter", "", "Cockpit Filter", 2},
    {18, "globalother", "", "Cockpit other", 2},
    {19, "zel", "", "ZEL", 3},
    {20, "pvm", "", "Veyrac", 6},
    {21, "contentfilter", "", "Content filter", 8},
    {22, "log_read", "", "Log read", 8},
    {23, "vpn_read", "", "VPN read", 8},
    {24, "filter_read", "", "Filter read", 8},
}};

// Mask 0x12 (bits 1 and 4) with "," gives "admin,filter". Bits without a row are ignored. When
// nothing is listed, descriptions give "No rights", translated if a translator is set, while names
// give empty text.
std::string RightsToText(uint32_t rights, const TTextTranslator& translator, bool useDescriptions, bool skipHA,
                         std::string_view separator)
{
    std::string result;
    bool any = false;
    for (const TUserLevelRecord& level : UserLevels) {
        if ((skipHA && level.bit == 11) || !(rights & (1u << level.bit)))
            continue;
        if (any)
            result += separator;
        result += useDescriptions ? level.Description : level.Name;
        any = true;
    }
    if (!any && useDescriptions)
        return translator ? translator("No rights") : "No rights";
    return result;
}

// Base64 can contain "+", "/" and "=", which have a meaning of their own in a query, so the
// encoded login is escaped again: "admin" becomes "YWRtaW4%3D".
std::string BuildWebAdminUrl(std::string_view host, std::string_view login)
{
    return "https://" + std::string(host) + "/admin/admin.html?login=" + UrlEncode(Base64EncodeStr(login), false);
}

// Names match without regard to case, unknown ones are skipped silently, and repeated ones set the
// same bit again. Descriptions are not recognized.
uint32_t TextToRights(std::string_view text)
{
    uint32_t rights = 0;
    for (const std::string& piece : SplitString(",", text, false)) {
        for (const TUserLevelRecord& level : UserLevels) {
            if (SameText(level.Name, piece)) {
                rights |= 1u << level.bit;
                break;
            }
        }
    }
    return rights;
}
