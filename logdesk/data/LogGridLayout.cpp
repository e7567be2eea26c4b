/*
 * Builds the default column layouts of the log grids and stores them in, or reads them back from,
 * the user's registry key for each log type. DesignLayout takes the fields in their declared
 * order, BaseLayout adjusts them for logs in general, and DefaultLayout applies one type's
 * differences on top. Bands are plain indexes shared by the field table, the captions, BandShown
 * and the saved text, so renumbering one means renumbering all of them. A column is visible only
 * when its own flag and that of its band are both set.
 */
#include "logdesk/data/LogGridLayout.h"

#include "commonlib/ZelConfig.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <utility>

namespace {

// The band of each field before any layout.
const std::map<std::string, int, std::less<>>& DesignBands()
{
    // The transparent comparison (std::less<>) lets DesignLayout look a field up by string_view
    // without building a string.
    static const std::map<std::string, int, std::less<>> bands{
        {"srcif", 1}, {"srcifname", 1}, {"dstif", 1}, {"dstifname", 1}, {"ipproto", 2}, {"moveTypeMS", 1},
        {"movement", 1}, {"proto", 2}, {"srcname", 3}, {"src", 3}, {"srcport", 3}, {"srcportname", 3},
        {"user", 3}, {"fw", 0}, {"fwname", 0}, {"line", 0}, {"date", 0}, {"time", 0}, {"slotlevel", 0},
        {"ruleid", 0}, {"dst", 4}, {"pri", 0}, {"dstname", 4}, {"dstport", 4}, {"dstportname", 4}, {"sent", 5},
        {"rcvd", 5}, {"duration", 5}, {"action", 6}, {"cat_site", 7}, {"cat_group", 7}, {"op", 7}, {"msg", 6},
        {"result", 7}, {"arg", 7}, {"ads", 7}, {"Log_Time", 0}, {"timezone", 0}, {"groupid", 2},
        {"alarmid", 6}, {"repeat", 6}, {"rulename", 0}, {"classification", 7}, {"class", 7}, {"spamlevel", 6},
        {"virus", 6}, {"vulnid", 8}, {"family", 8}, {"severity", 8}, {"solution", 8}, {"remote", 8},
        {"product", 8}, {"service", 8}, {"detail", 8}, {"targetclient", 8}, {"targetserver", 8},
        {"discovery", 8}, {"media", 9}, {"caller", 9}, {"callee", 9}, {"confid", 10}, {"modsrc", 11},
        {"modsrcport", 11}, {"origdst", 11}, {"origdstport", 11}, {"contentpolicy", 12},
        {"AlarmHelp", 6}, {"Packet", 0}};
    return bands;
}

// Changes the columns' own flags only: a column shown in a hidden band stays invisible. Names the
// layout lacks are skipped silently, so a misspelt field goes unnoticed.
void Show(TLogGridLayout& layout, const std::vector<const char*>& fields, bool shown)
{
    for (const char* field : fields)
        if (TLogColumnLayout* column = layout.Column(field))
            column->Shown = shown;
}

// Changes the band number but not the column's place in Columns. The band must be a valid index of
// BandShown, since IsVisible uses it unchecked.
void MoveToBand(TLogGridLayout& layout, const std::vector<const char*>& fields, int band)
{
    for (const char* field : fields)
        if (TLogColumnLayout* column = layout.Column(field))
            column->Band = band;
}

// Hides the columns along with their band, so setting the band's flag again does not bring them
// back by itself. Membership follows the current band numbers, after any MoveToBand.
void HideBands(TLogGridLayout& layout, const std::vector<int>& bands)
{
    for (int band : bands) {
        layout.BandShown[size_t(band)] = false;
        for (TLogColumnLayout& column : layout.Columns)
            if (column.Band == band)
                column.Shown = false;
    }
}

// What one log type changes in BaseLayout. DefaultLayout applies Shown, then Hidden, then
// HiddenBands, so a later list wins over an earlier one; a type without an entry keeps BaseLayout
// as it is.
struct TFamilyChanges {
    TLog Type;
    std::vector<const char*> Shown, Hidden;
    std::vector<int> HiddenBands;
    bool ShowVulnerabilityBand = false;
};

const std::vector<TFamilyChanges>& FamilyChanges()
{
    static const std::vector<TFamilyChanges> changes{
        {tlSMTP, {"user", "spamlevel", "virus"}, {"srcportname", "rcvd", "ruleid", "dstportname"}, {1, 2, 9, 10}},
        {tlPop, {"user", "action", "spamlevel", "virus"}, {"srcportname", "sent", "duration", "ruleid", "result", "arg"},
         {1, 2, 9, 10, 12}},
        {tlFTP, {"user", "action", "virus"},
         {"srcportname", "sent", "duration", "ruleid", "result", "arg", "spamlevel"}, {1, 2, 9, 10, 12}},
        {tlSSL, {"srcportname", "sent", "duration", "action", "ruleid"}, {"user", "result", "arg", "spamlevel", "virus"},
         {1, 2, 7, 9, 10}},
        {tlConnection, {}, {}, {1, 6, 7, 9, 12}},
        {tlAlarm, {"pri", "srcifname", "AlarmHelp", "alarmid", "confid", "repeat", "class", "classification", "Packet"},
         {}, {5, 7, 9, 12}},
        {tlFilter, {"rulename", "slotlevel", "Packet"}, {"msg"}, {1, 5, 7, 9, 12}},
        {tlPvm,
         {"proto", "ipproto", "vulnid", "family", "severity", "solution", "remote", "targetclient", "targetserver",
          "discovery", "product", "service", "detail"},
         {"op", "result", "ruleid", "groupid", "action"},
         {1, 4, 5, 9, 10, 11, 12},
         true},
    };
    return changes;
}

// Writes each column as "field:band:shown:width;", for example "user:3:1:0;" for a shown column of
// band 3 with width 0. The order of the entries is the order of the columns. Field names must
// contain neither ":" nor ";", which LoadLogLayout splits on.
std::string LayoutText(const TLogGridLayout& layout)
{
    std::string text;
    for (const TLogColumnLayout& column : layout.Columns)
        text += column.Field + ":" + std::to_string(column.Band) + ":" + (column.Shown ? "1" : "0") + ":" +
                std::to_string(column.Width) + ";";
    return text;
}

// One "0" or "1" per band, in band order; LoadLogLayout refuses a text whose length is not
// kLogBandCount.
std::string BandText(const TLogGridLayout& layout)
{
    std::string text;
    for (bool shown : layout.BandShown)
        text += shown ? '1' : '0';
    return text;
}

} // namespace

