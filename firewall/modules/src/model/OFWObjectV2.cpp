/*
 * Keeps the name, comment, scope and state of a configuration object, and the sorted lists that
 * file objects by display name. Setters drop the cached display name or mark the object modified,
 * and GetDisplayName rebuilds the text on the next read. The list comparators and the removal by
 * name go through that virtual getter, so a pseudo-object is compared by its word. Changing the
 * name or scope of a filed object does not re-sort the lists here.
 */
#include "firewall/modules/src/model/OFWObjectV2.h"

#include "commonlib/AnsiText.h"
#include "commonlib/TransConsts.h"
#include "commonlib/ZelString.h"

#include <QRegularExpression>

#include <cassert>
#include <cstring>

bool IsGlobalObjectName(std::string_view name)
{
    return name.starts_with(GlobalObjectPrefix);
}

TFWObjectV2::TFWObjectV2(TFirewallSession* session) : Session(session) {}

// State stays as it is: unlike a new comment, a new name does not mark the object modified.
void TFWObjectV2::SetName(std::string_view name)
{
    if (name == name_)
        return;
    name_ = std::string(name);
    DropDisplayName();
}

void TFWObjectV2::SetComment(std::string_view comment)
{
    if (comment == comment_)
        return;
    comment_ = std::string(comment);
    SetState(fwsMODIFIED);
}

void TFWObjectV2::SetGlobal(bool global)
{
    assert(!(global && IsNone) && "OBJECT_NONE should not be set global");
    assert(!(global && IsAny) && "OBJECT_ANY should not be set global");
    if (global == global_)
        return;
    // The global image lies one place after the local one, or two when localFirst_ is set: image
    // 10 becomes 11 or 12. The way back subtracts the step read at that moment, so localFirst_
    // must be the same for both switches.
    const int32_t step = localFirst_ ? 2 : 1;
    ImageIndex += global ? step : -step;
    global_ = global;
    DropDisplayName();
}

void TFWObjectV2::SetLocalFirst(bool localFirst)
{
    if (localFirst == localFirst_)
        return;
    localFirst_ = localFirst;
    SetState(fwsMODIFIED);
}

void TFWObjectV2::SetState(TFWObjectState state)
{
    // An edited object in fwsNEW (3) stays new, while one in fwsUNCHANGED (2) becomes fwsMODIFIED
    // (4).
    if (State == fwsUNCHANGED || state != fwsMODIFIED)
        State = state;
}

std::string TFWObjectV2::QualifiedName() const
{
    return global_ ? std::string(GlobalObjectPrefix) + name_ : name_;
}

std::string TFWObjectV2::GetDisplayName()
{
    if (!displayNameValid_) {
        displayName_ = QualifiedName();
        displayNameValid_ = true;
    }
    return displayName_;
}

std::string TFWObjectV2::GetHint()
{
    std::string hint = CommonText("Name: ") + name_;
    if (!comment_.empty())
        hint += "\r" + CommonText("Comment: ") + comment_;
    return hint;
}

TDummyObjectV2::TDummyObjectV2(std::string_view name, std::string_view word, TFWObjectType kind, int32_t imageIndex)
    : TFWObjectV2(nullptr), Value(word), DisplayWord(word)
{
    // Zero is none of the fws states, so SetState(fwsMODIFIED) leaves it unchanged.
    State = 0;
    SetName(name);
    Kind = kind;
    ImageIndex = imageIndex;
    IsNone = kind == fwoNONE;
    IsAny = kind == fwoANY;
}

TFWObjectUsage TDummyObjectV2::CheckUsage()
{
    TFWObjectUsage usage;
    usage.Status = 1;
    return usage;
}

TDummyObjectV2& ObjectNone()
{
    // Built on the first call and the same instance afterwards, so callers may compare its
    // address.
    static TDummyObjectV2 none("<None>", "none", fwoNONE, 36);
    return none;
}

TDummyObjectV2& ObjectAny()
{
    static TDummyObjectV2 any("<Any>", "any", fwoANY, 37);
    return any;
}

namespace {

std::string upperKey(std::string_view text)
{
    return UpperCaseStr(text);
}

int compareUpper(const std::string& a, const std::string& b)
{
    return std::strcmp(a.c_str(), b.c_str());
}

} // namespace

void SetObjectComparators(TFWObjectSortedList& list)
{
    list.SetComparators(
        [](const TFWObjectV2* item, const std::string& key) {
            // GetDisplayName fills its cache and is therefore not const, hence the cast.
            return compareUpper(upperKey(const_cast<TFWObjectV2*>(item)->GetDisplayName()), upperKey(key));
        },
        [](const TFWObjectV2* existing, const TFWObjectV2* item) {
            return compareUpper(upperKey(const_cast<TFWObjectV2*>(existing)->GetDisplayName()),
                                upperKey(const_cast<TFWObjectV2*>(item)->GetDisplayName()));
        },
        false);
}

TObjectPattern::TObjectPattern(std::string_view pattern)
{
    // The null expression_ left here is what Matches and MatchesAll read as "matches everything".
    if (pattern == "*")
        return;
    std::string expression = "^";
    // Example: "web?.*" becomes "^web.\..*$". An empty pattern becomes "^$" and matches empty
    // text. No case option is set, so matching is case-sensitive, unlike FindItem.
    for (char c : pattern) {
        switch (c) {
        case '*':
            expression += ".*";
            break;
        case '?':
            expression += '.';
            break;
        case '#': case '$': case '+': case '.': case '\\': case '^': case '{': case '|': case '}':
            expression += '\\';
            expression += c;
            break;
        default:
            expression += c;
        }
    }
    expression += '$';
    auto compiled = std::make_shared<QRegularExpression>(AnsiToQString(expression));
    // Without this check an invalid expression would simply match nothing instead of telling the
    // caller.
    if (!compiled->isValid())
        throw EObjectSearchError();
    compiled->optimize();
    expression_ = std::move(compiled);
}

bool TObjectPattern::Matches(std::string_view text) const
{
    return !expression_ || expression_->match(AnsiToQString(text)).hasMatch();
}

TObjectPatterns CompilePatterns(const TStringList& patterns)
{
    TObjectPatterns compiled;
    // One invalid pattern throws out of the loop, so the caller gets no partial result.
    for (const std::string& pattern : patterns)
        compiled.emplace_back(pattern);
    return compiled;
}

bool MatchesPattern(std::string_view text, std::string_view pattern)
{
    return TObjectPattern(pattern).Matches(text);
}

TFWObjectsContainer::TFWObjectsContainer(TFWObjectStorePtr store)
    : store_(store ? std::move(store) : std::make_shared<TFWObjectStore>())
{
    SetObjectComparators(Items);
    SetObjectComparators(Filtered);
}

TFWObjectV2* TFWObjectsContainer::FindItem(std::string_view displayName) const
{
    return Items.Find(std::string(displayName));
}

namespace {

bool removeByName(TFWObjectSortedList& list, const std::string& displayName)
{
    bool removed = false;
    // Runs backwards so that a removal does not shift entries still to be visited; duplicates all
    // go.
    for (int i = list.GetCount() - 1; i >= 0; --i) {
        TFWObjectV2* item = list.GetItem(i);
        if (item->GetDisplayName() == displayName) {
            list.Remove(item);
            removed = true;
        }
    }
    return removed;
}

} // namespace

bool TFWObjectsContainer::RemoveByDisplayName(const std::string& displayName)
{
    removeByName(Filtered, displayName);
    return removeByName(Items, displayName);
}
