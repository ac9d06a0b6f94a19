#include "store/OutputFile.h"

#include "store/ProgramFolder.h"
#include "store/bootstrap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <QStringList>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace store {

namespace {

// Big enough that a writer's many small pieces become few system calls,
// small enough to stay out of the way of memory.
constexpr qint64 kChunk = 256 * 1024;

QString cannotWrite(const QString& target, const QString& why) {
    return QStringLiteral("No se pudo escribir el archivo %1: %2").arg(target, why);
}

QString reason(const QFileDevice& file) {
    if (file.error() == QFileDevice::ResourceError)
        return QStringLiteral("no queda espacio en el disco.");
    const QString text = file.errorString().trimmed();
    return text.isEmpty() ? QStringLiteral("error de escritura.") : text;
}

// The data of a file must be on the disk before its name moves to it, or a
// power cut could leave the name on an empty file.
bool syncToDisk(int handle) {
#ifdef Q_OS_UNIX
    if (handle < 0) return true;
    if (::fsync(handle) == 0) return true;
    // Devices that have nothing to sync (pipes, some special files) say so.
    return errno == EINVAL || errno == EROFS;
#else
    Q_UNUSED(handle);
    return true;
#endif
}

// The rename itself lives in the folder: syncing the folder keeps it over a
// power cut. Failing to is not a failure of the file.
void syncFolder(const QString& target) {
#ifdef Q_OS_UNIX
    const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#else
    Q_UNUSED(target);
#endif
}

QMutex ownFoldersLock;
QStringList& ownFolders() {
    static QStringList folders;
    return folders;
}

// A folder as the system finally names it, links resolved.
QString folderName(const QString& path) {
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(path).absoluteFilePath() : canonical;
}

// The program's own files of a program folder, with the journals and logs
// SQLite keeps beside its databases.
bool isOwnName(const QString& name) {
    for (const QString& database : {kWorkingFile, kTemplateFile, kExchangeTemplate}) {
        if (name.compare(database, Qt::CaseInsensitive) == 0) return true;
        for (const char* side : {"-journal", "-wal", "-shm"})
            if (name.compare(database + QLatin1String(side), Qt::CaseInsensitive) == 0) return true;
    }
    return name.compare(kPatchFile, Qt::CaseInsensitive) == 0;
}

} // namespace

// Every byte goes through here into an unnamed (or hidden) file; a write
// that fails is remembered, so the commit refuses a file with a gap.
class OutputFile::Sink : public QIODevice {
public:
    explicit Sink(const QString& target) : file_(target) {}

