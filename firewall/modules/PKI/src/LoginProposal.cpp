#include "firewall/modules/PKI/src/LoginProposal.h"

#include "commonlib/ZelString.h"

#include <algorithm>
#include <cctype>

std::string FormatLoginProposal(std::string_view format, std::string_view lastName, std::string_view firstName)
{
    const std::string first = SanitizeLogin(firstName, false);
    const std::string last = SanitizeLogin(lastName, false);
    std::string login;
    size_t at = 0;
    while (at < format.size()) {
        const char token = at + 1 < format.size() && format[at] == '%' ? format[at + 1] : '\0';
        if (token != 'F' && token != 'f' && token != 'L' && token != 'l') {
            login += format[at++];
            continue;
        }
        at += 2;
        size_t digitsEnd = at;
        while (digitsEnd < format.size() && std::isdigit(static_cast<unsigned char>(format[digitsEnd])))
            ++digitsEnd;
        const std::string& name = token == 'F' || token == 'f' ? first : last;
        size_t count = name.size();
        if (digitsEnd > at)
            count = std::min(count, static_cast<size_t>(std::stoull(std::string(format.substr(at, std::min<size_t>(digitsEnd - at, 9))))));
        at = digitsEnd;
        std::string piece = name.substr(0, count);
        const bool upper = token == 'F' || token == 'L';
        std::transform(piece.begin(), piece.end(), piece.begin(), [upper](unsigned char c) {
            return char(upper ? std::toupper(c) : std::tolower(c));
        });
        login += piece;
    }
    return login;
}
