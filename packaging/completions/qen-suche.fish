# fish completion for qen-suche

complete -c qen-suche -f
complete -c qen-suche -s i -l ignore-case -d 'Groß-/Kleinschreibung nicht beachten'
complete -c qen-suche -s r -l subdirectories -d 'Unterverzeichnisse einschließen'
complete -c qen-suche -s n -l lines -d 'jede Zeile mit dem Suchbegriff ausgeben'
complete -c qen-suche -s c -l count -d 'nur die Zahl der Treffer ausgeben'
complete -c qen-suche -s 0 -l null -d 'jeden Namen mit einem NUL-Byte beenden'
complete -c qen-suche -l color -l colour -x -a 'auto always never' -d 'Namen, Nummern und Fundstellen farbig'
complete -c qen-suche -s s -l no-messages -d 'keine Meldungen über Unlesbares'
complete -c qen-suche -s j -l threads -x -d 'mit so vielen Threads suchen'
complete -c qen-suche -s h -l help -d 'die Hilfe'
complete -c qen-suche -l version -d 'die Version'
# The first operand is the term; the second a directory.
complete -c qen-suche -n 'test (count (commandline -opc | string match -v -- "-*")) -eq 2' -x -a '(__fish_complete_directories)'
