#pragma once

// The container shape that every object kind of the "CONFIG OBJECT" family
// shares: a kind container with its find-by-name, and the session-level
// container that adds the session and the global and local sub-containers.

#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OFWObjectV2.h"
#include "firewall/modules/src/SilentSection.h"

#include "commonlib/ZelParser.h"

#include <cassert>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

template <class TObject>
class TFWKindContainer : public TFWObjectsContainer {
public:
    using TFWObjectsContainer::TFWObjectsContainer;

    TObject* Object(int index) const { return static_cast<TObject*>(Item(index)); }

    // The object of that display name (case-insensitive); when absent, asked
    // to and the name is not empty, a new local object of that name without
    // session, flagged virtual and filed nowhere.
    TObject* FindByName(std::string_view name, bool createPlaceholder)
    {
        if (TFWObjectV2* found = FindItem(name))
            return static_cast<TObject*>(found);
        if (!createPlaceholder || name.empty())
            return nullptr;
        auto placeholder = std::make_unique<TObject>(nullptr, name, false);
        placeholder->Virtual = true;
        return Store()->Keep(std::move(placeholder));
    }

protected:
    // Filtered receives every object of Items, in order, that passes the
    // criteria and whose scope is in the scope set.
    template <class Criteria>
    void FilterBy(const TScopeSet& scope, Criteria criteria)
    {
        Filtered.Clear();
        for (int i = 0; i < Count(); ++i) {
            TObject* object = Object(i);
            if (criteria(*object) && scope.Holds(*object))
                Filtered.AddSorted(object);
        }
    }
};

// The session-level container of a kind: Items, and the same objects split by
// scope into Global and Local.
template <class TContainer, class TObject>
class TFWScopedContainer : public TContainer {
public:
    TFWScopedContainer(TFirewallSession* session, TFWObjectStorePtr store)
        : TContainer(store), Session(session), Global(std::make_unique<TContainer>(this->Store())),
          Local(std::make_unique<TContainer>(this->Store()))
    {
    }

    TFirewallSession* Session;
    std::unique_ptr<TContainer> Global;
    std::unique_ptr<TContainer> Local;

    // A new object on the session, filed in Items and in its scope's sub-container.
    TObject* AddObject(std::string_view name, bool global)
    {
        TObject* object = this->Store()->Keep(std::make_unique<TObject>(Session, name, global));
        this->Items.AddSorted(object);
        ScopeOf(*object).Items.AddSorted(object);
        return object;
    }

    // Commits the objects of Items in order, stopping at the first failure.
    bool CommitAll()
    {
        for (int i = 0; i < this->Count(); ++i) {
            if (!this->Item(i)->Commit())
                return false;
        }
        return true;
    }

    // Takes the object's display name out of this container and of its scope's
    // sub-container; true when both held it.
    bool RemoveObject(TObject& object)
    {
        const std::string name = object.GetDisplayName();
        const bool fromAll = this->RemoveByDisplayName(name);
        const bool fromScope = ScopeOf(object).RemoveByDisplayName(name);
        return fromAll && fromScope;
    }

protected:
    TContainer& ScopeOf(const TObject& object) { return object.GetGlobal() ? *Global : *Local; }

    // Empties Global and Local and files every object of Items by its scope.
    void RefileByScope()
    {
        Global->Items.Clear();
        Local->Items.Clear();
        for (int i = 0; i < this->Count(); ++i)
            ScopeOf(*this->Object(i)).Items.AddSorted(this->Object(i));
    }
};

// How a kind's list lines are read.
struct TObjectListForm {
    std::string_view Separators;    // where TZelParser splits a line (besides NUL)
    int32_t ImageIndex = 0;         // the local image; +1 global, +2 global with local-first
    bool ReadsLocalFirst = true;    // global objects take "localfirst"
    bool MessageLoopPerObject = true;
};

