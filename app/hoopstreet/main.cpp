/*
 * Parses the options, then runs the game unless parsing returned an exit code.
 */
#include "Application.h"
#include "Options.h"

int main(int argc, char** argv) {
    AppOptions options;
    if (auto exitCode = ParseOptions(argc, argv, options)) return *exitCode;
    return RunApplication(options);
}
