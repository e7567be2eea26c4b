/*
 * Translates between status numbers and answer classes through one table whose index is the class,
 * so the table and the enum must keep the same order: "205" sits at index 13, NoPrivilege. The
 * predicates look at the class alone.
 */
#include "crosspgui/connection/AnswerClass.h"

#include <array>

namespace AnswerClass {

namespace {

constexpr std::array<const char*, 15> Numbers = {"",    "100", "101", "102", "103", "104", "110", "111",
                                                 "200", "201", "202", "203", "204", "205", "206"};

} // namespace

int answerClassOf(const QString& number)
{
    for (int c = Ok; c < int(Numbers.size()); ++c) {
        if (number == QLatin1String(Numbers[c]))
            return c;
    }
    return Unknown;
}

QString answerNumberOf(int answerClass)
{
    if (answerClass <= Unknown || answerClass >= int(Numbers.size()))
        return QString();
    return QString::fromLatin1(Numbers[answerClass]);
}

bool isSuccess(int answerClass)
{
    // Relies on the success classes being one unbroken range of the enum.
    return answerClass >= Ok && answerClass <= OkBody111;
}

bool announcesBody(int answerClass)
{
    return answerClass == OkBody || answerClass == OkBody111 || answerClass == ErrorBody;
}

} // namespace AnswerClass
