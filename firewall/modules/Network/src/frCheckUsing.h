#pragma once

// The tree of the modules (and, when asked, object groups) that use an
// interface, from the appliance's check answer; "<No module involved>" when
// none does. The owner hands the answer through the fill callback and learns
// the focused node through the focus callback.

#include "firewall/modules/Network/src/DModuleCheck.h"

#include "commonlib/ZelSection.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <set>

class QTreeWidget;

class TfrmCheckUsing : public QWidget {
    Q_OBJECT
public:
    using TFill = std::function<void(TSections& answer)>;
    using TFocus = std::function<void(const TModuleCheckNode& node)>;

    explicit TfrmCheckUsing(QWidget* parent = nullptr);

    // Once per frame: the kinds to show, the callbacks; then Refresh and the first node focused.
    void Init(std::set<uint8_t> kinds, TFocus focus, TFill fill);
    // The answer asked again through the fill callback, and the tree rebuilt.
    void Refresh();
    const TdmModuleCheck& Data() const { return data_; }

    QTreeWidget* Tree;

private:
    void BuildTree();

    TSections answer_;
    TdmModuleCheck data_;
    std::set<uint8_t> kinds_;
    TFocus focus_;
    TFill fill_;
    bool initialised_ = false;
};
