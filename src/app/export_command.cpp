/*
 * Runs "quadrel export". runExportCommand parses every option any format could take and puts the
 * given ones into an ExportRequest, keyed by their long "--" name. It looks --to up in kFormats,
 * refuses options that format does not list, reads the puzzle file and then calls the format's run
 * function. Each run function checks its own required options and the output path, builds the
 * bytes from the record and writes them to the file or to standard output. The bytes are composed
 * pages, an exchange format, clue text, an RTF manuscript or a grid picture. Exit codes: 2 for
 * usage mistakes, 1 for failures, 0 on success.
 */
#include "export_command.h"

#include "clues_text.h"
#include "command_arguments.h"
#include "console_messages.h"
#include "exchange_formats.h"
#include "file_access.h"
#include "grid_picture.h"
#include "grid_statistics.h"
#include "metafile_writer.h"
#include "output_files.h"
#include "page_composer.h"
#include "page_settings.h"
#include "pdf_writer.h"
#include "picture_formats.h"
#include "puzzle_file.h"
#include "rtf_manuscript.h"
#include "settings.h"

#include <QBuffer>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quadrel {

namespace {

// The record is filled by runExportCommand before any format runs. The keys of values are always
// long names with "--", such as "--output", even when "-o" was typed.
struct ExportRequest {
    QString puzzlePath;
    bool force = false;
    PuzzleRecord record{};
    QHash<QString, QString> values; // option name (long form) -> value
};

// options holds the same "--" long names as ExportRequest::values, so the two can be compared
// directly.
struct ExportFormat {
    const char* name;
    const char* usage;   // the lines of --help
    QStringList options; // accepted options besides --to
    int (*run)(const ExportRequest&);
};

int usageError(const QString& message) { return reportUsageError("quadrel export", message); }

int failure(const QString& message) { return reportFailure("quadrel export", message); }

// choice points to one bool member of PageChoices, so parsePages can set any page kind through one
// table entry.
struct PageKind {
    const char* name;
    bool PageChoices::*choice;
};
constexpr PageKind kPageKinds[] = {
    {"manuscript", &PageChoices::manuscript},       {"manuscript-grid", &PageChoices::manuscriptGrid},
    {"numbered-grid", &PageChoices::numberedGrid},  {"solution-grid", &PageChoices::solutionGrid},
    {"puzzle-page", &PageChoices::puzzlePage},
};

// The list of kinds shown in the message for an unknown page kind.
QString pageKindNames() {
    QStringList names;
    for (const PageKind& k : kPageKinds)
        names << QLatin1String(k.name);
    return names.join(QStringLiteral(", "));
}

// The page kinds of --pages; the manuscript when absent, as the PDF window first shows.
std::optional<PageChoices> parsePages(const ExportRequest& request, QString* error) {
    // --pages is a comma-separated list with spaces around items ignored. Example: "manuscript,
    // puzzle-page" sets two kinds. Naming a kind twice does no harm, but an empty item such as the
    // one after "manuscript," is an unknown kind ''.
    PageChoices choices;
    if (!request.values.contains(QStringLiteral("--pages"))) {
        choices.manuscript = true;
        return choices;
    }
    // A --pages given with an empty value still counts as present, so it splits into one empty
    // item and is refused.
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
    // Returns 2 after a bad --pages and 1 when the settings cannot be read. It returns 0 only with
    // *document filled.
    QString error;
    const std::optional<PageChoices> pages = parsePages(request, &error);
    if (!pages)
        return usageError(error);
    PageOptions options;
    options.design = design;
    options.pages = *pages;
    // The default title is the file name without its folder or its last extension:
    // "/p/week.12.xwd" gives "week.12".
    options.title = request.values.value(QStringLiteral("--title"),
                                         QFileInfo(request.puzzlePath).completeBaseName());
    // statusLineText takes the record alone, so the statistics line does not depend on the
    // options.
    options.statisticsLine = statusLineText(request.record);
    try {
        *document = ComposePages(request.record, readPageSettings(design), options);
    } catch (const std::exception& e) {
        // Any std::exception thrown while reading the page settings or composing the pages ends
        // here as exit code 1.
        return failure(QStringLiteral("cannot read the settings: %1").arg(QString::fromStdString(e.what())));
    }
    return 0;
}

// Empty when the request's output may be written, else after telling why.
bool outputRefused(const ExportRequest& request, const QString& output) {
    // The puzzle file is the only input, so an export can never replace the puzzle it reads.
    const QString problem = outputFileProblem(output, {request.puzzlePath}, request.force);
    if (problem.isEmpty())
        return false;
    // The message is printed here, so callers only return 1.
    failure(problem);
    return true;
}

// The output path is checked before the pages are composed. So a refused output is reported even
// when --pages is also wrong, and no composing is done for it.
int exportPdf(const ExportRequest& request) {
    const QString output = request.values.value(QStringLiteral("--output"));
    if (output.isEmpty())
        return usageError(QStringLiteral("--to pdf needs -o OUT.pdf"));
    if (outputRefused(request, output))
        return 1;
    PageDocument document;
    if (const int code = composeFor(request, PageDesign::Pdf, &document))
        return code;
    const QString title = request.values.value(QStringLiteral("--title"),
                                               QFileInfo(request.puzzlePath).completeBaseName());
    const QString error = savePdfFile(document, output, title);
    // The save error is wrapped with the output path by writeFailureText.
    return error.isEmpty() ? 0 : failure(writeFailureText(output, error));
}

// Writes to standard output and has no output file, so there is no path check. --force is accepted
// here but has no effect.
int exportPagesJson(const ExportRequest& request) {
    const QString design = request.values.value(QStringLiteral("--design"));
    // There is no default design: a missing --design and any other word are both refused.
    if (design != QLatin1String("print") && design != QLatin1String("pdf"))
        return usageError(QStringLiteral("--to pages-json needs --design print or --design pdf"));
    PageDocument document;
    if (const int code = composeFor(request, design == QLatin1String("pdf") ? PageDesign::Pdf : PageDesign::Print,
                                    &document))
        return code;
    // Compact JSON, with one newline added so that the output ends like a line.
    QByteArray json = QJsonDocument(pageDocumentJson(document)).toJson(QJsonDocument::Compact);
    json.append('\n');
    return writeStandardOutput("quadrel export", json);
}

// One copy is made for each exchange format listed in kFormats. The example file name in the
// message uses that format's extension from extensionOf.
template <ExchangeFormat F> int exportExchange(const ExportRequest& request) {
    const QString output = request.values.value(QStringLiteral("--output"));
    if (output.isEmpty())
        return usageError(QStringLiteral("--to %1 needs -o OUT.%1").arg(extensionOf(F)));
    if (outputRefused(request, output))
        return 1;
    const QString title = request.values.value(QStringLiteral("--title"),
                                               QFileInfo(request.puzzlePath).completeBaseName());
    // The whole file is produced in memory by exportPuzzle and then written in one step.
    const QString error = writeFileAtomically(output, exportPuzzle(request.record, title, F));
    return error.isEmpty() ? 0 : failure(writeFailureText(output, error));
}

// The output path of a format that writes a file into *output; else the exit
// code after telling why.
int outputPath(const ExportRequest& request, const char* format, const char* example, QString* output) {
    *output = request.values.value(QStringLiteral("--output"));
    // Shared by the clue text, RTF and picture formats; the format and example only shape the
    // usage message.
    if (output->isEmpty())
        return usageError(QStringLiteral("--to %1 needs -o %2").arg(QLatin1String(format), QLatin1String(example)));
    // 1 when the path is refused, with the reason already printed.
    return outputRefused(request, *output) ? 1 : 0;
}

// The error from writeOutputFile is printed as it comes, without the writeFailureText wrapping
// that the PDF and exchange exports add.
int writeOutput(const QString& path, QByteArrayView bytes) {
    const QString error = writeOutputFile(path, bytes);
    return error.isEmpty() ? 0 : failure(error);
}

int exportCluesText(const ExportRequest& request) {
    QString output;
    if (const int code = outputPath(request, "clues-txt", "OUT.txt", &output))
        return code;
    return writeOutput(output, CluesText(request.record));
}

int exportRtf(const ExportRequest& request) {
    QString output;
    if (const int code = outputPath(request, "rtf", "OUT.rtf", &output))
        return code;
    // The name and address come from the settings; a failure to read them is exit code 1, before
    // anything is written.
    ManuscriptAddress address;
    try {
        address = readManuscriptAddress();
    } catch (const std::exception& e) {
        return failure(QStringLiteral("cannot read the settings: %1").arg(QString::fromStdString(e.what())));
    }
    // The manuscript's title comes from the output path, not from --title, which this format does
    // not accept.
    return writeOutput(output, RtfManuscript(request.record, manuscriptTitle(output), statusLineText(request.record),
                                             address));
}

struct PictureKindName {
    const char* name;
    PictureKind kind;
};
// The --kind words and the picture each one selects; "solving" is also used when --kind is absent.
constexpr PictureKindName kPictureKinds[] = {
    {"solving", PictureKind::SolvingGrid},
    {"solution", PictureKind::Solution},
    {"manuscript-solution", PictureKind::ManuscriptSolution},
};

// Pixels a unit of the PNG picture, as the clipboard offers it.
constexpr int kPngPixelsPerUnit = 3;

// Shared by the five picture formats. Its usage example is the generic "OUT" because no single
// extension fits them all.
int exportPicture(const ExportRequest& request, const char* format) {
    QString output;
    if (const int code = outputPath(request, format, "OUT", &output))
        return code;
    PictureKind kind = PictureKind::SolvingGrid;
    if (request.values.contains(QStringLiteral("--kind"))) {
        const QString name = request.values.value(QStringLiteral("--kind"));
        const auto* k = std::find_if(std::begin(kPictureKinds), std::end(kPictureKinds),
                                     [&](const PictureKindName& p) { return name == QLatin1String(p.name); });
        // --kind must name one of the three kinds exactly; case counts.
        if (k == std::end(kPictureKinds))
            return usageError(QStringLiteral("unknown picture kind '%1'; the kinds are solving, solution, "
                                             "manuscript-solution")
                                  .arg(name));
        kind = k->kind;
    }
    QString fontName;
    try {
        // "Arial" is used when the FontName setting is absent; an error while reading the settings
        // is exit code 1.
        fontName = ReadSetting(QStringLiteral("FontName"), "Arial");
    } catch (const std::exception& e) {
        return failure(QStringLiteral("cannot read the settings: %1").arg(QString::fromStdString(e.what())));
    }
    const GridPicture picture = MakeGridPicture(request.record, kind, fontName);
    const QString name = QFileInfo(output).fileName();
    // Dispatch is by format name. Anything that is not emf, wmf, svg or eps becomes PNG, and only
    // exportPng passes that.
    const QByteArray to(format);
    QByteArray bytes;
    try {
        // The EMF, SVG and EPS writers also get the output's file name without its folder; WMF
        // does not.
        if (to == "emf") {
            bytes = gridPictureEmf(picture, name);
        } else if (to == "wmf") {
            bytes = gridPictureWmf(picture);
        } else if (to == "svg") {
            bytes = gridPictureSvg(picture, name);
        } else if (to == "eps") {
            bytes = gridPictureEps(picture, name);
        } else {
            // The QBuffer writes the PNG straight into bytes.
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            // Each unit of the picture becomes kPngPixelsPerUnit (3) pixels.
            if (!gridPictureImage(picture, kPngPixelsPerUnit).save(&buffer, "PNG"))
                return failure(QStringLiteral("the PNG picture could not be made"));
        }
    } catch (const MetafileError& e) {
        // A MetafileError from any of the writers ends here as exit code 1, before the output is
        // touched.
        return failure(QString::fromStdString(e.what()));
    }
    return writeOutput(output, bytes);
}

// These wrappers fit the ExportFormat::run signature, which takes only the request.
int exportEmf(const ExportRequest& request) { return exportPicture(request, "emf"); }
int exportWmf(const ExportRequest& request) { return exportPicture(request, "wmf"); }
int exportSvg(const ExportRequest& request) { return exportPicture(request, "svg"); }
int exportPng(const ExportRequest& request) { return exportPicture(request, "png"); }
int exportEps(const ExportRequest& request) { return exportPicture(request, "eps"); }

// One entry per --to value; a new format is one more line here.
const ExportFormat kFormats[] = {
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
     "                      margins and every drawing operation of every page;\n"
     "                      KINDS is a comma list of manuscript, manuscript-grid,\n"
     "                      numbered-grid, solution-grid, puzzle-page (default\n"
     "                      manuscript); TEXT defaults to the file name without\n"
     "                      its extension\n",
     {QStringLiteral("--design"), QStringLiteral("--pages"), QStringLiteral("--title")},
     exportPagesJson},
    {"clues-txt",
     "  export PUZZLE.xwd --to clues-txt -o OUT.txt\n"
     "                      write the clues as the clipboard holds them: ACROSS,\n"
     "                      then DOWN, a line per entry with its number and clue,\n"
     "                      in Windows-1252 with CR LF line ends\n",
     {QStringLiteral("--output")},
     exportCluesText},
    {"rtf",
     "  export PUZZLE.xwd --to rtf -o OUT.rtf\n"
     "                      write the editor's manuscript in Rich Text Format, with\n"
     "                      the name and address of the settings; its title is\n"
     "                      the name of OUT.rtf without folder and extension\n",
     {QStringLiteral("--output")},
     exportRtf},
    {"emf", "  export PUZZLE.xwd --to emf|wmf|svg|png|eps [--kind PICTURE] -o OUT\n", {QStringLiteral("--output"), QStringLiteral("--kind")}, exportEmf},
    {"wmf", "", {QStringLiteral("--output"), QStringLiteral("--kind")}, exportWmf},
    {"svg", "", {QStringLiteral("--output"), QStringLiteral("--kind")}, exportSvg},
    {"png", "", {QStringLiteral("--output"), QStringLiteral("--kind")}, exportPng},
    {"eps",
     "                      write a grid picture: an enhanced or placeable Windows\n"
     "                      metafile, SVG, PNG or Encapsulated PostScript, in the\n"
     "                      grid font of the settings; PICTURE is solving\n"
     "                      (default), solution or manuscript-solution\n",
     {QStringLiteral("--output"), QStringLiteral("--kind")},
     exportEps},
    {"puz",
     "  export PUZZLE.xwd --to puz|ipuz|jpz -o OUT [--title TEXT]\n"
     "                      write the puzzle as an Across Lite .puz, an .ipuz or a\n"
     "                      JPZ file for solving programs and other tools\n",
     {QStringLiteral("--output"), QStringLiteral("--title")},
     exportExchange<ExchangeFormat::Puz>},
    {"ipuz", "", {QStringLiteral("--output"), QStringLiteral("--title")}, exportExchange<ExchangeFormat::Ipuz>},
    {"jpz", "", {QStringLiteral("--output"), QStringLiteral("--title")}, exportExchange<ExchangeFormat::Jpz>},
};

} // namespace

