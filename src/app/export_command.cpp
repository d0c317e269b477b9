#include "export_command.h"

#include "exchange_formats.h"
#include "file_access.h"
#include "grid_statistics.h"
#include "page_composer.h"
#include "page_settings.h"
#include "pdf_writer.h"
#include "puzzle_file.h"

#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quadrel {

namespace {

struct ExportRequest {
    QString puzzlePath;
    PuzzleRecord record{};
    QHash<QString, QString> values; // option name (long form) -> value
};

struct ExportFormat {
    const char* name;
    const char* usage;   // the lines of --help
    QStringList options; // accepted options besides --to
    int (*run)(const ExportRequest&);
};

// Short forms of the options.
const QHash<QString, QString> kAliases = {{QStringLiteral("-o"), QStringLiteral("--output")}};
const QStringList kKnownOptions = {QStringLiteral("--to"), QStringLiteral("--output"), QStringLiteral("--pages"),
                                   QStringLiteral("--title"), QStringLiteral("--design")};

int usageError(const QString& message) {
    std::fprintf(stderr, "quadrel export: %s (see quadrel --help)\n", qUtf8Printable(message));
    return 2;
}

int failure(const QString& message) {
    std::fprintf(stderr, "quadrel export: %s\n", qUtf8Printable(message));
    return 1;
}

struct PageKind {
    const char* name;
    bool PageChoices::*choice;
};
constexpr PageKind kPageKinds[] = {
    {"manuscript", &PageChoices::manuscript},       {"manuscript-grid", &PageChoices::manuscriptGrid},
    {"numbered-grid", &PageChoices::numberedGrid},  {"solution-grid", &PageChoices::solutionGrid},
    {"puzzle-page", &PageChoices::puzzlePage},
};

QString pageKindNames() {
    QStringList names;
    for (const PageKind& k : kPageKinds)
        names << QLatin1String(k.name);
    return names.join(QStringLiteral(", "));
}

// The page kinds of --pages; the manuscript when absent, as the PDF window first shows.
std::optional<PageChoices> parsePages(const ExportRequest& request, QString* error) {
    PageChoices choices;
    if (!request.values.contains(QStringLiteral("--pages"))) {
        choices.manuscript = true;
        return choices;
    }
    for (const QString& item : request.values.value(QStringLiteral("--pages")).split(u',')) {
        const QString name = item.trimmed();
        const auto* kind = std::find_if(std::begin(kPageKinds), std::end(kPageKinds),
                                        [&](const PageKind& k) { return name == QLatin1String(k.name); });
        if (kind == std::end(kPageKinds)) {
            *error = QStringLiteral("unknown page kind '%1'; the kinds are %2").arg(name, pageKindNames());
            return std::nullopt;
        }
        choices.*(kind->choice) = true;
    }
    return choices;
}

// Composes with the stored settings, as the preview windows first show the pages.
int composeFor(const ExportRequest& request, PageDesign design, PageDocument* document) {
    QString error;
    const std::optional<PageChoices> pages = parsePages(request, &error);
    if (!pages)
        return usageError(error);
    PageOptions options;
    options.design = design;
    options.pages = *pages;
    options.title = request.values.value(QStringLiteral("--title"),
                                         QFileInfo(request.puzzlePath).completeBaseName());
    options.statisticsLine = statusLineText(request.record);
    try {
        *document = ComposePages(request.record, readPageSettings(design), options);
    } catch (const std::exception& e) {
        return failure(QStringLiteral("cannot read the settings: %1").arg(QString::fromStdString(e.what())));
    }
    return 0;
}

int exportPdf(const ExportRequest& request) {
    const QString output = request.values.value(QStringLiteral("--output"));
    if (output.isEmpty())
        return usageError(QStringLiteral("--to pdf needs -o OUT.pdf"));
    PageDocument document;
    if (const int code = composeFor(request, PageDesign::Pdf, &document))
        return code;
    const QString title = request.values.value(QStringLiteral("--title"),
                                               QFileInfo(request.puzzlePath).completeBaseName());
    const QString error = savePdfFile(document, output, title);
    return error.isEmpty() ? 0 : failure(error);
}

int exportPagesJson(const ExportRequest& request) {
    const QString design = request.values.value(QStringLiteral("--design"));
    if (design != QLatin1String("print") && design != QLatin1String("pdf"))
        return usageError(QStringLiteral("--to pages-json needs --design print or --design pdf"));
    PageDocument document;
    if (const int code = composeFor(request, design == QLatin1String("pdf") ? PageDesign::Pdf : PageDesign::Print,
                                    &document))
        return code;
    QByteArray json = QJsonDocument(pageDocumentJson(document)).toJson(QJsonDocument::Compact);
    json.append('\n');
    const size_t written = std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
    if (written != size_t(json.size()) || std::fflush(stdout) != 0 || std::ferror(stdout))
        return failure(QStringLiteral("cannot write to standard output: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    return 0;
}

template <ExchangeFormat F> int exportExchange(const ExportRequest& request) {
    const QString output = request.values.value(QStringLiteral("--output"));
    if (output.isEmpty())
        return usageError(QStringLiteral("--to %1 needs -o OUT.%1").arg(extensionOf(F)));
    const QString title = request.values.value(QStringLiteral("--title"),
                                               QFileInfo(request.puzzlePath).completeBaseName());
    const QString error = writeFileAtomically(output, exportPuzzle(request.record, title, F));
    return error.isEmpty() ? 0 : failure(QStringLiteral("cannot write '%1': %2").arg(output, error));
}

// One entry per --to value; a new format is one more line here.
const ExportFormat kFormats[] = {
    {"puz",
     "  export PUZZLE.xwd --to puz|ipuz|jpz -o OUT [--title TEXT]\n"
     "                      write the puzzle as an Across Lite .puz, an .ipuz or a\n"
     "                      JPZ file for solving programs and other tools\n",
     {QStringLiteral("--output"), QStringLiteral("--title")},
     exportExchange<ExchangeFormat::Puz>},
    {"ipuz", "", {QStringLiteral("--output"), QStringLiteral("--title")}, exportExchange<ExchangeFormat::Ipuz>},
    {"jpz", "", {QStringLiteral("--output"), QStringLiteral("--title")}, exportExchange<ExchangeFormat::Jpz>},
    {"pdf",
     "  export PUZZLE.xwd --to pdf -o OUT.pdf [--pages KINDS] [--title TEXT]\n"
     "                      write the pages as a PDF document (US Letter, fonts\n"
     "                      embedded), laid out with the stored settings\n",
     {QStringLiteral("--output"), QStringLiteral("--pages"), QStringLiteral("--title")},
     exportPdf},
    {"pages-json",
     "  export PUZZLE.xwd --to pages-json --design print|pdf [--pages KINDS]\n"
     "                      [--title TEXT]\n"
     "                      print the composed pages as JSON: units, page size,\n"
     "                      margins and every drawing operation of every page\n",
     {QStringLiteral("--design"), QStringLiteral("--pages"), QStringLiteral("--title")},
     exportPagesJson},
};

} // namespace

QString exportUsage() {
    QString text;
    for (const ExportFormat& f : kFormats)
        text += QLatin1String(f.usage);
    text += QStringLiteral("                      KINDS is a comma list of manuscript, manuscript-grid,\n"
                           "                      numbered-grid, solution-grid, puzzle-page (default\n"
                           "                      manuscript); TEXT defaults to the file name without\n"
                           "                      its extension\n");
    return text;
}

int runExportCommand(const QStringList& arguments) {
    ExportRequest request;
    QStringList files;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (!arg.startsWith(u'-') || arg == QLatin1String("-")) {
            files << arg;
            continue;
        }
        QString name = arg;
        QString value;
        bool inlineValue = false;
        if (const qsizetype eq = arg.indexOf(u'='); arg.startsWith(QLatin1String("--")) && eq > 0) {
            name = arg.left(eq);
            value = arg.mid(eq + 1);
            inlineValue = true;
        }
        name = kAliases.value(name, name);
        if (!kKnownOptions.contains(name))
            return usageError(QStringLiteral("unknown option '%1'").arg(arg));
        if (!inlineValue) {
            if (i + 1 >= arguments.size())
                return usageError(QStringLiteral("%1 needs a value").arg(arg));
            value = arguments[++i];
        }
        if (request.values.contains(name))
            return usageError(QStringLiteral("%1 is given twice").arg(name));
        request.values.insert(name, value);
    }
    if (files.size() != 1)
        return usageError(QStringLiteral("export takes exactly one puzzle file"));
    request.puzzlePath = files.front();

    const QString to = request.values.value(QStringLiteral("--to"));
    const auto* format = std::find_if(std::begin(kFormats), std::end(kFormats),
                                      [&](const ExportFormat& f) { return to == QLatin1String(f.name); });
    if (format == std::end(kFormats)) {
        QStringList names;
        for (const ExportFormat& f : kFormats)
            names << QLatin1String(f.name);
        return usageError(to.isEmpty() ? QStringLiteral("export needs --to %1").arg(names.join(u'|'))
                                       : QStringLiteral("unknown format '%1'; the formats are %2")
                                             .arg(to, names.join(QStringLiteral(", "))));
    }
    for (auto it = request.values.cbegin(); it != request.values.cend(); ++it) {
        if (it.key() != QLatin1String("--to") && !format->options.contains(it.key()))
            return usageError(QStringLiteral("%1 does not apply to --to %2").arg(it.key(), to));
    }

    try {
        readPuzzleFile(request.puzzlePath, request.record);
    } catch (const PuzzleFileError& e) {
        return failure(QString::fromStdString(e.what()));
    }
    return format->run(request);
}

} // namespace quadrel
