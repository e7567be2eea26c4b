#pragma once

// The intrusion-prevention deployment dialog: the source, the destinations,
// the profile whose settings go out and the options of copying the object
// base first (appliances of the older firmware take no profile and no copy).

#include "console/dialogs/FGenericDispatch.h"

class QComboBox;
class QLabel;
class QWidget;

class TforZelDispatch : public TforGenericDispatch {
    Q_OBJECT
public:
    TforZelDispatch(TProject& project, TDispatching& job, QWidget* owner = nullptr);

    QWidget* panProfile;
    QComboBox* cbProfileList;
    QGroupBox* gbObjects;
    TfrmObjectDispatchOptions* frmOptions;
    QLabel* labVersion5;

    void LoadFromJob() override;
    void SaveToJob() override;

protected:
    void SourceChanged() override;
};

// The dialog over the project's deployment job; true on OK, the job then
// holds the profile and the object options.
bool RunZelDispatchDialog(TProject& project, TDispatching& job, QWidget* parent);