// Decodes the object lines of a list answer into items: decode makes the
// object from its line with its own fields (null to skip it); "comment",
// "modify", the scope, "localfirst", the image and the unchanged state are set
// here; a duplicate display name is left out.
template <class TObject>
void DecodeObjectList(const TStringList& answer, bool global, const TObjectListForm& form,
                      TFWObjectsContainer& items,
                      const std::function<std::unique_ptr<TObject>(const TZelParser&, const std::string&)>& decode)
{
    for (int i = FirstObjectLine(answer); i < answer.Count(); ++i) {
        const std::string& line = answer[i];
        TZelParser parser(form.Separators, "");
        parser.SetTextStr(line);
        std::unique_ptr<TObject> object = decode(parser, line);
        if (!object)
            continue;
        object->SetComment(parser.ReadString("comment", ""));
        object->ReadOnly = !parser.ReadBool("modify", false);
        object->SetGlobal(global);
        const bool localFirst = global && form.ReadsLocalFirst && parser.ReadBool("localfirst", false);
        object->SetLocalFirst(localFirst);
        object->ImageIndex = form.ImageIndex + (global ? (localFirst ? 2 : 1) : 0);
        object->State = fwsUNCHANGED;
        TObject* kept = object.get();
        if (items.Items.AddSorted(kept) >= 0)
            items.Store()->Keep(std::move(object));
        if (form.MessageLoopPerObject)
            ProcessPendingMessages();
    }
}

// The state handling of Commit shared by the kinds: unchanged true without a
// command, new and modified send their line and become unchanged on success,
// none and deleted false.
bool CommitByState(TFWObjectV2& object, const std::function<bool(bool update)>& send);
// The state handling of Delete: new true without a command, unchanged and
// modified send the line; deleted when it succeeded, else left as it was.
bool DeleteByState(TFWObjectV2& object, const std::function<bool()>& send);

// The operations every kind's command builder offers, on the lines its
// builder class TCmd gives (ListLine, BuildNewCommand, DeleteLine, CheckLine).
template <class TObject, class TCmd>
class TFWKindCmd : public TFWObjectCmd {
public:
    using TFWObjectCmd::TFWObjectCmd;

    bool List(bool global, TStringList& answer)
    {
        return SendObjectCommand(TCmd::ListLine(global, CommandVersionOf(Session())), &answer);
    }
    bool Create(const TObject& object)
    {
        return SendBuilt([&] { return TCmd::BuildNewCommand(object, CommandVersionOf(Session())); });
    }
    // The creation line followed by " update=1".
    bool Update(const TObject& object)
    {
        return SendBuilt([&] { return TCmd::BuildNewCommand(object, CommandVersionOf(Session())) + " update=1"; });
    }
    bool Delete(const TObject& object, bool force)
    {
        return SendBuilt([&] { return TCmd::DeleteLine(object, force); });
    }
    TFWObjectUsage Check(const TObject& object)
    {
        return CheckUsageWith([&] { return TCmd::CheckLine(object); }, false);
    }

    // The object's slots and Delete, for the kinds.
    static bool CommitObject(TObject& object)
    {
        return CommitByState(object, [&](bool update) {
            TCmd cmd(object.Session);
            return update ? cmd.Update(object) : cmd.Create(object);
        });
    }
    // Force needs command version 3 or more.
    static bool DeleteObject(TObject& object, bool force)
    {
        assert((!force || CommandVersionOf(object.Session) >= kUsageChecks) && "forced delete needs command version 3");
        return DeleteByState(object, [&] { return TCmd(object.Session).Delete(object, force); });
    }
    static TFWObjectUsage CheckObject(TObject& object) { return TCmd(object.Session).Check(object); }
};

// A kind's load: Items emptied, the wait window with the text of the message,
// the local list, then the global list (with globalNeedsLocal only when the
// local one succeeded), each decoded by decode(session, answer, global,
// command version, items). Lists that fail leave what was read; after a
// refused local list the global one is asked silently, so that one refusal
// is shown, and Unread tells that neither could be read.
template <class TCmd, class Decode>
void LoadObjectLists(TFirewallSession* session, TFWObjectsContainer& items, int32_t waitMessage, bool waitShown,
                     bool globalNeedsLocal, Decode decode)
{
    items.Items.Clear();
    TObjectLoadWait wait(session, Message(waitMessage), waitShown);
    const uint8_t version = CommandVersionOf(session);
    bool localListed = false;
    items.Unread = true;
    for (const bool global : {false, true}) {
        TStringList answer;
        std::optional<TSilentSection> silent;
        if (global && !localListed)
            silent.emplace(session);
        const bool listed = TCmd(session).List(global, answer);
        if (listed) {
            decode(session, answer, global, version, items);
            items.Unread = false;
        } else if (globalNeedsLocal) {
            break;
        }
        localListed = localListed || (!global && listed);
    }
}
