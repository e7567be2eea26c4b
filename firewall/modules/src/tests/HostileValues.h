#pragma once

// The values that would change an appliance command line if they went out as
// they stand, and the loop of the table tests that drive the command builders
// with them: each refusal names its field, and nothing of the change is sent.

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hostile {

// What a bare value may not hold: a blank inside it, a tab, "=", a double
// quote, CR, LF (which would start a command of its own) and NUL; an item of
// a comma-separated list not a comma either.
inline std::vector<std::string> Words(bool listItems)
{
    std::vector<std::string> values = { "two words", "a\tb", "a=b", "a\"b", "a\rb", "a\nQUIT", std::string("a\0b", 3) };
    if (listItems)
        values.push_back("a,b");
    return values;
}

// What a value between double quotes may not hold.
inline std::vector<std::string> Quoted()
{
    return { "a\"b", "a\rb", "a\nQUIT", std::string("a\0b", 3) };
}

// check(field, value) for every field with every value, traced with the
// field's key and the value.
template <class Fields, class Check>
void ForEach(const Fields& fields, const std::vector<std::string>& values, Check check)
{
    for (const auto& field : fields)
        for (const std::string& value : values) {
            SCOPED_TRACE(std::string(field.key) + " <" + value + ">");
            check(field, value);
        }
}

// The refusal begins with the field it names.
inline ::testing::AssertionResult NamesField(const std::string& message, const std::string& field)
{
    if (message.rfind(field + ": ", 0) == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << message << "\" does not begin with \"" << field << ": \"";
}

} // namespace hostile
