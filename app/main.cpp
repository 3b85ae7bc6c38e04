#include <cstdio>
#include <cstring>

namespace {

void PrintUsage() {
    std::printf(
        "escape - a point-and-click escape adventure: a guide chapter and five story chapters\n"
        "of rooms, items, dialogues and mini-puzzles.\n\n"
        "usage: escape [options]\n"
        "  --help            show this text and exit\n");
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            PrintUsage();
            return 0;
        }
        std::fprintf(stderr, "escape: unknown option '%s'\n\n", argv[i]);
        PrintUsage();
        return 2;
    }
    PrintUsage();
    return 0;
}
