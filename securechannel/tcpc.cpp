/*
 * Carries TCP connections over POSIX sockets, in the clear or as sealed records, with line and
 * formatted-text helpers on top. tcpc_read and tcpc_write pick the path by pstreamOn, so the same
 * callers serve both kinds. A protected write seals records into a Batch, whose unsent bytes stay
 * on the connection and must leave before newer ones. A protected read gathers wire bytes, opens
 * one record and copies its payload out, keeping what did not fit. Failures return -1, 0 or null
 * and leave a code in the connection's error field, which the retry loops test for
 * TCPC_ERROR_EAGAIN.
 */
#include "securechannel/tcpc.h"

#include "securechannel/netaddr.h"
#include "securechannel/stime.h"

#include <openssl/crypto.h>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Must exceed kNoLineLimit: tcpc_getline_ex gives up at that count, so at least 16384 bytes are
// free when it reads.
constexpr size_t kLineRoom = 32768;
constexpr size_t kNoLineLimit = 16384;
constexpr int kAttempts = 10;
constexpr int kRetrySleepMs = 100;
// The two sizes differ by 4, as the record headers of writeMessage do: 3 bytes from version 4 on,
// 7 before.
constexpr uint32_t kOutSizeV4 = 16377;
constexpr uint32_t kOutSizeV1to3 = 16373;
// Input of the protected stream taken from the socket in one read: many
// short records, or a few long ones.
constexpr size_t kInRoom = 65536;
// Room of one wire record of the largest size: its plaintext and MAC, padded
// to the cipher's block.
constexpr size_t kWireRecordRoom = PSTREAM_MAX_RECORD + 64 + 32;

// Returns -1 so that a caller can set the error and leave in one expression.
ssize_t fail(tcpc_t* c, int error)
{
    c->error = static_cast<uint32_t>(error);
    return -1;
}

// An interrupted call counts as one that would block, so the retry loops simply repeat it. A reset
// or broken connection is reported like an orderly end of the stream.
int socketError(int e)
{
    if (e == EAGAIN || e == EWOULDBLOCK || e == EINTR)
        return TCPC_ERROR_EAGAIN;
    if (e == ECONNRESET || e == EPIPE)
        return TCPC_ERROR_EOF;
    return TCPC_ERROR_SOCKET;
}

// Having pstream settings is not enough: until the state is TCPC_STATE_PSTREAM, tcpc_read and
// tcpc_write still move clear bytes.
bool pstreamOn(const tcpc_t* c)
{
    return c->kind == TCPC_KIND_PSTREAM && c->state == TCPC_STATE_PSTREAM && c->pstream;
}

// When the flags cannot be read the answer is false, so readWire returns to its caller rather than
// looping.
bool isBlocking(int fd)
{
    int flags = fcntl(fd, F_GETFL);
    return flags >= 0 && !(flags & O_NONBLOCK);
}

// Reads the flags first because F_SETFL replaces the whole set; the other flags must survive.
int setBlocking(int fd, bool blocking)
{
    int flags = fcntl(fd, F_GETFL);
    if (flags < 0)
        return -1;
    return fcntl(fd, F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK);
}

// Small messages of the protocol go out at once instead of waiting for the
// peer's acknowledgement of the previous ones.
bool setNoDelay(int fd)
{
    int on = 1;
    return setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) == 0;
}

// shutdown ends the connection for every process sharing the socket, while close only gives up
// this descriptor. It is skipped when server is 1, the value given to listeners and to accepted
// connections. Setting the descriptor to -1 makes a second call do nothing.
void closeSocket(tcpc_t* c)
{
    if (c->socket >= 0) {
        if (c->server != 1)
            shutdown(c->socket, SHUT_RDWR);
        close(c->socket);
        c->socket = -1;
    }
}

void sleepMs(int ms)
{
    usleep(static_cast<useconds_t>(ms) * 1000);
}

// Waits up to ms for the socket to be readable (events POLLIN) or writable.
bool waitFor(int fd, short events, int ms)
{
    pollfd p{fd, events, 0};
    // An error or hang-up on the socket also counts as ready, so the next attempt runs and picks
    // up the real error. An interrupted poll looks like a time-out.
    int n = poll(&p, 1, ms);
    return n > 0;
}

// Slices of the timed operations: a tenth of the limit, at least 100 ms.
int sliceMs(int seconds)
{
    // A limit of 30 s gives slices of 3000 ms, and 1 s gives 100 ms. Without a limit the wait is
    // renewed every second.
    return seconds > 0 ? std::max(kRetrySleepMs, seconds * 100) : 1000;
}

// One attempt under a socket time-out of the whole limit, then further
// attempts whenever the socket is ready, until the limit has passed.
// The socket time-out stays set between calls: a connection's timed calls
// mostly share one limit, so the option is changed only when it differs.
template <typename Attempt>
ssize_t timed(tcpc_t* conn, int seconds, int option, short events, Attempt attempt)
{
    stime_t start;
    stime_get(&start);
    // The fields start at 0 from tcpc_new, which matches a new socket: a zero timeval means no
    // time-out. Changing the socket option elsewhere without updating them would make this
    // comparison wrong.
    int32_t& current = option == SO_RCVTIMEO ? conn->rcv_timeout : conn->snd_timeout;
    int32_t wanted = seconds > 0 ? seconds : 0;
    if (current != wanted) {
        timeval tv{wanted, 0};
        if (setsockopt(conn->socket, SOL_SOCKET, option, &tv, sizeof tv) != 0)
            return fail(conn, TCPC_ERROR_SOCKET);
        current = wanted;
    }
    ssize_t n = attempt();
    while (n < 0 && conn->error == TCPC_ERROR_EAGAIN) {
        // The time is checked after an attempt has failed, so even an attempt that used up the
        // whole limit can still succeed. With seconds at 0 or below the loop runs until a result
        // or another error.
        if (seconds > 0 && stime_is_timeout(start, seconds, 0) == 1)
            return fail(conn, TCPC_ERROR_TIMEOUT);
        // Records already taken from the socket do not make it readable again, so waiting in poll
        // could stall while input is at hand. An example is a settings record followed by a data
        // record in the same read.
        if ((events == POLLIN && tcpc_buffered(conn)) || waitFor(conn->socket, events, sliceMs(seconds)))
            n = attempt();
    }
    return n;
}

// Discards unread wire bytes too. With in_len at 0 the next protected read works out the record
// length afresh.
void dropInput(tcpc_t* c)
{
    free(c->in_rec);
    c->in_rec = nullptr;
    c->in_len = c->in_fill = c->in_pos = 0;
}

