// What a screen reader learns of the main window through Qt's
// accessibility interfaces: every control's name and role, the labels'
// relations, the lists' selection.

#include "tests/app/program_fixture.h"

#include <QAccessible>
#include <QAccessibleInterface>

#include <algorithm>

namespace qen::test {
namespace {

// A missing widget gives a null interface, so that the tests can report it by an assertion instead
// of crashing.
QAccessibleInterface* accessibleOf(QWidget* widget)
{
    return widget != nullptr ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

// The text "(none)" stands in for a missing interface, which turns it into a readable mismatch.
std::string nameOf(QAccessibleInterface* interface)
{
    return interface != nullptr ? interface->text(QAccessible::Name).toStdString() : "(none)";
}

struct NamedControl {
    int id;
    QAccessible::Role role;
    std::string name;
    // When this is empty, the test skips the check of the relation.
    std::string label; // the label related to it, if any
};

class MainWindowAccessibility : public ProgramTest {
protected:
    // Looks through the direct children of the window for a static text with this name; a label
    // nested deeper would not be found. Gives nullptr when there is none, also when the window
    // itself is missing.
    QAccessibleInterface* labelNamed(const std::string& text)
    {
        QAccessibleInterface* window = accessibleOf(widgetOf(windows(), MAIN_WINDOW, 0));
        for (int child = 0; window != nullptr && child < window->childCount(); ++child)
            if (window->child(child)->role() == QAccessible::StaticText && nameOf(window->child(child)) == text)
                return window->child(child);
        return nullptr;
    }
};

TEST_F(MainWindowAccessibility, EveryControlHasTheNameItsLabelOrTextGivesIt)
{
    startProgram();
    ASSERT_FALSE(startOutcome);
    // The edit field and the lists have no text of their own and take the name of their label,
    // colon included; buttons and check boxes are named by their own text, without the mark of the
    // mnemonic.
    const std::vector<NamedControl> controls = {
        {IDC_SEARCH_TEXT, QAccessible::EditableText, "Suchstring:", "Suchstring:"},
        {IDC_LISTINGS, QAccessible::List, "Listings:", "Listings:"},
        {IDC_DIRECTORIES, QAccessible::List, "Verzeichnis:", "Verzeichnis:"},
        {IDC_DRIVES, QAccessible::List, "Laufwerk:", "Laufwerk:"},
        {IDC_RESULTS, QAccessible::List, "String enthalten in:", "String enthalten in:"},
        {IDOK, QAccessible::Button, "OK", ""},
        {IDC_MATCH_CASE, QAccessible::CheckBox, "Gro\u00DF-/Kleinschreibung", ""},
        {IDCANCEL, QAccessible::Button, "Beenden", ""},
    };
    for (const NamedControl& control : controls) {
        QAccessibleInterface* interface = accessibleOf(widgetOf(windows(), MAIN_WINDOW, control.id));
        ASSERT_NE(interface, nullptr) << control.id;
        EXPECT_EQ(interface->role(), control.role) << control.name;
        EXPECT_EQ(nameOf(interface), control.name);
        if (control.label.empty())
            continue;
        // The label knows what it names (the list's own side of it Qt does
        // not tell; the edit field's it does).
        QAccessibleInterface* label = labelNamed(control.label);
        ASSERT_NE(label, nullptr) << control.label;
        const auto labelled = label->relations(QAccessible::Labelled);
        // Asserted, not expected, because the next line reads the first element.
        ASSERT_EQ(labelled.size(), 1) << control.label;
        // Comparing pointers works because Qt keeps one accessible interface per object and hands
        // the same one out again.
        EXPECT_EQ(labelled[0].first, interface) << control.label;
    }
    // The opposite direction, from the field to its label, which Qt tells for the edit field.
    const auto fieldLabels =
        accessibleOf(widgetOf(windows(), MAIN_WINDOW, IDC_SEARCH_TEXT))->relations(QAccessible::Label);
    ASSERT_EQ(fieldLabels.size(), 1);
    EXPECT_EQ(nameOf(fieldLabels[0].first), "Suchstring:");
}

TEST_F(MainWindowAccessibility, TheWindowIsAFrameAndTheGroupBoxesAreGroupingsNamedByTheirTitles)
{
    startProgram();
    ASSERT_FALSE(startOutcome);
    // The id 0 stands for the window itself rather than one of its controls.
    QAccessibleInterface* window = accessibleOf(widgetOf(windows(), MAIN_WINDOW, 0));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(nameOf(window), "Qen-Suchmaschine 2.0");
    std::vector<std::string> groups;
    for (int child = 0; child < window->childCount(); ++child)
        if (window->child(child)->role() == QAccessible::Grouping)
            groups.push_back(nameOf(window->child(child)));
    // Sorted so that the order in which the window holds its children does not matter.
    std::sort(groups.begin(), groups.end());
    EXPECT_EQ(groups, (std::vector<std::string>{"Durchsuchen...", "Verzeichnis w\u00E4hlen..."}));
}

// The selected entry of a list is what the list tells as its selection.
TEST_F(MainWindowAccessibility, AListTellsItsSelectedEntry)
{
    tree.file("EINS.LST", "10 PRINT\r\n");
    tree.file("ZWEI.LST", "10 PRINT\r\n");
    startProgram();
    ASSERT_FALSE(startOutcome);
    typeSearchText("PRINT");
    click(IDOK);
    // Both rows are clicked and read by index below, so two hits must be there.
    ASSERT_EQ(listEntries(IDC_RESULTS).size(), 2u);

    QAccessibleInterface* list = accessibleOf(widgetOf(windows(), MAIN_WINDOW, IDC_RESULTS));
    ASSERT_NE(list, nullptr);
    // Qt presents its item views to accessibility clients as tables, also a list with a single
    // column, so the selection is asked for in cells and rows.
    QAccessibleTableInterface* table = list->tableInterface();
    ASSERT_NE(table, nullptr);
    // The search has already selected row 0, so row 1 is the step that shows a change. One
    // selected cell after it means that the selection moved and did not grow.
    for (const int row : {0, 1}) {
        clickListEntry(windows(), MAIN_WINDOW, IDC_RESULTS, row);
        // The click's consequences are worked off before the selection is read.
        runQueuedTurns();
        const auto selected = table->selectedCells();
        ASSERT_EQ(selected.size(), 1) << row;
        EXPECT_EQ(nameOf(selected[0]), listEntries(IDC_RESULTS)[row]);
        EXPECT_TRUE(selected[0]->state().selected);
        EXPECT_EQ(table->selectedRowCount(), 1);
    }
}

} // namespace
} // namespace qen::test
