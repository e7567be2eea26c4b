/*
 * Turns log lines into numeric series that share one point index: line n gives point n in each
 * series it feeds and instant n in the list. ParseMonitorLines drives this: it clears the list,
 * sets the instants, registers the interfaces, creates the series and then reads the fields of
 * each line. MarkShown, SerieTitle and KeptPoints work on the filled list afterwards. The axis
 * functions are independent of it and work only from the range or largest value passed in.
 */
#include "logdesk/data/MonitorSerieList.h"

#include "commonlib/ZelDateTime.h"
#include "commonlib/ZelString.h"
#include "logdesk/data/LogLine.h"

#include <algorithm>
#include <cctype>
#include <array>
#include <charconv>
#include <optional>

namespace {

bool IsNumberChar(char c)
{
    // The cast is needed because isdigit is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    return std::isdigit(static_cast<unsigned char>(c)) || c == '.';
}

// A decimal number read with "." whatever the locale; none when the text is none.
std::optional<double> DecimalOf(std::string_view text)
{
    const std::string trimmed = Trim(text);
    if (trimmed.empty())
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    // The whole text must be consumed. For "1.2.3" the conversion stops after "1.2", so the result
    // is none rather than 1.2.
    if (error != std::errc() || end != trimmed.data() + trimmed.size())
        return std::nullopt;
    return value;
}

// The value of a field up to its first comma, and the position after it.
std::string_view AliasOf(std::string_view value, size_t& position)
{
    // For "lan,12,30" this returns "lan" and sets the position to 4, the start of "12". Without a
    // comma the whole value is the alias and the position is its end, so later NextNumber calls
    // return empty texts.
    const size_t comma = value.find(',');
    position = comma == std::string_view::npos ? value.size() : comma + 1;
    return value.substr(0, comma);
}

// The order is that of the numbers in the "Pvm" field, because ParseMonitorLines hands them out
// one by one. Moving a key here would give it another counter's values.
constexpr std::string_view kPvmKeys[] = {"nbvulnTotal", "nbvulnRemote", "nbvulnTargetserver", "nbvulnCritic",
                                         "nbvulnMinor", "nbvulnMajor",  "nbvulnFix",          "nbInfoTot",
                                         "nbInfoMin",   "nbInfoMaj",    "nbhostMonit"};
constexpr std::string_view kCpuKeys[] = {"cpu_other", "cpu_int", "cpu_sys"};

using TThroughputSeries = std::array<TMonitorSerie*, 4>;

// Gathers the four series in the order of ThroughputQuantities, which is also the order in which
// AddThroughput reads the numbers. The pointers stay valid until the list is cleared.
TThroughputSeries ThroughputSeriesOf(TMonitorSerieList& list, TMonitorSerie::TOwner owner, int index)
{
    TThroughputSeries series{};
    for (size_t i = 0; i < series.size(); ++i) {
        const std::string_view key = ThroughputQuantities()[i].Key;
        series[i] = owner == TMonitorSerie::soInterface ? &list.InterfaceSerie(index, key) : &list.QosSerie(index, key);
    }
    return series;
}

// The four throughput values of an interface or queue field after its name.
void AddThroughput(const TThroughputSeries& series, std::string_view value, size_t position, int point)
{
    // The position moves on with each number. When the value runs out, NextNumber returns an empty
    // text and AddPoint stores 0.
    for (TMonitorSerie* serie : series)
        TMonitorSerieList::AddPoint(*serie, point, NextNumber(value, position));
}

} // namespace

const std::vector<TMonitorQuantity>& MonitorQuantities()
{
    static const std::vector<TMonitorQuantity> quantities = {
        {"security", "security"},
        {"system", "system"},
        {"cpu_other", "cpu userland"},
        {"cpu_int", "cpu interuptions"},
        {"cpu_sys", "cpu system"},
        {"nbvulnTotal", "total"},
        {"nbvulnRemote", "remote"},
        {"nbvulnTargetserver", "target server"},
        {"nbvulnCritic", "critic"},
        {"nbvulnMinor", "minor"},
        {"nbvulnMajor", "major"},
        {"nbvulnFix", "fixed"},
        {"nbInfoTot", "info total"},
        {"nbInfoMin", "info minor"},
        {"nbInfoMaj", "info major"},
        {"nbhostMonit", "monitored"},
    };
    return quantities;
}

