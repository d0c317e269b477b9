/*
 * Wraps QCommandLineParser for one command. The constructor declares the given options and parses
 * the arguments. It stops at the first mistake and keeps it in error_; when there is none, files_
 * holds the positional arguments. Queries go through knows, so a name the command did not declare
 * reads as unset instead of reaching the parser.
 */
#include "command_arguments.h"

#include <algorithm>

namespace quadrel {

namespace {

// A one-letter name gets one dash and any other name two: "o" gives "-o", "output" gives
// "--output".
QString dashed(const QString& name) { return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name; }

} // namespace

CommandArguments::CommandArguments(std::initializer_list<CommandOption> options, const QStringList& arguments)
    : options_(options) {
    // With this mode, "-output" is read as the long option --output and not as the letters o, u, t
    // and so on.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const CommandOption& o : options_) {
        parser_.addOption(o.takesValue ? QCommandLineOption(o.names, QString(), QStringLiteral("value"))
                                       : QCommandLineOption(o.names));
    }
    // The parser wants the program's name first; a lone "-" is a file (standard input).
    if (!parser_.parse(QStringList{QStringLiteral("quadrel")} + arguments)) {
        // Only the first unknown name is reported. The loop below keeps the last argument that
        // matches it, cut at the first "=".
        if (!parser_.unknownOptionNames().isEmpty()) {
            const QString name = parser_.unknownOptionNames().first();
            // As typed, "--colour=red" shown as "--colour".
            QString typed = dashed(name);
            for (const QString& a : arguments) {
                if (a == QLatin1Char('-') + name || a.startsWith(QLatin1String("--") + name))
                    typed = a.section(u'=', 0, 0);
            }
            error_ = QStringLiteral("unknown option '%1'").arg(typed);
            return;
        }
        // The one other mistake the parser finds: an option without its value.
        for (const CommandOption& o : options_) {
            for (const QString& n : o.names) {
                // This matches the parser's error text against the quoted option, such as
                // "'--to'", so it depends on the way that text quotes names.
                if (o.takesValue && parser_.errorText().contains(QLatin1Char('\'') + dashed(n) + QLatin1Char('\''))) {
                    error_ = QStringLiteral("%1 needs a value").arg(dashed(n));
                    return;
                }
            }
        }
        // Any other parser mistake is passed on in the parser's own words.
        error_ = parser_.errorText();
        return;
    }
    for (const CommandOption& o : options_) {
        // A value option that is not marked repeats is refused when given twice, and named by its
        // last name: "-o a -o b" gives "--output is given twice".
        if (o.takesValue && !o.repeats && parser_.values(o.names.first()).size() > 1) {
            error_ = QStringLiteral("%1 is given twice").arg(dashed(o.names.last()));
            return;
        }
    }
    files_ = parser_.positionalArguments();
}

bool CommandArguments::knows(const QString& name) const {
    return std::any_of(options_.begin(), options_.end(), [&](const CommandOption& o) { return o.names.contains(name); });
}

QStringList CommandArguments::given() const {
    QStringList out;
    for (const CommandOption& o : options_) {
        // The option is reported by its last name, so {"o", "output"} gives "output";
        // export_command adds "--" to that name to build its keys.
        if (parser_.isSet(o.names.first()))
            out << o.names.last();
    }
    return out;
}

} // namespace quadrel
