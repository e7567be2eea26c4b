// What a wrapper's preparation leaves behind when the export raises, and the
// shared InitModule called outside a library.

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionUi.h"
#include "firewall/modules/src/BindingUi.h"
#include "firewall/modules/src/bind/DEFGlobal.h"
#include "firewall/modules/src/bind/ModuleBinding.h"

#include "commonlib/TranslationLookup.h"

#include <QObject>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Implements both interfaces so that what the session does to its wait form and what the
// preparation does to cursor and control land in one list, in the order they happen.
class TRecordingUi : public ISessionUi, public IBindingUi {
public:
    // Writes into the list of the UI that created it, by reference, so a form must not outlive
    // that UI. The name is joined on directly and brings its own blank: "hide" + " 2" gives "hide
    // 2".
    class TForm : public IWaitForm {
    public:
        TForm(std::vector<std::string>& calls, std::string name)
            : calls_(calls)
            , name_(std::move(name))
        {
        }
        void ShowWait(const std::optional<std::string>&) override { calls_.push_back("show" + name_); }
        void HideWait(bool force) override { calls_.push_back((force ? "hide forced" : "hide") + name_); }
        void SetText(const std::string&) override { }
        void SetProgress(int64_t, int64_t, int64_t) override { }
        void SetProgressVisible(bool) override { }
        bool IsVisible() const override { return false; }

    private:
        std::vector<std::string>& calls_;
        std::string name_;
    };

    void ShowMessage(const std::string&, int, int) override { }
    bool Confirm(const std::string&, int, int, const std::string&, bool) override { return false; }
    void MessageDlgHtml(const std::string&, int, int, int, bool) override { }
    // The count is raised before the number is read: the first call sees 0 and gives an empty
    // name, the second sees 1 and gives " 2".
    std::unique_ptr<IWaitForm> CreateWaitForm(bool) override
    {
        // The first session's form has no name, the others a number.
        return std::make_unique<TForm>(calls, forms++ ? " " + std::to_string(forms) : std::string());
    }
    TScreenCursor Cursor() const override { return cursor; }
    void SetCursor(TScreenCursor value) override
    {
        cursor = value;
        // Any shape other than the hour-glass is recorded as "default".
        calls.push_back(value == TScreenCursor::HourGlass ? "hourglass" : "default");
    }
    void SetControlEnabled(QObject*, bool enabled) override { calls.push_back(enabled ? "enable" : "disable"); }
    QObject* Screen() const override { return nullptr; }
    const QMetaObject* HintWindowClass() const override { return nullptr; }
    TTranslatorRepository* Repository() const override { return nullptr; }

    TScreenCursor cursor = TScreenCursor::Default;
    std::vector<std::string> calls;
    int forms = 0;
};

// Members are destroyed in reverse order, so the UI and the client list, declared first, outlast
// the session that uses them.
class PreparationTest : public ::testing::Test {
protected:
    PreparationTest()
    {
        // The UI is set before the session is built, because the session's wait form is created
        // through it.
        SetSessionUi(&ui_);
        SetBindingUi(&ui_);
        session_ = std::make_unique<TFirewallSession>(
            &clients_, "127.0.0.1", "admin", "secret", TSessionOptions { .NoMessages = true });
        // Anything recorded while the session was built is dropped, so a test starts from an empty
        // list.
        ui_.calls.clear();
    }
    ~PreparationTest() override
    {
        // The session goes first, while the UI is still set, since its end may still hide its wait
        // form.
        session_.reset();
        SetBindingUi(nullptr);
        SetSessionUi(nullptr);
    }

    // The calls made around an export that raises.
    std::vector<std::string> AroundRaise(const TPreparation& preparation)
    {
        ui_.calls.clear();
        QObject control;
        // The prepared call lives inside the block, so the raise unwinds it and its undo steps are
        // recorded before the exception is caught. The "export" entry marks the border between
        // preparation and undoing.
        EXPECT_THROW(
            {
                TPreparedCall prepared(preparation, session_.get(), &control);
                ui_.calls.push_back("export");
                throw std::runtime_error("export failed");
            },
            std::runtime_error);
        return ui_.calls;
    }

    TRecordingUi ui_;
    TTCPClientList clients_;
    std::unique_ptr<TFirewallSession> session_;
};

} // namespace

// AroundRaise clears the calls but not the cursor, so the case after kHourGlass starts with the
// hour-glass still set and yet must end with "default": the undo does not put back the cursor it
// found. "Hide only" has no "show", as hiding is a choice of its own, and "all three" undoes its
// steps in reverse.
TEST_F(PreparationTest, UndoneOnEveryWayOutWhereTheWrapperSaysSo)
{
    struct Case {
        const char* Name;
        TPreparation Preparation;
        std::vector<std::string> Calls;
    };
    const Case cases[] = {
        { "wait form", kWaitForm, { "show", "export", "hide" } },
        { "wait form forced", kWaitFormForced, { "show", "export", "hide forced" } },
        { "control", kControl, { "disable", "export", "enable" } },
        { "hour-glass, normal return only", kHourGlass, { "hourglass", "export" } },
        { "hour-glass on every way out", kHourGlassEveryWay, { "hourglass", "export", "default" } },
        { "hour-glass left to the module", TPreparation { .HourGlass = true, .ResetCursor = false },
            { "hourglass", "export" } },
        { "hide only", TPreparation { .HideWaitForm = true, .ForceHide = true }, { "export", "hide forced" } },
        { "all three",
            TPreparation { .HourGlass = true,
                .CursorOnEveryWay = true,
                .Control = true,
                .WaitForm = true,
                .HideWaitForm = true,
                .ForceHide = true },
            { "hourglass", "disable", "show", "export", "hide forced", "enable", "default" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_THAT(AroundRaise(c.Preparation), ElementsAreArray(c.Calls));
    }
}

TEST_F(PreparationTest, WaitFormOfTheSessionTheVariableHoldsAtTheEnd)
{
    // The second session of this test, so its form records with " 2".
    TFirewallSession other(&clients_, "127.0.0.2", "admin", "secret", TSessionOptions { .NoMessages = true });
    std::vector<std::string> calls;
    TFirewallSession* variable = session_.get();
    {
        // Takes the address of the variable, not the session, so the session is looked up again
        // when the call ends.
        TPreparedCall prepared(kWaitForm, &variable, nullptr);
        // Copied while the call is still open, to show that only "show" has happened so far.
        calls = ui_.calls;
        variable = &other;
    }
    EXPECT_THAT(calls, ElementsAre("show"));
    // The form that was shown is not the one hidden: the variable points to the other session by
    // the end of the block.
    EXPECT_THAT(ui_.calls, ElementsAre("show", "hide 2"));
}

// Built with false, the library object counts as the program itself, and InitModule must then
// leave everything alone. The holder and the three true flags are passed so that adopting any of
// them would show in the checks; the current holder is compared with the one from before the call.
TEST(ModuleLibraryTest, InitModuleOutsideALibraryAdoptsNothing)
{
    TModuleLibrary program(false);
    TTranslationHolder holder;
    TTranslationHolder* before = CurrentTranslationHolder();
    program.InitModule(nullptr, &holder, nullptr, true, true, true, nullptr, nullptr, nullptr);
    EXPECT_FALSE(program.InLibrary());
    EXPECT_EQ(program.Host().Translations, nullptr);
    EXPECT_FALSE(program.LogAnalyserHost());
    EXPECT_FALSE(program.ForceGlobalConfiguration());
    EXPECT_EQ(CurrentTranslationHolder(), before);
}
