#pragma once

#include "commonlib/FileSystemName.h"

#include <string>
#include <utility>

// A private file, of its owner alone, hidden beside fileName: a download goes there and takes the chosen name only once
// it is whole. Empty when it cannot be made.
std::string TransferFileBeside(const TPath& fileName);

// The private file of one transfer. At the transfer's end the whole file
// takes the chosen name; a failed one, or one whose answer never comes (the
// connection dropped with the command queued), is removed.
class TTransferFile {
public:
    explicit TTransferFile(std::string path) : path_(std::move(path)) {}
    ~TTransferFile() { Settle(false, {}); }
    TTransferFile(const TTransferFile&) = delete;
    TTransferFile& operator=(const TTransferFile&) = delete;

    const std::string& Path() const { return path_; }
    // Once only: true when the file arrived and now bears fileName.
    bool Settle(bool arrived, const TPath& fileName);

private:
    std::string path_;
    bool settled_ = false;
};
