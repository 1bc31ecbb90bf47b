#pragma once

// Faults a test sets up around opening a file: the descriptors the process holds, every
// descriptor taken, and a file read by a user without root's right to open anything.
#include <QByteArray>
#include <QDir>
#include <QList>
#include <QString>

#include <cerrno>
#include <functional>
#include <optional>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// The number of file descriptors the process holds open: files, folders, pipes, sockets, devices.
inline int openDescriptorCount()
{
    using namespace Qt::Literals::StringLiterals;
    return int(QDir(u"/proc/self/fd"_s)
                   .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)
                   .size());
}

// The process's limit of open files lowered and every descriptor below it taken, for as long as
// this object lives: the next open fails with EMFILE.
class AllDescriptorsTaken {
public:
    AllDescriptorsTaken()
    {
        getrlimit(RLIMIT_NOFILE, &saved);
        rlimit tight = saved;
        tight.rlim_cur = rlim_t(openDescriptorCount() + 8);
        setrlimit(RLIMIT_NOFILE, &tight);
        for (int fd = dup(0); fd >= 0; fd = dup(0))
            fillers << fd;
    }
    ~AllDescriptorsTaken()
    {
        for (const int fd : std::as_const(fillers))
            ::close(fd);
        setrlimit(RLIMIT_NOFILE, &saved);
    }
    AllDescriptorsTaken(const AllDescriptorsTaken &) = delete;
    AllDescriptorsTaken &operator=(const AllDescriptorsTaken &) = delete;

    // Whether a descriptor was taken and no further one can be had.
    bool taken() const
    {
        const int fd = dup(0);
        if (fd >= 0)
            ::close(fd);
        return !fillers.isEmpty() && fd < 0 && errno == EMFILE;
    }

private:
    rlimit saved{};
    QList<int> fillers;
};

// Runs work in a child process as the unprivileged user "nobody" when the tests run as root
// (root opens any file), and returns the bytes work returned there; nothing when the child could
// not change user or failed.
inline std::optional<QByteArray> runAsNobody(const std::function<QByteArray()> &work)
{
    int channel[2];
    if (pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        ::close(channel[0]);
        if (geteuid() == 0 && setuid(65534) != 0)
            _exit(99);
        prctl(PR_SET_DUMPABLE, 1); // keeps /proc/self/fd readable after the change of user
        const QByteArray report = work();
        const bool sent = ::write(channel[1], report.constData(), size_t(report.size())) == report.size();
        _exit(sent ? 0 : 98);
    }
    ::close(channel[1]);
    QByteArray report;
    char buffer[4096];
    for (ssize_t count; (count = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, count);
    ::close(channel[0]);
    int status = -1;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return report;
}
