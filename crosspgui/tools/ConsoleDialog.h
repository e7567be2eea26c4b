#pragma once

#include "crosspgui/data/CustomMDIChild.h"

class ConsoleWidget;

// The command console: raw command lines typed to one appliance, its answers
// shown like a terminal.
class ConsoleDialog : public CustomMDIChild {
    Q_OBJECT
public:
    static constexpr qint32 ViewType = 261;

    ConsoleDialog();

    ConsoleWidget* consoleWidget() const { return widget; }

protected:
    void clientChanged() override;
    void focused() override;

private:
    ConsoleWidget* widget;
};
