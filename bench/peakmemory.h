#pragma once
// The peak memory of a piece of work, measured in a process of its own: the
// benchmark program runs itself again with arguments that name the work
// (its main() hands them to the work before anything else); the child
// writes its own high-water mark of resident memory to a file when done.
// The parent's memory (fixtures, earlier runs) never counts: a spawned
// child's rusage would include it.

#include <QFile>
#include <QTemporaryFile>

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace bench {

// The child's side: its peak resident megabytes, as the kernel counts them.
inline void writePeakMegabytes(const char* path) {
    QFile status(QStringLiteral("/proc/self/status"));
    QFile out(QString::fromLocal8Bit(path));
    if (!status.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) return;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            out.write(
                QByteArray::number(line.mid(6).trimmed().split(' ').front().toDouble() / 1024));
}

// Peak resident megabytes of this program run with `args` and, last, the
// file for the figure; negative when it could not be run or failed.
inline double peakMegabytesOf(std::vector<std::string> args) {
    QTemporaryFile figure;
    if (!figure.open()) return -1;
    args.insert(args.begin(), "/proc/self/exe");
    args.push_back(figure.fileName().toStdString());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    bool ok = false;
    const double mb = figure.readAll().toDouble(&ok);
    return ok ? mb : -1;
}

} // namespace bench
