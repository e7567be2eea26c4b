#include "logdesk/data/AddressBookQueries.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelString.h"

#include <QString>

#include <algorithm>
#include <functional>

TABItemCategorySet::TABItemCategorySet(std::initializer_list<int> kinds)
{
    for (const int kind : kinds)
        if (kind >= 0 && kind <= 7)
            bits_ |= static_cast<uint8_t>(1u << kind);
}

namespace {

bool AtAddress(const TABItem& item, const TABItemCategorySet& kinds, const std::string& address)
{
    return kinds.Contains(item.GetCategory()) && SameText(item.GetText(abfAddress), address);
}

// Changes every entry of the kinds at the address with the login; how many.
int ChangeAtAddressWithLogin(TAddressBookV2& book, const TABItemCategorySet& kinds, const std::string& address,
                             const std::string& login, const std::function<void(TABItem&)>& change)
{
    int changed = 0;
    for (int i = 0; i < book.Count(); ++i) {
        TABItem& item = *book.GetItem(i);
        if (AtAddress(item, kinds, address) && SameText(item.GetText(abfLogin), login)) {
            change(item);
            ++changed;
        }
    }
    return changed;
}

} // namespace

bool GetItemsByAddress(const TAddressBookV2& book, const std::string& address, std::vector<TABItem*>& list,
                       const TABItemCategorySet& kinds)
{
    list.clear();
    for (int i = 0; i < book.Count(); ++i)
        if (AtAddress(*book.GetItem(i), kinds, address))
            list.push_back(book.GetItem(i));
    return !list.empty();
}

TABItem* FindByAddress(const TAddressBookV2& book, const std::string& address, const TABItemCategorySet& kinds)
{
    for (int i = 0; i < book.Count(); ++i)
        if (AtAddress(*book.GetItem(i), kinds, address))
            return book.GetItem(i);
    return nullptr;
}

int SetPasswordByAddressLogin(TAddressBookV2& book, const TABItemCategorySet& kinds, const std::string& address,
                              const std::string& login, const std::string& password)
{
    return ChangeAtAddressWithLogin(book, kinds, address, login,
                                    [&](TABItem& item) { item.SetText(abfPassword, password); });
}

int SetPortByAddressLogin(TAddressBookV2& book, const TABItemCategorySet& kinds, const std::string& address,
                          const std::string& login, int32_t port)
{
    return ChangeAtAddressWithLogin(book, kinds, address, login, [&](TABItem& item) { item.SetInteger(abfPort, port); });
}

bool SetSerialByAddress(TAddressBookV2& book, TABItemCategory kind, const std::string& address,
                        const std::string& serial)
{
    bool changed = false;
    for (int i = 0; i < book.Count(); ++i) {
        if (AtAddress(*book.GetItem(i), {kind}, address)) {
            book.GetItem(i)->SetText(abfSerial, serial);
            changed = true;
        }
    }
    return changed;
}

void GetSortedItemsByName(const TAddressBookV2& book, std::vector<TABItem*>& list, const TABItemCategorySet& kinds,
                          bool caseSensitive)
{
    list.clear();
    std::vector<QString> names;
    for (int i = 0; i < book.Count(); ++i)
        if (kinds.Contains(book.GetItem(i)->GetCategory()))
            names.push_back(AnsiToQString(book.GetItem(i)->GetText(abfName)));
    std::stable_sort(names.begin(), names.end(), [caseSensitive](const QString& a, const QString& b) {
        return caseSensitive ? QString::localeAwareCompare(a, b) < 0
                             : QString::localeAwareCompare(a.toLower(), b.toLower()) < 0;
    });
    for (const auto& name : names)
        list.push_back(book.FindByName(QStringToAnsi(name)));
}