const std::vector<TMonitorQuantity>& ThroughputQuantities()
{
    static const std::vector<TMonitorQuantity> quantities = {
        {"in", "throughput in"},
        {"maxin", "throughput max in"},
        {"out", "throughput out"},
        {"maxout", "throughput max out"},
    };
    return quantities;
}

bool ChoiceHolds(const std::string& text, std::string_view key)
{
    // The blank and both brackets are part of the search, so the key "in" is not found in a text
    // holding only " [maxin]".
    return text.find(" [" + std::string(key) + "]") != std::string::npos;
}

bool TMonitorSerie::AllZero() const
{
    // Also true for a series without points, as all_of is true for an empty range.
    return std::all_of(Points.begin(), Points.end(), [](const auto& point) { return point.second == 0; });
}

void TMonitorSerieList::Clear()
{
    series_.clear();
    interfaces_.clear();
    queues_.clear();
    start_ = end_ = QDateTime();
    instants_.clear();
    offset_ = 0;
}

void TMonitorSerieList::SetInstants(std::vector<std::optional<qint64>> instants, int offsetMinutes)
{
    instants_ = std::move(instants);
    offset_ = offsetMinutes;
    start_ = end_ = QDateTime();
    // Start and end follow line order, not the smallest and largest instants. Points without an
    // instant are passed over but keep their index.
    for (const std::optional<qint64>& instant : instants_)
        if (instant) {
            if (!start_.isValid())
                start_ = QDateTime::fromMSecsSinceEpoch(*instant, Qt::UTC);
            end_ = QDateTime::fromMSecsSinceEpoch(*instant, Qt::UTC);
        }
}

// An index already present returns its entry unchanged, ignoring the name, alias and colour
// passed. The reference is into a vector, so adding another interface may invalidate it.
TInterfaceProp& TMonitorSerieList::Interface(int index, const std::string& name, const std::string& alias, int colour)
{
    for (TInterfaceProp& interface : interfaces_)
        if (interface.Index == index)
            return interface;
    interfaces_.push_back({index, name, alias, colour});
    return interfaces_.back();
}

TQosProp& TMonitorSerieList::Qos(int index, const std::string& name)
{
    for (TQosProp& queue : queues_)
        if (queue.Index == index)
            return queue;
    queues_.push_back({index, name});
    return queues_.back();
}

TMonitorSerie& TMonitorSerieList::SerieOf(TMonitorSerie::TOwner owner, int index, std::string_view key)
{
    // Owner, index and key together identify a series, so "in" can exist once for each interface
    // and once for each queue.
    for (const auto& serie : series_)
        if (serie->Owner == owner && serie->OwnerIndex == index && serie->Key == key)
            return *serie;
    auto serie = std::make_unique<TMonitorSerie>();
    serie->Owner = owner;
    serie->OwnerIndex = index;
    serie->Key = std::string(key);
    // A key absent from the table for its owner still gets a series, but with an empty caption.
    const auto& quantities = owner == TMonitorSerie::soMonitor ? MonitorQuantities() : ThroughputQuantities();
    for (const TMonitorQuantity& quantity : quantities)
        if (quantity.Key == key)
            serie->Caption = std::string(quantity.Caption);
    // Each series is allocated separately, so its address holds while the vector grows.
    // ParseMonitorLines relies on this for the pointers it collects before queues add more series.
    series_.push_back(std::move(serie));
    return *series_.back();
}

TMonitorSerie& TMonitorSerieList::MonitorSerie(std::string_view key)
{
    return SerieOf(TMonitorSerie::soMonitor, -1, key);
}

TMonitorSerie& TMonitorSerieList::InterfaceSerie(int interface, std::string_view key)
{
    return SerieOf(TMonitorSerie::soInterface, interface, key);
}

TMonitorSerie& TMonitorSerieList::QosSerie(int queue, std::string_view key)
{
    return SerieOf(TMonitorSerie::soQos, queue, key);
}

void TMonitorSerieList::AddPoint(TMonitorSerie& serie, int index, std::string_view text)
{
    // The end hint makes insertion cheap when indexes arrive in rising order. A repeated index
    // overwrites its former value.
    serie.Points.insert_or_assign(serie.Points.end(), index, DecimalOf(text).value_or(0));
}

