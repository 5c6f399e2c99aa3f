#include "cli/search_output.h"

#include "cli/command_line.h"
#include "cli/hit_format.h"
#include "cli/hit_lines.h"
#include "cli/hit_list.h"
#include "cli/output_stream.h"
#include "search/hit_count.h"

#include <cstdlib>
#include <string>

namespace qen {

void writeSearchResult(const SearchOutput& output, const HitList& hits, const HitLines& lines, OutputStream& out)
{
    const SearchRequest& request = output.request;
    if (request.countOnly) {
        out.write(hitCountText(static_cast<long long>(hits.size())) + "\n");
        return;
    }
    HitFormat format;
    format.colours = highlighting(
        coloursWanted(request.colour, output.toTerminal, std::getenv("NO_COLOR"), std::getenv("TERM")));
    format.nullAfterName = request.nullAfterName;
    format.output = output.toTerminal ? Output::Terminal : Output::File;
    std::string text;
    hits.forEachSorted([&](std::string_view hit, std::size_t index) {
        if (out.error() != 0)
            return;
        text.clear();
        if (!request.lines)
            appendHitName(text, hit, format);
        else
            for (std::size_t line = lines.begin(index); line < lines.end(index); ++line)
                appendHitLine(text, hit, lines[line], output.term.size(), format);
        out.write(text);
    });
}

} // namespace qen
