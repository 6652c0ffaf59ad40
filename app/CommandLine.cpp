/*
 * Turns the arguments into an AppOptions, or into a Result that tells the program to stop. CLI11
 * fills the plain options directly; size, seed and monkey time land in locals first and are
 * checked after the parse. Bad input goes through failure() and exit code 2, while help and
 * version keep code 0.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <regex>
#include <sstream>

#ifndef CORAL_VERSION
#define CORAL_VERSION "0.0.0"
#endif

namespace app {
namespace {

constexpr int kSmallestSide = 64;
constexpr int kLargestSide = 16384;

// "1080x1920" → 1080, 1920; an error message otherwise.
std::string parseSize(const std::string& text, AppOptions& options) {
    // At most six digits a side keeps std::stoi well inside int; the real limits come next, both
    // ends included. "64x16384" passes, "63x960" matches the pattern but is refused as too small.
    static const std::regex pattern("^([0-9]{1,6})[xX]([0-9]{1,6})$");
    std::smatch match;
    if (!std::regex_match(text, match, pattern))
        return "--size wants WIDTHxHEIGHT in points, such as 1080x1920, not '" + text + "'";
    int w = std::stoi(match[1].str());
    int h = std::stoi(match[2].str());
    if (w < kSmallestSide || h < kSmallestSide || w > kLargestSide || h > kLargestSide) {
        return "--size: each side must be from " + std::to_string(kSmallestSide) + " to " +
               std::to_string(kLargestSide) + " points, not " + text;
    }
    // Both sides are set together or not at all: DesktopApp tests only width before it reads
    // height.
    options.width = w;
    options.height = h;
    return {};
}

// Starts from a fresh Result, so options read before the error are not passed on.
CommandLine::Result failure(const std::string& message) {
    CommandLine::Result r;
    r.exit = true;
    r.exitCode = 2;
    r.output = "coral-parlour: " + message + "\nRun 'coral-parlour --help' for the options.\n";
    return r;
}

} // namespace

std::string CommandLine::version() {
    return CORAL_VERSION;
}

CommandLine::Result CommandLine::parse(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    // Skips argv[0], the program's name, which the other overload does not expect.
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return parse(arguments);
}

CommandLine::Result CommandLine::parse(const std::vector<std::string>& arguments) {
    Result result;
    // CLI11 keeps references to these fields and writes them during cli.parse(), so result has to
    // outlive cli.
    AppOptions& o = result.options;
    CLI::App cli("Coral Parlour: a mermaid makeover game.", "coral-parlour");
    cli.set_version_flag("--version", "coral-parlour " + version());
    cli.get_formatter()->column_width(24);

    std::string size;
    std::string seed;
    double monkey = 0;
    cli.add_flag("--headless", o.headless, "No window, no audio device, the virtual clock (1/60 s a frame)");
    cli.add_option("--size", size, "Size in points the game lays out for (default 640x960)")
        ->type_name("WxH");
    cli.add_flag("--fullscreen", o.fullscreen, "Fill the screen, letterboxed");
    // The option pointers are kept for count(), which tells an option that was given from one left
    // at its default.
    auto* dataDir = cli.add_option("--data-dir", o.dataDir, "Writable folder: settings and CoralParlour.jpg")
                        ->type_name("DIR");
    cli.add_option("--resources", o.resourceDir, "Resource folder (default: the built or installed one)")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory.description(""));
    auto* script = cli.add_option("--script", o.scriptFile, "Run the commands of FILE (see README.md)")
                       ->type_name("FILE")
                       ->check(CLI::ExistingFile.description(""));
    cli.add_option("--out", o.outDir,
                   "Folder for messages.jsonl, sounds.jsonl, scenes.jsonl, alerts.jsonl, shots and dumps")
        ->type_name("DIR");
    cli.add_option("--seed", seed, "Seed of both random streams (default 1)")->type_name("N");
    cli.add_option("--scene", o.scene, "Start on this screen instead of the splash")->type_name("NAME");
    auto* monkeyOption =
        cli.add_option("--monkey", monkey, "Random taps, drags and back presses for S seconds of game time")
            ->type_name("S");

    try {
        // CLI11 takes a vector's arguments from the back, so they must be handed over in reverse
        // order.
        std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        result.exit = true;
        result.output = cli.help();
        return result;
    } catch (const CLI::CallForVersion&) {
        result.exit = true;
        result.output = "coral-parlour " + version() + "\n";
        return result;
    } catch (const CLI::ParseError& e) {
        // The help and version exceptions derive from ParseError too. This handler must stay last,
        // or --help would end as an error.
        return failure(e.what());
    }

    // An empty folder name would quietly mean the default folder, which is not what was asked.
    if (dataDir->count() > 0 && o.dataDir.empty()) return failure("--data-dir wants a folder, not an empty name");
    if (!size.empty()) {
        if (std::string error = parseSize(size, o); !error.empty()) return failure(error);
    }
    if (!seed.empty()) {
        static const std::regex digits("^[0-9]{1,10}$");
        // Ten digits always fit in stoull, and text that is not a plain number becomes the largest
        // value, so one limit refuses both. 4294967295 passes; 4294967296 and "-1" do not.
        unsigned long long value = std::regex_match(seed, digits) ? std::stoull(seed) : ~0ull;
        if (value > 0xffffffffull)
            return failure("--seed wants a whole number from 0 to 4294967295, not '" + seed + "'");
        o.seed = uint32_t(value);
        // Tells "--seed 1" from the default seed of 1.
        o.seedGiven = true;
    }
    if (monkeyOption->count() > 0 && script->count() > 0)
        return failure("--monkey and --script cannot run together");
    if (monkeyOption->count() > 0) {
        // Written as !(monkey > 0) so that NaN, which fails every comparison, is refused along
        // with zero and negatives.
        if (!(monkey > 0) || monkey > 1e6) return failure("--monkey wants a number of seconds above 0");
        o.monkeySeconds = monkey;
    }
    return result;
}

} // namespace app
