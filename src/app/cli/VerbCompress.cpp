// compress / decompress: the update archives' codec on single files.
#include "app/cli/CliVerbs.h"

#include "updater/Codec.h"

#include <iostream>
#include <map>
#include <memory>
#include <string>

namespace vt::cli {

namespace {

struct CodecArgs {
    CompressMode mode = CompressMode::Good;
    std::string input;
    std::string output;
};

void Report(const CodecResult& result, CliContext& context) {
    if (result.ok) {
        std::cout << result.bytesWritten << " bytes written\n";
        context.exitCode = 0;
    } else {
        std::cerr << result.error << '\n';
        context.exitCode = 1;
    }
}

void AddFiles(CLI::App& verb, CodecArgs& args) {
    verb.add_option("IN", args.input, "Input file")->required();
    verb.add_option("OUT", args.output, "Output file")->required();
}

const VerbRegistrar compressVerb([](CLI::App& app, CliContext& context) {
    auto args = std::make_shared<CodecArgs>();
    auto* verb = app.add_subcommand("compress", "Compress a file into an update archive");
    const std::map<std::string, CompressMode> modes{
        {"fast", CompressMode::Fast}, {"good", CompressMode::Good}, {"auto", CompressMode::Auto}};
    verb->add_option("--mode", args->mode, "fast (LZRW1/KH), good (LZHUF) or auto")
        ->transform(CLI::CheckedTransformer(modes, CLI::ignore_case))
        ->default_str("good");
    AddFiles(*verb, *args);
    verb->callback(
        [args, &context] { Report(CompressFile(args->input, args->output, args->mode), context); });
});

const VerbRegistrar decompressVerb([](CLI::App& app, CliContext& context) {
    auto args = std::make_shared<CodecArgs>();
    auto* verb = app.add_subcommand("decompress", "Decompress an update archive of either method");
    AddFiles(*verb, *args);
    verb->callback([args, &context] { Report(DecompressFile(args->input, args->output), context); });
});

} // namespace

} // namespace vt::cli
