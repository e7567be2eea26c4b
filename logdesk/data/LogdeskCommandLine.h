#pragma once

#include <istream>
#include <string>
#include <vector>

// The switches the log analyser is started with, each a dash (or a slash, or
// two dashes) and the letter, then its value: "a" appliance address, "l"
// login, "p" password, "d" database entry name, "m" address-book pass phrase,
// "q", and "F" once per appliance of the database to select. A password or
// pass phrase on the command line can be read by every local user, so each
// may be given as "-" instead, which reads it from standard input (one line
// each, that of "m" first), or left out and given in the environment
// (PasswordVariable, BookPasswordVariable), which is cleared once read.
struct TLogdeskCommandLine {
    static constexpr const char* PasswordVariable = "TAVRIK_PASSWORD";
    static constexpr const char* BookPasswordVariable = "TAVRIK_BOOK_PASSWORD";

    // arguments: those after the program's path, as the system's text.
    static TLogdeskCommandLine Parse(const std::vector<std::string>& arguments, std::istream& input);
    // The arguments with every value of "p" and "m" masked.
    static std::vector<std::string> MaskedArguments(const std::vector<std::string>& arguments);
    // The lines of "--help".
    static std::string HelpText();

    // Address, login and password are all given, or a database is.
    bool ConnectionGiven() const;
    bool AppliancesGiven() const { return !Appliances.empty(); }

    std::string Address;
    std::string Login;
    std::string Password;
    std::string Database;
    std::string PassPhrase; // quotes removed
    bool QGiven = false;
    // Why the login, the password or the pass phrase was not taken (a letter
    // the 8-bit page lacks); empty when all were.
    std::string Refusal;
    std::vector<std::string> Appliances;
};

// Every character of the text replaced by '*'.
std::string MaskSecret(const std::string& text);
