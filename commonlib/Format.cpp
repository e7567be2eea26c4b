/*
 * Expands a format text in one pass from left to right: plain characters are copied, and each
 * specifier is read, matched with an argument, turned into text, padded and appended. Both Format
 * overloads end in the span one, whose two lambdas share the read position and the index of the
 * next argument. Every mismatch leaves by an EConvertError, so no partly built text is returned.
 */
#include "commonlib/Format.h"

#include <vector>

// The copy constructor runs through here too, so an argument copied into a list does not refer to
// the temporary it came from.
FormatArg& FormatArg::operator=(const FormatArg& other)
{
    kind_ = other.kind_;
    bits_ = other.bits_;
    signed_ = other.signed_;
    unsigned_ = other.unsigned_;
    char_ = other.char_;
    // A character argument points at its own copy of the character.
    text_ = other.text_.data() == &other.char_ ? std::string_view(&char_, 1) : other.text_;
    return *this;
}

namespace {

[[noreturn]] void Invalid(std::string_view format)
{
    throw EConvertError("Format '" + std::string(format) + "' invalid or incompatible with argument");
}

std::string Digits(uint64_t value, unsigned base)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string result;
    // The loop runs at least once, so zero gives "0" and not an empty text.
    do {
        result.insert(result.begin(), kDigits[value % base]);
        value /= base;
    } while (value != 0);
    return result;
}

// Gives the value to show without a sign. A 32-bit -1 is cut to 4294967295, while a 64-bit -1
// keeps all 64 bits.
uint64_t AsUnsigned(const FormatArg& arg)
{
    if (arg.kind() == FormatArg::Kind::Unsigned || arg.bits() == 64)
        return arg.asUnsigned();
    return static_cast<uint32_t>(arg.asSigned());
}

} // namespace

std::string Format(std::string_view format, std::initializer_list<FormatArg> args)
{
    return Format(format, std::span<const FormatArg>(args.begin(), args.size()));
}

std::string Format(std::string_view format, std::span<const FormatArg> args)
{
    std::string result;
    size_t next = 0;
    size_t pos = 0;
    // Each call moves on by one, and an explicit index moves the same counter: "%1:s %s" takes
    // arguments 1 and 2, counted from 0.
    auto takeArg = [&]() -> const FormatArg& {
        if (next >= args.size())
            throw EConvertError("No argument for format '" + std::string(format) + "'");
        return args[next++];
    };
    // A number of the format, or "*" for the next argument; -1 when absent.
    auto readNumber = [&]() -> int64_t {
        if (pos < format.size() && format[pos] == '*') {
            ++pos;
            const FormatArg& arg = takeArg();
            if (arg.kind() == FormatArg::Kind::Text)
                Invalid(format);
            int64_t v = arg.kind() == FormatArg::Kind::Signed ? arg.asSigned()
                                                              : static_cast<int64_t>(arg.asUnsigned());
            if (v < 0 || v > 1'000'000)
                Invalid(format);
            return v;
        }
        if (pos >= format.size() || format[pos] < '0' || format[pos] > '9')
            return -1;
        int64_t v = 0;
        while (pos < format.size() && format[pos] >= '0' && format[pos] <= '9') {
            v = v * 10 + (format[pos++] - '0');
            // Checked after each digit, so a long row of digits is refused long before the number
            // could overflow.
            if (v > 1'000'000)
                Invalid(format);
        }
        return v;
    };

    while (pos < format.size()) {
        char c = format[pos++];
        if (c != '%') {
            result.push_back(c);
            continue;
        }
        if (pos < format.size() && format[pos] == '%') {
            result.push_back('%');
            ++pos;
            continue;
        }
        // ["index:"] ["-"] [width]: a number before ":" is the index, else the width
        int64_t number = readNumber();
        bool hasIndex = pos < format.size() && format[pos] == ':';
        if (hasIndex) {
            if (number < 0)
                Invalid(format);
            next = static_cast<size_t>(number);
            ++pos;
        }
        bool left = false;
        // In "%5d" the first number is already the width. In "%-5d" nothing was read before the
        // "-", and in "%2:5d" the number was the index, so both read the width here.
        if (hasIndex || number < 0) {
            if (pos < format.size() && format[pos] == '-') {
                left = true;
                ++pos;
            }
            number = readNumber();
        }
        int64_t width = number < 0 ? 0 : number;
        int64_t precision = -1;
        if (pos < format.size() && format[pos] == '.') {
            ++pos;
            precision = readNumber();
            if (precision < 0)
                Invalid(format);
        }
        if (pos >= format.size())
            Invalid(format);
        // Setting this bit turns an upper-case ASCII letter into its lower-case form, so "%D"
        // works as "%d".
        char type = static_cast<char>(format[pos++] | 0x20);
        // Taken only after width and precision, as their "*" arguments come first: "%*.*d" with 8,
        // 3 and 5 gives five blanks and "005".
        const FormatArg& arg = takeArg();

        std::string text;
        switch (type) {
        case 's':
            if (arg.kind() != FormatArg::Kind::Text)
                Invalid(format);
            text = arg.text();
            if (precision >= 0 && static_cast<size_t>(precision) < text.size())
                text.resize(static_cast<size_t>(precision));
            break;
        case 'd':
        case 'u':
        case 'x': {
            if (arg.kind() == FormatArg::Kind::Text)
                Invalid(format);
            bool negative = false;
            uint64_t magnitude;
            if (type == 'd' && arg.kind() == FormatArg::Kind::Signed && arg.asSigned() < 0) {
                negative = true;
                // Negating in unsigned arithmetic also holds for the lowest 64-bit value, which
                // has no positive signed counterpart.
                magnitude = 0 - static_cast<uint64_t>(arg.asSigned());
            } else if (type == 'd' && arg.kind() == FormatArg::Kind::Signed) {
                magnitude = static_cast<uint64_t>(arg.asSigned());
            } else {
                magnitude = AsUnsigned(arg);
            }
            text = Digits(magnitude, type == 'x' ? 16 : 10);
            if (precision > 0 && static_cast<size_t>(precision) > text.size())
                text.insert(0, static_cast<size_t>(precision) - text.size(), '0');
            // The sign goes in after the zeros and does not count as a digit: -5 with precision 3
            // gives "-005".
            if (negative)
                text.insert(0, 1, '-');
            break;
        }
        default:
            Invalid(format);
        }
        // The width only ever adds blanks; a longer text is not cut.
        if (static_cast<size_t>(width) > text.size()) {
            size_t fill = static_cast<size_t>(width) - text.size();
            if (left)
                text.append(fill, ' ');
            else
                text.insert(0, fill, ' ');
        }
        result += text;
    }
    return result;
}
