# fish completion for qen-suche

complete -c qen-suche -f
complete -c qen-suche -s i -l ignore-case -d 'Groß-/Kleinschreibung nicht beachten'
complete -c qen-suche -s S -l smart-case -d 'Groß-/Kleinschreibung nur bei einem Großbuchstaben beachten'
complete -c qen-suche -s w -l word -d 'nur als ganzes Wort'
complete -c qen-suche -s e -l regexp -x -d 'ein Suchbegriff, auch wenn er mit - beginnt'
complete -c qen-suche -s f -l file -r -F -d 'die Suchbegriffe aus einer Datei, einer je Zeile'
complete -c qen-suche -s E -l regex -d 'jeder Suchbegriff ist ein regulärer Ausdruck (RE2)'
complete -c qen-suche -s a -l all-terms -d 'nur Listings, in denen jeder Suchbegriff steht'
complete -c qen-suche -s r -l subdirectories -d 'Unterverzeichnisse einschließen'
complete -c qen-suche -s g -l glob -x -d 'welche Namen Listings sind (!MUSTER schließt aus)'
complete -c qen-suche -s n -l lines -d 'jede Zeile mit einem Suchbegriff ausgeben'
complete -c qen-suche -l column -d 'dazu die Spalte der ersten Fundstelle'
complete -c qen-suche -s o -l only-matching -d 'nur die Fundstellen ausgeben'
complete -c qen-suche -l vimgrep -d 'jede Fundstelle als NAME:ZEILE:SPALTE:TEXT'
complete -c qen-suche -l json -d 'die Zeilen als JSON ausgeben'
complete -c qen-suche -s A -l after-context -x -d 'Zeilen danach ausgeben'
complete -c qen-suche -s B -l before-context -x -d 'Zeilen davor ausgeben'
complete -c qen-suche -s C -l context -x -d 'Zeilen davor und danach ausgeben'
complete -c qen-suche -s m -l max-count -x -d 'höchstens so viele Zeilen je Listing'
complete -c qen-suche -s l -l files-with-matches -d 'die Namen der Listings mit Treffern (die Vorgabe)'
complete -c qen-suche -s L -l files-without-match -d 'die Namen der Listings ohne Treffer'
complete -c qen-suche -s c -l count -d 'nur die Zahl der Treffer ausgeben'
complete -c qen-suche -l count-lines -d 'je Listing NAME:ANZAHL seiner Zeilen mit einem Suchbegriff'
complete -c qen-suche -s q -l quiet -d 'nichts ausgeben, beim ersten Treffer enden'
complete -c qen-suche -s 0 -l null -d 'jeden Namen mit einem NUL-Byte beenden'
# WHEN only after '=': "--color always" would search for "always".
complete -c qen-suche -l color -l colour -d 'Namen, Nummern und Fundstellen farbig'
complete -c qen-suche -n 'string match -q -- "--color=*" (commandline -ct)' -a '--color=auto --color=always --color=never'
complete -c qen-suche -n 'string match -q -- "--colour=*" (commandline -ct)' -a '--colour=auto --colour=always --colour=never'
complete -c qen-suche -s s -l no-messages -d 'keine Meldungen über Unlesbares'
complete -c qen-suche -s j -l threads -x -d 'mit so vielen Threads suchen'
complete -c qen-suche -s h -l help -d 'die Hilfe'
complete -c qen-suche -s V -l version -d 'die Version'
# The first operand is the term, unless -e or -f gave one; the others are
# directories and listings.
complete -c qen-suche -n '__qen_suche_wants_places' -F

function __qen_suche_wants_places
    set -l words (commandline -opc)
    set -e words[1]
    set -l operands 0
    set -l skip 0
    for word in $words
        if test $skip = 1
            set skip 0
            continue
        end
        switch $word
            case -e --regexp -f --file
                set operands (math $operands + 1)
                set skip 1
            case --regexp=\* --file=\* '-e?*' '-f?*'
                set operands (math $operands + 1)
            case -A -B -C -m -j -g --after-context --before-context --context --max-count --threads --glob
                set skip 1
            case '-*'
            case '*'
                set operands (math $operands + 1)
        end
    end
    test $operands -ge 1
end
