/*
 * Cuts the given lines to LINE_STORE_SIZE and answers an index outside them with one shared empty
 * string, so lineAt can return a reference.
 */
#include "viewer/line_store.h"

namespace qen {

namespace {
const std::string emptyLine;
}

LineStore::LineStore(std::vector<std::string> lines) : lines_(std::move(lines))
{
    if (lines_.size() > static_cast<std::size_t>(LINE_STORE_SIZE))
        lines_.resize(LINE_STORE_SIZE);
}

const std::string& LineStore::lineAt(int index) const
{
    if (index < 0 || index >= lineCount())
        return emptyLine;
    return lines_[static_cast<std::size_t>(index)];
}

} // namespace qen