// Formats with an empty usage add nothing. The "emf" and "eps" lines together describe all five
// picture formats, so the order of kFormats is also the order of the help text.
QString exportUsage() {
    QString text;
    for (const ExportFormat& f : kFormats)
        text += QLatin1String(f.usage);
    return text;
}

int runExportCommand(const QStringList& arguments) {
    // The options of every format are declared here. Which of them apply is checked after --to is
    // known, so "--pages" under "--to png" gets a clear message instead of "unknown option".
    const CommandArguments args({{{QStringLiteral("to")}, true},
                                 {{QStringLiteral("o"), QStringLiteral("output")}, true},
                                 {{QStringLiteral("pages")}, true},
                                 {{QStringLiteral("title")}, true},
                                 {{QStringLiteral("design")}, true},
                                 {{QStringLiteral("kind")}, true},
                                 {{QStringLiteral("force")}}},
                                arguments);
    if (!args.error().isEmpty())
        return usageError(args.error());
    ExportRequest request;
    // --force is kept as a flag and never enters values, so every format accepts it.
    request.force = args.isSet(QStringLiteral("force"));
    // given() reports the last name, so "-o" and "--output" both become the key "--output".
    for (const QString& name : args.given()) {
        if (name != QLatin1String("force"))
            request.values.insert(QStringLiteral("--") + name, args.value(name));
    }
    const QStringList& files = args.files();
    // Zero puzzle files and two puzzle files are the same usage mistake.
    if (files.size() != 1)
        return usageError(QStringLiteral("export takes exactly one puzzle file"));
    request.puzzlePath = files.front();

    const QString to = request.values.value(QStringLiteral("--to"));
    const auto* format = std::find_if(std::begin(kFormats), std::end(kFormats),
                                      [&](const ExportFormat& f) { return to == QLatin1String(f.name); });
    // A missing --to lists the formats joined by "|"; an unknown one names it and lists them
    // joined by commas.
    if (format == std::end(kFormats)) {
        QStringList names;
        for (const ExportFormat& f : kFormats)
            names << QLatin1String(f.name);
        return usageError(to.isEmpty() ? QStringLiteral("export needs --to %1").arg(names.join(u'|'))
                                       : QStringLiteral("unknown format '%1'; the formats are %2")
                                             .arg(to, names.join(QStringLiteral(", "))));
    }
    // Example: "--to png --title x" gives "--title does not apply to --to png".
    for (auto it = request.values.cbegin(); it != request.values.cend(); ++it) {
        if (it.key() != QLatin1String("--to") && !format->options.contains(it.key()))
            return usageError(QStringLiteral("%1 does not apply to --to %2").arg(it.key(), to));
    }

    try {
        // The puzzle is read only after all argument checks pass, so usage mistakes are reported
        // without opening the file.
        readPuzzleFile(request.puzzlePath, request.record);
    } catch (const PuzzleFileError& e) {
        // A puzzle that cannot be read is exit code 1, and no format runs.
        return failure(QString::fromStdString(e.what()));
    }
    return format->run(request);
}

} // namespace quadrel
