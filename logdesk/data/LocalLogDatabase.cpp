/*
 * Brings the private database cluster up, connects to it, makes the log tables and then writes its
 * connection values into the address book. The order matters: the port and password are read from
 * the cluster after Ensure, and the book is saved last, so a failed connection or table creation
 * throws before the file is touched.
 */
#include "logdesk/data/LocalLogDatabase.h"

#include "commonlib/FileSystemName.h"

#include "logdesk/data/LogDatabaseCluster.h"
#include "logdesk/data/LogdeskAddressBook.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/dmBddFwLogsPgSql.h"

#include <stdexcept>

// All three must match, so an entry of the same name that points at another host is not taken for
// the private cluster.
bool IsLocalLogDatabaseEntry(const TABItem& entry)
{
    return entry.GetCategory() == acDatabase && entry.GetText(abfName) == kLocalDatabaseEntry
           && entry.GetText(abfAddress) == TLogDatabaseCluster::Host;
}

void PrepareLocalLogDatabase(TLogDatabaseCluster& cluster, const TLogdeskConfiguration& configuration,
                             const std::string& passPhrase)
{
    cluster.Ensure();
    TdmBddFwLogsPgSql layer;
    layer.SetPort(cluster.Port());
    const int result = layer.Connect(TLogDatabaseCluster::Host, cluster.Password());
    if (result != dcrOk)
        throw std::runtime_error(DatabaseConnectErrorText(result) + " " + layer.LastError());
    if (!layer.CreateSchema())
        throw std::runtime_error("The tables of the log database cannot be made: " + layer.LastError());

    // A new book gets the default entries, as at the program's first start.
    TLogdeskAddressBook book(configuration.ReadPath(TLogdeskText::AddressBookFilePath));
    // Default entries go only into a book whose file is missing. An existing file that does not
    // open throws here, since the save below would otherwise replace the user's entries.
    if (!book.FileExists())
        book.AddDefaultEntries(configuration);
    else if (!book.Open(passPhrase, false))
        throw std::runtime_error("The address book " + PathToAnsi(book.FileName())
                                 + (book.PassPhraseRefused() ? " does not open with this pass phrase."
                                                             : " cannot be read."));
    // An entry of this name but of another category stops the work before any of its fields is
    // overwritten.
    TABItem* entry = book.FindByName(kLocalDatabaseEntry);
    if (entry && entry->GetCategory() != acDatabase)
        throw std::runtime_error("The entry \"" + std::string(kLocalDatabaseEntry) + "\" of the address book "
                                 + PathToAnsi(book.FileName()) + " is not a database entry.");
    if (!entry) {
        entry = book.AddItem(acDatabase);
        entry->SetText(abfName, kLocalDatabaseEntry);
    }
    // Written on every call, for a found entry too, so that the book follows a changed port or
    // password.
    entry->SetText(abfAddress, TLogDatabaseCluster::Host);
    entry->SetInteger(abfPort, cluster.Port());
    entry->SetText(abfLogin, TLogDatabaseCluster::Role);
    entry->SetText(abfPassword, cluster.Password());
    if (!book.SaveWith(passPhrase))
        throw std::runtime_error("The address book " + PathToAnsi(book.FileName()) + " cannot be written: " + book.SaveError);
}
