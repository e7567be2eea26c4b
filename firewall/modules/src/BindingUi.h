#pragma once

// What the module bindings ask of the user interface besides the session
// layer's message boxes: the screen cursor, enabling the control that started
// a call, the objects handed to a module's InitModule and the program's
// translation repository. The component library installs its implementation
// at start-up; without one, cursor and control calls do nothing and no
// repository, screen or hint window class is known.

class QObject;
struct QMetaObject;
class TTranslatorRepository;

enum class TScreenCursor { Default, HourGlass, Other };

class IBindingUi {
public:
    virtual ~IBindingUi() = default;
    virtual TScreenCursor Cursor() const = 0;
    virtual void SetCursor(TScreenCursor cursor) = 0;
    // control is a widget of the calling form.
    virtual void SetControlEnabled(QObject* control, bool enabled) = 0;
    virtual QObject* Screen() const = 0;
    virtual const QMetaObject* HintWindowClass() const = 0;
    // The program's translation repository.
    virtual TTranslatorRepository* Repository() const = 0;
};

// The installed implementation (not owned); none until one is installed.
IBindingUi* BindingUi();
void SetBindingUi(IBindingUi* ui);
