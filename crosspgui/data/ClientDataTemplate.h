#pragma once

#include "crosspgui/data/ClientId.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>

class TavrikResponse;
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
    // Takes the object it queued out of the decoder, waiting while the decoder
    // works on it: called before the template is deleted, because the object
    // is usually part of the derived template.
    void forgetDecoding();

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
    // A new decoding id: one counter for the whole program, never negative.
    static int makeDecodingId();

    const ClientId& client() const { return m_client; }
    int kind() const { return m_kind; }
    int mode() const { return m_mode; }
    bool isBusy() const { return busy; }
    bool isFed() const { return fed; }
    // The last refresh that ended did so with an error (the data shown are
    // those of an earlier one); false again after a successful refresh and
    // after a reset.
    bool lastRefreshFailed() const { return lastFailed; }
    // Why the last refresh failed (the appliance's error lines, or that it
    // did not answer); empty when it did not fail.
    const QString& lastError() const { return m_lastError; }
    // An answer of this template is in the decoder thread.
    bool isDecoding() const { return decoding; }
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
    // Around the swap of newly decoded data into the data the models read:
    // the models announce the change to their views inside these two.
    void publishing();
    void published();

public slots:
    virtual void objectDecoded(ThreadDecoderObject* object, int id) = 0;
    // The decoding of this template's answer failed: ends the refresh with the error.
    virtual void objectDecodingFailed(ThreadDecoderObject* object, int id, const QString& message);
    void repeatForceRefreshInfos();

protected:
    // Sends the query (or the first of a chain) and keeps its ticket. A
    // refresh that has not ended after the refresh time-out of the settings
    // (an answer lost on the way) ends with an error; the time spent in the
    // decoder thread does not count against the appliance. A time-out of 0
    // or less waits for ever.
    virtual void refresh() = 0;
    // The appliance's current connection id (-1 when it has none).
    int connectionId() const;
    // Sets decodingId and hands text to the decoder thread with object; a
    // refusal (the thread is stopping) ends the refresh with an error. The
    // template is not refreshed again until the decoder has handed the
    // object back, even when a disconnection reset it meanwhile.
    bool queueForDecoding(ThreadDecoderObject* object, const QString& text);
    // The same with the decoding id given by the template: a chain of
    // queries tells its steps apart by it.
    bool queueForDecoding(ThreadDecoderObject* object, const QString& text, int id);
    int decodingId() const { return m_decodingId; }
    // Keeps the ticket of the query just sent as the answer the refresh
    // awaits; a refused query (ticket 0) ends the refresh with an error.
    void sentQuery(quint32 ticket);
    // The check every answer handler starts with: true when answered is the
    // answer that the refresh under way awaits, which is then awaited no
    // more. Any other answer (one that comes after a disconnection or a
    // time-out ended the refresh, or another query's) is dropped.
    bool isAwaitedAnswer(quint32 answered);
    // How a refresh that a failed answer ends is announced: as a change when
    // the views must re-read what they show.
    enum class FailedAnswer { Unchanged, Changed };
    // isAwaitedAnswer, and a failed answer ends the refresh with the
    // appliance's error lines: true when the handler goes on with the answer.
    bool takeAnswer(const TavrikResponse& response, quint32 answered,
                    FailedAnswer failed = FailedAnswer::Unchanged);
    // Makes new data visible: swap runs between publishing() and published().
    void publish(const std::function<void()>& swap);

private:
    void finish(bool changed, bool dataArrived);
    void decoderDone(ThreadDecoderObject* object);
    void refreshTimedOut();

    ClientId m_client;
    bool busy = false;
    QDateTime m_lastRefresh;
    int m_mode;
    int m_decodingId = -1;
    quint32 awaited = 0;
    ThreadDecoderObject* decodingObject = nullptr;
    bool decoding = false;
    QList<ClientDataTemplate*> prerequisites;
    bool fed = false;
    bool lastFailed = false;
    QString m_lastError;
    int m_kind;
    bool paused = false;
    QTimer refreshTimer;
};
