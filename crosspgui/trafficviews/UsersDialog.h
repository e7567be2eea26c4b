#pragma once

#include "crosspgui/data/CustomMDIChild.h"

class UsersWidget;

// The users view (code 9): for one appliance or all of them, the
// authenticated users and the administrators' sessions.
class UsersDialog : public CustomMDIChild
{
    Q_OBJECT

public:
    static constexpr qint32 ViewType = 9;

    UsersDialog();

    UsersWidget* usersWidget() const { return widget; }

protected:
    void clientChanged() override;
    void refreshData() override;
    void dataKindChanging(const ClientDataContainer* container, const ClientDataTemplate* dataTemplate) override;
    void dataKindChanged(const ClientDataContainer* container, const ClientDataTemplate* dataTemplate,
                         bool newData) override;

private:
    UsersWidget* widget;
};
