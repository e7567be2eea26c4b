// The pre-shared key window on an emulated appliance: the keys masked until
// shown, edits sent as differences, the active VPN slot reactivated, and
// what keeps the window open.

#include "firewall/modules/Vpn/src/FPSK.h"
#include "firewall/modules/Vpn/src/VpnExports.h"
#include "firewall/modules/Vpn/src/tests/VpnEditorFixture.h"

#include "compo/ZELKeyButton.h"
#include "compo/tests/MessageBoxAnswers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vpntest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string> Rows(const TforPSK& form, int column)
{
    std::vector<std::string> texts;
    for (int i = 0; i < form.grKey->topLevelItemCount(); ++i)
        texts.push_back(form.grKey->topLevelItem(i)->text(column).toStdString());
    return texts;
}

class PSKWindowTest : public VpnEditorTest {
protected:
    std::unique_ptr<TforPSK> Open()
    {
        auto form = std::make_unique<TforPSK>(session.get());
        form->Load();
        mark = Received().size();
        return form;
    }
};

TEST_F(PSKWindowTest, KeysAreMaskedUntilShownOnRequest)
{
    Start();
    auto form = Open();
    EXPECT_EQ(form->windowTitle().toStdString(), "VPN Pre-shared key configuration");
    EXPECT_THAT(Rows(*form, TforPSK::kName), ElementsAre("lyon"));
    EXPECT_THAT(Rows(*form, TforPSK::kIdentity), ElementsAre("vpn.lyon.example"));
    EXPECT_NE(Rows(*form, TforPSK::kKeyHex)[0], "6c796f6e");
    EXPECT_TRUE(form->grKey->isColumnHidden(TforPSK::kKeyText));
    form->cbShowPassword->setChecked(true);
    EXPECT_THAT(Rows(*form, TforPSK::kKeyHex), ElementsAre("6c796f6e"));
    EXPECT_THAT(Rows(*form, TforPSK::kKeyText), ElementsAre("lyon"));
    EXPECT_FALSE(form->grKey->isColumnHidden(TforPSK::kKeyText));
    if (const char* folder = std::getenv("VPN_PICTURES")) {
        form->AddRow();
        QTreeWidgetItem* row = form->grKey->topLevelItem(1);
        row->setText(TforPSK::kName, "paris");
        row->setText(TforPSK::kIdentity, "vpn@paris.example");
        qobject_cast<QComboBox*>(form->grKey->itemWidget(row, TforPSK::kType))->setCurrentIndex(1);
        form->cbShowPassword->setChecked(false);
        form->show();
        QApplication::processEvents();
        ASSERT_TRUE(form->grab().save(QDir(folder).filePath("vpn-pre-shared-keys.png"), "PNG"));
    }
}

TEST_F(PSKWindowTest, EditsAreSentThenTheActiveSlotIsReactivated)
{
    Start();
    EnableDebugLog();
    auto form = Open();
    form->AddRow();
    QTreeWidgetItem* row = form->grKey->topLevelItem(1);
    row->setText(TforPSK::kName, QString::fromLatin1("\xe9 peer#1"));
    EXPECT_EQ(row->text(TforPSK::kName).toStdString(), "e_peer_1");
    row->setText(TforPSK::kIdentity, "192.0.2.9");
    qobject_cast<QComboBox*>(form->grKey->itemWidget(row, TforPSK::kType))->setCurrentIndex(2);
    AnswerNextModal([](QWidget* modal) {
        auto* keyWindow = dynamic_cast<TZELKeyForm*>(modal);
        ASSERT_NE(keyWindow, nullptr);
        EXPECT_EQ(keyWindow->edKey->echoMode(), QLineEdit::Password);
        keyWindow->edKey->setText("s3cret");
        keyWindow->bOK->click();
    });
    form->EditKey(row);
    form->grKey->setCurrentItem(form->grKey->topLevelItem(0));
    form->DeleteRow();
    TMessageBoxAnswers boxes;
    form->bOKClick();
    EXPECT_THAT(boxes.texts,
                ElementsAre(QString("You must reactive your active VPN slot. Do you want to do it now ?")));
    EXPECT_THAT(Since(), ElementsAre("CONFIG KEY REMOVE type=psk name=\"lyon\"",
                                     "CONFIG KEY ADD type=psk name=\"e_peer_1\" address=\"192.0.2.9\" psk=0x733363726574",
                                     "CONFIG SLOT LIST type=vpn", "CONFIG SLOT ACTIVATE type=vpn slot=3"));
    EXPECT_EQ(form->result(), mrOk);
    EXPECT_THAT(DebugLogText(), ::testing::Not(::testing::HasSubstr("733363726574")));
}

TEST_F(PSKWindowTest, WhatTheTableMustHoldBeforeSending)
{
    Start();
    struct Case {
        const char* table;
        const char* name;
        const char* identity;
        int type;
        std::string key;
        const char* message;
    };
    const Case cases[] = {
        {"a row without a name", "", "peer.example", 0, "6b", "Invalid name !"},
        {"a wrong domain", "paris", "nodot", 0, "6b", "Wrong parameter in identity!    \nPlease correct it."},
        {"a wrong address", "paris", "192.0.2.300", 2, "6b", "Wrong parameter in identity!    \nPlease correct it."},
        {"no type", "paris", "peer.example", -1, "6b", "Wrong parameter in identity!    \nPlease correct it."},
        {"no key", "paris", "vpn@paris.example", 1, "", "You must enter a key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        auto form = Open();
        form->AddRow();
        QTreeWidgetItem* row = form->grKey->topLevelItem(1);
        row->setText(TforPSK::kName, c.name);
        row->setText(TforPSK::kIdentity, c.identity);
        qobject_cast<QComboBox*>(form->grKey->itemWidget(row, TforPSK::kType))->setCurrentIndex(c.type);
        row->setData(TforPSK::kKeyHex, Qt::UserRole, QString::fromStdString(c.key));
        TMessageBoxAnswers boxes;
        form->bOKClick();
        EXPECT_THAT(boxes.texts, ElementsAre(QString(c.message)));
        EXPECT_THAT(Since(), IsEmpty());
    }
}

TEST_F(PSKWindowTest, AnUnchangedTableClosesWithoutSending)
{
    Start();
    auto form = Open();
    form->bOKClick();
    EXPECT_EQ(form->result(), mrOk);
    EXPECT_THAT(Since(), IsEmpty());
}

} // namespace
} // namespace vpntest
