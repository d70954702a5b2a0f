/*
 * Runs the results window's exports from the command line, with no window. The arguments become a
 * QStringList, parse fills an ExportCommand, and the result file is read and its dose totals
 * formed. The uncertainty sidecar is then loaded, and writeExports writes the requested files.
 * Every failure ends with exit status 1 after one prefixed line on standard error. A wrong command
 * line also prints the usage text. All option checks happen in parse, before any file is read.
 */
#include "export_mode.h"

#include "export_error.h"
#include "io_error.h"
#include "result_exports.h"
#include "result_uncertainty.h"

#include <QCommandLineParser>
#include <QFile>
#include <QStringList>

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// Printed after every command-line error, below the line that names the problem.
const char* const usageText =
    "usage: Orvell-22 --export RESULT.orv2 [--summary F.csv] [--profiles F.csv [--point X,Y,Z]]\n"
    "                 [--volume F.mhd|F.nrrd] [--rtdose F.dcm] [--kerma-mgy K]\n"
    "  at least one of --summary, --profiles, --volume, --rtdose\n"
    "  X,Y,Z: the profiles' point in mm from the phantom centre (default 0,0,0)\n"
    "  K: the free-in-air kerma at the rotation centre in mGy (doses in mGy; default: percent)\n";

// What parse fills: the result path in the local file-name encoding, and the request handed to
// writeExports.
struct ExportCommand {
    std::string result;
    ExportRequest request;
};

// Returns 1 so that callers can return its value directly as the exit status.
int failure(const std::string& message)
{
    std::fprintf(stderr, "Orvell-22 --export: %s\n", message.c_str());
    return 1;
}

// QFile::encodeName gives the byte form of a file name on this system, so a path from the command
// line becomes the std::string the file functions take.
std::string local(const QString& text) { return QFile::encodeName(text).toStdString(); }

// Accepts a text only if from_chars reads all of it as a double and the value is finite. For
// example, "12.5" gives 12.5, while "12.5mGy", "", "inf" and "nan" give nothing.
std::optional<double> wholeNumber(const std::string& text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Fills `command` or returns why the command line is wrong.
std::optional<std::string> parse(const QStringList& arguments, ExportCommand& command)
{
    QCommandLineParser parser;
    // A single-dash word such as -export is read as the long option --export.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption exportOption(QStringLiteral("export"), QString(), QStringLiteral("RESULT"));
    const QCommandLineOption summary(QStringLiteral("summary"), QString(), QStringLiteral("F.csv"));
    const QCommandLineOption profiles(QStringLiteral("profiles"), QString(), QStringLiteral("F.csv"));
    const QCommandLineOption point(QStringLiteral("point"), QString(), QStringLiteral("X,Y,Z"));
    const QCommandLineOption volume(QStringLiteral("volume"), QString(), QStringLiteral("F.mhd"));
    const QCommandLineOption rtDose(QStringLiteral("rtdose"), QString(), QStringLiteral("F.dcm"));
    const QCommandLineOption kerma(QStringLiteral("kerma-mgy"), QString(), QStringLiteral("K"));
    parser.addOptions({exportOption, summary, profiles, point, volume, rtDose, kerma});
    // parse, unlike process, does not exit on an unknown option; it lets the error come back as
    // text here.
    if (!parser.parse(arguments))
        return parser.errorText().toStdString();
    if (!parser.positionalArguments().isEmpty())
        return "unexpected argument " + local(parser.positionalArguments().first());
    // QCommandLineParser keeps every occurrence and value() returns the last one, so a repeated
    // option is refused here rather than silently overriding.
    for (const QCommandLineOption* option : {&exportOption, &summary, &profiles, &point, &volume, &rtDose, &kerma})
        if (parser.values(*option).size() > 1)
            return "--" + local(option->names().first()) + " is given twice";
    command.result = local(parser.value(exportOption));
    // The parser does not require --export, so an absent option or an empty value both arrive here
    // as an empty path.
    if (command.result.empty())
        return std::string("no result file after --export");
    ExportRequest& request = command.request;
    request.summaryCsv = local(parser.value(summary));
    request.profilesCsv = local(parser.value(profiles));
    request.volume = local(parser.value(volume));
    request.rtDose = local(parser.value(rtDose));
    if (request.summaryCsv.empty() && request.profilesCsv.empty() && request.volume.empty()
        && request.rtDose.empty())
        return std::string("nothing to export: give --summary, --profiles, --volume or --rtdose");
    // --point is refused without --profiles. Without --point, the request keeps its own default
    // point.
    if (parser.isSet(point)) {
        if (request.profilesCsv.empty())
            return std::string("--point is the profiles' point and needs --profiles");
        const auto chosen = parseProfilePoint(local(parser.value(point)));
        if (!chosen)
            return "the point \"" + local(parser.value(point)) + "\" is not X,Y,Z in mm";
        request.point = *chosen;
    }
    if (parser.isSet(kerma)) {
        const auto value = wholeNumber(local(parser.value(kerma)));
        // The negated comparison also rejects NaN-free zero and negatives: "0" and "-5" fail, as
        // does anything above maxAirKermaMilligray.
        if (!value || !(*value > 0) || *value > maxAirKermaMilligray)
            return "the air kerma \"" + local(parser.value(kerma)) + "\" is not a number of mGy above 0 and at most 1000000";
        request.unit = DoseUnit::milligray(*value);
    }
    return std::nullopt;
}

} // namespace

int runExportMode(int argc, char* argv[])
{
    QStringList arguments;
    // argv[0] is included because QCommandLineParser::parse skips the first entry as the program's
    // name.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    ExportCommand command;
    if (const auto problem = parse(arguments, command)) {
        failure(*problem);
        std::fputs(usageText, stderr);
        return 1;
    }
    ResultFile result;
    // Only ResultFileError is caught, and its own message becomes the reported line.
    try {
        result = readResultFile(command.result);
    } catch (const ResultFileError& error) {
        return failure(error.what());
    }
    // The totals are formed in place before result.dose goes into the export source.
    result.dose.formTotals();
    const LoadedSidecar sidecar = loadSidecar(command.result);
    // A stale or malformed sidecar only adds a note and the export goes on. Standard errors are
    // passed only when sidecar.uncertainty holds a value.
    switch (sidecar.status.state) {
    case SidecarStatus::State::none:
    case SidecarStatus::State::valid:
        break;
    case SidecarStatus::State::stale:
        std::fprintf(stderr, "Orvell-22 --export: note: %s belongs to another result; exported without standard errors\n",
                     uncertaintyFileName(command.result).c_str());
        break;
    case SidecarStatus::State::malformed:
        std::fprintf(stderr, "Orvell-22 --export: note: exported without standard errors: %s\n",
                     sidecar.status.problem.text().c_str());
        break;
    }
    // The standard-error pointer points into sidecar, which lives to the end of this function and
    // so outlives writeExports. A null pointer exports without standard errors.
    const ExportSource source{result.dose,
                              sidecar.uncertainty ? &sidecar.uncertainty->standardError : nullptr,
                              result.header.phantomA, result.header.phantomB, command.result};
    // Export errors and I/O errors end the same way, with their message and status 1.
    try {
        writeExports(source, command.request);
    } catch (const ExportError& error) {
        return failure(error.what());
    } catch (const orvell::IoError& error) {
        return failure(error.what());
    }
    return 0;
}
