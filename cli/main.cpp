#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
        std::puts("usage: qen-suche [-i|--ignore-case] [-r|--subdirectories] [-c|--count] [--] TERM [DIRECTORY]");
        return 0;
    }
    return 2;
}
