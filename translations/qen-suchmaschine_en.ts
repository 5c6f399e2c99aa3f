<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>DesktopArguments</name>
    <message>
        <source>Aufruf: qen-suchmaschine
Qen-Suchmaschine %1: sucht in Programmlistings (*.LST) nach einem
Suchbegriff, in einem Verzeichnis oder mit allen Verzeichnissen darunter, und zeigt die
Listings mit Treffern. Ein Fensterprogramm; es liest keine Argumente (in einem Terminal
sucht qen-suche).

  --help      diese Hilfe
  --version   die Version

Einstellungen (Umgebungsvariablen):
  QEN_DRIVES        die Laufwerkstabelle, z. B. C=/,D=/srv/listings (ohne Angabe: C=/)
  QEN_WINDIR        das Verzeichnis der QENBASIC.INI, die den Qen-Basic-Interpreter nennt
                    (ohne Angabe: $XDG_CONFIG_HOME, sonst ~/.config)
  DISPLAY           der X-Bildschirm, auf dem das Fenster erscheint
  QT_SCALE_FACTOR   die Vergrößerung des Fensters; es passt sich dem Bildschirm an
  QT_ACCESSIBILITY  1: Bildschirmleser erreichen jedes Steuerelement
</source>
        <translation>Usage: qen-suchmaschine
Qen-Suchmaschine %1: searches program listings (*.LST) for a term, in one
directory or with all the directories below it, and shows the listings with
hits. A window program; it reads no arguments (in a terminal, qen-suche
searches).

  --help      this help
  --version   the version

Settings (environment variables):
  QEN_DRIVES        the drive table, such as C=/,D=/srv/listings (when unset: C=/)
  QEN_WINDIR        the directory of QENBASIC.INI, which names the Qen-Basic
                    interpreter (when unset: $XDG_CONFIG_HOME, else ~/.config)
  DISPLAY           the X display the window appears on
  QT_SCALE_FACTOR   how much the window is enlarged; it fits itself to the screen
  QT_ACCESSIBILITY  1: screen readers reach every control
  LANG, LC_ALL      English where they ask for it, else German
</translation>
    </message>
</context>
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
    <message>
        <source>.</source>
        <extracomment>The separator of thousands in a count, such as 12.345.</extracomment>
        <translation>,</translation>
    </message>
    <message>
        <source>Abgebrochen: %1 gefunden</source>
        <translation>Stopped: %1 found</translation>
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
    <message>
        <source>%1 erwartet ein Muster, das einen Namen treffen kann: &quot;%2&quot;</source>
        <translation>%1 expects a glob that can match a name: &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1 erwartet eine Zahl ab 0: %2</source>
        <translation>%1 expects a number from 0: %2</translation>
    </message>
    <message>
        <source>--color erwartet auto, always oder never: %1=%2</source>
        <translation>--color expects auto, always or never: %1=%2</translation>
    </message>
    <message>
        <source>%1 erwartet eine Zahl ab 1: %2</source>
        <translation>%1 expects a number from 1: %2</translation>
    </message>
    <message>
        <source>%1 und %2 schließen einander aus</source>
        <translation>%1 and %2 exclude each other</translation>
    </message>
    <message>
        <source>--json und -0 schließen einander aus</source>
        <translation>--json and -0 exclude each other</translation>
    </message>
    <message>
        <source>%1 erwartet einen Wert</source>
        <translation>%1 expects a value</translation>
    </message>
    <message>
        <source>unbekannte Option: %1 (in %2)</source>
        <translation>unknown option: %1 (in %2)</translation>
    </message>
    <message>
        <source>unbekannte Option: %1</source>
        <translation>unknown option: %1</translation>
    </message>
    <message>
        <source>%1 nimmt keinen Wert: %2</source>
        <translation>%1 takes no value: %2</translation>
    </message>
    <message>
        <source>mehrdeutige Option: %1 (%2)</source>
        <translation>ambiguous option: %1 (%2)</translation>
    </message>
    <message>
        <source>kein Suchbegriff angegeben</source>
        <translation>no term given</translation>
    </message>
    <message>
        <source>- (die Standardeingabe) steht mehr als einmal</source>
        <translation>- (standard input) is given more than once</translation>
    </message>
    <message>
        <source>Aufruf: qen-suche [OPTION]... [--] SUCHBEGRIFF [ORT]...
       qen-suche [OPTION]... -e SUCHBEGRIFF... [ORT]...
       qen-suche [OPTION]... -f DATEI [ORT]...
