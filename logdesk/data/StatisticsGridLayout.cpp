/*
 * Describes the columns of the statistics and log grids and decides how their cells look. Short
 * text definitions are built once into layouts; LoadStatLayout copies the one for a log kind, lays
 * the saved order, visibility and widths over it, and then sets the captions from the message
 * lists. SaveStatLayout writes the text that ParseLayout reads back, with column names as the link
 * between the two. RenderStatCell works apart from the saved state: from a column and a row's
 * values it makes the text, shifted to the chosen time zone where needed, and the background.
 * Column names also steer captions, status colours and decoding, so renaming a column changes more
 * than its label.
 */
#include "logdesk/data/StatisticsGridLayout.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelString.h"
#include "logdesk/data/LogCellText.h"
#include "logdesk/data/LogGridLayout.h"
#include "logdesk/data/LogLine.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace {

// Compares without regard to case. The sizes are compared first because std::equal reads as many
// characters from b as a has, and the casts are needed because tolower is undefined for negative
// char values.
bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The name, or "Col" followed by it.
bool NamedAs(std::string_view column, std::string_view name)
{
    // The prefix is taken off the column only: "ColDate" matches "date", but the column "cookie_i"
    // does not match the name "Colcookie_i".
    return SameName(column, name) || (column.size() > 3 && SameName(column.substr(0, 3), "Col") && SameName(column.substr(3), name));
}

// A column of a layout: "field", "field|Caption", with the options "hidden",
// "memo" and "name=<column name>" after further bars.
TStatColumn MakeColumn(std::string_view definition, int band)
{
    // An empty part between two bars keeps its place, so options start at the third part:
    // "fw||hidden" splits into "fw", "" and "hidden", and the column is hidden with "fw" as its
    // caption. The definition must not be empty, since parts[0] is read unchecked.
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream{std::string(definition)};
    while (std::getline(stream, part, '|'))
        parts.push_back(part);
    TStatColumn column;
    column.Field = parts[0];
    column.Caption = parts.size() > 1 && !parts[1].empty() ? parts[1] : parts[0];
    // The default name is "Col" plus the field; a name= option replaces it whole, so
    // "user|User||name=luser" is called "luser", not "Colluser".
    column.Name = "Col" + parts[0];
    column.Band = band;
    // Parts that match no option are ignored, among them the empty one in "fw|Firewall||hidden".
    for (size_t i = 2; i < parts.size(); ++i) {
        if (parts[i] == "hidden")
            column.Shown = false;
        else if (parts[i] == "memo")
            column.Memo = true;
        else if (parts[i].rfind("name=", 0) == 0)
            column.Name = parts[i].substr(5);
    }
    return column;
}

struct TBandDef {
    const char* Caption;
    std::vector<const char*> Columns;
};

// The caption of a band is added before its columns, so the band index of a column is the number
// of bands so far less one: columns of the second band get 1.
TStatGridLayout MakeLayout(const char* name, TLog kind, const std::vector<TBandDef>& bands)
{
    TStatGridLayout layout{name, kind, {}, {}};
    for (const TBandDef& band : bands) {
        layout.Bands.push_back(band.Caption);
        for (const char* definition : band.Columns)
            layout.Columns.push_back(MakeColumn(definition, int(layout.Bands.size()) - 1));
    }
    return layout;
}