void dropOutput(tcpc_t* c)
{
    free(c->out_rec);
    c->out_rec = nullptr;
    c->out_len = c->out_sent = 0;
}

// Sends what remains of the pending wire records: its result, as a send. A
// socket that would block keeps them pending (they are sealed, their numbers
// spent); any other failure discards them.
ssize_t sendPending(tcpc_t* c)
{
    ssize_t n = tcpc_clear_write(c, c->out_rec + c->out_sent, c->out_len - c->out_sent);
    if (n < 0 && c->error == TCPC_ERROR_EAGAIN)
        return n;
    if (n <= 0) {
        dropOutput(c);
        return n;
    }
    // A partial send just moves the start: of 1000 bytes with 600 taken, the next call offers the
    // last 400. The buffer is freed once out_sent reaches out_len.
    c->out_sent += static_cast<uint32_t>(n);
    if (c->out_sent == c->out_len)
        dropOutput(c);
    return n;
}

// Completes the records left pending by an earlier call: 1 when nothing is
// pending any more, else the failure (TCPC_ERROR_EAGAIN while some remain).
ssize_t flushPending(tcpc_t* c)
{
    if (!c->out_rec)
        return 1;
    ssize_t n = sendPending(c);
    if (n <= 0)
        return n;
    // One send is tried per call. If it took only part, the caller is told to come back, because
    // new records must not overtake those sealed before them.
    return c->out_rec ? fail(c, TCPC_ERROR_EAGAIN) : 1;
}

// Records sealed one after another into one buffer and handed to the socket
// with one send, so the records of a message leave together.
class Batch {
public:
    // Owns its buffer until send hands it to the connection, hence no copying: two copies would
    // free the same memory. After send the batch is empty and can be filled again.
    explicit Batch(tcpc_t* c) : c_(c) {}
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    ~Batch() { free(buf_); }

    size_t size() const { return len_; }
    // The room the first record of a batch takes at once, so that the
    // records that follow it fill the room instead of growing it.
    void expect(size_t bytes) { expected_ = bytes; }

    // Seals one payload under the current settings after the records already
    // batched; false with the connection's error set on failure.
    bool add(const unsigned char* payload, size_t len)
    {
        // Asked anew for each record, since a block-size record added just before may have changed
        // the length.
        size_t wire = pstream_wire_length(c_->pstream);
        if (len_ + wire > room_) {
            // Doubling keeps the number of copies low when no expectation was given. The
            // expectation outlives send, so a following batch gets the same room at once.
            size_t room = std::max({len_ + wire, 2 * room_, expected_});
            auto* grown = static_cast<unsigned char*>(realloc(buf_, room));
            // On failure the old buffer stays valid in buf_, so the records sealed earlier can
            // still be sent.
            if (!grown) {
                fail(c_, TCPC_ERROR_MEMORY);
                return false;
            }
            buf_ = grown;
            room_ = room;
        }
        size_t sealed = wire;
        if (!pstream_seal_record(c_->pstream, payload, len, buf_ + len_, &sealed)) {
            fail(c_, TCPC_ERROR_PSTREAM);
            return false;
        }
        len_ += sealed;
        return true;
    }

    // Sends the batch; what the socket does not take now stays pending.
    // Requires that nothing is pending from before. 1 once sent or pending,
    // else the result of the send.
    ssize_t send()
    {
        if (len_ == 0)
            return 1;
        // Ownership passes to the connection here, and from now on dropOutput frees the buffer. An
        // out_rec still set at this point would be lost, which is why callers run flushPending
        // first.
        c_->out_rec = buf_;
        c_->out_len = static_cast<uint32_t>(len_);
        c_->out_sent = 0;
        buf_ = nullptr;
        len_ = room_ = 0;
        ssize_t n = sendPending(c_);
        // When the socket would block, out_rec is still set and the records will leave later, so
        // this counts as success. The connection's error then still reads TCPC_ERROR_EAGAIN
        // although the result is 1.
        return n > 0 || (n < 0 && c_->out_rec) ? 1 : n;
    }

private:
    tcpc_t* c_;
    unsigned char* buf_ = nullptr;
    size_t len_ = 0;
    size_t room_ = 0;
    size_t expected_ = 0;
};

// Wire bytes gathered before a long message is handed to the socket.
constexpr size_t kBatchBytes = 65536;

// Seals one payload and sends its record (after any pending one): the
// payload length once the record is sent or pending, else the failure.
ssize_t sendRecord(tcpc_t* c, const unsigned char* payload, size_t len)
{
    // Earlier records must be gone before this one is sealed. On failure nothing has been sealed,
    // so the caller may try the same payload again.
    ssize_t ready = flushPending(c);
    if (ready <= 0)
        return ready;
    if (!payload)
        return fail(c, TCPC_ERROR_ERROR);
    Batch batch(c);
    if (!batch.add(payload, len))
        return -1;
    ssize_t n = batch.send();
    return n <= 0 ? n : static_cast<ssize_t>(len);
}

// The block-size record asking for n payload bytes into rec: the record size it sets.
uint32_t blocksizeRecord(const tcpc_t* c, uint32_t n, unsigned char rec[3])
{
    // From version 4 on, the 8 bytes cover the 3-byte header and the 4 bytes writeMessage holds
    // back. For n = 1000 the size is 1008, which leaves room for 1008 - 3 - 4 = 1001 payload
    // bytes, so the message fits one record.
    uint32_t size = std::min<uint32_t>(n + 8, PSTREAM_MAX_RECORD);
    uint32_t block = pstream_block_size(c->pstream);
    // Rounds up to whole cipher blocks: with blocks of 16, a size of 1009 becomes 1024. A block
    // size of 0 leaves the size alone.
    if (block)
        size = (size + block - 1) / block * block;
    rec[0] = PSTREAM_REC_BLOCKSIZE;
    // High byte first: 1008 is sent as 3 and 240.
    rec[1] = static_cast<unsigned char>(size >> 8);
    rec[2] = static_cast<unsigned char>(size);
    return size;
}

// Batches the block-size record for n payload bytes and switches to its size.
bool addBlocksize(tcpc_t* c, Batch& batch, uint32_t n)
{
    unsigned char rec[3];
    uint32_t size = blocksizeRecord(c, n, rec);
    // The order matters: the record is sealed at the old size, which the peer still expects, and
    // only then does the new size apply.
    return batch.add(rec, sizeof rec) && pstream_set_record_size(c->pstream, size);
}