</source>
        <translation>Usage: qen-suche [OPTION]... [--] TERM [PLACE]...
       qen-suche [OPTION]... -e TERM... [PLACE]...
       qen-suche [OPTION]... -f FILE [PLACE]...
</translation>
    </message>
    <message>
        <source>Sucht die Listings (*.LST) in jedem ORT, der Reihe nach, die eine Zeile mit SUCHBEGRIFF enthalten, und gibt ihre Namen sortiert aus. Ein ORT ist ein Verzeichnis oder ein Listing, das selbst durchsucht wird; - ist die Standardeingabe, als ein Listing namens (standard input). Ohne ORT: das aktuelle Verzeichnis, Treffer mit bloßem Namen; mit ORT ohne -r: Treffer als ORT/NAME.</source>
        <translation>Searches the listings (*.LST) in each PLACE, one after the other, for those that hold a line with TERM, and writes their names sorted. A PLACE is a directory or a listing that is searched itself; - is standard input, as a listing named (standard input). Without PLACE: the current directory, hits by their bare name; with PLACE and without -r: hits as PLACE/NAME.</translation>
    </message>
    <message>
        <source>Ende der Optionen (vor einem Suchbegriff mit -)</source>
        <translation>end of options (before a term starting with -)</translation>
    </message>
    <message>
        <source>Eine lange Option darf abgekürzt werden, solange sie eindeutig bleibt (--ign für --ignore-case).</source>
        <translation>A long option may be shortened as long as it stays unambiguous (--ign for --ignore-case).</translation>
    </message>
    <message>
        <source>Eine Zeile wird gelesen, wie der Betrachter sie zeigt: als UTF-8, wo sie gültiges UTF-8 ist, sonst als Windows-1252; eine Zeile über 261 Bytes wird in Stücke geteilt, und ein Suchbegriff steht nur innerhalb eines Stücks. SUCHBEGRIFF ist Text (UTF-8; anderes wird als Windows-1252 gelesen) und steht in einer Zeile, wo seine Zeichen in ihr stehen. Ohne Groß-/Kleinschreibung gelten a-z und à-þ als A-Z und À-Þ; jedes andere Zeichen steht nur für sich.</source>
        <translation>A line is read as the viewer shows it: as UTF-8 where it is valid UTF-8, else as Windows-1252; a line over 261 bytes is cut into pieces, and a term stands only within one piece. TERM is text (UTF-8; anything else is read as Windows-1252) and is in a line where its characters are in it. Ignoring case, a-z and à-þ count as A-Z and À-Þ; every other character stands only for itself.</translation>
    </message>
    <message>
        <source>Mit -E ist jeder Suchbegriff ein regulärer Ausdruck von RE2, auf den Text der Zeile als Unicode angewandt (. ist ein Zeichen); ein Ausdruck, den RE2 nicht annimmt, ist ein Fehler, bevor gesucht wird. -i faltet dann nach RE2 jeden Buchstaben mit Groß- und Kleinform, weiter als bei festen Suchbegriffen; -w verlangt die Fundstelle als ganzes Wort wie oben.</source>
        <translation>With -E each term is a regular expression of RE2, applied to the line&apos;s text as Unicode (. is one character); an expression that RE2 does not take is an error before anything is searched. -i then folds, as RE2 does, every letter that has a capital and a small form, further than for fixed terms; -w asks for the occurrence as a whole word as above.</translation>
    </message>
    <message>
        <source>Mehrere Suchbegriffe (-e, -f): eine Zeile trifft, wenn sie einen von ihnen enthält; mit -a nur in Listings, die jeden enthalten. Farbig wird jede Fundstelle jedes Suchbegriffs.</source>
        <translation>Several terms (-e, -f): a line is a hit when it holds any of them; with -a only in listings that hold each. Every occurrence of every term is coloured.</translation>
    </message>
    <message>
        <source>Zeilennummern: -n zählt ab 1 die Zeilen, wie der Betrachter sie zeigt (jedes Stück einer langen Zeile für sich), und TEXT ist das Stück. --vimgrep und --json zählen die Zeilen nach Zeilenenden, wie jeder Editor sie zählt, und geben die ganze Zeile der Datei; SPALTE zählt ab 1 Bytes ihres Textes in UTF-8. Auf einem Terminal wird jedes Steuerzeichen außer dem Tabulator in Namen und Zeilen als \x und zwei Hexziffern gezeigt (ESC als \x1b); in eine Datei oder Pipe gehen die Bytes, wie sie sind.</source>
        <translation>Line numbers: -n counts from 1 the lines as the viewer shows them (each piece of a long line by itself), and TEXT is the piece. --vimgrep and --json count lines by line feeds, as every editor counts them, and give the file&apos;s whole line; COLUMN counts from 1 the bytes of its text in UTF-8. On a terminal every control character but the tab in names and lines is shown as \x and two hex digits (ESC as \x1b); to a file or a pipe the bytes go as they are.</translation>
    </message>
    <message>
        <source>Meldungen stehen auf der Standardfehlerausgabe und beginnen mit &quot;qen-suche: &quot;. Sie sind deutsch, auch der Grund, den das System nennt, außer wo die Locale Englisch verlangt (LC_ALL, LC_MESSAGES, LANG, LANGUAGE): dann sind sie und diese Hilfe englisch.</source>
        <translation>Messages go to standard error and begin with &quot;qen-suche: &quot;. They are German, the reason the system gives too, except where the locale asks for English (LC_ALL, LC_MESSAGES, LANG, LANGUAGE): then they and this help are English.</translation>
    </message>
    <message>
        <source>Endestatus: 0 mit Treffern (mit -L: mit einem Listing ohne Treffer), 1 ohne, 2 bei einem Fehler: ein falscher Aufruf, ein leerer Suchbegriff, ein Ausdruck, den RE2 nicht annimmt, ein ORT, den es nicht gibt oder der nicht zu betreten ist, ein Listing oder Verzeichnis, das nicht lesbar ist (auch wenn es Treffer gab; jedes wird als &quot;qen-suche: PFAD: Grund&quot; genannt, die übrigen werden weiter durchsucht), ein Fehler beim Schreiben. Treffer und Zeilen kommen heraus, sobald alles vor ihnen feststeht; liest ein Leser nicht zu Ende (| head), endet qen-suche still und sofort.</source>
        <translation>Exit status: 0 with hits (with -L: with a listing without hits), 1 without, 2 on an error: a wrong call, an empty term, an expression that RE2 does not take, a PLACE that does not exist or cannot be entered, a listing or directory that cannot be read (even when there were hits; each is named as &quot;qen-suche: PATH: reason&quot;, the others are searched on), an error while writing. Hits and lines come out as soon as everything before them is settled; when a reader does not read to the end (| head), qen-suche ends quietly at once.</translation>
    </message>
    <message>
        <source>Einstellungen (Umgebungsvariablen) des Fensterprogramms qen-suchmaschine:
  QEN_DRIVES   die Laufwerkstabelle, z. B. C=/,D=/srv/listings (sonst: C=/);
               qen-suche braucht sie nicht: ORT ist ein beliebiges Verzeichnis
  QEN_WINDIR   das Verzeichnis der QENBASIC.INI (ohne Angabe: $XDG_CONFIG_HOME,
               sonst ~/.config); von qen-suche nicht gelesen
