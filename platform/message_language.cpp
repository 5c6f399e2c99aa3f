/*
 * Chooses German or English from environment values. The locale is settled first: a source locale
 * ends the choice at once, otherwise the LANGUAGE entries are tried in order and the locale itself
 * comes last. The variables are read through a passed-in function, which the overload without
 * parameters binds to getenv.
 */
#include "platform/message_language.h"

#include <cstdlib>
#include <optional>
#include <string_view>

namespace qen {
namespace {

// A locale or language name such as en_GB.UTF-8, de, de_AT@euro; nothing
// for one of another language.
std::optional<MessageLanguage> languageOf(std::string_view name)
{
    // de_AT@euro is cut to de; a name without any of these marks stays whole.
    const std::string_view language = name.substr(0, name.find_first_of("_.@"));
    if (language == "de")
        return MessageLanguage::German;
    if (language == "en")
        return MessageLanguage::English;
    return std::nullopt;
}

bool isSourceLocale(std::string_view locale)
{
    return locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

} // namespace

MessageLanguage messageLanguage(const std::function<const char*(const char*)>& variable)
{
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // An empty value counts as unset, so the next variable is asked.
        if (const char* value = variable(name); value != nullptr && *value != '\0') {
            locale = value;
            break;
        }
    }
    if (isSourceLocale(locale))
        return MessageLanguage::German;
    if (const char* list = variable("LANGUAGE"); list != nullptr) {
        std::string_view rest = list;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            if (const auto language = languageOf(rest.substr(0, colon)))
                return *language;
            // Entries of other languages are skipped: fr:en gives English.
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    return languageOf(locale).value_or(MessageLanguage::German);
}

MessageLanguage messageLanguage()
{
    return messageLanguage([](const char* name) { return static_cast<const char*>(std::getenv(name)); });
}

} // namespace qen