// Cuts the first line off the buffer as a new string, to be released with free(), without its line
// end. Null means either no complete line or no memory; only the latter sets the error. From
// "ab\r\ncd" it returns "ab" and leaves "cd" at the front with line_count 2.
char* takeLine(tcpc_t* c)
{
    auto* lf = static_cast<unsigned char*>(memchr(c->line_buf, '\n', c->line_count));
    if (!lf)
        return nullptr;
    size_t take = static_cast<size_t>(lf - c->line_buf) + 1;
    // A lone line feed gives length 0 and an empty string, not null. The check for a carriage
    // return needs at least one byte before the line feed.
    size_t textLen = take - 1;
    if (textLen > 0 && c->line_buf[textLen - 1] == '\r')
        --textLen;
    char* line = static_cast<char*>(malloc(textLen + 1));
    if (!line) {
        c->error = TCPC_ERROR_MEMORY;
        return nullptr;
    }
    memcpy(line, c->line_buf, textLen);
    line[textLen] = '\0';
    memmove(c->line_buf, c->line_buf + take, c->line_count - take);
    c->line_count -= static_cast<uint32_t>(take);
    return line;
}

// Allocated at first use and kept until tcpc_free, so connections that never read lines do not pay
// for it.
bool ensureLineBuffer(tcpc_t* c)
{
    if (!c->line_buf)
        c->line_buf = static_cast<unsigned char*>(calloc(kLineRoom, 1));
    if (!c->line_buf)
        c->error = TCPC_ERROR_MEMORY;
    return c->line_buf != nullptr;
}

// Up to ten reads into the free part of the line buffer, 100 ms apart while
// they would block: true once bytes came.
bool fillLineBuffer(tcpc_t* c)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // The buffer must have free room here: a size of 0 makes tcpc_read fail with
        // TCPC_ERROR_ERROR. The line functions check their limits before calling.
        ssize_t n = tcpc_read(c, c->line_buf + c->line_count, kLineRoom - c->line_count);
        if (n > 0) {
            c->line_count += static_cast<uint32_t>(n);
            return true;
        }
        // An end of the stream or a real error ends the tries at once; only a read that would
        // block is worth repeating, for about one second in all.
        if (n == 0 || c->error != TCPC_ERROR_EAGAIN)
            return false;
        sleepMs(kRetrySleepMs);
    }
    c->error = TCPC_ERROR_EAGAIN;
    return false;
}

// Hands out payload kept from an earlier data record.
ssize_t deliverRest(tcpc_t* c, void* buf, size_t size)
{
    // With 100 bytes kept and a buffer of 60, the first call gives 60 and the second 40. The
    // memory is then freed and the pointer cleared, so a set rest_buf always means unread payload,
    // as tcpc_buffered assumes.
    size_t n = std::min<size_t>(size, c->rest_len - c->rest_pos);
    memcpy(buf, c->rest_buf + c->rest_pos, n);
    c->rest_pos += static_cast<uint32_t>(n);
    if (c->rest_pos == c->rest_len) {
        free(c->rest_buf);
        c->rest_buf = nullptr;
        c->rest_len = c->rest_pos = 0;
    }
    return static_cast<ssize_t>(n);
}

// The wire length of the next input record: the shorter of the current and
// the peer's earlier settings while both may apply.
size_t nextWireLength(const tcpc_t* c)
{
    size_t current = pstream_wire_length(c->pstream);
    size_t previous = pstream_previous_wire_length(c->pstream);
    // Trying the shorter length first avoids waiting for bytes the peer may never send.
    // tcpc_pstream_read moves on to the longer one if the record does not open. A previous length
    // of 0 means there is just one candidate.
    return previous ? std::min(current, previous) : current;
}

// Relies on in_pos never passing in_fill; the difference is unsigned.
size_t heldInput(const tcpc_t* c)
{
    return c->in_fill - c->in_pos;
}

// Reads until the input holds the current wire record whole, each read
// taking what the socket has: true when it is complete.
bool readWire(tcpc_t* c, ssize_t& failure)
{
    while (heldInput(c) < c->in_len) {
        // Moves the held bytes to the front only when the record could not end inside the buffer.
        // With in_pos 60000 and in_len 16000 the end would be 76000, beyond 65536.
        if (c->in_pos + c->in_len > kInRoom) {
            memmove(c->in_rec, c->in_rec + c->in_pos, heldInput(c));
            c->in_fill -= c->in_pos;
            c->in_pos = 0;
        }
        ssize_t n = tcpc_clear_read(c, c->in_rec + c->in_fill, kInRoom - c->in_fill);
        // The end of the stream becomes -1 here, with TCPC_ERROR_EOF set by tcpc_clear_read. Bytes
        // gathered so far remain for a later call.
        if (n <= 0) {
            failure = -1;
            return false;
        }
        c->in_fill += static_cast<uint32_t>(n);
        // A non-blocking socket gets no second read. The part received and in_len stay on the
        // connection, so the next call continues the same record instead of starting over.
        if (heldInput(c) < c->in_len && !isBlocking(c->socket)) {
            failure = fail(c, TCPC_ERROR_EAGAIN);
            return false;
        }
    }
    return true;
}

// Acts on an opened record by its first byte: text and data go to the caller, anything else is
// offered to the settings. Here r is the record size in force when reading began, and size must be
// at least 1.
ssize_t dispatchRecord(tcpc_t* c, const unsigned char* plain, size_t r, void* buf, size_t size)
{
    int version = pstream_version(c->pstream);
    size_t header = version >= 4 ? 3 : 7;
    uint8_t type = plain[0];
    if (type == PSTREAM_REC_TEXT || type == PSTREAM_REC_TEXT_LAST) {
        // Text ends at its NUL or at the end of the record. What exceeds size - 1 is cut off and
        // not kept for the next read, unlike the payload of data records.
        size_t len = strnlen(reinterpret_cast<const char*>(plain + 1), r - 1);
        len = std::min(len, size - 1);
        memcpy(buf, plain + 1, len);
        static_cast<char*>(buf)[len] = '\0';
        if (type == PSTREAM_REC_TEXT_LAST)
            pstream_set_record_size(c->pstream, PSTREAM_DEFAULT_RECORD);
        return static_cast<ssize_t>(len);
    }
    if (type == PSTREAM_REC_DATA || type == PSTREAM_REC_DATA_LAST) {
        // The length is sent high byte first: bytes 1 and 44 mean 300.
        size_t len = (size_t{plain[1]} << 8) | plain[2];
        // Bounds the length by the record so that the copies below stay inside it. An empty
        // payload is refused too; a result of 0 would look like the end of the stream to
        // fillLineBuffer.
        if (len == 0 || len > r - header)
            return fail(c, TCPC_ERROR_PSTREAM);
        size_t now = std::min(len, size);
        memcpy(buf, plain + header, now);
        // What the caller's buffer cannot hold is kept for deliverRest, so a small buffer loses no
        // data.
        if (now < len) {
            c->rest_buf = static_cast<unsigned char*>(malloc(len - now));
            if (!c->rest_buf)
                return fail(c, TCPC_ERROR_MEMORY);
            memcpy(c->rest_buf, plain + header + now, len - now);
            c->rest_len = static_cast<uint32_t>(len - now);
            c->rest_pos = 0;
        }
        // The sender falls back to the default size after this record, and the reader must do the
        // same or it would misjudge the length of the next one.
        if (type == PSTREAM_REC_DATA_LAST)
            pstream_set_record_size(c->pstream, PSTREAM_DEFAULT_RECORD);
        return static_cast<ssize_t>(now);
    }
    // An accepted setting carries nothing for the caller, so it is reported as "try again"; timed
    // then reads the next record.
    return fail(c, pstream_setsetting(c->pstream, plain, r) ? TCPC_ERROR_EAGAIN : TCPC_ERROR_ERROR);
}

