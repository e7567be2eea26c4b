// Turns the common library's text tables (data files) into C++ table rows at build time:
//   TableGen messages <MessageTable.txt> <out.inc>
//   TableGen languages <LanguageTable.txt> <out.inc>
// A malformed row stops the build with its line number.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// A C++ literal of 8-bit text: quotes and backslashes escaped, other bytes outside
// printable ASCII as octal escapes.
std::string literal(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c > 0x7e) {
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", c);
            out += octal;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// The text of a quoted message: \r, \n, \" and \\ are the only escapes, and only
// printable ASCII stands between the quotes.
std::string unquote(const std::string& quoted)
{
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"')
        throw std::runtime_error("the text is not in double quotes");
    std::string text;
    for (size_t i = 1; i + 1 < quoted.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(quoted[i]);
        if (c < 0x20 || c > 0x7e)
            throw std::runtime_error("a character outside printable ASCII");
        if (c == '"')
            throw std::runtime_error("a double quote without a backslash");
        if (c != '\\') {
            text += static_cast<char>(c);
            continue;
        }
        if (i + 2 >= quoted.size())
            throw std::runtime_error("a backslash at the end of the text");
        switch (quoted[++i]) {
        case 'r': text += '\r'; break;
        case 'n': text += '\n'; break;
        case '"': text += '"'; break;
        case '\\': text += '\\'; break;
        default: throw std::runtime_error("an unknown escape");
        }
    }
    return text;
}

std::string messageRow(const std::string& line, long& last)
{
    size_t pos = 0;
    const long number = std::stol(line, &pos);
    if (number <= last)
        throw std::runtime_error("the numbers are not ascending");
    last = number;
    if (pos >= line.size() || line[pos] != ' ')
        throw std::runtime_error("no blank after the number");
    std::string rest = line.substr(pos + 1), setting;
    if (rest.starts_with("setting=")) {
        const size_t blank = rest.find(' ');
        if (blank == std::string::npos || blank == 8)
            throw std::runtime_error("a setting without name or text");
        setting = rest.substr(8, blank - 8);
        rest = rest.substr(blank + 1);
    }
    return "{" + std::to_string(number) + ", " + literal(unquote(rest)) + ", " + literal(setting) + "},";
}

std::string languageRow(const std::string& line)
{
    const size_t tab = line.find('\t');
    if (tab == 0 || tab == std::string::npos || tab > 3 || line.find('\t', tab + 1) != std::string::npos)
        throw std::runtime_error("not a code of up to three letters, a TAB and a name");
    return "{" + literal(line.substr(0, tab)) + ", " + literal(line.substr(tab + 1)) + "},";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 || (std::string(argv[1]) != "messages" && std::string(argv[1]) != "languages")) {
        std::cerr << "usage: TableGen messages|languages <data file> <output>\n";
        return 2;
    }
    const bool messages = std::string(argv[1]) == "messages";
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
        std::cerr << argv[2] << ": cannot be read\n";
        return 1;
    }
    std::ostringstream rows;
    rows << "// Made from " << argv[2] << " by the build; do not edit.\n";
    std::string line;
    long last = 0;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() == '#')
            continue;
        try {
            rows << (messages ? messageRow(line, last) : languageRow(line)) << '\n';
        } catch (const std::exception& e) {
            std::cerr << argv[2] << ":" << number << ": " << e.what() << "\n";
            return 1;
        }
    }
    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out << rows.str();
    out.close();
    if (!out) {
        std::cerr << argv[3] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
