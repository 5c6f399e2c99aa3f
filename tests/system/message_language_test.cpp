/*
 * Checks how locale variables choose between German and English messages, German being the
 * fallback. LC_ALL goes before LC_MESSAGES and that before LANG; the LANGUAGE list then overrides
 * the result with its first usable entry, so "fr:de_CH:en" gives German. With a C locale or no
 * locale set, LANGUAGE has no effect.
 */
#include "system/message_language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace qen {
namespace {

TEST(MessageLanguage, Table)
{
    using Variables = std::map<std::string, std::string>;
    struct Case {
        Variables variables;
        MessageLanguage language;
    };
    const auto de = MessageLanguage::German, en = MessageLanguage::English;
    const Case cases[] = {
        {{}, de},
        {{{"LANG", ""}}, de},
        {{{"LANG", "C"}}, de},
        {{{"LANG", "POSIX"}}, de},
        {{{"LANG", "C.UTF-8"}}, de},
        {{{"LANG", "de_DE.UTF-8"}}, de},
        {{{"LANG", "de_AT@euro"}}, de},
        {{{"LANG", "fr_FR.UTF-8"}}, de},
        {{{"LANG", "en_US.UTF-8"}}, en},
        {{{"LANG", "en_GB"}}, en},
        {{{"LANG", "en"}}, en},
        {{{"LANG", "english"}}, de},
        {{{"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, en},
        {{{"LC_ALL", "de_DE.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, de},
        {{{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, de},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "en:de"}}, en},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "fr:de_CH:en"}}, de},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "fr"}}, en},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "en"}}, de},
        {{{"LANGUAGE", "en"}}, de},
    };
    for (const Case& c : cases) {
        // Stands in for the environment, so the process's own variables play no part. Null means
        // unset; otherwise the pointer leads into c.variables, which outlives the call.
        const auto variable = [&c](const char* name) -> const char* {
            const auto found = c.variables.find(name);
            return found == c.variables.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(messageLanguage(variable), c.language) << ::testing::PrintToString(c.variables);
    }
}

} // namespace
} // namespace qen