// The n bytes of one message in data records, after a block-size record when
// the message is long; fill copies the bytes out in order, one record's
// payload at a time. The result counts the bytes sealed (sent or left
// pending), which are exactly those fill handed out; -1 on failure.
template <typename Fill>
ssize_t writeMessage(tcpc_t* conn, size_t n, int end, Fill fill)
{
    conn->error = TCPC_ERROR_NO_ERROR;
    int version = pstream_version(conn->pstream);
    size_t header = version >= 4 ? 3 : 7;
    // Announcing a larger record size costs a record of its own, so it is done only for messages
    // longer than two records of the current size.
    bool grow = n > 2 * static_cast<size_t>(pstream_record_size(conn->pstream));
    ssize_t ready = flushPending(conn);
    if (ready <= 0)
        return !grow && ready < 0 && conn->error == TCPC_ERROR_EAGAIN ? 0 : -1;
    Batch batch(conn);
    // A failure to seal sends the records sealed before it, whose numbers are spent.
    auto sealFailed = [&] {
        // Sending the batch may set another error, so the cause of the failure is saved and put
        // back.
        uint32_t error = conn->error;
        batch.send();
        conn->error = error;
        return -1;
    };
    if (grow && !addBlocksize(conn, batch, static_cast<uint32_t>(std::min<size_t>(n, PSTREAM_MAX_RECORD))))
        return sealFailed();
    // Read after the possible change of size. A version 4 record of 1008 bytes carries 1008 - 3 -
    // 4 = 1001 bytes.
    size_t chunkMax = pstream_record_size(conn->pstream) - header - 4;
    // A batch holds the message's records, or those that reach the batch size.
    size_t wire = pstream_wire_length(conn->pstream);
    // Rounds up: 2500 bytes in chunks of 1001 need 3 records. With n = 0 there are none, the loop
    // is skipped and the result is 0.
    size_t records = (n + chunkMax - 1) / chunkMax;
    // A batch is sent once it reaches kBatchBytes, so it can run over by less than one record; the
    // room allows for that. The size already used by a block-size record is added.
    batch.expect(std::min(records * wire, kBatchBytes + wire) + batch.size());
    unsigned char record[PSTREAM_MAX_RECORD];
    ssize_t total = 0;
    size_t batched = 0;   // payload bytes in the batch
    for (size_t at = 0; at < n;) {
        if (batch.size() >= kBatchBytes) {
            ssize_t sent = batch.send();
            if (sent > 0) {
                // Counted before the flush, because sealed bytes will go out even if the socket
                // blocks now. The caller must continue after them and not repeat them.
                total += static_cast<ssize_t>(batched);
                batched = 0;
                sent = flushPending(conn);
            }
            // A blocked socket ends the call early with the count so far, possibly less than n,
            // and no further chunk is taken from fill.
            if (sent <= 0)
                return sent < 0 && conn->error == TCPC_ERROR_EAGAIN ? total : -1;
        }
        size_t chunk = std::min(chunkMax, n - at);
        bool last = at + chunk == n;
        // Only versions from 4 on mark the last record by its type; older ones return to the
        // default size by the block-size record after the loop.
        record[0] = last && end && version >= 4 ? PSTREAM_REC_DATA_LAST : PSTREAM_REC_DATA;
        record[1] = static_cast<unsigned char>(chunk >> 8);
        record[2] = static_cast<unsigned char>(chunk);
        // Clears the 4 extra header bytes of versions before 4; from version 4 on the length is 0
        // and nothing is written.
        memset(record + 3, 0, header - 3);
        if (!fill(record + header, chunk)) {
            fail(conn, TCPC_ERROR_ERROR);
            return sealFailed();
        }
        if (!batch.add(record, header + chunk))
            return sealFailed();
        // Done after sealing: the last record itself still has the larger size, and dispatchRecord
        // makes the same switch on the other side.
        if (record[0] == PSTREAM_REC_DATA_LAST)
            pstream_set_record_size(conn->pstream, PSTREAM_DEFAULT_RECORD);
        batched += chunk;
        at += chunk;
    }
    // blocksizeRecord adds 8, so asking for the default less 8 announces the default itself. It is
    // left out when that size is already in force.
    if (end && version < 4 && pstream_record_size(conn->pstream) != PSTREAM_DEFAULT_RECORD &&
        !addBlocksize(conn, batch, PSTREAM_DEFAULT_RECORD - 8))
        return sealFailed();
    ssize_t sent = batch.send();
    if (sent <= 0)
        return sent < 0 && conn->error == TCPC_ERROR_EAGAIN ? total : -1;
    return total + static_cast<ssize_t>(batched);
}

} // namespace

