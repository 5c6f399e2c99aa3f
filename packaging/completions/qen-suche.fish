# fish completion for qen-suche

complete -c qen-suche -f
complete -c qen-suche -s i -l ignore-case -d 'Groß-/Kleinschreibung nicht beachten'
complete -c qen-suche -s w -l word -d 'den Suchbegriff nur als ganzes Wort'
complete -c qen-suche -s e -x -d 'der Suchbegriff, auch wenn er mit - beginnt'
complete -c qen-suche -s r -l subdirectories -d 'Unterverzeichnisse einschließen'
complete -c qen-suche -s n -l lines -d 'jede Zeile mit dem Suchbegriff ausgeben'
complete -c qen-suche -s A -x -d 'Zeilen danach ausgeben'
complete -c qen-suche -s B -x -d 'Zeilen davor ausgeben'
complete -c qen-suche -s C -x -d 'Zeilen davor und danach ausgeben'
complete -c qen-suche -s m -l max-count -x -d 'höchstens so viele Zeilen je Listing'
complete -c qen-suche -s c -l count -d 'nur die Zahl der Treffer ausgeben'
complete -c qen-suche -s q -l quiet -d 'nichts ausgeben, beim ersten Treffer enden'
complete -c qen-suche -l json -d 'die Zeilen als JSON ausgeben'
complete -c qen-suche -s 0 -l null -d 'jeden Namen mit einem NUL-Byte beenden'
complete -c qen-suche -l color -l colour -x -a 'auto always never' -d 'Namen, Nummern und Fundstellen farbig'
complete -c qen-suche -s s -l no-messages -d 'keine Meldungen über Unlesbares'
complete -c qen-suche -s j -l threads -x -d 'mit so vielen Threads suchen'
complete -c qen-suche -s h -l help -d 'die Hilfe'
complete -c qen-suche -l version -d 'die Version'
# The first operand is the term; the others are directories and listings.
complete -c qen-suche -n 'test (count (commandline -opc | string match -v -- "-*")) -ge 2' -F