</source>
        <translation>Settings (environment variables) of the window program qen-suchmaschine:
  QEN_DRIVES   the drive table, such as C=/,D=/srv/listings (else: C=/);
               qen-suche does not need it: PLACE is any directory
  QEN_WINDIR   the directory of QENBASIC.INI (when unset: $XDG_CONFIG_HOME,
               else ~/.config); not read by qen-suche
</translation>
    </message>
    <message>
        <source>Groß-/Kleinschreibung nicht beachten</source>
        <translation>ignore case</translation>
    </message>
    <message>
        <source>Groß-/Kleinschreibung nur beachten, wenn ein Suchbegriff einen Großbuchstaben hat</source>
        <translation>match case only when a term holds a capital letter</translation>
    </message>
    <message>
        <source>nur als ganzes Wort: vor und nach der Fundstelle kein Buchstabe, keine Ziffer und kein _</source>
        <translation>only as a whole word: no letter, digit or _ before or after the occurrence</translation>
    </message>
    <message>
        <source>SUCHBEGRIFF</source>
        <translation>TERM</translation>
    </message>
    <message>
        <source>ein Suchbegriff, auch wenn er mit - beginnt; mehrmals: eine Zeile mit einem von ihnen ist ein Treffer</source>
        <translation>a term, even one that starts with -; given more than once: a line with any of them is a hit</translation>
    </message>
    <message>
        <source>DATEI</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>die Suchbegriffe aus DATEI, einer je Zeile (leere Zeilen zählen nicht)</source>
        <translation>the terms from FILE, one a line (empty lines do not count)</translation>
    </message>
    <message>
        <source>jeder Suchbegriff ist ein regulärer Ausdruck in der Schreibweise von RE2</source>
        <translation>each term is a regular expression in RE2&apos;s syntax</translation>
    </message>
    <message>
        <source>ein Listing ist nur ein Treffer, wenn jeder Suchbegriff in ihm steht (in irgendeiner Zeile)</source>
        <translation>a listing is a hit only when it holds every term (in any line)</translation>
    </message>
    <message>
        <source>Unterverzeichnisse einschließen; Treffer mit absolutem Pfad</source>
        <translation>include subdirectories; hits with their absolute path</translation>
    </message>
    <message>
        <source>MUSTER</source>
        <translation>GLOB</translation>
    </message>
    <message>
        <source>welche Namen Listings sind (statt *.LST), wie die Shell sie vergleicht, ohne auf Groß-/Kleinschreibung zu achten; mehrmals möglich, !MUSTER schließt aus</source>
        <translation>which names are listings (instead of *.LST), compared as the shell does, ignoring case; may be given more than once, !GLOB leaves out</translation>
    </message>
    <message>
        <source>jede Zeile mit einem Suchbegriff ausgeben, als NAME:NUMMER:TEXT (NUMMER wie im Betrachter)</source>
        <translation>write each line that holds a term, as NAME:NUMBER:TEXT (NUMBER as in the viewer)</translation>
    </message>
    <message>
        <source>dazu die Spalte der ersten Fundstelle (wie -n), als NAME:NUMMER:SPALTE:TEXT</source>
        <translation>with the column of the first occurrence (as -n), as NAME:NUMBER:COLUMN:TEXT</translation>
    </message>
    <message>
        <source>nur die Fundstellen ausgeben, jede auf einer Zeile (wie -n)</source>
        <translation>write only the occurrences, each on a line (as -n)</translation>
    </message>
    <message>
        <source>jede Fundstelle als NAME:ZEILE:SPALTE:TEXT, ZEILE nach Zeilenenden gezählt, wie vim und rg --vimgrep sie lesen</source>
        <translation>each occurrence as NAME:LINE:COLUMN:TEXT, LINE counted by line feeds, as vim and rg --vimgrep read them</translation>
    </message>
    <message>
        <source>die Zeilen als JSON, ein Objekt je Zeile, wie rg --json sie schreibt (begin, match, context, end, summary)</source>
        <translation>the lines as JSON, one object a line, as rg --json writes them (begin, match, context, end, summary)</translation>
    </message>
    <message>
        <source>ANZAHL</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>dazu ANZAHL Zeilen danach (wie -n)</source>
        <translation>with NUM lines after (as -n)</translation>
    </message>
    <message>
        <source>dazu ANZAHL Zeilen davor (wie -n)</source>
        <translation>with NUM lines before (as -n)</translation>
    </message>
    <message>
        <source>dazu ANZAHL Zeilen davor und danach (wie -n; -A und -B gehen vor); -- trennt Gruppen, die nicht aneinanderstoßen</source>
        <translation>with NUM lines before and after (as -n; -A and -B come first); -- separates groups that do not meet</translation>
    </message>
    <message>
        <source>höchstens ANZAHL Zeilen mit einem Suchbegriff je Listing; dort endet seine Suche</source>
        <translation>at most NUM lines with a term in each listing; its search ends there</translation>
    </message>
    <message>
        <source>die Namen der Listings mit Treffern ausgeben (die Vorgabe)</source>
        <translation>write the names of the listings with hits (the default)</translation>
    </message>
    <message>
        <source>die Namen der Listings ohne Treffer ausgeben</source>
        <translation>write the names of the listings without hits</translation>
    </message>
    <message>
        <source>nur &quot;Gefunden: &quot; und die Zahl der Treffer ausgeben</source>
        <translation>write only &quot;Gefunden: &quot; and the number of hits</translation>
    </message>
    <message>
        <source>je Listing NAME:ANZAHL, die Zahl seiner Zeilen mit einem Suchbegriff (wie grep -c)</source>
        <translation>for each listing NAME:NUM, the number of its lines with a term (as grep -c)</translation>
    </message>
    <message>
        <source>nichts ausgeben; Endestatus 0 beim ersten Treffer, der die Suche beendet</source>
        <translation>write nothing; exit status 0 at the first hit, which ends the search</translation>
    </message>
    <message>
        <source>jeden Namen mit einem NUL-Byte beenden statt mit einem Zeilenende, mit -n statt mit dem Doppelpunkt</source>
        <translation>end each name with a NUL byte instead of a line feed, with -n instead of the colon</translation>
    </message>
    <message>
        <source>WANN</source>
        <translation>WHEN</translation>
    </message>
    <message>
        <source>Namen, Nummern und Fundstellen farbig (auch --colour); WANN ist auto (Vorgabe: nur auf einem Terminal, ohne NO_COLOR und nicht bei TERM=dumb), always oder never</source>
        <translation>names, numbers and occurrences in colour (also --colour); WHEN is auto (the default: only on a terminal, without NO_COLOR and not with TERM=dumb), always or never</translation>
    </message>
    <message>
        <source>keine Meldungen über Orte, Listings und Verzeichnisse, die nicht lesbar sind (der Endestatus bleibt 2)</source>
        <translation>no messages about places, listings and directories that cannot be read (the exit status stays 2)</translation>
    </message>
    <message>
        <source>mit ANZAHL Threads suchen (Vorgabe: so viele, wie Prozessoren für qen-suche da sind); die Ausgabe ist für jede ANZAHL dieselbe</source>
        <translation>search with NUM threads (the default: as many as there are processors for qen-suche); the output is the same for every NUM</translation>
    </message>
    <message>
        <source>diese Hilfe</source>
        <translation>this help</translation>
    </message>
    <message>
        <source>die Version</source>
        <translation>the version</translation>
    </message>
    <message>
        <source>weder Verzeichnis noch Listing (keine reguläre Datei)</source>
        <translation>neither a directory nor a listing (no regular file)</translation>
    </message>
    <message>
        <source>kein Suchbegriff in der Datei (nur leere Zeilen)</source>
        <translation>no term in the file (only empty lines)</translation>
    </message>
    <message>
        <source>Ausdruck &quot;%1&quot; nicht verwendbar (RE2: %2)</source>
        <translation>expression &quot;%1&quot; cannot be used (RE2: %2)</translation>
    </message>
</context>
</TS>