extern "C" {

int libtvtcpc_init(void)
{
    return 1;   // the POSIX socket layer needs no start-up
}

tcpc_t* tcpc_new(void)
{
    // Zeroed memory means no buffers, no error and no time-outs. Kind, server and socket need -1,
    // because 0 is a valid descriptor and server 0 marks a client.
    auto* c = static_cast<tcpc_t*>(calloc(1, sizeof(tcpc_t)));
    if (!c)
        return nullptr;
    c->kind = -1;
    c->server = -1;
    c->socket = -1;
    return c;
}

// Accepts null. Text still gathered by tcpc_putoneline and records still pending are dropped, not
// sent, so a message must be finished before this call.
void tcpc_free(tcpc_t* conn)
{
    if (!conn)
        return;
    free(conn->line_buf);
    free(conn->out_buf);
    dropInput(conn);
    dropOutput(conn);
    // Kept payload is already deciphered, so it is wiped before its memory is returned.
    if (conn->rest_buf)
        OPENSSL_cleanse(conn->rest_buf, conn->rest_len);
    free(conn->rest_buf);
    pstream_free(conn->pstream);
    closeSocket(conn);
    free(conn);
}

// Opens the socket as a listener when backlog is above 0, otherwise as a client, and returns 0 or
// -1. The connection should hold no open socket, since the descriptor is overwritten. After a
// failure the new socket is closed again.
int tcpc_init_bind(tcpc_t* conn, const tcpc_init_t* p)
{
    if (!conn || !p)
        return -1;
    conn->error = TCPC_ERROR_ERROR;
    if (p->kind != TCPC_KIND_PLAIN && p->kind != TCPC_KIND_PSTREAM)
        return -1;
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return static_cast<int>(fail(conn, TCPC_ERROR_SOCKET));
    conn->socket = fd;
    auto failed = [conn](int error) {
        closeSocket(conn);
        conn->error = static_cast<uint32_t>(error);
        return -1;
    };
    // The buffer sizes come before listen and connect because TCP settles its window scaling while
    // the connection is set up. Values of 0 or below keep the system's defaults.
    if ((p->rcvbuf > 0 && setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &p->rcvbuf, sizeof p->rcvbuf) != 0) ||
        (p->sndbuf > 0 && setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &p->sndbuf, sizeof p->sndbuf) != 0))
        return failed(TCPC_ERROR_SOCKET);
    if (p->nonblocking != 0 && p->nonblocking != 1)
        return failed(TCPC_ERROR_ERROR);
    conn->kind = p->kind;

    if (p->backlog > 0) {
        int reuse = p->reuse ? 1 : 0;
        if (setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) != 0)
            return failed(TCPC_ERROR_SOCKET);
        conn->server = 1;
        // For a listener, remote holds the local address to bind, not a peer.
        if (bind(fd, reinterpret_cast<const sockaddr*>(&p->remote), sizeof p->remote) != 0)
            return failed(TCPC_ERROR_BIND);
        if (listen(fd, p->backlog) != 0)
            return failed(TCPC_ERROR_LISTEN);
        conn->error = TCPC_ERROR_NO_ERROR;
        return 0;
    }

    conn->server = 0;
    if (!setNoDelay(fd))
        return failed(TCPC_ERROR_SOCKET);
    if (p->local && p->local->sin_family == AF_INET &&
        bind(fd, reinterpret_cast<const sockaddr*>(p->local), sizeof *p->local) != 0)
        return failed(TCPC_ERROR_BIND);
    // A connect time-out also needs a non-blocking socket: connect then returns at once and poll
    // limits the wait.
    if ((p->nonblocking || p->connect_timeout > 0) && setBlocking(fd, false) != 0)
        return failed(TCPC_ERROR_SOCKET);
    conn->peer_addr = p->remote.sin_addr.s_addr;
    conn->peer_port = p->remote.sin_port;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&p->remote), sizeof p->remote) != 0) {
        // Without a time-out, a non-blocking connect still in progress is a success here. The
        // caller learns the outcome from its later reads and writes.
        if (errno != EINPROGRESS)
            return failed(TCPC_ERROR_CONNECT);
        if (p->connect_timeout > 0) {
            pollfd pf{fd, POLLIN | POLLOUT, 0};
            if (poll(&pf, 1, p->connect_timeout * 1000) <= 0)
                return failed(TCPC_ERROR_CONNECT);
            bool readable = pf.revents & POLLIN, writable = pf.revents & POLLOUT;
            int pending = 0;
            socklen_t len = sizeof pending;
            // A socket both readable and writable may have failed, or may be connected with early
            // data waiting; SO_ERROR tells the two apart.
            if (readable && writable &&
                (getsockopt(fd, SOL_SOCKET, SO_ERROR, &pending, &len) != 0 || pending != 0))
                return failed(TCPC_ERROR_CONNECT);
            if (!readable && !writable)
                return failed(TCPC_ERROR_CONNECT);
            if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &pending, &len) == 0 && pending != 0)
                return failed(TCPC_ERROR_CONNECT);
        }
    }
    // Undoes the temporary non-blocking mode used for the time-out, unless the caller asked for
    // it.
    if (p->nonblocking != 1 && setBlocking(fd, true) != 0)
        return failed(TCPC_ERROR_SOCKET);
    conn->error = TCPC_ERROR_NO_ERROR;
    return 0;
}

// Null or "*" as host stands for any local address, mostly of use to a listener. The fields not
// set here stay 0, which means a blocking socket, no connect time-out and default buffer sizes.
int tcpc_init_ipv4(tcpc_t* conn, int kind, const char* host, uint16_t port, int backlog, int reuse)
{
    if (!conn)
        return -1;
    tcpc_init_t p{};
    p.kind = kind;
    p.remote.sin_family = AF_INET;
    p.remote.sin_port = htons(port);
    if (!host || !strcmp(host, "*")) {
        p.remote.sin_addr.s_addr = htonl(INADDR_ANY);
    } else {
        uint32_t address = net_resolve(host);
        if (address == 0 || address == INADDR_NONE) {
            conn->socket = -1;
            return static_cast<int>(fail(conn, TCPC_ERROR_ERROR));
        }
        p.remote.sin_addr.s_addr = address;
    }
    if (kind != TCPC_KIND_PLAIN && kind != TCPC_KIND_PSTREAM) {
        conn->socket = -1;
        return static_cast<int>(fail(conn, TCPC_ERROR_ERROR));
    }
    p.backlog = backlog;
    p.reuse = reuse;
    return tcpc_init_bind(conn, &p);
}

