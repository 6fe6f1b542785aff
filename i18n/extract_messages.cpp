// Writes the catalogue template from the source tree:
//   brightmill-messages SOURCE_ROOT OUTPUT.pot
// `make messages` runs it and then merges the template into every translation.
#include <cstdio>
#include <string>

#include "base/AtomicFile.h"
#include "i18n/MessageTemplate.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE_ROOT OUTPUT.pot\n", argv[0]);
        return 2;
    }
    i18n::MessageTemplate messages;
    std::string error;
    if (!messages.Gather(argv[1], error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (!base::AtomicFile::Write(argv[2], messages.Write(), error)) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[2], error.c_str());
        return 1;
    }
    std::printf("%zu messages in %s\n", messages.entries().size(), argv[2]);
    return 0;
}
