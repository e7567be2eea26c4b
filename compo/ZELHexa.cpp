/*
 * Adds numbers kept as hexadecimal text digit by digit, so their length is not bound by an integer
 * type. Operand checks and strips each input before HexAdd works on it, and HexSum folds a list
 * through HexAdd.
 */
#include "compo/ZELHexa.h"

#include "commonlib/ZelString.h"

#include <algorithm>

namespace {

const char HexDigits[] = "0123456789ABCDEF";

std::string Operand(std::string text)
{
    if (text.empty())
        text = "$0";
    // Lower-case letters are refused here, although HexDigitValue would read them.
    if (!IsHexString(text))
        throw EHexaConvertError("Invalid value.");
    StripHexPrefix(text);
    return text;
}

} // namespace

void StripHexPrefix(std::string& text)
{
    if (!text.empty() && text[0] == '$')
        text.erase(0, 1);
}

bool IsHexString(std::string text)
{
    StripHexPrefix(text);
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
    });
}

int HexDigitValue(char c)
{
    const char upper = (c >= 'a' && c <= 'f') ? static_cast<char>(c - 'a' + 'A') : c;
    for (int i = 0; i < 16; ++i)
        if (HexDigits[i] == upper)
            return i;
    return -1;
}

std::string HexAdd(std::string a, std::string b)
{
    a = Operand(std::move(a));
    b = Operand(std::move(b));
    // Leading zeros bring both operands to one length so that their digits line up.
    const size_t width = std::max(a.size(), b.size());
    a.insert(0, width - a.size(), '0');
    b.insert(0, width - b.size(), '0');
    std::string sum(width, '0');
    int carry = 0;
    for (size_t i = width; i-- > 0;) {
        // $FF + $01: F + 1 = 16 writes 0 and carries 1, then F + 0 + 1 = 16 writes 0 again; the
        // last carry is dropped, giving $00.
        const int digit = HexDigitValue(a[i]) + HexDigitValue(b[i]) + carry;
        sum[i] = HexDigits[digit % 16];
        carry = digit / 16;
    }
    return "$" + sum;
}

std::string HexSum(const std::vector<std::string>& texts)
{
    // This start value is also the result for an empty list.
    std::string sum = "$0";
    for (const std::string& text : texts)
        sum = HexAdd(sum, text);
    return sum;
}

std::string HexToText(std::string_view hex)
{
    return HexTextToBytes(hex);
}
