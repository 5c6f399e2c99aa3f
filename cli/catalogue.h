#pragma once
// qen-suche's texts in the messages language (platform/message_language.h):
// the German source as the code gives it, or its English form from the
// English catalogue (translations/qen-suchmaschine_en.ts, context
// "qen-suche"), compiled in. lupdate reads cliText("qen-suche", "text") as a
// text to translate, and QEN_CLI_TEXT_NOOP("qen-suche", "text") in a table
// as one that is looked up later with cliText.

#define QEN_CLI_TEXT_NOOP(context, text) text

namespace qen {

struct CatalogueEntry {
    const char* source;
    const char* translation;
};
extern const CatalogueEntry englishCatalogue[];

// context is always "qen-suche"; it names the catalogue's context for lupdate.
const char* cliText(const char* context, const char* source);

} // namespace qen
