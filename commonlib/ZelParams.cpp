/*
 * Gives the program's arguments by index and walks them with one cursor. The arguments are read
 * from /proc/self/cmdline at the first use into a static that TheParams hands out, so later calls
 * see what SetCommandLineParams changed. GetFirstParam puts the cursor on parameter 1, and each
 * GetNextParam moves it on until it has passed the last.
 */
#include "commonlib/ZelParams.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelString.h"

#include <QFile>

namespace {

struct Params {
    std::vector<std::string> values;   // [0] is the program; as the system handed them over
    int cursor = 1;
};

// Read once at the first use; the start-up code walks them on one thread.
// The process's own arguments, as the system handed them over (UTF-8, NUL-separated).
std::vector<std::string> ProcessArguments()
{
    std::vector<std::string> arguments;
    QFile file(QStringLiteral("/proc/self/cmdline"));
    if (!file.open(QIODevice::ReadOnly))
        return arguments;
    const QByteArray bytes = file.readAll();
    for (const QByteArray& argument : bytes.split('\0'))
        arguments.push_back(argument.toStdString());
    if (!bytes.isEmpty() && bytes.endsWith('\0'))
        arguments.pop_back();   // the terminator of the last argument
    return arguments;
}

Params& TheParams()
{
    static Params params{ProcessArguments(), 1};
    return params;
}

} // namespace

std::string SystemTextToAnsi(std::string_view text)
{
    return QStringToAnsi(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

int ParamCount()
{
    const auto& values = TheParams().values;
    // An unreadable command line leaves the list empty, which must count as 0 and not as -1.
    return values.empty() ? 0 : int(values.size()) - 1;
}

std::string ParamStr(int index)
{
    const auto& values = TheParams().values;
    return index >= 0 && index < int(values.size()) ? SystemTextToAnsi(values[size_t(index)]) : std::string();
}

std::string ParamPath(int index)
{
    const auto& values = TheParams().values;
    return index >= 0 && index < int(values.size()) ? values[size_t(index)] : std::string();
}

void SetCommandLineParams(const std::vector<std::string>& params)
{
    auto& values = TheParams().values;
    // Copied before assign replaces the contents. An empty text holds place 0 when no program is
    // known, so that the new parameters still start at index 1.
    const std::string program = values.empty() ? std::string() : values[0];
    values.assign(1, program);
    values.insert(values.end(), params.begin(), params.end());
    TheParams().cursor = 1;
}

std::string GetParam(int index, bool upperCase)
{
    if (index > ParamCount())
        return std::string();
    std::string text = upperCase ? UpperCaseStr(ParamStr(index)) : ParamStr(index);
    // The prefixes are tried in turn on what is left, so "--/x" loses both and gives "x", while
    // "-/x" keeps its slash.
    for (const char* prefix : {"--", "/", "-"}) {
        if (text.rfind(prefix, 0) == 0)
            text.erase(0, std::char_traits<char>::length(prefix));
    }
    return text;
}

bool GetFirstParam(std::string& param, bool upperCase)
{
    ResetParams();
    param = GetParam(1, upperCase);
    return ParamCount() >= 1;
}

bool GetNextParam(std::string& param, bool upperCase)
{
    int cursor;
    {
            cursor = TheParams().cursor;
    }
    // With two parameters, the calls after GetFirstParam give parameter 2, then false with the
    // cursor at 3, where it stays.
    if (cursor > ParamCount()) {
        param.clear();
        return false;
    }
    {
            cursor = ++TheParams().cursor;
    }
    param = GetParam(cursor, upperCase);
    return cursor <= ParamCount();
}

void ResetParams()
{
    TheParams().cursor = 1;
}
