#pragma once
// The window's texts in the user's language. The German texts in the code
// are the source and are shown as they are unless the messages language
// (message_language.h) is English and the English catalogue, built from
// translations/qen-suchmaschine_en.ts, is installed beside the program.
//
// lupdate reads uiText("context", "text") as a text to translate, and
// QT_TRANSLATE_NOOP("context", "text") in a table as one that is looked up
// later with uiText.

#include <QCoreApplication>
#include <QTranslator>

#include <string>

namespace qen {

// The catalogue's place, relative to the program's directory.
inline constexpr const char* catalogueDirectory = "../share/qen-suchmaschine/translations";

// Installs the catalogue of the messages language into the application,
// which owns it from then on. Null when the language is the source's or the
// catalogue cannot be read: the texts are then the source texts.
QTranslator* installCatalogue(QCoreApplication& application);

// source is UTF-8; the result is Windows-1252 bytes, as the window takes
// its texts.
std::string uiText(const char* context, const char* source);

} // namespace qen
