/*
 * Looks up program options in an argument list and offers a plain thread sleep. Both option tests
 * share optionIndex(), so they agree on what counts as found.
 */
#include "crosspgui/common/CommandLine.h"

#include <QThread>

namespace {

qsizetype optionIndex(const QStringList& arguments, const QString& name)
{
    const QString option = QLatin1Char('-') + name;
    // Starts at 1 to skip the program path; the first match wins when an option is repeated.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments.at(i).compare(option, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

QStringList copyArguments(const QStringList& arguments)
{
    return arguments;
}

bool hasOption(const QStringList& arguments, const QString& name)
{
    return optionIndex(arguments, name) >= 0;
}

bool hasCommandLineOption(const QStringList& arguments, const QString& name, QString& value)
{
    const qsizetype index = optionIndex(arguments, name);
    if (index < 0)
        return false;
    // The next argument is taken whatever it looks like, so a lone "-" arrives as a value.
    value = index + 1 < arguments.size() ? arguments.at(index + 1) : QString(QLatin1String(""));
    return true;
}

void sleepMilliseconds(int milliseconds)
{
    // A negative count becomes 0; cast to unsigned it would turn into a very long sleep.
    QThread::msleep(static_cast<unsigned long>(qMax(0, milliseconds)));
}