void TMonitorSerieList::MarkShown(const TMonitorChoice& choice)
{
    for (const auto& serie : series_) {
        switch (serie->Owner) {
        case TMonitorSerie::soMonitor:
            serie->Shown = ChoiceHolds(choice.Sensor, serie->Key);
            break;
        case TMonitorSerie::soInterface: {
            const auto interface = std::find_if(interfaces_.begin(), interfaces_.end(),
                                                [&](const TInterfaceProp& i) { return i.Index == serie->OwnerIndex; });
            // Three conditions must hold: the interface is known, its name is chosen, and the
            // quantity is chosen under its prefixed key. For "maxin" the text searched for is "
            // [Imaxin]".
            serie->Shown = interface != interfaces_.end() && ChoiceHolds(choice.Intf, interface->Name) &&
                           ChoiceHolds(choice.SensorIf, "I" + serie->Key);
            break;
        }
        case TMonitorSerie::soQos: {
            const auto queue = std::find_if(queues_.begin(), queues_.end(),
                                            [&](const TQosProp& q) { return q.Index == serie->OwnerIndex; });
            serie->Shown = queue != queues_.end() && ChoiceHolds(choice.Qos, queue->Name) &&
                           ChoiceHolds(choice.SensorQos, "Q" + serie->Key);
            break;
        }
        }
    }
}

std::string TMonitorSerieList::SerieTitle(const TMonitorSerie& serie) const
{
    std::string title = serie.Caption;
    if (serie.Owner == TMonitorSerie::soInterface) {
        // The alias is preferred to the name. If no interface has this index, the title remains
        // the bare caption.
        for (const TInterfaceProp& interface : interfaces_)
            if (interface.Index == serie.OwnerIndex)
                title = (interface.Alias.empty() ? interface.Name : interface.Alias) + " (" + serie.Caption + ")";
    } else if (serie.Owner == TMonitorSerie::soQos) {
        for (const TQosProp& queue : queues_)
            if (queue.Index == serie.OwnerIndex)
                title = queue.Name + " (" + serie.Caption + ")";
    }
    if (serie.AllZero())
        title += " (null)";
    return title;
}

std::vector<int> TMonitorSerieList::KeptPoints(int count) const
{
    std::vector<int> kept;
    constexpr int kMost = 500;
    // Up to 500 points, or any number in full precision, keep every index.
    if (FullPrecision || count <= kMost) {
        for (int i = 0; i < count; ++i)
            kept.push_back(i);
    } else if (count >= 2 * kMost) {
        // The division rounds down, so more than 500 points may remain: 1000 points give step 2
        // and 500 kept, while 1499 also give step 2 but 750 kept.
        const int step = count / kMost;
        for (int i = 0; i < count; i += step)
            kept.push_back(i);
    } else {
        // The first point of each of 500 equal parts.
        int part = -1;
        // Between 501 and 999 points a whole step would be 1 and drop nothing, so each index is
        // mapped to a part instead. With 750 points, indexes 0 to 5 fall in parts 0, 0, 1, 2, 2,
        // 3, and 0, 2, 3 and 5 are kept.
        for (int i = 0; i < count; ++i)
            if (const int of = int(int64_t(i) * kMost / count); of != part) {
                part = of;
                kept.push_back(i);
            }
    }
    return kept;
}

std::string NextNumber(std::string_view value, size_t& position)
{
    // A minus counts as a sign only directly before a digit or full stop. In "a - 3-4" the first
    // number is therefore "3" and the second "-4". The bounds test protects a minus at the very
    // end.
    const auto startsNumber = [&](size_t at) {
        return IsNumberChar(value[at]) ||
               (value[at] == '-' && at + 1 < value.size() && IsNumberChar(value[at + 1]));
    };
    while (position < value.size() && !startsNumber(position))
        ++position;
    const size_t start = position;
    if (position < value.size() && value[position] == '-')
        ++position;
    // Full stops are not counted, so "1.2.3" comes back whole, and AddPoint then stores 0 for it.
    while (position < value.size() && IsNumberChar(value[position]))
        ++position;
    return std::string(value.substr(start, position - start));
}

int InterfaceColour(std::string_view colours, std::string_view name)
{
    size_t position = 0;
    while (position < colours.size()) {
        // Without a further blank, find returns npos and min cuts it to the end of the text. The
        // position then passes the size and the loop ends.
        const size_t end = std::min(colours.find(' ', position), colours.size());
        const std::string_view item = colours.substr(position, end - position);
        position = end + 1;
        const size_t equals = item.find('=');
        if (equals == std::string_view::npos || item.substr(0, equals) != name)
            continue;
        const std::string_view value = item.substr(equals + 1);
        int colour = -1;
        const auto [last, error] = std::from_chars(value.data(), value.data() + value.size(), colour);
        // The first item with the name decides, even when its value is unusable: "eth0=12x eth0=5"
        // gives -1 for "eth0", since the text after 12 is not consumed. Negative values also give
        // -1.
        return error == std::errc() && last == value.data() + value.size() && colour >= 0 ? colour : -1;
    }
    return -1;
}

