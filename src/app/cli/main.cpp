#include "app/cli/CliVerbs.h"

#include <iostream>
#include <string_view>
#include <system_error>

namespace vt::cli {

std::vector<VerbSetup>& RegisteredVerbs() {
    static std::vector<VerbSetup> verbs;
    return verbs;
}

namespace {

// The first word that is not an option names the verb. One that names none
// is a usage error, also when help is asked for with it: otherwise the parser
// would answer that a verb is missing, or print the general help and succeed.
bool UnknownVerb(const CLI::App& app, int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word.starts_with('-')) continue;
        for (const CLI::App* verb : app.get_subcommands({}))
            if (verb->check_name(std::string(word))) return false;
        std::cerr << "Unknown verb \"" << word << "\"; the verbs are:";
        for (const CLI::App* verb : app.get_subcommands({})) std::cerr << " " << verb->get_name();
        std::cerr << "\nRun with --help for more information.\n";
        return true;
    }
    return false;
}

} // namespace

} // namespace vt::cli

int main(int argc, char** argv) {
    using namespace vt::cli;
    CliContext context;
    std::error_code ec;
    const auto self = std::filesystem::canonical("/proc/self/exe", ec);
    context.ExecutableFolder = ec ? std::filesystem::current_path() : self.parent_path();

    CLI::App app{"veltrane-cli: the Veltrane core for scripts, data authors and tests"};
    app.require_subcommand(1);
    for (auto& setup : RegisteredVerbs()) setup(app, context);
    if (UnknownVerb(app, argc, argv)) return static_cast<int>(CLI::ExitCodes::ExtrasError);
    CLI11_PARSE(app, argc, argv);
    return context.ExitCode;
}
