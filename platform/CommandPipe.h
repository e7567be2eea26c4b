#pragma once

#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

// A started command whose standard output is read through a pipe.
class CommandPipe {
public:
    // Runs a fixed command line through /bin/sh. Never build such a line from
    // outside input: use openArgs for that.
    static std::unique_ptr<CommandPipe> openShell(const std::string& commandLine);
    // Runs argv[0] (looked up on PATH when it has no '/') with the given
    // arguments, no shell between: the arguments reach the program as they are.
    static std::unique_ptr<CommandPipe> openArgs(const std::vector<std::string>& argv);

    ~CommandPipe();
    CommandPipe(const CommandPipe&) = delete;
    CommandPipe& operator=(const CommandPipe&) = delete;

    // Reads up to len bytes of the command's output: the count, 0 at its end, -1 on error.
    ssize_t read(void* buf, size_t len);
    // Closes the pipe and waits for the command: its wait status, -1 when it cannot be had.
    int close();

private:
    CommandPipe(int fd, pid_t pid) : fd_(fd), pid_(pid) {}
    static std::unique_ptr<CommandPipe> start(const std::vector<std::string>& argv);

    int fd_;
    pid_t pid_;
};

} // namespace platform
