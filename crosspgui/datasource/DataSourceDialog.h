#pragma once

#include "crosspgui/data/CustomMDIChild.h"

class DataSourceWidget;

// The "Firewalls" window: the data-source list in an MDI child without the
// per-appliance top bar.
class DataSourceDialog : public CustomMDIChild {
    Q_OBJECT

public:
    static constexpr qint32 ViewCode = 5;

    // The one window, created on first use; the one that exists gets the focus.
    static DataSourceDialog* instance();

    DataSourceDialog();

    DataSourceWidget* widget() const { return content; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    DataSourceWidget* content = nullptr;
};
