/*
 * Declares an MDI child window that keeps no list data itself and hands each hook to its one
 * DynamicListWidget.
 */
#pragma once

#include "crosspgui/data/CustomMDIChild.h"

class DynamicListWidget;

// The dynamic address lists view (code 16): the black and white lists of
// one appliance.
class DynamicListDialog : public CustomMDIChild
{
    Q_OBJECT

public:
    static constexpr qint32 ViewType = 16;

    DynamicListDialog();

    DynamicListWidget* listWidget() const { return widget; }

protected:
    void clientChanged() override;
    void refreshData() override;
    void firstShown() override;
    void dataKindChanging(const ClientDataContainer* container, const ClientDataTemplate* dataTemplate) override;
    void dataKindChanged(const ClientDataContainer* container, const ClientDataTemplate* dataTemplate,
                         bool newData) override;

private:
    // Set in the constructor body, so the hooks rely on it without a null check; they must not run
    // earlier.
    DynamicListWidget* widget;
};
