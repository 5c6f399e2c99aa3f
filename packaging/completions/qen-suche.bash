# bash completion for qen-suche

_qen_suche()
{
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD-1]}
    local options="-i --ignore-case -w --word -e -r --subdirectories -n --lines -A -B -C -m --max-count
                   -c --count -q --quiet --json -0 --null --color= --colour= -s --no-messages -j --threads
                   -h --help --version --"
    # The options whose value is the next word.
    local valued=" -j --threads -A -B -C -m --max-count -e "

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

    # A number or the term follows an option that takes a value.
    if [[ $valued == *" $prev "* ]]; then
        COMPREPLY=()
        return
    fi

    # Operands before this word: the first is the term unless -e gave it,
    # the others are directories and listings.
    local i operands=0 ended=
    for ((i = 1; i < COMP_CWORD; i++)); do
        local word=${COMP_WORDS[i]} before=${COMP_WORDS[i-1]}
        if [[ -z $ended && $word == -e ]]; then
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
