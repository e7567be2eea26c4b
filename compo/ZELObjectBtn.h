#pragma once

#include "compo/ZELBitBtn.h"
#include "compo/ZelCustomBitBtn.h"
#include "firewall/modules/src/model/OFWObjectV2.h"

#include <cstdint>
#include <functional>
#include <string>

enum TObjectDisplayEmblem { obGroup, obReadOnly, obVirtual, obGlobal, odUnknown };
// A set of emblems, bit n for member n.
using TObjectDisplayEmblemSet = uint8_t;
constexpr TObjectDisplayEmblemSet EmblemBit(TObjectDisplayEmblem emblem)
{
    return static_cast<TObjectDisplayEmblemSet>(1u << emblem);
}
constexpr TObjectDisplayEmblemSet AllObjectDisplayEmblems = 0x1F;

// The object button of the configuration forms: one configuration object as
// its kind picture with emblems (group, virtual, global, local-first,
// read-only), its name as caption and its hint; greyed when disabled. Without
// an object it shows the picture of DefaultIcon and DefaultCaption. A caption
// label stands beside it.
class TZELObjectBtn : public TZelCustomBitBtn {
public:
    explicit TZELObjectBtn(QWidget* parent = nullptr);
    ~TZELObjectBtn() override;

    // Not owned; none shows the default picture and caption.
    TFWObjectV2* Object() const { return object_; }
    void SetObject(TFWObjectV2* object);
    // Shows the remembered object again.
    void RefreshObject();

    const std::string& DefaultCaption() const { return defaultCaption_; }
    void SetDefaultCaption(const std::string& value);
    TFWObjectType DefaultIcon() const { return defaultIcon_; }
    void SetDefaultIcon(TFWObjectType value);
    TObjectDisplayEmblemSet ObjectDisplayEmblem() const { return emblems_; }
    void SetObjectDisplayEmblem(TObjectDisplayEmblemSet value);
    // Set while the picture of a service group or user group is shown.
    bool GroupPicture() const { return groupPicture_; }

    TZELBoundLabel* EditLabel() const { return label_; }
    TLabelPosition LabelPosition() const { return label_->LabelPosition(); }
    void SetLabelPosition(TLabelPosition value) { label_->SetLabelPosition(value); }
    int LabelSpacing() const { return label_->LabelSpacing(); }
    void SetLabelSpacing(int value) { label_->SetLabelSpacing(value); }

    // Runs OnClick with the button disabled, then gives it the focus.
    void Click();
    std::function<void(QObject* sender)> OnClick;
    std::function<void(QObject* sender)> OnBeforeDestroy;

private:
    TZELBoundLabel* label_;
    TFWObjectV2* object_ = nullptr;
    bool groupPicture_ = false;
    TObjectDisplayEmblemSet emblems_ = AllObjectDisplayEmblems;
    TFWObjectType defaultIcon_ = fwoANY;
    std::string defaultCaption_;
};

// The object button of a settings form: named, without a label of its own,
// the shared "<Choose object>" with the picture of icon while empty, as wide as its place.
TZELObjectBtn* NewFormObjectButton(const char* name, TFWObjectType icon, QWidget* parent);

// The resource name of an object kind's picture ("OBJ_GENERIC" for an unknown kind).
const char* ObjectKindPictureName(TFWObjectType kind);
