#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace quadrel {

// One option of a command: its names ("o", "output") and whether it takes a value.
struct CommandOption {
    QStringList names;
    bool takesValue = false;
    bool repeats = false; // may be given more than once (--words)
};

// The arguments of one command-line command, read by QCommandLineParser with
// the wording every command uses for mistakes: "unknown option '--colour'",
// "--to needs a value", "--to is given twice".
class CommandArguments {
public:
    CommandArguments(std::initializer_list<CommandOption> options, const QStringList& arguments);

    // Empty when the arguments read well, else the mistake.
    const QString& error() const { return error_; }
    // An option this command does not have is simply not set.
    bool isSet(const QString& name) const { return knows(name) && parser_.isSet(name); }
    QString value(const QString& name) const { return knows(name) ? parser_.value(name) : QString(); }
    QStringList values(const QString& name) const { return knows(name) ? parser_.values(name) : QStringList(); }
    const QStringList& files() const { return files_; }
    // The options given, by their first (long) name, in no particular order.
    QStringList given() const;

private:
    bool knows(const QString& name) const;

    QCommandLineParser parser_;
    QList<CommandOption> options_;
    QStringList files_;
    QString error_;
};

} // namespace quadrel