// Returns a new connection that the caller releases with tcpc_free, or null. Errors go to the
// listener, as there is no connection to hold them; TCPC_ERROR_EAGAIN means none was waiting.
tcpc_t* tcpc_accept_addr(tcpc_t* listener)
{
    if (!listener)
        return nullptr;
    listener->error = TCPC_ERROR_NO_ERROR;
    if (listener->server == 0)
        return nullptr;
    tcpc_t* c = tcpc_new();
    if (!c) {
        listener->error = TCPC_ERROR_MEMORY;
        return nullptr;
    }
    sockaddr_in peer{};
    socklen_t len = sizeof peer;
    int fd = accept(listener->socket, reinterpret_cast<sockaddr*>(&peer), &len);
    if (fd < 0) {
        listener->error = static_cast<uint32_t>(socketError(errno) == TCPC_ERROR_EAGAIN ? TCPC_ERROR_EAGAIN
                                                                                       : TCPC_ERROR_SOCKET);
        tcpc_free(c);
        return nullptr;
    }
    // Stored before the next check so that tcpc_free closes the descriptor if that check fails.
    c->socket = fd;
    if (!setNoDelay(fd)) {
        listener->error = TCPC_ERROR_SOCKET;
        tcpc_free(c);
        return nullptr;
    }
    c->state = TCPC_STATE_ACCEPTED;
    c->kind = listener->kind;
    c->server = 1;
    if (peer.sin_family == AF_INET) {
        c->peer_addr = peer.sin_addr.s_addr;
        c->peer_port = peer.sin_port;
    }
    return c;
}

// A plain recv that sets the error on an end or failure but does not clear it on success;
// tcpc_read does that beforehand.
ssize_t tcpc_clear_read(tcpc_t* conn, void* buf, size_t size)
{
    ssize_t n = recv(conn->socket, buf, size, 0);
    if (n == 0)
        conn->error = TCPC_ERROR_EOF;
    else if (n < 0)
        conn->error = static_cast<uint32_t>(socketError(errno));
    return n;
}

ssize_t tcpc_clear_write(tcpc_t* conn, const void* data, size_t len)
{
    // Without MSG_NOSIGNAL, writing to a connection the peer has closed raises SIGPIPE, which by
    // default ends the process. With it the call fails with EPIPE, reported as TCPC_ERROR_EOF.
    ssize_t n = send(conn->socket, data, len, MSG_NOSIGNAL);
    if (n == 0)
        conn->error = TCPC_ERROR_EOF;
    else if (n < 0)
        conn->error = static_cast<uint32_t>(socketError(errno));
    return n;
}

ssize_t tcpc_read(tcpc_t* conn, void* buf, size_t size)
{
    if (!conn)
        return -1;
    // A read of size 0 is refused because recv would return 0, which reads as the end of the
    // stream.
    if (!buf || size == 0)
        return fail(conn, TCPC_ERROR_ERROR);
    conn->error = TCPC_ERROR_NO_ERROR;
    return pstreamOn(conn) ? tcpc_pstream_read(conn, buf, size) : tcpc_clear_read(conn, buf, size);
}

ssize_t tcpc_write(tcpc_t* conn, const void* data, size_t len)
{
    if (!conn)
        return -1;
    conn->error = TCPC_ERROR_NO_ERROR;
    return pstreamOn(conn) ? tcpc_pstream_write_rst(conn, data, len, 0) : tcpc_clear_write(conn, data, len);
}

// A limit of 0 or less means waiting without end. Each retry is a whole tcpc_read, so a record
// received in part is continued.
ssize_t tcpc_read_tm(tcpc_t* conn, void* buf, size_t size, int seconds)
{
    return conn ? timed(conn, seconds, SO_RCVTIMEO, POLLIN, [&] { return tcpc_read(conn, buf, size); }) : -1;
}

ssize_t tcpc_write_tm(tcpc_t* conn, const void* data, size_t len, int seconds)
{
    return conn ? timed(conn, seconds, SO_SNDTIMEO, POLLOUT, [&] { return tcpc_write(conn, data, len); }) : -1;
}

int tcpc_setblocking(tcpc_t* conn)
{
    return conn ? setBlocking(conn->socket, true) : -1;
}

int tcpc_setnonblocking(tcpc_t* conn)
{
    return conn ? setBlocking(conn->socket, false) : -1;
}

// Looks at the line buffer alone. Bytes there are handed out by the getline functions; tcpc_read
// does not return them.
int tcpc_pending(const tcpc_t* conn)
{
    return conn && conn->line_count > 0 ? 1 : 0;
}

// Tells whether a protected read has something to work on without the socket: kept payload or a
// full wire record. A record already begun is measured by its in_len, otherwise by the length
// expected next.
int tcpc_buffered(const tcpc_t* conn)
{
    if (!conn || !conn->pstream)
        return 0;
    if (conn->rest_buf)
        return 1;
    if (!conn->in_rec)
        return 0;
    return heldInput(conn) >= (conn->in_len ? conn->in_len : nextWireLength(conn)) ? 1 : 0;
}

const char* tcpc_error_tostr(const tcpc_t* conn)
{
    // Indexed by the error code, so the order must follow the TCPC_ERROR_ values; a new code needs
    // its text at the same place.
    static const char* const texts[] = {
        "TCPC_ERROR_NO_ERROR", "TCPC_ERROR_ERROR",   "TCPC_ERROR_SOCKET",   "TCPC_ERROR_SSL",
        "TCPC_ERROR_BIND",     "TCPC_ERROR_CONNECT", "TCPC_ERROR_LISTEN",   "TCPC_ERROR_NOLINE",
        "TCPC_ERROR_EAGAIN",   "TCPC_ERROR_MEMORY",  "TCPC_ERROR_PSTREAM",  "TCPC_ERROR_EOF",
        "TCPC_ERROR_TIMEOUT",  "TCPC_ERROR_BAD_UTF8", "TCPC_ERROR_NEGOTIATE"};
    if (!conn || conn->error >= std::size(texts))
        return "unspecified error";
    return texts[conn->error];
}

// Returns a line already buffered, else fills the buffer once and looks again. With nowait set the
// socket is not touched. An incomplete line stays buffered and gives TCPC_ERROR_EAGAIN, so the
// caller can simply call again.
char* tcpc_getline_ex(tcpc_t* conn, int nowait)
{
    if (!conn || !ensureLineBuffer(conn))
        return nullptr;
    if (char* line = takeLine(conn))
        return line;
    // So many bytes without a line feed are not taken for a line; they are dropped so that later
    // calls can go on.
    if (conn->line_count >= kNoLineLimit) {
        conn->line_count = 0;
        fail(conn, TCPC_ERROR_NOLINE);
        return nullptr;
    }
    if (nowait) {
        fail(conn, TCPC_ERROR_EAGAIN);
        return nullptr;
    }
    if (!fillLineBuffer(conn))
        return nullptr;
    if (char* line = takeLine(conn))
        return line;
    fail(conn, TCPC_ERROR_EAGAIN);
    return nullptr;
}

