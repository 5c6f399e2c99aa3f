<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>MainWindow</name>
    <message>
        <source>Dieses Programm dient zum Suchen von Befehlsbeispielen in Programmlistings und ist für alle Qen-Basic-Programmierer frei. Änderungen bitte vermerken. Neu geschrieben in C++ mit Qt für heutige Rechner.</source>
        <translation>This program finds examples of commands in program listings and is free for all Qen-Basic programmers. Please note any changes you make. Rewritten in C++ with Qt for today&apos;s computers.</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;sofort durchsuchen</source>
        <translation>&amp;search at once</translation>
    </message>
    <message>
        <source>&amp;Groß-/Kleinschreibung</source>
        <translation>&amp;Match case</translation>
    </message>
    <message>
        <source>&amp;Unterverzeichnisse einschließen</source>
        <translation>Include s&amp;ubdirectories</translation>
    </message>
    <message>
        <source>&amp;Datei ansehen</source>
        <translation>&amp;View file</translation>
    </message>
    <message>
        <source>&amp;Lade in Qen-Basic</source>
        <translation>&amp;Load in Qen-Basic</translation>
    </message>
    <message>
        <source>&amp;Beenden</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>Listings:</source>
        <translation>Listings:</translation>
    </message>
    <message>
        <source>Verzeichnis:</source>
        <translation>Directory:</translation>
    </message>
    <message>
        <source>Laufwerk:</source>
        <translation>Drive:</translation>
    </message>
    <message>
        <source>Suchstring:</source>
        <translation>Search string:</translation>
    </message>
    <message>
        <source>Verzeichnis wählen...</source>
        <translation>Choose a directory...</translation>
    </message>
    <message>
        <source>Durchsuchen...</source>
        <translation>Search...</translation>
    </message>
    <message>
        <source>String enthalten in:</source>
        <translation>String found in:</translation>
    </message>
    <message>
        <source>Bitte warten, durchsuche Dateien...</source>
        <translation>Please wait, searching files...</translation>
    </message>
    <message>
        <source>Nach NICHTS suche ich nicht!</source>
        <translation>I will not search for NOTHING!</translation>
    </message>
    <message>
        <source>Gefunden: %1</source>
        <translation>Found: %1</translation>
    </message>
    <message>
        <source>Suche erfolglos.<byte value="xd"/>%1 in keinem Listing enthalten</source>
        <translation>Search failed.<byte value="xd"/>%1 is in no listing</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>Viewer</name>
    <message>
        <source>Suchbegriff konnte nicht gefunden werden</source>
        <translation>The search term could not be found</translation>
    </message>
    <message>
        <source>Suche von %1 in der Datei %2</source>
        <translation>Search for %1 in the file %2</translation>
    </message>
    <message>
        <source>&amp;Weitersuchen</source>
        <translation>&amp;Find next</translation>
    </message>
    <message>
        <source>&amp;Kopieren</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Beenden</source>
        <translation>&amp;Quit</translation>
    </message>
</context>
<context>
    <name>qen-suche</name>
    <message>
        <source>zu wenig Speicher</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>Fehler beim Schreiben: %1</source>
        <translation>error while writing: %1</translation>
    </message>
    <message>
        <source>Aufruf und Optionen: qen-suche --help</source>
        <translation>usage and options: qen-suche --help</translation>
    </message>
    <message>
        <source>Lizenz: MIT</source>
        <translation>License: MIT</translation>
    </message>
    <message>
        <source>Nach NICHTS suche ich nicht!</source>
        <translation>I will not search for NOTHING!</translation>
    </message>
    <message>
        <source>Verzeichnis nicht gefunden: %1</source>
        <translation>directory not found: %1</translation>
    </message>
    <message>
        <source>Verzeichnis kann nicht betreten werden: %1</source>
        <translation>cannot enter the directory: %1</translation>
    </message>
    <message>
        <source>Verzeichnis ist entfernt worden: %1</source>
        <translation>the directory has been removed: %1</translation>
    </message>
    <message>
        <source>Pfad des Verzeichnisses ist zu lang: %1</source>
        <translation>the directory&apos;s path is too long: %1</translation>
    </message>
</context>
</TS>
