#pragma once

// The book every program of the interchange test writes, and the one line
// per entry by which what a program reads back is compared.

#include <algorithm>
#include <string>
#include <vector>

namespace bookinterop {

// What every program keeps of an appliance, a collector and a database entry,
// in the suite's 8-bit text.
struct Fields {
    std::string kind, name, address, login, password, serial, comment;
    int port = 0;
};
inline const std::vector<Fields> Book{
    {"fw", "Z\xfcrich", "192.0.2.1", "admin", "pw fw \x80", "V50XXA0000001", "caf\xe9 site", 0},
    {"collector", "Logs", "logs.example.net", "", "pw col", "", "", 1391},
    {"database", "Base", "db.example.net", "logdesk", "pw db", "", "", 5433},
};

inline std::string Line(const Fields& f)
{
    // The collector's login and the database's port are not part of the shared form.
    return f.kind + "|" + f.name + "|" + f.address + "|" + (f.kind == "collector" ? "" : f.login) + "|" + f.password
           + "|" + f.serial + "|" + f.comment + "|" + (f.kind == "collector" ? std::to_string(f.port) : "");
}

inline std::vector<std::string> Expected()
{
    std::vector<std::string> lines;
    for (const Fields& f : Book)
        lines.push_back(Line(f));
    std::sort(lines.begin(), lines.end());
    return lines;
}

} // namespace bookinterop