    bool start() {
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
        return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    // Empty when every byte reached the disk under the target's name.
    QString finish(const QString& target) {
        if (!push()) return cannotWrite(target, failure_);
        if (file_.size() != written_)
            return cannotWrite(target, QStringLiteral("el archivo quedó incompleto."));
        if (!syncToDisk(file_.handle()))
            return cannotWrite(target, QStringLiteral("el disco no confirmó lo escrito."));
        QIODevice::close();
        if (!file_.commit()) return cannotWrite(target, reason(file_));
        syncFolder(target);
        return QString();
    }
    void drop() {
        QIODevice::close();
        // The unfinished file goes with the object.
        if (file_.isOpen()) file_.cancelWriting();
    }
    QString openProblem() const { return reason(file_); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (!failure_.isEmpty()) return -1;
        buffer_.append(data, size);
        if (buffer_.size() >= kChunk && !push()) return -1;
        return size;
    }

private:
    bool push() {
        if (!failure_.isEmpty()) return false;
        qint64 done = 0;
        while (done < buffer_.size()) {
            const qint64 n = file_.write(buffer_.constData() + done, buffer_.size() - done);
            if (n <= 0) {
                failure_ = reason(file_);
                return false;
            }
            done += n;
        }
        written_ += done;
        buffer_.clear();
        return true;
    }

    QSaveFile file_;
    QByteArray buffer_;
    qint64 written_ = 0;
    QString failure_;
};

OutputFile::OutputFile(const QString& target, Owner owner) : target_(target), owner_(owner) {}

OutputFile::~OutputFile() { cancel(); }

bool OutputFile::fail(const QString& why) {
    error_ = why;
    if (sink_) sink_->drop();
    sink_.reset();
    done_ = true;
    return false;
}

bool OutputFile::open() {
    Q_ASSERT(!sink_ && !done_);
    if (target_.trimmed().isEmpty())
        return fail(QStringLiteral("No se indicó el nombre del archivo que se debe escribir."));
    if (owner_ == Owner::User) {
        const QString own = ownFileProblem(target_);
        if (!own.isEmpty()) return fail(own);
    }
    if (QFileInfo(target_).isDir())
        return fail(cannotWrite(target_, QStringLiteral("es una carpeta.")));
    sink_ = std::make_unique<Sink>(target_);
    if (!sink_->start()) return fail(cannotWrite(target_, sink_->openProblem()));
    return true;
}

QIODevice& OutputFile::device() {
    Q_ASSERT(sink_);
    return *sink_;
}

bool OutputFile::commit() {
    Q_ASSERT(sink_ && !done_);
    const QString problem = sink_->finish(target_);
    if (!problem.isEmpty()) return fail(problem);
    sink_.reset();
    done_ = true;
    return true;
}

void OutputFile::cancel() {
    if (sink_) sink_->drop();
    sink_.reset();
    done_ = true;
}

WriteOutcome writeFile(const QString& target, const std::function<bool(QIODevice&)>& write,
                       OutputFile::Owner owner) {
    WriteOutcome outcome;
    OutputFile file(target, owner);
    if (!file.open()) {
        outcome.error = file.error();
        return outcome;
    }
    if (!write(file.device())) {
        file.cancel();
        outcome.cancelled = true;
        return outcome;
    }
    outcome.written = file.commit();
    outcome.error = file.error();
    return outcome;
}

WriteOutcome copyFile(const QString& from, const QString& target, OutputFile::Owner owner) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        WriteOutcome outcome;
        outcome.error =
            QStringLiteral("No se pudo leer el archivo %1: %2").arg(from, source.errorString());
        return outcome;
    }
    QString readProblem;
    WriteOutcome outcome = writeFile(
        target,
        [&](QIODevice& out) {
            QByteArray chunk(int(kChunk), Qt::Uninitialized);
            for (;;) {
                const qint64 n = source.read(chunk.data(), chunk.size());
                if (n == 0) return true;
                if (n < 0) {
                    readProblem = QStringLiteral("No se pudo leer el archivo %1: %2")
                                      .arg(from, source.errorString());
                    return false;
                }
                if (out.write(chunk.constData(), n) != n) return true; // the commit tells why
            }
        },
        owner);
    if (!readProblem.isEmpty()) {
        outcome.cancelled = false;
        outcome.error = readProblem;
    }
    return outcome;
}

void protectProgramFiles(const ProgramFolder& folder) {
    const QString name = folderName(folder.path());
    QMutexLocker lock(&ownFoldersLock);
    if (!ownFolders().contains(name)) ownFolders() << name;
}

QString ownFileProblem(const QString& target) {
    // Where the write would land: through a link to the file, or through a
    // folder that leads to the program folder.
    const QFileInfo info(target);
    const QFileInfo landing(info.exists() ? info.canonicalFilePath() : info.absoluteFilePath());
    if (!isOwnName(landing.fileName())) return QString();
    const QString folder = folderName(landing.absolutePath());
    QMutexLocker lock(&ownFoldersLock);
    // Compared without case: a system that ignores it reaches the same
    // file, and refusing "zafro.mdb" beside "Zafro.mdb" costs nothing.
    if (!ownFolders().contains(folder, Qt::CaseInsensitive)) return QString();
    return QStringLiteral("El archivo %1 es un archivo del programa (%2) y no se puede "
                          "reemplazar. Elija otro nombre o carpeta.")
        .arg(target, landing.fileName());
}

} // namespace store
