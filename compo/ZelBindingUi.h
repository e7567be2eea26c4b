#pragma once

// The component library's answer to what the module bindings ask of the user
// interface: the screen cursor, enabling the calling control, the screen and
// hint window class handed to the modules, and the program's translation
// repository.

#include "firewall/modules/src/BindingUi.h"

class TZelBindingUi : public IBindingUi {
public:
    TScreenCursor Cursor() const override { return cursor_; }
    void SetCursor(TScreenCursor cursor) override;
    void SetControlEnabled(QObject* control, bool enabled) override;
    QObject* Screen() const override;
    const QMetaObject* HintWindowClass() const override;
    TTranslatorRepository* Repository() const override { return repository_; }

    // The repository exists only once the resources are made, after the install.
    void SetRepository(TTranslatorRepository* repository) { repository_ = repository; }

private:
    TTranslatorRepository* repository_ = nullptr;
    TScreenCursor cursor_ = TScreenCursor::Default;
};

// Called once by a program at start, after its application object exists:
// from then on the bindings use this library's implementation.
TZelBindingUi& InstallZelBindingUi();
