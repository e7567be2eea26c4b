#include "firewall/modules/src/rules/OldFilterLine.h"

namespace oldfilterline {

std::vector<std::string> Tokens(const std::string& text)
{
    std::vector<std::string> tokens;
    for (const std::string& token : SplitString(" \t", text, false))
        tokens.push_back(token);
    return tokens;
}

std::string Unbracket(const std::string& token)
{
    if (token.size() >= 2 && token.front() == '<' && token.back() == '>')
        return token.substr(1, token.size() - 2);
    return token;
}

bool IsOperator(const std::string& token, uint8_t& op)
{
    static const char* const words[] = {"=", "!=", "<", ">"};
    for (uint8_t i = 0; i < 4; ++i) {
        if (token == words[i]) {
            op = i;
            return true;
        }
    }
    return false;
}

} // namespace oldfilterline