char* tcpc_getline_tm(tcpc_t* conn, int seconds)
{
    if (!conn)
        return nullptr;
    conn->error = TCPC_ERROR_NO_ERROR;
    if (!ensureLineBuffer(conn))
        return nullptr;
    stime_t start;
    stime_get(&start);
    for (;;) {
        if (char* line = takeLine(conn))
            return line;
        // takeLine returns null for two reasons; this tells lack of memory from a line that is not
        // complete yet.
        if (conn->error == TCPC_ERROR_MEMORY)
            return nullptr;
        if (conn->line_count >= kLineRoom) {
            // A line longer than the buffer: drop it rather than stay stuck.
            conn->line_count = 0;
            fail(conn, TCPC_ERROR_NOLINE);
            return nullptr;
        }
        // poll sees only the socket, so the wait is skipped when a record is already held in
        // memory.
        if (seconds > 0 && !tcpc_buffered(conn)) {
            // The time is checked between slices, so the limit can be passed by up to one slice:
            // about 3 s for a limit of 30 s.
            while (!waitFor(conn->socket, POLLIN, sliceMs(seconds)))
                if (stime_is_timeout(start, seconds, 0) == 1) {
                    fail(conn, TCPC_ERROR_TIMEOUT);
                    return nullptr;
                }
        }
        if (!fillLineBuffer(conn) && conn->error != TCPC_ERROR_EAGAIN)
            return nullptr;
        // A line completed just as the time ran out is still delivered: the loop goes round once
        // more and takeLine returns it.
        if (seconds > 0 && stime_is_timeout(start, seconds, 0) == 1 && !memchr(conn->line_buf, '\n', conn->line_count)) {
            fail(conn, TCPC_ERROR_TIMEOUT);
            return nullptr;
        }
    }
}

// Sends the text as it is, adding no line end. Partial sends and blocked tries both use up one of
// the ten attempts, so the result can be less than the length; it is -1 if nothing went out. An
// empty text gives 0.
ssize_t tcpc_putline(tcpc_t* conn, const char* text)
{
    if (!conn || !text)
        return -1;
    size_t len = strlen(text), done = 0;
    for (int attempt = 0; attempt < kAttempts && done < len; ++attempt) {
        ssize_t n = tcpc_write(conn, text + done, len - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
        } else if (n < 0 && conn->error == TCPC_ERROR_EAGAIN) {
            sleepMs(kRetrySleepMs);
        } else {
            return -1;
        }
    }
    return done > 0 || len == 0 ? static_cast<ssize_t>(done) : -1;
}

ssize_t tcpc_vaprintf(tcpc_t* conn, const char* format, va_list args)
{
    if (!conn)
        return -1;
    if (!format)
        return fail(conn, TCPC_ERROR_ERROR);
    va_list copy;
    // Measuring uses up an argument list, so it works on a copy and leaves args for the real
    // formatting.
    va_copy(copy, args);
    int len = vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (len < 0)
        return fail(conn, TCPC_ERROR_ERROR);
    // vsnprintf's count leaves out the closing NUL, hence the extra byte.
    char* text = static_cast<char*>(malloc(static_cast<size_t>(len) + 1));
    if (!text)
        return fail(conn, TCPC_ERROR_MEMORY);
    vsnprintf(text, static_cast<size_t>(len) + 1, format, args);
    ssize_t n = tcpc_putline(conn, text);
    free(text);
    return n;
}

ssize_t tcpc_printf(tcpc_t* conn, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ssize_t n = tcpc_vaprintf(conn, format, args);
    va_end(args);
    return n;
}

// Gathers pieces of a message so that short ones share a record; end sends what is gathered and
// closes the message. Until then a piece may sit in out_buf, and the returned length means
// accepted, not sent. On an unprotected connection the text is written directly.
ssize_t tcpc_putoneline(tcpc_t* conn, const char* text, int end)
{
    if (!conn || !text)
        return -1;
    size_t len = strlen(text);
    if (!pstreamOn(conn))
        return tcpc_write(conn, text, len);
    // A message given in one piece needs no gathering and goes out without a buffer being
    // allocated.
    if (end && !conn->out_buf)
        return tcpc_pstream_write_rst(conn, text, len, 1);
    if (!conn->out_buf) {
        conn->out_size = pstream_version(conn->pstream) >= 4 ? kOutSizeV4 : kOutSizeV1to3;
        conn->out_buf = static_cast<unsigned char*>(malloc(conn->out_size));
        if (!conn->out_buf)
            return fail(conn, TCPC_ERROR_MEMORY);
        conn->out_count = 0;
    }
    size_t used = 0;
    if (conn->out_count > 0) {
        // Tops up the buffer first to keep the bytes in order. With 100 bytes held in 16377 and a
        // piece of 20000, 16277 are added, the full buffer is written and 3723 remain.
        used = std::min<size_t>(len, conn->out_size - conn->out_count);
        memcpy(conn->out_buf + conn->out_count, text, used);
        conn->out_count += static_cast<uint32_t>(used);
        if (!end && conn->out_count < conn->out_size)
            return static_cast<ssize_t>(len);
        // The message is closed here only if the whole piece fitted; otherwise the write of the
        // remainder closes it.
        ssize_t n = tcpc_pstream_write_rst(conn, conn->out_buf, conn->out_count, end && used == len);
        conn->out_count = 0;
        if (n < 0)
            return n;
    }
    const char* rest = text + used;
    size_t restLen = len - used;
    if (restLen == 0)
        return static_cast<ssize_t>(len);
    if (end) {
        ssize_t n = tcpc_pstream_write_rst(conn, rest, restLen, 1);
        return n < 0 ? n : static_cast<ssize_t>(len);
    }
    // Full buffers' worth goes out straight from the caller's text: of 40000 bytes, 32754 are
    // written and 7246 kept for the next piece.
    size_t whole = restLen / conn->out_size * conn->out_size;
    if (whole > 0) {
        ssize_t n = tcpc_pstream_write_rst(conn, rest, whole, 0);
        if (n < 0)
            return n;
    }
    memcpy(conn->out_buf, rest + whole, restLen - whole);
    conn->out_count = static_cast<uint32_t>(restLen - whole);
    return static_cast<ssize_t>(len);
}

// Prepares the settings but leaves the state alone, so traffic stays clear until the state
// changes. The new pstream is made before the old one is freed, so a failure keeps the old one in
// use. The connection owns it and frees it in tcpc_free.
int tcpc_pstream_init(tcpc_t* conn, const unsigned char* session_key, const unsigned char* salt, size_t salt_len,
                      int flag, int version)
{
    if (!conn)
        return -1;
    if (conn->kind != TCPC_KIND_PSTREAM || !session_key || !salt)
        return static_cast<int>(fail(conn, TCPC_ERROR_ERROR));
    if (version < 1 || version > 4)
        return static_cast<int>(fail(conn, TCPC_ERROR_PSTREAM));
    pstream_t* ps = pstream_new(session_key, salt, salt_len, flag, version);
    if (!ps)
        return static_cast<int>(fail(conn, TCPC_ERROR_MEMORY));
    pstream_free(conn->pstream);
    conn->pstream = ps;
    conn->error = TCPC_ERROR_NO_ERROR;
    return 0;
}

