#pragma once

// The log analyser's lookups in the shared address book: entries by address
// restricted to some kinds, bulk changes of the password, port or serial of
// the entries of one server, and the entries of some kinds sorted by name.
// Changes are made in memory; saving the book is the caller's business.

#include "commonlib/OAddressBookV2.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// A set of entry kinds over the numbers 0 to 7; a kind above 7 never belongs.
class TABItemCategorySet {
public:
    TABItemCategorySet(std::initializer_list<int> kinds);
    bool Contains(int kind) const { return kind >= 0 && kind <= 7 && (bits_ >> kind & 1u) != 0; }

private:
    uint8_t bits_ = 0;
};

// Empties list, then adds in book order every entry of the kinds whose
// address equals address without regard to case; true when any was found.
bool GetItemsByAddress(const TAddressBookV2& book, const std::string& address, std::vector<TABItem*>& list,
                       const TABItemCategorySet& kinds);
// The first such entry in book order, or none.
TABItem* FindByAddress(const TAddressBookV2& book, const std::string& address, const TABItemCategorySet& kinds);
// The password (the port) of every entry of the kinds whose address and login
// equal the given ones without regard to case; how many were changed.
int SetPasswordByAddressLogin(TAddressBookV2& book, const TABItemCategorySet& kinds, const std::string& address,
                              const std::string& login, const std::string& password);
int SetPortByAddressLogin(TAddressBookV2& book, const TABItemCategorySet& kinds, const std::string& address,
                          const std::string& login, int32_t port);
// The serial of every entry of exactly that kind whose address equals the
// given one without regard to case; true when any was changed.
bool SetSerialByAddress(TAddressBookV2& book, TABItemCategory kind, const std::string& address,
                        const std::string& serial);
// Empties list, then adds the entries of the kinds ordered by name in the
// workstation's text order (with or without regard to case); each name is
// looked up again by name, so entries of the same name all come back as the
// first entry of that name.
void GetSortedItemsByName(const TAddressBookV2& book, std::vector<TABItem*>& list, const TABItemCategorySet& kinds,
                          bool caseSensitive);
