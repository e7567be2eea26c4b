#pragma once

// Which configuration modules and object groups use an interface: the
// appliance's answer to "CONFIG NETWORK INTERFACE CHECK ifname=<name>" as a
// two-level list (one node per answer section, one child per module or
// group named in it), with the caption and picture of each module.

#include "commonlib/ObjectList.h"

#include <cstdint>
#include <memory>
#include <string>

class TSections;
class TImageList;

class TModuleCheckNode;
using TModuleCheckNodeList = TObjectList<TModuleCheckNode>;

class TModuleCheckNode {
public:
    // Kinds: 0 the module sections ("Configuration", "Interface" and any
    // other), 1 the "Group" section.
    static constexpr uint8_t kModules = 0;
    static constexpr uint8_t kGroups = 1;

    bool IsSection = false;
    uint8_t Kind = kModules;
    std::string Name;
    std::string Caption;
    int32_t ImageIndex = -1;
    TModuleCheckNodeList Children;

    // The child of that name (without regard to case); null when none.
    TModuleCheckNode* FindChild(const std::string& name) const;
    void Assign(const TModuleCheckNode& other);
};

// The caption and picture of a module named by a check answer; the name
// itself and no picture for a module the table does not know.
void ModuleCaption(const std::string& name, std::string& caption, int32_t& imageIndex);

class TdmModuleCheck {
public:
    TdmModuleCheck();
    ~TdmModuleCheck();

    // Rebuilds the nodes from the answer's sections.
    void LoadFromSections(const TSections& answer);
    // A section node of the kind exists and, when name is not empty, has a child of that name.
    bool HasModule(uint8_t kind, const std::string& name) const;
    const TModuleCheckNodeList& Nodes() const { return nodes_; }
    // The pictures of the module kinds, by image index.
    TImageList& ilMain() const { return *images_; }

private:
    TModuleCheckNodeList nodes_;
    std::unique_ptr<TImageList> images_;
};