// Built on first use and shared from then on. Names must be unique within a layout and free of ":"
// and ";", because the saved text is keyed by them. Renaming or removing a column makes
// ParseLayout reject a saved text that still holds the old name, and with it the user's whole
// arrangement of that grid.
const std::vector<TStatGridLayout>& Layouts()
{
    static const std::vector<TStatGridLayout> layouts{
        MakeLayout("dxDBGridLayoutCount", tlCount,
                   {{"Count",
                     {"date|Date", "time|Time", "Rule", "Counted", "Slot", "fw|Firewall||hidden", "line|Line||hidden",
                      "Log_Time||hidden", "timezone|Time zone||hidden"}}}),
        MakeLayout("dxDBGridLayoutFilterStat", tlFilterStat,
                   {{"Filter stats",
                     {"date|Date", "time|Time", "SavedEvaluation|Saved evaluation", "Fragmented", "Slot",
                      "fw|Firewall||hidden", "line|Line||hidden", "Log_Time||hidden", "timezone|Time zone||hidden"}},
                    {"Memory",
                     {"RealHostMem|Real host", "HostMem|Host", "FragMem|Frag", "ICMPMem|ICMP", "ConnMem|Connexion",
                      "DynamicMem|Dynamic", "DTrackMem|Track"}},
                    {"Rules", {"Logged", "LogOverflow|Log overflow", "Accepted", "Blocked"}},
                    {"Bytes",
                     {"ByteI|In", "ByteO|Out", "TCPByteI|Tcp in", "TCPByteO|Tcp out", "UDPByteI|Udp in",
                      "UDPByteO|Udp out", "ICMPByteI|Icmp in", "ICMPByteO|Icmp out"}},
                    {"Packets", {"TCPPacket|TCP", "UDPPacket|Udp", "ICMPPacket|Icmp"}},
                    {"Connections", {"TCPConn|TCP", "UDPConn|Udp"}},
                    {"Filtered", {"Rule", "Filtered"}},
                    {"Pvm", {"PvmFacts|Facts", "PvmOverflow|Overflow"}}}),
        MakeLayout("dxDBGridLayoutAuth", tlAuth,
                   {{"Authentication",
                     {"date|Date", "time|Time", "user|User||name=luser", "src|Source||memo", "method|Method",
                      "error|Status||name=error", "msg|Message||name=msg", "fw||hidden", "line||hidden",
                      "Log_Time||hidden", "timezone||hidden"}}}),
        MakeLayout("dxDBGridLayoutServer", tlServer,
                   {{"Server",
                     {"date|Date", "time|Time", "error|Status||name=error", "user|User||name=luser",
                      "address|Address||memo", "sessionid|Session ID", "msg|Message||name=msg", "fw||hidden",
                      "line||hidden", "Log_Time||hidden", "timezone||hidden"}}}),
        MakeLayout("dxDBGridLayoutSystem", tlSystem,
                   {{"",
                     {"fw|Firewall", "time|Time", "date|Date", "service|Service", "msg|Message||name=ColMsg",
                      "src|Source||memo", "dst|Destination||memo", "user|User||name=ColUser",
                      "Log_Time|Time||hidden", "timezone||hidden"}}}),
        MakeLayout("dxDBGridLayoutVpn", tlVpn,
                   {{"",
                     {"fw|Firewall", "date|Date", "time|Time", "error||name=ColError", "Phase", "src|source||memo",
                      "dst|destination||memo", "msg|Message||name=ColMsg", "user|User||name=ColUser",
                      "cookie_i|Initiator cookie", "cookie_r|Responder cookie", "spi_in|spi in", "spi_out|spi out",
                      "side|Side", "localnet|Local net", "remotenet|Remote net", "line|Line||hidden",
                      "Log_Time|Time||hidden", "timezone||hidden"}}}),
        MakeLayout("dxDBGridLayoutX_Vpn", tlX_Vpn,
                   {{"",
                     {"fw|Firewall", "Date", "Time", "Error||name=ColError", "dstport|Port", "dstportname|Port name",
                      "src|Source||memo", "srcname|Source name", "dst|Destination||memo", "dstname|Dest name",
                      "msg|Message||name=ColMsg", "user|User||name=ColUser", "arg|Argument", "line||hidden",
                      "Log_Time||hidden", "timezone|Time zone||hidden"}}}),
        MakeLayout("dxDBGridLayoutNat", tlNone,
                   {{"Nat stat",
                     {"date", "time", "mappedin|mapped in", "mappedout|mapped out", "added", "expired",
                      "memfail|memory failed", "badnat|bad nat", "inuse|in use", "rules", "wilds", "fw||hidden",
                      "line||hidden", "Log_Time||hidden", "msg||hidden", "timezone||hidden"}}}),
    };
    return layouts;
}