bool ParseMonitorLines(const std::vector<std::string>& lines, const std::vector<TInterfaceProp>* interfaces,
                       TMonitorSerieList& list, std::optional<int> offsetMinutes)
{
    list.Clear();
    if (lines.empty())
        return true;
    // The bias is negated because offsets here count minutes ahead of GMT.
    const int fallback = offsetMinutes.value_or(-GetTimeZoneBias());
    // The offset of a line's clock, from its "tz" (±hhmm).
    const auto offsetOf = [fallback](std::string_view line) {
        const std::string zone = Trim(LogLineValue(line, "tz"));
        return zone.empty() ? fallback : int(TimeOffsetToMinutes(zone));
    };
    std::vector<std::optional<qint64>> instants;
    instants.reserve(lines.size());
    for (const std::string& line : lines) {
        const QDateTime clock = ParseLogTime(LogLineValue(line, "time"));
        // Subtracting the offset turns the line's clock into GMT: 14:00 with an offset of 120
        // minutes becomes 12:00. An unreadable time still adds an empty entry, which keeps
        // instants aligned with line numbers.
        instants.push_back(clock.isValid() ? std::optional<qint64>(clock.toMSecsSinceEpoch()
                                                                   - qint64(offsetOf(line)) * 60000)
                                           : std::nullopt);
    }
    list.SetInstants(std::move(instants), offsetOf(lines.front()));
    if (interfaces) {
        for (const TInterfaceProp& interface : *interfaces)
            list.Interface(interface.Index, interface.Name, interface.Alias, interface.Colour);
    } else {
        int index = 0;
        // Only the first line is searched, so an interface that first appears in a later line gets
        // no series.
        for (const TLogItem& item : SplitLogLine(lines.front()))
            if (item.Key.find("Ethernet") != std::string_view::npos) {
                size_t position = 0;
                list.Interface(index++, std::string(item.Key), std::string(AliasOf(item.Value, position)));
            }
    }
    // Each series looked up once.
    std::vector<TMonitorSerie*> indicators, cpu, pvm;
    // These series are created before any line is read, so they exist, in this order, even when
    // the lines lack their fields.
    for (std::string_view key : {std::string_view("security"), std::string_view("system")})
        indicators.push_back(&list.MonitorSerie(key));
    for (std::string_view key : kCpuKeys)
        cpu.push_back(&list.MonitorSerie(key));
    for (std::string_view key : kPvmKeys)
        pvm.push_back(&list.MonitorSerie(key));
    std::vector<std::pair<std::string, TThroughputSeries>> interfaceSeries;
    for (const TInterfaceProp& interface : list.Interfaces())
        interfaceSeries.emplace_back(interface.Name, ThroughputSeriesOf(list, TMonitorSerie::soInterface, interface.Index));
    std::vector<TThroughputSeries> queueSeries;
    for (int point = 0; point < int(lines.size()); ++point) {
        const std::vector<TLogItem> items = SplitLogLine(lines[size_t(point)]);
        // The value of the first item of that name; none when the line has none.
        const auto field = [&items](std::string_view key) -> std::optional<std::string_view> {
            for (const TLogItem& item : items)
                if (SameText(item.Key, key))
                    return item.Value;
            return std::nullopt;
        };
        TMonitorSerieList::AddPoint(*indicators[0], point, field("security").value_or(""));
        TMonitorSerieList::AddPoint(*indicators[1], point, field("system").value_or(""));
        const std::string_view cpuValue = field("CPU").value_or("");
        // The position is shared by the loop below: "5,2,1" gives cpu_other 5, cpu_int 2 and
        // cpu_sys 1. It must return to 0 before the next field.
        size_t position = 0;
        for (TMonitorSerie* serie : cpu)
            TMonitorSerieList::AddPoint(*serie, point, NextNumber(cpuValue, position));
        const std::string_view pvmValue = field("Pvm").value_or("");
        position = 0;
        for (TMonitorSerie* serie : pvm)
            TMonitorSerieList::AddPoint(*serie, point, NextNumber(pvmValue, position));
        for (const auto& [name, series] : interfaceSeries) {
            const std::string_view value = field(name).value_or("");
            // Called only to move the position past the alias, whose own digits would otherwise be
            // read as throughput.
            AliasOf(value, position);
            AddThroughput(series, value, position, point);
        }
        // Queues are read as Qid0, Qid1 and so on up to the first number missing from the line;
        // higher ones after a gap are not read.
        for (int queue = 0;; ++queue) {
            const std::optional<std::string_view> value = field("Qid" + std::to_string(queue));
            if (!value)
                break;
            const std::string_view name = AliasOf(*value, position);
            if (size_t(queue) >= queueSeries.size()) {
                list.Qos(queue, std::string(name));
                queueSeries.push_back(ThroughputSeriesOf(list, TMonitorSerie::soQos, queue));
            }
            AddThroughput(queueSeries[size_t(queue)], *value, position, point);
        }
    }
    return true;
}