const TLogColumnLayout* TLogGridLayout::Column(std::string_view field) const
{
    const auto found = std::find_if(Columns.begin(), Columns.end(), [&](const auto& c) { return c.Field == field; });
    return found == Columns.end() ? nullptr : &*found;
}

TLogColumnLayout* TLogGridLayout::Column(std::string_view field)
{
    // std::as_const selects the const overload, without which this method would call itself
    // endlessly. Casting the const away is valid because this object is not const here.
    return const_cast<TLogColumnLayout*>(std::as_const(*this).Column(field));
}

bool TLogGridLayout::IsVisible(std::string_view field) const
{
    const TLogColumnLayout* column = Column(field);
    return column && column->Shown && BandShown[size_t(column->Band)];
}

const std::vector<std::string>& LogBandCaptions()
{
    // The position of a caption is its band number: "Interface" is band 1, as for "srcif" in
    // DesignBands.
    static const std::vector<std::string> captions{
        "Lines - date", "Interface", "Protocol", "Source", "Destination", "Volume", "Action",
        "Operation", "Veyrac", "SIP", "Context", "Translation (NAT)", "Content policy"};
    return captions;
}

TLogGridLayout DesignLayout()
{
    TLogGridLayout layout;
    for (const TLogField& field : LogFields()) {
        const auto band = DesignBands().find(std::string_view(field.Name));
        // A field missing from DesignBands falls into band 0, and a width of 0 is the starting
        // value of every column.
        layout.Columns.push_back({field.Name, band == DesignBands().end() ? 0 : band->second, field.Shown, 0});
    }
    return layout;
}

