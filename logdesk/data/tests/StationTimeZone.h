#pragma once

// The station's time zone for the life of the object (the TZ of the
// process, which the C library and Qt read), then the one before.

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

class TStationTimeZone {
public:
    explicit TStationTimeZone(const char* zone) : had_(qEnvironmentVariableIsSet("TZ")), saved_(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TStationTimeZone()
    {
        if (had_)
            qputenv("TZ", saved_);
        else
            qunsetenv("TZ");
        tzset();
    }
    TStationTimeZone(const TStationTimeZone&) = delete;
    TStationTimeZone& operator=(const TStationTimeZone&) = delete;

private:
    bool had_;
    QByteArray saved_;
};
