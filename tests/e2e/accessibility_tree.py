"""Reads the window program's controls as a screen reader does, through
AT-SPI, and says what differs from what a user of one should hear.

    accessibility_tree.py PROGRAM

Runs PROGRAM (on the session bus and display given in the environment),
presses "&OK" and "&Datei ansehen" through their actions, and checks the
names, roles, label relations and the result list's selection, read and
made through its table. Each fault
is one line on standard output beginning with "FAULT"; the exit status is
0 with none, 1 with faults, 3 when the program never showed on the bus.
"""

import subprocess
import sys
import time

import pyatspi

# How long the program may take to show on the bus or to answer an action,
# on a loaded machine; the checks wait for what they look for, not for a time.
PATIENCE = 60


def wait_for(find, what):
    deadline = time.monotonic() + PATIENCE
    while time.monotonic() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.1)
    raise TimeoutError(what)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        child = desktop.getChildAtIndex(index)
        if child is not None and child.name == "qen-suchmaschine":
            return child
    return None


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def child_named(parent, role, name):
    for child in children(parent):
        if child is not None and child.getRoleName() == role and child.name == name:
            return child
    return None


def labels_for(accessible):
    return [relation.getTarget(0).name for relation in accessible.getRelationSet()
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY]


faults = []


def expect(condition, text):
    if not condition:
        faults.append(text)


def check_main_window(app):
    frame = wait_for(lambda: child_named(app, "frame", "Qen-Suchmaschine 2.0"), "the main window as a frame")
    for title in ("Verzeichnis wählen...", "Durchsuchen..."):
        expect(child_named(frame, "panel", title) is not None, "no group named " + title)
    for name in ("Listings:", "Verzeichnis:", "Laufwerk:", "String enthalten in:"):
        expect(child_named(frame, "list", name) is not None, "no list named " + name)
    field = child_named(frame, "text", "Suchstring:")
    expect(field is not None and labels_for(field) == ["Suchstring:"], "the search field is not named by its label")
    for name in ("Listings:", "Verzeichnis:", "Laufwerk:", "Suchstring:", "String enthalten in:"):
        label = child_named(frame, "label", name)
        targets = [] if label is None else [relation.getTarget(0).name for relation in label.getRelationSet()
                                            if relation.getRelationType() == pyatspi.RELATION_LABEL_FOR]
        expect(targets == [name], "the label %s names %s" % (name, targets))
    for role, name in (("push button", "OK"), ("push button", "Beenden"), ("check box", "Groß-/Kleinschreibung")):
        expect(child_named(frame, role, name) is not None, "no %s named %s" % (role, name))
    return frame


def press(frame, name):
    button = child_named(frame, "push button", name)
    if button is None:
        raise LookupError("no button " + name)
    button.queryAction().doAction(0)


def selected_hit(results):
    if results.childCount == 0:
        return None
    table = results.queryTable()
    if table.nSelectedRows != 1:
        return None
    row = table.getSelectedRows()[0]
    cell = table.getAccessibleAt(row, 0)
    return cell.name if cell.getState().contains(pyatspi.STATE_SELECTED) else None


def main():
    program = subprocess.Popen([sys.argv[1]])
    try:
        try:
            app = wait_for(application, "the program on the accessibility bus")
        except TimeoutError as missing:
            print("the program did not show on the bus: %s" % missing)
            return 3
        frame = check_main_window(app)
        press(frame, "OK")
        results = child_named(frame, "list", "String enthalten in:")
        hit = wait_for(lambda: selected_hit(results), "the result list's selection")
        expect(hit == "TREFFER.LST", "the selected hit reads %r" % hit)
        # A screen reader selects the other hit through the list's table,
        # and the program views what it selected.
        expect(results.queryTable().addRowSelection(1), "the result list refused to select its second row")
        hit = wait_for(lambda: selected_hit(results) if selected_hit(results) != "TREFFER.LST" else None,
                       "the second hit selected")
        expect(hit == "ZWEITER.LST", "the hit selected by the screen reader reads %r" % hit)
        press(frame, "Datei ansehen")
        wait_for(lambda: child_named(app, "dialog", "Suche von LB_RESETCONTENT in der Datei ZWEITER.LST"),
                 "the viewer as a dialog, on the hit the screen reader selected")
    except (TimeoutError, LookupError) as missing:
        faults.append("not found: %s" % missing)
    finally:
        program.terminate()
        program.wait()
    for fault in faults:
        print("FAULT " + fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