TLogGridLayout BaseLayout()
{
    TLogGridLayout layout = DesignLayout();
    layout.BandShown.assign(kLogBandCount, true);
    // Band 8 starts hidden; DefaultLayout opens it for a type whose changes set
    // ShowVulnerabilityBand.
    layout.BandShown[8] = false;
    Show(layout, {"line", "date", "time", "ruleid"}, true);
    Show(layout, {"fw", "fwname", "pri", "slotlevel", "Packet", "Log_Time"}, false);
    Show(layout, {"srcif", "srcifname", "movement", "dstif", "dstifname", "moveTypeMS"}, false);
    Show(layout, {"ipproto"}, true);
    Show(layout, {"proto"}, false);
    Show(layout, {"srcname", "srcportname", "user"}, true);
    Show(layout, {"src", "srcport"}, false);
    // "User" first.
    const auto user = std::find_if(layout.Columns.begin(), layout.Columns.end(),
                                   [](const auto& c) { return c.Field == "user"; });
    // Moves "user" to the front and shifts the columns before it one place right, keeping their
    // order: a, b, user, c becomes user, a, b, c. LogFields must contain "user", because user + 1
    // is not valid on the end iterator.
    std::rotate(layout.Columns.begin(), user, user + 1);
    Show(layout, {"dstname", "dstportname"}, true);
    Show(layout, {"dst", "dstport"}, false);
    Show(layout, {"sent", "rcvd", "duration", "msg", "action"}, true);
    Show(layout, {"AlarmHelp", "alarmid", "repeat", "rulename", "class", "classification"}, false);
    // This move matters to the types that hide band 7: tlAlarm shows "class" and "classification",
    // which DesignBands puts in band 7, and they stay visible because they are in band 6 by then.
    MoveToBand(layout, {"AlarmHelp", "alarmid", "repeat", "rulename", "class", "classification"}, 6);
    Show(layout, {"op", "result", "arg"}, true);
    Show(layout, {"cat_site", "spamlevel", "virus"}, false);
    // From here on these columns follow band 7, so tlSSL, which hides that band, hides them with
    // it.
    MoveToBand(layout, {"cat_site", "spamlevel", "virus"}, 7);
    Show(layout, {"vulnid", "family", "severity", "solution", "remote", "targetclient", "targetserver", "discovery",
                  "product", "service", "detail"},
         false);
    Show(layout, {"media", "caller", "callee"}, false);
    Show(layout, {"confid"}, true);
    return layout;
}

// The types for which ApplyDefaultLayouts stores a layout. Keep it in step with FamilyChanges: a
// type listed only there is never stored by that function, and one listed only here is stored as
// plain BaseLayout.
const std::vector<TLog>& FamiliesWithDefaultLayout()
{
    static const std::vector<TLog> families{tlSMTP, tlPop, tlFTP, tlSSL, tlConnection, tlAlarm, tlFilter, tlPvm};
    return families;
}

TLogGridLayout DefaultLayout(TLog type)
{
    TLogGridLayout layout = BaseLayout();
    for (const TFamilyChanges& changes : FamilyChanges()) {
        if (changes.Type != type)
            continue;
        if (changes.ShowVulnerabilityBand)
            layout.BandShown[8] = true;
        Show(layout, changes.Shown, true);
        Show(layout, changes.Hidden, false);
        // Runs last so that a hidden band also hides columns BaseLayout had shown, such as
        // "ipproto" of band 2 for tlSMTP.
        HideBands(layout, changes.HiddenBands);
    }
    return layout;
}

std::string LogLayoutKey(TLog type)
{
    return "\\Software\\Tavrik\\Logdesk\\Grille\\Log" + LogKey(type);
}