std::string LayoutKey(TLog kind)
{
    return LogLayoutKey(kind);
}

// Kept beside the log grid's own values of the key.
constexpr const char* kStatColumnsValue = "StatColumns";

// "name:shown:width;..." in display order.
std::string LayoutText(const TStatGridLayout& layout)
{
    // Two columns might give "Coldate:1:80;Coltime:0:60;", the second one hidden. Captions, bands
    // and fields are not written; they come from the built-in layout on loading.
    std::string text;
    for (const TStatColumn& column : layout.Columns)
        text += column.Name + ":" + (column.Shown ? "1" : "0") + ":" + std::to_string(column.Width) + ";";
    return text;
}

// Rebuilds a layout from the saved text, or returns nothing when any entry is bad, so a damaged
// text is never applied in part. An empty text has no entries and gives the built-in columns in
// their own order.
std::optional<TStatGridLayout> ParseLayout(const TStatGridLayout& builtIn, const std::string& text)
{
    // The copy brings the name, kind and bands; only the columns are rebuilt, in the order of the
    // text.
    TStatGridLayout layout = builtIn;
    layout.Columns.clear();
    std::istringstream entries(text);
    std::string entry;
    while (std::getline(entries, entry, ';')) {
        std::istringstream parts(entry);
        std::string name, shown, width;
        // The last getline takes the rest of the entry, so a further colon ends up in the width.
        // An entry with nothing after its second colon fails here.
        if (!std::getline(parts, name, ':') || !std::getline(parts, shown, ':') || !std::getline(parts, width))
            return std::nullopt;
        const TStatColumn* column = builtIn.Column(name);
        const std::optional<long long> pixels = LogInteger(Trim(width));
        // Refuses a name the built-in layout lacks, a name that came earlier in the text, a flag
        // other than 0 or 1, and a width outside 0 to 10000.
        if (!column || layout.Column(name) || (shown != "0" && shown != "1") || !pixels || *pixels < 0 ||
            *pixels > 10000)
            return std::nullopt;
        TStatColumn kept = *column;
        kept.Shown = shown == "1";
        kept.Width = int(*pixels);
        layout.Columns.push_back(std::move(kept));
    }
    // Columns the text does not mention go to the end with their built-in visibility and width, so
    // a column added to a built-in layout appears even for users with an older saved text.
    for (const TStatColumn& column : builtIn.Columns)
        if (!layout.Column(column.Name))
            layout.Columns.push_back(column);
    return layout;
}

std::string ServerStatusText(long long value)
{
    // 7 has its own wording here; other values use the common status texts.
    return value == 7 ? "Cookie failed" : StatusText(std::to_string(value));
}

const QColor kRed(240, 136, 126);
const QColor kYellow(255, 255, 160);

} // namespace

// The name must match exactly, case included. The pointer leads into Columns and is good only
// until that vector changes.
const TStatColumn* TStatGridLayout::Column(std::string_view name) const
{
    const auto it = std::find_if(Columns.begin(), Columns.end(), [name](const TStatColumn& c) { return c.Name == name; });
    return it == Columns.end() ? nullptr : &*it;
}

const std::vector<TStatGridLayout>& BuiltInStatLayouts()
{
    return Layouts();
}

// Returns a copy, so callers may change captions and visibility without touching the shared list.
std::optional<TStatGridLayout> BuiltInStatLayout(TLog kind)
{
    // The Nat layout carries tlNone as its kind; without this test a request for no kind would
    // return it. It is reached through BuiltInStatLayouts only.
    if (kind == tlNone)
        return std::nullopt;
    for (const TStatGridLayout& layout : Layouts())
        if (layout.Kind == kind)
            return layout;
    return std::nullopt;
}

