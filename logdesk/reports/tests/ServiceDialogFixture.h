/*
 * Sets up a test program's end and a service end that talk over loopback, for tests of dialogs
 * that need an open link. SetUp() fills config_ with the documents, writes the settings and
 * creates the transfer folder, but connects nothing. A test may then change config_ and must call
 * Open(), which starts the emulator and opens the link into slot_. Link() and Received()
 * dereference what Open() creates, so they are valid only after it.
 */
#pragma once

// The dialogs of the automatic reports on a link opened to the service
// emulator, with the documents of tests/autoreport/fixtures unless a test
// sets others.

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "logdesk/reports/AutoReportOpening.h"
#include "logdesk/reports/ConnAutoReport.h"

#include "logdesk/data/LogdeskConfiguration.h"
#include "tests/autoreport/AutoReportEmulator.h"

#include "commonlib/TransConsts.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelVersion.h"
#include "compo/FNewWaitForm.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/support/RunUntil.h"

#include <memory>
#include <string>
#include <vector>

// Reads the bytes as Latin-1 and returns UTF-8, so an accented letter takes two bytes in the
// result. Trimming drops the line end and any outer blanks. A file that cannot be opened gives an
// empty list.
inline std::vector<std::string> FixtureLines(const char* name)
{
    std::vector<std::string> lines;
    QFile file(QString(AUTOREPORT_FIXTURES) + "/" + name);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        while (!file.atEnd())
            lines.push_back(QString::fromLatin1(file.readLine()).trimmed().toStdString());
    return lines;
}

// The commands the emulator received that begin with word.
inline std::vector<std::string> CommandsBeginningWith(const autoreport::AutoReportEmulator& emulator,
                                                      const std::string& word)
{
    std::vector<std::string> found;
    // rfind() with position 0 can match only at the start, so a word found further on in a command
    // does not count.
    for (const std::string& command : emulator.commands())
        if (command.rfind(word, 0) == 0)
            found.push_back(command);
    return found;
}

class ServiceDialogFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        TranslateCommonConsts();   // the lists' item counter
        TVersionInfo own;
        // The emulator gets the version of the running program, so no number has to be kept up to
        // date here.
        ReadFileVersionInfo(GetProgramFileName(), own);
        config_.major = own.Major;
        config_.minor = own.Minor;
        config_.documents.configuration = FixtureLines("AutoReportConf.ini");
        config_.documents.definitions = FixtureLines("AutoReportDef.ini");
        config_.documents.filters = FixtureLines("AutoReportFilters.ini");
        settings_.Write(TLogdeskText::SrvAutoReport, "127.0.0.1");
        settings_.WriteString(TConnAutoReport::kAccountLoginSetting, "pelmor");
        settings_.WriteString(TConnAutoReport::kAccountPasswordSetting, "pelmor");
        // The transfer folder, named with an accented letter.
        folder_ = QStringToPath(documents_.path()).Bytes() + "/rapports \xc3\xa9t\xc3\xa9/";
        diskFolder_ = folder_;
        // The bytes \xc3\xa9 are UTF-8, which is what fromStdString() expects.
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(diskFolder_)));
    }

    // Starts the emulator and opens the link; the documents are in.
    void Open()
    {
        // Built here and not in SetUp(), so that changes a test makes to config_ are taken in.
        emulator_ = std::make_unique<autoreport::AutoReportEmulator>(config_);
        std::string error;
        ASSERT_TRUE(emulator_->start(&error)) << error;
        // The port is read after start(), once the emulator is listening. On failure the first
        // collected error is printed.
        ASSERT_TRUE(OpenAutoReportLink(slot_, settings_, ui_, folder_, emulator_->port()))
            << (errors_.empty() ? "" : errors_.front());
    }

    TConnAutoReport& Link() { return *slot_.link; }

    std::vector<std::string> Received(const std::string& word) const { return CommandsBeginningWith(*emulator_, word); }

    autoreport::Config config_;
    TLogdeskConfiguration settings_;
    QTemporaryDir documents_;
    std::string folder_, diskFolder_;
    std::unique_ptr<autoreport::AutoReportEmulator> emulator_;
    TWaitObjectForm wait_{nullptr, true};
    std::vector<std::string> errors_;
    // Errors are collected instead of shown, and the second callback returns true whatever the
    // text.
    TAutoReportUi ui_{wait_, [this](const std::string& text) { errors_.push_back(text); },
                      [](const std::string&) { return true; }};
    // Declared last, so it is destroyed first: the link goes while ui_, wait_, errors_ and the
    // emulator still exist.
    TAutoReportLinkSlot slot_;
};