// Returns 1 or 0, not 0 or -1 like the set-up calls. tcpc_pstream_init must have come first.
int tcpc_pstream_client_negociation(tcpc_t* conn)
{
    if (!conn || conn->socket < 0 || conn->kind != TCPC_KIND_PSTREAM || !conn->pstream)
        return 0;
    unsigned char proposal[16];
    int len = pstream_proposal(proposal, sizeof proposal);
    if (len <= 0 || sendRecord(conn, proposal, static_cast<size_t>(len)) < 0)
        return 0;
    // Set only once the proposal is sent or pending; from here on tcpc_read and tcpc_write use
    // protected records.
    conn->state = TCPC_STATE_PSTREAM;
    return 1;
}

int tcpc_pstream_sendsetting(tcpc_t* conn)
{
    if (!conn || conn->socket < 0 || conn->kind != TCPC_KIND_PSTREAM || !conn->pstream)
        return 0;
    unsigned char record[32];
    int len = pstream_settings_record(record, sizeof record);
    // The record goes out under the old settings, which the peer needs to open it, and only then
    // are the new ones applied here. If sending fails, the old settings stay in force.
    bool ok = len > 0 && sendRecord(conn, record, static_cast<size_t>(len)) >= 0 &&
              pstream_accept_setting(conn->pstream, record, static_cast<size_t>(len));
    // Wiped whether or not the record was sent.
    OPENSSL_cleanse(record, sizeof record);
    return ok ? 1 : 0;
}

int tcpc_pstream_setsetting(tcpc_t* conn, const unsigned char* record, size_t len)
{
    if (!conn || conn->kind != TCPC_KIND_PSTREAM || !conn->pstream)
        return 0;
    return pstream_setsetting(conn->pstream, record, len);
}

int tcpc_pstream_send_blocksize(tcpc_t* conn, uint32_t n)
{
    if (!conn || !conn->pstream)
        return 0;
    unsigned char record[3];
    // The size is worked out once, so the value announced and the value set below agree after
    // rounding.
    uint32_t size = blocksizeRecord(conn, n, record);
    if (sendRecord(conn, record, sizeof record) < 0)
        return 0;
    return pstream_set_record_size(conn->pstream, size);
}

// Writes n bytes as one message, or as part of one when end is 0. A result below n means the
// socket blocked; the caller goes on at data plus that count, again passing end, since the message
// has not been closed.
ssize_t tcpc_pstream_write_rst(tcpc_t* conn, const void* data, size_t n, int end)
{
    if (!conn)
        return -1;
    if (conn->socket < 0 || conn->kind != TCPC_KIND_PSTREAM || !conn->pstream || !data)
        return fail(conn, TCPC_ERROR_ERROR);
    const auto* from = static_cast<const unsigned char*>(data);
    return writeMessage(conn, n, end, [&](unsigned char* out, size_t count) {
        memcpy(out, from, count);
        from += count;
        return true;
    });
}

// Like tcpc_pstream_write_rst, but the payload is produced straight into each record. Any result
// of fill other than 1 stops the message with TCPC_ERROR_ERROR, after the records sealed before it
// have been sent.
ssize_t tcpc_pstream_write_from(tcpc_t* conn, size_t n, int end, tcpc_fill_fn fill, void* ctx)
{
    if (!conn)
        return -1;
    if (conn->socket < 0 || conn->kind != TCPC_KIND_PSTREAM || !conn->pstream || !fill)
        return fail(conn, TCPC_ERROR_ERROR);
    return writeMessage(conn, n, end, [&](unsigned char* out, size_t count) { return fill(ctx, out, count) == 1; });
}

// Returns payload from at most one record per call. A settings record gives -1 with
// TCPC_ERROR_EAGAIN, and the caller should read again.
ssize_t tcpc_pstream_read(tcpc_t* conn, void* buf, size_t size)
{
    if (!conn || conn->kind != TCPC_KIND_PSTREAM || !conn->pstream)
        return -1;
    if (conn->socket < 0 || !buf || size == 0) {
        dropInput(conn);
        return fail(conn, TCPC_ERROR_ERROR);
    }
    conn->error = TCPC_ERROR_NO_ERROR;
    if (conn->rest_buf)
        return deliverRest(conn, buf, size);
    size_t longest = std::max(pstream_wire_length(conn->pstream), pstream_previous_wire_length(conn->pstream));
    if (!conn->in_rec) {
        conn->in_rec = static_cast<unsigned char*>(malloc(kInRoom));
        if (!conn->in_rec)
            return fail(conn, TCPC_ERROR_MEMORY);
        conn->in_fill = conn->in_pos = 0;
    }
    // A length other than 0 belongs to a record begun in an earlier call, which must be continued
    // with the same length.
    if (conn->in_len == 0)
        conn->in_len = static_cast<uint32_t>(nextWireLength(conn));
    // Taken before dispatchRecord runs, as handling the record may change the size.
    size_t r = pstream_record_size(conn->pstream);
    // The record is opened where it is deciphered; its payload is copied
    // once, to the caller.
    unsigned char plain[kWireRecordRoom];
    for (;;) {
        ssize_t failure = -1;
        if (!readWire(conn, failure))
            return failure;
        if (pstream_open_record_in(conn->pstream, conn->in_rec + conn->in_pos, conn->in_len, plain, sizeof plain))
            break;
        // A record of the peer's earlier settings may be the longer of the two.
        if (conn->in_len < longest) {
            conn->in_len = static_cast<uint32_t>(longest);
            continue;
        }
        dropInput(conn);
        return fail(conn, TCPC_ERROR_PSTREAM);
    }
    // The input's memory goes once no byte of it is left.
    const size_t wire = conn->in_len;
    // The record is stepped over before it is acted on, so one that is refused is not read a
    // second time.
    conn->in_pos += conn->in_len;
    conn->in_len = 0;
    if (conn->in_pos == conn->in_fill)
        dropInput(conn);
    ssize_t n = dispatchRecord(conn, plain, r, buf, size);
    // The plain text has been copied out by now, so the stack copy is wiped; in_len is already 0,
    // hence the saved length.
    OPENSSL_cleanse(plain, wire);
    return n;
}

} // extern "C"
