// hoopstreet-profile: reads a Hoop Street save file ("SaveDataV3.bin") for a person.
#include "ProfileCommands.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    CLI::App app{"Reads a Hoop Street save file (SaveDataV3.bin) and shows or checks it.", "hoopstreet-profile"};
    app.require_subcommand(1);

    std::string file;
    auto* show = app.add_subcommand("show", "Print the profile, one field per line, indented by nesting");
    show->add_option("FILE", file, "The save file")->required();
    auto* check = app.add_subcommand("check", "Exit 0 when FILE reads as a profile, else print why and exit 1");
    check->add_option("FILE", file, "The save file")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(e);
        std::fprintf(stderr, "hoopstreet-profile: %s (see --help)\n", e.what());
        return 2;
    }

    if (show->parsed()) return ShowProfile(file, std::cout, std::cerr);
    return CheckProfile(file, std::cout, std::cerr);
}
