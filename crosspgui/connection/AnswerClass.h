#pragma once

#include <QString>

// The status numbers of the appliance's answers as the monitor knows them.
// Classes 1 to 7 are successes, 8 to 14 errors; 2, 7 and 9 announce a body.
// Every other number is class 0 (unknown).
namespace AnswerClass {

enum : int {
    Unknown = 0,
    Ok = 1,             // "100"
    OkBody = 2,         // "101"
    OkUpload = 3,       // "102": the appliance waits for a file
    OkSessionEnd = 4,   // "103"
    Ok104 = 5,
    Ok110 = 6,
    OkBody111 = 7,
    Error = 8,          // "200"
    ErrorBody = 9,      // "201"
    LoginRefused = 10,  // "202"
    Error203 = 11,
    Error204 = 12,
    NoPrivilege = 13,   // "205"
    Error206 = 14,
};

int answerClassOf(const QString& number);
// Empty for 0 or a class out of range.
QString answerNumberOf(int answerClass);

bool isSuccess(int answerClass);
bool announcesBody(int answerClass);

} // namespace AnswerClass
