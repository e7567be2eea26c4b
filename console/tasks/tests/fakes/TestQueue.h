#pragma once

// The QoS queue of the task tests (the QoS module has the real kinds): a
// name, one settings text and a comment, written "<name>:<settings>#<comment>"
// (settings and comment optional); a list of them is joined by ",".

#include "firewall/modules/src/rules/OQos.h"

#include "commonlib/ZelString.h"

#include <memory>
#include <sstream>
#include <string>

class TTestQueue : public TQosId {
public:
    std::string Settings;

    bool IsValid() const override { return true; }
    bool IsEqual(const TQosId& other, bool) const override
    {
        const auto* queue = dynamic_cast<const TTestQueue*>(&other);
        return queue && SameText(queue->Name, Name) && queue->Settings == Settings;
    }
};

inline void FillTestQueues(TQosConfig& config, const std::string& text)
{
    config.Clear();
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');) {
        auto queue = std::make_unique<TTestQueue>();
        if (const size_t hash = item.find('#'); hash != std::string::npos) {
            queue->Comment = item.substr(hash + 1);
            item.resize(hash);
        }
        const size_t colon = item.find(':');
        queue->Name = item.substr(0, colon);
        queue->Settings = colon == std::string::npos ? std::string() : item.substr(colon + 1);
        config.Add(std::move(queue));
    }
}
