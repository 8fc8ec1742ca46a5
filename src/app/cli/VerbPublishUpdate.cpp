// publish-update: archives, signed update description and version.dat for the
// web site.
#include "app/cli/CliVerbs.h"

#include "updater/Publisher.h"

#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vt::cli {

namespace {

struct PublishArgs {
    std::string Version;
    std::string Key;
    std::string Out;
    std::vector<std::string> Files;
    std::optional<std::int64_t> Sequence;
};

const VerbRegistrar publishVerb([](CLI::App& app, CliContext& context) {
    auto args = std::make_shared<PublishArgs>();
    auto* verb = app.add_subcommand("publish-update", "Prepare a folder of update files for the web site");
    verb->add_option("--version", args->Version, "The version the update installs")->required();
    verb->add_option("--key", args->Key, "Secret key file made by keygen")->required();
    verb->add_option("--out", args->Out, "Folder to write the web site's files into")->required();
    verb->add_option("--sequence", args->Sequence,
                     "Sequence number of this update, above the last one signed with the key and the "
                     "description in --out (default: one more than the highest of those and this release's "
                     "own); installations refuse a lower one than they have");
    verb->add_option("FILE", args->Files, "Files to install into the program folder")->required();
    verb->callback([args, &context] {
        PublishRequest request{args->Version, args->Key, args->Out, {}, args->Sequence};
        for (const auto& file : args->Files) request.Files.emplace_back(file);
        const auto result = PublishUpdate(request);
        if (result.Ok) {
            for (std::size_t i = 0; i < result.Archives.size(); ++i)
                std::cout << request.Files[i].filename().string() << " -> " << result.Archives[i] << '\n';
            context.ExitCode = 0;
        } else {
            std::cerr << result.Error << '\n';
            context.ExitCode = 1;
        }
    });
});

} // namespace

} // namespace vt::cli
