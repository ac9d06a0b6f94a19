#pragma once
// THE way this program writes a file. Every output goes through it: the
// exchange file, the machine (BVBS), CSV and Excel exports, PDF reports,
// bundle tags, cutting plans, the order desk's outputs, the working database
// made from its template, copies and backups. Do not open a file for
// writing any other way: QFile, QSaveFile, fopen or a library writing to a
// path of its own choosing each lose the user's file in some failure.
//
// What it promises:
// - The target holds the older file or the whole new one, never a part:
//   the new content goes to an unnamed file in the target's folder (a
//   hidden unique name where the system has no unnamed files), every write
//   and the final flush to disk are checked, and the file is renamed over
//   the target only after both succeeded. A full disk, a failing device, a
//   kill or a cancel leaves the older file as it was.
// - A new file gets the user's usual permissions; a replaced one keeps its own.
// - The program's own files (working database with its journals, the
//   templates, the patch script) are refused as a target, with a message in
//   Spanish, unless the program itself makes them (Owner::Program).
//
// How to use it:
// - Content produced as a stream: writeFile(target, [&](QIODevice& out) {
//   ...; return true; }). Return false to cancel: the older file stays.
//   Anything layered on the device (QTextStream, QPdfWriter) must be
//   flushed or destroyed before the function returns.
// - A file a library must write by path (SQLite, the workbook writer):
//   make it in a store::ScratchFolder, then copyFile() it to the target.
// - OutputFile directly when the writing spans several calls.

#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>

namespace store {

class ProgramFolder;

// What a write did. `error` is a Spanish sentence naming the file.
struct [[nodiscard]] WriteOutcome {
    bool written = false;
    bool cancelled = false;
    QString error;
};

class OutputFile {
public:
    enum class Owner {
        User,    // a file the user chose: the program's own files are refused
        Program, // one of the program's own files, made by the program itself
    };

    explicit OutputFile(const QString& target, Owner owner = Owner::User);
    ~OutputFile(); // an uncommitted file is dropped; the target stays as it was
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Starts the new content. False, with error(), when the target is
    // refused or cannot be written.
    [[nodiscard]] bool open();
    // Where the content goes; valid after open() succeeded. A failed write
    // returns -1 and fails the commit.
    QIODevice& device();
    // Puts the file in place; false, with error(), when any write, the flush
    // or the rename failed (the older file stays).
    [[nodiscard]] bool commit();
    void cancel();
    QString error() const { return error_; }
    QString target() const { return target_; }

private:
    class Sink;
    bool fail(const QString& why);
    QString target_;
    Owner owner_;
    std::unique_ptr<Sink> sink_;
    QString error_;
    bool done_ = false;
};

// Writes `target` from `write`, which returns false to cancel.
WriteOutcome writeFile(const QString& target, const std::function<bool(QIODevice& out)>& write,
                       OutputFile::Owner owner = OutputFile::Owner::User);

// Copies a finished file (made in a scratch folder, or a template) to
// `target` through the writer.
WriteOutcome copyFile(const QString& from, const QString& target,
                      OutputFile::Owner owner = OutputFile::Owner::User);

// Marks the files of a program folder as the program's own. Every
// store::ProgramFolder does so when it is made.
void protectProgramFiles(const ProgramFolder& folder);
// A Spanish sentence when `target` is one of the program's own files (by
// any name that leads to it); empty otherwise.
[[nodiscard]] QString ownFileProblem(const QString& target);

} // namespace store
