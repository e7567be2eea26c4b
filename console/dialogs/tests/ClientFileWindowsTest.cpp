#include "console/dialogs/FFirewallFileExport.h"
#include "console/dialogs/FFirewallFileImport.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "console/project/OProject.h"

#include "console/dialogs/tests/DialogTestSupport.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Answers every message box shown over the window with its default button and counts them.
class BoxAnswerer {
public:
    explicit BoxAnswerer(QWidget* window)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this, window] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == window)
                return;
            ++answered;
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->accept();
        });
        timer_.start(5);
    }
    int answered = 0;

private:
    QTimer timer_;
};

struct ClientWindows : ::testing::Test {
    void SetUp() override
    {
        DialogTestApp();
        for (const char* name : {"Paris", "Lyon"}) {
            TClient* client = project.AddClient(std::make_unique<TClient>(name));
            client->SetAddress(std::string("addr-") + name);
            client->SetLogin("admin");
            client->SetPassword("secret");
            client->SetSerial(std::string("S-") + name);
        }
    }
    TProject project;
    QTemporaryDir dir;
};

TEST_F(ClientWindows, ExportBuildsTheRowsInTheShownOrder)
{
    TforFirewallFileExport window(project.Clients());
    window.show();
    BoxAnswerer boxes(&window);
    EXPECT_EQ(window.grid->rowCount(), 2);
    EXPECT_EQ(window.grid->item(0, 3)->text(), "******");   // the password masked

    window.rbSelection->setChecked(true);
    QTest::mouseClick(window.bOK, Qt::LeftButton);
    EXPECT_TRUE(window.isVisible());   // "There are no selected clients"
    EXPECT_EQ(boxes.answered, 1);

    window.rbAllClients->setChecked(true);
    window.rbSemicolon->setChecked(true);
    window.grid->setColumnHidden(4, true);                  // Serial
    window.grid->horizontalHeader()->moveSection(1, 0);     // Address first
    QTest::mouseClick(window.bOK, Qt::LeftButton);
    EXPECT_EQ(boxes.answered, 2);   // passwords in clear: confirmed
    EXPECT_EQ(window.result(), QDialog::Accepted);
    ASSERT_EQ(window.Table.Count(), 2);
    const TZelCSVItem& row = *window.Table.GetItem(0);
    ASSERT_EQ(row.Count(), 20);
    EXPECT_EQ(row[0], "addr-Paris");
    EXPECT_EQ(row[1], "Paris");
    EXPECT_EQ(row[3], "secret");
    EXPECT_EQ(row[4], "");   // hidden: an empty field
    EXPECT_EQ(window.Table.Separator, ';');
}

TEST_F(ClientWindows, ImportPreviewsTwentyLinesAndAddsCompleteClients)
{
    const std::string file = (QStringToPath(dir.path()) / "clients.csv").Bytes();
    {
        std::ofstream out(file, std::ios::binary);
        for (int n = 0; n < 25; ++n)
            out << "fw" << n << ";10.0.0." << n << ";admin;" << (n % 5 == 0 ? "" : "pw") << "\r\n";
    }
    TProject target;
    TforFirewallFileImport window(file, target);
    ASSERT_TRUE(window.LoadPreview());
    EXPECT_EQ(window.grid->rowCount(), 20);
    EXPECT_EQ(window.gbPreview->title(), " Preview (20 lines max.) ");
    EXPECT_EQ(window.Cell(0, 0), "fw0;10.0.0.0;admin;");   // the comma chosen: one field per line
    window.rbSemicolon->setChecked(true);
    EXPECT_EQ(window.Cell(1, 1), "10.0.0.1");
    window.edOtherChar->setText("");
    QTest::keyClicks(window.edOtherChar, "a");   // letters are refused
    EXPECT_EQ(window.edOtherChar->text(), "");
    window.show();
    QTest::mouseClick(window.bOK, Qt::LeftButton);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(window.Imported(), 20);   // every fifth line has no password
    EXPECT_EQ(target.Clients().Count(), 20);
    EXPECT_FALSE(ImportClientFile((QStringToPath(dir.path()) / "missing.csv"), target));
}

// The passwords go into a file readable by its owner alone, or stay out of it.
TEST_F(ClientWindows, ExportOfPasswordsIsOwnerOnlyOrLeavesThemEmpty)
{
    struct Case {
        const char* answer;
        const char* firstLine;
        bool ownerOnly;
    };
    const Case cases[] = {
        {"&Yes", "Paris,addr-Paris,admin,secret,S-Paris,", true},
        {"&No", "Paris,addr-Paris,admin,,S-Paris,", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        TforFirewallFileExport window(project.Clients());
        window.show();
        std::string question;
        ModalScript script({[&question, &c](QWidget* box) {
            question = BoxText(box);
            ClickButton(box, c.answer);
        }});
        QTest::mouseClick(window.bOK, Qt::LeftButton);
        EXPECT_EQ(script.Done(), 1u);
        EXPECT_NE(question.find("Passwords will be saved in their plain text form"), std::string::npos) << question;
        ASSERT_EQ(window.result(), QDialog::Accepted);
        const QString file = dir.filePath(QString("clients-%1.csv").arg(c.answer + 1));
        window.Table.SaveToFile(QStringToPath(file), "");
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray line = written.readLine();
        EXPECT_TRUE(line.startsWith(c.firstLine)) << line.toStdString();
        if (c.ownerOnly) {
            EXPECT_EQ(written.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                               | QFileDevice::WriteOther),
                      QFileDevice::Permissions());
        }
    }
}

} // namespace
