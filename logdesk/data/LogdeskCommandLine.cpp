#include "logdesk/data/LogdeskCommandLine.h"

#include "commonlib/AnsiField.h"
#include "commonlib/ZelParams.h"
#include "commonlib/ZelString.h"

#include <cstdlib>
#include <optional>

namespace {

// The switch letter of an argument ("-a", "/a", "--a"), empty for a value.
std::string SwitchOf(const std::string& argument)
{
    for (const char* prefix : {"--", "/", "-"})
        if (argument.size() > std::char_traits<char>::length(prefix) && argument.rfind(prefix, 0) == 0)
            return LowerCaseStr(argument.substr(std::char_traits<char>::length(prefix)));
    return std::string();
}

bool TakesSecret(const std::string& name)
{
    return name == "p" || name == "m";
}

std::string WithoutQuotes(std::string text)
{
    std::erase(text, '"');
    return text;
}

// A secret from its switch's value ("-" reads a line of the input), else from
// the environment; the variable is cleared either way, so that no program
// started from here inherits it.
std::string SecretOf(const std::optional<std::string>& value, const char* variable, std::istream& input)
{
    const char* fromEnvironment = std::getenv(variable);
    const std::string environmentValue = fromEnvironment ? fromEnvironment : "";
    ::unsetenv(variable);
    if (!value)
        return environmentValue;
    if (*value != "-")
        return *value;
    std::string line;
    std::getline(input, line);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

} // namespace

std::string MaskSecret(const std::string& text)
{
    return std::string(text.size(), '*');
}

TLogdeskCommandLine TLogdeskCommandLine::Parse(const std::vector<std::string>& arguments, std::istream& input)
{
    TLogdeskCommandLine line;
    std::optional<std::string> password, passPhrase;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string name = SwitchOf(arguments[i]);
        if (name == "q") {
            line.QGiven = true;
            continue;
        }
        if (name.size() != 1 || i + 1 >= arguments.size())
            continue;
        const std::string& value = arguments[i + 1];
        switch (name[0]) {
        case 'a': line.Address = SystemTextToAnsi(value); break;
        case 'l': line.Login = value; break;
        case 'p': password = value; break;
        case 'd': line.Database = SystemTextToAnsi(value); break;
        case 'm': passPhrase = value; break;
        case 'f': line.Appliances.push_back(SystemTextToAnsi(value)); break;
        default: continue;
        }
        ++i;
    }
    const std::string phrase = WithoutQuotes(SecretOf(passPhrase, BookPasswordVariable, input));
    const std::string secret = SecretOf(password, PasswordVariable, input);
    // The same refusal as every program's for a login and its password.
    line.Login = SystemTextToAnsiField(line.Login, QStringLiteral("Login"), false, line.Refusal);
    line.Password = SystemTextToAnsiField(secret, QStringLiteral("Password"), true, line.Refusal);
    line.PassPhrase = SystemTextToAnsiField(phrase, QStringLiteral("Pass phrase"), true, line.Refusal);
    return line;
}

std::vector<std::string> TLogdeskCommandLine::MaskedArguments(const std::vector<std::string>& arguments)
{
    std::vector<std::string> masked = arguments;
    for (size_t i = 0; i + 1 < masked.size(); ++i)
        if (TakesSecret(SwitchOf(masked[i]))) {
            masked[i + 1] = MaskSecret(masked[i + 1]);
            ++i;
        }
    return masked;
}

bool TLogdeskCommandLine::ConnectionGiven() const
{
    return (!Address.empty() && !Login.empty() && !Password.empty()) || !Database.empty();
}

std::string TLogdeskCommandLine::HelpText()
{
    return std::string("  -a ADDRESS         open the appliance at this address (with -l and -p)\n"
                       "  -l LOGIN           login on that appliance\n"
                       "  -p PASSWORD        password of that login\n"
                       "  -d DATABASE        open the log database of this address-book entry\n"
                       "  -F NAME            select this appliance of the database (once per appliance)\n"
                       "  -m PASSWORD        pass phrase of the address book\n"
                       "  -lang XXX          use the translation of this three-letter language (FRA, ENG...)\n"
                       "  --help             print this help and exit\n"
                       "\n"
                       "A password on the command line can be read by every user of this computer.\n"
                       "Give \"-\" instead to read it from standard input (one line each, that of -m\n"
                       "first), or leave the switch out and set ")
        + PasswordVariable + " (for -p)\nor " + BookPasswordVariable + " (for -m) in the environment.\n";
}
