#pragma once

// The measurements of an appliance's "monitor" log: one line per sample,
// turned into one series per quantity (security and system indicators,
// processor load, vulnerability and information counters, and the
// throughput of each interface and QoS queue), which of them the user
// chose, how many points a long period keeps, and how the axes are written.

#include <QDateTime>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One quantity: its key in the choice texts, its caption.
struct TMonitorQuantity {
    std::string_view Key;
    std::string_view Caption;
};
// The quantities of the upper (percent) chart, in order.
const std::vector<TMonitorQuantity>& MonitorQuantities();
// in, maxin, out and maxout of an interface or a queue (lower chart).
const std::vector<TMonitorQuantity>& ThroughputQuantities();

struct TInterfaceProp {
    int Index = 0;
    std::string Name; // the key of its field in the lines
    std::string Alias;
    int Colour = -1; // the colour as the console family stores it; none: -1
};
struct TQosProp {
    int Index = 0;
    std::string Name;
};

// The five choice texts (each a sequence of " [" + key + "]") and the options.
struct TMonitorChoice {
    std::string Sensor;      // "MONGRAPHSENSOR"
    std::string Intf;        // "MONGRAPHINTF"
    std::string SensorIf;    // "MONGRAPHSENSORIF", keys "I" + quantity
    std::string Qos;         // "MONGRAPHQOS"
    std::string SensorQos;   // "MONGRAPHSENSORQOS", keys "Q" + quantity
};
// " [key]" occurs in the text.
bool ChoiceHolds(const std::string& text, std::string_view key);

class TMonitorSerie {
public:
    enum TOwner { soMonitor, soInterface, soQos };
    TOwner Owner = soMonitor;
    int OwnerIndex = -1; // the interface's or queue's index
    std::string Key;     // the quantity's key
    std::string Caption;
    bool Shown = false;
    // Points by index; a sample without a value has none.
    std::map<int, double> Points;
    bool AllZero() const;
};

class TMonitorSerieList {
public:
    // Everything: series, points, interfaces and queues.
    void Clear();
    // The instant of each point (milliseconds since 1970 GMT; none: its time
    // could not be read) and the offset of the lines' clock from GMT.
    void SetInstants(std::vector<std::optional<qint64>> instants, int offsetMinutes);
    // The instants of the first and last points that have one (GMT); invalid without.
    const QDateTime& Start() const { return start_; }
    const QDateTime& End() const { return end_; }
    int PointCount() const { return int(instants_.size()); }
    std::optional<qint64> Instant(int point) const
    {
        return point >= 0 && point < PointCount() ? instants_[size_t(point)] : std::nullopt;
    }
    // Minutes the appliance's clock (that of the lines) is ahead of GMT.
    int Offset() const { return offset_; }

    // Created on first use.
    TInterfaceProp& Interface(int index, const std::string& name, const std::string& alias, int colour = -1);
    TQosProp& Qos(int index, const std::string& name);
    const std::vector<TInterfaceProp>& Interfaces() const { return interfaces_; }
    const std::vector<TQosProp>& Queues() const { return queues_; }

    TMonitorSerie& MonitorSerie(std::string_view key);
    TMonitorSerie& InterfaceSerie(int interface, std::string_view key);
    TMonitorSerie& QosSerie(int queue, std::string_view key);
    const std::vector<std::unique_ptr<TMonitorSerie>>& Series() const { return series_; }
    // The point of a series from a text: trimmed and read as a decimal
    // number, 0 when it is none.
    static void AddPoint(TMonitorSerie& serie, int index, std::string_view text);

    bool FullPrecision = false;
    // Marks as shown the quantities the choice names (an interface or queue
    // quantity only when its interface or queue is chosen too).
    void MarkShown(const TMonitorChoice& choice);
    // The title of a series in its chart; " (null)" follows when every point is 0.
    std::string SerieTitle(const TMonitorSerie& serie) const;
    // The indexes of the points a series of that many points draws.
    std::vector<int> KeptPoints(int count) const;

private:
    TMonitorSerie& SerieOf(TMonitorSerie::TOwner owner, int index, std::string_view key);

    QDateTime start_;
    QDateTime end_;
    std::vector<std::optional<qint64>> instants_;
    int offset_ = 0;
    std::vector<TInterfaceProp> interfaces_;
    std::vector<TQosProp> queues_;
    std::vector<std::unique_ptr<TMonitorSerie>> series_;
};

// The colour an interface has in a colour list ("<interface>=<colour>" items
// separated by blanks): the integer after its name; -1 when the list has
// none for it or no integer.
int InterfaceColour(std::string_view colours, std::string_view name);

// The series of the lines of a period: each point at the instant of its
// line (its "time" on the clock of its "tz", or of offsetMinutes for a line
// without one: by default the station's); the interfaces given, else those
// of the first line (its fields whose name holds "Ethernet", the alias up to
// the first comma of the value); then every line's values. The list's
// offset is that of the first line. True on success.
bool ParseMonitorLines(const std::vector<std::string>& lines, const std::vector<TInterfaceProp>* interfaces,
                       TMonitorSerieList& list, std::optional<int> offsetMinutes = std::nullopt);
// The next number of a value from a position (which moves past it): the
// characters that are neither digits, full stops nor a minus sign before a
// digit are skipped; empty at the end.
std::string NextNumber(std::string_view value, size_t& position);

// The bottom axis of a period: the date-time format and the axis title.
struct TTimeAxisFormat {
    std::string Format; // Qt's date-time format
    std::string Title;
};
TTimeAxisFormat BottomAxisFormat(const QDateTime& start, const QDateTime& end);
// A label of the bottom axis: where it stands (milliseconds since 1970 GMT) and its text.
struct TTimeTick {
    qint64 AtMs = 0;
    std::string Label;
};
// The labels of a bottom axis from fromMs to toMs, written in the format of
// BottomAxisFormat of that range on a clock offsetMinutes ahead of GMT: at
// most eight, at whole steps of that clock no finer than the format writes,
// never the same text twice.
std::vector<TTimeTick> TimeAxisTicks(qint64 fromMs, qint64 toMs, int offsetMinutes);

// The lower chart's right axis from its largest value: title, increment
// and the unit its labels are written in (bits, KBits, MBits or GBits).
struct TThroughputAxis {
    std::string Title;
    double Increment = 0;
    double Unit = 1;
};
TThroughputAxis ThroughputAxis(double largest);
