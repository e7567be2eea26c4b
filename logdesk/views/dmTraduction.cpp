/*
 * Keeps one process-wide list of messages, keyed by their English text, behind four static
 * functions. TranslateStrings and ClearStrings change the current texts, while Message and
 * EnglishTexts read the same list, so a change is seen by the next lookup from any caller. The
 * texts are empty until TranslateStrings has run, which in turn needs the program's translations
 * to be loaded.
 */
#include "logdesk/views/dmTraduction.h"

#include "logdesk/views/MessageList.h"

namespace {

// Built on the first call, so it does not depend on the order in which static objects of other
// sources are made.
TMessageList& SharedList()
{
    // Each text is a lookup key as well as a message. Spelling, spaces (as around " --> Scanned
    // firewalls: ") and the %s and %d marks must match what callers pass to Message; a correction
    // made only here turns their lookups into std::out_of_range.
    static TMessageList list{
    "Asked to load",
    "Password seem to be false",
    "Error: %s is not a log file (first line doesn't begin by \"id=firewall\")",
    "Connected to",
    "started",
    "Program will stop because first parameter is",
    "scanning",
    "Started for setting options not running",
    "setup mode",
    "Terminated",
    "Unable to write register autorun",
    "Could not authenticate with server %s",
    "Could not connect to server %s",
    "We have been disconnected from %s",
    "Error when saving",
    "Firewalls address unreadable: give password",
    "Stopping",
    "Bdd Server must be LocalHost: 127.0.0.1",
    "Your bdd server name",
    "There is no error",
    "Error verifying BDD connection: Reconnected to %s database",
    "Connected to %s database",
    " --> Scanned firewalls: ",
    "Connecting",
    "Disconnected from Firewall",
    "Begin download from",
    "End download",
    "Answer to client",
    "Log have been partialy downloaded",
    "Password ok",
    "Sleeping...",
    "Scanning mode shut down",
    "Show service activity",
    "Trying all firewalls connections",
    "All firewalls connectable.",
    "not connectable",
    "service sleeping",
    "service down",
    "Monitor",
    "Receive %d lines. Size %d bytes",
    "Firewall in HA: database identifier is the name, please fill it",
    "Reading Syslog in",
    "This firewall send log by syslog: it won't be collected !",
    "Sleeping for %d mn",
    "Begin massive insert into DB table",
    "End massive insert",
    "Begin transform logs into %s loadable file",
    "End transform logs into %s loadable file",
    "BDD disk size is under",
    "Creating database...",
    "Creating tables...",
    "Alter tables in database ...",
    "Tables verified-created in database",
    "Address book is empty...",
    "Address book read...",
    "Collector is managed with the Logdesk",
    "ERROR: Collector seem to reload the same logs on each scan",
    "last date was from",
    "Bad",
    "Good",
    "Database verification",
    "bdd root password",
    "bdd logdesk password",
    "Compute original database size",
    "Testing address book password",
    "lines",
    "from",
    "An error has occured",
    "Collector will no more collect",
    "One or more firewall send by syslog, they won't be collected",
    "but not collected because it sends by syslog",
    "Action in progress",
    "Invalid user or password.",
    "Database unreachable.",
    "Connection error.",
    "An error has occured on the database, tables have to be repaired.",
    "This line means that the time has been reset on the firewall.",
    "Priority set to %d (%s)",
    "Bypass Syslog verification !!!",
    "Syslog files",
    "Will sleep",
    "Create or loading cache table",
    "on",
    "Generating views",
    "Collector failed to insert corrupted logs %s from the firewall %s. Please fix the log on the firewall and restart the service.",    };
    return list;
}

} // namespace

void TdmTradutor::TranslateStrings()
{
    // To be called again after a change of language, as the list keeps the texts of the last call.
    SharedList().Translate();
}

void TdmTradutor::ClearStrings()
{
    SharedList().Clear();
}

const std::string& TdmTradutor::Message(std::string_view english)
{
    // Hands on a reference, not a copy: code that needs the text unchanged across a later
    // translation should keep its own string.
    return SharedList().Text(english);
}

const std::vector<std::string_view>& TdmTradutor::EnglishTexts()
{
    return SharedList().EnglishTexts();
}