// Finds the translated caption for a column name, with or without "Col" in front and in any case:
// "Colsrc" and "Coladdress" both give message 2310. The first match in the list wins, and a name
// that is not listed gives nothing.
std::optional<std::string> StatCaptionOf(std::string_view name)
{
    struct TCaption {
        std::vector<const char*> Names;
        int Number; // 0: the word of the message lists
        const char* Word;
    };
    static const std::vector<TCaption> captions{
        {{"line"}, 2298, nullptr},          {{"log_time"}, 2300, nullptr},   {{"src", "address"}, 2310, nullptr},
        {{"dst"}, 2314, nullptr},           {{"user", "luser"}, 2318, nullptr}, {{"time"}, 2331, nullptr},
        {{"date"}, 2332, nullptr},          {{"timezone"}, 2334, nullptr},   {{"Error"}, 2329, nullptr},
        {{"rule"}, 2319, nullptr},          {{"Method"}, 0, "Method"},       {{"Colcookie_i"}, 2356, nullptr},
        {{"Colcookie_r"}, 2357, nullptr},   {{"ColSpi_in"}, 2358, nullptr},  {{"ColSpi_out"}, 2359, nullptr},
        {{"ColSide"}, 2360, nullptr},       {{"ColLocalnet"}, 2361, nullptr}, {{"ColRemotenet"}, 2362, nullptr},
    };
    for (const TCaption& caption : captions)
        for (const char* entry : caption.Names)
            if (NamedAs(name, entry))
                return caption.Number ? GlobalTranslationContainer().GetMessage(caption.Number)
                                      : TranslateResourceString(caption.Word);
    return std::nullopt;
}

// Columns without an entry in the caption list, such as "ColSlot", keep the caption of their
// definition.
void ApplyStatCaptions(TStatGridLayout& layout)
{
    for (TStatColumn& column : layout.Columns)
        if (const std::optional<std::string> caption = StatCaptionOf(column.Name))
            column.Caption = *caption;
}

std::optional<TStatGridLayout> LoadStatLayout(TLog kind)
{
    std::optional<TStatGridLayout> layout = BuiltInStatLayout(kind);
    if (!layout)
        return std::nullopt;
    TRegistry key(LayoutKey(kind), HKEY_CURRENT_USER);
    // A missing or rejected saved text leaves the built-in layout in place.
    if (key.ValueExists(kStatColumnsValue))
        if (std::optional<TStatGridLayout> saved = ParseLayout(*layout, key.ReadString(kStatColumnsValue)))
            layout = std::move(saved);
    // Runs after the saved text is applied, since that step replaces the columns with copies that
    // carry the built-in captions.
    ApplyStatCaptions(*layout);
    return layout;
}

void SaveStatLayout(const TStatGridLayout& layout)
{
    TRegistry key(LayoutKey(layout.Kind), HKEY_CURRENT_USER);
    key.WriteString(kStatColumnsValue, LayoutText(layout));
}

// Overwrites the saved layouts of four kinds with the built-in ones; those of the system and VPN
// kinds stay as the user left them. A kind in this list must have a built-in layout, because the
// result is dereferenced unchecked.
TLog ResetStatLayouts()
{
    for (TLog kind : {tlServer, tlCount, tlFilterStat, tlAuth}) {
        TStatGridLayout layout = *BuiltInStatLayout(kind);
        for (TStatColumn& column : layout.Columns)
            if (column.Field == "fw")
                column.Shown = false;
        SaveStatLayout(layout);
    }
    return tlAuth;
}

std::string BuildStatOrderBy(TLog kind, const std::vector<TSortColumn>& sorted,
                             const std::function<bool(std::string_view field)>& known)
{
    return BuildOrderByClause(kind, sorted, {known, false});
}

