#pragma once
// A verb of the command line ("zafro-cli VERB ..."). Each verb lives in its
// own file and registers itself with a static `Register`, so adding one
// touches no other file.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QCoreApplication;

namespace cli {

// Exit codes shared by every verb.
inline constexpr int kOk = 0;
inline constexpr int kRefused = 1; // the work was refused or failed; the reason was printed
inline constexpr int kUsage = 2;   // the command line itself was wrong

struct Verb {
    QString name;
    QString summary; // one Spanish line for the general help
    // arguments[0] is "zafro-cli VERB", the rest as typed, so a verb can hand
    // them to its own QCommandLineParser.
    std::function<int(const QStringList& arguments)> run;
    // The application object the verb runs under; empty: a QCoreApplication.
    // A verb that paints makes its own (see informe.cpp), so the rest of the
    // command line stays free of the windowing libraries.
    std::function<std::unique_ptr<QCoreApplication>(int& argc, char** argv)> application;
};

const std::vector<Verb>& verbs();

struct Register {
    Register(const QString& name, const QString& summary,
             std::function<int(const QStringList&)> run,
             std::function<std::unique_ptr<QCoreApplication>(int&, char**)> application = {});
};

} // namespace cli
