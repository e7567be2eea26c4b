#pragma once

// The user interface of the test hosts: what the program asks of it is
// written to the standard output, one line each, "host <what>".

#include "firewall/modules/src/SessionUi.h"
#include "firewall/modules/src/BindingUi.h"

#include "commonlib/TranslatorRepository.h"

#include <QCoreApplication>
#include <QObject>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

inline void Say(const std::string& line)
{
    std::printf("host %s\n", line.c_str());
    std::fflush(stdout);
}

class TSayingWaitForm : public IWaitForm {
public:
    void ShowWait(const std::optional<std::string>& text) override { Say("wait show" + (text ? " " + *text : "")); }
    void HideWait(bool force) override { Say(std::string("wait hide force=") + (force ? "1" : "0")); }
    void SetText(const std::string&) override { }
    void SetProgress(int64_t, int64_t, int64_t) override { }
    void SetProgressVisible(bool) override { }
    bool IsVisible() const override { return false; }
};

class TSayingUi : public ISessionUi, public IBindingUi {
public:
    void ShowMessage(const std::string& text, int kind, int alignment) override
    {
        Say("message kind=" + std::to_string(kind) + " alignment=" + std::to_string(alignment) + " " + text);
    }
    bool Confirm(const std::string&, int, int, const std::string&, bool) override { return false; }
    void MessageDlgHtml(const std::string&, int, int, int, bool) override { }
    std::unique_ptr<IWaitForm> CreateWaitForm(bool) override { return std::make_unique<TSayingWaitForm>(); }

    TScreenCursor Cursor() const override { return cursor_; }
    void SetCursor(TScreenCursor cursor) override
    {
        cursor_ = cursor;
        Say(cursor == TScreenCursor::HourGlass ? "cursor hourglass" : "cursor default");
    }
    void SetControlEnabled(QObject* control, bool enabled) override
    {
        Say("control " + control->objectName().toStdString() + " enabled=" + (enabled ? "1" : "0"));
    }
    QObject* Screen() const override { return &screen_; }
    const QMetaObject* HintWindowClass() const override { return &QObject::staticMetaObject; }
    TTranslatorRepository* Repository() const override { return repository; }

    TTranslatorRepository* repository = nullptr;

private:
    TScreenCursor cursor_ = TScreenCursor::Default;
    mutable QObject screen_;
};

// Runs a test host: the application object and the saying user interface,
// with a translation repository, installed for the sessions and the
// bindings while run(ui) runs; its result is the exit code.
template <typename Run>
int RunSayingHost(int argc, char** argv, Run run)
{
    QCoreApplication application(argc, argv);
    TSayingUi ui;
    TTranslatorRepository repository;
    ui.repository = &repository;
    SetSessionUi(&ui);
    SetBindingUi(&ui);
    const int code = run(ui);
    SetBindingUi(nullptr);
    SetSessionUi(nullptr);
    return code;
}
