#pragma once

// Generations 1 and 2 read an answer one line at a time: the opening status
// line, the body up to ".", then the closing line; a payload in the body is
// decoded as it arrives.

#include "firewall/modules/Comm/src/Payload.h"
#include "firewall/modules/Comm/src/Protocol.h"

class TLineProtocol : public TProtocolManager {
public:
    using TProtocolManager::TProtocolManager;

protected:
    TExchangeResult WaitForResponse(TInternalPropItem& item, std::string& answer, TResponseCategory& category,
        const TSendOptions& options, TBodySink* sink) override;
    bool DownloadFile(TInternalPropItem& item, const std::string& command, const TPath& localFile, uint8_t mode,
        std::string& answer, TResponseCategory& category, bool trace) override;

private:
    // The next line (with its CR LF when it had one): in the plain state one
    // line read, in the stream state the next line of the text records. Its
    // reads end by the deadline of the answer.
    TExchangeResult ListenLine(TInternalPropItem& item, std::string& line, bool trace, uint64_t deadline);
    // Payload lines from text on, up to the line "."; a payload whose text
    // grows past limit bytes ends the session.
    bool GetDataFromHost(TInternalPropItem& item, std::string text, bool trace, TPayloadDecoder& decoder,
        uint64_t limit, uint64_t deadline);
    // A read that did not complete because the line did not come in time.
    static void TimeOutCode(TInternalPropItem& item, TExchangeResult& result);
};
