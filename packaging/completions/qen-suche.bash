# bash completion for qen-suche

_qen_suche()
{
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD-1]}
    local options="-i --ignore-case -S --smart-case -w --word -e --regexp= -f --file= -E --regex
                   -a --all-terms -r --subdirectories -g --glob= -n --lines --column -o --only-matching
                   --vimgrep --json -A --after-context= -B --before-context= -C --context= -m --max-count=
                   -l --files-with-matches -L --files-without-match -c --count --count-lines -q --quiet
                   -0 --null --color= --colour= -s --no-messages -j --threads= -h --help -V --version --"
    # The options whose value is the next word.
    local valued=" -j --threads -A --after-context -B --before-context -C --context -m --max-count -e --regexp
                   -f --file -g --glob "
    # Those that give a term.
    local terms=" -e --regexp -f --file "

    # bash splits --color=WHEN at the '=' into three words.
    if [[ $cur == = && ( $prev == --color || $prev == --colour ) ]]; then
        COMPREPLY=(auto always never)
        return
    fi
    if [[ $prev == = ]] && (( COMP_CWORD >= 2 )) &&
        [[ ${COMP_WORDS[COMP_CWORD-2]} == --color || ${COMP_WORDS[COMP_CWORD-2]} == --colour ]]; then
        COMPREPLY=($(compgen -W "auto always never" -- "$cur"))
        return
    fi

    # A file of terms, or a number, a term or a pattern, follows an option
    # that takes a value (after a space or an '=').
    local option=$prev
    [[ $prev == = ]] && (( COMP_CWORD >= 2 )) && option=${COMP_WORDS[COMP_CWORD-2]}
    if [[ $option == -f || $option == --file ]]; then
        compopt -o filenames 2>/dev/null
        COMPREPLY=($(compgen -f -- "$cur"))
        return
    fi
    if [[ $valued == *" $option "* ]]; then
        COMPREPLY=()
        return
    fi

    # Operands before this word: the first is the term unless -e gave it,
    # the others are directories and listings.
    local i operands=0 ended=
    for ((i = 1; i < COMP_CWORD; i++)); do
        local word=${COMP_WORDS[i]} before=${COMP_WORDS[i-1]}
        if [[ -z $ended && $terms == *" $word "* ]]; then
            ((operands++))
        elif [[ -n $ended || $word != -?* ]]; then
            [[ $word == = || $before == = || ( -z $ended && $valued == *" $before "* ) ]] || ((operands++))
        elif [[ $word == -- ]]; then
            ended=yes
        fi
    done

    if [[ -z $ended && $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        [[ ${#COMPREPLY[@]} == 1 && ${COMPREPLY[0]} == *= ]] && compopt -o nospace 2>/dev/null
    elif ((operands >= 1)); then
        compopt -o filenames 2>/dev/null
        COMPREPLY=($(compgen -d -- "$cur") $(compgen -f -X '!*.[Ll][Ss][Tt]' -- "$cur"))
    fi
}

complete -F _qen_suche qen-suche
