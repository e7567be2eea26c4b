#pragma once

// An emulated appliance with the older antivirus engine (three update
// servers, one with credentials, and a report) and with three selectable
// engines of which the second is current.

#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/TranslationLookup.h"
#include "commonlib/TranslatorRepository.h"
#include "compo/Translator.h"

#include <QLocale>

#include <string>
#include <vector>

namespace avtest {

inline constexpr const char* kAvp = R"(
[avp]
state=on
Installed=1
Base=1
OnFailedPass=0
packed=on
Archives=off
SelfExtArchives=on
schedule=on
time=03:30:00
Frequency=weekly
day=Tue
mday=1
DateUpd=2026-12-20 03:30:00
LastUpdRes=1
GetBaselock=0
PassiveFtp=1
ProxyPswd=pr0xy
Randomize=0
viruscode=550
virusmsg=Virus found
MailAdvisory=A virus was removed
report=Update started 2026-12-20 03:30:00
report=Virus database updated
[server Main]
proto=HTTP
host=updates.example.net
path=/av
port=http
user=
Pswd=
[server Mirror]
proto=FTP
host=mirror.example.net
path=/pub/av
port=ftp
user=bob
Pswd=s3cr3t
[server Backup]
proto=HTTPS
host=backup.example.net
path=/av
port=https
user=
Pswd=
)";

inline constexpr const char* kEngines = R"(
[antivirus]
selected=1
[engine 0]
Name=ClamAV
Version=0.103
State=on
OnFailedPass=off
Date=2026-12-26 04:00:00
ScanArchives=on
ScanArchives_capa=1
ScanOLE=off
ScanOLE_capa=1
ScanPacked=on
ScanPacked_capa=0
BlockEncrypted=off
BlockEncrypted_capa=1
BlockUnsupported=off
BlockUnsupported_capa=0
HttpState=on
HttpAV=clamav
[engine 1]
Name=KASPERSKY
Version=8.0
State=on
OnFailedPass=on
Date=2026-12-27 01:00:00
ScanArchives=on
ScanArchives_capa=1
ScanOLE=on
ScanOLE_capa=1
ScanPacked=on
ScanPacked_capa=1
BlockEncrypted=on
BlockEncrypted_capa=1
BlockUnsupported=off
BlockUnsupported_capa=1
HttpState=on
SmtpState=on
HttpAV=kaspersky
SmtpAV=kaspersky
[engine 2]
Name=OtherScan
Version=1.2
State=off
[services]
SmtpVirusCode=554
SmtpVirusMsg=Virus detected
Pop3MailAdvisory=Removed by the antivirus
FtpVirusCode=550
FtpVirusMsg=File infected
)";

// A second language for the windows made while it lives: pairs of lines,
// the key with its English text, then the translation.
class TTestLanguage {
public:
    explicit TTestLanguage(const char* pairs)
    {
        repository_.SaveIfModified = false;
        repository_.GetTranslations()->List->SetTextStr(pairs);
        SetApplicationRepository(&repository_);
        RebuildTranslationIndex();
    }
    ~TTestLanguage() { SetApplicationRepository(nullptr); }
    TTestLanguage(const TTestLanguage&) = delete;
    TTestLanguage& operator=(const TTestLanguage&) = delete;

private:
    TTranslatorRepository repository_;
};

// The user's locale while a test lives (the windows show dates in its forms).
class TUserLocale {
public:
    explicit TUserLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~TUserLocale() { QLocale::setDefault(before_); }

private:
    QLocale before_;
};

class AntivirusTest : public sessiontest::ApplianceSessionTest {
protected:
    void StartAntivirusAppliance(int version, const char* avp = kAvp, const char* engines = kEngines)
    {
        StartApplianceWithAreas(version, {{"avp.txt", avp}, {"antivirus.txt", engines}});
        mark = Received().size();
    }
    // The antivirus lines received since the last call.
    std::vector<std::string> Sent()
    {
        std::vector<std::string> lines;
        for (const std::string& line : ReceivedSince(mark))
            if (line.rfind("CONFIG AVP", 0) == 0 || line.rfind("CONFIG ANTIVIRUS", 0) == 0)
                lines.push_back(line);
        return lines;
    }
    size_t mark = 0;
};

} // namespace avtest
