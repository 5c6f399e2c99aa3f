#pragma once
// The pieces of JSON that qen-suche --json writes: strings, and data that is
// text when it is valid UTF-8 and base64 bytes otherwise, as ripgrep writes
// them ({"text": "..."} or {"bytes": "..."}).

#include <string>
#include <string_view>

namespace qen {

// utf8 as a JSON string, quotes included; must be valid UTF-8. Every control
// character (C0, DEL, C1) is written as an escape, so that none reaches a
// terminal raw.
void appendJsonString(std::string& out, std::string_view utf8);
// The same without the quotes, for a string written in parts.
void appendJsonStringPart(std::string& out, std::string_view utf8);

// {"text":"..."} when bytes are valid UTF-8, else {"bytes":"BASE64"}.
void appendJsonData(std::string& out, std::string_view bytes);

// Standard base64 (RFC 4648), padded.
std::string base64(std::string_view bytes);

} // namespace qen
