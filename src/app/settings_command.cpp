/*
 * Runs the settings subcommand of the command line. runSettingsCommand accepts only export or
 * import as the first argument and parses the rest with CommandArguments, where only export
 * declares --force. It then requires exactly one non-empty file name and passes it to
 * exportSettings or importSettings. Every failure is reported through reportUsageError or
 * reportFailure under the "quadrel" prefix, and the returned int becomes the exit code, 0 on
 * success. An import checks the whole file before anything is applied, so a refused or failing
 * file leaves the preferences as they were.
 */
#include "settings_command.h"

#include "command_arguments.h"
#include "console_messages.h"
#include "file_access.h"
#include "settings.h"
#include "settings_backup.h"

#include <cstdio>

namespace quadrel {

namespace {

int usageError(const QString& message) { return reportUsageError("quadrel", message); }

int failure(const QString& message) { return reportFailure("quadrel", message); }

int exportSettings(const QString& path, bool force) {
    // The settings file's own path and the force flag go to outputFileProblem. Any problem it
    // names stops the export before writeSettingsBackup is reached.
    if (const QString problem = outputFileProblem(path, {settingsFilePath()}, force); !problem.isEmpty())
        return failure(problem);
    try {
        // Write problems come back as text, while a SettingsError is thrown. Both end as failure's
        // exit code.
        const QString problem = writeSettingsBackup(path);
        if (!problem.isEmpty())
            return failure(writeFailureText(path, problem));
    } catch (const SettingsError& e) {
        return failure(QString::fromStdString(e.what()));
    }
    return 0;
}

// Nothing is asked: a script that names the file has decided. The changes go
// to standard output so that it can keep a record of them.
int importSettings(const QString& path) {
    try {
        // Building the plan changes nothing; only applySettingsRestore writes. A refused plan
        // prints each reason on stderr and returns 1 with every setting untouched.
        const RestorePlan plan = planSettingsRestoreFile(path);
        if (plan.refused()) {
            std::fprintf(stderr, "quadrel: '%s' was not restored; no setting was changed:\n",
                         qUtf8Printable(displayFileName(path)));
            for (const QString& why : plan.refusals)
                std::fprintf(stderr, "  %s\n", qUtf8Printable(why));
            return 1;
        }
        applySettingsRestore(plan);
        // The changes are gathered into one buffer, one line each, and written at once.
        // writeStandardOutput's result becomes the exit code.
        QByteArray listed;
        for (const SettingChange& change : plan.changes)
            listed += describeChange(change).toUtf8() + '\n';
        return writeStandardOutput("quadrel", listed);
    } catch (const SettingsError& e) {
        // A non-empty detail is added after a colon, giving "what: detail; no setting was
        // changed".
        QString message = QString::fromStdString(e.what());
        if (!e.detail().isEmpty())
            message += QStringLiteral(": ") + e.detail();
        return failure(message + QStringLiteral("; no setting was changed"));
    }
    return 0;
}

} // namespace

QString settingsUsage() {
    return QStringLiteral(
        "  settings export OUT.reg [--force]\n"
        "                      write the stored preferences to a file, as the Backup\n"
        "                      button of the Preferences does\n"
        "  settings import IN.reg\n"
        "                      restore preferences from such a file; every value is\n"
        "                      checked first, and nothing is changed unless all are\n"
        "                      right; the changes are listed\n");
}

int runSettingsCommand(const QStringList& arguments) {
    // With no arguments, value(0) is an empty string, which matches neither word and so gives the
    // usage error.
    const QString& what = arguments.value(0);
    if (what != QLatin1String("export") && what != QLatin1String("import"))
        return usageError(QStringLiteral("settings takes export OUT.reg or import IN.reg"));
    // Only export declares the force option; import gets an empty option list.
    const CommandArguments args = what == QLatin1String("export")
                                      ? CommandArguments({{{QStringLiteral("force")}}}, arguments.mid(1))
                                      : CommandArguments({}, arguments.mid(1));
    if (!args.error().isEmpty())
        return usageError(args.error());
    const QStringList& files = args.files();
    const bool force = args.isSet(QStringLiteral("force"));
    // No file, two files, or an empty name all give the same usage error.
    if (files.size() != 1 || files[0].isEmpty())
        return usageError(QStringLiteral("settings %1 takes exactly one file").arg(what));
    return what == QLatin1String("export") ? exportSettings(files[0], force) : importSettings(files[0]);
}

} // namespace quadrel
