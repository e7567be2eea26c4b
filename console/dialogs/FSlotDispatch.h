#pragma once

// The slot deployment dialog (a NAT, filter, global filter or URL slot with
// the options of copying the object base) and the script deployment dialog
// (a script file and the appliances that run it).

#include "console/dialogs/FGenericDispatch.h"

#include "commonlib/FileSystemName.h"

#include <cstdint>

class QLineEdit;
class QToolButton;

class TforSlotDispatch : public TforGenericDispatch {
    Q_OBJECT
public:
    // slotKind 0 NAT, 1 filter, 3 URL; global: the global filter slots.
    TforSlotDispatch(TProject& project, TDispatching& job, uint8_t slotKind, bool global, QWidget* owner = nullptr);

    TfrmObjectDispatchOptions* frmOptions;

    void LoadFromJob() override;
    void SaveToJob() override;
    bool IsUsableSource(const TClient& client) const override;

private:
    uint8_t slotKind_;
    bool global_;
};

class TforScriptDispatch : public TforGenericDispatch {
    Q_OBJECT
public:
    TforScriptDispatch(TProject& project, TDispatching& job, QWidget* owner = nullptr);

    QLineEdit* ediScript;
    QToolButton* bBrowse;
    // The script file chosen; empty when cancelled. Tests put their own in place.
    std::function<TPath(const TPath& current)> ChooseScript;

    void LoadFromJob() override;
    void SaveToJob() override;
    bool CanValidate() override;

protected:
    bool OkEnabled() const override;
};
