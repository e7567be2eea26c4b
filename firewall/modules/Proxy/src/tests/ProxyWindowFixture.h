#pragma once

// A proxy window on an emulated appliance with the proxies of ProxyFixture,
// the objects they name and more to choose, and one antivirus engine: the
// window opened as the export opens it, object choices answered by name,
// message boxes answered and the proxy lines it sent. With PROXY_PICTURES
// set, Picture saves the window there.

#include "firewall/modules/Proxy/src/tests/ProxyFixture.h"

#include "compo/ZELObjectBtn.h"
#include "compo/tests/MessageBoxAnswers.h"
#include "firewall/modules/frames/src/frProfiles.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace proxytest {

using Lines = std::vector<std::string>;

inline const std::string kActivate = "CONFIG PROXY ACTIVATE";

// The objects the profiles name, and a few more to choose.
inline const std::string kWindowObjects = std::string(kObjects) + R"(
[host icap1]
ip=192.168.1.20
[host icap2]
ip=192.168.1.21
[host filter-box]
ip=192.168.1.30
[host pop.example.net]
ip=192.168.2.110
[host mail.example.org]
ip=192.168.2.111
[host pop-relay]
ip=192.168.2.1
[host ftp.example.net]
ip=192.168.3.21
[host mirror.example.net]
ip=192.168.3.22
[host ftp2.example.net]
ip=192.168.3.23
[service https]
port=443
proto=tcp
[service icap]
port=1344
proto=tcp
[service pop3]
port=110
proto=tcp
[host relay]
ip=192.168.2.25
[service smtp]
port=25
proto=tcp
[host mx1.example.net]
ip=192.168.2.31
[host mx2.example.net]
ip=192.168.2.32
)";

inline std::string Engines(bool on)
{
    return std::string("[antivirus]\nselected=0\n[engine 0]\nName=ClamAV\nVersion=0.103\nState=") + (on ? "on" : "off")
        + "\n";
}

// The openings every protocol window is tried at: versions 7 and 6 with
// every right, and version 7 without the modify right.
struct TOpening {
    int version;
    std::vector<std::string> rights;
    bool modify;
};
inline const TOpening kOpenings[] = { { 7, {}, true }, { 6, {}, true }, { 7, { "base", "other" }, false } };

template <class Form>
class ProxyWindowTest : public sessiontest::ApplianceSessionTest {
public:
    // rights: those of the login (none: every right); refused: command words refused.
    void Start(int version = 7, std::vector<std::string> rights = {}, bool engineOn = true,
        const std::string& refused = {}, const std::string& area = kProxy)
    {
        TestApp();
        form.reset();
        session.reset();
        list.reset();
        emulator.reset();
        proxy = area;
        if (!refused.empty())
            proxy += "[refuse]\nwords=" + refused + "\n";
        engines = Engines(engineOn);
        StartApplianceWithAreas(version,
            { { "proxy.txt", proxy.c_str() }, { "objects.txt", kWindowObjects.c_str() },
                { "antivirus.txt", engines.c_str() } },
            [&](appliance::Config& c) {
                if (!rights.empty())
                    c.users = { appliance::User("admin", "admin", rights) };
            });
        ASSERT_TRUE(session->GetObjectList().LoadAll(true));
        Open();
    }
    // A new window on the same appliance.
    void Open()
    {
        form.reset();
        form = std::make_unique<Form>(session.get(), nullptr);
        form->Objects().SelectObjects = [this](TFWObjectV2Select& request) {
            requests.push_back(request);
            if (choice.empty())
                return false;
            request.Objects.clear();
            for (const std::string& name : choice)
                request.Objects.push_back(Object(name));
            return true;
        };
        Prepare(*form);
        ASSERT_TRUE(form->Initialize()) << Trace();
        form->show();
        Settle();
        mark = Received().size();
    }
    void TearDown() override
    {
        form.reset();
        ApplianceSessionTest::TearDown();
    }
    static void Settle() { sessiontest::RunEvents(30); }
    void Picture(const std::string& name)
    {
        if (const char* folder = std::getenv("PROXY_PICTURES")) {
            Settle();
            ASSERT_TRUE(form->grab().save(QDir(folder).filePath(QString::fromStdString(name)), "PNG"));
        }
    }
    // Every rubric's page saved as "<prefix>-<rubric>.png".
    void Pictures(const std::string& prefix, int rubrics)
    {
        for (int rubric = 0; rubric < rubrics; ++rubric) {
            form->SelectRubric(rubric);
            Picture(prefix + "-" + std::to_string(rubric) + ".png");
        }
    }
    TFWObjectV2* Object(const std::string& name) const { return session->GetObjectList().FindObjectAnyKind(name); }
    // The proxy lines since the mark; the mark moves.
    Lines Sent()
    {
        Lines lines;
        for (const std::string& line : ReceivedSince(mark))
            if (line.rfind("CONFIG PROXY", 0) == 0 || line.rfind("CONFIG UPLOAD", 0) == 0)
                lines.push_back(line);
        return lines;
    }
    std::vector<QString> PressOK(bool yes = true)
    {
        TMessageBoxAnswers answers(yes);
        form->bOK->click();
        Settle();
        return answers.texts;
    }
    std::vector<QString> ShowProfile(int index)
    {
        TMessageBoxAnswers answers;
        form->fraProfiles->cbProfiles->setCurrentIndex(index);
        Settle();
        return answers.texts;
    }
    // An input box that answers the texts of typed in turn (none left: cancelled).
    std::function<bool(std::string&)> Typed()
    {
        return [this](std::string& text) {
            if (typed.empty())
                return false;
            text = typed.front();
            typed.erase(typed.begin());
            return true;
        };
    }
    void Choose(TZELObjectBtn* button, const std::string& name)
    {
        choice = { name };
        button->Click();
        choice.clear();
    }

    std::string proxy;
    std::string engines;
    std::unique_ptr<Form> form;
    std::vector<TFWObjectV2Select> requests;
    std::vector<std::string> choice;
    std::vector<std::string> typed;
    size_t mark = 0;

protected:
    virtual void Prepare(Form&) {}
};

} // namespace proxytest
