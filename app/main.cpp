/*
 * Hands the arguments, without the program name, to ParseOptions; an error is printed with the
 * usage text and exits with 2.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Program.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = app::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "minigames: %s\n\n%s", parsed.error.c_str(), app::Usage().c_str());
        return 2;
    }
    return app::RunProgram(parsed.options);
}
