#include "platform/CommandPipe.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

std::unique_ptr<CommandPipe> CommandPipe::openShell(const std::string& commandLine)
{
    return start({"/bin/sh", "-c", commandLine});
}

std::unique_ptr<CommandPipe> CommandPipe::openArgs(const std::vector<std::string>& argv)
{
    if (argv.empty())
        return nullptr;
    return start(argv);
}

std::unique_ptr<CommandPipe> CommandPipe::start(const std::vector<std::string>& argv)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return nullptr;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);

    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    pid_t pid = -1;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        errno = rc;
        return nullptr;
    }
    return std::unique_ptr<CommandPipe>(new CommandPipe(fds[0], pid));
}

CommandPipe::~CommandPipe()
{
    close();
}

ssize_t CommandPipe::read(void* buf, size_t len)
{
    if (fd_ < 0)
        return -1;
    for (;;) {
        ssize_t n = ::read(fd_, buf, len);
        if (n < 0 && errno == EINTR)
            continue;
        return n;
    }
}

int CommandPipe::close()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (pid_ <= 0)
        return -1;
    int status = 0;
    pid_t r;
    do {
        r = waitpid(pid_, &status, 0);
    } while (r < 0 && errno == EINTR);
    pid_ = -1;
    return r < 0 ? -1 : status;
}

} // namespace platform
