// The parameters editor of global mode as the flat view opens it, against an
// emulated appliance: OK refuses an address that is none and, once the
// address is mended, collects the new appliance; a collection that fails
// keeps the window open, and Cancel then puts back what the appliance had.

#include "console/views/FFlatView.h"
#include "console/views/USelectionActions.h"

#include "console/dialogs/FMultiParameters.h"
#include "console/dialogs/tests/DialogTestSupport.h"
#include "console/project/OConfig.h"
#include "console/project/OObjects.h"
#include "console/project/OProject.h"
#include "console/shell/FBeginChoice.h"
#include "console/shell/FMain.h"
#include "console/project/OAppParams.h"
#include "console/shell/OViewContext.h"
#include "console/shell/tests/ShellTestApp.h"

#include "compo/ZelSessionUi.h"
#include "firewall/modules/src/OConnectClient.h"
#include "firewall/modules/src/OSessionPool.h"
#include "firewall/modules/src/SessionUi.h"
#include "tests/appliance/ApplianceFarm.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class ParametersCollection : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        TranslateCommonConsts();
        InstallZelSessionUi();
        RegisterFlatView();
        InstallSelectionActions();
        std::string error;
        emulator = farm.add(0, [](appliance::Config& config) { config.commandVersion = 7; }, &error);
        ASSERT_NE(emulator, nullptr) << error;
        pool = std::make_unique<TSessionList>(&threads);
        main = std::make_unique<TforMain>(true);
        main->InstallSessionCallbacks(threads, *pool);
        main->AskStartChoice = [](const TPath&) { return uint8_t(bcNewProject); };
        main->AskSerial = [](const std::string&, bool) { return true; };   // a serial first seen is recorded
        config.FullApplicationMode = true;
        params.Validate(config, "/default.ckp");
        ASSERT_TRUE(main->FirstActivation(params, config, nullptr));
        main->DisplayView(vtFlat, true);
        flat = qobject_cast<TforFlatView*>(main->Views().FindViewForm(vtFlat));
        ASSERT_NE(flat, nullptr);
    }
    void TearDown() override
    {
        main.reset();
        pool->Cleanup(nullptr);
        pool->Clear();
        threads.AbortAll();
        SetSessionUi(nullptr);
        TforMain::RegisterViewWindow(vtFlat, {});
        ClientCommands() = {};
    }

    // The "Get infos" window once its run has ended, closed with OK or "Close".
    static std::function<void(QWidget*)> GetInfosEnds(bool ok = true)
    {
        return [ok](QWidget* window) {
            ASSERT_EQ(window->objectName(), "forGetInfos") << BoxText(window);
            auto* progress = window->findChild<QProgressBar*>();
            ASSERT_NE(progress, nullptr);
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return progress->maximum() > 0 && progress->value() == progress->maximum(); }, 60000));
            QTest::mouseClick(window->findChild<QPushButton*>(ok ? "bOK" : "bCancel"), Qt::LeftButton);
        };
    }
    // A message box: its text kept, then closed.
    static std::function<void(QWidget*)> Box(std::string& text)
    {
        return [&text](QWidget* box) {
            text = BoxText(box);
            CloseBox(box);
        };
    }

    appliance::ApplianceFarm farm;
    appliance::ApplianceEmulator* emulator = nullptr;
    TTCPClientList threads;
    std::unique_ptr<TSessionList> pool;
    TGlobalConfig config;
    TAppParams params;
    std::unique_ptr<TforMain> main;
    TforFlatView* flat = nullptr;
};

TEST_F(ParametersCollection, OkCollectsOnceTheAddressIsOneAndCancelAfterAFailurePutsTheApplianceBack)
{
    // "&Add": an address that is none is refused; mended, OK collects the appliance.
    std::string refusal;
    TforMultiParameters* editor = nullptr;
    {
        ModalScript steps({[&](QWidget* window) {
                               editor = qobject_cast<TforMultiParameters*>(window);
                               ASSERT_NE(editor, nullptr) << BoxText(window);
                               const TEntityFields& fields = editor->Fields[ppClient];
                               fields.edName->setText("lyon-01");
                               fields.edAddress->setText("300.1.1.1");
                               fields.edLogin->setText("admin");
                               fields.edPassword->setText("admin");
                               fields.edConfirm->setText("admin");
                               QTest::mouseClick(editor->bOK, Qt::LeftButton);
                               // The refusal box came and went; the window is still there.
                               EXPECT_TRUE(editor->isVisible());
                               fields.edAddress->setText(QString::fromStdString(emulator->address()));
                               QTest::mouseClick(editor->bOK, Qt::LeftButton);
                           },
                           Box(refusal), GetInfosEnds()});
        QTest::mouseClick(flat->bAdd, Qt::LeftButton);
        EXPECT_EQ(steps.Done(), 3u);
    }
    EXPECT_EQ(refusal, "The address 300.1.1.1 is not valid.");
    ASSERT_EQ(main->Project().Clients().Count(), 1);
    TClient* client = main->Project().Clients().GetClient(0);
    EXPECT_EQ(client->Address(), emulator->address());
    EXPECT_EQ(client->GetSerial(), appliance::ApplianceFarm::serialOf(0));
    EXPECT_FALSE(client->Attributs().GetValue("Firmware", "").empty());

    // The same appliance edited: a wrong password fails the collection at OK,
    // whose window the user closes, and the editor stays open; then OK again
    // or Cancel.
    struct Case {
        const char* name;
        bool cancel;               // else OK again without a change
        const char* password;      // the appliance's password afterwards
    };
    const Case cases[] = {
        {"Cancel puts the password back", true, "admin"},
        {"a second OK keeps what was typed", false, "wrong"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        client->SetPassword("admin");
        main->Project().SetModified(false);
        int collections = 0;
        ModalScript steps({[&](QWidget* window) {
                               auto* parameters = qobject_cast<TforMultiParameters*>(window);
                               ASSERT_NE(parameters, nullptr) << BoxText(window);
                               const TEntityFields& fields = parameters->Fields[ppClient];
                               fields.edPassword->setText("wrong");
                               fields.edConfirm->setText("wrong");
                               QTest::mouseClick(parameters->bOK, Qt::LeftButton);
                               EXPECT_TRUE(parameters->isVisible());   // the failed collection keeps it open
                               QTest::mouseClick(c.cancel ? parameters->bCancel : parameters->bOK, Qt::LeftButton);
                               EXPECT_FALSE(parameters->isVisible());
                           },
                           [&](QWidget* window) {
                               ++collections;
                               GetInfosEnds(false)(window);
                           }});
        EXPECT_EQ(ClientCommands().Configure(main->Views(), {client}), !c.cancel);
        EXPECT_EQ(steps.Done(), 2u);
        EXPECT_EQ(collections, 1);
        EXPECT_EQ(client->Password(), c.password);
        EXPECT_EQ(main->Project().Modified(), !c.cancel);
        EXPECT_EQ(client->GetSerial(), appliance::ApplianceFarm::serialOf(0));
    }
}

} // namespace
