/*
 * Finds a German text's English form by comparing whole strings along the catalogue, and gives the
 * German back where none matches.
 */
#include "cli/catalogue.h"

#include "platform/message_language.h"

#include <cstring>

namespace qen {

const char* cliText(const char*, const char* source)
{
    if (messageLanguage() != MessageLanguage::English)
        return source;
    for (const CatalogueEntry* entry = englishCatalogue; entry->source != nullptr; ++entry)
        if (std::strcmp(entry->source, source) == 0)
            return entry->translation;
    return source;
}

} // namespace qen
