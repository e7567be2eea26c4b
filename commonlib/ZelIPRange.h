#pragma once

#include "commonlib/ObjectList.h"

#include <string>

// One address range of a rule, its bounds as typed (not parsed).
class TIPRange {
public:
    void Assign(const TIPRange& other);

    std::string Low;
    std::string High;
};

// An owning list of address ranges; Assign copies every range of another list.
class TIPRangeList : public TObjectList<TIPRange> {};
