#pragma once

// A project presented as an address book: every item stands for a client or
// a reporting item of a private copy of the project read from its file, and
// loading and saving go through that file.

#include "commonlib/OAddressBookV2.h"
#include "console/project/OProject.h"
#include "console/project/OProjectSettings.h"

#include <memory>

// The entity kind of a category (1 a client, 40 to 42 reporting items, 59 otherwise), and back.
uint8_t CategoryToObjectType(TABItemCategory category);
TABItemCategory ObjectTypeToCategory(uint8_t kind);

class TABItemAdapter : public TABItem {
public:
    // A new entity of the category when entity is none; the item keeps it until the adapter's project takes it.
    TABItemAdapter(TABItemCategory category, TEntity* entity = nullptr);

    TEntity* Entity;

    std::string GetText(int index) const override;
    void SetText(int index, const std::string& value) override;
    int32_t GetInteger(int index) const override;
    void SetInteger(int index, int32_t value) override;
    void Debug(int indent, TStringList& lines) const override;

private:
    friend class TAddressBookAdapter;
    std::unique_ptr<TEntity> ownEntity_;   // until the project holds it
};

class TAddressBookAdapter : public TAddressBookV2 {
public:
    explicit TAddressBookAdapter(bool autoManaged);

    TProject Project;

    // Loads the project's file with its pass phrase; false when it was never read or its password failed.
    bool LoadFromProject(const TProject* project, int maxFirewalls);

    void Clear() override;
    // The kind of the project document (2 to 4 enciphered, 1 plain project XML, 0 otherwise); 1 for other files.
    int GetBookKind(const std::string& fileName) const override;
    TABItem* InsertObject(int index, std::unique_ptr<TABItem> item) override;
    void DeleteItem(int index) override;
    bool Load(const std::string& fileName, const std::string& passPhrase, int maxFirewalls) override;
    // Saves the project (which merges what other programs changed in its file
    // since: the entries they added join the book, those they removed leave
    // it, see TProject::Save); raises std::runtime_error with the
    // project's reason when the save fails, and without writing when the file
    // is the one the last load found too recent or damaged.
    bool Save(const std::string& fileName, bool encrypt, const std::string& passPhrase) override;

protected:
    std::unique_ptr<TABItem> NewItem(TABItemCategory category) const override;

private:
    // An item for each entity of the project that has none (those a save took in).
    void WrapTakenEntities();

    TPath unreadFile_;   // the file the last load found too recent or damaged, absolute
};
