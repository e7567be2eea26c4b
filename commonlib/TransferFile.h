#pragma once

#include "commonlib/FileSystemName.h"

#include <string>
#include <utility>

// A private file, of its owner alone, hidden beside fileName: a download goes there and takes the chosen name only once
// it is whole. Empty when it cannot be made.
TPath TransferFileBeside(const TPath& fileName);

// The private file of one transfer. At the transfer's end the whole file
// takes the chosen name; a failed one, or one whose answer never comes (the
// connection dropped with the command queued), is removed.
class TTransferFile {
public:
    explicit TTransferFile(TPath path) : path_(std::move(path)) {}
    ~TTransferFile() { Settle(false, {}); }
    TTransferFile(const TTransferFile&) = delete;
    TTransferFile& operator=(const TTransferFile&) = delete;

    const TPath& Path() const { return path_; }
    // Once only: true when the file arrived and now bears fileName.
    bool Settle(bool arrived, const TPath& fileName);

private:
    TPath path_;
    bool settled_ = false;
};
