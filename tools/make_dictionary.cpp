// Builds the bundled word list from a system word list (one entry per line): keeps the entries
// made only of lower-case ASCII letters, 2 to 7 letters long, in the list's order without
// repeats, and writes them one per line with CR LF line ends.
//
// usage: make_dictionary INPUT OUTPUT
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <unordered_set>

namespace {

bool Playable(const std::string& entry) {
    if (entry.size() < 2 || entry.size() > 7)
        return false;
    for (const char c : entry) {
        if (c < 'a' || c > 'z')
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_dictionary INPUT OUTPUT\n";
        return 2;
    }
    std::ifstream input(argv[1], std::ios::binary);
    if (!input) {
        std::cerr << "make_dictionary: cannot read " << argv[1] << "\n";
        return 1;
    }
    // Written under a temporary name first so that an interrupted build never leaves half a list.
    const std::string output = argv[2];
    const std::string partial = output + ".part";
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out) {
        std::cerr << "make_dictionary: cannot write " << partial << "\n";
        return 1;
    }
    std::unordered_set<std::string> seen;
    std::string line;
    std::size_t kept = 0;
    while (std::getline(input, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!Playable(line) || !seen.insert(line).second)
            continue;
        out << line << "\r\n";
        ++kept;
    }
    out.close();
    if (!out || input.bad() || kept == 0) {
        std::cerr << "make_dictionary: failed to build " << output << "\n";
        std::remove(partial.c_str());
        return 1;
    }
    if (std::rename(partial.c_str(), output.c_str()) != 0) {
        std::cerr << "make_dictionary: cannot rename " << partial << " to " << output << "\n";
        std::remove(partial.c_str());
        return 1;
    }
    return 0;
}
