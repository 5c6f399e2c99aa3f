#include "viewer/line_store.h"

#include "platform/file_reader.h"

namespace qen {

// Stand-in until the shared listing reader is in place: the same line rule,
// a last line without a line feed kept.
bool loadListing(const std::string& path, LineStore& store)
{
    store = LineStore{};
    FileReader reader;
    if (reader.open(path) != 0)
        return false;
    std::string bytes;
    char block[2048];
    long count = 0;
    while ((count = reader.read(block, sizeof block)) > 0)
        bytes.append(block, static_cast<std::size_t>(count));
    reader.close();
    if (count < 0)
        return false;
    if (!bytes.empty() && bytes.back() == '\x1A')
        bytes.pop_back();

    std::vector<std::string> lines;
    std::string line;
    auto finishLine = [&] {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        line.clear();
    };
    for (char byte : bytes) {
        if (static_cast<int>(lines.size()) == LINE_STORE_SIZE)
            break;
        if (byte == '\n') {
            finishLine();
            continue;
        }
        line += byte;
        if (line.size() == 261)
            finishLine();
    }
    if (!line.empty() && static_cast<int>(lines.size()) < LINE_STORE_SIZE)
        finishLine();
    store = LineStore(std::move(lines));
    return true;
}

} // namespace qen
