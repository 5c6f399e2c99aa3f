# bash completion for qen-suche

_qen_suche()
{
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD-1]}
    local options="-i --ignore-case -r --subdirectories -n --lines -c --count -0 --null --color= --colour=
                   -s --no-messages -j --threads -h --help --version --"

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

    # A number of threads follows -j and --threads.
    if [[ $prev == -j || $prev == --threads ]]; then
        COMPREPLY=()
        return
    fi

    # Operands before this word: the first is the term, the second the directory.
    local i operands=0 ended=
    for ((i = 1; i < COMP_CWORD; i++)); do
        local word=${COMP_WORDS[i]}
        if [[ -n $ended || $word != -?* ]]; then
            [[ $word == = || ${COMP_WORDS[i-1]} == = || ${COMP_WORDS[i-1]} == -j ||
               ${COMP_WORDS[i-1]} == --threads ]] || ((operands++))
        elif [[ $word == -- ]]; then
            ended=yes
        fi
    done

    if [[ -z $ended && $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        [[ ${#COMPREPLY[@]} == 1 && ${COMPREPLY[0]} == *= ]] && compopt -o nospace 2>/dev/null
    elif ((operands == 1)); then
        compopt -o filenames 2>/dev/null
        COMPREPLY=($(compgen -d -- "$cur"))
    fi
}

complete -F _qen_suche qen-suche
