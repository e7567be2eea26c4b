#pragma once

#include <functional>

// Program-wide objects that other layers create (the connection layer, the
// cryptographic library, the address book) and that the shutdown ends in a
// fixed order. Their creator registers how to end each; a step that was never
// registered is skipped.
enum class TeardownStep {
    ConnectionDispatcher, // sends "QUIT" on every connection, stops the communication thread
    CryptoLibrary,
    DataSourceModel,
    ClientIdManager,
    AddressBook,
    ClientDataManager,
    ThreadDecoder,
};

void setTeardownStep(TeardownStep step, std::function<void()> destroy);
// Runs the registered step once and forgets it.
void runTeardownStep(TeardownStep step);
