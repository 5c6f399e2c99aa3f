#include "app/search_status_text.h"

#include "platform/translation.h"
#include "system/ansi_text.h"
#include "system/text_arguments.h"

namespace qen {
namespace {

// A count with its thousands grouped by dots, as German writes it (by the
// catalogue's separator in another language).
std::string groupedDecimal(long long value)
{
    //: The separator of thousands in a count, such as 12.345.
    const std::string separator = uiText("MainWindow", ".");
    const std::string digits = decimal(value);
    std::string grouped;
    for (std::size_t at = 0; at < digits.size(); ++at) {
        const std::size_t left = digits.size() - at;
        if (at > 0 && digits[at - 1] != '-' && left % 3 == 0)
            grouped += separator;
        grouped += digits[at];
    }
    return grouped;
}

} // namespace

std::string searchBusyText()
{
    return uiText("MainWindow", "Bitte warten, durchsuche Dateien...");
}

// The count alone: the status line has no room for a word after it.
std::string searchProgressText(long long listingsSearched)
{
    return searchBusyText() + " " + groupedDecimal(listingsSearched);
}

std::string foundText(long long hits)
{
    return withArguments(uiText("MainWindow", "Gefunden: %1"), {decimal(hits)});
}

std::string stoppedSearchText(long long hits)
{
    return withArguments(uiText("MainWindow", "Abgebrochen: %1 gefunden"), {groupedDecimal(hits)});
}

} // namespace qen