TTimeAxisFormat BottomAxisFormat(const QDateTime& start, const QDateTime& end)
{
    // Only whole days count, so 47 hours is 1 day. Invalid dates and reversed ranges fall into the
    // hours and minutes case.
    const qint64 days = start.isValid() && end.isValid() ? start.secsTo(end) / 86400 : 0;
    if (days <= 0)
        return {"hh'h'mm", "hours & minutes"};
    if (days <= 7)
        return {"dd hh'h'", "Day & hours"};
    if (days <= 31)
        return {"dd", "Day"};
    if (days > 366)
        return {"dd/MM/yy hh'h'", "Day & Month & Year & hours"};
    return {"dd/MM", "Day & Month"};
}

TThroughputAxis ThroughputAxis(double largest)
{
    // Above the first range the increment is a quarter of the unit, for instance 256 of 1024. A
    // largest value of 2000000 exceeds 1048576 and is shown in MBits; exactly 1073741824 still is.
    if (largest <= 1024)
        return {"Number of bits/s", 10, 1};
    if (largest <= 1048576)
        return {"Number of KBits/s", 256, 1024};
    if (largest > 1073741824)
        return {"Number of GBits/s", 268435456, 1073741824};
    return {"Number of MBits/s", 262144, 1048576};
}

std::vector<TTimeTick> TimeAxisTicks(qint64 fromMs, qint64 toMs, int offsetMinutes)
{
    std::vector<TTimeTick> ticks;
    if (toMs <= fromMs)
        return ticks;
    const qint64 shift = qint64(offsetMinutes) * 60000;
    const TTimeAxisFormat format =
        BottomAxisFormat(QDateTime::fromMSecsSinceEpoch(fromMs, Qt::UTC), QDateTime::fromMSecsSinceEpoch(toMs, Qt::UTC));
    // The finest step the format writes: minutes, hours or days.
    const qint64 finest = format.Format.find("mm") != std::string::npos ? 60
                          : format.Format.find("hh") != std::string::npos ? 3600
                                                                          : 86400;
    static constexpr qint64 steps[] = {60,    120,   300,    600,    900,     1800,    3600,    7200,
                                       10800, 21600, 43200,  86400,  172800,  604800,  1209600, 2592000,
                                       7776000, 15552000, 31536000};
    constexpr qint64 kMostTicks = 8;
    qint64 step = steps[std::size(steps) - 1];
    for (qint64 candidate : steps)
        if (candidate >= finest && (toMs - fromMs) / 1000 / candidate < kMostTicks) {
            step = candidate;
            break;
        }
    // Whole steps of the shown clock, from the first at or after the start.
    const qint64 stepMs = step * 1000;
    const qint64 clockFrom = fromMs + shift;
    // Rounds down to a whole step, then up if that lies before the start. With offset 60 and
    // hourly steps, a start at 09:20 GMT is 10:20 on the clock, so the first label is 11:00.
    qint64 clock = clockFrom / stepMs * stepMs;
    if (clock < clockFrom)
        clock += stepMs;
    const QString written = QString::fromStdString(format.Format);
    for (; clock <= toMs + shift; clock += stepMs) {
        // The clock already includes the offset, so it is formatted as UTC to avoid a second
        // shift. The stored position has the offset taken off again.
        std::string label = QDateTime::fromMSecsSinceEpoch(clock, Qt::UTC).toString(written).toStdString();
        if (std::none_of(ticks.begin(), ticks.end(), [&](const TTimeTick& tick) { return tick.Label == label; }))
            ticks.push_back({clock - shift, std::move(label)});
    }
    return ticks;
}
