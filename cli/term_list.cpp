/*
 * Reads search terms from a file, one a line, and scans terms for a capital letter. Failures
 * travel in the result beside the terms, so lines read before an error are still there, and a
 * caller has to look at the error to know whether the list is whole.
 */
#include "cli/term_list.h"

#include "platform/ansi_text.h"

#include <cerrno>
#include <fstream>
#include <iterator>

namespace qen {

TermFile readTermFile(const std::string& path)
{
    TermFile file;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Zero means success to the caller, so a failure that left errno at 0 still needs a code.
        file.error = errno != 0 ? errno : ENOENT;
        return file;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (line.ends_with('\r'))
            line.pop_back();
        if (!line.empty())
            file.terms.push_back(line);
    }
    // The normal end of the file sets only eof and fail; bad means that the reading itself broke.
    if (in.bad())
        file.error = errno != 0 ? errno : EIO;
    return file;
}

bool hasCapitalLetter(const std::vector<std::string>& terms, bool patterns)
{
    for (const std::string& term : terms) {
        const Utf8Span span = utf8SpanOf(term);
        bool escaped = false;
        for (std::size_t at = 0; at < term.size();) {
            const PieceCharacter character = pieceCharacterAt(term, span, at);
            // Advanced before the tests below, so that each continue still makes progress.
            at = character.end;
            const char32_t code = character.code;
            if (escaped) {
                escaped = false;
                continue;
            }
            // In the pattern \\S the second backslash is the escaped character, so the S after it
            // counts as a capital; in \S it does not.
            if (patterns && code == '\\') {
                escaped = true;
                continue;
            }
            if ((code >= 'A' && code <= 'Z') || (code >= 0xC0 && code <= 0xDE && code != 0xD7))
                return true;
        }
    }
    return false;
}

} // namespace qen
