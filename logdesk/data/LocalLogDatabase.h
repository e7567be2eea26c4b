#pragma once

#include <string>

class TABItem;
class TLogdeskConfiguration;
class TLogDatabaseCluster;

// The name of the address-book entry of the user's own log database.
inline constexpr const char* kLocalDatabaseEntry = "Local Database";

// The entry "Local Database" on this computer: the private cluster's.
bool IsLocalLogDatabaseEntry(const TABItem& entry);

// The log database of a user who has none of their own: the private cluster
// of the user's data folder, made when missing and started when down, its
// log tables, and the address book's entry "Local Database" on the cluster's
// port with the role's password (the book made with the default entries when
// there is none, or opened with the pass phrase). Throws std::runtime_error
// naming what failed.
void PrepareLocalLogDatabase(TLogDatabaseCluster& cluster, const TLogdeskConfiguration& configuration,
                             const std::string& passPhrase);
