#pragma once

#include "crosspgui/data/ClientId.h"

#include <QDateTime>
#include <QList>
#include <QObject>

class ThreadDecoderObject;

// One data kind of one appliance: when it may be refreshed, and the
// bookkeeping of a refresh from its start to endRefresh. A subclass sends
// its queries, parses or queues the answers and ends every refresh.
class ClientDataTemplate : public QObject
{
    Q_OBJECT

public:
    enum RefreshMode { Periodic = 0, OncePerConnection = 1, OnDemand = 2 };

    ClientDataTemplate(const ClientId& client, int kind, int mode);
    ~ClientDataTemplate() override;

    // The refresh rule; true when a refresh was started.
    bool tryRefresh(bool force);
    // Forgets the last refresh and tries at once; a busy template with
    // retry tries again every 200 ms until it is idle.
    bool forceRefreshInfos(bool retry);
    void endRefresh(int error, bool changed, const QString& message);
    void addPrerequisite(ClientDataTemplate* prerequisite);
    bool prerequisitesFed() const;
    void setPaused(bool paused);
    bool isPaused() const { return paused; }
    static int makeDecodingId();

    const ClientId& client() const { return m_client; }
    int kind() const { return m_kind; }
    int mode() const { return m_mode; }
    bool isBusy() const { return busy; }
    bool isFed() const { return fed; }
    const QDateTime& lastRefresh() const { return m_lastRefresh; }

    virtual void resetLastRefresh();
    // Ends any refresh without data (no dataFed) and marks the template not fed.
    virtual void reset();
    virtual bool isReady() const = 0;
    // Seconds; read from the settings at every check.
    virtual int period() const = 0;

signals:
    void dataChanging();
    void dataChanged(bool newData);
    void dataFed();

public slots:
    virtual void objectDecoded(ThreadDecoderObject* object, int id) = 0;
    // The decoding of this template's answer failed: ends the refresh with the error.
    virtual void objectDecodingFailed(ThreadDecoderObject* object, int id, const QString& message);
    void repeatForceRefreshInfos();

protected:
    // Sends the query (or the first of a chain) and keeps its ticket.
    virtual void refresh() = 0;
    // The appliance's current connection id (-1 when it has none).
    int connectionId() const;
    // Sets decodingId and hands text to the decoder thread with object; a
    // refusal (the thread is stopping) ends the refresh with an error.
    bool queueForDecoding(ThreadDecoderObject* object, const QString& text);
    int decodingId() const { return m_decodingId; }

private:
    void finish(bool changed, bool announceFed);

    ClientId m_client;
    bool busy = false;
    QDateTime m_lastRefresh;
    int m_mode;
    int m_decodingId = -1;
    QList<ClientDataTemplate*> prerequisites;
    bool fed = false;
    int m_kind;
    bool paused = false;
};