// Works in steps: status columns turn their number into words and a colour, date and time columns
// are shifted to the chosen zone, and the text is then converted for display. A value the row
// lacks gives an empty text.
TStatCellLook RenderStatCell(const TStatColumn& column, const TStatRowContext& row)
{
    const std::optional<std::string> value = row.Value(column.Field);
    TStatCellLook look;
    std::string text = value.value_or(std::string());
    const std::optional<long long> number = value ? LogInteger(Trim(*value)) : std::nullopt;
    // The VPN layouts call this column "ColError", which matches without regard to case; the
    // server and authentication layouts call theirs "error" and take the branch below.
    if (SameName(column.Name, "Colerror") && number && (row.Kind == tlVpn || row.Kind == tlX_Vpn)) {
        if (row.Kind == tlVpn) {
            text = IpsecResultText(int(*number));
            if (*number == 2)
                look.Background = kRed;
            else if (*number == 1)
                look.Background = kYellow;
        } else {
            // The colours run the other way round from IPsec: here 2 is yellow and any other value
            // but 0 is red, while there 2 is red and 1 yellow.
            text = SslResultText(int(*number));
            if (*number == 2)
                look.Background = kYellow;
            else if (*number != 0)
                look.Background = kRed;
        }
    } else if ((row.Kind == tlServer || row.Kind == tlAuth) && column.Name == "error" && value) {
        // The higher limit is tested first, as 4 and above would also pass the second test: 7 is
        // yellow, 3 is red, and 1 has no colour.
        if (number && *number >= 4)
            look.Background = kYellow;
        else if (number && *number >= 2)
            look.Background = kRed;
        // A value that is present but not a number reads "ok"; an absent value never gets here and
        // stays blank.
        text = number ? ServerStatusText(*number) : "ok";
    }
    if (!text.empty() && (SameName(column.Field, "Log_Time") || SameName(column.Field, "date") ||
                               SameName(column.Field, "time"))) {
        const std::optional<std::string> zone = row.Value("timezone");
        const std::optional<long long> zoneValue = zone ? LogInteger(Trim(*zone)) : std::nullopt;
        // A missing or unreadable time zone counts as an offset of 0.
        const int rowOffset = zoneValue ? TimeZoneToMinutes(int(*zoneValue)) : 0;
        // Outside station and GMT mode the target is the row's own offset, so times already on the
        // line's clock do not shift.
        const int targetOffset =
            row.TimeMode == tdStation ? row.StationOffset : row.TimeMode == tdGmt ? 0 : rowOffset;
        if (SameName(column.Field, "Log_Time")) {
            // The stamp is in GMT in the log database, else on the line's clock.
            const QDateTime time = ParseLogTime(text);
            // With a row offset of 120 minutes and GMT chosen, a database stamp converts from 0 to
            // 0 and stays, while the stamp of a line converts from 120 to 0. A stamp that cannot
            // be read is shown as it came.
            if (time.isValid())
                text = LogTimeText(ConvertTimeZone(row.DatabaseSource ? 0 : rowOffset, targetOffset, time));
        } else {
            // The date and the time are the line's own, on the appliance's clock
            // (the log grid reads them so).
            const QDateTime time =
                ParseLogTime(row.Value("date").value_or(std::string()) + " " + row.Value("time").value_or(std::string()));
            if (time.isValid()) {
                // Date and time are converted together even though the cell shows one of them,
                // because a shift past midnight changes the date as well. If the joined text
                // cannot be read, the cell keeps its own value.
                const QDateTime shown = ConvertTimeZone(rowOffset, targetOffset, time);
                text = (SameName(column.Field, "date") ? shown.toString("yyyy-MM-dd") : shown.toString("hh:mm:ss"))
                                .toStdString();
            }
        }
    }
    // User and message columns are picked by name: the first two names belong to the server and
    // authentication layouts, the others to the system and VPN ones. A user or message column
    // under another name would be converted as ANSI text.
    const auto decoded = {"luser", "msg", "ColUser", "ColMsg"};
    look.Text = std::any_of(decoded.begin(), decoded.end(), [&](const char* name) { return SameName(column.Name, name); })
                    ? DecodeUtf8Text(text)
                    : AnsiToQString(text);
    return look;
}