// Tells only that columns were saved, not that LoadLogLayout accepts them.
bool LogLayoutExists(TLog type)
{
    return TRegistry(LogLayoutKey(type), HKEY_CURRENT_USER).ValueExists("Columns");
}

void SaveLogLayout(TLog type, const TLogGridLayout& layout)
{
    TRegistry key(LogLayoutKey(type), HKEY_CURRENT_USER);
    key.WriteString("Columns", LayoutText(layout));
    key.WriteString("Bands", BandText(layout));
    std::string groups;
    for (const std::string& field : layout.Grouped)
        groups += field + ";";
    // Written even when nothing is grouped, so that an earlier grouping does not survive the save.
    key.WriteString("Groups", groups);
}

// Rebuilds a layout from the saved texts, or returns nullopt as soon as one part is malformed, so
// the caller never receives a half-read layout. The column order comes from the text, while the
// known field names come from DesignLayout.
std::optional<TLogGridLayout> LoadLogLayout(TLog type)
{
    TRegistry key(LogLayoutKey(type), HKEY_CURRENT_USER);
    if (!key.ValueExists("Columns") || !key.ValueExists("Bands"))
        return std::nullopt;
    const std::string bands = key.ReadString("Bands");
    // The length must be checked before the loop below indexes the text by band.
    if (bands.size() != size_t(kLogBandCount) || bands.find_first_not_of("01") != std::string::npos)
        return std::nullopt;
    const TLogGridLayout design = DesignLayout();
    TLogGridLayout layout;
    for (int band = 0; band < kLogBandCount; ++band)
        layout.BandShown[size_t(band)] = bands[size_t(band)] == '1';
    std::istringstream columns(key.ReadString("Columns"));
    std::string entry;
    // The final ";" yields no extra entry, but an empty entry between two separators fails the
    // split below and rejects the whole layout.
    while (std::getline(columns, entry, ';')) {
        std::istringstream parts(entry);
        std::string field, band, shown, width;
        if (!std::getline(parts, field, ':') || !std::getline(parts, band, ':') || !std::getline(parts, shown, ':') ||
            !std::getline(parts, width))
            return std::nullopt;
        int bandNumber = 0, widthNumber = 0;
        // std::stoi throws on text that does not start with a number and on one too large for an
        // int; both reject the layout.
        try {
            bandNumber = std::stoi(band);
            widthNumber = std::stoi(width);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        // Refuses unknown fields, a field given twice, and bands outside the range, which
        // IsVisible would otherwise use as an index into BandShown.
        if (!design.Column(field) || layout.Column(field) || bandNumber < 0 || bandNumber >= kLogBandCount ||
            widthNumber < 0 || (shown != "0" && shown != "1"))
            return std::nullopt;
        layout.Columns.push_back({field, bandNumber, shown == "1", widthNumber});
    }
    // Fields absent from the saved text are added at the end with their design values, so a text
    // that lacks some fields still loads and an empty one gives all the design columns.
    for (const TLogColumnLayout& column : design.Columns)
        if (!layout.Column(column.Field))
            layout.Columns.push_back(column);
    // Unlike "Columns" and "Bands", "Groups" may be absent, which means no grouping.
    std::istringstream groups(key.ValueExists("Groups") ? key.ReadString("Groups") : std::string());
    while (std::getline(groups, entry, ';')) {
        const int field = LogFieldIndex(entry);
        // A grouped field must be known, have its Data flag set and appear once; the order of the
        // entries is kept as the grouping order.
        if (field < 0 || !LogFields()[size_t(field)].Data
            || std::find(layout.Grouped.begin(), layout.Grouped.end(), entry) != layout.Grouped.end())
            return std::nullopt;
        layout.Grouped.push_back(entry);
    }
    return layout;
}

// Without force, only types with no saved columns are written, so the user's own layouts stay.
// With force, the saved order, widths, bands and groups of each listed type are replaced.
void ApplyDefaultLayouts(bool force)
{
    for (TLog type : FamiliesWithDefaultLayout())
        if (force || !LogLayoutExists(type))
            SaveLogLayout(type, DefaultLayout(type));
}
