#pragma once
// A verb of the command line ("zafro-cli VERB ..."). Each verb lives in its
// own file and registers itself with a static `Register`, so adding one
// touches no other file.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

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
};

const std::vector<Verb>& verbs();

struct Register {
    Register(const QString& name, const QString& summary,
             std::function<int(const QStringList&)> run);
};

} // namespace cli
